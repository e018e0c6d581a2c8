// The committed font files and the renderer's built-in copy of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/glyph_tables.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A file that cannot be opened gives an empty vector, not an error; the size test turns that into
// a failure. Binary mode keeps the bytes from being translated.
Bytes ReadData(const std::string& name) {
  std::ifstream in(std::string(VEKRAUM_TEST_DIR) + "/../data/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One-bit glyph rows of every font, the CGA file turned back from bit pairs.
struct Font {
  const char* name;
  int height;
  // `height` bytes for each character code in turn, the leftmost pixel in bit 7.
  Bytes rows;
};

// Each glyph row is two bytes, high byte first, with two bits per pixel. C0h 03h makes the word
// C003h: pixel 0 (shift 14) and pixel 7 (shift 0) read 3, giving the row 81h. Pairs of 1 or 2
// would count as clear, which is why another test rules them out.
Bytes CgaRowsToBits(const Bytes& file) {
  Bytes rows;
  // Written as i + 1 < size so that an empty file gives no rows and an odd last byte is left out,
  // without the unsigned size wrapping below zero.
  for (size_t i = 0; i + 1 < file.size(); i += 2) {
    const unsigned word = static_cast<unsigned>(file[i] << 8 | file[i + 1]);
    uint8_t row = 0;
    for (int pixel = 0; pixel < 8; ++pixel) {
      if (((word >> (14 - 2 * pixel)) & 3) == 3) row |= static_cast<uint8_t>(0x80 >> pixel);
    }
    rows.push_back(row);
  }
  return rows;
}

std::vector<Font> AllFonts() {
  // MatchTheRenderersTables picks the fonts by position, so the order 16, 14, 8 rows matters.
  return {{"VGA.FON", 16, ReadData("VGA.FON")},
          {"Herc.FON", 14, ReadData("Herc.FON")},
          {"CGAMed.FON", 8, CgaRowsToBits(ReadData("CGAMed.FON"))}};
}

Bytes Glyph(const Font& font, int code) {
  // No range check: the code must lie in 0 to 255 and the font must be complete. In the 16-row
  // font 'A' (65) starts at byte 1040.
  const auto start = font.rows.begin() + code * font.height;
  return Bytes(start, start + font.height);
}

int Count(const Bytes& glyph) {
  int n = 0;
  for (const uint8_t row : glyph) n += std::popcount(row);
  return n;
}

TEST(FontFiles, HaveTheirSizes) {
  // 256 glyphs each: 256 * 16 = 4096, 256 * 14 = 3584, and for CGA 256 * 8 rows * 2 bytes = 4096.
  EXPECT_EQ(ReadData("VGA.FON").size(), 4096u);
  EXPECT_EQ(ReadData("Herc.FON").size(), 3584u);
  EXPECT_EQ(ReadData("CGAMed.FON").size(), 4096u);
}

TEST(FontFiles, CgaFileUsesOnlyWholeBitPairs) {
  for (const uint8_t byte : ReadData("CGAMed.FON")) {
    for (int pair = 0; pair < 4; ++pair) {
      const int bits = (byte >> (2 * pair)) & 3;
      ASSERT_TRUE(bits == 0 || bits == 3) << int{byte};
    }
  }
}

TEST(FontFiles, MatchTheRenderersTables) {
  const std::vector<Font> fonts = AllFonts();
  // With both ends given, std::equal also compares the lengths, so a short or empty file cannot
  // pass as a matching prefix.
  EXPECT_TRUE(std::equal(fonts[0].rows.begin(), fonts[0].rows.end(), platform::render::kGlyphs16.begin(),
                         platform::render::kGlyphs16.end()));
  EXPECT_TRUE(std::equal(fonts[1].rows.begin(), fonts[1].rows.end(), platform::render::kGlyphs14.begin(),
                         platform::render::kGlyphs14.end()));
  EXPECT_TRUE(std::equal(fonts[2].rows.begin(), fonts[2].rows.end(), platform::render::kGlyphs8.begin(),
                         platform::render::kGlyphs8.end()));
}

TEST(FontFiles, BlanksAndBlocksWhereCodePage437HasThem) {
  for (const Font& font : AllFonts()) {
    for (const int blank : {0x00, 0x20, 0xFF}) EXPECT_EQ(Count(Glyph(font, blank)), 0) << font.name << blank;
    for (const uint8_t row : Glyph(font, 0xDB)) EXPECT_EQ(row, 0xFF) << font.name;  // █
    const Bytes lower = Glyph(font, 0xDC);                                          // ▄
    // Only the first and last rows are checked, since the row where the lower half begins depends
    // on the font's height.
    EXPECT_EQ(lower.front(), 0) << font.name;
    EXPECT_EQ(lower.back(), 0xFF) << font.name;
    for (int code = 1; code < 0xFF; ++code) {
      if (code != 0x20) {
        EXPECT_GT(Count(Glyph(font, code)), 0) << font.name << " " << code;
      }
    }
  }
}

TEST(FontFiles, UmlautsSitAtTheirCodePage437Places) {
  // ä ö ü (84h 94h 81h) are a o u with dots above, not the Latin-1 places.
  const std::pair<int, int> pairs[] = {{0x84, 'a'}, {0x94, 'o'}, {0x81, 'u'}};
  for (const Font& font : AllFonts()) {
    for (const auto& [umlaut, letter] : pairs) {
      const Bytes with_dots = Glyph(font, umlaut);
      const Bytes plain = Glyph(font, letter);
      int extra_rows = 0;
      for (int i = 0; i < font.height; ++i) {
        // Rows used by the plain letter must be identical in the umlaut; pixels in rows the letter
        // leaves empty are taken as the dots, and at least one such row is needed.
        if (plain[static_cast<size_t>(i)] != 0) {
          EXPECT_EQ(with_dots[static_cast<size_t>(i)], plain[static_cast<size_t>(i)]) << font.name << umlaut;
        } else if (with_dots[static_cast<size_t>(i)] != 0) {
          ++extra_rows;
        }
      }
      EXPECT_GT(extra_rows, 0) << font.name << umlaut;
    }
  }
}

TEST(FontFiles, TrianglesAreDrawnAndPointTheirWay) {
  for (const Font& font : AllFonts()) {
    const Bytes right = Glyph(font, 0x10);  // ►
    const Bytes left = Glyph(font, 0x11);   // ◄
    int right_edge = 0, left_edge = 0;
    for (int i = 0; i < font.height; ++i) {
      // The masks pick column 0 for ► and column 6 for ◄. The limit of 7 rows has to hold even for
      // the font of only 8.
      right_edge += (right[static_cast<size_t>(i)] & 0x80) != 0;  // ► is widest at its left
      left_edge += (left[static_cast<size_t>(i)] & 0x02) != 0;    // ◄ at its right
    }
    EXPECT_GE(right_edge, 7) << font.name;
    EXPECT_GE(left_edge, 7) << font.name;
    // Mirror images have the same number of set pixels.
    EXPECT_EQ(Count(right), Count(left)) << font.name;
    EXPECT_NE(Glyph(font, 0x1E), Glyph(font, 0x18)) << font.name;  // ▲ is not ↑
  }
}

TEST(FontFiles, DoubleBoxLinesAreDoubleAndJoinAtTheCellEdges) {
  for (const Font& font : AllFonts()) {
    const Bytes single = Glyph(font, 0xC4);   // ─
    const Bytes double_ = Glyph(font, 0xCD);  // ═
    // Counts full FFh rows, so the line must reach both edges of the cell to join its neighbours.
    EXPECT_EQ(std::count(single.begin(), single.end(), 0xFF), 1) << font.name;
    EXPECT_EQ(std::count(double_.begin(), double_.end(), 0xFF), 2) << font.name;
    const Bytes vertical = Glyph(font, 0xBA);  // ║ fills every row alike
    EXPECT_EQ(std::count(vertical.begin(), vertical.end(), vertical.front()), font.height) << font.name;
    EXPECT_EQ(std::popcount(vertical.front()), 4) << font.name;
    // ╔ continues downwards in the columns of ║ and rightwards in the rows of ═.
    const Bytes corner = Glyph(font, 0xC9);
    // Equal last rows let the corner run on into a ║ in the cell below.
    EXPECT_EQ(corner.back(), vertical.back()) << font.name;
    for (int i = 0; i < font.height; ++i) {
      if (double_[static_cast<size_t>(i)] == 0xFF) {
        // Bit 0 is the rightmost pixel, where the corner meets a ═ in the next cell.
        EXPECT_EQ(corner[static_cast<size_t>(i)] & 1, 1) << font.name;
      }
    }
  }
}

}  // namespace
