#include "platform/hosts/terminal/graphics_renderer.h"

#include <gtest/gtest.h>

namespace {

using platform::render::Picture;
using platform::render::Rgb;
using platform::terminal::ColourDepth;
using platform::terminal::HalfBlockFrame;

Picture BlankPicture(int width, int height) {
  Picture picture;
  picture.width = width;
  picture.height = height;
  picture.rgb.assign(static_cast<size_t>(width * height * 3), 0);
  return picture;
}

TEST(TerminalGraphics, ColourDepthFollowsColorterm) {
  EXPECT_EQ(platform::terminal::ColourDepthFromEnvironment("truecolor"), ColourDepth::TrueColour);
  EXPECT_EQ(platform::terminal::ColourDepthFromEnvironment("24bit"), ColourDepth::TrueColour);
  EXPECT_EQ(platform::terminal::ColourDepthFromEnvironment(""), ColourDepth::Palette256);
  EXPECT_EQ(platform::terminal::ColourDepthFromEnvironment(nullptr), ColourDepth::Palette256);
}

TEST(TerminalGraphics, Palette256Index) {
  struct Case {
    Rgb colour;
    int index;
  };
  const Case cases[] = {
      {{0, 0, 0}, 16},          {{255, 255, 255}, 231},  {{255, 0, 0}, 196},  {{0, 0, 0xAA}, 19},
      {{0x55, 0xFF, 0x55}, 83}, {{0xAA, 0xAA, 0xAA}, 248}, {{0x55, 0x55, 0x55}, 240},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::terminal::Palette256Index(c.colour), c.index);
}

TEST(TerminalGraphics, PictureIsScaledFourToThreeAndCentred) {
  const HalfBlockFrame vga = platform::terminal::ScalePicture(BlankPicture(640, 480), 80, 25);
  EXPECT_EQ(vga.rows, 25);
  EXPECT_EQ(vga.columns, 66);
  EXPECT_EQ(vga.left, 7);
  EXPECT_EQ(vga.top, 0);
  const HalfBlockFrame wide = platform::terminal::ScalePicture(BlankPicture(640, 350), 200, 100);
  EXPECT_EQ(wide.columns, 200);
  EXPECT_EQ(wide.rows, 75);
  EXPECT_EQ(wide.top, 12);
}

TEST(TerminalGraphics, AThinLineSurvivesScaling) {
  Picture picture = BlankPicture(640, 480);
  for (int x = 0; x < 640; ++x) picture.Set(x, 101, Rgb{0xFF, 0xFF, 0x55});
  const HalfBlockFrame frame = platform::terminal::ScalePicture(picture, 80, 25);
  int yellow_halves = 0;
  for (const auto& cell : frame.cells) {
    yellow_halves += cell.upper == Rgb{0xFF, 0xFF, 0x55};
    yellow_halves += cell.lower == Rgb{0xFF, 0xFF, 0x55};
  }
  EXPECT_EQ(yellow_halves, frame.columns);  // one full row of halves
}

TEST(TerminalGraphics, OnlyChangedCellsAreWrittenAgain) {
  HalfBlockFrame shown;
  shown.columns = 3;
  shown.rows = 2;
  shown.left = 1;
  shown.top = 0;
  shown.cells.resize(6);
  HalfBlockFrame next = shown;
  next.cells[4].upper = Rgb{255, 0, 0};
  const std::string diff = platform::terminal::RenderHalfBlocks(next, &shown, ColourDepth::TrueColour);
  EXPECT_EQ(diff, "\x1b[2;3H\x1b[38;2;255;0;0m\x1b[48;2;0;0;0m\u2580\x1b[0m");
  EXPECT_EQ(platform::terminal::RenderHalfBlocks(next, &next, ColourDepth::Palette256), "");
  const std::string full = platform::terminal::RenderHalfBlocks(next, nullptr, ColourDepth::Palette256);
  EXPECT_EQ(full.substr(0, 8), "\x1b[0m\x1b[2J");
  EXPECT_NE(full.find("\x1b[38;5;196m"), std::string::npos);
}

}  // namespace
