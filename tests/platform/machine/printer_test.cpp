/*
 * Sends bytes to printer ports numbered from 0 (port 0 is LPT1) and checks what reaches a plain
 * file, a PDF file or the input of a shell command. Tests set a destination, print through the
 * BIOS calls, then close the job with EndPrintJobs or ResetPrinters. Commands run on after
 * EndPrintJobs, so their outcome is checked only after a wait. The status query comes first and
 * hands over a failure; PrinterFailure then gives its reason. Destinations and failures are shared
 * by the whole process, hence the reset around each test.
 */
#include "platform/machine/printer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/e2e_support.h"
#include "platform/host.h"
#include "platform/machine/bios_keyboard.h"
#include "platform/machine/file_sync.h"
#include "platform/temp_directory.h"

namespace {

using platform::kPrinterIoError;
using platform::kPrinterReady;
using testing_support::ReadHostFile;
using testing_support::WriteHostFile;
namespace fs = std::filesystem;

// Waits until every print command has ended, as the program does after a print.
void AwaitCommands() {
  while (platform::PrintCommandRunning()) platform::WaitForPrintCommand(1000);
}

class PrinterTest : public ::testing::Test {
 protected:
  // Printer state outlives a test, so it is cleared on both sides. TearDown runs before the temp
  // member is destroyed, so jobs still open are finished while their directory exists.
  void SetUp() override { platform::ResetPrinters(); }
  void TearDown() override { platform::ResetPrinters(); }
  // Returns one status per byte and leaves the job open: calls in a row add to the same job until
  // it is ended.
  static std::vector<uint8_t> Print(uint8_t port, std::string_view text) {
    std::vector<uint8_t> statuses;
    for (const char c : text) statuses.push_back(platform::BiosPrintByte(port, static_cast<uint8_t>(c)));
    return statuses;
  }
  // The files in the job directory, one per job of a "|cat > $(mktemp ...)" printer.
  std::vector<std::string> Jobs() const {
    std::vector<std::string> jobs;
    for (const auto& entry : fs::directory_iterator(temp / "jobs")) jobs.push_back(ReadHostFile(entry.path()));
    // Directory order is unspecified and mktemp picks random names, so the contents are sorted.
    // Tests therefore print texts whose alphabetical order is also their print order.
    std::sort(jobs.begin(), jobs.end());
    return jobs;
  }
  std::string JobPrinter() const {
    fs::create_directory(temp / "jobs");
    // Each run of the command makes a new file, so the number of files shows how often it ran.
    return "|cat > \"$(mktemp '" + (temp / "jobs").string() + "/job.XXXXXX')\"";
  }
  testing_support::TempDirectory temp;
};

TEST_F(PrinterTest, FileDestinationAppendsEveryByte) {
  const fs::path file = temp / "drucker.prn";
  WriteHostFile(file, "alt|");
  platform::SetPrinterDestination(1, file.string());
  EXPECT_EQ(platform::BiosPrinterStatus(1), kPrinterReady);
  // The length is given because the text contains a zero byte: 5 letters, CR, LF, ESC, 0x0F, 0 and
  // 0xFF make 11. With "alt|" before and "2" after, the file holds 16.
  EXPECT_EQ(Print(1, std::string("Zeile\r\n\x1b\x0f\0\xff", 11)), std::vector<uint8_t>(11, kPrinterReady));
  platform::EndPrintJobs();
  Print(1, "2");
  platform::ResetPrinters();
  EXPECT_EQ(ReadHostFile(file), std::string("alt|Zeile\r\n\x1b\x0f\0\xff"
                                            "2",
                                            16));
}

TEST_F(PrinterTest, StatusDoesNotCreateTheFile) {
  platform::SetPrinterDestination(0, (temp / "neu.prn").string());
  EXPECT_EQ(platform::BiosPrinterStatus(0), kPrinterReady);
  EXPECT_FALSE(fs::exists(temp / "neu.prn"));
}

// Both the status query and the print byte must refuse, and neither may leave a file or directory
// behind.
TEST_F(PrinterTest, UnusableDestinationsReportAnIoError) {
  struct Case {
    uint8_t port;
    std::string destination;
  };
  // clang-format off
  const Case cases[] = {
      {0, (temp / "fehlt" / "x.prn").string()},  // directory missing
      {1, temp.path().string()},                  // a directory
      {2, ""},                                    // no printer on the port
      {3, (temp / "x.prn").string()},             // no such port
  };
  // clang-format on
  for (const Case& c : cases) {
    platform::SetPrinterDestination(c.port, c.destination);
    EXPECT_EQ(platform::BiosPrinterStatus(c.port), kPrinterIoError) << c.destination;
    EXPECT_EQ(platform::BiosPrintByte(c.port, 'x'), kPrinterIoError) << c.destination;
  }
  // A directory iterator equal to the end iterator means that the directory is empty.
  EXPECT_EQ(fs::directory_iterator(temp.path()), fs::directory_iterator());
}

TEST_F(PrinterTest, CommandReceivesTheBytesOnItsInputOnly) {
  const fs::path out = temp / "gedruckt";
  platform::SetPrinterDestination(2, "|cat > '" + out.string() + "'");
  EXPECT_EQ(platform::BiosPrinterStatus(2), kPrinterReady);
  // If the printed text ever got into the command line, the shell would run the substitution and
  // create "nie". The quotes, the backtick, the zero byte and 0xFF must arrive unchanged too.
  std::string text = "$(touch '" + (temp / "nie").string() + "'); \"`";
  text += '\0';
  text += "\xff\n";
  EXPECT_EQ(Print(2, text), std::vector<uint8_t>(text.size(), kPrinterReady));
  // The output is read right after this, so the reset has to close the command's input and wait
  // for its end.
  platform::ResetPrinters();
  EXPECT_EQ(ReadHostFile(out), text);
  EXPECT_FALSE(fs::exists(temp / "nie"));
}

TEST_F(PrinterTest, EachJobRunsTheCommandOnce) {
  platform::SetPrinterDestination(0, JobPrinter());
  EXPECT_EQ(platform::BiosPrinterStatus(0), kPrinterReady);
  platform::EndPrintJobs();  // nothing printed yet: no job
  Print(0, "erster");
  Print(0, " Druck");
  platform::EndPrintJobs();
  Print(0, "zweiter");
  // The second job was never ended explicitly; the reset has to finish it.
  platform::ResetPrinters();
  EXPECT_EQ(Jobs(), (std::vector<std::string>{"erster Druck", "zweiter"}));
}

TEST_F(PrinterTest, AFailedJobIsReportedOnceWithItsReason) {
  platform::SetPrinterDestination(0, "|exit 3");
  EXPECT_EQ(platform::BiosPrinterStatus(0), kPrinterReady);
  Print(0, "x");
  platform::EndPrintJobs();
  AwaitCommands();
  // This query delivers the error. The reason stays readable until the next query, which finds the
  // destination usable and clears it.
  EXPECT_EQ(platform::BiosPrinterStatus(0), kPrinterIoError);
  EXPECT_EQ(platform::PrinterFailure(0).fault, platform::PrinterFault::CommandStatus);
  EXPECT_EQ(platform::PrinterFailure(0).detail, "3");
  EXPECT_EQ(platform::LastPrintDelivery(0).name, "");
  // Once told, the error does not stick: the status says what the destination is like now.
  EXPECT_EQ(platform::BiosPrinterStatus(0), kPrinterReady);
  EXPECT_EQ(platform::PrinterFailure(0).fault, platform::PrinterFault::None);
}

TEST_F(PrinterTest, WhereAPrintWentIsKnownOnceItHasArrived) {
  // The sleep keeps the command alive after it has read everything, so the check right after
  // EndPrintJobs falls before its end.
  platform::SetPrinterDestination(0, "|cat >/dev/null; sleep 0.2");
  Print(0, "x");
  platform::EndPrintJobs();
  EXPECT_EQ(platform::LastPrintDelivery(0).name, "");  // still being handed over
  AwaitCommands();
  EXPECT_TRUE(platform::LastPrintDelivery(0).to_command);
  EXPECT_EQ(platform::LastPrintDelivery(0).name, "cat >/dev/null; sleep 0.2");
  platform::SetPrinterDestination(1, (temp / "druck.prn").string());
  Print(1, "x");
  platform::EndPrintJobs();
  // A file needs no wait: the delivery is known when EndPrintJobs returns, and it carries the file
  // name without its directory.
  EXPECT_FALSE(platform::LastPrintDelivery(1).to_command);
  EXPECT_EQ(platform::LastPrintDelivery(1).name, "druck.prn");
}

// Ignored signals are inherited, so the background subshell ignores TERM as well. Killing only the
// main shell would let the subshell create the flag after 2 seconds; the test sleeps 2.5 seconds
// to see that it doesn't.
TEST_F(PrinterTest, AnAbandonedCommandIsEndedWithAllItStartedAndCountsAsAFailure) {
  const fs::path flag = temp / "spaeter";
  // It ignores the polite request to end.
  platform::SetPrinterDestination(
      0, "pdf|trap '' TERM; cat >/dev/null; (sleep 2; touch '" + flag.string() + "') & sleep 30");
  Print(0, "x");
  platform::EndPrintJobs();
  // Returns with the command still running, after the shell has had time to set its trap.
  platform::WaitForPrintCommand(100);
  EXPECT_TRUE(platform::PrintCommandRunning());
  platform::AbandonPrintCommands();
  EXPECT_FALSE(platform::PrintCommandRunning());
  EXPECT_EQ(platform::BiosPrinterStatus(0), kPrinterIoError);
  EXPECT_EQ(platform::PrinterFailure(0).fault, platform::PrinterFault::Abandoned);
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  EXPECT_FALSE(fs::exists(flag));
}

TEST_F(PrinterTest, LptOnePrintsEachJobAsANumberedPdfInTheStartDirectory) {
  const fs::path start = fs::current_path();
  fs::current_path(temp.path());
  // The start directory is taken at the reset and "zwei.prn" is resolved when it is set. Going
  // back to the old directory below must not move either.
  platform::ResetPrinters();
  platform::SetPrinterDestination(1, "zwei.prn");
  fs::current_path(start);
  WriteHostFile(temp / "LPT1-002.PDF", "schon da");
  // Number 002 is taken, so the three jobs become 001, 003 and 004.
  for (const char* job : {"eins", "zwei", "drei"}) {
    Print(0, job);
    platform::EndPrintJobs();
  }
  Print(1, "zwei");
  Print(2, "drei");
  EXPECT_EQ(platform::BiosPrinterStatus(0), kPrinterReady);
  EXPECT_EQ(platform::BiosPrinterStatus(2), kPrinterReady);
  // Read after the three LPT1 jobs have ended, so the difference covers only what the reset does
  // with the output still open.
  const uint64_t syncs = platform::FileSyncCount();
  platform::ResetPrinters();
  // The file and its directory are synced.
  EXPECT_EQ(platform::FileSyncCount(), syncs + 2);
  for (const char* name : {"LPT1-001.PDF", "LPT1-003.PDF", "LPT1-004.PDF", "LPT3-001.PDF"}) {
    EXPECT_EQ(ReadHostFile(temp / name).substr(0, 5), "%PDF-") << name;
  }
  EXPECT_EQ(ReadHostFile(temp / "LPT1-002.PDF"), "schon da");
  EXPECT_FALSE(fs::exists(temp / "LPT1-005.PDF"));
  // The six entries counted below are the four new PDFs, the old LPT1-002.PDF and this file.
  EXPECT_EQ(ReadHostFile(temp / "zwei.prn"), "zwei");
  // Nothing else: no temporary file is left beside them.
  EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), fs::directory_iterator()), 6);
}

