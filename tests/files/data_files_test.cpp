/*
 * Drives the saving, loading and deleting of vector files by scripted keys in a temporary
 * directory and checks the files, the screen and the beeps that result. A test first calls StartIn
 * with its keys, then lays out the files it needs, then calls the function, which takes its
 * answers from the script. Where a prompt itself is to be examined, the script ends early and
 * RunUntilScriptUsedUp leaves the screen as it stood. The byte layout of a single record is
 * checked first, because the save and load tests build their expected files from the same records.
 */
#include "files/data_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "files/files_fixture.h"
#include "platform/cp437.h"
#include "screen/windows.h"

namespace {

using files_test::FilesTest;
using files_test::Number;
using files_test::RecordBytes;
using files_test::RecordsOf;
using files_test::SameVector;
using files_test::Vec;
using testing_support::RunUntilScriptUsedUp;

// The cast to uint8_t comes first because a plain char may be signed: 0xA0 could be negative and b
// >> 4 would index outside the digits. The space goes before each byte except the first, so the
// bytes 0F A0 give "0F A0" without a trailing blank.
std::string Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : bytes) {
    const auto b = static_cast<uint8_t>(c);
    if (!out.empty()) out += ' ';
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

TEST(VectorRecord, EachComponentIsFourteenBytesAtItsPlace) {
  struct Case {
    exact::ExactNumber number;
    const char* bytes;  // numerator, denominator, 6-byte real
  };
  // Integers are stored low byte first, so 258 = 0x102 starts 02 01. In the real, the first byte
  // is the exponent, 81 for 1 and 80 for 1/2, and the top bit of the last byte is the sign. -3/4
  // thus ends in C0, sign 80 plus mantissa 40, and 258 = 2^8 * 1.0078125 has exponent 81 + 8 = 89
  // and mantissa 01.
  const Case cases[] = {
      {Number(1), "01 00 00 00 01 00 00 00 81 00 00 00 00 00"},
      {Number(-1), "FF FF FF FF 01 00 00 00 81 00 00 00 00 80"},
      {Number(1, 2), "01 00 00 00 02 00 00 00 80 00 00 00 00 00"},
      {Number(-3, 4), "FD FF FF FF 04 00 00 00 80 00 00 00 00 C0"},
      {Number(0), "00 00 00 00 01 00 00 00 00 00 00 00 00 00"},
      {Number(258), "02 01 00 00 01 00 00 00 89 00 00 00 00 01"},
  };
  for (int k = 0; k < exact::kVectorSize; ++k) {
    for (const Case& c : cases) {
      // The other four components hold 7, whose 14 bytes differ from those of each case, so a
      // component written at the wrong offset shows up in its neighbour.
      exact::Vector v = files_test::Filled(7);
      v[static_cast<size_t>(k)] = c.number;
      const std::string record = RecordBytes(v);
      // This has to stop the test: on a shorter record the substr calls below could throw. 70 is
      // five components of 14 bytes.
      ASSERT_EQ(record.size(), 70u);
      EXPECT_EQ(Hex(record.substr(static_cast<size_t>(14 * k), 14)), c.bytes) << "component " << k + 1;
      // The others keep their own bytes, the scratch components included.
      EXPECT_EQ(Hex(record.substr(static_cast<size_t>(14 * ((k + 1) % 5)), 14)),
                "07 00 00 00 01 00 00 00 83 00 00 00 00 60");
      const files::VectorRecord bytes = files::VectorToRecord(v);
      EXPECT_TRUE(SameVector(files::VectorFromRecord(bytes), v));
    }
  }
}

// --- Saving ----------------------------------------------------------------

class SaveTest : public FilesTest {
 protected:
  void Save() { files::SaveTaskData(first, second, result_a, result_b); }

  // Only the first three vectors of each object belong in the file. The 55, 66, 77 and 88 vectors
  // are markers that would spoil the comparison if they were written, while the 9, 8 and 4, 4 in
  // the scratch components must be stored.
  exact::VectorBlock first{Vec(1, 2, 3, 9, 8), Vec(4, 5, 6), Vec(-7, 0, 1), Vec(55, 55, 55), Vec(66, 66, 66)};
  exact::VectorBlock second{Vec(0, 1, 0), Vec(1, 0, 0, 4, 4), Vec(0, 0, 1), Vec(77, 77, 77), Vec(88, 88, 88)};
  exact::Vector result_a{};
  exact::Vector result_b{};
};

TEST_F(SaveTest, InputFileHoldsThreeVectorsOfEachObjectAndResultFileTheNonZeroResults) {
  struct Case {
    exact::Vector a, b;
    std::vector<exact::Vector> results;  // empty: no result file
  };
  const Case cases[] = {
      {Vec(0, 0, 0), Vec(0, 0, 0), {}},
      {Vec(0, 0, 0, 5, 5), Vec(0, 0, 0), {}},  // zero over the three coordinates
      {Vec(0, 0, 0), Vec(1, 2, 3), {Vec(1, 2, 3)}},
      {Vec(1, 0, 0), Vec(0, 0, 0), {Vec(1, 0, 0)}},
      {Vec(1, 0, 0), Vec(0, 0, 2), {Vec(1, 0, 0), Vec(0, 0, 2)}},
  };
  for (const Case& c : cases) {
    StartIn("KREIS{Enter}");
    result_a = c.a;
    result_b = c.b;
    Save();
    const std::string input = Read("KREIS.VEK");
    // Six vectors of 70 bytes.
    EXPECT_EQ(input.size(), 420u);
    EXPECT_EQ(input, RecordsOf({first[0], first[1], first[2], second[0], second[1], second[2]}));
    if (c.results.empty()) {
      // The complete directory is compared here, so even an empty result file would be noticed.
      EXPECT_EQ(Names(), std::vector<std::string>{"KREIS.VEK"});
    } else {
      EXPECT_EQ(Read("KREIS.ERG"), RecordsOf(c.results));
    }
    EXPECT_EQ(files::CurrentFileName, "KREIS");
    EXPECT_EQ(screen::WindowDepth(), 0);
    // A KREIS.VEK left over would bring up the overwrite question in the next case, whose script
    // has no key for it, and an old KREIS.ERG could pass for a new one. Removing a file that does
    // not exist is no error.
    std::filesystem::remove(temp / "KREIS.VEK");
    std::filesystem::remove(temp / "KREIS.ERG");
  }
}

// The two files of a name always belong together: results of zero leave no
// result file of an earlier task behind.
TEST_F(SaveTest, AResultFileOfAnEarlierSaveIsRemovedWhenTheNewResultsAreZero) {
  StartIn("KREIS{Enter}j");
  // The single "j" in the script has to cover both old files: the result file goes without a
  // question of its own.
  Write("KREIS.VEK", "old");
  Write("KREIS.ERG", "old results");
  Save();
  EXPECT_EQ(Read("KREIS.VEK").size(), 420u);
  EXPECT_FALSE(std::filesystem::exists(temp / "KREIS.ERG"));
}

TEST_F(SaveTest, NamePrompt) {
  // A refused name stays in the field. "A:" therefore has to be erased with {BS} or {C-Y} before a
  // new name is typed, while "DATEN\" is simply continued to "DATEN\A", which lands in
  // DATEN/A.VEK. Each 1000 in beeps stands for one refused key or one refused {Enter}.
  struct Case {
    const char* proposed;
    const char* script;
    const char* saved;  // relative host path; empty: nothing saved
    std::vector<uint32_t> beeps;
  };
  // clang-format off
  const Case cases[] = {
      {"", "{Enter}A{Enter}", "A.VEK", {1000}},             // an empty name beeps and stays
      {"", "A:{Enter}{BS}{BS}A{Enter}", "A.VEK", {1000}},   // only a drive: no name either
      {"", "A:\\{Enter}{C-Y}A{Enter}", "A.VEK", {1000}},
      {"", "DATEN\\{Enter}A{Enter}", "DATEN/A.VEK", {1000}},  // only a directory
      {"", "A:DATEN\\{Enter}A{Enter}", "DATEN/A.VEK", {1000}},
      {"", "A.B{Enter}", "AB.VEK", {1000}},                 // a point cannot be typed
      {"", "Kreis-2{Enter}", "Kreis-2.VEK", {}},            // the case is kept
      {"ALT", "{Enter}", "ALT.VEK", {}},                    // the name of the last save is proposed
      {"ALT", "{BS}{BS}{BS}NEU{Enter}", "NEU.VEK", {}},
      {"", "A:\\DATEN\\KREIS{Enter}", "DATEN/KREIS.VEK", {}},
      {"", "abcdefghijklmnopqrstuvwxyz{Enter}", "abcdefghijklmnopqrstuvwxy.VEK", {1000}},  // cut at 25
      {"ALT", "{Esc}", "", {}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    StartIn(c.script);
    // Some cases save into DATEN, so it is emptied along with the rest; an A.VEK from an earlier
    // case would otherwise raise the overwrite question and use up keys meant for the name.
    std::filesystem::remove_all(temp / "DATEN");
    std::filesystem::create_directory(temp / "DATEN");
    for (const std::string& name : Names()) {
      if (name != "DATEN") std::filesystem::remove(temp / name);
    }
    files::CurrentFileName = c.proposed;
    Save();
    if (*c.saved == '\0') {
      EXPECT_EQ(Names(), std::vector<std::string>{"DATEN"});
      // After {Esc} the proposed name must survive, ready for the next save.
      EXPECT_EQ(files::CurrentFileName, c.proposed);
    } else {
      EXPECT_EQ(Read(c.saved).size(), 420u);
    }
    EXPECT_EQ(BeepFrequencies(), c.beeps);
  }
}

TEST_F(SaveTest, PromptAndOverwriteQuestionOnTheScreen) {
  // Without {Enter} the keys run out while the name prompt is still open, so its frame and the
  // typed text can be read from the screen.
  StartIn("KREIS");
  RunUntilScriptUsedUp([&] { Save(); });
  EXPECT_EQ(Text(1, 21, 40), "╔═══════════ Daten speichern ══════════╗");
  EXPECT_EQ(Text(1, 22, 40), "║                                      ║");
  EXPECT_EQ(Text(1, 23, 40), "║ Dateiname: KREIS                     ║");
  EXPECT_EQ(Text(1, 25, 40), "╚════════════ Taste drücken ═══════════╝");
  EXPECT_EQ(AttrAt(3, 23), 0x71);

  StartIn("KREIS{Enter}");
  Write("KREIS.VEK", "old");
  RunUntilScriptUsedUp([&] { Save(); });
  EXPECT_EQ(Text(6, 20, 27), "╔═════════════════════════╗");
  EXPECT_EQ(Text(6, 21, 27), "║ Datei schon vorhanden ! ║");
  EXPECT_EQ(Text(6, 22, 27), "║ Überschreiben (J/N)  ?  ║");
  EXPECT_EQ(Text(6, 23, 27), "╚═════════════════════════╝");
  EXPECT_EQ(AttrAt(8, 21), 0x4F);
  EXPECT_EQ(BeepFrequencies(), std::vector<uint32_t>{1000});
}

TEST_F(SaveTest, OverwriteQuestion) {
  // "n" returns to the prompt with KREIS still in the field: typing X makes KREISX, which exists
  // too and brings a second question and a second beep. A key that is no answer, such as "x",
  // beeps at 2000 and leaves the question open, so {Esc} can still end it.
  struct Case {
    const char* script;
    bool overwritten;
    const char* also_saved;
    std::vector<uint32_t> beeps;
  };
  // clang-format off
  const Case cases[] = {
      {"KREIS{Enter}j", true, nullptr, {1000}},
      {"KREIS{Enter}J", true, nullptr, {1000}},
      {"KREIS{Enter}{Esc}", false, nullptr, {1000}},
      {"KREIS{Enter}x{Esc}", false, nullptr, {1000, 2000}},
      {"KREIS{Enter}n{C-Y}NEU{Enter}", false, "NEU.VEK", {1000}},  // "N" goes back to the name
      {"KREIS{Enter}nX{Enter}j", false, "KREISX.VEK", {1000, 1000}},  // asked again for the new name
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    StartIn(c.script);
    for (const std::string& name : Names()) std::filesystem::remove(temp / name);
    Write("KREIS.VEK", "old");
    Write("KREISX.VEK", "old");
    Save();
    // The untouched file is the three letters of "old"; a written one has six records of 70 bytes.
    EXPECT_EQ(Read("KREIS.VEK").size(), c.overwritten ? 420u : 3u);
    if (c.also_saved != nullptr) {
      EXPECT_EQ(Read(c.also_saved).size(), 420u);
    }
    EXPECT_EQ(BeepFrequencies(), c.beeps);
    EXPECT_EQ(screen::WindowDepth(), 0);
  }
}

TEST_F(SaveTest, AFailedWriteShowsMessage21AsksAgainAndLeavesTheOldFile) {
  StartIn("KREIS{Enter}j{Esc}");
  const std::string old(500, 'o');
  Write("KREIS.VEK", old);
  std::string message_row;
  // The message is gone by the time Save returns, so it has to be caught while the screen is being
  // presented. The first sighting is kept.
  Host().SetOnPresent([&] {
    if (message_row.empty() && Row(20).find("Ungültige") != std::string::npos) message_row = Text(13, 20, 54);
  });
  // A file size limit makes the host refuse the write as a full disk would.
  rlimit old_limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  // By default SIGXFSZ ends the process when a write passes the limit. Ignored, the write fails
  // with an error that the program can report.
  const auto old_handler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old_limit;
  // 100 bytes are less than the 420 of an input file. Only the soft limit is lowered, so it can be
  // raised again afterwards without special rights.
  small.rlim_cur = 100;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  Save();
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  ::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(Read("KREIS.VEK"), old);
  // The old name alone may be left: a partly written file under another name would appear here.
  EXPECT_EQ(Names(), std::vector<std::string>{"KREIS.VEK"});
  EXPECT_EQ(message_row, "║ Ungültige Laufwerksbezeichnung oder volle Diskette ║");
  EXPECT_EQ(BeepFrequencies(), (std::vector<uint32_t>{1000, 1500}));
  EXPECT_EQ(screen::WindowDepth(), 0);
}

TEST_F(SaveTest, ADriveWithoutDiskAsksForAnotherNameAndTheScreenComesBack) {
  StartIn("B:\\KREIS{Enter}{C-Y}KREIS{Enter}");
  screen::WriteAt(1, 20, "result screen");
  // These rows lie under the message and the prompt, so they show whether both windows put back
  // what they covered.
  const std::string before = Row(20) + Row(24) + Row(25);
  bool prompt_over_message = false;
  Host().SetOnPresent([&] {
    // Both texts must be seen in the same frame, which proves that the message stays up while the
    // new name is asked for.
    if (Row(20).find("Ungültige") != std::string::npos && Row(23).find("Dateiname:") != std::string::npos) {
      prompt_over_message = true;
    }
  });
  Save();
  EXPECT_TRUE(prompt_over_message);
  EXPECT_EQ(Read("KREIS.VEK").size(), 420u);
  EXPECT_EQ(screen::WindowDepth(), 0);
  EXPECT_EQ(Row(20) + Row(24) + Row(25), before);
  EXPECT_EQ(BeepFrequencies(), std::vector<uint32_t>{1500});
}

// --- Loading ---------------------------------------------------------------

class LoadTest : public FilesTest {
 protected:
  // Records 1..count, record i holding i in every component.
  static std::string Records(int count) {
    std::string bytes;
    for (int i = 1; i <= count; ++i) bytes += RecordBytes(files_test::Filled(i));
    return bytes;
  }
  // What each vector holds after the load: the record number, or 0 for untouched.
  std::vector<int> Contents() const {
    std::vector<int> out;
    for (const exact::VectorBlock* block : {&first, &second}) {
      for (const exact::Vector& v : *block) {
        // Records are numbered from 1, so the filler -1 cannot be mistaken for one and 0 is free
        // to mean untouched. For a loaded vector the first component is enough, as Records gives
        // all components of a record the same number.
        out.push_back(SameVector(v, files_test::Filled(-1)) ? 0 : static_cast<int32_t>(v[0].numerator));
      }
    }
    return out;
  }
  exact::VectorBlock first = Untouched();
  exact::VectorBlock second = Untouched();

 private:
  static exact::VectorBlock Untouched() {
    exact::VectorBlock block;
    block.fill(files_test::Filled(-1));
    return block;
  }
};

TEST_F(LoadTest, RecordsGoToTheObjectsByFileType) {
  // Records of a .VEK file go to first 1-3, then second 1-3, then second 4 and 5, which makes
  // eight the limit. A .ERG file fills second from its start and so ends at five. A partial record
  // at the end is ignored: 3 records and 20 bytes load as 3. One record too many refuses the whole
  // file, and nothing is loaded, not even the records that would fit.
  struct Case {
    const char* name;
    std::string bytes;
    const char* script;
    uint8_t status;
    std::vector<int> contents;  // first 1-5, second 1-5
  };
  const Case cases[] = {
      {"D.VEK", Records(6), "{Enter}", 0, {1, 2, 3, 0, 0, 4, 5, 6, 0, 0}},
      {"D.VEK", Records(2), "{Enter}", 0, {1, 2, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"D.VEK", Records(3) + std::string(20, '\x55'), "{Enter}", 0, {1, 2, 3, 0, 0, 0, 0, 0, 0, 0}},
      {"D.VEK", Records(8), "{Enter}", 0, {1, 2, 3, 0, 0, 4, 5, 6, 7, 8}},
      // More records than the objects hold: no data file of the program; refused after a message.
      {"D.VEK", Records(9), "{Enter}x", 27, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"D.VEK", "", "{Enter}", 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"R.ERG", Records(2), "{Enter}", 0, {0, 0, 0, 0, 0, 1, 2, 0, 0, 0}},
      {"r.erg", Records(5), "{Enter}", 0, {0, 0, 0, 0, 0, 1, 2, 3, 4, 5}},
      {"r.erg", Records(6), "{Enter}x", 27, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"D.VEK", Records(6), "{Esc}", 27, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.bytes.size()) + " " + c.script);
    StartIn(c.script);
    for (const std::string& name : Names()) std::filesystem::remove(temp / name);
    Write(c.name, c.bytes);
    first = second = exact::VectorBlock{};
    // A load leaves vectors without a record as they were, so the results of the previous case
    // must be wiped before Contents can tell loaded from untouched.
    first.fill(files_test::Filled(-1));
    second.fill(files_test::Filled(-1));
    EXPECT_EQ(files::LoadTaskData(first, second), c.status);
    EXPECT_EQ(Contents(), c.contents);
    EXPECT_EQ(BeepFrequencies(), std::vector<uint32_t>{});
  }
}

TEST_F(LoadTest, TheResultListIsChosenWithPageDown) {
  StartIn("{PgDn}{Enter}");
  Write("D.VEK", Records(6));
  Write("R.ERG", Records(1));
  EXPECT_EQ(files::LoadTaskData(first, second), 0);
  EXPECT_EQ(Contents(), (std::vector<int>{0, 0, 0, 0, 0, 1, 0, 0, 0, 0}));
}

TEST_F(LoadTest, AFileThatNoLongerOpensLoadsNothingAndSaysNothing) {
  StartIn("{Enter}");
  Write("D.VEK", Records(6));
  // The file disappears when the screen is first presented, after Write has created it for the
  // list but before the choice can open it. Later calls find nothing to remove, which is harmless.
  Host().SetOnPresent([&] { std::filesystem::remove(temp / "D.VEK"); });
  EXPECT_EQ(files::LoadTaskData(first, second), files::kLoadCancelled);
  EXPECT_EQ(Contents(), std::vector<int>(10, 0));
  EXPECT_EQ(BeepFrequencies(), std::vector<uint32_t>{});
  EXPECT_EQ(screen::WindowDepth(), 0);
}

TEST_F(LoadTest, SavedDataComeBack) {
  // The first {Enter} ends the name prompt of the save, the second picks the only file in the list
  // of the load.
  StartIn("RUND{Enter}{Enter}");
  exact::VectorBlock saved_first{Vec(1, 2, 3, 4, 5), Vec(1, -1, 0), Vec(0, 0, 7)};
  exact::VectorBlock saved_second{Vec(2, 0, 0), Vec(0, 2, 0), Vec(0, 0, 2)};
  // A negative fraction that is no whole number checks that numerator and denominator both survive
  // the round trip.
  saved_first[1][0] = Number(-5, 3);
  files::SaveTaskData(saved_first, saved_second, Vec(0, 0, 0), Vec(0, 0, 0));
  EXPECT_EQ(files::LoadTaskData(first, second), 0);
  for (size_t j = 0; j < 3; ++j) {
    EXPECT_TRUE(SameVector(first[j], saved_first[j])) << j;
    EXPECT_TRUE(SameVector(second[j], saved_second[j])) << j;
  }
  // Positions 3 and 8 are the fourth vector of each object. The save does not store them, so the
  // load must leave them alone.
  EXPECT_EQ(Contents()[3], 0);
  EXPECT_EQ(Contents()[8], 0);
}

// --- Deleting --------------------------------------------------------------

class DeleteTest : public FilesTest {};

TEST_F(DeleteTest, OnlyJDeletesAndItDeletesTheFileThatWasChosen) {
  struct Case {
    const char* script;
    std::vector<std::string> left;
  };
  // All three are shown as "Kreisdat"; the second is "Kreisdaten1.VEK".
  const Case cases[] = {
      {"{Right}{Enter}j", {"Kreisdat.VEK", "Kreisdaten2.VEK"}},
      {"{Right}{Enter}J", {"Kreisdat.VEK", "Kreisdaten2.VEK"}},
      {"{Right}{Enter}n", {"Kreisdat.VEK", "Kreisdaten1.VEK", "Kreisdaten2.VEK"}},
      {"{Right}{Enter}{Esc}", {"Kreisdat.VEK", "Kreisdaten1.VEK", "Kreisdaten2.VEK"}},
      {"{Right}{Enter}{Enter}", {"Kreisdat.VEK", "Kreisdaten1.VEK", "Kreisdaten2.VEK"}},
      {"{Esc}", {"Kreisdat.VEK", "Kreisdaten1.VEK", "Kreisdaten2.VEK"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    StartIn(c.script);
    // {Right} counts on the list holding just the three files written next, so whatever an earlier
    // case left is cleared first.
    for (const std::string& name : Names()) std::filesystem::remove(temp / name);
    for (const char* name : {"Kreisdat.VEK", "Kreisdaten1.VEK", "Kreisdaten2.VEK"}) Write(name, "x");
    files::DeleteChosenFile(files::ChooserKind::DeleteDataFile);
    EXPECT_EQ(Names(), c.left);
    EXPECT_EQ(screen::WindowDepth(), 0);
  }
}

TEST_F(DeleteTest, TheQuestionShowsTheWholeNameBlinking) {
  StartIn("{Enter}");
  Write("KREIS.ERG", "x");
  RunUntilScriptUsedUp([&] { files::DeleteChosenFile(files::ChooserKind::DeleteDataFile); });
  EXPECT_EQ(Text(24, 13, 33), "╔═══════════════════════════════╗");
  EXPECT_EQ(Text(25, 14, 31), " Soll die Datei  KREIS.ERG     ");
  EXPECT_EQ(Text(25, 15, 31), std::string(31, ' '));
  EXPECT_EQ(Text(25, 16, 31), " wirklich gelöscht werden ?    ");
  EXPECT_EQ(Text(25, 18, 31), "          (J/N/Esc) >          ");
  EXPECT_EQ(AttrAt(25, 14), 0x1F);
  // The text begins at column 25 and has 17 characters before the name, so KREIS.ERG stands in
  // columns 42 to 50. The blinking field includes one blank on either side, hence 41 to 51.
  EXPECT_EQ(AttrAt(41, 14), 0xCF);  // ErrorColour with the blink bit
  EXPECT_EQ(AttrAt(51, 14), 0xCF);
  EXPECT_EQ(AttrAt(52, 14), 0x1F);
  // A name longer than a DOS name widens the window instead of wrapping.
  StartIn("{Enter}");
  // 17 characters before the name, 25 for the name and two blanks after it make 44 columns, or 46
  // with the frame. The window starts at column 17 instead of 24 to stay centred.
  Write("Kreisdaten-vom-Montag.VEK", "x");
  RunUntilScriptUsedUp([&] { files::DeleteChosenFile(files::ChooserKind::DeleteDataFile); });
  EXPECT_EQ(Text(18, 14, 44), " Soll die Datei  Kreisdaten-vom-Montag.VEK  ");
  EXPECT_EQ(Text(18, 16, 27), " wirklich gelöscht werden ?");
  EXPECT_EQ(Text(17, 19, 46), "╚════════════════════════════════════════════╝");
  // A control character in the name is shown, not acted on.
  StartIn("{Enter}");
  // With the other files gone, {Enter} can only choose the name with the line feed. If that
  // character were acted on, the rest of the name would spill into row 15, which is checked to be
  // blank.
  for (const std::string& name : Names()) std::filesystem::remove(temp / name);
  Write("a\nb.VEK", "x");
  RunUntilScriptUsedUp([&] { files::DeleteChosenFile(files::ChooserKind::DeleteDataFile); });
  EXPECT_EQ(Text(25, 14, 31), " Soll die Datei  a?b.VEK       ");
  EXPECT_EQ(Text(25, 15, 31), std::string(31, ' '));
}

}  // namespace
