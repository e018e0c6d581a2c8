// Saving, loading, deleting and printing as a user does it in the running program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "exact/exact_number.h"
#include "files/data_files.h"
#include "platform/cp437.h"
#include "platform/one_based.h"

using platform::Nth;

namespace {

using e2e::CompareGolden;
using e2e::RunProgram;
using e2e::RunResult;
using e2e::ScratchFile;

// Splash, then the task menu's entry 7 ("Grafik - Datei -  löschen").
constexpr const char* kDeletePicture = "{Enter}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}";
// Task 1 in the plane with (1, 2) and (2, 4): "abhängig".
constexpr const char* kDependentPlane = "{Enter}{Enter}21{Down}2{Tab}{Up}2{Down}4{Enter}";
// A key waiting while the printer gets its bytes asks whether to abort: the
// key is taken and the next one answers. F5 means nothing in the result menu.
std::string KeysTypedAhead(int pairs) {
  std::string keys;
  // Keys come in pairs because a single one would raise the question and leave it unanswered.
  for (int i = 0; i < pairs; ++i) keys += "{F5}{F5}";
  return keys;
}

// The names come from a map and are sorted by byte value, capitals before small letters. Expected
// lists have to be written in that order.
std::vector<std::string> FileNames(const RunResult& result) {
  std::vector<std::string> names;
  for (const auto& [name, content] : result.files) names.push_back(name);
  return names;
}

std::string FileContent(const RunResult& result, const std::string& name) {
  const auto file = result.files.find(name);
  // The placeholder makes a missing file differ from an empty one in a failed comparison.
  return file == result.files.end() ? "(missing)" : file->second;
}

exact::Vector Vec(int32_t x, int32_t y) {
  // Value initialisation leaves the third component at zero, as a vector of the plane needs it.
  exact::Vector v{};
  exact::SetExactInteger(v[0], x);
  exact::SetExactInteger(v[1], y);
  return v;
}

std::string Records(const std::vector<exact::Vector>& vectors) {
  std::string bytes;
  for (const exact::Vector& v : vectors) {
    const files::VectorRecord record = files::VectorToRecord(v);
    bytes.append(record.begin(), record.end());
  }
  return bytes;
}

TEST(FilesE2E, PictureFileIsDeletedFromTheTaskMenuOnlyAfterJ) {
  struct Case {
    const char* keys;
    std::vector<std::string> left;
  };
  const Case cases[] = {
      {"j", {"ANDERS.TXT"}},
      {"n", {"ANDERS.TXT", "BILD.GRF"}},
      {"{Esc}", {"ANDERS.TXT", "BILD.GRF"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // The added Enter picks BILD.GRF in the chooser, and the key of the case then answers the
    // question. The second file shows that nothing else is deleted.
    const RunResult result = RunProgram(std::string(kDeletePicture) + "{Enter}" + c.keys, {},
                                        {{"BILD.GRF", "picture"}, {"ANDERS.TXT", "x"}});
    EXPECT_EQ(result.exit_code, 3);
    EXPECT_EQ(FileNames(result), c.left);
    // The menu again, with the entry still highlighted.
    EXPECT_EQ(CompareGolden("task_menu.txt", result.screen), "");
    // Row 19, column 41, since the row counts from 1 but the index from 0. The entries lie two
    // rows apart: six steps down end here, five on row 17.
    EXPECT_EQ(e2e::AttributeRow(result.attributes, 19)[40], 0x2F);
  }
}

TEST(FilesE2E, AFailedDeleteIsReported) {
  // Root is not bound by the modes, so without a way to change the user the delete would succeed
  // and the test would fail for the wrong reason.
  if (!e2e::ModesHold()) GTEST_SKIP() << "running as root without setpriv";
  // The picture lies in a directory that may not be written; ".." comes before it.
  const std::vector<ScratchFile> files = {{"RO/BILD.GRF", "picture"}, {"RO/", "", 0555}};
  // Right moves from ".." to RO, the first Enter opens it, the second picks the picture and j
  // confirms. Mode 0555 allows the listing, but removing a file needs write permission on its
  // directory.
  const std::string keys = std::string(kDeletePicture) + "{Right}{Enter}{Enter}j";
  const RunResult waiting = RunProgram(keys, {}, files);
  EXPECT_EQ(waiting.exit_code, 3);
  EXPECT_EQ(CompareGolden("delete_failed.txt", waiting.screen), "");
  // One beep entry, for the failure. The overwrite question and a refused name are expected as
  // "1000 50" instead.
  EXPECT_EQ(waiting.beeps, std::vector<std::string>{"1500 50"});
  // A run cannot be continued, so the keys are typed again from the start with one more key that
  // closes the message.
  const RunResult after = RunProgram(keys + "x", {}, files);
  EXPECT_EQ(CompareGolden("task_menu.txt", after.screen), "");
  EXPECT_EQ(FileNames(after), std::vector<std::string>{"RO/BILD.GRF"});
}

TEST(FilesE2E, ADirectoryThatCannotBeListedIsNotEntered) {
  if (!e2e::ModesHold()) GTEST_SKIP() << "running as root without setpriv";
  // The picture chooser: ".." and ZU are listed, the cursor starts on "..".
  const std::vector<ScratchFile> files = {{"ZU/BILD.GRF", "picture"}, {"ZU/", "", 0000}};
  // Right moves to ZU and the last Enter tries to open it; with mode 0000 it can be neither listed
  // nor entered.
  const RunResult result = RunProgram("{Enter}{Down}{Down}{Down}{Down}{Down}{Enter}{Right}{Enter}", {}, files);
  EXPECT_EQ(result.exit_code, 3);
  // The search expects the scratch directory to be shown below C:\tmp, so the host's temporary
  // directory has to be /tmp.
  const size_t directory = result.screen.find("║ Verzeichnis C:\\tmp\\vekraum-e2e-");
  ASSERT_NE(directory, std::string::npos);
  // Cuts out this one line before looking for ZU, because the list of directories below it does
  // contain the name.
  EXPECT_EQ(result.screen.substr(directory, result.screen.find('\n', directory) - directory).find("ZU"),
            std::string::npos);
  EXPECT_NE(result.screen.find("║ Verzeichnisse:  ..          ZU "), std::string::npos);
  EXPECT_NE(result.screen.find("║ Grafik - Dateien: keine"), std::string::npos);
}

TEST(FilesE2E, CancelledPictureChooserKeepsTheMenu) {
  const RunResult result = RunProgram("{Enter}{Down}{Down}{Down}{Down}{Down}{Enter}{Esc}", {}, {{"BILD.GRF", "x"}});
  EXPECT_EQ(result.exit_code, 3);
  EXPECT_EQ(CompareGolden("task_menu.txt", result.screen), "");
  // The highlight is still on the entry that opened the chooser, five steps down from the first.
  EXPECT_EQ(e2e::AttributeRow(result.attributes, 17)[40], 0x2F);
}

TEST(FilesE2E, Task1SavesItsVectorsAndTheFormLoadsThemBack) {
  // Save as KREIS, start again with empty fields, load KREIS.VEK, compute.
  const RunResult result = RunProgram(std::string(kDependentPlane) + "sKREIS{Enter}nl{Enter}{Enter}");
  EXPECT_EQ(result.exit_code, 3);
  EXPECT_EQ(FileNames(result), std::vector<std::string>{"KREIS.VEK"});  // both results are zero
  const exact::Vector zero{};
  // Six records: the two vectors typed, then zero vectors for the places not used.
  EXPECT_EQ(FileContent(result, "KREIS.VEK"), Records({Vec(1, 2), Vec(2, 4), zero, zero, zero, zero}));
  EXPECT_EQ(CompareGolden("dependence_plane_dependent.txt", result.screen), "");
}

TEST(FilesE2E, ANameThatIsOnlyADriveOrADirectoryIsRefusedLikeAnEmptyName) {
  for (const char* name : {"C:", "SUB\\"}) {
    SCOPED_TRACE(name);
    // SUB exists, so the refusal is due to the missing file name and not to a missing directory.
    // It does not appear among the files, which leave directories out.
    const RunResult result = RunProgram(std::string(kDependentPlane) + "s" + name + "{Enter}", {}, {{"SUB/", ""}});
    EXPECT_EQ(result.exit_code, 3);
    EXPECT_EQ(FileNames(result), std::vector<std::string>{});
    EXPECT_EQ(result.beeps, std::vector<std::string>{"1000 50"});
    EXPECT_NE(result.screen.find("║ Dateiname: " + std::string(name)), std::string::npos);
  }
}

TEST(FilesE2E, RepeatedFailedSavesLeaveNothingBehind) {
  // A directory that does not exist: every save fails with message 21.
  const auto failed_saves = [](int count) {
    // The name is typed once and stays in the field after a failure, so each further Enter repeats
    // the same attempt.
    std::string keys = std::string(kDependentPlane) + "sNIX\\KREIS";
    for (int i = 0; i < count; ++i) keys += "{Enter}";
    return keys;
  };
  const RunResult once = RunProgram(failed_saves(1));
  EXPECT_NE(once.screen.find("║ Ungültige Laufwerksbezeichnung oder volle Diskette ║"), std::string::npos);
  EXPECT_NE(once.screen.find("║ Dateiname: NIX\\KREIS"), std::string::npos);
  for (const int count : {2, 12}) {
    SCOPED_TRACE(count);
    const RunResult again = RunProgram(failed_saves(count));
    // The screen after one failure is the measure: a window or a text row left over from an
    // attempt would show as a difference after 2 or 12 of them.
    EXPECT_EQ(again.screen, once.screen);
    EXPECT_EQ(again.attributes, once.attributes);
    EXPECT_EQ(again.beeps, std::vector<std::string>(static_cast<size_t>(count), "1500 50"));
    // Esc gives up the save, and the result screen must come back as it was before.
    const RunResult left = RunProgram(failed_saves(count) + "{Esc}");
    EXPECT_EQ(CompareGolden("dependence_plane_dependent.txt", left.screen), "");
    EXPECT_EQ(FileNames(left), std::vector<std::string>{});
  }
}

TEST(FilesE2E, ExistingNamesAreFoundWhateverTheCaseTyped) {
  const exact::Vector zero{};
  // The bytes expected in place of "old", and equally in the newly named file.
  const std::string saved = Records({Vec(1, 2), Vec(2, 4), zero, zero, zero, zero});
  struct Case {
    const char* name;
    const char* saved_as;
    std::vector<std::string> left;
    std::vector<std::string> beeps;
  };
  const Case cases[] = {
      // The old file is found, so the overwrite question comes and "j" replaces it.
      {"c:daten\\kreis{Enter}j", "DATEN/KREIS.VEK", {"DATEN/KREIS.VEK"}, {"1000 50"}},
      // A new name is created as typed, in the directory that was found.
      {"daten\\neu{Enter}", "DATEN/neu.VEK", {"DATEN/KREIS.VEK", "DATEN/neu.VEK"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // "c:daten" has no backslash after the colon, so it is relative to the current directory of
    // the drive, here the scratch directory.
    const RunResult result = RunProgram(std::string(kDependentPlane) + "s" + c.name, {}, {{"DATEN/KREIS.VEK", "old"}});
    EXPECT_EQ(result.exit_code, 3);
    EXPECT_EQ(FileNames(result), c.left);
    EXPECT_EQ(FileContent(result, c.saved_as), saved);
    EXPECT_EQ(result.beeps, c.beeps);
    EXPECT_EQ(CompareGolden("dependence_plane_dependent.txt", result.screen), "");
  }
}

TEST(FilesE2E, Task2LoadsItsBasisAndTheVectorToDecompose) {
  // A saved decomposition holds the vector to decompose as the first vector of the second object.
  const exact::Vector zero{};
  // The numbers work out as (3, 1) = 2 * (1, 1) + 1 * (1, -1). The fourth record starts the second
  // object.
  const std::string saved = Records({Vec(1, 1), Vec(1, -1), zero, Vec(3, 1), zero, zero});
  const RunResult result = RunProgram("{Enter}k{Enter}2l{Enter}{Enter}", {}, {{"BASIS.VEK", saved}});
  EXPECT_EQ(result.exit_code, 3);
  EXPECT_EQ(CompareGolden("decomposition_plane.txt", result.screen), "");
}

TEST(FilesE2E, ABadDataFileLoadsWithoutHarm) {
  // Arbitrary bytes, a zero denominator among them, and a short last record.
  std::string bytes;
  // A fixed formula makes a failure repeatable. As 37 is odd, the first 256 bytes take each byte
  // value once: 11, 48, 85 and so on.
  for (int i = 0; i < 6 * 70 + 30; ++i) bytes += static_cast<char>((i * 37 + 11) % 256);
  // The formula gives 159, 196, 233 and 14 here, so the zeros have to be set by hand.
  for (int i = 4; i < 8; ++i) bytes[static_cast<size_t>(i)] = 0;
  const RunResult result = RunProgram("{Enter}{Enter}2l{Enter}{Enter}", {}, {{"SCHLECHT.VEK", bytes}});
  EXPECT_EQ(result.exit_code, 3);
  // Which verdict follows, dependent or independent, is left open; what counts is that the program
  // gets as far as a result.
  EXPECT_NE(result.screen.find("Die Vektoren sind linear"), std::string::npos);
}

TEST(FilesE2E, AFileTooBigForADataFileIsRefusedWithAMessage) {
  struct Case {
    const char* name;
    size_t bytes;
    bool refused;
  };
  const Case cases[] = {
      {"ACHT.VEK", 8 * 70, false},  // as many records as the objects hold
      {"NEUN.VEK", 9 * 70, true},   {"GROSS.VEK", 1 << 20, true},
      {"FUENF.ERG", 5 * 70, false}, {"SECHS.ERG", 6 * 70, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes(c.bytes, '\x7f');
    const RunResult result = RunProgram("{Enter}{Enter}2l{Enter}", {}, {{c.name, bytes}});
    EXPECT_EQ(result.screen.find("Lesefehler") != std::string::npos, c.refused);
    // A refused file leaves the form as it was.
    if (c.refused) {
      const RunResult after = RunProgram("{Enter}{Enter}2l{Enter}x", {}, {{c.name, bytes}});
      EXPECT_EQ(after.screen, RunProgram("{Enter}{Enter}2").screen);
    }
  }
}

// Saving again under a name: the result file is replaced or removed, never
// left from another task; parts of saves cut off by a kill are cleared away.
TEST(FilesE2E, SavesLeaveNoStaleResultFileOrTemporaryFiles) {
  // A process id that cannot be running: above the kernel's largest.
  const std::string dead = ".~ALT.VEK.4194999-3";
  const RunResult result =
      RunProgram(std::string(kDependentPlane) + "sALT{Enter}j", {},
                 {{"ALT.VEK", "x"}, {"ALT.ERG", "y"}, {dead, "halb"}, {".~FREMD.VEK.1-1", "läuft"}, {".~notiz", "z"}});
  // The dependent vectors have no result: ALT.ERG of the other task is gone.
  EXPECT_EQ(FileNames(result), (std::vector<std::string>{".~FREMD.VEK.1-1", ".~notiz", "ALT.VEK"}));
  EXPECT_EQ(FileContent(result, "ALT.VEK").size(), 6U * 70);
}

// A save that fails says why, where the system told the program.
TEST(FilesE2E, AFailedSaveSaysItsCause) {
  if (!e2e::ModesHold()) GTEST_SKIP() << "modes do not hold for this user";
  const RunResult data = RunProgram(std::string(kDependentPlane) + "sZU\\KREIS{Enter}", {}, {{"ZU/", "", 0500}});
  EXPECT_NE(data.screen.find("Ungültige Laufwerksbezeichnung oder volle Diskette"), std::string::npos);
  EXPECT_NE(data.screen.find("Grund: Zugriff verweigert"), std::string::npos);
}

TEST(FilesE2E, DeletingADataFileFromTheResultMenu) {
  // In the result menu l deletes a file, while in the input form it loads one. The .ERG file of
  // the same name has to stay.
  const RunResult result =
      RunProgram(std::string(kDependentPlane) + "l{Enter}j", {}, {{"ALT.VEK", "x"}, {"ALT.ERG", "y"}});
  EXPECT_EQ(result.exit_code, 3);
  EXPECT_EQ(FileNames(result), std::vector<std::string>{"ALT.ERG"});
  EXPECT_EQ(CompareGolden("dependence_plane_dependent.txt", result.screen), "");
}

TEST(FilesE2E, PrintingTheResultScreenToAFile) {
  // The relative printer path puts the output into the scratch directory, where it is collected
  // with the other files. "Ergebnis" is the heading typed after d.
  const RunResult result =
      RunProgram(std::string(kDependentPlane) + "dErgebnis{Enter}" + KeysTypedAhead(20), {"--lpt1=drucker.prn"});
  EXPECT_EQ(result.exit_code, 3);
  // Rows 3 to 22 of the result screen, as it stands at the end, after 30 blanks each.
  std::vector<std::string> rows;
  size_t at = 0;
  // Splits the dump into its 25 rows and converts them from UTF-8 to code page 437, where each
  // screen column is one byte, as in the printer file.
  for (int row = 1; row <= 25; ++row) {
    const size_t end = result.screen.find('\n', at);
    rows.push_back(platform::Utf8ToCp437(result.screen.substr(at, end - at)));
    at = end + 1;
  }
  const std::string margin(30, ' ');
  // The escape \x1B ends before the U, which is no hexadecimal digit. The heading gets the same
  // margin as the rows.
  std::string expected = "\x1BU1\x0F\r\n" + margin + "Ergebnis\r\n";
  for (int row = 3; row <= 22; ++row) {
    std::string line = Nth(rows, row);
    for (char& c : line) {
      // 0xB3 is the vertical line of code page 437. It is expected as a plain bar in row 22 and
      // unchanged in the rows above.
      if (row == 22 && c == '\xB3') c = '|';
    }
    expected += margin + line + "\r\n";
  }
  expected += "\x12\x1BU\x04\r\n\r\n\r\n";
  EXPECT_EQ(FileContent(result, "drucker.prn"), expected);
  EXPECT_EQ(CompareGolden("dependence_plane_dependent.txt", result.screen), "");
}

TEST(FilesE2E, PrinterThatCannotBeReachedShowsTheErrorWindow) {
  const RunResult result =
      RunProgram(std::string(kDependentPlane) + "d", {"--lpt1=/nonexistent-directory/drucker.prn"});
  EXPECT_EQ(result.exit_code, 3);
  for (const char* text : {"║            Drucker - Fehler            ║", "║           Ein/Ausgabe-Fehler           ║",
                           "║      Drucker nicht empfangsbereit      ║", "║ Datei nicht beschreibbar: drucker.prn  ║",
                           "║      Ignorieren <I> sonst Abbruch      ║"}) {
    EXPECT_NE(result.screen.find(text), std::string::npos) << text;
  }
}

}  // namespace
