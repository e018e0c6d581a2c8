/*
 * Drives the text colour dialog and the graphics colour dialog with scripted keys and checks the
 * colours they store, the flag they report and the screen they draw. StartDialog queues the keys
 * and puts the default colours back, so it comes before any colour a test sets itself. A script
 * that closes the dialog lets it return, and the results are compared. A script that stops short
 * runs under RunUntilScriptUsedUp, and the screen is read as the open dialog left it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "config/config_dialogs.h"
#include "config/dialog_fixture.h"
#include "graphics_cells.h"
#include "platform/cp437.h"
#include "platform/one_based.h"
#include "platform/render/renderer.h"

using platform::Nth;

namespace {

using config_testing::DialogTest;
using graphics::AdapterKind;

// Attributes of roles 1 to 11, with the foreground in the low four bits and the background above
// them: role 8 is 0x4F, 15 on 4.
constexpr std::array<uint8_t, 11> kDefaultText = {0x0E, 0x0C, 0x07, 0x74, 0x0B, 0x71, 0x2F, 0x4F, 0x2E, 0x1F, 0x79};

// Roles count from 1, so {5, 0x0A} replaces the entry at index 4, 0x0B, and leaves the other
// defaults.
std::array<uint8_t, 11> TextWith(std::initializer_list<std::pair<int, uint8_t>> roles) {
  std::array<uint8_t, 11> colours = kDefaultText;
  for (const auto& [role, colour] : roles) Nth(colours, role) = colour;
  return colours;
}

class TextColoursDialogTest : public DialogTest {};

// In the picker Left and Right step the foreground, Up and Down the background, and both stop at
// the edges: from 0x4F, Right stays on 15 and Up gives 0x3F. Home, PgUp, End and PgDn jump to the
// corners 0x00, 0x0F, 0x70 and 0x7F. Enter stores a colour for now; J or j at the question makes
// it final, N or Esc drops it.
TEST_F(TextColoursDialogTest, PickerKeysAndTheTakeOverQuestion) {
  struct Case {
    const char* script;
    std::array<uint8_t, 11> expected;
    bool changed;
  };
  // clang-format off
  const Case cases[] = {
      // Standardfarbe starts on 14 on 0.
      {"{Enter}{Right}{Enter}{Esc}J", TextWith({{1, 0x0F}}), true},
      {"{Enter}{Right}{Enter}{Esc}j", TextWith({{1, 0x0F}}), true},
      {"{Enter}{Right}{Enter}{Esc}N", kDefaultText, false},
      {"{Enter}{Right}{Enter}{Esc}{Esc}", kDefaultText, false},
      // Esc in the picker keeps the colour; nothing stored asks nothing.
      {"{Enter}{Right}{Esc}{Esc}", kDefaultText, false},
      // Stored, but the same as before: no question.
      {"{Enter}{Enter}{Esc}", kDefaultText, false},
      {"{Enter}{Left}{Right}{Enter}{Esc}", kDefaultText, false},
      {"{Enter}{Down}{Down}{Enter}{Esc}J", TextWith({{1, 0x2E}}), true},
      {"{Enter}{Down}{Up}{Up}{Enter}{Esc}J", TextWith({{1, 0x0E}}), false},
      {"{Enter}{Right}{Right}{Right}{Enter}{Esc}J", TextWith({{1, 0x0F}}), true},
      {"{Enter}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}{Esc}J", TextWith({{1, 0x7E}}), true},
      {"{Enter}{Home}{Enter}{Esc}J", TextWith({{1, 0x00}}), true},
      {"{Enter}{PgUp}{Enter}{Esc}J", TextWith({{1, 0x0F}}), true},
      {"{Enter}{End}{Enter}{Esc}J", TextWith({{1, 0x70}}), true},
      {"{Enter}{PgDn}{Enter}{Esc}J", TextWith({{1, 0x7F}}), true},
      {"{Enter}{Home}{Left}{Up}{Enter}{Esc}J", TextWith({{1, 0x00}}), true},
      // Fensterrahmen (role 5, 11 on 0) and Fehlerfarbe (role 8, 15 on 4).
      {"{Down}{Down}{Down}{Down}{Enter}{Left}{Enter}{Esc}J", TextWith({{5, 0x0A}}), true},
      {"{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}{Right}{Up}{Enter}{Esc}J", TextWith({{8, 0x3F}}), true},
      // Two roles, taken over together; the second visit starts on the stored colour.
      {"{Enter}{Left}{Enter}{End}{Enter}{PgUp}{Left}{Enter}{Esc}J", TextWith({{1, 0x0D}, {11, 0x0E}}),
       true},
      {"{Enter}{Left}{Enter}{Enter}{Left}{Enter}{Esc}J", TextWith({{1, 0x0C}}), true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    StartDialog(c.script);
    bool changed = false;
    config::TextColoursDialog(changed);
    EXPECT_EQ(screen::TextColours, c.expected) << c.script;
    EXPECT_EQ(changed, c.changed) << c.script;
    // Whatever the answer, the dialog leaves text output in the colour of role 1, the new one if
    // it was taken over.
    EXPECT_EQ(screen::CurrentAttribute, c.expected[0]) << c.script;
  }
}

// The dialog may set the flag but must not clear it, so one flag can gather changes over several
// dialogs.
TEST_F(TextColoursDialogTest, ChangedFlagStaysSetWhenNothingIsTakenOver) {
  StartDialog("{Esc}");
  bool changed = true;
  config::TextColoursDialog(changed);
  EXPECT_TRUE(changed);
}

// 0x8E is 14 on 0 with bit 7 set. Enter without a move stores 0x0E, which differs from it, so the
// question comes and J counts as a change; with the default 0x0E the same keys ask nothing.
TEST_F(TextColoursDialogTest, BlinkBitIsDroppedByThePicker) {
  StartDialog("{Enter}{Enter}{Esc}J");
  screen::TextColours[0] = 0x8E;
  bool changed = false;
  config::TextColoursDialog(changed);
  EXPECT_EQ(screen::TextColours[0], 0x0E);
  EXPECT_TRUE(changed);
}

TEST_F(TextColoursDialogTest, PaletteCursorAndSampleFollowEveryMove) {
  StartDialog("{Enter}{Right}{Down}");
  testing_support::RunUntilScriptUsedUp([] {
    bool changed = false;
    config::TextColoursDialog(changed);
  });
  EXPECT_EQ(Row(1).find("Standardfarbe"), 33u);
  // Every sample in its own attribute.
  for (const auto& [f, b] : {std::pair{0, 0}, {15, 7}, {3, 5}}) {
    // A foreground step is four columns and a background step two rows: 3 on 5 starts at column
    // 4·3+10 = 22, row 2·5+4 = 14, with attribute 3+16·5 = 83.
    EXPECT_EQ(Text(4 * f + 10, 2 * b + 4, 3), " x ");
    EXPECT_EQ(AttrAt(4 * f + 11, 2 * b + 4), f + 16 * b);
  }
  // The box moved from 14 on 0 to 15 on 1; the old one is drawn in black.
  EXPECT_EQ(Text(69, 5, 5), "┌───┐");
  // The x of 15 on 1 is at column 71, row 6, so the box spans columns 69 to 73 and rows 5 to 7.
  // The sample itself fills the cells between the sides.
  EXPECT_EQ(Text(69, 6, 1), "│");
  EXPECT_EQ(Text(73, 6, 1), "│");
  EXPECT_EQ(Text(69, 7, 5), "└───┘");
  // The old box covered columns 65 to 69 and rows 3 to 5, so both boxes share this corner. It must
  // show the new box's colour, not the black of the erased one.
  EXPECT_EQ(AttrAt(69, 5), 0x07);
  EXPECT_EQ(AttrAt(65, 3), 0x00);
  EXPECT_EQ(AttrAt(65, 4), 0x00);
  // The sample shows the selected colour at once.
  EXPECT_EQ(Text(30, 21, 20), "   Standard-Farbe   ");
  for (int row = 20; row <= 22; ++row) EXPECT_EQ(AttrAt(30, row), 0x1F) << row;
  EXPECT_EQ(screen::TextColours, kDefaultText);
}

TEST_F(TextColoursDialogTest, SamplesOfTheRoles) {
  struct Case {
    int role;
    const char* top;
    const char* middle;
    const char* bottom;
  };
  const Case cases[] = {
      {4, "                     ", "   Hinweis-Farbe-3   ", "                     "},
      {5, "╔══════════════════╗", "║                  ║", "╚══════════════════╝"},
      {6, "╔══════════════════╗", "║   Hilfs-Fenster  ║", "╚══════════════════╝"},
      {9, "                    ", "     Info-Farbe     ", "                    "},
      {11, "                    ", "  Dateinamen-Farbe  ", "                    "},
  };
  for (const Case& c : cases) {
    std::string script;
    for (int k = 1; k < c.role; ++k) script += "{Down}";
    StartDialog(script + "{Enter}");
    testing_support::RunUntilScriptUsedUp([] {
      bool changed = false;
      config::TextColoursDialog(changed);
    });
    // Box characters take several bytes in UTF-8 but one in CP437, so the converted size is the
    // width in screen cells: 21 for role 4, 20 for the others.
    const int width = static_cast<int>(platform::Utf8ToCp437(c.middle).size());
    EXPECT_EQ(Text(30, 20, width), c.top) << c.role;
    EXPECT_EQ(Text(30, 21, width), c.middle) << c.role;
    EXPECT_EQ(Text(30, 22, width), c.bottom) << c.role;
    EXPECT_EQ(AttrAt(30, 21), Nth(kDefaultText, c.role) & 0x7F) << c.role;
  }
}

// The script ends with the Esc that leaves the list while 0x0D is stored for role 1, so the
// question is still open.
TEST_F(TextColoursDialogTest, TakeOverQuestionOnRow22) {
  StartDialog("{Enter}{Left}{Enter}{Esc}");
  testing_support::RunUntilScriptUsedUp([] {
    bool changed = false;
    config::TextColoursDialog(changed);
  });
  EXPECT_NE(Row(22).find(" Änderungen übernehmen (J/N) ?"), std::string::npos);
}

class GraphicsColoursDialogTest : public DialogTest {};

// Left and Right change the selected role's colour and wrap round, within 1 to 15 on VGA and EGA
// and 1 to 3 with CgaMedium: Right from 15 gives 1. Home and End go to the ends of that range. The
// other movement keys choose the role and stop at the first and last. Enter keeps all changes
// together, Esc drops them, and the flag is set only when a colour differs.
TEST_F(GraphicsColoursDialogTest, KeysAndTheColoursTheyLeave) {
  struct Case {
    AdapterKind adapter;
    const char* script;
    std::array<uint8_t, 6> expected;
    bool changed;
  };
  const Case cases[] = {
      {AdapterKind::Vga, "{Enter}", {14, 9, 10, 15, 13, 12}, false},
      {AdapterKind::Vga, "{Right}{Enter}", {15, 9, 10, 15, 13, 12}, true},
      {AdapterKind::Vga, "{Right}{Right}{Enter}", {1, 9, 10, 15, 13, 12}, true},
      {AdapterKind::Ega, "{Down}{Down}{Down}{Right}{Enter}", {14, 9, 10, 1, 13, 12}, true},
      {AdapterKind::Vga, "{Down}{Left}{Enter}", {14, 8, 10, 15, 13, 12}, true},
      {AdapterKind::Vga, "{Home}{Left}{Enter}", {15, 9, 10, 15, 13, 12}, true},
      {AdapterKind::Vga, "{Down}{End}{Enter}", {14, 15, 10, 15, 13, 12}, true},
      {AdapterKind::Vga, "{PgDn}{Home}{Enter}", {14, 9, 10, 15, 13, 1}, true},
      {AdapterKind::Vga, "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Home}{Enter}", {14, 9, 10, 15, 13, 1}, true},
      {AdapterKind::Vga, "{PgDn}{PgUp}{Up}{Home}{Enter}", {1, 9, 10, 15, 13, 12}, true},
      {AdapterKind::Vga, "{Right}{Left}{Enter}", {14, 9, 10, 15, 13, 12}, false},
      {AdapterKind::Vga, "{Right}{Down}{Left}{Esc}", {14, 9, 10, 15, 13, 12}, false},
      {AdapterKind::CgaMedium, "{Right}{Enter}", {1, 2, 1, 2, 2, 2}, true},
      {AdapterKind::CgaMedium, "{Down}{Down}{Left}{Enter}", {3, 2, 3, 2, 2, 2}, true},
      {AdapterKind::CgaMedium, "{PgDn}{End}{Enter}", {3, 2, 1, 2, 2, 3}, true},
      {AdapterKind::CgaMedium, "{End}{Enter}", {3, 2, 1, 2, 2, 2}, false},
      {AdapterKind::Hercules, "{Right}", {14, 9, 10, 15, 13, 12}, false},
      {AdapterKind::Olivetti, "{Enter}", {14, 9, 10, 15, 13, 12}, false},
  };
  for (const Case& c : cases) {
    StartDialog(c.script, c.adapter);
    const uint8_t attribute = screen::CurrentAttribute;
    bool changed = false;
    config::GraphicsColoursDialog(changed);
    EXPECT_EQ(screen::GraphicsColours, c.expected) << c.script;
    EXPECT_EQ(changed, c.changed) << c.script;
    EXPECT_EQ(screen::CurrentAttribute, attribute) << c.script;
  }
}

// The range here is 1 to 3. A plain step from 14 or 9 would give 15 or 8, still too high; instead
// Right comes back at 1 and Left at 3.
TEST_F(GraphicsColoursDialogTest, ColoursOutsideTheAdaptersRangeComeBackIntoIt) {
  StartDialog("{Right}{Down}{Left}{Enter}", AdapterKind::CgaMedium);
  screen::GraphicsColours = {14, 9, 1, 2, 2, 2};
  bool changed = false;
  config::GraphicsColoursDialog(changed);
  EXPECT_EQ(screen::GraphicsColours, (std::array<uint8_t, 6>{1, 3, 1, 2, 2, 2}));
}

// Down selects role 2 and Right raises its colour, from 9 to 10 on VGA and from 2 to 3 with
// CgaMedium; the dialog is then left open.
TEST_F(GraphicsColoursDialogTest, SelectedRoleAndSamples) {
  struct Case {
    AdapterKind adapter;
    int name_column, sample_column;
    uint8_t name_colour, selected_background, new_colour;
  };
  const Case cases[] = {
      {AdapterKind::Vga, 18, 42, 15, 1, 10},
      {AdapterKind::CgaMedium, 1, 19, 3, 2, 3},
  };
  const std::string block(20, static_cast<char>(219));
  for (const Case& c : cases) {
    StartDialog("{Down}{Right}", c.adapter);
    testing_support::RunUntilScriptUsedUp([] {
      bool changed = false;
      config::GraphicsColoursDialog(changed);
    });
    ASSERT_TRUE(screen::GraphicsActive);
    EXPECT_TRUE(
        testing_support::GraphicsTextShows(c.name_column, 9, " Spur - Farbe-1 ", c.name_colour, c.selected_background));
    EXPECT_TRUE(testing_support::GraphicsTextShows(c.name_column, 6, " Objekt-Farbe-1 ", c.name_colour, 0));
    // The changed colour is shown at once, the others as they are.
    EXPECT_TRUE(testing_support::GraphicsTextShows(c.sample_column, 9, block, c.new_colour, 0));
    EXPECT_TRUE(testing_support::GraphicsTextShows(c.sample_column, 6, block, screen::GraphicsColours[0], 0));
  }
}

TEST_F(GraphicsColoursDialogTest, TitleAndLegendOnVga) {
  StartDialog("", AdapterKind::Vga);
  testing_support::RunUntilScriptUsedUp([] {
    bool changed = false;
    config::GraphicsColoursDialog(changed);
  });
  EXPECT_NE(testing_support::FindGraphicsText(1, std::string("Grafik - Farben ändern"_cp437), 14, 0), 0);
  EXPECT_NE(testing_support::FindGraphicsText(
                25, std::string("Wählen ←↑↓→                Bestätigen <CR>                Abbruch <Esc>"_cp437), 7, 0),
            0);
}

// One key closes the explanation and the dialog leaves graphics mode, so its picture is gone once
// the call returns. It is therefore examined in the present callback, while it is shown.
TEST_F(GraphicsColoursDialogTest, MonochromeAdaptersOnlyExplain) {
  for (const AdapterKind adapter : {AdapterKind::Hercules, AdapterKind::Olivetti}) {
    StartDialog("{Right}", adapter);
    // Turns text rows into pixel rows: row 12 covers y = 154 to 167 with a height of 14, and y =
    // 176 to 191 with 16.
    const int cell_height = adapter == AdapterKind::Hercules ? 14 : 16;
    int lit_rows_of_text = 0;
    bool role_names_drawn = false;
    Host().SetOnPresent([&] {
      if (!screen::GraphicsActive) return;
      platform::render::Picture picture;
      platform::render::RenderDisplay(picture);
      auto lit = [&](int text_row) {
        for (int y = (text_row - 1) * cell_height; y < text_row * cell_height; ++y) {
          for (int x = 0; x < picture.width; ++x) {
            if (!(picture.At(x, y) == platform::render::Rgb{})) return true;
          }
        }
        return false;
      };
      // The three results add up to 0 to 3, and the maximum reaches 3 only if a single picture
      // shows all three lines together.
      lit_rows_of_text = std::max(lit_rows_of_text, lit(12) + lit(15) + lit(18));
      role_names_drawn = role_names_drawn || lit(6);
    });
    bool changed = false;
    config::GraphicsColoursDialog(changed);
    EXPECT_EQ(lit_rows_of_text, 3);  // "Monochrom-Karte", "Farb - Anpassung nicht möglich", the key line
    EXPECT_FALSE(role_names_drawn);
    EXPECT_FALSE(screen::GraphicsActive);
    EXPECT_FALSE(changed);
  }
}

}  // namespace
