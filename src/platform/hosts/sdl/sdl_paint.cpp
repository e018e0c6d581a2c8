/*
 * Brings the window's surface up to date with a picture, working only on rows that differ from the
 * last painting. PaintWindow compares the picture with the copy kept in WindowPainting, widens
 * each differing picture row into a cache, then blends cached rows into the window rows that draw
 * on them and sends those to the display. When a size or the placement changes, StartOver first
 * rebuilds the tables and the cache, because the later steps index them by the current sizes.
 */
#include "platform/hosts/sdl/sdl_paint.h"

#include <SDL.h>

#include <cstring>

namespace platform::sdl {
namespace {

constexpr size_t kRgbBytes = 3;

bool SamePlacement(const PicturePlacement& a, const PicturePlacement& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Both pictures must have the same size, since one offset serves both buffers; PaintWindow calls
// this only when that holds.
bool RowChanged(const render::Picture& picture, const render::Picture& shown, int y) {
  const size_t row_bytes = static_cast<size_t>(picture.width) * kRgbBytes;
  const size_t offset = static_cast<size_t>(y) * row_bytes;
  return std::memcmp(picture.rgb.data() + offset, shown.rgb.data() + offset, row_bytes) != 0;
}

uint8_t* WideRow(WindowPainting& painting, int y) {
  return painting.wide.data() + static_cast<size_t>(y) * static_cast<size_t>(painting.placed.width) * kRgbBytes;
}

// Picture row y as wide as it is placed.
void WidenRow(const render::Picture& picture, int y, WindowPainting& painting) {
  ScaleRow(picture.rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(picture.width) * kRgbBytes,
           painting.columns, WideRow(painting, y));
}

// Placed row `row` into the surface, from the widened picture rows it shows.
void PaintRow(SDL_Surface* surface, int row, WindowPainting& painting) {
  const PicturePlacement& place = painting.placed;
  const AxisTap& tap = painting.rows[static_cast<size_t>(row)];
  const size_t row_bytes = static_cast<size_t>(place.width) * kRgbBytes;
  painting.blended.resize(row_bytes);
  BlendRows(WideRow(painting, tap.first), WideRow(painting, tap.second), tap.weight, row_bytes,
            painting.blended.data());
  const int bytes_per_pixel = surface->format->BytesPerPixel;
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  // Surface rows lie pitch bytes apart, which can be more than the width times the pixel size, so
  // the row offset must use the pitch.
  uint8_t* target = pixels + static_cast<ptrdiff_t>(place.y + row) * surface->pitch +
                    static_cast<ptrdiff_t>(place.x) * bytes_per_pixel;
  SDL_ConvertPixels(place.width, 1, SDL_PIXELFORMAT_RGB24, painting.blended.data(), static_cast<int>(row_bytes),
                    surface->format->format, target, place.width * bytes_per_pixel);
}

void StartOver(SDL_Surface* surface, const render::Picture& picture, WindowPainting& painting) {
  painting.placed = PlaceScaled(painting.mode, surface->w, surface->h, picture.width, picture.height);
  painting.surface_width = surface->w;
  painting.surface_height = surface->h;
  const bool smooth = painting.mode == ScaleMode::Sharp;
  painting.columns = AxisTaps(painting.placed.width, picture.width, smooth);
  painting.rows = AxisTaps(painting.placed.height, picture.height, smooth);
  // One line for each picture row, not for each window row: 400 rows placed 1280 wide take 1280 *
  // 400 * 3 = 1536000 bytes.
  painting.wide.resize(static_cast<size_t>(painting.placed.width) * static_cast<size_t>(picture.height) * kRgbBytes);
  // Clears the margins and whatever an earlier placement left in them, which painting the
  // picture's rows would not cover.
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
}

}  // namespace

bool PaintWindow(SDL_Window* window, const render::Picture& picture, WindowPainting& painting) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return false;
  const bool whole = !painting.valid || surface->w != painting.surface_width || surface->h != painting.surface_height ||
                     picture.width != painting.shown.width || picture.height != painting.shown.height ||
                     !SamePlacement(painting.placed,
                                    PlaceScaled(painting.mode, surface->w, surface->h, picture.width, picture.height));
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  if (whole) StartOver(surface, picture, painting);
  std::vector<bool> changed(static_cast<size_t>(picture.height), whole);
  for (int y = 0; y < picture.height; ++y) {
    if (!whole && !RowChanged(picture, painting.shown, y)) continue;
    changed[static_cast<size_t>(y)] = true;
    WidenRow(picture, y, painting);
  }
  std::vector<SDL_Rect> bands;
  for (int row = 0; row < painting.placed.height; ++row) {
    const AxisTap& tap = painting.rows[static_cast<size_t>(row)];
    // A window row blends two picture rows, so a change in either repaints it; the unchanged one
    // is still in the cache from an earlier painting.
    if (!changed[static_cast<size_t>(tap.first)] && !changed[static_cast<size_t>(tap.second)]) continue;
    PaintRow(surface, row, painting);
    const int y = painting.placed.y + row;
    // Adjacent rows grow one rectangle: rows 10, 11, 12 and 20 give two bands, 3 rows and 1 row
    // high.
    if (!bands.empty() && bands.back().y + bands.back().h == y) {
      ++bands.back().h;
    } else {
      bands.push_back(SDL_Rect{painting.placed.x, y, painting.placed.width, 1});
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  painting.shown = picture;
  painting.valid = true;
  // The margins were cleared as well, so the whole window is sent, not just the bands.
  if (whole) return SDL_UpdateWindowSurface(window) == 0;
  if (bands.empty()) return true;
  return SDL_UpdateWindowSurfaceRects(window, bands.data(), static_cast<int>(bands.size())) == 0;
}

}  // namespace platform::sdl
