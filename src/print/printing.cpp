#include "print/printing.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "config/settings.h"
#include "platform/cp437.h"
#include "platform/machine/console.h"
#include "platform/machine/memory.h"
#include "platform/machine/printer.h"
#include "platform/one_based.h"
#include "screen/colours.h"
#include "screen/keyboard.h"
#include "screen/menus.h"
#include "screen/pointer.h"
#include "screen/text_screen.h"
#include "screen/windows.h"

using platform::Nth;

namespace print {

bool PrintAborted = false;

namespace {

using screen::KeyCode;
using screen::TextRole;
namespace keys = screen::keys;

constexpr const char* kLineEnd = "\r\n";
constexpr size_t kMaxHeadingLength = 50;

// Entries of the control code table that printing sends.
enum class Code : uint8_t {
  Exponent = 3,
  ExponentOff = 5,
  HalfHeight = 7,
  NormalHeight = 8,
  Condensed = 9,
  NormalPitch = 10,
  Bidirectional = 11,
  Unidirectional = 12,
};

std::string channel_buffer;
// Whether the printer is raised for an exponent. It is carried from one call
// of the output routine to the next within one write statement, so that a
// full buffer cannot cut an exponent in two, and it is switched off at the end
// of every statement, so that the printer never stays raised.
bool exponent_on = false;

const std::string& ControlCode(Code code) { return Nth(config::ActiveControlCodes, static_cast<int>(code)); }

void SendCode(Code code) {
  for (const char c : ControlCode(code)) PrintChar(static_cast<uint8_t>(c));
}

uint8_t PrinterPort() { return static_cast<uint8_t>(std::min<uint16_t>(config::PrinterNumber, UINT8_MAX)); }

void FlushChannel(bool abortable) {
  PrinterOutput(channel_buffer, abortable);
  channel_buffer.clear();
}

void EndExponent() {
  SendCode(Code::ExponentOff);
  SendCode(Code::NormalHeight);
  exponent_on = false;
}

constexpr screen::CharSet HeadingCharacters() {
  screen::CharSet set;
  set.AddRange(32, 255);
  return set;
}
constexpr screen::CharSet kHeadingCharacters = HeadingCharacters();
constexpr screen::CharSet kHeadingExits{keys::Enter, keys::Esc};

// The heading dialog on rows 21 to 25; Esc empties the heading.
KeyCode AskHeading(std::string& heading) {
  const std::string blanks(kMaxHeadingLength, ' ');
  screen::PushAttribute(screen::Colour(TextRole::HelpWindowColour));
  screen::OpenWindow(7, 22, 73, 24);
  screen::SetTextWindow(1, 1, screen::kScreenColumns, screen::kScreenRows);
  screen::WriteAt(37, 21, "Drucken");
  screen::WriteAt(8, 22, "Überschrift"_cp437);
  screen::WriteAt(8, 24, "Abbruch mit ESC");
  screen::PushAttribute(screen::Colour(TextRole::EditColour));
  screen::WriteAt(21, 22, blanks);
  const KeyCode key = screen::EditLine(heading, 0, 21, 22, kMaxHeadingLength, kMaxHeadingLength, false,
                                       kHeadingCharacters, kHeadingExits);
  if (key == keys::Esc) {
    heading.clear();
    screen::WriteAt(21, 22, blanks);
  }
  screen::PopColour();
  screen::CloseWindow();
  screen::PopColour();
  return key;
}

// One screen row as the printer gets it: control characters as "_", and on
// the row of the result menu's divider the bar as "|". False once the print
// has been aborted.
bool BuildLine(uint8_t row, std::string& line) {
  std::array<uint8_t, size_t{2} * screen::kScreenColumns> cells{};
  const auto offset = static_cast<uint16_t>(static_cast<size_t>(row - 1) * cells.size());
  platform::ReadBlock(platform::FarPtr{screen::TextSegment, offset}, cells.data(), cells.size());
  line.clear();
  for (int column = 0; column < screen::kScreenColumns; ++column) {
    if (PrintAborted) return false;
    uint8_t c = cells[2 * static_cast<size_t>(column)];
    if (c < 32) c = '_';
    if (row == kLastPrintedRow && c == 179) c = '|';
    line += static_cast<char>(c);
  }
  return true;
}

}  // namespace

void OpenPrinterChannel() {
  channel_buffer.clear();
  channel_buffer.reserve(kPrinterBufferSize);
}

void WriteToPrinter(std::string_view text, bool abortable) {
  for (const char c : text) {
    channel_buffer += c;
    if (channel_buffer.size() >= kPrinterBufferSize) FlushChannel(abortable);
  }
  FlushChannel(abortable);
  // Also after an abort: the printer got the codes that raised it.
  if (exponent_on) EndExponent();
}

void PrinterOutput(std::string_view buffered, bool abortable) {
  if (platform::ConsoleKeyPressed() && AskPrintAbort() && abortable) PrintAborted = true;
  if (PrintAborted) return;
  for (const char c : buffered) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte == '^') {
      exponent_on = true;
      SendCode(Code::Exponent);
      SendCode(Code::HalfHeight);
      continue;
    }
    if (exponent_on && (byte < '0' || byte > '9')) EndExponent();
    PrintChar(byte);
  }
}

