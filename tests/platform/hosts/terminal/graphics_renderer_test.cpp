/*
 * Checks how a picture becomes terminal output. A picture is scaled to a frame of cells with an
 * upper and a lower half, text is laid over those cells, and the frame is turned into escape
 * sequences, either whole or as the difference from the frame already shown. The frames are plain
 * values, so most tests build small ones by hand and compare cells or exact bytes.
 */
#include "platform/hosts/terminal/graphics_renderer.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace {

using platform::render::Picture;
using platform::render::Rgb;
using platform::terminal::ColourDepth;
using platform::terminal::HalfBlockFrame;
using testing_support::BlackPicture;

// Null is what getenv gives for a variable that is not set; it counts like an empty one and
// selects 256 colours.
TEST(TerminalGraphics, ColourDepthFollowsColorterm) {
  EXPECT_EQ(platform::terminal::ColourDepthFromEnvironment("truecolor"), ColourDepth::TrueColour);
  EXPECT_EQ(platform::terminal::ColourDepthFromEnvironment("24bit"), ColourDepth::TrueColour);
  EXPECT_EQ(platform::terminal::ColourDepthFromEnvironment(""), ColourDepth::Palette256);
  EXPECT_EQ(platform::terminal::ColourDepthFromEnvironment(nullptr), ColourDepth::Palette256);
}

TEST(TerminalGraphics, Palette256Index) {
  // Indexes 16 to 231 are a 6 x 6 x 6 cube with the levels 0, 95, 135, 175, 215 and 255, followed
  // by a grey ramp. {0x55, 0xFF, 0x55} takes levels 1, 5 and 1: 16 + 36 + 30 + 1 = 83. Grey 0xAA
  // is 170, nearer to 168 on the ramp, index 248, than to 175 in the cube.
  struct Case {
    Rgb colour;
    int index;
  };
  // clang-format off
  const Case cases[] = {
      {{0, 0, 0}, 16},          {{255, 255, 255}, 231},  {{255, 0, 0}, 196},  {{0, 0, 0xAA}, 19},
      {{0x55, 0xFF, 0x55}, 83}, {{0xAA, 0xAA, 0xAA}, 248}, {{0x55, 0x55, 0x55}, 240},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(platform::terminal::Palette256Index(c.colour), c.index);
}

TEST(TerminalGraphics, PictureIsScaledFourToThreeAndCentred) {
  // 25 rows are 50 halves, and 50 * 4 / 3 gives 66 whole columns; the 14 left over are split into
  // 7 on each side.
  const HalfBlockFrame vga = platform::terminal::ScalePicture(BlackPicture(640, 480), 80, 25);
  EXPECT_EQ(vga.rows, 25);
  EXPECT_EQ(vga.columns, 66);
  EXPECT_EQ(vga.left, 7);
  EXPECT_EQ(vga.top, 0);
  // Here the width is the limit: 200 columns need 150 halves, or 75 rows, and the spare 25 rows
  // put the top at 12. The 350 lines do not count, as the picture is shown at 4:3 whatever its
  // pixel size.
  const HalfBlockFrame wide = platform::terminal::ScalePicture(BlackPicture(640, 350), 200, 100);
  EXPECT_EQ(wide.columns, 200);
  EXPECT_EQ(wide.rows, 75);
  EXPECT_EQ(wide.top, 12);
}

TEST(TerminalGraphics, AThinLineSurvivesScaling) {
  Picture picture = BlackPicture(640, 480);
  for (int x = 0; x < 640; ++x) picture.Set(x, 101, Rgb{0xFF, 0xFF, 0x55});
  const HalfBlockFrame frame = platform::terminal::ScalePicture(picture, 80, 25);
  int yellow_halves = 0;
  for (const auto& cell : frame.cells) {
    yellow_halves += cell.upper == Rgb{0xFF, 0xFF, 0x55};
    yellow_halves += cell.lower == Rgb{0xFF, 0xFF, 0x55};
  }
  EXPECT_EQ(yellow_halves, frame.columns);  // one full row of halves
}

HalfBlockFrame BlackFrame(int columns, int rows) {
  HalfBlockFrame frame;
  frame.columns = columns;
  frame.rows = rows;
  // Not zero, so that the cursor positions expected below prove that the offset is added.
  frame.left = 1;
  frame.cells.resize(static_cast<size_t>(columns * rows));
  return frame;
}

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};

