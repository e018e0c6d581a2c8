// The configuration file at start-up, as a user meets it.
#include <gtest/gtest.h>

#include "config/config_file.h"
#include "config/settings.h"
#include "e2e/e2e_support.h"
#include "screen/colours.h"

namespace {

using e2e::AttributeRow;
using e2e::RunProgram;

// Just the frame colour departs from the defaults, so a test can tell whether the record was read.
// The settings changed here are globals of the test process; the program runs in a process of its
// own and gets them through the file.
std::string RecordWithFrameColour(uint8_t frame_colour) {
  screen::SetDefaultColours();
  config::SetDefaultPrinterSettings();
  screen::TextColours[static_cast<size_t>(screen::TextRole::FrameColour)] = frame_colour;
  config::ConfigRecord record;
  config::FillConfigRecord(record);
  return std::string(record.begin(), record.end());
}

TEST(ConfigE2E, ColoursComeFromTheFileInTheStartDirectory) {
  const e2e::RunResult result = RunProgram("{Enter}", {}, {{"VEKRAUM.CFG", RecordWithFrameColour(0x0C)}});
  EXPECT_EQ(result.exit_code, 3);
  EXPECT_EQ(AttributeRow(result.attributes, 24)[0], 0x0C);  // the outer frame
  EXPECT_EQ(e2e::CompareGolden("task_menu.txt", result.screen), "");
}

TEST(ConfigE2E, AShortFileIsReportedAndTheDefaultsStay) {
  // One byte short of a full record and built with 0x0C, so the 0x0B expected at the end shows the
  // default colour.
  const std::string short_file = RecordWithFrameColour(0x0C).substr(0, config::kConfigRecordSize - 1);
  const e2e::RunResult waiting = RunProgram("x", {}, {{"VEKRAUM.CFG", short_file}});
  EXPECT_EQ(waiting.screen.substr(0, 44), "Fehler beim Einlesen der Konfigurationsdatei");
  EXPECT_NE(waiting.screen.find("CR-Taste drücken"), std::string::npos);
  // The first Enter answers the error message, the second leaves the splash screen.
  const e2e::RunResult after = RunProgram("{Enter}{Enter}", {}, {{"VEKRAUM.CFG", short_file}});
  EXPECT_EQ(e2e::CompareGolden("task_menu.txt", after.screen), "");
  EXPECT_EQ(AttributeRow(after.attributes, 24)[0], 0x0B);
}

}  // namespace
