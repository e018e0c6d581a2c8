// Printing result screens as a user does it: onto PDF pages, read back with
// poppler's pdftotext (as text, by position) and pdftoppm (as pixels).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "config/settings.h"
#include "e2e/e2e_support.h"
#include "form_keys.h"
#include "platform/cp437.h"
#include "platform/temp_directory.h"
#include "screen/colours.h"

namespace {

namespace fs = std::filesystem;
using e2e::RunProgram;
using e2e::RunResult;
using testing_support::ReadHostFile;
using testing_support::WriteHostFile;

const auto& Vec = testing_support::VectorKeys;

// Two skew lines in space: fractions, "α = 50.768°", "ß", "ä" and box characters.
const std::string kSkewLines = "{Enter}s{Enter}{Enter}" + Vec({"0", "0", "0"}) + Vec({"1", "2", "0"}) +
                               Vec({"0", "0", "1"}) + Vec({"0", "1", "1"}) + "{Enter}";
// The heading with an exponent, as typed and as printed.
constexpr const char* kHeading = "Übung: t^2 + 1 für α, 90° ß";
constexpr const char* kPrintedHeading = "Übung: t2 + 1 für α, 90° ß";
constexpr int kExponentColumn = 8;  // of the "2" in the printed heading
constexpr int kDigitColumn = 12;    // of the "1" beside it

// A key waiting while the printer gets its bytes asks whether to abort: the
// key is taken and the next one answers. F5 means nothing in the result menu.
std::string KeysTypedAhead(int pairs) {
  std::string keys;
  for (int i = 0; i < pairs; ++i) keys += "{F5}{F5}";
  return keys;
}

// Prints the result screen with the heading.
std::string PrintKeys(const std::string& heading) { return "d" + heading + "{Enter}" + KeysTypedAhead(40); }

constexpr double kLeftEdgePt = 18;
constexpr double kLinePt = 12;
constexpr int kDpi = 144;
constexpr double kPixelsPerPt = kDpi / 72.0;

struct PrinterSettings {
  uint8_t type = 0;  // 0 needle, 1 laser
  uint8_t margin = 30;
  int shortened_entry = 0;  // a control code cut to `kept_bytes`
  size_t kept_bytes = 0;
  uint8_t form_feed_character = 0;  // a character the table turns into a form feed
  uint16_t port = 0;                // 0: LPT1
};

std::string ConfigFile(const PrinterSettings& s) {
  screen::SetDefaultColours();
  config::SetDefaultPrinterSettings();
  config::PrinterType = s.type;
  config::LeftMargin = s.margin;
  if (s.shortened_entry > 0)
    config::ControlCodes[s.type][static_cast<size_t>(s.shortened_entry - 1)].resize(s.kept_bytes);
  if (s.form_feed_character != 0) config::PrinterCharTable[s.form_feed_character] = '\f';
  config::PrinterNumber = s.port;
  config::ConfigRecord record;
  config::FillConfigRecord(record);
  return std::string(record.begin(), record.end());
}

// One word as pdftotext -bbox reports it, in points from the top left corner.
struct Word {
  double x = 0;
  double top = 0;
  std::string text;
};
using WordPage = std::vector<Word>;

double Attribute(const std::string& line, const std::string& name) {
  const size_t at = line.find(name + "=\"");
  return at == std::string::npos ? -1 : std::atof(line.c_str() + at + name.size() + 2);
}

std::string Unescaped(std::string text) {
  // clang-format off
  const std::array<std::pair<std::string, std::string>, 4> entities = {
      {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}}};
  // clang-format on
  for (const auto& [entity, character] : entities) {
    for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
      text.replace(at, entity.size(), character);
    }
  }
  return text;
}

