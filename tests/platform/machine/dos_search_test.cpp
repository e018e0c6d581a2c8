/*
 * Checks the DOS wildcard rules by themselves and then the directory search built from
 * DosFindFirst and DosFindNext. The fixture maps a temporary directory as D: and fills it with
 * names of mixed case and length. Its Search helper runs one whole search, starting with the first
 * call and repeating the next call until an error ends it, and returns names with attributes for
 * comparison with a list in the expected order.
 */
#include "platform/machine/dos_search.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos_error_print.h"
#include "platform/temp_directory.h"

namespace {

using platform::DosError;
using platform::kDosAttributeAny;
using testing_support::WriteHostFile;
namespace fs = std::filesystem;

TEST(DosPattern, MatchesNameAndExtensionSeparately) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  // "AC.VEK" fails against "A?C.*" because the "?" takes the C and nothing is left for the C in
  // the pattern; "?" may stay empty just at the end of a part.
  const Case cases[] = {
      {"Kreis.VEK", "*.VEK", true},
      {"kreis.vek", "*.VEK", true},  // extensions match without regard to case
      {"Kreis.Vek", "*.vek", true},
      {"Kreisaufgabe.VEK", "*.VEK", true},  // longer than eight characters
      {"Kreis.VEKTOR", "*.VEK", false},
      {"Kreis.VE", "*.VEK", false},
      {"Kreis.ERG", "*.VEK", false},
      {"a.b.VEK", "*.VEK", true},  // the extension follows the last point
      {"README", "*.*", true},
      {".profile", "*.*", true},
      {"README", "*", true},
      {"Kreis.VEK", "*", false},  // no point in the pattern: no extension
      {"AB.VEK", "A?.VEK", true},
      {"A.VEK", "A?.VEK", true},  // "?" may stand for nothing at the end
      {"ABC.VEK", "A?.VEK", false},
      {"AXC.VEK", "A?C.*", true},
      {"AC.VEK", "A?C.*", false},
      {"KREIS.VEK", "kr*.v?k", true},
      {"Bild.GRF", "K*.*", false},
      {".", "*.*", true},
      {"..", "*.*", true},
      {"..", "*.VEK", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::MatchesDosPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
  }
}

struct Found {
  std::string name;
  uint8_t attribute;
  // Lets EXPECT_EQ compare whole vectors of results.
  friend bool operator==(const Found&, const Found&) = default;
};

std::ostream& operator<<(std::ostream& out, const Found& found) {
  // Without the cast the attribute would be printed as a character.
  return out << found.name << "/" << int(found.attribute);
}

// Drive D: holds files of several kinds and the directory DATEN.
class DosSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::InitDrives();
    platform::MapDrive('D', temp.path().string());
    // Needs the mapping above; afterwards a pattern without a drive searches the temporary
    // directory.
    ASSERT_EQ(platform::DosChangeDirectory("D:\\"), DosError::kNone);
    for (const char* name : {"Kreis.VEK", "gerade.vek", "Kreisaufgabe.VEK", "Bild.GRF", "README", "x.ERG"}) {
      // Empty files are enough, since the search reports names and attributes here, not content.
      WriteHostFile(temp / name, "");
    }
    fs::create_directory(temp / "DATEN");
    WriteHostFile(temp / "DATEN" / "Ebene.ERG", "");
  }
  void TearDown() override { platform::InitDrives(); }

  // Hands the code of the first call back to the caller, so a test can tell an empty result from a
  // bad path or drive.
  std::vector<Found> Search(const char* pattern, uint8_t attributes, DosError& first_error) {
    std::vector<Found> found;
    platform::DosSearchRec search;
    first_error = platform::DosFindFirst(pattern, attributes, search);
    for (DosError error = first_error; error == DosError::kNone; error = platform::DosFindNext(search)) {
      found.push_back({search.name, search.attribute});
    }
    // Asking again after the end must repeat kNoMoreFiles, and so must asking after a first call
    // that failed for another reason.
    EXPECT_EQ(platform::DosFindNext(search), DosError::kNoMoreFiles);
    return found;
  }
  // For searches that must find something: a failing first call is reported with its pattern.
  std::vector<Found> Search(const char* pattern, uint8_t attributes) {
    DosError error = DosError::kNone;
    std::vector<Found> found = Search(pattern, attributes, error);
    EXPECT_EQ(error, DosError::kNone) << pattern;
    return found;
  }
  testing_support::TempDirectory temp;
};

