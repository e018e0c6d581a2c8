// Start-up of the graphics driver as a whole program: the adapter parameter,
// detection, adapters without support and the font files.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "platform/hosts/headless/png_file.h"

namespace {

using e2e::CompareGolden;
using e2e::RunProgram;

constexpr int kScriptUsedUp = 3;

// Like a plain split into lines, but without trailing blanks, so a row can be compared with its
// text alone.
std::vector<std::string> ScreenLines(const std::string& screen) {
  std::vector<std::string> lines;
  std::istringstream in(screen);
  for (std::string line; std::getline(in, line);) {
    // For a blank line npos + 1 wraps to 0 and the whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(line);
  }
  return lines;
}

TEST(GraphicsStartE2E, WithoutAdapterTheParametersAreExplained) {
  // An unknown parameter, or one without its slash, leads to the detection.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--detect=0"}, {"cga", "--detect=0"}, {"/XGA", "--detect=0"}}) {
    // With --detect=0 the detection finds no adapter, so each of the three argument lists must end
    // in the explanation and exit code 1.
    const e2e::RunResult result = RunProgram("{Enter}", arguments);
    EXPECT_EQ(result.exit_code, 1) << arguments.front();
    const std::vector<std::string> lines = ScreenLines(result.screen);
    // The assertion leaves the test before the fixed indexes below could reach past the end.
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[0], "Bitte Grafikkarte als Kommandozeilen-Parameter angeben");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "/CGA  für CGA-Karte");
    EXPECT_EQ(lines[3], "/EGA  für EGA-Karte");
    EXPECT_EQ(lines[4], "/HERC für Hercules-Karte");
    EXPECT_EQ(lines[5], "/OLI  für Olivetti-Karte");
    EXPECT_EQ(lines[6], "/VGA  für VGA-Karte");
    EXPECT_EQ(lines[7], "/CGAMed für CGA-Karte-Med");
  }
}

TEST(GraphicsStartE2E, DetectedKindWithoutSupportStops) {
  // The number given to --detect must come back in the message. Exit code 2 sets this apart from
  // 1, where no adapter was found.
  for (const int driver : {2, 4, 10}) {
    const e2e::RunResult result = RunProgram("{Enter}", {"--detect=" + std::to_string(driver)});
    EXPECT_EQ(result.exit_code, 2) << driver;
    EXPECT_EQ(ScreenLines(result.screen).at(0), "für Grafikkarte " + std::to_string(driver) + " nicht eingerichtet");
  }
}

TEST(GraphicsStartE2E, AParameterNeedsNoDetection) {
  for (const char* parameter : {"/CGAMEDIUM", "/cgamed", "/herc", "/Oli", "/EGA", "/vga", "/CGA"}) {
    // With --detect=0 a program that asked the detection would stop with code 1, as above;
    // reaching the task menu shows that the parameter decided. Case does not matter, and
    // /CGAMEDIUM shows that a longer word beginning with /CGAMed is taken as well.
    const e2e::RunResult result = RunProgram("{Enter}", {parameter, "--detect=0"});
    EXPECT_EQ(result.exit_code, kScriptUsedUp) << parameter;
    EXPECT_EQ(CompareGolden("task_menu.txt", result.screen), "") << parameter;
  }
}

// Five parameters share three font files: /OLI uses that of /VGA, and /HERC that of /EGA. The
// message has to name the file for the chosen adapter.
TEST(GraphicsStartE2E, MissingFontFileStops) {
  const struct {
    const char* parameter;
    const char* font;
  } cases[] = {
      {"/VGA", "VGA.FON"}, {"/OLI", "VGA.FON"}, {"/EGA", "Herc.FON"}, {"/HERC", "Herc.FON"}, {"/CGA", "CGAMed.FON"}};
  for (const auto& c : cases) {
    // The scratch directory holds no fonts, and neither does the data directory.
    const e2e::RunResult result = RunProgram("{Enter}", {c.parameter, "--data-dir=."});
    EXPECT_EQ(result.exit_code, 2) << c.parameter;
    const std::vector<std::string> lines = ScreenLines(result.screen);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string("Zeichensatz ") + c.font + " nicht gefunden");
    EXPECT_EQ(lines[1], "Das Programm wird abgebrochen");
  }
}

TEST(GraphicsStartE2E, FontFileOfAnotherSizeIsNotReadButTheProgramRuns) {
  // The 4000 bytes are there but do not have the expected size. Unlike a missing font this does
  // not end the program: it reaches the menu and code 3 instead of 2.
  const e2e::RunResult result =
      RunProgram("{Enter}", {"--data-dir=."}, {e2e::ScratchFile{"VGA.FON", std::string(4000, '\xFF')}});
  EXPECT_EQ(result.exit_code, kScriptUsedUp);
  EXPECT_EQ(CompareGolden("task_menu.txt", result.screen), "");
}

TEST(GraphicsStartE2E, HerculesRunsTheTaskMenuInMonochromeTextMode) {
  // The picture gets an absolute path outside the scratch directory, because RunProgram removes
  // that directory before it returns and ReadPng needs a file. The process number keeps parallel
  // test processes apart.
  const std::filesystem::path png =
      std::filesystem::temp_directory_path() / ("vekraum-herc-" + std::to_string(::getpid()) + ".png");
  // This --png follows the one RunProgram sets itself, and the test relies on the later one being
  // used.
  const e2e::RunResult result = RunProgram("{Enter}", {"/herc", "--png=" + png.string()});
  EXPECT_EQ(result.exit_code, kScriptUsedUp);
  // The dump reads the text memory of the BIOS mode: B000h in mode 07h.
  EXPECT_EQ(CompareGolden("task_menu.txt", result.screen), "");
  platform::render::Picture picture;
  ASSERT_TRUE(platform::headless::ReadPng(png.string(), picture));
  // Text cells of 9 by 14 pixels make a picture of 720 by 350.
  EXPECT_EQ(picture.width, 80 * 9);
  EXPECT_EQ(picture.height, 25 * 14);
  // The file lies outside the scratch directory, so the test has to remove it itself.
  std::filesystem::remove(png);
}

}  // namespace
