/*
 * Checks text drawn in graphics mode by comparing rendered pixels with the glyph bits in
 * graphics::FontBuffer. ShapeOf maps a character cell to its pixel rows for the current adapter,
 * GlyphBit and ColourOf give the colour expected at each pixel, and CellShows stops at the first
 * pixel that differs. The exported functions render the display afresh on each call. They read the
 * adapter, font and CGA palette from global state, so call them while the mode that drew the text
 * is still set.
 */
#include "graphics_cells.h"

#include "graphics/driver.h"
#include "platform/machine/cga.h"
#include "platform/render/graphics_modes.h"
#include "platform/render/renderer.h"

namespace testing_support {
namespace {

using graphics::AdapterKind;

// The pixel rows of a cell and, for each, the glyph row it shows (-1: none).
struct CellShape {
  int x0, y0, lines;
  int glyph_row[19];
};

CellShape ShapeOf(int column, int row, uint8_t code) {
  CellShape shape{};
  shape.x0 = (column - 1) * 8;
  switch (graphics::CurrentAdapter) {
    case AdapterKind::Vga: {
      shape.y0 = (row - 1) * 19 + 3;
      shape.lines = 19;
      const bool line_character = code >= 0xB3 && code <= 0xDF;
      for (int l = 0; l < 19; ++l) {
        shape.glyph_row[l] = (l >= 2 && l <= 17) ? l - 2 : (line_character ? (l < 2 ? 0 : 15) : -1);
      }
      break;
    }
    case AdapterKind::Ega:
      shape.y0 = (row - 1) * 14;
      shape.lines = 14;
      for (int l = 0; l < 14; ++l) shape.glyph_row[l] = l;
      break;
    default:  // the CGA's 8 x 8 cells
      shape.y0 = (row - 1) * 8;
      shape.lines = 8;
      for (int l = 0; l < 8; ++l) shape.glyph_row[l] = l;
      break;
  }
  return shape;
}

bool GlyphBit(uint8_t code, int glyph_row, int x) {
  if (glyph_row < 0) return false;
  // This font holds two bits per pixel and two bytes per glyph row: x = 5 is in the second byte,
  // shifted right by 4. A pixel counts as set when both its bits are 1.
  if (graphics::CurrentAdapter == AdapterKind::CgaMedium) {
    const size_t at = static_cast<size_t>(16 * code + 2 * glyph_row + x / 4);
    return ((graphics::FontBuffer[at] >> (6 - 2 * (x % 4))) & 3) == 3;
  }
  const size_t at = static_cast<size_t>(graphics::DisplayGeometry.GlyphHeight * code + glyph_row);
  return (graphics::FontBuffer[at] >> (7 - x)) & 1;
}

platform::render::Rgb ColourOf(uint8_t colour) {
  if (graphics::CurrentAdapter == AdapterKind::CgaMedium) {
    colour = platform::render::CgaPaletteColours(platform::cga::State().colour_select)[colour & 3];
  }
  return platform::render::kColours[colour & 15];
}

bool CellShows(const platform::render::Picture& picture, int column, int row, uint8_t code, uint8_t foreground,
               uint8_t background) {
  const CellShape shape = ShapeOf(column, row, code);
  const platform::render::Rgb fg = ColourOf(foreground);
  const platform::render::Rgb bg = ColourOf(background);
  for (int l = 0; l < shape.lines; ++l) {
    for (int x = 0; x < 8; ++x) {
      const platform::render::Rgb expected = GlyphBit(code, shape.glyph_row[l], x) ? fg : bg;
      if (!(picture.At(shape.x0 + x, shape.y0 + l) == expected)) return false;
    }
  }
  return true;
}

platform::render::Picture Render() {
  platform::render::Picture picture;
  platform::render::RenderDisplay(picture);
  return picture;
}

bool TextAt(const platform::render::Picture& picture, int column, int row, const std::string& text, uint8_t fg,
            uint8_t bg) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (!CellShows(picture, column + static_cast<int>(i), row, static_cast<uint8_t>(text[i]), fg, bg)) return false;
  }
  return true;
}

}  // namespace

bool GraphicsCellShows(int column, int row, uint8_t code, uint8_t foreground, uint8_t background) {
  return CellShows(Render(), column, row, code, foreground, background);
}

bool GraphicsTextShows(int column, int row, const std::string& text, uint8_t foreground, uint8_t background) {
  return TextAt(Render(), column, row, text, foreground, background);
}

int FindGraphicsText(int row, const std::string& text, uint8_t foreground, uint8_t background) {
  const platform::render::Picture picture = Render();
  const int columns = graphics::CurrentAdapter == AdapterKind::CgaMedium ? 40 : 80;
  // The last start leaves room for the whole text: five characters on 80 columns are tried up to
  // column 76. An empty text matches at column 1.
  for (int column = 1; column + static_cast<int>(text.size()) - 1 <= columns; ++column) {
    if (TextAt(picture, column, row, text, foreground, background)) return column;
  }
  return 0;
}

}  // namespace testing_support