void PrintChar(uint8_t byte) { platform::BiosPrintByte(PrinterPort(), config::PrinterCharTable[byte]); }

bool CheckPrinter() {
  const uint8_t status = platform::BiosPrinterStatus(PrinterPort());
  const bool io_error = (status & platform::kPrinterIoError) != 0;
  const bool out_of_paper = (status & platform::kPrinterOutOfPaper) != 0;
  const bool not_selected = (status & platform::kPrinterSelected) == 0;
  if (!io_error && !out_of_paper && !not_selected) return false;
  screen::PushAttribute(screen::Colour(TextRole::ErrorColour));
  screen::OpenWindow(25, 17, 54, 23);
  screen::DrawSeparator(2);
  screen::DrawSeparator(6);
  screen::WriteCentred("Drucker - Fehler", 1);
  if (io_error) screen::WriteCentred("Ein/Ausgabe-Fehler", 3);
  if (out_of_paper) screen::WriteCentred("Papierende", 4);
  if (not_selected) screen::WriteCentred("Drucker nicht empfangsbereit", 5);
  screen::WriteCentred("Ignorieren <I> sonst Abbruch", 7);
  const KeyCode key = screen::GetKey(false);
  screen::CloseWindow();
  screen::PopColour();
  return key != 'I';
}

bool AskPrintAbort() {
  const uint8_t column = screen::CursorColumn();
  const uint8_t row = screen::CursorRow();
  screen::GetKey(true);  // the key that interrupted the printing
  screen::PushAttribute(screen::Colour(TextRole::HelpWindowColour));
  screen::OpenWindow(27, 24, 53, 24);
  screen::WriteText(" Druck abbrechen (J/N) ? ");
  screen::PopColour();
  const screen::ClickKeysScope clicks(screen::AnswerClicks(1, "JN"));
  const KeyCode key = screen::GetKey(true);
  screen::CloseWindow();
  screen::MoveCursor(column, row);
  return screen::UpCase(key) == 'J';
}

namespace {

// A print job after the heading question: the heading, then the lines that
// `next_line` gives until it returns false or the user aborts.
void PrintWithHeading(const std::function<bool(std::string&)>& next_line) {
  if (CheckPrinter()) return;
  std::string heading;
  if (AskHeading(heading) == keys::Esc) return;
  PrintAborted = false;
  config::SelectActiveControlCodes();
  // The printer at the port is the kind the settings name.
  platform::SetPrinterModel(PrinterPort(),
                            config::PrinterType == 1 ? platform::PrinterModel::Laser : platform::PrinterModel::Needle);
  const std::string margin(config::LeftMargin, ' ');
  WriteToPrinter(ControlCode(Code::Unidirectional) + ControlCode(Code::Condensed) + kLineEnd);
  WriteToPrinter(margin + heading + kLineEnd);
  std::string line;
  while (next_line(line)) {
    if (line == "\f") {
      WriteToPrinter("\f");
      continue;
    }
    WriteToPrinter(margin + line + kLineEnd);
  }
  PrintAborted = false;
  // The finishing codes are always sent: a key waiting now still gets its
  // question, but there is nothing left to skip.
  WriteToPrinter(ControlCode(Code::NormalPitch) + ControlCode(Code::Bidirectional) + kLineEnd + kLineEnd + kLineEnd,
                 false);
  // The job is complete: a file destination is closed, a command gets the end of its input.
  platform::EndPrintJobs();
  // A job that could not be delivered is reported at once, in the same window
  // as a printer that is not ready; the answer no longer matters.
  CheckPrinter();
}

// A text line for the printer: control characters (arrows on the screen)
// as plain characters, and no "^", which would raise the digits after it.
std::string PrintableLine(std::string_view text) {
  std::string line;
  for (const char c : text) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte == 0x1A) {
      line += "->";
    } else if (byte == 0x1D) {
      line += "<->";
    } else if (byte < 32) {
      line += '_';
    } else if (c == '^') {
      line += ' ';
    } else {
      line += c;
    }
  }
  return line;
}

}  // namespace

void PrintScreen() {
  uint8_t row = kFirstPrintedRow;
  PrintWithHeading([&row](std::string& line) { return row <= kLastPrintedRow && BuildLine(row++, line); });
}

void PrintText(std::string_view title, const std::vector<std::string>& lines) {
  size_t next = 0;
  bool title_done = false;
  int on_page = 0;
  PrintWithHeading([&](std::string& line) {
    if (PrintAborted) return false;
    if (!title_done) {
      line = PrintableLine(title);
      title_done = true;
      on_page = 2;
      return true;
    }
    if (next >= lines.size()) return false;
    if (on_page >= kTextLinesPerPage) {
      line.assign(1, '\f');
      on_page = 0;
      return true;
    }
    line = PrintableLine(lines[next++]);
    ++on_page;
    return true;
  });
}

void ResetPrinting() {
  PrintAborted = false;
  exponent_on = false;
  channel_buffer.clear();
}

}  // namespace print
