/*
 * Scales a picture into the window's surface and sends the display only what changed. PaintWindow
 * first decides whether the old layout still holds; if not, StartOver computes a new one, blackens
 * the surface, and every row is painted. Otherwise each row is compared with painting.shown, the
 * picture painted last. WindowPainting carries the layout and that picture from call to call, so a
 * window needs to keep the same one.
 */
#include "platform/hosts/sdl/sdl_paint.h"

#include <SDL.h>

#include <cstring>

namespace platform::sdl {
namespace {

bool SamePlacement(const PicturePlacement& a, const PicturePlacement& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Both pictures must have the same size, or the offset would point at a different row or past the
// end of the data.
bool RowChanged(const render::Picture& picture, const render::Picture& shown, int y) {
  const size_t row_bytes = static_cast<size_t>(picture.width) * 3;
  const size_t offset = static_cast<size_t>(y) * row_bytes;
  return std::memcmp(picture.rgb.data() + offset, shown.rgb.data() + offset, row_bytes) != 0;
}

// Picture row y into every window row that shows it.
void PaintRow(SDL_Surface* surface, const render::Picture& picture, int y, WindowPainting& painting) {
  const PicturePlacement& place = painting.placed;
  const Span rows = PlacedSpan(place.height, picture.height, y, y + 1);
  // No window row shows this picture row, so there is nothing to convert.
  if (rows.first >= rows.end) return;
  const int bytes_per_pixel = surface->format->BytesPerPixel;
  painting.converted.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(bytes_per_pixel));
  // Colours are converted once per picture row; widening and repeating the row afterwards only
  // copies finished pixels.
  SDL_ConvertPixels(picture.width, 1, SDL_PIXELFORMAT_RGB24,
                    picture.rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(picture.width) * 3,
                    picture.width * 3, surface->format->format, painting.converted.data(),
                    picture.width * bytes_per_pixel);
  const auto pixel = static_cast<size_t>(bytes_per_pixel);
  painting.scaled.resize(static_cast<size_t>(place.width) * pixel);
  for (size_t i = 0; i < painting.columns.size(); ++i) {
    std::memcpy(&painting.scaled[i * pixel], &painting.converted[static_cast<size_t>(painting.columns[i]) * pixel],
                pixel);
  }
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  for (int row = rows.first; row < rows.end; ++row) {
    // Rows are stepped by pitch, since a surface row may be longer in memory than its pixels.
    uint8_t* target = pixels + static_cast<ptrdiff_t>(place.y + row) * surface->pitch +
                      static_cast<ptrdiff_t>(place.x) * bytes_per_pixel;
    std::memcpy(target, painting.scaled.data(), painting.scaled.size());
  }
}

void StartOver(SDL_Surface* surface, const render::Picture& picture, WindowPainting& painting) {
  painting.placed = PlacePicture(surface->w, surface->h, picture.width, picture.height);
  painting.surface_width = surface->w;
  painting.surface_height = surface->h;
  painting.columns.resize(static_cast<size_t>(painting.placed.width));
  // Each placed column takes the picture column at the same proportion: for 320 columns placed on
  // 640, column 5 takes 5 * 320 / 640 = 2 and the last, 639, takes 319, so the index stays inside
  // the picture.
  for (int i = 0; i < painting.placed.width; ++i) {
    painting.columns[static_cast<size_t>(i)] =
        static_cast<int>(static_cast<long>(i) * picture.width / painting.placed.width);
  }
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
}

}  // namespace

bool PaintWindow(SDL_Window* window, const render::Picture& picture, WindowPainting& painting) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return false;
  // When this is false, the shown picture has the same size as the new one, which RowChanged
  // needs, and the column table still fits the placement.
  const bool whole =
      !painting.valid || surface->w != painting.surface_width || surface->h != painting.surface_height ||
      picture.width != painting.shown.width || picture.height != painting.shown.height ||
      !SamePlacement(painting.placed, PlacePicture(surface->w, surface->h, picture.width, picture.height));
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  if (whole) StartOver(surface, picture, painting);
  std::vector<SDL_Rect> bands;
  for (int y = 0; y < picture.height; ++y) {
    if (!whole && !RowChanged(picture, painting.shown, y)) continue;
    PaintRow(surface, picture, y, painting);
    const Span rows = PlacedSpan(painting.placed.height, picture.height, y, y + 1);
    // A row that begins where the last band ends extends it: changed rows covering window rows
    // 100-101 and 102-103 go out as one rectangle of height 4.
    if (!bands.empty() && bands.back().y + bands.back().h == painting.placed.y + rows.first) {
      bands.back().h += rows.end - rows.first;
    } else if (rows.first < rows.end) {
      bands.push_back(
          SDL_Rect{painting.placed.x, painting.placed.y + rows.first, painting.placed.width, rows.end - rows.first});
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  // Recorded only after painting, so the early returns above leave the previous state untouched.
  painting.shown = picture;
  painting.valid = true;
  // The bands leave out the black margins, so a full repaint sends the whole surface.
  if (whole) return SDL_UpdateWindowSurface(window) == 0;
  if (bands.empty()) return true;
  return SDL_UpdateWindowSurfaceRects(window, bands.data(), static_cast<int>(bands.size())) == 0;
}

}  // namespace platform::sdl
