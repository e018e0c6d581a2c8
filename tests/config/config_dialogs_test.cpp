/*
 * Runs the byte field, the blink rate dialog, the menu and the whole configuration on scripted
 * keys and checks values, closing keys, beeps, screens and the saved file. StartDialog sets up
 * each script; where an open screen is to be read, the script stops early under
 * RunUntilScriptUsedUp. Runs of the whole configuration go through StartIn, which also makes a
 * temporary directory the start directory, where a save leaves its file.
 */
#include "config/config_dialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "config/dialog_fixture.h"
#include "config/directories.h"
#include "platform/machine/dos.h"

namespace {

namespace fs = std::filesystem;
using config_testing::DialogTest;

class EditByteValueTest : public DialogTest {};

// The typed number is cut to a byte, with Esc as with Enter: 300 gives 300 − 256 = 44, and 256
// gives 0. 255 stands for no value, so a typed 255, or 511, which is also cut to 255, is refused
// with a beep and edited again; an emptied field gives 255 without one. Typing 9 before 271 leaves
// 927, and 927 − 768 = 159.
TEST_F(EditByteValueTest, KeysAndTheValuesTheyLeave) {
  struct Case {
    int start;
    int width;
    const char* script;
    int expected;
    screen::KeyCode key;
    std::vector<uint32_t> beeps;
  };
  const Case cases[] = {
      {27, 3, "{Enter}", 27, 13, {}},
      {27, 3, "{BS}{BS}5{Tab}", 5, 9, {}},
      {27, 3, "{BS}{BS}300{Enter}", 44, 13, {}},
      {27, 3, "{BS}{BS}256{Esc}", 0, 27, {}},
      {27, 3, "{BS}{BS}511{Enter}{BS}{Enter}", 51, 13, {1000}},
      {27, 3, "{BS}{BS}255{Down}{C-Y}{Up}", 255, 5, {1000}},
      {255, 3, "{Enter}", 255, 13, {}},
      {255, 3, "7{Enter}", 7, 13, {}},
      {27, 3, "{C-Y}{PgDn}", 255, 3, {}},
      {27, 3, "a-{Enter}", 27, 13, {1000, 1000}},
      // A full field drops its last character when one is typed before it.
      {27, 3, "1{Left}{Left}{Left}9{Enter}", 159, 13, {}},
      {27, 3, "99{Enter}", 23, 13, {1000}},
      {5, 2, "12{Enter}", 51, 13, {1000}},
      {0, 3, "{F1}", 0, 255, {}},
      {0, 3, "{S-Tab}", 0, 10, {}},
  };
  for (const Case& c : cases) {
    StartDialog(c.script);
    auto value = static_cast<uint8_t>(c.start);
    EXPECT_EQ(config::EditByteValue(value, 10, 5, c.width), c.key) << c.script;
    EXPECT_EQ(value, c.expected) << c.script;
    EXPECT_EQ(BeepFrequencies(), c.beeps) << c.script;
  }
}

// The field is three cells wide from column 10 and is read with one blank on each side. The
// no-value mark must not appear as digits.
TEST_F(EditByteValueTest, EmptyFieldForNoValue) {
  StartDialog("");
  uint8_t value = config::kNoByteValue;
  testing_support::RunUntilScriptUsedUp([&] { config::EditByteValue(value, 10, 5, 3); });
  EXPECT_EQ(Text(9, 5, 5), "     ");
  StartDialog("");
  value = 123;
  testing_support::RunUntilScriptUsedUp([&] { config::EditByteValue(value, 10, 5, 3); });
  EXPECT_EQ(Text(9, 5, 5), " 123 ");
}

class BlinkRateDialogTest : public DialogTest {};

// Counts from 1 to 65535 are accepted. An empty field or Esc keeps the old count, and typing the
// old 2500 again is no change. 65536 is refused and stays in the field, so BS and Enter then leave
// 6553. The field holds five digits; a sixth is refused with a beep.
TEST_F(BlinkRateDialogTest, KeysAndTheCountTheyLeave) {
  struct Case {
    const char* script;
    int expected;
    bool changed;
    std::vector<uint32_t> beeps;
  };
  const Case cases[] = {
      {"{Enter}", 2500, false, {}},
      {"{C-Y}1500{Enter}", 1500, true, {}},
      {"{BS}{BS}{BS}{BS}1{Enter}", 1, true, {}},
      {"{C-Y}65535{Enter}", 65535, true, {}},
      {"{C-Y}{Enter}", 2500, false, {}},
      {"{C-Y}123{Esc}", 2500, false, {}},
      // Too big for the setting, or no polls at all: edited again.
      {"{C-Y}65536{Enter}{BS}{Enter}", 6553, true, {1000}},
      {"{C-Y}70000{Enter}{Esc}", 2500, false, {1000}},
      {"{C-Y}0{Enter}{BS}5{Enter}", 5, true, {1000}},
      {"{C-Y}00000{Enter}{C-Y}{Enter}", 2500, false, {1000}},
      {"x{Enter}", 2500, false, {1000}},
      {"{C-Y}123456{Enter}", 12345, true, {1000}},
      {"{C-Y}2500{Enter}", 2500, false, {}},
  };
  for (const Case& c : cases) {
    StartDialog(c.script);
    bool changed = false;
    config::BlinkRateDialog(changed);
    EXPECT_EQ(screen::BlinkCount, c.expected) << c.script;
    EXPECT_EQ(changed, c.changed) << c.script;
    EXPECT_EQ(BeepFrequencies(), c.beeps) << c.script;
  }
}

TEST_F(BlinkRateDialogTest, Screen) {
  StartDialog("");
  testing_support::RunUntilScriptUsedUp([] {
    bool changed = false;
    config::BlinkRateDialog(changed);
  });
  EXPECT_NE(Row(1).find("Blinkfrequenz für Grafik-Cursor ändern"), std::string::npos);
  EXPECT_EQ(Text(38, 14, 4), "2500");
  EXPECT_EQ(AttrAt(38, 14), 0x1F);
  EXPECT_NE(Row(9).find("Die angegebene Zahl bedeutet"), std::string::npos);
  EXPECT_NE(Row(11).find("Größere Werte ergeben langsameres Blinken"), std::string::npos);
  EXPECT_EQ(CharAt(1, 22), 196);
  EXPECT_EQ(AttrAt(1, 22), 0x0B);
  EXPECT_NE(Row(23).find("Wert ggf. ändern"), std::string::npos);
}

// The configuration as the task menu runs it, with drive D: as the start directory.
class RunConfigurationTest : public DialogTest {
 protected:
  // The test's name in the path keeps tests from sharing a directory, and removing it first clears
  // files an interrupted run may have left.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("vekraum-dialogs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // D: must be mapped and current before RecordDirectories runs, so that the temporary directory
  // is the one recorded.
  void StartIn(const std::string& script) {
    StartDialog(script);
    platform::MapDrive('D', dir_.string());
    ASSERT_EQ(platform::DosChangeDirectory("D:\\"), platform::DosError::kNone);
    config::RecordDirectories();
    // Something on the screen that must come back afterwards.
    screen::WriteAt(5, 5, "Aufgabenarten");
  }
  bool FileExists() const { return fs::exists(dir_ / "VEKRAUM.CFG"); }
  std::string FileBytes() const {
    std::ifstream in(dir_ / "VEKRAUM.CFG", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir_;
};

// A change accepted in a dialog only marks the run as changed; leaving the menu then asks whether
// to save. Where N refuses a colour inside its own dialog, nothing is marked, and the next Esc
// ends the run without a question.
TEST_F(RunConfigurationTest, SavesOnlyWhenSomethingChangedAndTheUserAgrees) {
  struct Case {
    const char* script;
    bool saved;
  };
  const Case cases[] = {
      {"{Esc}", false},
      {"{Down}{Down}{Enter}{Esc}{Esc}", false},
      {"{Down}{Down}{Enter}{Enter}{Esc}", false},
      {"{Down}{Down}{Enter}{Down}{Enter}{Esc}N", false},
      {"{Down}{Down}{Enter}{Down}{Enter}{Esc}{Esc}", false},
      {"{Down}{Down}{Enter}{Down}{Enter}{Esc}J", true},
      {"{Down}{Down}{Enter}{Down}{Enter}{Esc}j", true},
      // A change back to the old value still counts as a change.
      {"{Down}{Down}{Enter}{Down}{Enter}{Enter}{Up}{Enter}{Esc}J", true},
      {"{Enter}{Enter}{Right}{Enter}{Esc}N{Esc}", false},
      {"{End}{Enter}{C-Y}99{Enter}{Esc}J", true},
  };
  for (const Case& c : cases) {
    // A file saved by the case before would otherwise count as saved by this one.
    fs::remove(dir_ / "VEKRAUM.CFG");
    StartIn(c.script);
    // Row 5 holds the text StartIn wrote, which the run must put back when it ends.
    const std::string before = Row(5);
    config::RunConfiguration();
    EXPECT_EQ(FileExists(), c.saved) << c.script;
    EXPECT_EQ(Row(5), before) << c.script;
  }
}

// After the colour dialog the menu stands on entry 1 again, so three Downs reach entry 4.
TEST_F(RunConfigurationTest, SavedFileHoldsTheNewSettings) {
  StartIn("{Enter}{Enter}{Right}{Enter}{Esc}J{Down}{Down}{Down}{Enter}{Down}{Enter}{Esc}J");
  config::RunConfiguration();
  const std::string bytes = FileBytes();
  // A fatal check, because the reads below index up to byte 90.
  ASSERT_EQ(bytes.size(), config::kConfigRecordSize);
  EXPECT_EQ(static_cast<uint8_t>(bytes[71]), 0x0F);  // StandardColour
  EXPECT_EQ(static_cast<uint8_t>(bytes[90]), 1);     // PrinterType
  // The changed settings stay in effect.
  EXPECT_EQ(screen::TextColours[0], 0x0F);
  EXPECT_EQ(screen::CurrentAttribute, 0x0F);
}

TEST_F(RunConfigurationTest, MenuComesBackOnTheSameEntryInTheNewColours) {
  // Fensterrahmen - Farbe from light cyan to light green, then the printer number dialog.
  StartIn("{Enter}{Down}{Down}{Down}{Down}{Enter}{Left}{Enter}{Esc}J{Down}{Down}{Enter}{Esc}");
  testing_support::RunUntilScriptUsedUp([] { config::RunConfiguration(); });
  EXPECT_NE(Row(1).find("Anpassung an eigene Gerätekonfiguration"), std::string::npos);
  EXPECT_EQ(AttrAt(40, 8), 0x2F);  // entry 3, "Drucker - Nummer"
  EXPECT_EQ(AttrAt(40, 4), 0x0E);
  EXPECT_EQ(CharAt(1, 2), 196);
  // Role 5 went from 0x0B to 0x0A, so the menu's lines on rows 2 and 21 must already be drawn in
  // the new colour.
  EXPECT_EQ(AttrAt(1, 2), 0x0A);
  EXPECT_EQ(AttrAt(1, 21), 0x0A);
  EXPECT_NE(Row(22).find("Bestätigen <CR>"), std::string::npos);
}

TEST_F(RunConfigurationTest, SaveQuestionOnRow20) {
  StartIn("{Down}{Down}{Enter}{Down}{Enter}{Esc}");
  testing_support::RunUntilScriptUsedUp([] { config::RunConfiguration(); });
  EXPECT_NE(Row(20).find(" Änderungen auf Datenträger speichern (J/N) ?"), std::string::npos);
}

class ConfigMenuTest : public DialogTest {};

// Up from the first of eight entries wraps to the last, and Esc gives choice 0. A letter moves on
// to the next entry that matches it, searching after the current one: d leads from 1 to 3, but
// from 3 to 4.
TEST_F(ConfigMenuTest, ChoiceAndKey) {
  const std::tuple<int, const char*, int, screen::KeyCode> cases[] = {
      {1, "{Enter}", 1, 13}, {1, "{Up}{Enter}", 8, 13}, {4, "{Enter}", 4, 13},
      {5, "{Esc}", 0, 27},   {1, "d{Enter}", 3, 13},    {3, "d{Enter}", 4, 13},
  };
  for (const auto& [start, script, expected, key] : cases) {
    StartDialog(script);
    int choice = start;
    EXPECT_EQ(config::ConfigMenu(choice), key) << script;
    EXPECT_EQ(choice, expected) << script;
  }
}

}  // namespace
