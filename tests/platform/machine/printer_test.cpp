#include "platform/machine/printer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/host.h"
#include "platform/machine/bios_keyboard.h"
#include "platform/temp_directory.h"

namespace {

using platform::kPrinterIoError;
using platform::kPrinterReady;
using testing_support::ReadHostFile;
using testing_support::WriteHostFile;
namespace fs = std::filesystem;

class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::ResetPrinters(); }
  void TearDown() override { platform::ResetPrinters(); }
  static std::vector<uint8_t> Print(uint8_t port, std::string_view text) {
    std::vector<uint8_t> statuses;
    for (const char c : text) statuses.push_back(platform::BiosPrintByte(port, static_cast<uint8_t>(c)));
    return statuses;
  }
  // The files in the job directory, one per job of a "|cat > $(mktemp ...)" printer.
  std::vector<std::string> Jobs() const {
    std::vector<std::string> jobs;
    for (const auto& entry : fs::directory_iterator(temp / "jobs")) jobs.push_back(ReadHostFile(entry.path()));
    std::sort(jobs.begin(), jobs.end());
    return jobs;
  }
  std::string JobPrinter() const {
    fs::create_directory(temp / "jobs");
    return "|cat > \"$(mktemp '" + (temp / "jobs").string() + "/job.XXXXXX')\"";
  }
  testing_support::TempDirectory temp;
};

TEST_F(PrinterTest, FileDestinationAppendsEveryByte) {
  const fs::path file = temp / "drucker.prn";
  WriteHostFile(file, "alt|");
  platform::SetPrinterDestination(1, file.string());
  EXPECT_EQ(platform::BiosPrinterStatus(1), kPrinterReady);
  EXPECT_EQ(Print(1, std::string("Zeile\r\n\x1b\x0f\0\xff", 11)), std::vector<uint8_t>(11, kPrinterReady));
  platform::EndPrintJobs();
  Print(1, "2");
  platform::ResetPrinters();
  EXPECT_EQ(ReadHostFile(file), std::string("alt|Zeile\r\n\x1b\x0f\0\xff" "2", 16));
}

TEST_F(PrinterTest, StatusDoesNotCreateTheFile) {
  platform::SetPrinterDestination(0, (temp / "neu.prn").string());
  EXPECT_EQ(platform::BiosPrinterStatus(0), kPrinterReady);
  EXPECT_FALSE(fs::exists(temp / "neu.prn"));
}

TEST_F(PrinterTest, UnusableDestinationsReportAnIoError) {
  struct Case {
    uint8_t port;
    std::string destination;
  };
  const Case cases[] = {
      {0, (temp / "fehlt" / "x.prn").string()},  // directory missing
      {1, temp.path().string()},                  // a directory
      {2, ""},                                    // no printer on the port
      {3, (temp / "x.prn").string()},             // no such port
  };
  for (const Case& c : cases) {
    platform::SetPrinterDestination(c.port, c.destination);
    EXPECT_EQ(platform::BiosPrinterStatus(c.port), kPrinterIoError) << c.destination;
    EXPECT_EQ(platform::BiosPrintByte(c.port, 'x'), kPrinterIoError) << c.destination;
  }
  EXPECT_EQ(fs::directory_iterator(temp.path()), fs::directory_iterator());
}

TEST_F(PrinterTest, CommandReceivesTheBytesOnItsInputOnly) {
  const fs::path out = temp / "gedruckt";
  platform::SetPrinterDestination(2, "|cat > '" + out.string() + "'");
  EXPECT_EQ(platform::BiosPrinterStatus(2), kPrinterReady);
  std::string text = "$(touch '" + (temp / "nie").string() + "'); \"`";
  text += '\0';
  text += "\xff\n";
  EXPECT_EQ(Print(2, text), std::vector<uint8_t>(text.size(), kPrinterReady));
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
  platform::ResetPrinters();
  EXPECT_EQ(Jobs(), (std::vector<std::string>{"erster Druck", "zweiter"}));
}

TEST_F(PrinterTest, AFailedCommandReportsAnIoErrorUntilTheNextJob) {
  platform::SetPrinterDestination(0, "|exit 3");
  EXPECT_EQ(platform::BiosPrinterStatus(0), kPrinterReady);
  Print(0, "x");
  platform::EndPrintJobs();
  // The command's end is noticed when it has exited; wait for that, up to a minute.
  uint8_t status = kPrinterReady;
  for (int i = 0; i < 6000 && status == kPrinterReady; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    status = platform::BiosPrinterStatus(0);
  }
  EXPECT_EQ(status, kPrinterIoError);
  EXPECT_EQ(platform::BiosPrinterStatus(0), kPrinterIoError);
  platform::SetPrinterDestination(0, JobPrinter());
  EXPECT_EQ(platform::BiosPrinterStatus(0), kPrinterReady);
}

TEST_F(PrinterTest, LptOnePrintsToAFileInTheStartDirectory) {
  const fs::path start = fs::current_path();
  fs::current_path(temp.path());
  platform::ResetPrinters();
  platform::SetPrinterDestination(1, "zwei.prn");
  fs::current_path(start);
  Print(0, "eins");
  Print(1, "zwei");
  EXPECT_EQ(platform::BiosPrinterStatus(2), kPrinterIoError);
  platform::ResetPrinters();
  EXPECT_EQ(ReadHostFile(temp / "LPT1.PRN"), "eins");
  EXPECT_EQ(ReadHostFile(temp / "zwei.prn"), "zwei");
}

// Answers every key wait at once.
class KeyHost final : public platform::Host {
 public:
  platform::KeyStroke WaitKey() override { return {'x', 0x2D, false}; }
  std::optional<platform::KeyStroke> PollKey() override { return std::nullopt; }
  void Present() override {}
  void Delay(uint32_t) override {}
  void ToneOn(uint32_t) override {}
  void ToneOff() override {}
  void Finish(int) override {}
};

TEST_F(PrinterTest, WaitingForAKeyEndsThePrintJob) {
  KeyHost host;
  platform::InstallHost(&host);
  platform::ResetKeyboard();
  platform::SetPrinterDestination(0, JobPrinter());
  Print(0, "Ergebnis");
  EXPECT_FALSE(platform::BiosKeyWaiting());  // polling during the print does not end it
  Print(0, " 1");
  platform::BiosReadKey();
  Print(0, "Ergebnis 2");
  platform::ResetPrinters();
  platform::InstallHost(nullptr);
  EXPECT_EQ(Jobs(), (std::vector<std::string>{"Ergebnis 1", "Ergebnis 2"}));
}

}  // namespace
