/*
 * Tests how the data directory is chosen from the program's path, its build directory and the
 * source tree. The cases run on a temporary tree, and one more test asks for the path of the
 * running test program.
 */
#include "platform/data_directory.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using platform::DataDirectoryPlaces;
using platform::FindDataDirectory;
using testing_support::TempDirectory;

TEST(DataDirectory, FoundBesideTheProgramElseInTheSourceTreeOfItsBuild) {
  const TempDirectory temp;
  fs::create_directories(temp / "usr/bin");
  fs::create_directories(temp / "usr/share/vekraum");
  fs::create_directories(temp / "build");
  // Neither moved/share nor the source data directory is created. The moved program must still get
  // the path beside itself, not the source tree, which is expected just for a program in its build
  // directory or one whose path is unknown.
  fs::create_directories(temp / "moved/bin");
  const std::string source_data = (temp / "source/data").string();
  struct Case {
    const char* what;
    std::string executable;
    std::string expected;
  };
  const Case cases[] = {
      {"installed", (temp / "usr/bin/vekraum").string(), (temp / "usr/share/vekraum").string()},
      {"installed, reached through ..", (temp / "usr/bin/../bin/vekraum").string(),
       (temp / "usr/share/vekraum").string()},
      {"in its build directory", (temp / "build/vekraum").string(), source_data},
      {"moved without its data", (temp / "moved/bin/vekraum").string(), (temp / "moved/share/vekraum").string()},
      {"unknown", "", source_data},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindDataDirectory(
                  DataDirectoryPlaces{c.executable, "../share/vekraum", (temp / "build").string(), source_data}),
              c.expected)
        << c.what;
  }
}

TEST(DataDirectory, TheRunningProgramIsKnown) {
  // Depends on the file name of the test executable, so renaming that target breaks this test.
  EXPECT_EQ(fs::path(platform::ExecutablePath()).filename(), "vekraum_tests");
}

}  // namespace
