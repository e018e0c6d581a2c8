/*
 * Draws the text screen from video memory, where each cell is a character byte followed by its
 * attribute byte. RenderText resolves the attribute of each cell and has the glyph painted in the
 * resulting colours. The cursor comes last, since it replaces pixels of a finished cell.
 */
#include "platform/render/text_mode.h"

#include "platform/machine/memory.h"
#include "platform/render/glyph_tables.h"

namespace platform::render {
namespace {

// On 9-pixel cells the line-drawing characters repeat their eighth column.
constexpr uint8_t kFirstLineGraphic = 0xC0;
constexpr uint8_t kLastLineGraphic = 0xDF;

bool NinthColumnSet(uint8_t character, uint8_t glyph_row) {
  // Bit 0 of a glyph row is its eighth column. Other characters leave the ninth column as
  // background, which keeps letters apart.
  return character >= kFirstLineGraphic && character <= kLastLineGraphic && (glyph_row & 0x01) != 0;
}

void DrawCell(const DisplayLayout& layout, int column, int row, uint8_t character, const CellColours& colours,
              Picture& picture) {
  const int width = layout.cell.width;
  const int height = layout.cell.height;
  const uint8_t* glyph = GlyphsForHeight(height) + static_cast<size_t>(character) * static_cast<size_t>(height);
  const Rgb foreground = kColours[colours.foreground];
  const Rgb background = kColours[colours.background];
  const int underline_line = height - 2;
  for (int line = 0; line < height; ++line) {
    const bool underline = colours.underline && line == underline_line;
    const uint8_t bits = underline ? 0xFF : glyph[line];
    const bool ninth = underline || NinthColumnSet(character, bits);
    const int y = row * height + line;
    for (int x = 0; x < width; ++x) {
      // Glyph rows hold eight pixels, leftmost in the highest bit; a column beyond them has no bit
      // of its own.
      const bool set = x < 8 ? (bits & (0x80 >> x)) != 0 : ninth;
      picture.Set(column * width + x, y, set ? foreground : background);
    }
  }
}

void DrawCursor(const DisplayLayout& layout, const TextCursor& cursor, Picture& picture) {
  const auto cell = static_cast<uint16_t>((cursor.row * layout.columns + cursor.column) * 2);
  // The cursor takes the foreground of the cell under it: row 2, column 5 of 80 has its attribute
  // at (2 * 80 + 5) * 2 + 1 = 331.
  const uint8_t attribute = PeekByte(FarPtr{layout.text_segment, static_cast<uint16_t>(cell + 1)});
  // Blinking is passed as visible here, otherwise the cursor would vanish into the background
  // along with a blinking character.
  const Rgb colour = kColours[ResolveAttribute(attribute, layout.monochrome, true).foreground];
  for (int line = cursor.first_line; line <= cursor.last_line; ++line) {
    for (int x = 0; x < layout.cell.width; ++x) {
      picture.Set(cursor.column * layout.cell.width + x, cursor.row * layout.cell.height + line, colour);
    }
  }
}

}  // namespace

const uint8_t* GlyphsForHeight(int height) {
  switch (height) {
    case 8: return kGlyphs8.data();
    case 14: return kGlyphs14.data();
    default: return kGlyphs16.data();
  }
}

void RenderText(const DisplayLayout& layout, BlinkPhase phase, Picture& picture) {
  for (int row = 0; row < layout.rows; ++row) {
    for (int column = 0; column < layout.columns; ++column) {
      const auto offset = static_cast<uint16_t>((row * layout.columns + column) * 2);
      const uint8_t character = PeekByte(FarPtr{layout.text_segment, offset});
      const uint8_t attribute = PeekByte(FarPtr{layout.text_segment, static_cast<uint16_t>(offset + 1)});
      DrawCell(layout, column, row, character, ResolveAttribute(attribute, layout.monochrome, phase.characters_on),
               picture);
    }
  }
  const TextCursor cursor = CurrentTextCursor(layout);
  if (cursor.visible && phase.cursor_on) DrawCursor(layout, cursor, picture);
}

}  // namespace platform::render
