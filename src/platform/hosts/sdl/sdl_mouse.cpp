#include "platform/hosts/sdl/sdl_mouse.h"

#include <SDL.h>

#include <cmath>

#include "platform/hosts/sdl/window_layout.h"
#include "platform/machine/mouse.h"

namespace platform::sdl {
namespace {

// A pinch that spreads the fingers by this share of the screen's diagonal is one wheel step.
constexpr float kPinchPerStep = 0.04F;

// Window coordinates to pixels of the display as last painted.
void MouseAt(SDL_Window* window, const WindowPainting& painting, int x, int y) {
  if (!painting.valid || painting.shown.width <= 0) return;
  int window_width = 0, window_height = 0;
  SDL_GetWindowSize(window, &window_width, &window_height);
  // The surface may have more pixels than the window has points.
  if (window_width > 0 && window_height > 0) {
    x = x * painting.surface_width / window_width;
    y = y * painting.surface_height / window_height;
  }
  const PicturePlacement& placed = painting.placed;
  HostMouseAt(PicturePixelAt(x, placed.x, placed.width, painting.shown.width),
              PicturePixelAt(y, placed.y, placed.height, painting.shown.height));
}

}  // namespace

bool TakeMouseEvent(SDL_Window* window, const SDL_Event& event, const WindowPainting& painting, PinchState& pinch) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      SDL_ShowCursor(SDL_ENABLE);
      MouseAt(window, painting, event.motion.x, event.motion.y);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return true;
      SDL_ShowCursor(SDL_ENABLE);
      MouseAt(window, painting, event.button.x, event.button.y);
      HostMouseButton(event.type == SDL_MOUSEBUTTONDOWN);
      return true;
    case SDL_MOUSEWHEEL: {
      const int steps = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      HostMouseWheel(steps);
      return true;
    }
    case SDL_MULTIGESTURE: {
      // Two fingers: no drag goes on under them, the spread sizes the picture.
      HostMouseButton(false);
      pinch.distance += event.mgesture.dDist;
      const auto steps = static_cast<int>(std::trunc(pinch.distance / kPinchPerStep));
      pinch.distance -= static_cast<float>(steps) * kPinchPerStep;
      HostMouseWheel(steps);
      return true;
    }
    case SDL_FINGERUP: pinch.distance = 0; return true;
    default: return false;
  }
}

void HidePointerWhileTyping() { SDL_ShowCursor(SDL_DISABLE); }

}  // namespace platform::sdl