constexpr uint8_t kDir = platform::kDosAttributeDirectory;
// Ordinary files carry the archive attribute in the results.
constexpr uint8_t kFile = platform::kDosAttributeArchive;

TEST_F(DosSearchTest, EverythingInTheRootSortedWithoutDots) {
  // The order is by byte value: capitals before small letters, and "Kreis.VEK" before
  // "Kreisaufgabe.VEK" because the point sorts before the a.
  EXPECT_EQ(Search("*.*", kDosAttributeAny), (std::vector<Found>{{"Bild.GRF", kFile},
                                                                 {"DATEN", kDir},
                                                                 {"Kreis.VEK", kFile},
                                                                 {"Kreisaufgabe.VEK", kFile},
                                                                 {"README", kFile},
                                                                 {"gerade.vek", kFile},
                                                                 {"x.ERG", kFile}}));
}

TEST_F(DosSearchTest, DirectoriesOnlyWhenAsked) {
  EXPECT_EQ(Search("D:\\*.VEK", 0),
            (std::vector<Found>{{"Kreis.VEK", kFile}, {"Kreisaufgabe.VEK", kFile}, {"gerade.vek", kFile}}));
  DosError error = DosError::kNone;
  // The pattern fits DATEN alone, and attribute 0 leaves directories out, so nothing remains.
  EXPECT_EQ(Search("D*.*", 0, error), std::vector<Found>{});
  EXPECT_EQ(error, DosError::kNoMoreFiles);
}

TEST_F(DosSearchTest, SubdirectoriesListDotsFirst) {
  const std::vector<Found> expected{{".", kDir}, {"..", kDir}, {"Ebene.ERG", kFile}};
  EXPECT_EQ(Search("D:\\DATEN\\*.*", kDosAttributeAny), expected);
  ASSERT_EQ(platform::DosChangeDirectory("DATEN"), DosError::kNone);
  EXPECT_EQ(Search("*.*", kDosAttributeAny), expected);
  // The two dot entries are directories and vanish with DATEN's kind when attribute 0 is given.
  EXPECT_EQ(Search("*.*", 0), (std::vector<Found>{{"Ebene.ERG", kFile}}));
}

TEST_F(DosSearchTest, NamesThatADosPathCannotNameAreLeftOut) {
  // On the host, backslash and colon are ordinary characters, so this is a single file in the
  // directory. Read as a DOS path it would lead upwards, and "C:weg.VEK" to another drive;
  // "12:30.VEK" stays, as its colon does not follow a lone drive letter.
  WriteHostFile(temp / "..\\..\\weg.VEK", "");
  WriteHostFile(temp / "C:weg.VEK", "");
  WriteHostFile(temp / "12:30.VEK", "");
  EXPECT_EQ(Search("*.VEK", 0),
            (std::vector<Found>{
                {"12:30.VEK", kFile}, {"Kreis.VEK", kFile}, {"Kreisaufgabe.VEK", kFile}, {"gerade.vek", kFile}}));
}

TEST_F(DosSearchTest, FailuresReturnTheirCode) {
  // A mapped drive whose host directory is missing counts as not ready, unlike a missing directory
  // on a working drive.
  platform::MapDrive('F', (temp / "fehlt").string());
  struct Case {
    const char* pattern;
    DosError expected;
  };
  // clang-format off
  const Case cases[] = {
      {"*.LGS", DosError::kNoMoreFiles},
      {"FEHLT\\*.*", DosError::kPathNotFound},
      {"README\\*.*", DosError::kPathNotFound},
      {"E:*.*", DosError::kInvalidDrive},
      {"A:\\*.*", DosError::kDriveNotReady},
      {"F:\\*.*", DosError::kDriveNotReady},
  };
  // clang-format on
  for (const Case& c : cases) {
    DosError error = DosError::kNone;
    EXPECT_TRUE(Search(c.pattern, kDosAttributeAny, error).empty()) << c.pattern;
    EXPECT_EQ(error, c.expected) << c.pattern;
  }
}

}  // namespace
