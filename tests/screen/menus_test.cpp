/*
 * Feeds scripted keys to the menu, the yes/no question, the error box, the out-of-memory notice
 * and the title bar, then reads the text screen back cell by cell. Start takes the keys and must
 * run before the call under test. It also gives each case a fresh machine: the error box cases
 * leave their window open, yet every one of them finds a depth of 1 and a single beep.
 */
#include "screen/menus.h"

#include <gtest/gtest.h>

#include "frame/task_menu.h"
#include "graphics/driver.h"
#include "platform/cp437.h"
#include "screen/colours.h"
#include "screen/messages.h"
#include "screen/text_screen.h"
#include "screen/windows.h"
#include "test_support.h"

namespace {

using testing_support::MachineTest;

class MenusTest : public MachineTest {};

TEST_F(MenusTest, SelectFromMenuMovesByLetterAndArrow) {
  // Several entries share a first letter, and the search starts after the current entry and wraps
  // round. From 1, S reaches 3, 4 and 5, and the fourth S comes back to 3; K goes from 1 to 2 and
  // from 2 to 8. A letter without an entry leaves the selection alone, while F5 and the digit beep
  // once each at 500.
  struct Case {
    int start;
    const char* script;
    int expected_entry;
    screen::KeyCode expected_key;
    std::vector<uint32_t> beeps;
  };
  // clang-format off
  const Case cases[] = {
      {1, "s{Enter}", 3, 13, {}},
      {1, "ss{Enter}", 4, 13, {}},
      {1, "sss{Enter}", 5, 13, {}},
      {1, "ssss{Enter}", 3, 13, {}},
      {1, "K{Enter}", 2, 13, {}},
      {2, "K{Enter}", 8, 13, {}},
      {1, "X{Enter}", 1, 13, {}},
      {1, "{Up}{Enter}", 8, 13, {}},
      {8, "{Down}{Enter}", 1, 13, {}},
      {3, "{C-X}{Enter}", 4, 13, {}},
      {5, "{Home}{Esc}", 1, 27, {}},
      {5, "{PgUp}{Enter}", 1, 13, {}},
      {2, "{End}{Enter}", 8, 13, {}},
      {2, "{PgDn}{Enter}", 8, 13, {}},
      {4, "{F5}1{Enter}", 4, 13, {500, 500}},
  };
  // clang-format on
  for (const Case& c : cases) {
    Start(c.script);
    // Passed by reference: it goes in as the starting entry and comes back as the chosen one,
    // while the return value is the key that ended the menu.
    int selected = c.start;
    EXPECT_EQ(screen::SelectFromMenu(selected, frame::FillTaskMenuEntries(), 7, true), c.expected_key) << c.script;
    EXPECT_EQ(selected, c.expected_entry) << c.script;
    EXPECT_EQ(BeepFrequencies(), c.beeps) << c.script;
  }
}

TEST_F(MenusTest, SelectedEntryIsHighlightedAndStaysSoAfterEnter) {
  Start("{Down}{Enter}");
  int selected = 1;
  screen::SelectFromMenu(selected, frame::FillTaskMenuEntries(), 7, true);
  const uint8_t menu = screen::Colour(screen::TextRole::MenuColour);
  // Down from entry 1 selects entry 2, which stands on row 9 and is texts[1], since entries count
  // from 1 and the vector from 0.
  EXPECT_EQ(AttrAt(20, 9), menu);
  EXPECT_NE(AttrAt(20, 7), menu);
  EXPECT_EQ(Text(17, 9, 47), platform::Cp437ToUtf8(frame::FillTaskMenuEntries().texts[1]));
}

TEST_F(MenusTest, MenuEntriesAreCut) {
  screen::MenuEntries entries;
  for (int i = 0; i < 13; ++i) entries.Add(std::string(60, 'A'));
  EXPECT_EQ(entries.texts.size(), 11u);
  EXPECT_EQ(entries.texts[0].size(), 50u);
}

TEST_F(MenusTest, AskYesNo) {
  // Esc counts as no, and a key that is no answer, like the x, is skipped while the question goes
  // on waiting.
  const std::pair<const char*, bool> cases[] = {{"J", true}, {"j", true}, {"n", false}, {"{Esc}", false}, {"xJ", true}};
  for (const auto& [script, expected] : cases) {
    Start(script);
    EXPECT_EQ(screen::AskYesNo("Soll es sein", 10), expected) << script;
  }
}

TEST_F(MenusTest, ShowErrorMessagePlacement) {
  struct Case {
    uint8_t column, row;
    screen::ErrorCode code;
    int text_column, text_row;  // where the blank before the text stands
    const char* text;
  };
  // The text with its two blanks is centred on the column, then pushed inside the frame's limits.
  // At column 40, 17 letters take 19 cells from 31 to 49. At column 3 the box would start left of
  // the screen, so it begins at 2, and at 79 its 52 cells end at 79, which leaves columns 1 and 80
  // for the frame.
  const Case cases[] = {
      {3, 10, 1, 2, 10, "Klammer '(' erwartet"},
      {79, 10, 21, 28, 10, "Ungültige Laufwerksbezeichnung oder volle Diskette"},
      {40, 24, 3, 31, 21, "Operand vergessen"},
      {40, 12, 99, 26, 12, "nicht beschriebener Fehler"},
      {40, 12, 23, 26, 12, "nicht beschriebener Fehler"},
  };
  for (const Case& c : cases) {
    Start("");
    screen::MoveCursor(5, 6);
    screen::ShowErrorMessage(c.column, c.row, c.code);
    // Counted in CP437 bytes, one per cell; in UTF-8 the ü would count twice.
    const int n = static_cast<int>(platform::Utf8ToCp437(c.text).size());
    EXPECT_EQ(Text(c.text_column, c.text_row, n + 2), std::string(" ") + c.text + " ") << int(c.code);
    EXPECT_EQ(CharAt(c.text_column - 1, c.text_row - 1), 201) << int(c.code);
    EXPECT_EQ(CharAt(c.text_column + n + 2, c.text_row + 1), 188) << int(c.code);
    EXPECT_EQ(AttrAt(c.text_column + 1, c.text_row), screen::Colour(screen::TextRole::ErrorColour));
    EXPECT_EQ(AttrAt(c.text_column - 1, c.text_row), screen::Colour(screen::TextRole::FrameColour));
    EXPECT_EQ(BeepFrequencies(), std::vector<uint32_t>{1500});
    EXPECT_EQ(screen::WindowDepth(), 1);  // the caller closes it
    // The cursor is back where it stood before the call, although the box is still open.
    EXPECT_EQ(screen::CursorColumn(), 5);
    EXPECT_EQ(screen::CursorRow(), 6);
  }
}

TEST_F(MenusTest, ShowOutOfMemoryWaitsForAKeyAndClosesItsWindow) {
  Start("x");
  graphics::OutOfMemory = true;
  std::string shown;
  // The window is gone when the call returns, so its rows are caught while the screen is being
  // presented.
  Host().SetOnPresent([&] { shown = Row(2) + Row(3); });
  screen::ShowOutOfMemory();
  EXPECT_NE(shown.find("Platz im Hauptspeicher reicht nicht"), std::string::npos);
  EXPECT_NE(shown.find("Taste drücken"), std::string::npos);
  EXPECT_EQ(screen::WindowDepth(), 0);
  EXPECT_FALSE(graphics::OutOfMemory);
  EXPECT_EQ(Row(2), std::string(80, ' '));
}

TEST_F(MenusTest, TitleBarCentresTheTitleInverted) {
  Start("");
  screen::DrawTitleBar("VEKRAUM");
  EXPECT_EQ(Row(1), " ═════════════◄                     VEKRAUM                      ►═════════════ ");
  // Column 15 holds the ◄ in the bar's own colours; the inverted field begins right after it.
  EXPECT_EQ(AttrAt(16, 1), 0x30);
  EXPECT_EQ(AttrAt(15, 1), 0x0B);
}

}  // namespace
