/*
 * Pins the byte layout of the configuration record and the way it reaches and leaves VEKRAUM.CFG.
 * The first group of tests stays in memory: settings held in globals are packed by
 * FillConfigRecord and unpacked by ApplyConfigRecord. The second group goes through
 * SaveConfiguration and LoadConfiguration on a mapped drive, including a short file, a missing
 * file and a lack of memory. Because the settings are shared globals, a test resets them between
 * writing and reading, so that a matching value can only have come from the record.
 */
#include "config/config_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "config/directories.h"
#include "config/settings.h"
#include "platform/machine/dos.h"
#include "platform/machine/heap.h"
#include "screen/colours.h"
#include "screen/keyboard.h"
#include "screen/text_screen.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::MachineTest;

class ConfigFileTest : public MachineTest {
 protected:
  void SetUp() override {
    Start("");
    config::SetDefaultPrinterSettings();
  }
};

// A control code takes eight bytes, a length and up to seven characters, with 14 codes to a set.
// Code 8 of set 0 therefore starts at 91 + 8 * 8 = 155 (length 1, value 15), and set 1 starts at
// 91 + 14 * 8 = 203.
TEST_F(ConfigFileTest, RecordLayout) {
  // Two different bytes make the order visible: 0x34 at 573, then 0x12 at 574.
  screen::BlinkCount = 0x1234;
  config::ConfigRecord record;
  config::FillConfigRecord(record);
  struct Byte {
    size_t offset;
    uint8_t value;
  };
  // clang-format off
  const Byte bytes[] = {
      {0, 67},    {1, 8},      {2, '.'},   {67, 26},   {68, 0},     {71, 0x0E},  {81, 0x79},
      {82, 14},   {87, 12},    {88, 0},    {89, 0},    {90, 0},     {91, 2},     {92, 27},
      {93, 'E'},  {107, 3},    {108, 27},  {109, 'S'}, {110, 0},    {139, 0},    {147, 0},
      {155, 1},   {156, 15},  {203, 5},    {204, 27},  {205, '('}, {315, 5},    {316, 30},   {317, 0},
      {318, 1},   {572, 255},  {573, 0x34}, {574, 0x12},
  };
  // clang-format on
  for (const Byte& b : bytes) EXPECT_EQ(record[b.offset], b.value) << "offset " << b.offset;
}

TEST_F(ConfigFileTest, RoundTripKeepsEverySetting) {
  screen::TextColours[0] = 0x1E;
  screen::GraphicsColours[5] = 7;
  config::PrinterNumber = 2;
  config::PrinterType = 1;
  config::LeftMargin = 12;
  // The literal is split because A to F are hex digits and would otherwise be read as part of the
  // \x1B escape.
  config::ControlCodes[1][13] =
      "\x1B"
      "ABCDEFGH";  // longer than 7: cut
  config::PrinterCharTable[0x84] = 'a';
  screen::BlinkCount = 777;
  config::ConfigRecord record;
  config::FillConfigRecord(record);

  // Overwrites what was just packed; without this the checks below would pass even if nothing were
  // applied.
  screen::SetDefaultColours();
  config::SetDefaultPrinterSettings();
  screen::BlinkCount = 2500;
  config::ApplyConfigRecord(record);
  EXPECT_EQ(screen::TextColours[0], 0x1E);
  // Applying the record also has to refresh the attribute in use, not just the colour table.
  EXPECT_EQ(screen::CurrentAttribute, 0x1E);
  EXPECT_EQ(screen::GraphicsColours[5], 7);
  EXPECT_EQ(config::PrinterNumber, 2);
  EXPECT_EQ(config::LeftMargin, 12);
  EXPECT_EQ(config::ControlCodes[1][13],
            "\x1B"
            "ABCDEF");
  EXPECT_EQ(config::ActiveControlCodes, config::ControlCodes[1]);
  EXPECT_EQ(config::PrinterCharTable[0x84], 'a');
  EXPECT_EQ(screen::BlinkCount, 777);
}

TEST_F(ConfigFileTest, HeaderIsNotChecked) {
  config::ConfigRecord record;
  config::FillConfigRecord(record);
  // Spoils the length byte at 0 and the 67 characters after it, 68 bytes in all; the colour at 71
  // must still be taken.
  for (size_t i = 0; i < 68; ++i) record[i] = 'x';
  record[71] = 0x5A;
  config::ApplyConfigRecord(record);
  EXPECT_EQ(screen::TextColours[0], 0x5A);
}

