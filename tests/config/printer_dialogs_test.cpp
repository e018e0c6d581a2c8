/*
 * Drives the printer dialogs with key scripts and checks the settings, the changed flag, the beeps
 * and the screen they leave. A test calls StartDialog first, which resets the printer settings,
 * then sets its own start values and calls the dialog. Scripts that end in Enter or Esc let the
 * dialog return. Where the open dialog itself is of interest, RunUntilScriptUsedUp breaks off once
 * the keys run out and the screen can be read as it stood.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config_dialogs.h"
#include "config/dialog_fixture.h"
#include "platform/one_based.h"

using platform::Nth;

namespace {

using config_testing::DialogTest;
using namespace std::string_literals;

class PrinterDialogsTest : public DialogTest {};

// Values count from 0, and the choice wraps: Down from number 2 gives 0, and Down from type 1
// gives 0. Enter on the value already set leaves the changed flag false, as does Esc after a move.
TEST_F(PrinterDialogsTest, PrinterNumberAndType) {
  enum class Which { Number, Type };
  struct Case {
    Which which;
    int start;
    const char* script;
    int expected;
    bool changed;
  };
  // clang-format off
  const Case cases[] = {
      {Which::Number, 0, "{Down}{Enter}", 1, true},
      {Which::Number, 0, "{End}{Enter}", 2, true},
      {Which::Number, 0, "{Down}{Esc}", 0, false},
      {Which::Number, 2, "{Enter}", 2, false},
      {Which::Number, 2, "{Down}{Enter}", 0, true},
      {Which::Number, 1, "{Up}{Enter}", 0, true},
      {Which::Type, 0, "{Down}{Enter}", 1, true},
      {Which::Type, 1, "{Down}{Enter}", 0, true},
      {Which::Type, 1, "{Enter}", 1, false},
      {Which::Type, 1, "{Up}{Esc}", 1, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Must come before the start value is assigned, since it puts the printer settings back to
    // their defaults.
    StartDialog(c.script);
    bool changed = false;
    if (c.which == Which::Number) {
      config::PrinterNumber = static_cast<uint16_t>(c.start);
      config::PrinterNumberDialog(changed);
      EXPECT_EQ(config::PrinterNumber, c.expected) << c.script;
    } else {
      config::PrinterType = static_cast<uint8_t>(c.start);
      // Assigning PrinterType does not touch ActiveControlCodes. The set in use is matched to it
      // here because the cases that end unchanged also compare that set.
      config::SelectActiveControlCodes();
      config::PrinterTypeDialog(changed);
      EXPECT_EQ(config::PrinterType, c.expected) << c.script;
      EXPECT_EQ(config::ActiveControlCodes, config::ControlCodes[static_cast<size_t>(c.expected)]) << c.script;
    }
    EXPECT_EQ(changed, c.changed) << c.script;
  }
}

TEST_F(PrinterDialogsTest, ChoiceStartsOnTheCurrentValue) {
  StartDialog("");
  config::PrinterNumber = 2;
  // With an empty script the dialog is stopped at its first wait for a key, before anything can
  // move the choice.
  testing_support::RunUntilScriptUsedUp([] {
    bool changed = false;
    config::PrinterNumberDialog(changed);
  });
  EXPECT_NE(Row(1).find("Drucker - Nummer wählen"), std::string::npos);
  // The stored number 2 is shown as 3. The position counts from 0 within the row, so 31 is screen
  // column 32.
  EXPECT_EQ(Row(13).find("Drucker - Nummer 3"), 31u);
  // The chosen entry on row 13 has the highlight colour, while row 9 keeps the standard one.
  EXPECT_EQ(AttrAt(40, 13), 0x2F);
  EXPECT_EQ(AttrAt(40, 9), 0x0E);
}

// The needle printer's codes with the given entries replaced.
config::ControlCodeSet NeedleWith(std::initializer_list<std::pair<int, std::string>> entries) {
  // This resets the global settings as a side effect. It does no harm while the case table is
  // built, because StartDialog resets them again before each case.
  config::SetDefaultPrinterSettings();
  config::ControlCodeSet codes = config::ControlCodes[0];
  // Entries count from 1 here, so entry 9 is ControlCodes[0][8].
  for (const auto& [entry, code] : entries) Nth(codes, entry) = code;
  return codes;
}

// The dialog edits entries 9 to 12, and movement stops at both ends: five times Down from 9 stays
// on 12. A typed number keeps its low byte, so 300 is stored as 300 - 256 = 44, a comma. The case
// with 511 beeps once, and the dialog stays open for the 7 that replaces it.
TEST_F(PrinterDialogsTest, ControlCodes) {
  struct Case {
    const char* script;
    // The whole set is compared, so a change to an entry the script did not touch fails too. The
    // expected code starting with a zero byte needs the s suffix, because a plain literal would
    // end at that zero.
    config::ControlCodeSet expected;
    bool changed;
    // Frequencies in the order they sounded; an empty list demands silence.
    std::vector<uint32_t> beeps;
  };
  // Entries 9 to 12 of the needle printer: 15 | 18 | 27 85 4 | 27 85 49.
  // clang-format off
  const Case cases[] = {
      {"{Enter}", NeedleWith({}), false, {}},
      {"{BS}{BS}12{Enter}", NeedleWith({{9, "\x0C"}}), true, {}},
      {"{BS}{BS}12{Esc}", NeedleWith({}), false, {}},
      {"{BS}{BS}300{Enter}", NeedleWith({{9, ","}}), true, {}},
      {"{BS}{BS}511{Enter}{BS}{BS}{BS}7{Enter}", NeedleWith({{9, "\x07"}}), true, {1000}},
      {"{Tab}65{Enter}", NeedleWith({{9, "\x0F" "A"}}), true, {}},
      // Clearing byte 2 while byte 3 holds a value shortens the code to one byte.
      {"{Down}{Down}{Tab}{BS}{BS}{Enter}", NeedleWith({{11, "\x1B"}}), true, {}},
      {"{Down}{Down}{Tab}{C-Y}{Enter}", NeedleWith({{11, "\x1B"}}), true, {}},
      // Clearing byte 1 empties the code.
      {"{Down}{BS}{BS}{Enter}", NeedleWith({{10, ""}}), true, {}},
      // A byte after an empty one is not part of the code.
      {"{Tab}{Tab}66{Enter}", NeedleWith({}), false, {}},
      // Seven bytes at most; Tab stays on the seventh.
      {"{Tab}1{Tab}2{Tab}3{Tab}4{Tab}5{Tab}6{Tab}{BS}7{Enter}", NeedleWith({{9, "\x0F\x01\x02\x03\x04\x05\x07"}}),
       true, {}},
      {"{Tab}{S-Tab}{S-Tab}{BS}{BS}14{Enter}", NeedleWith({{9, "\x0E"}}), true, {}},
      {"{End}{Tab}{Tab}{BS}{Enter}", NeedleWith({{12, "\x1B" "U\x04"}}), true, {}},
      {"{PgDn}{Up}{Tab}{Tab}{BS}{Enter}", NeedleWith({{11, "\x1B" "U"}}), true, {}},
      {"{Down}{Down}{Down}{Down}{Down}{BS}{BS}0{Enter}", NeedleWith({{12, "\x00" "U1"s}}), true, {}},
      {"{End}{Home}{BS}{BS}{Enter}", NeedleWith({{9, ""}}), true, {}},
      {"{End}{PgUp}{Up}{BS}{BS}{Enter}", NeedleWith({{9, ""}}), true, {}},
  };
  // clang-format on
  for (const Case& c : cases) {
    StartDialog(c.script);
    bool changed = false;
    config::ControlCodesDialog(changed);
    EXPECT_EQ(config::ControlCodes[0], c.expected) << c.script;
    // Type 0 is the default, so an edit of set 0 must reach the set in use as well.
    EXPECT_EQ(config::ActiveControlCodes, c.expected) << c.script;
    EXPECT_EQ(changed, c.changed) << c.script;
    EXPECT_EQ(BeepFrequencies(), c.beeps) << c.script;
  }
}

// Edits go to the set of the selected type. Only the first byte of entry 9 changes, from 27 to 28,
// and the rest of the code stays.
TEST_F(PrinterDialogsTest, ControlCodesOfTheInkjetPrinter) {
  StartDialog("{BS}{BS}28{Enter}");
  config::PrinterType = 1;
  config::SelectActiveControlCodes();
  // A copy taken before the dialog, to show that the other printer's set is left alone.
  const config::ControlCodeSet needle = config::ControlCodes[0];
  bool changed = false;
  config::ControlCodesDialog(changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(config::ControlCodes[1][8], "\x1C(s16H");
  EXPECT_EQ(config::ActiveControlCodes, config::ControlCodes[1]);
  EXPECT_EQ(config::ControlCodes[0], needle);
}

// Rebuilding a code from its fields would cut 27 255 down to one byte, since 255 reads as an empty
// field. Just the edited entry, the second one shown, may therefore be rebuilt.
TEST_F(PrinterDialogsTest, ControlCodeEntriesKeepBytesTheFieldsCannotHold) {
  // A code holding byte 255 (the empty field) survives when it is not edited.
  StartDialog("{Down}{BS}{BS}19{Enter}");
  config::ControlCodes[0][8] = "\x1B\xFF";
  // Entry 1 is not among those the dialog shows and has to come through untouched.
  config::ControlCodes[0][0] = "\xFF\xFF";
  bool changed = false;
  config::ControlCodesDialog(changed);
  EXPECT_EQ(config::ControlCodes[0][8], "\x1B\xFF");
  EXPECT_EQ(config::ControlCodes[0][0], "\xFF\xFF");
  EXPECT_EQ(config::ControlCodes[0][9], "\x13");
}

TEST_F(PrinterDialogsTest, ControlCodeScreen) {
  // Tab leaves the field, which makes the dialog redraw it from the stored byte.
  StartDialog("{BS}{BS}300{Tab}");
  testing_support::RunUntilScriptUsedUp([] {
    bool changed = false;
    config::ControlCodesDialog(changed);
  });
  EXPECT_NE(Row(1).find("Text - Steuerzeichen für Drucker ändern  (Angaben in Dezimalwerten !)"), std::string::npos);
  // Entry 11 is on row 12 and entry 12 on row 13, so an entry sits one row below its number.
  EXPECT_EQ(Row(12), " Bidirektionaler Druck................ 27    85    4                            ");
  EXPECT_EQ(Row(13), " Unidirektionaler Druck............... 27    85    49                           ");
  // 300 is shown as the 44 it was stored as.
  EXPECT_EQ(Text(39, 10, 5), " 44  ");
  // Seven fields of five columns start at 39 and then every six columns, up to 39 + 6 * 6 = 75.
  // Column 79 is the last cell of the seventh.
  for (const int column : {39, 45, 51, 57, 63, 69, 75, 79}) EXPECT_EQ(AttrAt(column, 11), 0x1F) << column;
  EXPECT_EQ(AttrAt(38, 11), 0x0E);
  EXPECT_EQ(Row(3).find_first_not_of(' '), std::string::npos);
}

// Accepts 0 to 60; an empty field counts as out of range. Up and Down check the field without
// leaving the dialog. After 61 and Down the field shows 30 again, so BS leaves 3 and typing 5
// makes 35. Enter on a bad value closes the dialog with the start value kept.
TEST_F(PrinterDialogsTest, LeftMargin) {
  struct Case {
    const char* script;
    int expected;
    bool changed;
    std::vector<uint32_t> beeps;
  };
  const Case cases[] = {
      {"{Enter}", 30, false, {}},
      {"{BS}{BS}60{Enter}", 60, true, {}},
      {"{BS}{BS}0{Enter}", 0, true, {}},
      {"{BS}{BS}61{Enter}", 30, false, {2000}},
      {"{BS}{BS}99{Down}{Enter}", 30, false, {2000}},
      {"{BS}{BS}{Enter}", 30, false, {2000}},
      {"{BS}{BS}61{Down}{BS}5{Enter}", 35, true, {2000}},
      {"{BS}{BS}45{Esc}", 30, false, {}},
      {"{BS}{BS}45{Up}{Enter}", 45, true, {}},
  };
  for (const Case& c : cases) {
    StartDialog(c.script);
    bool changed = false;
    config::LeftMarginDialog(changed);
    EXPECT_EQ(config::LeftMargin, c.expected) << c.script;
    EXPECT_EQ(changed, c.changed) << c.script;
    EXPECT_EQ(BeepFrequencies(), c.beeps) << c.script;
  }
}

// The start value is the one the dialog opened with, not the last one accepted: 7 passes the check
// at the first Down, yet 61 at the second brings back 5.
TEST_F(PrinterDialogsTest, LeftMarginOutOfRangeShowsTheStartValueAgain) {
  StartDialog("{BS}7{Down}{BS}61{Down}");
  // Set after StartDialog, which would otherwise put 30 here.
  config::LeftMargin = 5;
  testing_support::RunUntilScriptUsedUp([] {
    bool changed = false;
    config::LeftMarginDialog(changed);
  });
  EXPECT_EQ(Row(12).substr(11, 45), "Linker Rand.............................. 5  ");
  EXPECT_EQ(AttrAt(54, 12), 0x1F);
  EXPECT_EQ(BeepFrequencies(), std::vector<uint32_t>{2000});
  EXPECT_NE(Row(20).find("Bereich zwischen 0 und 60"), std::string::npos);
  EXPECT_NE(Row(21).find("Bei Bereichsüberschreitung gilt der Anfangswert"), std::string::npos);
}

// The dialog opens on code 91. PgUp and PgDn move by 11, to 80 and 102, but stop at 37 and 249;
// single steps go on to 32 and 254.
TEST_F(PrinterDialogsTest, CharacterTable) {
  struct Case {
    const char* script;
    int code;  // the entry expected to change
    int value;
  };
  const std::string up7 = "{Up}{Up}{Up}{Up}{Up}{Up}{Up}";
  // More steps than needed on purpose: from 249 five reach 254, and the other five must have no
  // effect.
  const std::string down10 = "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}";
  const std::string pgup5 = "{PgUp}{PgUp}{PgUp}{PgUp}{PgUp}";
  const std::string pgdn15 =
      "{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}";
  // The inner pair is the code expected to change and its new value.
  const std::vector<std::pair<std::string, std::pair<int, int>>> cases = {
      {"{BS}{BS}65{Enter}", {91, 65}},
      {"{Down}{BS}{BS}1{Enter}", {92, 1}},
      {"{Up}{BS}{BS}7{Enter}", {90, 7}},
      {"{PgDn}{C-Y}200{Enter}", {102, 200}},
      {"{PgUp}{C-Y}3{Enter}", {80, 3}},
      // PgUp from 40 goes to 37, PgDn from 240 to 249.
      {"{PgUp}{PgUp}{PgUp}{PgUp}" + up7 + "{PgUp}{C-Y}9{Enter}", {37, 9}},
      {pgup5 + "{Down}{Down}{Down}{PgUp}{C-Y}9{Enter}", {37, 9}},
      {"{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}"
       "{Down}{Down}{Down}{Down}{Down}{Down}{PgDn}{C-Y}9{Enter}",
       {249, 9}},
      // Codes below 32 and 255 cannot be reached.
      {pgup5 + down10.substr(0, 0) + "{Up}{Up}{Up}{Up}{Up}{Up}{Up}{Up}{C-Y}9{Enter}", {32, 9}},
      {pgdn15 + down10 + "{C-Y}9{Enter}", {254, 9}},
      // An empty field is the value 255.
      {"{C-Y}{Enter}", {91, 255}},
  };
  for (const auto& [script, change] : cases) {
    StartDialog(script);
    bool changed = false;
    config::PrinterCharsDialog(changed);
    std::array<uint8_t, 256> expected{};
    // By default a code maps to itself, so the expected table is the identity with one entry
    // replaced.
    for (size_t k = 0; k < expected.size(); ++k) expected[k] = static_cast<uint8_t>(k);
    expected[static_cast<size_t>(change.first)] = static_cast<uint8_t>(change.second);
    EXPECT_EQ(config::PrinterCharTable, expected) << script;
    EXPECT_TRUE(changed) << script;
    // The dialog must hand back the full-screen text window, or later output would land inside its
    // own.
    const screen::TextWindow window = screen::CurrentTextWindow();
    EXPECT_EQ(window.left, 1);
    EXPECT_EQ(window.bottom, 25);
  }
}

// Retyping 92 for code 92 is no change, although the field was edited. In the last script code 91
// becomes 95 and is left with Down, yet Esc still discards it.
TEST_F(PrinterDialogsTest, CharacterTableUnchangedOrCancelled) {
  for (const char* script : {"{Enter}", "{BS}{BS}65{Esc}", "{Down}{BS}{BS}92{Up}{Enter}", "{BS}5{Down}{Up}{Esc}"}) {
    StartDialog(script);
    // A copy, since the dialog works on the global table.
    const auto before = config::PrinterCharTable;
    bool changed = false;
    config::PrinterCharsDialog(changed);
    EXPECT_EQ(config::PrinterCharTable, before) << script;
    EXPECT_FALSE(changed) << script;
  }
}

// A line of the character list as shown in columns 25 to 54.
std::string ListLine(const std::string& character, int value) {
  // The line is 30 columns wide: one for the character, 25 for the arrow with its blanks, four for
  // the number. The character is a string because one outside ASCII takes several bytes. Numbers
  // longer than four digits would make the padding count wrap around.
  std::string number = std::to_string(value);
  return character + "  -------------------->  " + number + std::string(4 - number.size(), ' ');
}

// The current code is on row 13 and its neighbours lie two rows apart, so code k is on row 13 + 2
// * (k - current). With 91 current, 86 is on row 3 and 96 on row 23. Near the ends of the range
// the rows without a code stay blank: with 36 current, row 3 would belong to 31.
TEST_F(PrinterDialogsTest, CharacterListScrollsAroundTheCurrentCode) {
  struct Case {
    std::string script;
    std::vector<std::pair<int, std::string>> rows;  // screen row, its text in columns 25 to 54
  };
  const std::string blank(30, ' ');
  const Case cases[] = {
      {"", {{3, ListLine("V", 86)}, {13, ListLine("[", 91)}, {23, ListLine("`", 96)}, {4, blank}}},
      // The edited entry is written back in the list's colour and moves up with it.
      {"{BS}{BS}65{Down}",
       {{3, ListLine("W", 87)}, {11, ListLine("[", 65)}, {13, ListLine("\\", 92)}, {23, ListLine("a", 97)}}},
      {"{Up}", {{3, ListLine("U", 85)}, {13, ListLine("Z", 90)}, {23, ListLine("_", 95)}}},
      // Below 37 no lines are written above the list.
      {"{PgUp}{PgUp}{PgUp}{PgUp}{PgUp}{Up}", {{3, blank}, {5, ListLine(" ", 32)}, {13, ListLine("$", 36)}}},
      // Above 248 no lines are written below it.
      {"{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{Down}",
       {{23, blank}, {21, ListLine("■", 254)}, {13, ListLine("·", 250)}}},
  };
  for (const Case& c : cases) {
    StartDialog(c.script);
    testing_support::RunUntilScriptUsedUp([] {
      bool changed = false;
      config::PrinterCharsDialog(changed);
    });
    for (const auto& [row, text] : c.rows) EXPECT_EQ(Text(25, row, 30), text) << c.script << " row " << row;
    // The number starts at column 51. Row 11 has the list's colour, and only row 13 looks like an
    // input field.
    EXPECT_EQ(AttrAt(51, 11), 0x0E) << c.script;
    EXPECT_EQ(AttrAt(51, 13), 0x1F) << c.script;
    EXPECT_EQ(Text(1, 13, 17), "Bildschirmzeichen");
    EXPECT_EQ(Text(63, 12, 13), "Zeichennummer");
    EXPECT_EQ(Text(63, 14, 13), "für   Drucker");
  }
}

}  // namespace
