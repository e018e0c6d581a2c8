// The configuration dialogs from the task menu, as a user meets them: the
// screens, saving to VEKRAUM.CFG and the next start that reads it.
#include <gtest/gtest.h>

#include "config/config_file.h"
#include "config/settings.h"
#include "e2e/e2e_support.h"
#include "graphics/driver.h"
#include "screen/colours.h"
#include "screen/keyboard.h"

namespace {

using e2e::AttributeRow;
using e2e::CompareGolden;
using e2e::RunProgram;

// The expected end of these runs: the keys are used up and the screen is captured as it stood
// then.
constexpr int kScriptUsedUp = 3;
constexpr int kMenuColour = 0x2F;
// Menu entries lie two rows apart from row 7, so entry 8 is on 7 + 2 * 7 = 21.
constexpr int kConfigurationRow = 21;  // task-menu entry 8
constexpr const char* kToConfiguration = "{Enter}kk{Enter}";
// To be sent from the configuration menu, where it also ends. It opens the text colours and the
// picker for the first one, moves from 0x0E to 0x0F, takes that, leaves with Esc and agrees with
// J.
constexpr const char* kStandardColourToWhite = "{Enter}{Enter}{Right}{Enter}{Esc}J";

// The record of the default settings with the given text colours replaced.
std::string DefaultRecordWith(std::initializer_list<std::pair<screen::TextRole, uint8_t>> colours) {
  // FillConfigRecord packs the globals of this process, so they are all set to known values first.
  // That also removes colours left by an earlier call, and the replacements have to come after the
  // defaults.
  graphics::CurrentAdapter = graphics::AdapterKind::Vga;
  screen::SetDefaultColours();
  screen::BlinkCount = 2500;
  config::SetDefaultPrinterSettings();
  for (const auto& [role, colour] : colours) screen::TextColours[static_cast<size_t>(role)] = colour;
  config::ConfigRecord record;
  config::FillConfigRecord(record);
  return std::string(record.begin(), record.end());
}

bool EntryHighlighted(const e2e::RunResult& result, int row) {
  const std::vector<int> attributes = AttributeRow(result.attributes, row);
  // The size check comes first so that a row that was not captured gives false instead of a read
  // past the end. One cell stands for the whole entry.
  return attributes.size() == 80 && attributes[20] == kMenuColour;
}

// The first run stops while the dialog is open and is compared as a picture. The second leaves
// with Esc, and its text screen must match the menu again, which shows that text mode was
// restored.
TEST(ConfigDialogsE2E, GraphicsColoursInGraphicsMode) {
  const e2e::RunResult result = RunProgram(std::string(kToConfiguration) + "{Down}{Enter}{Down}{Right}");
  EXPECT_EQ(result.exit_code, kScriptUsedUp);
  EXPECT_EQ(CompareGolden("config_graphics_colours.png", result.png), "");
  const e2e::RunResult back = RunProgram(std::string(kToConfiguration) + "{Down}{Enter}{Esc}");
  EXPECT_EQ(CompareGolden("config_menu.txt", back.screen), "");
}

// The keys follow those that open the configuration menu. Up twice from the first entry wraps
// round to the last but one, and End goes to the last.
TEST(ConfigDialogsE2E, Screens) {
  const std::pair<const char*, const char*> runs[] = {
      {"config_menu.txt", ""},
      {"config_text_colours.txt", "{Enter}"},
      {"config_colour_picker.txt", "{Enter}{Down}{Down}{Down}{Down}{Down}{Enter}{Left}"},
      {"config_printer_number.txt", "{Down}{Down}{Enter}"},
      {"config_printer_type.txt", "dd{Enter}"},
      {"config_control_codes.txt", "{Down}{Down}{Down}{Down}{Enter}"},
      {"config_left_margin.txt", "{Down}{Down}{Down}{Down}{Down}{Enter}"},
      {"config_printer_chars.txt", "{Up}{Up}{Enter}{Down}"},
      {"config_blink_rate.txt", "{End}{Enter}"},
  };
  for (const auto& [golden, keys] : runs) {
    const e2e::RunResult result = RunProgram(std::string(kToConfiguration) + keys);
    EXPECT_EQ(result.exit_code, kScriptUsedUp) << keys;
    EXPECT_EQ(CompareGolden(golden, result.screen), "") << keys;
  }
}

TEST(ConfigDialogsE2E, ChangedColourSavedWithJAndUsedAtTheNextStart) {
  // The first J accepts the colour in its dialog; the second, after Esc from the configuration
  // menu, agrees to write the file.
  const e2e::RunResult saved = RunProgram(std::string(kToConfiguration) + kStandardColourToWhite + "{Esc}J");
  EXPECT_EQ(saved.exit_code, kScriptUsedUp);
  // Stops the test here, because at() would throw on a missing file.
  ASSERT_EQ(saved.files.count("VEKRAUM.CFG"), 1u);
  EXPECT_EQ(saved.files.at("VEKRAUM.CFG"), DefaultRecordWith({{screen::TextRole::StandardColour, 0x0F}}));
  EXPECT_EQ(CompareGolden("task_menu.txt", saved.screen), "");
  EXPECT_TRUE(EntryHighlighted(saved, kConfigurationRow));

  // The saved bytes are handed to a fresh run, so the colour can only come from the file.
  const e2e::RunResult next = RunProgram("{Enter}", {}, {{"VEKRAUM.CFG", saved.files.at("VEKRAUM.CFG")}});
  EXPECT_TRUE(EntryHighlighted(next, 7));
  EXPECT_EQ(AttributeRow(next.attributes, 9)[20], 0x0F);  // entry 2 in the new standard colour
}

// Four ways to write nothing: N or Esc at the question about saving, no change at all, and a
// colour change refused with N in its own dialog. In the last one a single Esc then leads back to
// the task menu, so a refused change does not count as one.
TEST(ConfigDialogsE2E, NothingWrittenWithoutAgreementOrChange) {
  const std::string runs[] = {
      std::string(kToConfiguration) + kStandardColourToWhite + "{Esc}N",
      std::string(kToConfiguration) + kStandardColourToWhite + "{Esc}{Esc}",
      std::string(kToConfiguration) + "{Esc}",
      std::string(kToConfiguration) + "{Enter}{Enter}{Right}{Enter}{Esc}N{Esc}",
  };
  for (const std::string& keys : runs) {
    const e2e::RunResult result = RunProgram(keys);
    EXPECT_EQ(result.exit_code, kScriptUsedUp) << keys;
    EXPECT_EQ(result.files.count("VEKRAUM.CFG"), 0u) << keys;
    EXPECT_EQ(CompareGolden("task_menu.txt", result.screen), "") << keys;
    EXPECT_TRUE(EntryHighlighted(result, kConfigurationRow)) << keys;
    EXPECT_FALSE(EntryHighlighted(result, 7)) << keys;
    EXPECT_EQ(result.beeps, std::vector<std::string>{}) << keys;
  }
}

// The frame colour from the old file must survive next to the new standard colour: the save writes
// the settings in use, not the defaults plus the change.
TEST(ConfigDialogsE2E, SavingReplacesTheFileTheProgramStartedWith) {
  const std::string old_file = DefaultRecordWith({{screen::TextRole::FrameColour, 0x0C}});
  const e2e::RunResult result =
      RunProgram(std::string(kToConfiguration) + kStandardColourToWhite + "{Esc}J", {}, {{"VEKRAUM.CFG", old_file}});
  ASSERT_EQ(result.files.count("VEKRAUM.CFG"), 1u);
  EXPECT_EQ(result.files.at("VEKRAUM.CFG"),
            DefaultRecordWith({{screen::TextRole::FrameColour, 0x0C}, {screen::TextRole::StandardColour, 0x0F}}));
}

TEST(ConfigDialogsE2E, AFileThatCannotBeCreatedIsReportedLikeAFullDisk) {
  // A directory in the place of the file: the save cannot create it.
  const std::string keys = std::string(kToConfiguration) + kStandardColourToWhite + "{Esc}J";
  // The trailing slash asks for a directory of that name. This run ends while the message waits
  // for a key.
  const e2e::RunResult waiting = RunProgram(keys, {}, {{"VEKRAUM.CFG/", ""}});
  EXPECT_EQ(waiting.exit_code, kScriptUsedUp);
  EXPECT_EQ(CompareGolden("config_save_failed.txt", waiting.screen), "");
  // One more key dismisses the message, and the program goes on in the task menu as after a
  // successful save.
  const e2e::RunResult after = RunProgram(keys + "x", {}, {{"VEKRAUM.CFG/", ""}});
  EXPECT_EQ(CompareGolden("task_menu.txt", after.screen), "");
  EXPECT_TRUE(EntryHighlighted(after, kConfigurationRow));
  // Directories are not among the captured files, so an empty map means nothing was written.
  EXPECT_EQ(after.files.size(), 0u);
  EXPECT_EQ(after.beeps, std::vector<std::string>{});
}

TEST(ConfigDialogsE2E, PrinterSettingsSaved) {
  // Printer 2, inkjet/laser, its first shown code 27 40 ..., margin 12, table entry 91 = 65, blink count 900.
  const std::string keys = std::string(kToConfiguration) +
                           "{Down}{Down}{Enter}{Down}{Enter}"
                           "{Down}{Enter}{Down}{Enter}"
                           "{Down}{Enter}{BS}{BS}28{Enter}"
                           "{Down}{Enter}{BS}{BS}12{Enter}"
                           "{Down}{Enter}{BS}{BS}65{Enter}"
                           "{Down}{Enter}{C-Y}900{Enter}"
                           "{Esc}J";
  // The script selects the second printer type before it edits a control code, so the edit is
  // expected in the second set.
  const e2e::RunResult result = RunProgram(keys);
  ASSERT_EQ(result.files.count("VEKRAUM.CFG"), 1u);
  const std::string& bytes = result.files.at("VEKRAUM.CFG");
  // Must hold before the fixed offsets below are used; substr throws when its start lies past the
  // end.
  ASSERT_EQ(bytes.size(), config::kConfigRecordSize);
  // The printer number takes two bytes, low byte first, followed by the type. The explicit length
  // keeps the zero byte in the expected string.
  EXPECT_EQ(bytes.substr(88, 3), std::string("\x01\x00\x01", 3));                      // printer 2, type 1
  // The 14 codes of the first set and 8 of the second come before it: 91 + 22 * 8 = 267. The
  // length byte says 6, so the eighth byte is padding.
  EXPECT_EQ(bytes.substr(91 + (14 + 8) * 8, 8), std::string("\x06\x1C(s16H\x00", 8));  // type 1, entry 9
  EXPECT_EQ(static_cast<uint8_t>(bytes[316]), 12);
  // The table starts at 317 with one byte per code, which puts code 91 at 408.
  EXPECT_EQ(static_cast<uint8_t>(bytes[317 + 91]), 65);
  // Low byte first: 0x84 + 0x03 * 256 = 132 + 768 = 900.
  EXPECT_EQ(bytes.substr(573, 2), std::string("\x84\x03", 2));
}

}  // namespace
