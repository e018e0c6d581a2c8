#include "print/printing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/settings.h"
#include "platform/cp437.h"
#include "platform/machine/printer.h"
#include "platform/temp_directory.h"
#include "screen/text_screen.h"
#include "screen/windows.h"
#include "test_support.h"

namespace {

using testing_support::ReadHostFile;
using testing_support::RunUntilScriptUsedUp;

// A key waiting while the printer gets its bytes asks whether to abort: the
// key is taken, and the next one answers. Each pair of these answers "no".
std::string KeysTypedAhead(int pairs) {
  std::string keys;
  for (int i = 0; i < pairs; ++i) keys += "{F5}{F5}";
  return keys;
}

class PrintTest : public testing_support::MachineTest {
 protected:
  void StartPrinter(const std::string& script, bool typed_ahead = true) {
    Start(script + (typed_ahead ? KeysTypedAhead(40) : ""));
    config::SetDefaultPrinterSettings();
    print::OpenPrinterChannel();
    std::filesystem::remove(temp / "lpt1.prn");  // a file destination is appended to
    platform::SetPrinterDestination(0, (temp / "lpt1.prn").string());
  }
  // Short readable codes for the exponent: on, half height, off, normal height.
  static void ReadableExponentCodes() {
    config::ActiveControlCodes[2] = "<E>";
    config::ActiveControlCodes[6] = "<H>";
    config::ActiveControlCodes[4] = "<e>";
    config::ActiveControlCodes[7] = "<h>";
  }
  std::string Printed() const { return ReadHostFile(temp / "lpt1.prn"); }
  bool PrintedAnything() const { return std::filesystem::exists(temp / "lpt1.prn"); }

