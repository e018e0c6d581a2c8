/*
 * Checks how the terminal host finds out which images a terminal can show and how it then draws
 * them. Replies become flags and a protocol, the terminal's size becomes a layout in whole cells,
 * and picture, protocol and layout become escape sequences. The image tests play those sequences
 * onto a model canvas and compare pixels, so they do not depend on how the encoder packs its data.
 */
#include "platform/hosts/terminal/pixel_graphics.h"

#include <gtest/gtest.h>

#include "platform/hosts/terminal/terminal_canvas.h"
#include "test_support.h"

namespace {

using platform::render::kColours;
using platform::render::Picture;
using platform::terminal::GraphicsProtocol;
using platform::terminal::PixelLayout;
using platform::terminal::TerminalPixels;

// Each input byte must end up in a reply, in keys or in cut_off. A key and a reply can start
// alike: ESC [ 6 opens Page Down, which ends in ~, and the cell size reply, which ends in t, so
// the final byte decides. That reply gives the height first: 6;20;10t is a cell 10 wide and 20
// high.
TEST(PixelGraphics, RepliesAreToldFromKeys) {
  struct Case {
    const char* bytes;
    bool answered, sixel, kitty;
    int cell_width, cell_height;
    const char* keys;
    const char* cut_off = "";
  };
  // clang-format off
  const Case cases[] = {
      {"", false, false, false, 0, 0, ""},
      {"\x1b[?62;4;22c", true, true, false, 0, 0, ""},
      {"\x1b[?4;6c", true, true, false, 0, 0, ""},
      {"\x1b[?64;22c", true, false, false, 0, 0, ""},  // 4 only as a whole parameter
      {"\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[?62;22c", true, false, true, 10, 20, ""},
      {"\x1b_Gi=31;EINVAL:bad\x1b\\\x1b[?1;2c", true, false, false, 0, 0, ""},
      {"a\x1b[?1;2cb", true, false, false, 0, 0, "ab"},  // typed while waiting
      {"\x1b[A\x1b[1;2A\x1b[6~", false, false, false, 0, 0, "\x1b[A\x1b[1;2A\x1b[6~"},  // keys, no replies
      {"\x1b[?62;4", false, false, false, 0, 0, "", "\x1b[?62;4"},  // cut off: its rest is still to come
      {"x\x1b_Gi=31;OK\x1b", false, false, false, 0, 0, "x", "\x1b_Gi=31;OK\x1b"},
      {"a\x1b[", false, false, false, 0, 0, "a", "\x1b["},  // may begin a reply: told by what follows
      {"\x1b[6", false, false, false, 0, 0, "", "\x1b[6"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    const platform::terminal::TerminalReplies r = platform::terminal::ParseReplies(c.bytes);
    EXPECT_EQ(r.answered, c.answered);
    EXPECT_EQ(r.sixel, c.sixel);
    EXPECT_EQ(r.kitty, c.kitty);
    EXPECT_EQ(r.cell_width, c.cell_width);
    EXPECT_EQ(r.cell_height, c.cell_height);
    EXPECT_EQ(r.keys, c.keys);
    EXPECT_EQ(r.cut_off, c.cut_off);
  }
}

TEST(PixelGraphics, KittyIsPreferredThenSixelThenBlocks) {
  platform::terminal::TerminalReplies replies;
  EXPECT_EQ(platform::terminal::ChooseProtocol(replies), GraphicsProtocol::Blocks);
  replies.sixel = true;
  EXPECT_EQ(platform::terminal::ChooseProtocol(replies), GraphicsProtocol::Sixel);
  // sixel is still set, so this checks that kitty wins when a terminal offers both.
  replies.kitty = true;
  EXPECT_EQ(platform::terminal::ChooseProtocol(replies), GraphicsProtocol::Kitty);
  EXPECT_EQ(platform::terminal::ParseGraphicsProtocol("sixel"), GraphicsProtocol::Sixel);
  EXPECT_EQ(platform::terminal::ParseGraphicsProtocol("blocks"), GraphicsProtocol::Blocks);
  EXPECT_EQ(platform::terminal::ParseGraphicsProtocol(""), std::nullopt);
}

// The picture is shown at 4:3, so 640 wide means 480 high. 80 by 25 cells on 800 by 500 pixels are
// 10 by 20 each; without the last row 24 * 20 = 480 pixels remain, just enough for scale 1. The 64
// columns used are centred: (80 - 64) / 2 = 8. Where nothing fits, the layout is empty.
TEST(PixelGraphics, ThePictureFitsAtAWholeScaleAboveTheLastRow) {
  struct Case {
    int picture_width;
    TerminalPixels terminal;
    PixelLayout layout;
  };
  // clang-format off
  const Case cases[] = {
      {640, {160, 50, 1600, 1000}, {1280, 960, 16, 0, 20}},
      {640, {80, 25, 800, 500}, {640, 480, 8, 0, 20}},
      {640, {200, 60, 2000, 1200}, {1280, 960, 36, 5, 20}},  // the height allows no more than twice
      {720, {240, 70, 2400, 1400}, {1440, 1080, 48, 7, 20}},  // Hercules, 4:3 kept
      {320, {80, 25, 800, 500}, {640, 480, 8, 0, 20}},        // CGA twice
      {640, {80, 25, 0, 0}, {}},                              // pixel size unknown
      {640, {80, 20, 800, 400}, {}},                          // too small for the picture
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.terminal.width);
    EXPECT_EQ(platform::terminal::FitPicture(c.picture_width, c.terminal), c.layout);
  }
}

// A picture with every colour somewhere, in sizes that cut sixel bands.
Picture Pattern(int width, int height) {
  Picture picture = testing_support::BlackPicture(width, height);
  for (int y = 0; y < height; ++y) {
    // Row 0 has runs of three equal pixels while row 1 changes at each pixel, so long and short
    // runs are both encoded.
    for (int x = 0; x < width; ++x) picture.Set(x, y, kColours[static_cast<size_t>((x / 3 + y * 7 + x * y) % 16)]);
  }
  return picture;
}

TEST(PixelGraphics, SixelAndKittyImagesCarryEveryPixel) {
  for (const GraphicsProtocol protocol : {GraphicsProtocol::Sixel, GraphicsProtocol::Kitty}) {
    SCOPED_TRACE(static_cast<int>(protocol));
    const Picture picture = Pattern(37, 13);
    const PixelLayout layout{37, 13, 2, 1, 5};
    terminal_test::Canvas canvas = terminal_test::MakeCanvas(60, 30, 4, 5);
    terminal_test::Play(platform::terminal::RenderPixels(protocol, picture, nullptr, layout), canvas);
    // Column 2 of cells 4 wide and row 1 of cells 5 high put the corner at (8, 5).
    EXPECT_EQ(terminal_test::EqualShare(canvas, picture, 8, 5, 1), 1.0);
  }
}

// Sixel sends the changed band of whole cell rows, kitty the whole picture again.
TEST(PixelGraphics, ARedrawSendsOnlyWhatChanged) {
  const Picture shown = Pattern(40, 30);
  Picture next = shown;
  // Takes whichever of the two colours is not there yet, so that the pixel does change.
  next.Set(5, 12, kColours[15] == shown.At(5, 12) ? kColours[0] : kColours[15]);
  const PixelLayout layout{40, 30, 0, 0, 5};
  EXPECT_EQ(platform::terminal::RenderPixels(GraphicsProtocol::Sixel, shown, &shown, layout), "");
  const std::string band = platform::terminal::RenderPixels(GraphicsProtocol::Sixel, next, &shown, layout);
  // Pixel row 12 lies in cell row 12 / 5 = 2, which the cursor move counts as 3. The band is 40
  // wide and one cell, 5 pixels, high.
  EXPECT_EQ(band.substr(0, band.find('#')), "\x1b[3;1H\x1bP0;1;0q\"1;1;40;5");  // rows 10 to 15
  terminal_test::Canvas canvas = terminal_test::MakeCanvas(40, 30, 4, 5);
  // The full picture has to be played first; the band alone would leave the other rows black.
  terminal_test::Play(platform::terminal::RenderPixels(GraphicsProtocol::Sixel, shown, nullptr, layout) + band, canvas);
  EXPECT_EQ(terminal_test::EqualShare(canvas, next, 0, 0, 1), 1.0);
  const std::string kitty = platform::terminal::RenderPixels(GraphicsProtocol::Kitty, next, &shown, layout);
  EXPECT_EQ(kitty.substr(0, 13), "\x1b[1;1H\x1b_Ga=T,");
}

}  // namespace
