// Painting the display into the window's surface: scaled as PlaceScaled
// says, black around it, and after the first painting only the rows that
// changed are painted and sent to the display, so a blinking cursor costs
// little more than its own cell.
#pragma once
#include <SDL_video.h>

#include <cstdint>
#include <vector>

#include "platform/hosts/sdl/picture_scaling.h"
#include "platform/hosts/sdl/window_layout.h"
#include "platform/render/renderer.h"

namespace platform::sdl {

// What the window's surface shows.
struct WindowPainting {
  ScaleMode mode = ScaleMode::Sharp;
  render::Picture shown;
  PicturePlacement placed;
  int surface_width = 0;
  int surface_height = 0;
  bool valid = false;              // false: the next painting paints everything
  std::vector<AxisTap> columns;    // what each placed window column shows
  std::vector<AxisTap> rows;       // what each placed window row shows
  std::vector<uint8_t> wide;       // every picture row as wide as it is placed (RGB)
  std::vector<uint8_t> blended;    // one placed row (RGB)
  std::vector<uint8_t> converted;  // the same in the surface's format
};

// Paints `picture` and shows what changed; false when the window has no surface.
bool PaintWindow(SDL_Window* window, const render::Picture& picture, WindowPainting& painting);

}  // namespace platform::sdl
