/*
 * Pins down the exact bytes the text renderer writes for a screen of characters and attributes.
 * Most tests build two screens, the one shown and the next one, and compare the escape sequences
 * that lead from the first to the second. The others cover the notice, the plain text and
 * clipboard forms of a screen, and the capture that fills a screen from the emulated machine's
 * text memory and BIOS cursor.
 */
#include "platform/hosts/terminal/text_renderer.h"

#include <gtest/gtest.h>

#include "platform/machine/bios_video.h"
#include "platform/machine/machine.h"
#include "platform/machine/memory.h"

namespace {

using platform::terminal::ClipboardSequence;
using platform::terminal::RenderNotice;
using platform::terminal::RenderTextScreen;
using platform::terminal::TextCell;
using platform::terminal::TextScreen;

// Cells lie row after row: with 80 columns, column 10 of row 2 is index 170. The position is not
// checked, so it must be on the screen.
TextCell& Cell(TextScreen& screen, int column, int row) {
  return screen.cells[static_cast<size_t>(row * platform::kTextColumns + column)];
}

// The bytes that draw one changed cell at the top left with `attribute`.
std::string OneCell(uint8_t attribute, bool mono) {
  TextScreen shown;
  shown.mono = mono;
  // Copied after mono is set: if the two screens differed in it, the whole screen would be redrawn
  // instead of one cell.
  TextScreen next = shown;
  Cell(next, 0, 0) = TextCell{'A', attribute};
  return RenderTextScreen(next, &shown);
}

// X and Y are neighbours with the same attribute, so they share one cursor move and one colour
// sequence. Positions go from counting at 0 to counting at 1, so column 10, row 2 becomes 3;11,
// and characters go from the PC code page to UTF-8.
TEST(TextRenderer, OnlyChangedCellsAreDrawnInRuns) {
  TextScreen shown;
  TextScreen next = shown;
  Cell(next, 10, 2) = TextCell{'X', 0x1E};
  Cell(next, 11, 2) = TextCell{'Y', 0x1E};
  Cell(next, 40, 5) = TextCell{0x84, 0x8C};   // ä, blinking bright red
  Cell(next, 79, 24) = TextCell{0xC9, 0x07};  // ╔ in the last cell
  EXPECT_EQ(RenderTextScreen(next, &shown),
            "\x1b[3;11H\x1b[0;93;44mXY"
            "\x1b[6;41H\x1b[0;5;91;40m\xc3\xa4"
            "\x1b[25;80H\x1b[0;37;40m\xe2\x95\x94"
            "\x1b[0m");
  // Without changes not even the closing colour reset is written.
  EXPECT_EQ(RenderTextScreen(next, &next), "");
}

// The low four bits are the foreground, the next three the background, the top bit blinks. PC and
// ANSI colours swap red and blue: in 0x4E background 4 is red, ANSI 41, and foreground 14 is
// bright yellow, 93. 0x16 shows the other direction, where background 1 is blue, 44.
TEST(TextRenderer, ColourAttributes) {
  struct AttributeCase {
    uint8_t attribute;
    const char* sgr;
  };
  // clang-format off
  const AttributeCase cases[] = {
      {0x07, "0;37;40"},   {0x0F, "0;97;40"},   {0x70, "0;30;47"},   {0x2F, "0;97;42"},
      {0x4E, "0;93;41"},   {0x16, "0;33;44"},   {0x83, "0;5;36;40"}, {0xF0, "0;5;30;47"},
      {0x5D, "0;95;45"},   {0x39, "0;94;46"},   {0x0C, "0;91;40"},   {0x08, "0;90;40"},
  };
  // clang-format on
  for (const AttributeCase& c : cases) {
    EXPECT_EQ(OneCell(c.attribute, false), std::string("\x1b[1;1H\x1b[") + c.sgr + "mA\x1b[0m") << int(c.attribute);
  }
}

// Here the attribute selects a style, not a colour: 0x01 is underlined, and 0x89 adds blinking and
// brightness to that. 0x70 is reversed, and 0x00 is black on black.
TEST(TextRenderer, MonochromeAttributes) {
  struct AttributeCase {
    uint8_t attribute;
    const char* sgr;
  };
  // clang-format off
  const AttributeCase cases[] = {
      {0x07, "0;37;40"}, {0x0F, "0;97;40"}, {0x70, "0;30;47"}, {0x01, "0;4;37;40"},
      {0x00, "0;30;40"}, {0x89, "0;5;4;97;40"}, {0xF0, "0;5;30;47"},
  };
  // clang-format on
  for (const AttributeCase& c : cases) {
    EXPECT_EQ(OneCell(c.attribute, true), std::string("\x1b[1;1H\x1b[") + c.sgr + "mA\x1b[0m") << int(c.attribute);
  }
}

TEST(TextRenderer, FullRedrawClearsAndDrawsEveryRow) {
  TextScreen next;
  Cell(next, 0, 0) = TextCell{'V', 0x1F};
  // Two ways to a full redraw: no screen shown before, and one of the other adapter kind.
  for (const bool mono_change : {false, true}) {
    TextScreen shown;
    shown.mono = mono_change;  // a change of adapter kind redraws everything
    const std::string out = RenderTextScreen(next, mono_change ? &shown : nullptr);
    // rfind from position 0 can match just at the start, so this tests a prefix.
    EXPECT_EQ(out.rfind("\x1b[?25l\x1b[0m\x1b[2J\x1b[1;1H\x1b[0;97;44mV\x1b[0;37;40m ", 0), 0u);
    for (int row = 1; row <= platform::kTextRows; ++row) {
      EXPECT_NE(out.find("\x1b[" + std::to_string(row) + ";1H"), std::string::npos) << row;
    }
    EXPECT_EQ(out.find("\x1b[2;2H"), std::string::npos);  // one move per row
    EXPECT_EQ(out.substr(out.size() - 4), "\x1b[0m");     // cursor stays hidden
  }
}

TEST(TextRenderer, CursorShownAtItsPositionAndHiddenWhileDrawing) {
  TextScreen hidden;
  TextScreen at_5_3 = hidden;
  at_5_3.cursor_visible = true;
  at_5_3.cursor_column = 4;
  at_5_3.cursor_row = 2;
  EXPECT_EQ(RenderTextScreen(at_5_3, &hidden), "\x1b[3;5H\x1b[?25h");
  EXPECT_EQ(RenderTextScreen(hidden, &at_5_3), "\x1b[?25l");

  TextScreen moved = at_5_3;
  moved.cursor_column = 5;
  // No cell changes, so the cursor is moved without being hidden first.
  EXPECT_EQ(RenderTextScreen(moved, &at_5_3), "\x1b[3;6H\x1b[?25h");

  TextScreen typed = moved;
  Cell(typed, 4, 2) = TextCell{'7', 0x07};
  // Drawing the cell moves the terminal's own cursor, so it is hidden before, then put back in
  // place and shown.
  EXPECT_EQ(RenderTextScreen(typed, &moved), "\x1b[?25l\x1b[3;5H\x1b[0;37;40m7\x1b[0m\x1b[3;6H\x1b[?25h");
}

// The width counts characters, not bytes: 13 columns end just after the ×, which takes two bytes
// in UTF-8.
TEST(TextRenderer, NoticeIsCutToTheTerminalWidth) {
  const std::string start = "\x1b[?25l\x1b[0m\x1b[2J\x1b[1;1H";
  EXPECT_EQ(RenderNotice("zu klein: 80×25", 8), start + "zu klein");
  EXPECT_EQ(RenderNotice("zu klein: 80×25", 13), start + "zu klein: 80×");
  EXPECT_EQ(RenderNotice("zu klein", 80), start + "zu klein");
}

// The empty row 1 stays as a bare line break because row 2 has text, while the empty rows after
// row 2 are left out. Blanks before the x stay too.
TEST(TextRenderer, PlainTextLeavesOffTrailingBlanks) {
  TextScreen screen;
  EXPECT_EQ(platform::terminal::ScreenText(screen), "");
  Cell(screen, 0, 0) = TextCell{'F', 0x4F};
  Cell(screen, 1, 0) = TextCell{0x94, 0x4F};  // ö
  Cell(screen, 5, 2) = TextCell{'x', 0x07};
  EXPECT_EQ(platform::terminal::ScreenText(screen), "F\xc3\xb6\n\n     x\n");
}

TEST(TextRenderer, ClipboardSequenceCarriesTheTextInBase64) {
  struct ClipboardCase {
    std::string_view text;
    std::string_view sequence;
  };
  // One, two and three bytes cover the endings with two, one and no padding signs.
  const ClipboardCase cases[] = {
      {"", "\x1b]52;c;\x07"},
      {"a", "\x1b]52;c;YQ==\x07"},
      {"ab", "\x1b]52;c;YWI=\x07"},
      {"abc", "\x1b]52;c;YWJj\x07"},
      {"Gerade\n", "\x1b]52;c;R2VyYWRlCg==\x07"},
      {"\xC3\xA4\xFF", "\x1b]52;c;w6T/\x07"},  // bytes above 127 and the last digits
  };
  for (const ClipboardCase& c : cases) EXPECT_EQ(ClipboardSequence(c.text), c.sequence) << c.text;
}

TEST(TextRenderer, CaptureReadsTextMemoryAndTheBiosCursor) {
  // The machine is shared state, so the test starts from a fresh one.
  platform::ResetMachine(platform::MachineOptions{});
  // The low byte is the character, 0x41 for A, the high byte the attribute. A cell takes two
  // bytes, so column 3 of row 2 is at offset 326.
  platform::PokeWord(platform::FarPtr{platform::kColourTextSegment, (2 * 80 + 3) * 2}, 0x1E41);
  platform::BiosSetCursorPosition(3, 2);
  platform::BiosSetCursorShape(0, 16);
  TextScreen screen = platform::terminal::CaptureTextScreen();
  EXPECT_EQ(Cell(screen, 3, 2), (TextCell{'A', 0x1E}));
  EXPECT_FALSE(screen.mono);
  EXPECT_TRUE(screen.cursor_visible);
  EXPECT_EQ(screen.cursor_column, 3);
  EXPECT_EQ(screen.cursor_row, 2);

  // A start line below the end line, 17 after 16, means no cursor.
  platform::BiosSetCursorShape(17, 16);  // the program's hidden cursor
  EXPECT_FALSE(platform::terminal::CaptureTextScreen().cursor_visible);

  platform::BiosSetVideoMode(platform::kModeMonoText);
  // Monochrome text has its own segment, so the capture must follow the mode to find this X.
  platform::PokeWord(platform::FarPtr{platform::kMonoTextSegment, 0}, 0x7058);
  screen = platform::terminal::CaptureTextScreen();
  EXPECT_TRUE(screen.mono);
  EXPECT_EQ(Cell(screen, 0, 0), (TextCell{'X', 0x70}));
  EXPECT_TRUE(screen.cursor_visible);  // mode 7 sets its own visible cursor

  for (const uint8_t mode : {0x04, 0x06, 0x10, 0x12, 0x13}) EXPECT_FALSE(platform::terminal::IsTextMode(mode));
  for (const uint8_t mode : {0x02, 0x03, 0x07}) EXPECT_TRUE(platform::terminal::IsTextMode(mode));
}

}  // namespace