std::vector<WordPage> ReadWords(const fs::path& pdf) {
  std::vector<WordPage> pages;
  std::istringstream lines(e2e::CommandOutput("pdftotext -bbox " + e2e::ShellQuote(pdf.string()) + " - 2>/dev/null"));
  for (std::string line; std::getline(lines, line);) {
    if (line.find("<page ") != std::string::npos) pages.emplace_back();
    const size_t open = line.find("\">");
    if (line.find("<word ") == std::string::npos || pages.empty() || open == std::string::npos) continue;
    const size_t close = line.find("</word>");
    pages.back().push_back(
        {Attribute(line, "xMin"), Attribute(line, "yMin"), Unescaped(line.substr(open + 2, close - open - 2))});
  }
  return pages;
}

// A printed row as pdftotext gives it back: the column it starts in and its
// characters without the blanks. pdftotext joins characters a narrow gap
// apart into one word, so the blanks between them are not known; the columns
// of every character are checked by the page layout's own tests.
struct PrintedRow {
  long first_column = -1;  // -1: an empty row
  std::string text;
  friend bool operator==(const PrintedRow&, const PrintedRow&) = default;
};

void PrintTo(const PrintedRow& row, std::ostream* out) { *out << row.first_column << ":" << row.text; }

std::string WithoutBlanks(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c != ' ') out += c;
  }
  return out;
}

// The page's rows, counted from its first printed row.
std::vector<PrintedRow> PageRows(const WordPage& words, double pitch_pt) {
  double first_top = 1e9;
  for (const Word& w : words) first_top = std::min(first_top, w.top);
  std::map<long, std::vector<Word>> lines;
  for (const Word& w : words) lines[std::lround((w.top - first_top) / kLinePt)].push_back(w);
  std::vector<PrintedRow> rows;
  for (auto& [index, line] : lines) {
    std::sort(line.begin(), line.end(), [](const Word& a, const Word& b) { return a.x < b.x; });
    rows.resize(static_cast<size_t>(index) + 1);
    rows.back().first_column = std::lround((line.front().x - kLeftEdgePt) / pitch_pt);
    for (const Word& w : line) rows.back().text += WithoutBlanks(w.text);
  }
  return rows;
}

PrintedRow RowOf(const std::string& line) {
  const size_t first = line.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return {static_cast<long>(first), WithoutBlanks(line)};
}

// What the printer gets of screen rows 3 to 22, after the margin and the heading.
std::vector<PrintedRow> ExpectedRows(const std::string& screen, uint8_t margin, const std::string& heading) {
  std::vector<PrintedRow> rows = {RowOf(std::string(margin, ' ') + heading)};
  std::istringstream lines(screen);
  int row = 0;
  for (std::string line; std::getline(lines, line);) {
    if (++row < 3 || row > 22) continue;
    std::string printed = platform::Utf8ToCp437(line);
    for (char& c : printed) {
      if (static_cast<uint8_t>(c) < 32) c = '_';
      if (row == 22 && c == '\xB3') c = '|';
    }
    rows.push_back(RowOf(std::string(margin, ' ') + platform::Cp437ToUtf8(printed)));
  }
  while (!rows.empty() && rows.back().first_column < 0) rows.pop_back();
  return rows;
}

// The first page in grey, from pdftoppm.
struct GreyPage {
  int width = 0;
  int height = 0;
  std::string pixels;
  bool Ink(int x, int y) const { return static_cast<uint8_t>(pixels[static_cast<size_t>(y * width + x)]) < 128; }
};

GreyPage Rasterize(const fs::path& pdf) {
  const fs::path out = pdf.parent_path() / "page";
  const std::string command = "pdftoppm -gray -r " + std::to_string(kDpi) + " -f 1 -l 1 -singlefile " +
                              e2e::ShellQuote(pdf.string()) + " " + e2e::ShellQuote(out.string());
  std::system(command.c_str());
  const std::string pgm = ReadHostFile(out.string() + ".pgm");
  GreyPage page;
  int maximum = 0;
  std::istringstream header(pgm);
  std::string magic;
  header >> magic >> page.width >> page.height >> maximum;
  const size_t start = static_cast<size_t>(header.tellg()) + 1;
  if (magic == "P5" && pgm.size() >= start + static_cast<size_t>(page.width * page.height))
    page.pixels = pgm.substr(start);
  return page;
}

