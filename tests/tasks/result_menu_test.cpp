/*
 * Drives the two-row menu on screen rows 24 and 25 with scripted keys and checks the highlighted
 * item, the returned choice and the text left on screen. Scripts that don't end the menu run until
 * the host throws, which leaves the menu drawn so that its cells can be read back. Scripts that do
 * end it give a choice to compare. Every round begins with StartMenu, so no highlight or number
 * display carries over from the round before.
 */
#include "tasks/result_menu.h"

#include <gtest/gtest.h>

#include "exact/number_text.h"
#include "screen/text_screen.h"
#include "test_support.h"

namespace {

using testing_support::MachineTest;

class ResultMenuTest : public MachineTest {
 protected:
  void StartMenu(const std::string& script) {
    Start(script);
    ASSERT_TRUE(screen::AllocSavedTextScreen());
  }
  // The item highlighted when the script is used up, by its first text column.
  std::string Highlighted() const {
    // Finds the first run of cells with attribute 0x2F, going through row 24 before row 25. An
    // empty result means that nothing is highlighted.
    for (int row = 24; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        if (AttrAt(column, row) != 0x2F) continue;
        int end = column;
        while (end <= 80 && AttrAt(end, row) == 0x2F) ++end;
        // The highlight includes one blank on each side of the words. For the first item it covers
        // columns 3 to 15, so end is 16 and 16 - 3 - 2 = 11 cells from column 4 give
        // "Korrigieren".
        return Text(column + 1, row, end - column - 2);
      }
    }
    return "";
  }
};

TEST_F(ResultMenuTest, MovementSkipsItemsNotOffered) {
  struct Case {
    bool number_display, graphics;
    const char* script;
    const char* highlighted;
  };
  // With neither optional item offered, Right goes Korrigieren, Drucken, Speichern, Neue Werte,
  // Löschen, Abbruch, running on from the upper row into the lower. Both ends hold: Left on the
  // first item stays there, and of eight Tabs through all eight items the last changes nothing.
  const Case cases[] = {
      {false, false, "{Right}", "Drucken"},
      {false, false, "{Right}{Left}", "Korrigieren"},
      {false, false, "{Down}", "Neue  Werte"},
      {false, false, "{Right}{Right}{Right}{Right}{Right}", "Abbruch <Esc>"},
      {false, false, "{Right}{Right}{Right}{Right}", "Löschen"},
      {true, true, "{Down}{Right}{Up}", "Zahldarstellung ändern"},
      {true, false, "{Down}{Right}", "Löschen"},
      {false, false, "{Right}{Down}", "Löschen"},
      {false, false, "{Down}{Up}{Tab}", "Drucken"},
      {false, false, "{Left}", "Korrigieren"},
      {true, true, "{S-Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}", "Abbruch <Esc>"},
      {false, false, "d{Esc}", "Drucken"},  // the heading dialog, left with Esc
      {false, false, "s", "Speichern"},
      {false, false, "l{Esc}", "Löschen"},  // the file chooser, left with Esc
      {false, false, "x", "Korrigieren"},
  };
  for (const Case& c : cases) {
    StartMenu(c.script);
    testing_support::RunUntilScriptUsedUp([&] { tasks::RunResultMenu(c.number_display, c.graphics); });
    EXPECT_EQ(Highlighted(), c.highlighted) << c.script;
  }
}

TEST_F(ResultMenuTest, EndKeysAndWhatTheyLeave) {
  // An offered "Z" ends the menu with its own key, while one not offered switches the display and
  // leaves the menu waiting, so "zk" returns 'K' with decimals on. "G" without graphics is passed
  // over. Of these endings, 'N' alone drops the values.
  struct Case {
    bool number_display, graphics;
    const char* script;
    screen::KeyCode key;
    bool keep_values;
    bool decimals;
  };
  // clang-format off
  const Case cases[] = {
      {false, false, "k", 'K', true, false},
      {false, false, "n", 'N', false, false},
      {false, false, "a", 27, true, false},
      {false, false, "{Esc}", 27, true, false},
      {false, false, "{Enter}", 'K', true, false},
      {true, false, "{Right}{Enter}", 'Z', true, true},
      {false, false, "zk", 'K', true, true},  // "Z" switches even when not offered
      {false, false, "gk", 'K', true, false},
      {false, true, "g", 'G', true, false},
      {false, false, "s{Esc}n", 'N', false, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    StartMenu(c.script);
    const tasks::ResultMenuChoice choice = tasks::RunResultMenu(c.number_display, c.graphics);
    EXPECT_EQ(choice.task_key, c.key) << c.script;
    EXPECT_EQ(choice.keep_values, c.keep_values) << c.script;
    EXPECT_EQ(exact::DecimalDisplay(), c.decimals) << c.script;
  }
}

TEST_F(ResultMenuTest, LegendComesBackAfterCorrecting) {
  StartMenu("k");
  tasks::RunResultMenu(false, false);
  EXPECT_EQ(Text(1, 24, 26), "Editieren mit Cursortasten");
}

TEST_F(ResultMenuTest, ItemsAreDrawnWithTheirLetter) {
  StartMenu("");
  testing_support::RunUntilScriptUsedUp([] { tasks::RunResultMenu(true, true); });
  EXPECT_EQ(Row(24), "   Korrigieren      Zahldarstellung ändern        Drucken       Speichern       ");
  EXPECT_EQ(Row(25), "   Neue  Werte      Grafische  Darstellung        Löschen       Abbruch <Esc>   ");
  // Three blanks, eleven letters and six blanks put the "Z" of the second item in column 21.
  EXPECT_EQ(AttrAt(21, 24), 0x0E);  // the letter
  EXPECT_EQ(AttrAt(22, 24), 0x07);  // the rest
  EXPECT_EQ(AttrAt(3, 24), 0x2F);   // item 1 highlighted
}

}  // namespace
