/*
 * Works out which drawn glyphs can still be read from the rendered picture. Each glyph recorded by
 * the machine is compared pixel by pixel with its box, and its two colours are taken from the
 * picture itself, so a glyph that was partly painted over drops out. The text copy then sorts the
 * survivors into rows and columns.
 */
#include "platform/render/graphics_text_overlay.h"

#include <algorithm>
#include <map>

#include "platform/cp437.h"
#include "platform/machine/graphics_text_cells.h"

namespace platform::render {
namespace {

constexpr int kScreenRows = 25;

bool GlyphBit(const platform::GraphicsGlyph& glyph, int column, int row) {
  // The leftmost pixel is the highest of the `width` bits: at width 8, column 0 reads bit 7.
  return ((glyph.rows[static_cast<size_t>(row)] >> (glyph.width - 1 - column)) & 1) != 0;
}

// The glyph's colours when every pixel of its box shows it; nothing else.
bool ShownColours(const platform::GraphicsGlyph& glyph, const Picture& picture, ShownCharacter& shown) {
  if (glyph.x < 0 || glyph.y < 0 || glyph.x + glyph.width > picture.width || glyph.y + glyph.height > picture.height) {
    return false;
  }
  bool have_foreground = false, have_background = false;
  for (int row = 0; row < glyph.height; ++row) {
    for (int column = 0; column < glyph.width; ++column) {
      const Rgb colour = picture.At(glyph.x + column, glyph.y + row);
      const bool set = GlyphBit(glyph, column, row);
      bool& have = set ? have_foreground : have_background;
      Rgb& wanted = set ? shown.foreground : shown.background;
      if (!have) {
        wanted = colour;
        have = true;
      } else if (!(wanted == colour)) {
        return false;
      }
    }
  }
  // A glyph without set pixels, such as a blank, counts as shown on a uniform box. If both kinds
  // of pixel occur, their colours must differ, or nothing would be visible.
  if (!have_foreground) shown.foreground = shown.background;
  return !(have_foreground && have_background && shown.foreground == shown.background);
}

}  // namespace

std::vector<ShownCharacter> ShownGraphicsText(const Picture& picture) {
  std::vector<ShownCharacter> shown;
  for (const platform::GraphicsGlyph& glyph : GraphicsGlyphs()) {
    ShownCharacter c{glyph.x, glyph.y, glyph.width, glyph.height, glyph.character, {}, {}};
    if (ShownColours(glyph, picture, c)) shown.push_back(c);
  }
  return shown;
}

std::string GraphicsTextLines(const Picture& picture) {
  if (picture.height <= 0) return "";
  std::map<int, std::map<int, uint8_t>> rows;  // text row, then column
  for (const ShownCharacter& c : ShownGraphicsText(picture)) {
    // The box centre picks the row: y 28, height 14 in 350 lines gives 35 * 25 / 350 = 2. A later
    // glyph in the same cell replaces the earlier one.
    const int row = (c.y + c.height / 2) * kScreenRows / picture.height;
    rows[row][(c.x + c.width / 2) / c.width] = c.character;
  }
  std::string text;
  for (const auto& [row, columns] : rows) {
    std::string line;
    int next_column = 0;
    for (const auto& [column, character] : columns) {
      line.append(static_cast<size_t>(std::max(column - next_column, 0)), ' ');
      AppendUtf8(line, kCp437ToUnicode[character]);
      next_column = column + 1;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (!line.empty()) text += line + "\n";
  }
  return text;
}

}  // namespace platform::render