// Ink of one character cell in a band of rows: its topmost and lowest pixel row.
struct InkRows {
  int top = -1;
  int bottom = -1;
};

InkRows CellInk(const GreyPage& page, int column, double pitch_pt, double band_top_pt) {
  InkRows ink;
  const int x0 = static_cast<int>((kLeftEdgePt + column * pitch_pt) * kPixelsPerPt);
  const int x1 = static_cast<int>((kLeftEdgePt + (column + 1) * pitch_pt) * kPixelsPerPt);
  const int y0 = static_cast<int>((band_top_pt - 2) * kPixelsPerPt);
  const int y1 = static_cast<int>((band_top_pt + kLinePt) * kPixelsPerPt);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (!page.Ink(x, y)) continue;
      if (ink.top < 0) ink.top = y;
      ink.bottom = y;
    }
  }
  return ink;
}

int LeftmostInk(const GreyPage& page) {
  for (int x = 0; x < page.width; ++x) {
    for (int y = 0; y < page.height; ++y) {
      if (page.Ink(x, y)) return x;
    }
  }
  return -1;
}

TEST(PrintingE2E, TheResultScreenOnAPdfPageByDefault) {
  struct Case {
    const char* name;
    PrinterSettings settings;
    double pitch_pt;  // condensed: 17.14 characters per inch on the needle printer, 16 on the laser printer
  };
  // clang-format off
  const Case cases[] = {
      {"needle printer, margin 30", {0, 30}, 72.0 * 7 / 120},
      {"laser printer, margin 30", {1, 30}, 4.5},
      {"needle printer, margin 0", {0, 0}, 72.0 * 7 / 120},
      // ESC & k 0 W cut to ESC & k 0: the next code's ESC ends it.
      {"laser printer, margin 0, unidirectional code shortened", {1, 0, 12, 5}, 4.5},
      // ESC U 4 cut to ESC U: it takes the carriage return after it.
      {"needle printer, bidirectional code shortened", {0, 30, 11, 2}, 72.0 * 7 / 120},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RunResult result =
        RunProgram(kSkewLines + PrintKeys(kHeading), {}, {{"VEKRAUM.CFG", ConfigFile(c.settings)}});
    EXPECT_EQ(result.exit_code, 3);
    EXPECT_EQ(e2e::CompareGolden("lines_space_skew_fractions.txt", result.screen), "");
    ASSERT_EQ(result.files.count("LPT1-001.PDF"), 1U);
    testing_support::TempDirectory temp;
    const fs::path pdf = temp / "LPT1-001.PDF";
    WriteHostFile(pdf, result.files.at("LPT1-001.PDF"));

    const std::vector<WordPage> pages = ReadWords(pdf);
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_EQ(PageRows(pages[0], c.pitch_pt), ExpectedRows(result.screen, c.settings.margin, kPrintedHeading));

    // The exponent sits higher than its line and is smaller; the margin is where the settings put it.
    const GreyPage page = Rasterize(pdf);
    ASSERT_FALSE(page.pixels.empty());
    double heading_top = 1e9;
    for (const Word& w : pages[0]) heading_top = std::min(heading_top, w.top);
    const InkRows exponent = CellInk(page, c.settings.margin + kExponentColumn, c.pitch_pt, heading_top);
    const InkRows digit = CellInk(page, c.settings.margin + kDigitColumn, c.pitch_pt, heading_top);
    ASSERT_GE(exponent.top, 0);
    ASSERT_GE(digit.top, 0);
    EXPECT_LE(exponent.top, digit.top);
    EXPECT_LT(exponent.bottom, digit.bottom - 2 * kPixelsPerPt);
    EXPECT_LT(exponent.bottom - exponent.top, 0.8 * (digit.bottom - digit.top));
    const double margin_px = (kLeftEdgePt + c.settings.margin * c.pitch_pt) * kPixelsPerPt;
    EXPECT_NEAR(LeftmostInk(page), margin_px, 2.0);
  }
}