// The number of pages of a PDF as poppler reads it; -1 when it cannot.
int PdfPages(const fs::path& pdf) {
  std::istringstream lines(e2e::CommandOutput("pdfinfo " + e2e::ShellQuote(pdf.string()) + " 2>/dev/null"));
  for (std::string line; std::getline(lines, line);) {
    int pages = -1;
    // The blank in the format matches any run of spaces, so the padding in pdfinfo's output does
    // not matter.
    if (std::sscanf(line.c_str(), "Pages: %d", &pages) == 1) return pages;
  }
  return -1;
}

TEST_F(PrinterTest, PdfDestinationsGetPagesNotBytes) {
  const fs::path file = temp / "Druck.PDF";
  // Unlike a plain file, a PDF is replaced and not appended to. The form feed makes two pages of
  // the first job, and "drei" adds the third.
  WriteHostFile(file, "von gestern");
  platform::SetPrinterDestination(0, file.string());
  // Dropping the leading "|" lets the same command follow the "pdf|" prefix.
  platform::SetPrinterDestination(1, "pdf|" + JobPrinter().substr(1));
  for (const char* job : {"eins\fzwei", "drei"}) {
    Print(0, job);
    Print(1, job);
    platform::EndPrintJobs();
  }
  // The file has every page of the run; the command one document per job.
  EXPECT_EQ(PdfPages(file), 3);
  platform::ResetPrinters();
  const std::vector<std::string> jobs = Jobs();
  ASSERT_EQ(jobs.size(), 2U);
  for (const std::string& job : jobs) EXPECT_EQ(job.substr(0, 5), "%PDF-");
  EXPECT_EQ(platform::TakePrinterLog(), "");
}