class ConfigLoadSaveTest : public MachineTest {
 protected:
  void SetUp() override {
    // The test name keeps the tests of one run apart, and SetUp clears anything an earlier run
    // left under the same name.
    dir_ = fs::temp_directory_path() /
           ("vekraum-config-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // A machine whose drive D: is the scratch directory, started there.
  void StartIn(const char* script) {
    Start(script);
    platform::MapDrive('D', dir_.string());
    ASSERT_EQ(platform::DosChangeDirectory("D:\\"), platform::DosError::kNone);
    config::RecordDirectories();
    config::SetDefaultPrinterSettings();
  }
  // Gives an empty string when the file does not exist.
  std::string FileBytes() const {
    std::ifstream in(dir_ / "VEKRAUM.CFG", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void WriteFile(const std::string& bytes) const { std::ofstream(dir_ / "VEKRAUM.CFG", std::ios::binary) << bytes; }
  fs::path dir_;
};

TEST_F(ConfigLoadSaveTest, SavedFileIsReadBack) {
  StartIn("");
  screen::TextColours[4] = 0x0C;
  config::PrinterType = 1;
  screen::BlinkCount = 1234;
  config::SaveConfiguration();
  EXPECT_EQ(FileBytes().size(), config::kConfigRecordSize);

  // A second start puts the colour back to 0x0B while the scratch directory keeps the saved file.
  StartIn("");
  EXPECT_EQ(screen::TextColours[4], 0x0B);
  config::LoadConfiguration();
  EXPECT_EQ(screen::TextColours[4], 0x0C);
  EXPECT_EQ(config::ActiveControlCodes, config::ControlCodes[1]);
  EXPECT_EQ(screen::BlinkCount, 1234);
}

TEST_F(ConfigLoadSaveTest, ShortFileShowsTheReadErrorAndKeepsTheDefaults) {
  // One byte too few. The filler would show if it were applied: colour 0 would be 0x11 and the
  // margin 17 instead of 30.
  std::string bytes(config::kConfigRecordSize - 1, '\x11');
  WriteFile(bytes);
  StartIn("x{Enter}");
  std::string shown;
  Host().SetOnPresent([&] { shown = Row(1) + Row(2); });
  config::LoadConfiguration();
  EXPECT_NE(shown.find("Fehler beim Einlesen der Konfigurationsdatei"), std::string::npos);
  EXPECT_NE(shown.find("CR-Taste drücken"), std::string::npos);
  EXPECT_EQ(screen::TextColours[0], 0x0E);
  EXPECT_EQ(config::LeftMargin, 30);
}

TEST_F(ConfigLoadSaveTest, MissingFileKeepsTheDefaultsSilently) {
  StartIn("");
  config::LoadConfiguration();
  EXPECT_EQ(screen::TextColours[0], 0x0E);
  EXPECT_EQ(Row(1), std::string(80, ' '));
}

TEST_F(ConfigLoadSaveTest, NoMemoryForSavingLeavesTheOldFile) {
  WriteFile("old");
  StartIn("x");
  // Takes the memory away only after the start, so that just the save has to do without it.
  platform::InitHeap(0);
  std::string shown;
  // Appends instead of replacing, so the message is found even if a later screen has covered it.
  Host().SetOnPresent([&] { shown += Row(20) + Row(21); });
  config::SaveConfiguration();
  EXPECT_EQ(FileBytes(), "old");
  EXPECT_NE(shown.find("Platz im Hauptspeicher reicht nicht"), std::string::npos);
  EXPECT_NE(shown.find("beliebige Taste drücken"), std::string::npos);
}

// A root path already ends in a backslash, so none is added; other directories need one before the
// file name.
TEST(ConfigurationPath, RootDirectoryGetsOneBackslash) {
  EXPECT_EQ(config::ConfigurationPath("A:\\"), "A:\\VEKRAUM.CFG");
  EXPECT_EQ(config::ConfigurationPath("C:\\home\\anna"), "C:\\home\\anna\\VEKRAUM.CFG");
}

}  // namespace
