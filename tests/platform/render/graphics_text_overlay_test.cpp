/*
 * Checks that characters noted while drawn in graphics mode are reported as text only as long as
 * the picture still shows them. Each test draws a small glyph into a picture and notes the same
 * glyph with the platform, then asks for the shown characters or text lines. The noted glyphs are
 * global, so each test clears them before it starts.
 */
#include "platform/render/graphics_text_overlay.h"

#include <gtest/gtest.h>

#include "platform/machine/graphics_text_cells.h"
#include "test_support.h"

namespace {

using platform::GraphicsGlyph;
using platform::render::kColours;
using platform::render::Picture;
using platform::render::Rgb;
using testing_support::BlackPicture;

constexpr Rgb kYellow = kColours[14];
constexpr Rgb kBlue = kColours[1];

// A 2 x 3 glyph: a bar on the left, dot on the right in the middle row.
GraphicsGlyph Glyph(int x, int y, uint8_t character) {
  GraphicsGlyph glyph;
  glyph.x = x;
  glyph.y = y;
  glyph.width = 2;
  glyph.height = 3;
  glyph.character = character;
  glyph.rows = {0b10, 0b11, 0b10};
  return glyph;
}

void Draw(Picture& picture, const GraphicsGlyph& glyph, Rgb foreground, Rgb background) {
  for (int row = 0; row < glyph.height; ++row) {
    for (int column = 0; column < glyph.width; ++column) {
      // The leftmost pixel is the highest of the `width` bits: 0b10 at width 2 gives column 0 set
      // (shift 1) and column 1 clear (shift 0).
      const bool set = (glyph.rows[static_cast<size_t>(row)] >> (glyph.width - 1 - column)) & 1;
      picture.Set(glyph.x + column, glyph.y + row, set ? foreground : background);
    }
  }
}

// A character counts while its box shows its glyph in two colours.
TEST(GraphicsTextOverlay, ACharacterIsShownWhileItsPixelsShowIt) {
  struct Case {
    const char* name;
    // Applied after the glyph has been drawn and noted, so it stands for later drawing that the
    // platform is not told about.
    void (*change)(Picture&);
    bool shown;
  };
  // clang-format off
  const Case cases[] = {
      {"as drawn", [](Picture&) {}, true},
      {"a pixel of the background overwritten", [](Picture& p) { p.Set(11, 20, kColours[4]); }, false},
      {"a pixel of the glyph overwritten", [](Picture& p) { p.Set(10, 21, kBlue); }, false},
      {"the box cleared", [](Picture& p) { for (int y = 20; y < 23; ++y) p.Set(10, y, kBlue); }, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Otherwise the glyph noted in the previous case would still be on the list.
    platform::ClearGraphicsGlyphs();
    Picture picture = BlackPicture(40, 40);
    const GraphicsGlyph glyph = Glyph(10, 20, 'A');
    Draw(picture, glyph, kYellow, kBlue);
    platform::NoteGraphicsGlyph(glyph);
    c.change(picture);
    const auto shown = platform::render::ShownGraphicsText(picture);
    ASSERT_EQ(shown.size(), c.shown ? 1u : 0u);
    // Nothing to index when the list is empty.
    if (!c.shown) continue;
    EXPECT_EQ(shown[0].character, 'A');
    EXPECT_EQ(shown[0].foreground, kYellow);
    EXPECT_EQ(shown[0].background, kBlue);
  }
}

TEST(GraphicsTextOverlay, ALaterCharacterReplacesTheOnesItCovers) {
  platform::ClearGraphicsGlyphs();
  Picture picture = BlackPicture(40, 40);
  // 'b' covers x 2 to 3 and y 0 to 2, 'c' covers x 3 to 4 and y 1 to 3, so they share two pixels,
  // which is enough to drop 'b'. 'a' ends at x 1 and stays.
  for (const GraphicsGlyph& glyph : {Glyph(0, 0, 'a'), Glyph(2, 0, 'b'), Glyph(3, 1, 'c')}) {
    Draw(picture, glyph, kYellow, kBlue);
    platform::NoteGraphicsGlyph(glyph);
  }
  const auto shown = platform::render::ShownGraphicsText(picture);
  ASSERT_EQ(shown.size(), 2u);  // b went under c
  EXPECT_EQ(shown[0].character, 'a');
  EXPECT_EQ(shown[1].character, 'c');
  platform::ClearGraphicsGlyphs();
  EXPECT_TRUE(platform::render::ShownGraphicsText(picture).empty());
}

TEST(GraphicsTextOverlay, TheTextLinesFollowTheTextRows) {
  platform::ClearGraphicsGlyphs();
  Picture picture = BlackPicture(40, 50);  // 25 text rows of 2 pixels
  // With cells 2 pixels wide, x 6 is column 3, hence three blanks before the Ä (8Eh). Its y of 40
  // is text row 20, yet the empty rows between do not appear in the result. Nor does the blank
  // noted at x 8.
  for (const GraphicsGlyph& glyph : {Glyph(0, 0, 'H'), Glyph(2, 0, 'i'), Glyph(8, 0, ' '), Glyph(6, 40, 0x8E)}) {
    Draw(picture, glyph, kYellow, kBlue);
    platform::NoteGraphicsGlyph(glyph);
  }
  EXPECT_EQ(platform::render::GraphicsTextLines(picture), "Hi\n   Ä\n");
  platform::ClearGraphicsGlyphs();
  EXPECT_EQ(platform::render::GraphicsTextLines(picture), "");
}

}  // namespace
