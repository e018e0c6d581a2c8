/*
 * Checks how DOS drive letters and paths map onto host directories, first with the drive table
 * alone and then on a started machine. Tests point letters into a host directory, send paths
 * through the translation and directory calls, and compare the result with host paths or DOS error
 * codes. The table, current drive and current directory are state shared by these free functions,
 * so a test maps its letters before it uses them, and a relative name depends on the last
 * successful directory change.
 */
#include "platform/machine/dos.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dos_error_print.h"
#include "platform/temp_directory.h"
#include "test_support.h"

namespace {

using platform::DosError;
namespace fs = std::filesystem;
using testing_support::MachineTest;

class DosDrivesTest : public ::testing::Test {
 protected:
  // The drive table outlives the fixture, so resetting it on both sides keeps one test's mappings
  // out of the next.
  void SetUp() override { platform::InitDrives(); }
  void TearDown() override { platform::InitDrives(); }
  testing_support::TempDirectory temp;
};

TEST_F(DosDrivesTest, DriveStatusFollowsTheDriveTable) {
  fs::create_directory(temp / "stick");
  // B: and E: are both mapped, but only B:'s directory is created. This separates a letter missing
  // from the table from one whose directory is missing.
  platform::MapDrive('B', (temp / "stick").string());
  platform::MapDrive('E', (temp / "fehlt").string());
  struct Case {
    uint8_t drive;
    DosError expected;
  };
  // clang-format off
  const Case cases[] = {
      {0, DosError::kDriveNotReady},   // A: unmapped: no disk in the drive
      {1, DosError::kNone},            // B: mapped to an existing directory
      {2, DosError::kNone},            // C: is the host's root
      {3, DosError::kInvalidDrive},    // D: unmapped
      {4, DosError::kDriveNotReady},   // E: mapped, but its directory is missing
      {25, DosError::kInvalidDrive},   // Z:
      {26, DosError::kInvalidDrive},   // beyond Z:
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(platform::DosDriveStatus(c.drive), c.expected) << int(c.drive);
}

TEST_F(DosDrivesTest, PathsTranslateThroughTheTable) {
  platform::MapDrive('D', temp.path().string());
  fs::create_directory(temp / "DATEN");
  struct Case {
    const char* dos_path;
    DosError expected;
    // Compared only in the rows that expect kNone; the failing rows leave it empty.
    fs::path host;
  };
  const Case cases[] = {
      {"D:\\DATEN\\Kreis.VEK", DosError::kNone, temp / "DATEN" / "Kreis.VEK"},
      {"d:\\DATEN\\..\\..\\x", DosError::kNone, temp / "x"},  // never above the drive's root
      {"C:\\home\\anna", DosError::kNone, "/home/anna"},
      {"A:\\KREIS", DosError::kDriveNotReady, {}},
      {"F:\\KREIS", DosError::kInvalidDrive, {}},
      {"1:\\KREIS", DosError::kInvalidDrive, {}},
  };
  for (const Case& c : cases) {
    std::string host;
    EXPECT_EQ(platform::DosHostPath(c.dos_path, host), c.expected) << c.dos_path;
    if (c.expected == DosError::kNone) {
      EXPECT_EQ(fs::path(host), c.host) << c.dos_path;
    }
    // The form returning an optional must agree with the one returning an error code: it holds a
    // value exactly when there is no error.
    EXPECT_EQ(platform::DosToHostPath(c.dos_path).has_value(), c.expected == DosError::kNone) << c.dos_path;
  }
  // Changing to a path on D: also makes D: the current drive, so the bare name below resolves as
  // D:\DATEN\Kreis.VEK.
  ASSERT_EQ(platform::DosChangeDirectory("D:\\DATEN"), DosError::kNone);
  EXPECT_EQ(platform::DosCurrentDirectory(), "D:\\DATEN");
  EXPECT_EQ(fs::path(*platform::DosToHostPath("Kreis.VEK")), temp / "DATEN" / "Kreis.VEK");
}

TEST_F(DosDrivesTest, ExistingNamesAreFoundWhateverTheCase) {
  platform::MapDrive('D', temp.path().string());
  fs::create_directory(temp / "DATEN");
  testing_support::WriteHostFile(temp / "DATEN" / "KREIS.VEK", "k");
  testing_support::WriteHostFile(temp / "DATEN" / "Zwei.VEK", "1");
  // This name differs from the previous one only in case, so the test needs a case-sensitive host
  // file system. In code order ZWEI.VEK comes before Zwei.VEK, because 'W' (0x57) is less than 'w'
  // (0x77).
  testing_support::WriteHostFile(temp / "DATEN" / "ZWEI.VEK", "2");
  struct Case {
    const char* dos_path;
    fs::path host;
  };
  // clang-format off
  const Case cases[] = {
      {"d:\\daten\\kreis.vek", temp / "DATEN" / "KREIS.VEK"},
      {"D:\\Daten\\Kreis.VEK", temp / "DATEN" / "KREIS.VEK"},
      {"D:\\DATEN\\Zwei.VEK", temp / "DATEN" / "Zwei.VEK"},   // the name as it stands comes first
      {"D:\\DATEN\\zwei.VEK", temp / "DATEN" / "ZWEI.VEK"},   // else the first in code order
      {"D:\\daten\\neu.VEK", temp / "DATEN" / "neu.VEK"},     // a new name keeps its case
      {"D:\\neu\\kreis.VEK", temp / "neu" / "kreis.VEK"},
  };
  // clang-format on
  for (const Case& c : cases) {
    std::string host;
    // Translation succeeds for names that do not exist too, even below a missing directory, as the
    // two "neu" rows show.
    ASSERT_EQ(platform::DosHostPath(c.dos_path, host), DosError::kNone) << c.dos_path;
    EXPECT_EQ(fs::path(host), c.host) << c.dos_path;
  }
  // The directory is entered in lower case although the host spells it DATEN; relative names must
  // still resolve to the host's spelling.
  ASSERT_EQ(platform::DosChangeDirectory("D:\\daten"), DosError::kNone);
  EXPECT_EQ(fs::path(*platform::DosToHostPath("kreis.vek")), temp / "DATEN" / "KREIS.VEK");
}

TEST_F(DosDrivesTest, ChangeDirectoryReportsWhyItFailed) {
  platform::MapDrive('D', temp.path().string());
  // Recorded first because none of the three failed changes may move the current directory.
  const std::string before = platform::DosCurrentDirectory();
  EXPECT_EQ(platform::DosChangeDirectory("A:"), DosError::kDriveNotReady);
  EXPECT_EQ(platform::DosChangeDirectory("G:\\"), DosError::kInvalidDrive);
  EXPECT_EQ(platform::DosChangeDirectory("D:\\FEHLT"), DosError::kPathNotFound);
  EXPECT_EQ(platform::DosCurrentDirectory(), before);
}

TEST_F(DosDrivesTest, DiskFreeOfReadyDrivesOnly) {
  platform::DosDiskSpace space;
  // Drive numbers count from 0 for A:, so 2 is C:, 0 is the empty A: and 3 is the unmapped D:.
  ASSERT_EQ(platform::DosDiskFree(2, space), DosError::kNone);
  EXPECT_EQ(space.bytes_per_sector, 512u);
  EXPECT_GT(space.sectors_per_cluster, 0u);
  EXPECT_EQ(platform::DosDiskFree(0, space), DosError::kDriveNotReady);
  EXPECT_EQ(platform::DosDiskFree(3, space), DosError::kInvalidDrive);
}

TEST_F(DosDrivesTest, MappedDrivesRaiseTheDriveCount) {
  // Selecting the drive that is already current serves as a query, since the call returns the
  // drive count.
  EXPECT_EQ(platform::DosSelectDisk(platform::DosCurrentDrive()), platform::kDefaultDriveCount);
  platform::MapDrive('E', temp.path().string());
  // E: is the fifth letter, so the count becomes 5 even though D: stays unmapped.
  EXPECT_EQ(platform::DosSelectDisk(platform::DosCurrentDrive()), 5);
}

// Drives and directories on a whole machine, as the program starts it.
class DosTest : public MachineTest {};

TEST_F(DosTest, PathsAreShownTheDosWay) {
  Start("");
  const fs::path tmp = fs::temp_directory_path() / "vekraum-dos-test";
  fs::create_directories(tmp / "Sub");
  platform::MapDrive('A', tmp.string());
  EXPECT_EQ(platform::DosChangeDirectory("A:\\Sub"), platform::DosError::kNone);
  EXPECT_EQ(platform::DosCurrentDirectory(), "A:\\Sub");
  // The result is an optional; comparing it directly with a string also fails when it is empty.
  EXPECT_EQ(platform::DosToHostPath("KREIS.VEK"), (tmp / "Sub/KREIS.VEK").string());
  // From A:\Sub the first ".." reaches the drive's root and the second has nowhere further to go,
  // so X lands directly in tmp.
  EXPECT_EQ(platform::DosToHostPath("..\\..\\X"), (tmp / "X").string());
  EXPECT_EQ(platform::DosChangeDirectory("A:\\Nowhere"), platform::DosError::kPathNotFound);
  EXPECT_EQ(platform::DosChangeDirectory("B:\\"), platform::DosError::kDriveNotReady);
  EXPECT_FALSE(platform::DosToHostPath("B:\\X").has_value());
  EXPECT_EQ(platform::DosChangeDirectory("C:\\"), platform::DosError::kNone);
  EXPECT_EQ(platform::DosCurrentDirectory(), "C:\\");
  fs::remove_all(tmp);
}

TEST_F(DosTest, StartsInTheHostsWorkingDirectory) {
  Start("");
  // C: stands for the host's root, so the host's working directory appears unchanged behind the
  // drive letter.
  const std::string expected = "C:" + fs::current_path().string();
  std::string shown = platform::DosCurrentDirectory();
  // Turning the backslashes back lets the whole path be compared: C:\home\anna becomes
  // C:/home/anna.
  for (char& c : shown) c = c == '\\' ? '/' : c;
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(platform::DosSelectDisk(platform::DosCurrentDrive()), 3);
}

}  // namespace