// The settings allow margins up to 99, wider than the condensed line leaves
// room for: the page moves left as far as needed, and every line stays whole.
TEST(PrintingE2E, AWideMarginMovesThePageLeftInsteadOfTearingLines) {
  struct Case {
    PrinterSettings settings;
    double pitch_pt;
    uint8_t kept_margin;  // 137 or 128 columns less the 80 of a row
  };
  const Case cases[] = {
      {{0, 70}, 72.0 * 7 / 120, 57},
      {{1, 99}, 4.5, 48},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings.margin);
    const RunResult result =
        RunProgram(kSkewLines + PrintKeys("Breiter Rand"), {}, {{"VEKRAUM.CFG", ConfigFile(c.settings)}});
    ASSERT_EQ(result.files.count("LPT1-001.PDF"), 1U);
    testing_support::TempDirectory temp;
    WriteHostFile(temp / "a.pdf", result.files.at("LPT1-001.PDF"));
    const std::vector<WordPage> pages = ReadWords(temp / "a.pdf");
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_EQ(PageRows(pages[0], c.pitch_pt), ExpectedRows(result.screen, c.kept_margin, "BreiterRand"));
  }
}

// A stand-in for CUPS' lp, first on PATH: keeps each document it is given as
// job-N.pdf in its directory, says `complaint` on its standard error and
// ends with `exit_status`.
class FakeLp {
 public:
  FakeLp(int exit_status, const std::string& complaint) : old_path_(std::getenv("PATH")) {
    const std::string dir = temp_.path().string();
    WriteHostFile(temp_ / "lp", "#!/bin/sh\nn=$(ls '" + dir + "' | grep -c '^job')\ncat > '" + dir +
                                    "'/job-$n.pdf\necho '" + complaint + "' >&2\nexit " + std::to_string(exit_status) +
                                    "\n");
    fs::permissions(temp_ / "lp", fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    ::setenv("PATH", (dir + ":" + old_path_).c_str(), 1);
  }
  ~FakeLp() { ::setenv("PATH", old_path_.c_str(), 1); }
  FakeLp(const FakeLp&) = delete;
  FakeLp& operator=(const FakeLp&) = delete;

  std::vector<fs::path> Jobs() const {
    std::vector<fs::path> jobs;
    for (const auto& entry : fs::directory_iterator(temp_.path())) {
      if (entry.path().filename().string().starts_with("job")) jobs.push_back(entry.path());
    }
    std::sort(jobs.begin(), jobs.end());
    return jobs;
  }

 private:
  testing_support::TempDirectory temp_;
  std::string old_path_;
};

std::string FirstRowText(const WordPage& page) {
  const std::vector<PrintedRow> rows = PageRows(page, 72.0 * 7 / 120);
  return rows.empty() ? "" : rows.front().text;
}

TEST(PrintingE2E, PrintCommandGetsAPdfPerPrintWithAPagePerFormFeed) {
  const FakeLp lp(0, "");
  // "#" goes to the printer as a form feed.
  PrinterSettings settings;
  settings.form_feed_character = '#';
  const RunResult result = RunProgram(kSkewLines + PrintKeys("Seite 1#Seite 2") + PrintKeys("Zweiter"),
                                      {"--lpt1=pdf|lp"}, {{"VEKRAUM.CFG", ConfigFile(settings)}});
  EXPECT_EQ(result.exit_code, 3);
  EXPECT_EQ(e2e::CompareGolden("lines_space_skew_fractions.txt", result.screen), "");
  EXPECT_EQ(result.files.size(), 1U);  // VEKRAUM.CFG: nothing printed to a file
  const std::vector<fs::path> jobs = lp.Jobs();
  ASSERT_EQ(jobs.size(), 2U);
  EXPECT_EQ(ReadHostFile(jobs[0]).substr(0, 5), "%PDF-");
  const std::vector<WordPage> first = ReadWords(jobs[0]);
  const std::vector<WordPage> second = ReadWords(jobs[1]);
  ASSERT_EQ(first.size(), 2U);
  ASSERT_EQ(second.size(), 1U);
  EXPECT_EQ(FirstRowText(first[0]), "Seite1");
  EXPECT_EQ(FirstRowText(first[1]), "Seite2");
  EXPECT_EQ(FirstRowText(second[0]), "Zweiter");
}

// Every {snap} writes the screen as it is when the program asks for the next
// key: one of them catches the error window, however many keys the abort
// questions took before.
std::string KeysWithSnaps(int pairs) {
  std::string keys;
  for (int i = 0; i < pairs; ++i) keys += "{F5}{F5}{snap}";
  return keys;
}

bool AnySnapShows(const RunResult& result, const std::string& text) {
  for (const auto& [name, content] : result.files) {
    if (name.starts_with("shot-") && name.ends_with(".txt") && content.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(PrintingE2E, AFailedPrintShowsTheErrorWindowWithItsReasonWhenTheJobEnds) {
  const FakeLp lp(1, "lp: Drucker nicht gefunden");
  struct Case {
    const char* destination;
    const char* reason;  // the window's added line
  };
  // clang-format off
  const Case cases[] = {
      {"--lpt1=pdf|lp",                         "lp: Drucker nicht gefunden"},     // fails and says why
      {"--lpt1=pdf|lp-gibt-es-nicht",           "Befehl nicht gefunden"},
      {"--lpt1=/dev/full",                      "Platz reicht nicht"},
      {"--lpt1=|cat >/dev/full",                "cat: write error: No space left"},
      {"--lpt1=pdf|true",                       "Befehl hat nicht alles gelesen"},  // reads nothing, exits 0
      {"--lpt1=|true",                          "Befehl hat nicht alles gelesen"},
      {"--lpt1=pdf|cat >/dev/null; exit 4",     "Befehl endete mit Fehler 4"},
      {"--lpt1=pdf|cat >/dev/null; kill -9 $$", "Befehl abgebrochen (Signal 9)"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.destination);
    const RunResult result =
        RunProgram(kSkewLines + "dTest{Enter}" + KeysWithSnaps(30), {c.destination, "--snap=shot"});
    EXPECT_EQ(result.exit_code, 3);
    EXPECT_TRUE(AnySnapShows(result, "Drucker - Fehler"));
    EXPECT_TRUE(AnySnapShows(result, "Ein/Ausgabe-Fehler"));
    EXPECT_TRUE(AnySnapShows(result, c.reason));
    EXPECT_FALSE(AnySnapShows(result, "Gedruckt"));
    // The key that closes it brings the result back as it was.
    EXPECT_EQ(e2e::CompareGolden("lines_space_skew_fractions.txt", result.screen), "");
  }
}

// A file system that is full: a small tmpfs, mounted in a namespace of its own.
TEST(PrintingE2E, AFullFileSystemShowsTheErrorWindow) {
  if (std::system("unshare -rm true >/dev/null 2>&1") != 0) GTEST_SKIP() << "no mount namespace for a small tmpfs";
  testing_support::TempDirectory temp;
  fs::create_directory(temp / "voll");
  const std::string program = std::string(VEKRAUM_BINARY) + " --host=headless --keys=" +
                              e2e::ShellQuote(kSkewLines + "dTest{Enter}" + KeysWithSnaps(30)) +
                              " --snap=shot --dump=screen.txt" + " --lpt1=voll/druck.pdf";
  const std::string inside =
      "mount -t tmpfs -o size=64k tmpfs voll && head -c 1M /dev/zero >voll/fill 2>/dev/null; exec " + program;
  std::system(("cd " + e2e::ShellQuote(temp.path().string()) + " && unshare -rm sh -c " + e2e::ShellQuote(inside) +
               " >/dev/null 2>&1")
                  .c_str());
  RunResult result;
  for (const auto& entry : fs::directory_iterator(temp.path())) {
    if (entry.is_regular_file()) result.files[entry.path().filename().string()] = ReadHostFile(entry.path());
  }
  EXPECT_TRUE(AnySnapShows(result, "Drucker - Fehler"));
  EXPECT_TRUE(AnySnapShows(result, "Platz reicht nicht"));
  EXPECT_EQ(e2e::CompareGolden("lines_space_skew_fractions.txt", ReadHostFile(temp / "screen.txt")), "");
}

// A print is done only when its command has ended: meanwhile a window says
// that it is being handed over, Esc gives it up, and a late failure is told.
// The waiting reads keys one at a time, so a snap comes before every key.
TEST(PrintingE2E, APrintCommandIsWaitedForAndEscAbandonsIt) {
  struct Case {
    const char* destination;
    const char* key;    // typed while the print runs and is handed over
    const char* shown;  // in some snap after the print
  };
  // clang-format off
  const Case cases[] = {
      {"--lpt1=pdf|cat >/dev/null; sleep 1; echo kaputt >&2; exit 1", "{F5}", "kaputt"},
      {"--lpt1=pdf|cat >/dev/null; sleep 1", "{F5}", "an »cat >/dev/null; sleep 1« übergeben"},
      {"--lpt1=pdf|cat >/dev/null; sleep 60", "{Esc}", "Übergabe abgebrochen"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.destination);
    std::string keys;
    for (int i = 0; i < 120; ++i) keys += std::string(c.key) + "{snap}";
    const RunResult result = RunProgram(kSkewLines + "dTest{Enter}" + keys, {c.destination, "--snap=shot"});
    EXPECT_TRUE(AnySnapShows(result, "Druck wird übergeben  (Abbruch mit ESC)"));
    EXPECT_TRUE(AnySnapShows(result, c.shown));
  }
}

// Every print says where it went; each port has numbered files of its own.
TEST(PrintingE2E, APrintSaysWhereItWent) {
  const FakeLp lp(0, "");
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    uint16_t port;
    const char* note;
    const char* file;  // written in the start directory
  };
  const Case cases[] = {
      {"LPT1 by default", {}, 0, "Gedruckt: LPT1-001.PDF", "LPT1-001.PDF"},
      {"LPT2 by default", {}, 1, "Gedruckt: LPT2-001.PDF", "LPT2-001.PDF"},
      {"LPT3 by default", {}, 2, "Gedruckt: LPT3-001.PDF", "LPT3-001.PDF"},
      {"LPT2 to a file", {"--lpt2=blatt.pdf"}, 1, "Gedruckt: blatt.pdf", "blatt.pdf"},
      {"LPT3 to lp", {"--lpt3=pdf|lp"}, 2, "an »lp« übergeben", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrinterSettings settings;
    settings.port = c.port;
    std::vector<std::string> arguments = c.arguments;
    arguments.emplace_back("--snap=shot");
    const RunResult result =
        RunProgram(kSkewLines + "dTest{Enter}" + KeysWithSnaps(30), arguments, {{"VEKRAUM.CFG", ConfigFile(settings)}});
    EXPECT_TRUE(AnySnapShows(result, c.note));
    EXPECT_FALSE(AnySnapShows(result, "Drucker - Fehler"));
    if (*c.file != 0) {
      ASSERT_EQ(result.files.count(c.file), 1U);
      EXPECT_EQ(result.files.at(c.file).substr(0, 5), "%PDF-");
    }
  }
}

// The heading is the document's title.
TEST(PrintingE2E, ThePdfIsTitledWithTheHeading) {
  const RunResult result = RunProgram(kSkewLines + PrintKeys("Übung 3"));
  ASSERT_EQ(result.files.count("LPT1-001.PDF"), 1U);
  testing_support::TempDirectory temp;
  WriteHostFile(temp / "a.pdf", result.files.at("LPT1-001.PDF"));
  EXPECT_NE(
      e2e::CommandOutput("pdfinfo " + e2e::ShellQuote((temp / "a.pdf").string())).find("Title:           Übung 3"),
      std::string::npos);
}

}  // namespace