  testing_support::TempDirectory temp;
};

TEST_F(PrintTest, CaretAndItsDigitsBecomeARaisedExponent) {
  struct Case {
    std::vector<std::string> calls;  // one call of the output routine each
    const char* printed;
  };
  const Case cases[] = {
      {{"t^2 + 1"}, "t<E><H>2<e><h> + 1"},
      {{"a^12b"}, "a<E><H>12<e><h>b"},
      {{"2^-1"}, "2<E><H><e><h>-1"},
      {{"^^3 "}, "<E><H><E><H>3<e><h> "},
      {{"x^2\r\n"}, "x<E><H>2<e><h>\r\n"},
      {{"x^"}, "x<E><H>"},  // the statement may go on in the next call
      {{"x^2"}, "x<E><H>2"},
      {{"x^", "2a"}, "x<E><H>2<e><h>a"},
      {{"x^1", "2a"}, "x<E><H>12<e><h>a"},
      {{"no exponent"}, "no exponent"},
  };
  for (const Case& c : cases) {
    StartPrinter("");
    ReadableExponentCodes();
    for (const std::string& call : c.calls) print::PrinterOutput(call);
    EXPECT_EQ(Printed(), c.printed) << c.calls.front();
  }
}

TEST_F(PrintTest, EveryByteGoesThroughTheCharacterTableControlCodesIncluded) {
  StartPrinter("");
  config::PrinterCharTable['a'] = 'b';
  config::PrinterCharTable[27] = '#';    // ESC
  config::PrinterCharTable[0x84] = '{';  // ä
  print::PrinterOutput("a^2a\x84");
  // Needle printer: exponent ESC "S" 0, reset ESC "T"; the height codes are empty.
  EXPECT_EQ(Printed(), std::string("b#S\0"
                                   "2#Tb{",
                                   9));
}

TEST_F(PrintTest, AFullBufferDoesNotCutAnExponentAndAStatementEndsIt) {
  struct Case {
    std::string text;  // one write statement
    std::string printed;
  };
  const std::string dots(127, '.');
  const Case cases[] = {
      // The first 128 characters end with the "^", its digits follow in the next call.
      {dots + "^2 x", dots + "<E><H>2<e><h> x"},
      // The cut falls between the digits.
      {std::string(126, '.') + "^12\r\n", std::string(126, '.') + "<E><H>12<e><h>\r\n"},
      {std::string(126, '.') + "^12", std::string(126, '.') + "<E><H>12<e><h>"},
      // A statement ending in an exponent leaves the printer lowered.
      {"x^2", "x<E><H>2<e><h>"},
      {"x^", "x<E><H><e><h>"},
  };
  for (const Case& c : cases) {
    StartPrinter("");
    ReadableExponentCodes();
    print::WriteToPrinter(c.text);
    EXPECT_EQ(Printed(), c.printed) << c.text;
  }
}

TEST_F(PrintTest, AnAbortWhileTheExponentIsOnStillLowersThePrinter) {
  StartPrinter("");
  ReadableExponentCodes();
  print::PrinterOutput("x^");  // the first part of a statement
  print::PrintAborted = true;  // the user aborts before the next part
  print::WriteToPrinter("2 rest");
  EXPECT_EQ(Printed(), "x<E><H><e><h>");
}

TEST_F(PrintTest, AStatementThatCannotBeAbortedIsSentWhateverTheAnswer) {
  // The key arrives at the second statement's poll and "J" answers the question.
  // Printing sends its finishing codes this way.
  for (const bool abortable : {true, false}) {
    StartPrinter("{F5}J", false);
    print::WriteToPrinter("a", abortable);
    print::WriteToPrinter("b", abortable);
    EXPECT_EQ(Printed(), abortable ? "a" : "ab");
    EXPECT_EQ(print::PrintAborted, abortable);
  }
}

// The result screen as the printer should get it.
class PrintScreenTest : public PrintTest {
 protected:
  void FillScreen() {
    screen::WriteAt(1, 1, "title row, not printed");
    screen::WriteAt(1, 3, "t^2 + 1");
    screen::WriteAt(1, 10, "a \xB3 b");  // a bar keeps its character above row 22
    screen::PutCell(5, 12, 1);           // a control character
    screen::WriteAt(1, 22, "\xB3 end");
    screen::WriteAt(1, 23, "not printed either");
  }
  // Rows 3 to 22 with the needle printer's default codes.
  static std::string ExpectedRows(const std::string& margin) {
    std::string rows;
    for (int row = 3; row <= 22; ++row) {
      std::string line(80, ' ');
      if (row == 3) line = "t\x1BS" + std::string(1, '\0') + "2\x1BT + 1" + std::string(73, ' ');
      if (row == 10) line.replace(0, 5, "a \xB3 b");
      if (row == 12) line[4] = '_';
      if (row == 22) line.replace(0, 5, "| end");
      rows += margin + line + "\r\n";
    }
    return rows;
  }
  static std::string FirstLines(const std::string& margin, const std::string& heading) {
    return "\x1BU1\x0F\r\n" + margin + heading + "\r\n";
  }
  static constexpr const char* kFinish = "\x12\x1BU\x04\r\n\r\n\r\n";
};

TEST_F(PrintScreenTest, HeadingRowsAndCodesWithTheLeftMargin) {
  for (const uint8_t margin : {uint8_t{30}, uint8_t{0}, uint8_t{60}}) {
    StartPrinter("Kopf x^2{Enter}");
    config::LeftMargin = margin;
    FillScreen();
    print::PrintScreen();
    const std::string blanks(margin, ' ');
    EXPECT_EQ(Printed(),
              FirstLines(blanks, "Kopf x\x1BS" + std::string(1, '\0') + "2\x1BT") + ExpectedRows(blanks) + kFinish)
        << int{margin};
    EXPECT_FALSE(print::PrintAborted);
    EXPECT_EQ(screen::WindowDepth(), 0);
  }
}

TEST_F(PrintScreenTest, TheInkjetCodesFollowThePrinterType) {
  StartPrinter("K{Enter}");
  config::PrinterType = 1;
  config::LeftMargin = 0;
  print::PrintScreen();
  const std::string printed = Printed();
  EXPECT_EQ(printed.substr(0, 16), "\x1B&k0W\x1B(s16H\r\nK\r\n");
  EXPECT_EQ(printed.substr(printed.size() - 17), "\x1B(s10H\x1B&k1W\r\n\r\n\r\n");
}

TEST_F(PrintScreenTest, HeadingDialog) {
  StartPrinter("Kopf", false);
  FillScreen();
  RunUntilScriptUsedUp([] { print::PrintScreen(); });
  EXPECT_EQ(Text(6, 21, 69), "╔══════════════════════════════Drucken══════════════════════════════╗");
  EXPECT_EQ(Text(6, 22, 69), "║ Überschrift  Kopf                                                 ║");
  EXPECT_EQ(Text(6, 24, 20), "║ Abbruch mit ESC   ");
  EXPECT_EQ(AttrAt(21, 22), 0x1F);
  EXPECT_EQ(AttrAt(70, 22), 0x1F);
  EXPECT_EQ(AttrAt(71, 22), 0x71);
  EXPECT_FALSE(PrintedAnything());
}

TEST_F(PrintScreenTest, EscInTheHeadingDialogPrintsNothing) {
  StartPrinter("Kopf{Esc}");
  FillScreen();
  const std::string row22 = Row(22);
  print::PrintScreen();
  EXPECT_FALSE(PrintedAnything());
  EXPECT_EQ(Row(22), row22);
  EXPECT_EQ(screen::WindowDepth(), 0);
}

TEST_F(PrintScreenTest, AbortSkipsTheRestButSendsTheFinishingCodes) {
  // The second call of the output routine (the heading) finds the first key waiting.
  // The last key ends the note that says where the print went.
  StartPrinter("K{Enter}xJ.", false);
  FillScreen();
  std::string question;
  Host().SetOnPresent([&] {
    if (question.empty() && Row(24).find("Druck abbrechen") != std::string::npos) question = Text(26, 24, 29);
  });
  print::PrintScreen();
  EXPECT_EQ(question, "║ Druck abbrechen (J/N) ?   ║");
  EXPECT_EQ(Printed(), std::string("\x1BU1\x0F\r\n") + kFinish);
  EXPECT_FALSE(print::PrintAborted);
  EXPECT_EQ(screen::WindowDepth(), 0);
}

TEST_F(PrintScreenTest, PrinterNotReady) {
  struct Case {
    const char* script;
    bool heading_dialog;
  };
  const Case cases[] = {
      {"x", false},
      {"i", false},  // only a capital I ignores the error
      {"{Esc}", false},
      {"IKopf{Enter}", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    StartPrinter("", false);
    platform::SetPrinterDestination(0, (temp / "no-such-directory" / "lpt1.prn").string());
    RunUntilScriptUsedUp([] { print::PrintScreen(); });
    // The reason is one more line; it widens the window on both sides.
    EXPECT_EQ(Text(21, 16, 38), "╔════════════════════════════════════╗");
    EXPECT_EQ(Text(21, 17, 38), "║          Drucker - Fehler          ║");
    EXPECT_EQ(Text(21, 18, 38), "║────────────────────────────────────║");
    EXPECT_EQ(Text(21, 19, 38), "║         Ein/Ausgabe-Fehler         ║");
    EXPECT_EQ(Text(21, 20, 38), "║                                    ║");  // not out of paper
    EXPECT_EQ(Text(21, 21, 38), "║    Drucker nicht empfangsbereit    ║");
    EXPECT_EQ(Text(21, 22, 38), "║ Datei nicht beschreibbar: lpt1.prn ║");
    EXPECT_EQ(Text(21, 23, 38), "║────────────────────────────────────║");
    EXPECT_EQ(Text(21, 24, 38), "║    Ignorieren <I> sonst Abbruch    ║");
    EXPECT_EQ(Text(21, 25, 38), "╚════════════════════════════════════╝");
    EXPECT_EQ(AttrAt(30, 17), 0x4F);

    StartPrinter(c.script);
    platform::SetPrinterDestination(0, (temp / "no-such-directory" / "lpt1.prn").string());
    bool heading_dialog = false;
    Host().SetOnPresent([&] {
      if (Row(22).find("Überschrift") != std::string::npos) heading_dialog = true;
    });
    print::PrintScreen();
    EXPECT_EQ(heading_dialog, c.heading_dialog);
    EXPECT_EQ(screen::WindowDepth(), 0);
    EXPECT_FALSE(std::filesystem::exists(temp / "no-such-directory"));
  }
}

}  // namespace
