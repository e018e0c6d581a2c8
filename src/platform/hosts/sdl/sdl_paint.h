// Painting the display into the window's surface: scaled as PlacePicture
// says, black around it, and after the first painting only the rows that
// changed are painted and sent to the display, so a blinking cursor costs
// little more than its own cell.
#pragma once
#include <SDL_video.h>

#include <cstdint>
#include <vector>

#include "platform/hosts/sdl/window_layout.h"
#include "platform/render/renderer.h"

namespace platform::sdl {

// What the window's surface shows.
struct WindowPainting {
  render::Picture shown;
  PicturePlacement placed;
  int surface_width = 0;
  int surface_height = 0;
  bool valid = false;              // false: the next painting paints everything
  std::vector<int> columns;        // picture column of each placed window column
  std::vector<uint8_t> converted;  // one picture row in the surface's format
  std::vector<uint8_t> scaled;     // the same row as wide as it is placed
};

// Paints `picture` and shows what changed; false when the window has no surface.
bool PaintWindow(SDL_Window* window, const render::Picture& picture, WindowPainting& painting);

}  // namespace platform::sdl