TEST_F(PrinterTest, FailuresAreReportedWithTheirReasonAndLogged) {
  using platform::PrinterFault;
  struct Case {
    std::string destination;
    std::string logged;  // a part of the log
    PrinterFault fault;
    // What the command writes to its error output takes precedence over its exit status. The
    // detail is the first line that isn't empty, while the log keeps the further lines.
    std::string detail;
  };
  const Case cases[] = {
      {"/dev/full", "LPT1: cannot write /dev/full: No space left on device", PrinterFault::NoSpace, ""},
      {"|echo kaputt >&2; exit 3", "LPT1: the print command \"echo kaputt >&2; exit 3\" ended with status 3",
       PrinterFault::CommandSaid, "kaputt"},
      {"|echo kaputt >&2; exit 3", "\" says: kaputt", PrinterFault::CommandSaid, "kaputt"},
      {"pdf|cat >/dev/null; printf '\\nPapierstau\\nim Schacht' >&2; exit 1", "Papierstau\nim Schacht",
       PrinterFault::CommandSaid, "Papierstau"},
      {"pdf|cat >/dev/full", "ended with status 1", PrinterFault::CommandSaid,
       "cat: write error: No space left on device"},
      {"pdf|gibt-es-nicht-als-befehl", "ended with status 127", PrinterFault::CommandNotFound, ""},
      {"pdf|true", "without reading all", PrinterFault::CommandReadNotAll, ""},
      {"|true", "takes no more input", PrinterFault::CommandReadNotAll, ""},
      {"pdf|head -c 10 >/dev/null", "without reading all", PrinterFault::CommandReadNotAll, ""},
      {"pdf|cat >/dev/null; exit 5", "ended with status 5", PrinterFault::CommandStatus, "5"},
      {"pdf|cat >/dev/null; sleep 0.5; kill -9 $$", "was ended by signal 9", PrinterFault::CommandSignal, "9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.destination);
    platform::ResetPrinters();
    platform::SetPrinterDestination(0, c.destination);
    EXPECT_EQ(platform::BiosPrinterStatus(0), kPrinterReady);
    // With less, a command that reads nothing could go unnoticed, because the pipe would take all
    // the bytes.
    Print(0, std::string(70000, 'x'));  // more than a pipe holds
    platform::EndPrintJobs();
    AwaitCommands();
    EXPECT_EQ(platform::BiosPrinterStatus(0), kPrinterIoError);
    EXPECT_EQ(platform::PrinterFailure(0).fault, c.fault);
    EXPECT_EQ(platform::PrinterFailure(0).detail, c.detail);
    EXPECT_NE(platform::TakePrinterLog().find(c.logged), std::string::npos);
  }
}

TEST_F(PrinterTest, AFailedPdfWriteKeepsTheEarlierFile) {
  fs::create_directory(temp / "weg");
  const fs::path file = temp / "weg" / "druck.pdf";
  platform::SetPrinterDestination(0, file.string());
  Print(0, "eins");
  platform::EndPrintJobs();
  EXPECT_EQ(PdfPages(file), 1);
  const std::string first = ReadHostFile(file);
  // The directory vanishes.
  fs::rename(temp / "weg", temp / "fort");
  Print(0, "zwei");
  platform::EndPrintJobs();
  EXPECT_EQ(platform::BiosPrinterStatus(0), kPrinterIoError);
  EXPECT_NE(platform::TakePrinterLog().find("cannot write " + file.string()), std::string::npos);
  // The second print must neither change the moved file nor leave a temporary one beside it.
  EXPECT_EQ(ReadHostFile(temp / "fort" / "druck.pdf"), first);
  EXPECT_EQ(std::distance(fs::directory_iterator(temp / "fort"), fs::directory_iterator()), 1);
}

// Answers every key wait at once.
class KeyHost final : public platform::Host {
 public:
  platform::KeyStroke WaitKey() override { return {'x', 0x2D, false}; }
  // No key is ever waiting, yet a blocking read gets one from WaitKey, so the test can't hang.
  std::optional<platform::KeyStroke> PollKey() override { return std::nullopt; }
  void Present() override {}
  void Delay(uint32_t) override {}
  void ToneOn(uint32_t) override {}
  void ToneOff() override {}
  void Finish(int) override {}
};

// The question whether to abort waits for keys in the middle of a print: the
// print stays one job until it is ended.
TEST_F(PrinterTest, KeysReadDuringAPrintDoNotSplitTheJob) {
  KeyHost host;
  platform::InstallHost(&host);
  platform::ResetKeyboard();
  platform::SetPrinterDestination(0, JobPrinter());
  Print(0, "Ergebnis");
  EXPECT_FALSE(platform::BiosKeyWaiting());
  platform::BiosReadKey();
  Print(0, " 1");
  platform::EndPrintJobs();
  Print(0, "Ergebnis 2");
  platform::ResetPrinters();
  // The host is a local object, so it is uninstalled before it goes out of scope.
  platform::InstallHost(nullptr);
  EXPECT_EQ(Jobs(), (std::vector<std::string>{"Ergebnis 1", "Ergebnis 2"}));
}

}  // namespace