// Changed cells only, each colour sent when the pen does not have it yet, a
// cell of one colour as a blank on that background.
TEST(TerminalGraphics, OnlyChangedCellsAreWrittenAgain) {
  struct Change {
    size_t cell;
    Rgb upper, lower;
  };
  struct Case {
    std::vector<Change> changes;
    const char* bytes;
  };
  // clang-format off
  const Case cases[] = {
      {{}, ""},
      {{{4, kRed, {}}}, "\x1b[2;3H\x1b[48;2;0;0;0m\x1b[38;2;255;0;0m\u2580\x1b[0m"},
      {{{3, kRed, {}}, {4, kRed, {}}}, "\x1b[2;2H\x1b[48;2;0;0;0m\x1b[38;2;255;0;0m\u2580\u2580\x1b[0m"},
      {{{0, kBlue, kBlue}, {2, kRed, kBlue}},
       "\x1b[1;2H\x1b[48;2;0;0;255m \x1b[1;4H\x1b[38;2;255;0;0m\u2580\x1b[0m"},
  };
  // clang-format on
  const HalfBlockFrame shown = BlackFrame(3, 2);
  for (const Case& c : cases) {
    HalfBlockFrame next = shown;
    for (const Change& change : c.changes) next.cells[change.cell] = {change.upper, change.lower};
    EXPECT_EQ(platform::terminal::RenderHalfBlocks(next, &shown, ColourDepth::TrueColour), c.bytes);
  }
  HalfBlockFrame next = shown;
  next.cells[4].upper = kRed;
  // With no earlier frame nothing is known about the screen, so the output begins with a colour
  // reset and a clear, four bytes each.
  const std::string full = platform::terminal::RenderHalfBlocks(next, nullptr, ColourDepth::Palette256);
  EXPECT_EQ(full.substr(0, 8), "\x1b[0m\x1b[2J");
  EXPECT_NE(full.find("\x1b[38;5;196m"), std::string::npos);
}

// While building, a half takes the new colour only where the terminal shows black.
TEST(TerminalGraphics, ABuildingFrameOnlyColoursBlackHalves) {
  HalfBlockFrame shown = BlackFrame(2, 1);
  // The red upper half is already coloured and stays, while the black lower half takes the blue of
  // the next frame. Cell 1 is all black and so takes its new colours whole.
  shown.cells[0] = {kRed, {}};
  HalfBlockFrame next = BlackFrame(2, 1);
  next.cells[0] = {kBlue, kBlue};
  next.cells[1] = {{}, kRed};
  const HalfBlockFrame building = platform::terminal::BuildingFrame(next, shown);
  EXPECT_EQ(building.cells[0], (platform::terminal::HalfBlockCell{kRed, kBlue}));
  EXPECT_EQ(building.cells[1], next.cells[1]);
  HalfBlockFrame moved = next;
  moved.top = 3;  // another shape: everything anew
  EXPECT_EQ(platform::terminal::BuildingFrame(moved, shown), moved);
}

// The characters of a frame row, '.' for a half-block cell.
std::string RowText(const HalfBlockFrame& frame, int row) {
  std::string text;
  for (int column = 0; column < frame.columns; ++column) {
    const uint8_t c = frame.cells[static_cast<size_t>(row * frame.columns + column)].character;
    text += c == 0 ? '.' : static_cast<char>(c);
  }
  return text;
}

// Characters 8 pixels wide, one pixel row high, in a row of 80 pixels.
TEST(TerminalGraphics, ThePicturesTextStandsInTheCellsUnderIt) {
  // In 20 columns a cell is 4 pixels wide, so 'a' at x = 8 starts in column 2. Its word spans 16
  // pixels or four cells: the letters are packed to the left and the rest turns blank, not
  // half-block. In 5 columns four letters have only two cells, so they spread evenly about the
  // middle of the word. A line-drawing character is repeated instead of leaving blanks.
  struct Case {
    const char* name;
    int columns;                                // of the frame
    std::vector<std::pair<int, uint8_t>> text;  // x, character
    const char* row;
  };
  // clang-format off
  const Case cases[] = {
      {"a word packed at its place", 20, {{8, 'a'}, {16, 'b'}}, "..ab  .............."},
      {"two words", 20, {{0, 'a'}, {40, 'b'}}, "a ........b ........"},
      {"too many for their cells: centred", 5, {{16, 'a'}, {24, 'b'}, {32, 'c'}, {40, 'd'}}, "abcd."},
      {"a window's top line reaches its corner", 20, {{0, 0xC9}, {8, 0xCD}, {16, 0xBB}}, "\xC9\xCD\xCD\xCD\xCD\xBB.............."},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HalfBlockFrame frame = BlackFrame(c.columns, 1);
    std::vector<platform::render::ShownCharacter> text;
    for (const auto& [x, character] : c.text) text.push_back({x, 0, 8, 1, character, kRed, kBlue});
    platform::terminal::PlaceGraphicsText(frame, text, 80, 1);
    EXPECT_EQ(RowText(frame, 0), c.row);
  }
  HalfBlockFrame frame = BlackFrame(20, 1);
  platform::terminal::PlaceGraphicsText(frame, {{8, 0, 8, 1, 0x8E, kRed, kBlue}}, 80, 1);
  // In a text cell the upper colour is the ink and the lower one the background.
  EXPECT_EQ(frame.cells[2], (platform::terminal::HalfBlockCell{kRed, kBlue, 0x8E}));
  // A frame compared with itself has no changes, so the text only appears in the full drawing that
  // follows.
  EXPECT_EQ(platform::terminal::RenderHalfBlocks(frame, &frame, ColourDepth::TrueColour), "");
  const std::string bytes = platform::terminal::RenderHalfBlocks(frame, nullptr, ColourDepth::TrueColour);
  EXPECT_NE(bytes.find("\x1b[48;2;0;0;255m\x1b[38;2;255;0;0m\u00c4"), std::string::npos) << "Ä in red on blue";
}

}  // namespace
