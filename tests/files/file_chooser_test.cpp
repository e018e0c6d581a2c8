/*
 * Drives the file chooser with scripted keys on a drive A: mapped to a host directory, then checks
 * the painted screen, the highlighted entry and the returned choice. The usual order is StartIn,
 * then the files and directories, then the chooser, since it lists what it finds on the host when
 * it scans. ShowChooser leaves the screen standing for Row, Text, Highlighted and Shown to read,
 * while Choose returns the result and so needs a script that ends the dialog. The host directory
 * lives as long as the test, so files made for one case are still there in the next, although
 * StartIn goes back to the root of A:.
 */
#include "files/file_chooser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/files_fixture.h"
#include "platform/machine/dos.h"
#include "platform/machine/heap.h"
#include "platform/one_based.h"
#include "screen/text_screen.h"
#include "screen/windows.h"

using platform::Nth;

namespace {

using files::ChooserKind;
using files_test::FilesTest;
using testing_support::RunUntilScriptUsedUp;

// The high digit of a text attribute is the background and the low digit the foreground, so 1F is
// bright white on blue. Highlighted finds the cursor by this value alone, so nothing else inside
// the frame may use it.
constexpr uint8_t kHighlight = 0x1F;  // EditColour
constexpr uint8_t kFileName = 0x79;   // FileNameColour

class ChooserTest : public FilesTest {
 protected:
  // Runs the chooser until the script is used up and leaves its screen.
  void ShowChooser(ChooserKind kind = ChooserKind::DataFiles) {
    // The result is dropped, because these scripts may run out while the chooser is still waiting
    // for a key.
    RunUntilScriptUsedUp([&] { files::ChooseFile(kind); });
  }
  // Calls the chooser directly, so the script has to end with a key that makes it return, such as
  // {Enter} on a file or {Esc}.
  files::ChosenFile Choose(ChooserKind kind = ChooserKind::DataFiles) { return files::ChooseFile(kind); }
  void Files(const std::vector<std::string>& names) const {
    // The one-byte content has no meaning; the checks depend on names only.
    for (const std::string& name : names) Write(name, "x");
  }
  // The highlighted entry: its name (trimmed), row and first column.
  struct Cursor {
    std::string name;
    // Screen rows and columns count from 1, so 0, 0 with no name stands for no highlighted entry.
    int row = 0, column = 0;
    friend bool operator==(const Cursor&, const Cursor&) = default;
  };
  Cursor Highlighted() const {
    for (int row = 1; row <= 25; ++row) {
      // Columns 1 and 80 hold the frame and are left out. The first match going right is the left
      // end of the bar.
      for (int column = 2; column <= 79; ++column) {
        if (AttrAt(column, row) != kHighlight) continue;
        // The bar starts one cell before the name, and at most eight characters of a name are
        // shown: a bar at column 22 has its name in columns 23 to 30.
        std::string name = Text(column + 1, row, 8);
        while (!name.empty() && name.back() == ' ') name.pop_back();
        return Cursor{name, row, column};
      }
    }
    return Cursor{};
  }
  // The names shown on a row from a first entry column on, five at most.
  std::vector<std::string> Shown(int row, int first_column) const {
    std::vector<std::string> names;
    for (int i = 0; i < 5; ++i) {
      // Entries are 12 cells apart. From column 22 they start at 22, 34, 46, 58 and 70, and the
      // nine cells read for the last one end at column 79, just inside the frame.
      std::string name = Text(first_column + 12 * i + 1, row, 9);
      while (!name.empty() && name.back() == ' ') name.pop_back();
      // Unused places are dropped, so the size of the result is the number of entries on the row.
      if (!name.empty()) names.push_back(name);
    }
    return names;
  }
};

TEST_F(ChooserTest, DataFileScreen) {
  StartIn("");
  // The mixture checks the filter and the order. Extensions match in either case but only as a
  // whole, so a.vek is listed and z.VEKTOR is not. Names sort by character code, capitals before
  // small letters, which puts Langername between A and a.
  Files({"b.VEK", "A.VEK", "a.vek", "Langername.VEK", "x.ERG", "pic.GRF", "noext", "y.TXT", "z.VEKTOR"});
  std::filesystem::create_directory(temp / "SUB");
  // A directory with a data file's extension must appear under the directories and not among the
  // input vectors.
  std::filesystem::create_directory(temp / "data.VEK");
  ShowChooser();
  EXPECT_EQ(Row(4), "╔════════════════════════════ Einlesen einer Datei ════════════════════════════╗");
  EXPECT_EQ(Text(1, 5, 17), "║ Verzeichnis A:\\");
  EXPECT_NE(Row(5).find(" kbytes frei)║"), std::string::npos);
  for (const int row : {6, 11, 16, 21, 23}) {
    EXPECT_EQ(Row(row), "╟──────────────────────────────────────────────────────────────────────────────╢") << row;
  }
  EXPECT_EQ(Row(7), "║ Eingabe-Vektoren:   A           Langerna    a           b                    ║");
  EXPECT_EQ(Row(8), "║                                                                              ║");
  EXPECT_EQ(Row(12), "║ Ergebnis-Vektoren:  x                                                        ║");
  // No ".." in a drive's root; a directory is never listed as a file.
  EXPECT_EQ(Row(17), "║ Verzeichnisse:  SUB         data.VEK                                         ║");
  EXPECT_EQ(Row(22), "║ Laufwerke:      B:          C:                                               ║");
  EXPECT_EQ(Row(24), "║ Wählen: Cursortasten / Anfangsbuchstabe    Aktivieren <CR>     Abbruch <ESC> ║");
  EXPECT_EQ(Row(25), "╚══════════════════════════════════════════════════════════════════════════════╝");
  EXPECT_EQ(Highlighted(), (Cursor{"A", 7, 22}));
  // The bar covers columns 22 to 31, so column 32 already has the window's own colour, and column
  // 34 = 22 + 12 begins the next entry in the file name colour.
  EXPECT_EQ(AttrAt(31, 7), kHighlight);  // ten cells
  EXPECT_EQ(AttrAt(32, 7), 0x71);
  EXPECT_EQ(AttrAt(34, 7), kFileName);
  EXPECT_EQ(AttrAt(3, 7), 0x74);  // HintColour3
  EXPECT_EQ(AttrAt(3, 5), 0x74);
  EXPECT_EQ(AttrAt(1, 4), 0x71);  // HelpWindowColour
}

TEST_F(ChooserTest, PictureFileScreensAndAnEmptyList) {
  struct Case {
    ChooserKind kind;
    const char* title_row;
  };
  // clang-format off
  const Case cases[] = {
      {ChooserKind::PictureFiles, "╔════════════════════════════ Einlesen einer Datei ════════════════════════════╗"},
      {ChooserKind::DeletePictureFile, "╔═════════════════════════ Löschen einer Grafikdatei ══════════════════════════╗"},
  };
  // clang-format on
  for (const Case& c : cases) {
    StartIn("");
    // The picture choosers have one file group instead of two, so their frame begins at row 9.
    // Text on row 8 must therefore survive, which it would not under the data file layout that
    // begins at row 4.
    screen::WriteAt(1, 8, "behind the chooser");
    ShowChooser(c.kind);
    EXPECT_EQ(Text(1, 8, 18), "behind the chooser");
    EXPECT_EQ(Row(9), c.title_row);
    EXPECT_EQ(Row(12), "║ Grafik - Dateien: keine                                                      ║");
    EXPECT_EQ(Row(16), "╟──────────────────────────────────────────────────────────────────────────────╢");
    // The root has no subdirectories here and no "..", so the cursor passes over the directories
    // too and lands on the first drive.
    EXPECT_EQ(Highlighted(), (Cursor{"B:", 22, 18}));  // the first group with entries
  }
  StartIn("");
  ShowChooser(ChooserKind::DeleteDataFile);
  EXPECT_EQ(Row(4), "╔══════════════════════════ Löschen einer Datendatei ══════════════════════════╗");
  EXPECT_EQ(Row(7), "║ Eingabe-Vektoren: keine                                                      ║");
}

TEST_F(ChooserTest, CurrentDriveIsNeverListed) {
  // Two drives are A: and B:. A: is current and left out, so B: remains alone.
  StartIn("", 2);
  ShowChooser();
  EXPECT_EQ(Shown(22, 18), std::vector<std::string>{"B:"});
}

TEST_F(ChooserTest, ChoosingAFileGivesItsWholeName) {
  struct Case {
    const char* script;
    const char* name;
  };
  // The list is sorted A.VEK, Langername.VEK, a.vek. The screen cuts the second name to eight
  // characters, but the choice must return it complete, with the extension spelled as on the host.
  // {PgDn} goes on to the result files.
  const Case cases[] = {
      {"{Enter}", "A.VEK"},
      {"{Right}{Enter}", "Langername.VEK"},
      {"{Right}{Right}{Enter}", "a.vek"},
      {"{PgDn}{Enter}", "x.ERG"},
  };
  for (const Case& c : cases) {
    StartIn(c.script);
    Files({"A.VEK", "a.vek", "Langername.VEK", "x.ERG"});
    const files::ChosenFile chosen = Choose();
    EXPECT_FALSE(chosen.cancelled) << c.script;
    EXPECT_EQ(chosen.name, c.name) << c.script;
  }
}

TEST_F(ChooserTest, EscRestoresTheScreenAndCancels) {
  StartIn("{Right}{Esc}");
  Files({"A.VEK", "B.VEK"});
  // Rows 1 to 25 get the letters b to z, one letter to a row, so a row restored in the wrong place
  // is noticed.
  for (int row = 1; row <= 25; ++row) screen::WriteAt(1, static_cast<uint8_t>(row), std::string(79, 'a' + row % 26));
  // The window and the cursor are set after the writing; from here to the chooser call the screen
  // is only read, so these are the values the chooser has to bring back.
  screen::SetTextWindow(10, 5, 40, 12);
  screen::MoveCursor(3, 4);
  std::vector<std::string> before;
  for (int row = 1; row <= 25; ++row) before.push_back(Row(row));
  const std::vector<uint8_t> attributes_before = {AttrAt(1, 1), AttrAt(40, 12), AttrAt(80, 25)};
  const files::ChosenFile chosen = Choose();
  EXPECT_TRUE(chosen.cancelled);
  EXPECT_EQ(chosen.name, "");
  // Nth counts from 1 like the screen rows, so row 1 is compared with the first saved string.
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(Row(row), Nth(before, row)) << row;
  EXPECT_EQ((std::vector<uint8_t>{AttrAt(1, 1), AttrAt(40, 12), AttrAt(80, 25)}), attributes_before);
  const screen::TextWindow window = screen::CurrentTextWindow();
  EXPECT_EQ((std::vector<int>{window.left, window.top, window.right, window.bottom}),
            (std::vector<int>{10, 5, 40, 12}));
  EXPECT_EQ(screen::CursorColumn(), 3);
  EXPECT_EQ(screen::CursorRow(), 4);
}

TEST_F(ChooserTest, MovingInAGroupScrollsItsLines) {
  std::vector<std::string> names;
  // The leading zero makes the order by name the same as the order by number: F01, F02 and so on
  // to F23.
  for (int i = 1; i <= 23; ++i) names.push_back((i < 10 ? "F0" : "F") + std::to_string(i) + ".VEK");
  const std::string twenty_rights = [] {
    std::string keys;
    for (int i = 0; i < 20; ++i) keys += "{Right}";
    return keys;
  }();
  struct Case {
    std::string script;
    const char* cursor;
    const char* first_row;  // the first name of row 7
  };
  // The group shows four lines of five, twenty entries. {Up} and {Down} move by five: from F23
  // four {Up} give F18, F13, F08 and F03, and the last of these scrolls back to the first line. A
  // move that would leave the list does nothing, so the fifth {Down} from F01 stays on F21 because
  // F26 is missing.
  const Case cases[] = {
      {"", "F01", "F01"},
      {"{Right}", "F02", "F01"},
      {"{Left}", "F01", "F01"},
      {"{Down}", "F06", "F01"},
      {"{Down}{Up}", "F01", "F01"},
      {"{Up}", "F01", "F01"},
      {twenty_rights, "F21", "F06"},  // past the twentieth the group scrolls by one line
      {twenty_rights + "{Left}", "F20", "F06"},
      {"{End}", "F23", "F06"},
      {"{End}{Down}", "F23", "F06"},
      {"{End}{Up}", "F18", "F06"},
      {"{End}{Up}{Up}{Up}{Up}", "F03", "F01"},
      {"{End}{Home}", "F01", "F01"},
      {"{Down}{Down}{Down}{Down}{Down}", "F21", "F06"},
      {"{Right}{Right}{Right}{Right}{Down}{Down}{Down}{Down}", "F20", "F01"},  // F25 does not exist
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    StartIn(c.script);
    Files(names);
    ShowChooser();
    EXPECT_EQ(Highlighted().name, c.cursor);
    EXPECT_EQ(Shown(7, 22).front(), c.first_row);
    // The heading shares row 7 with the first line of names and must not scroll away with it.
    EXPECT_EQ(Text(3, 7, 17), "Eingabe-Vektoren:");
  }
  // The lines shown after the scroll, and the last line drawn with the cursor on it.
  StartIn(twenty_rights);
  Files(names);
  ShowChooser();
  // With F06 at the start of row 7 the next rows begin with F11, F16 and F21, so the short last
  // line falls on row 10, directly above the separator.
  EXPECT_EQ(Shown(8, 22), (std::vector<std::string>{"F11", "F12", "F13", "F14", "F15"}));
  EXPECT_EQ(Shown(10, 22), (std::vector<std::string>{"F21", "F22", "F23"}));
  EXPECT_EQ(Highlighted(), (Cursor{"F21", 10, 22}));
  EXPECT_EQ(Row(11), "╟──────────────────────────────────────────────────────────────────────────────╢");
}

TEST_F(ChooserTest, FirstLetterJumps) {
  struct Case {
    const char* script;
    const char* cursor;
  };
  // clang-format off
  const Case cases[] = {
      {"k", "Kegel"},       {"kk", "Kreis"},  {"kkk", "kugel"}, {"kkkk", "Kegel"},  // round again
      {"z", "1data"},       {"a", "Anton"},   {"aa", "Anton"},  {"1", "1data"},
      {"{End}b", "Berta"},  {"{End}1", "1data"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    StartIn(c.script);
    Files({"Kreis.VEK", "Kegel.VEK", "Anton.VEK", "Berta.VEK", "kugel.VEK", "1data.VEK"});
    ShowChooser();
    EXPECT_EQ(Highlighted().name, c.cursor);
  }
}

// Paging stops at the first and the last group with entries instead of wrapping round, so a third
// {PgDn} stays on the drives.
TEST_F(ChooserTest, PageKeysGoToTheNextGroupWithEntries) {
  struct Case {
    const char* script;
    Cursor cursor;
  };
  // clang-format off
  const Case cases[] = {
      {"{PgDn}", {"SUB", 17, 18}},                  // the empty result list is passed over
      {"{PgDn}{PgDn}", {"B:", 22, 18}},
      {"{PgDn}{PgDn}{PgDn}", {"B:", 22, 18}},
      {"{PgDn}{PgUp}", {"A", 7, 22}},
      {"{PgUp}", {"A", 7, 22}},
      {"{PgDn}{Right}{PgDn}{PgUp}", {"SUB", 17, 18}},  // a group comes back with its first entry
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    StartIn(c.script);
    Files({"A.VEK"});
    std::filesystem::create_directory(temp / "SUB");
    // A second directory gives {Right} somewhere to go. Without it the last case could not tell a
    // group that starts again at its first entry from one that remembers its position.
    std::filesystem::create_directory(temp / "TMP");
    ShowChooser();
    EXPECT_EQ(Highlighted(), c.cursor);
  }
}

TEST_F(ChooserTest, DirectoriesAreEntered) {
  const auto make_tree = [&] {
    std::filesystem::create_directories(temp / "SUB" / "TIEF");
    Write("SUB/inner.VEK", "x");
  };
  // The root holds no files, so the cursor starts on SUB and {Enter} goes into it.
  StartIn("{Enter}");
  make_tree();
  ShowChooser();
  EXPECT_EQ(Text(1, 5, 21), "║ Verzeichnis A:\\SUB ");
  EXPECT_EQ(Row(7), "║ Eingabe-Vektoren:   inner                                                    ║");
  // Below the root ".." comes first in the directory list, which is how the user gets back up.
  EXPECT_EQ(Shown(17, 18), (std::vector<std::string>{"..", "TIEF"}));
  EXPECT_EQ(Highlighted(), (Cursor{"inner", 7, 22}));

  // A file in the subdirectory is named relative to it, and the chooser stays there.
  StartIn("{Enter}{Enter}");
  make_tree();
  const files::ChosenFile chosen = Choose();
  EXPECT_EQ(chosen.name, "inner.VEK");
  EXPECT_EQ(platform::DosCurrentDirectory(), "A:\\SUB");
  // The program's own record of the directory has to follow the DOS one, or the relative name
  // returned would be looked up in the wrong place.
  EXPECT_EQ(config::WorkingDirectory, "A:\\SUB");

  // ".." goes back up.
  StartIn("{Enter}{PgDn}{Enter}");
  make_tree();
  ShowChooser();
  EXPECT_EQ(Text(1, 5, 18), "║ Verzeichnis A:\\ ");
  EXPECT_EQ(Highlighted(), (Cursor{"SUB", 17, 18}));
}

TEST_F(ChooserTest, ADriveWithoutDiskShowsAMessageAndKeepsTheLists) {
  // B: is not mapped to a host directory, so it counts as a drive without a disk.
  StartIn("{PgDn}{PgDn}{Enter}");
  Files({"A.VEK"});
  ShowChooser();
  EXPECT_EQ(Text(17, 19, 47), "╔═════════════════════════════════════════════╗");
  EXPECT_EQ(Text(17, 20, 47), "║ In Laufwerk B: ist keine Diskette eingelegt ║");
  EXPECT_EQ(Text(17, 21, 47), "║─────────────────────────────────────────────║");
  EXPECT_EQ(Text(17, 22, 47), "║                Taste drücken                ║");
  EXPECT_EQ(AttrAt(20, 20), 0x4F);

  // After a key the lists are those of before: a file that came meanwhile is not shown.
  StartIn("{PgDn}{PgDn}{Enter}x{Right}");
  Files({"A.VEK"});
  Host().SetOnPresent([&] {
    // The file is created while the message is up. A rescan after the key would list it, so its
    // absence proves that the old lists were kept.
    if (Row(20).find("In Laufwerk") != std::string::npos) Write("NEU.VEK", "x");
  });
  ShowChooser();
  EXPECT_EQ(Highlighted(), (Cursor{"C:", 22, 30}));
  EXPECT_EQ(Shown(7, 22), std::vector<std::string>{"A"});
  EXPECT_EQ(platform::DosCurrentDirectory(), "A:\\");

  // A drive that is ready is entered, and a new scan shows it.
  StartIn("{PgDn}{PgDn}{Enter}");
  // The host directory for B: lies inside that of A: and is listed there as a directory. The first
  // {PgDn} therefore stops on the directories and the second reaches the drives.
  std::filesystem::create_directory(temp / "B");
  platform::MapDrive('B', (temp / "B").string());
  Write("B/auf-b.ERG", "x");
  ShowChooser();
  EXPECT_EQ(Text(1, 5, 17), "║ Verzeichnis B:\\");
  EXPECT_EQ(Shown(12, 22), std::vector<std::string>{"auf-b"});
  EXPECT_EQ(Shown(22, 18), (std::vector<std::string>{"A:", "C:"}));
}

TEST_F(ChooserTest, WithNoEntryAtAllOnlyEscEnds) {
  // With one drive, no files and no directories, all groups are empty. The keys before {Esc} must
  // neither end the chooser nor move to an entry that does not exist.
  StartIn("{Enter}{Right}{PgDn}k{Enter}{Esc}", 1);
  const files::ChosenFile chosen = Choose();
  EXPECT_TRUE(chosen.cancelled);
  StartIn("", 1);
  ShowChooser();
  EXPECT_EQ(Row(17), "║ Verzeichnisse: keine                                                         ║");
  EXPECT_EQ(Row(22), "║ Laufwerke: keine                                                             ║");
  EXPECT_EQ(Highlighted(), Cursor{});
}

TEST_F(ChooserTest, ControlCharactersInNamesAreShownAsQuestionMarks) {
  // The console would act on them: a line feed would write below the frame.
  const std::string directory = "a\n\n\n\n\n\n\n\nb";
  const auto make_files = [&] {
    Files({"ab\ncd.VEK", "x\by.VEK", "q\r\a.ERG"});
    std::filesystem::create_directory(temp / directory);
  };
  StartIn("");
  make_files();
  ShowChooser();
  EXPECT_EQ(Row(7), "║ Eingabe-Vektoren:   ab?cd       x?y                                          ║");
  EXPECT_EQ(Row(8), "║                                                                              ║");
  EXPECT_EQ(Row(12), "║ Ergebnis-Vektoren:  q??                                                      ║");
  EXPECT_EQ(Row(17), "║ Verzeichnisse:  a???????                                                     ║");
  EXPECT_EQ(Row(18), "║                                                                              ║");
  EXPECT_EQ(Row(25), "╚══════════════════════════════════════════════════════════════════════════════╝");

  // The whole name is still what a choice gives, and the directory line shows it too.
  StartIn("{Enter}");
  make_files();
  EXPECT_EQ(Choose().name, "ab\ncd.VEK");
  StartIn("{PgDn}{PgDn}{Enter}");
  make_files();
  ShowChooser();
  EXPECT_EQ(Text(1, 5, 27), "║ Verzeichnis A:\\a????????b");
  EXPECT_EQ(Row(6), "╟──────────────────────────────────────────────────────────────────────────────╢");
}

TEST_F(ChooserTest, ALongDirectoryIsShortenedInsideTheFrame) {
  // With "A:\" the path has 69 characters, but from column 15 to the frame only 65 cells are left,
  // and the free space has to fit there too. The front is cut and replaced by dots, so the
  // innermost directory stays readable.
  const std::string deep = "verzeichnis-mit-langem-namen/noch-ein-verzeichnis-mit-langem-namen";
  StartIn("");
  std::filesystem::create_directories(temp / deep);
  ASSERT_EQ(platform::DosChangeDirectory("A:\\" + deep), platform::DosError::kNone);
  ShowChooser();
  EXPECT_EQ(Text(1, 5, 16), "║ Verzeichnis ..");
  EXPECT_NE(Row(5).find("verzeichnis-mit-langem-namen ("), std::string::npos);
  // In code page 437, 186 is the double vertical bar and 199 the left end of the separator. Both
  // would be overwritten if the line ran on past its end.
  EXPECT_EQ(CharAt(80, 5), 186);
  EXPECT_EQ(CharAt(1, 6), 199);
}

TEST_F(ChooserTest, ListsThatDoNotFitTheHeapAreCutAndTheUserIsTold) {
  // A heap too small for 400 entries.
  const auto start_small = [&](const char* script) {
    // Repeats the steps of StartIn that matter here, because StartIn offers no way to set the heap
    // size.
    Start(script, 24 * 1024);
    platform::MapDrive('A', temp.path().string());
    ASSERT_EQ(platform::DosChangeDirectory("A:\\"), platform::DosError::kNone);
    config::DriveCount = 3;
    ASSERT_TRUE(screen::AllocSavedTextScreen());
  };
  std::vector<std::string> names;
  for (int i = 0; i < 400; ++i) names.push_back("datei" + std::to_string(1000 + i) + ".VEK");
  Files(names);
  // The x answers the message about memory and {End} goes to the last entry that was kept.
  start_small("x{End}");
  std::string message;
  Host().SetOnPresent([&] {
    // Only the first sighting is stored; the message is gone again by the time the script is used
    // up.
    if (message.empty() && Row(2).find("Platz im Hauptspeicher") != std::string::npos) message = Text(2, 2, 38);
  });
  ShowChooser();
  EXPECT_EQ(message, "  Platz im Hauptspeicher reicht nicht ");
  ASSERT_FALSE(Host().Beeps().empty());
  EXPECT_EQ(Host().Beeps().front(), (platform::headless::Beep{2000, 500}));
  const std::string last = Highlighted().name;  // the last entry that fitted
  EXPECT_EQ(last.substr(0, 5), "datei");
  // The names run from datei1000 to datei1399 and are shown with eight characters, so a complete
  // list would end in datei139. Anything smaller means that the list was cut.
  EXPECT_LT(last, "datei139");
  // Everything the scan took is given back.
  start_small("x{Esc}");
  // Measured after the start and before the scan, so any list memory still held after {Esc} would
  // make the largest block smaller.
  const uint32_t free_before = platform::LargestFreeBlock();
  EXPECT_TRUE(Choose().cancelled);
  EXPECT_EQ(platform::LargestFreeBlock(), free_before);
}

}  // namespace
