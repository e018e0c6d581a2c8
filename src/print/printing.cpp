#include "print/printing.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "config/settings.h"
#include "platform/cp437.h"
#include "platform/machine/console.h"
#include "platform/machine/memory.h"
#include "platform/machine/printer.h"
#include "platform/machine/timer.h"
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
// The error window's columns without a reason, and the widest it grows for one.
constexpr uint8_t kErrorLeft = 25;
constexpr uint8_t kErrorRight = 54;
constexpr size_t kErrorInner = kErrorRight - kErrorLeft + 1;
constexpr size_t kWidestReason = 76;
// How long a print command is waited for between looks at the keyboard.
constexpr uint32_t kDeliveryLookMs = 100;
// The note that says where a print went stays this long unless a key comes first.
constexpr uint32_t kNoteMs = 2000;
constexpr uint32_t kNoteStepMs = 50;
constexpr size_t kWidestNote = 74;
// The picture page: printed lines are 1/6 inch apart; the picture takes the
// room of kPictureLines lines under the heading (the second line), less a gap
// above the text.
constexpr float kPrintedLinePt = 12;
constexpr int kPictureFirstLine = 2;
constexpr uint8_t kPictureLines = 33;
constexpr float kPictureGapPt = 6;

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

// One screen row as the printer gets it, from a text screen at `screen`
// (video memory or a copy of it): control characters as "_", and on the row
// of the result menu's divider the bar as "|". False once the print has been
// aborted.
bool BuildLine(platform::FarPtr screen, uint8_t row, std::string& line) {
  std::array<uint8_t, size_t{2} * screen::kScreenColumns> cells{};
  const auto offset = static_cast<uint16_t>(screen.offset + static_cast<size_t>(row - 1) * cells.size());
  platform::ReadBlock(platform::FarPtr{screen.segment, offset}, cells.data(), cells.size());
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

// The printed page after the heading dialog: the heading, `blank_lines`
// empty lines (room for a drawing), rows 3 to 22 of the text screen at `screen`.
// A print job after the heading question: the heading, `blank_lines` empty
// lines (the room of a drawing), then the lines that `next_line` gives until
// it returns false or the user aborts; a line "\f" starts a new page.
void PrintLines(const std::string& heading, uint8_t blank_lines, const std::function<bool(std::string&)>& next_line) {
  PrintAborted = false;
  config::SelectActiveControlCodes();
  platform::SetPrintTitle(PrinterPort(), platform::Cp437ToUtf8(heading));
  // The printer at the port is the kind the settings name.
  platform::SetPrinterModel(PrinterPort(),
                            config::PrinterType == 1 ? platform::PrinterModel::Laser : platform::PrinterModel::Needle);
  const std::string margin(config::LeftMargin, ' ');
  WriteToPrinter(ControlCode(Code::Unidirectional) + ControlCode(Code::Condensed) + kLineEnd);
  WriteToPrinter(margin + heading + kLineEnd);
  for (uint8_t i = 0; i < blank_lines && !PrintAborted; ++i) WriteToPrinter(kLineEnd);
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
  FinishPrint();
}

// The heading, `blank_lines` empty lines, then rows 3 to 22 of a text screen.
void PrintPage(const std::string& heading, uint8_t blank_lines, platform::FarPtr screen) {
  uint8_t row = kFirstPrintedRow;
  PrintLines(heading, blank_lines,
             [&](std::string& line) { return row <= kLastPrintedRow && BuildLine(screen, row++, line); });
}

// A print begins with a printer that is ready (or ignored) and a heading
// that was not cancelled.
bool ReadyToPrint(std::string& heading) { return !CheckPrinter() && AskHeading(heading) != keys::Esc; }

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

std::string PrinterFailureText(const platform::PrinterProblem& problem) {
  using platform::PrinterFault;
  std::string detail = platform::Utf8ToCp437(problem.detail);
  switch (problem.fault) {
    case PrinterFault::None: return {};
    case PrinterFault::NoPrinter: return "Kein Drucker angeschlossen";
    case PrinterFault::FileNotWritable: return "Datei nicht beschreibbar: " + detail;
    case PrinterFault::NoSpace: return "Platz reicht nicht";
    case PrinterFault::NoFreeName: return "Kein freier Dateiname: " + detail;
    case PrinterFault::NoPdf: return "PDF nicht erstellbar: " + detail;
    case PrinterFault::CommandNotStarted: return "Befehl nicht startbar";
    case PrinterFault::CommandNotFound: return "Befehl nicht gefunden";
    case PrinterFault::CommandSaid: return detail;
    case PrinterFault::CommandStatus: return "Befehl endete mit Fehler " + detail;
    case PrinterFault::CommandSignal: return "Befehl abgebrochen (Signal " + detail + ")";
    case PrinterFault::CommandReadNotAll: return "Befehl hat nicht alles gelesen";
    case PrinterFault::CommandStopsReading: return "Befehl nimmt nichts mehr an";
    case PrinterFault::Abandoned: return std::string("Übergabe abgebrochen"_cp437);
  }
  return {};
}

bool CheckPrinter() {
  const uint8_t status = platform::BiosPrinterStatus(PrinterPort());
  const bool io_error = (status & platform::kPrinterIoError) != 0;
  const bool out_of_paper = (status & platform::kPrinterOutOfPaper) != 0;
  const bool not_selected = (status & platform::kPrinterSelected) == 0;
  if (!io_error && !out_of_paper && !not_selected) return false;
  std::string reason = PrinterFailureText(platform::PrinterFailure(PrinterPort()));
  for (char& c : reason) {
    if (static_cast<uint8_t>(c) < 32) c = ' ';
  }
  if (reason.size() > kWidestReason) reason.resize(kWidestReason);
  // The window keeps its place; a longer reason widens it on both sides.
  const size_t grow = reason.size() + 2 > kErrorInner ? (reason.size() + 3 - kErrorInner) / 2 : 0;
  const uint8_t reason_rows = reason.empty() ? 0 : 1;
  screen::PushAttribute(screen::Colour(TextRole::ErrorColour));
  screen::OpenWindow(static_cast<uint8_t>(kErrorLeft - grow), 17, static_cast<uint8_t>(kErrorRight + grow),
                     static_cast<uint8_t>(23 + reason_rows));
  screen::DrawSeparator(2);
  screen::DrawSeparator(static_cast<uint8_t>(6 + reason_rows));
  screen::WriteCentred("Drucker - Fehler", 1);
  if (io_error) screen::WriteCentred("Ein/Ausgabe-Fehler", 3);
  if (out_of_paper) screen::WriteCentred("Papierende", 4);
  if (not_selected) screen::WriteCentred("Drucker nicht empfangsbereit", 5);
  if (!reason.empty()) screen::WriteCentred(reason, 6);
  screen::WriteCentred("Ignorieren <I> sonst Abbruch", static_cast<uint8_t>(7 + reason_rows));
  const KeyCode key = screen::GetKey(false);
  screen::CloseWindow();
  screen::PopColour();
  return key != 'I';
}

namespace {

// A one-line window on row 24, centred, where the print's little questions stand.
void OpenNoteWindow(const std::string& text) {
  const auto left = static_cast<uint8_t>((screen::kScreenColumns - text.size()) / 2 + 1);
  screen::PushAttribute(screen::Colour(TextRole::HelpWindowColour));
  // One column more than the text, so that its last character does not scroll the window.
  screen::OpenWindow(left, 24, static_cast<uint8_t>(left + text.size()), 24);
  screen::WriteText(text);
  screen::PopColour();
}

}  // namespace

bool AwaitDelivery() {
  if (!platform::PrintCommandRunning()) return true;
  const uint8_t column = screen::CursorColumn();
  const uint8_t row = screen::CursorRow();
  // Built from a string_view: clang 14 crashes on a string declared from the literal.
  const std::string_view note = " Druck wird übergeben  (Abbruch mit ESC) "_cp437;
  const std::string text(note);
  OpenNoteWindow(text);
  bool abandoned = false;
  while (platform::PrintCommandRunning()) {
    platform::WaitForPrintCommand(kDeliveryLookMs);
    if (!platform::PrintCommandRunning() || !platform::ConsoleKeyPressed()) continue;
    // Other keys mean nothing while the print is handed over.
    if (screen::GetKey(false) == keys::Esc) {
      platform::AbandonPrintCommands();
      abandoned = true;
    }
  }
  screen::CloseWindow();
  screen::MoveCursor(column, row);
  return !abandoned;
}

void ShowDeliveryNote() {
  const platform::PrintDelivery delivery = platform::LastPrintDelivery(PrinterPort());
  if (delivery.name.empty()) return;
  std::string name = platform::Utf8ToCp437(delivery.name);
  for (char& c : name) {
    if (static_cast<uint8_t>(c) < 32) c = ' ';
  }
  const std::string_view start = delivery.to_command ? "an »"_cp437 : "Gedruckt: ";
  std::string text(start);
  if (name.size() > kWidestNote - text.size() - 12) name.resize(kWidestNote - text.size() - 12);
  text = " " + text + name + (delivery.to_command ? std::string("« übergeben"_cp437) : std::string()) + " ";
  const uint8_t column = screen::CursorColumn();
  const uint8_t row = screen::CursorRow();
  OpenNoteWindow(text);
  // A key ends the note early and stays for whatever comes next.
  for (uint32_t waited = 0; waited < kNoteMs && !platform::ConsoleKeyPressed(); waited += kNoteStepMs) {
    platform::Delay(kNoteStepMs);
  }
  screen::CloseWindow();
  screen::MoveCursor(column, row);
}

void FinishPrint() {
  // The job is complete: a file destination is closed, a command gets the end of its input.
  platform::EndPrintJobs();
  AwaitDelivery();
  // A job that could not be delivered is reported at once, in the same window
  // as a printer that is not ready; the answer no longer matters.
  if (CheckPrinter()) return;
  ShowDeliveryNote();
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

void PrintScreen() {
  std::string heading;
  if (!ReadyToPrint(heading)) return;
  PrintPage(heading, 0, platform::FarPtr{screen::TextSegment, 0});
}

PaperBox PicturePageBox() {
  constexpr float kWidthPt = 540;
  const float top = platform::kTopEdgePt + kPictureFirstLine * kPrintedLinePt;
  return {(platform::kPageWidthPt - kWidthPt) / 2, top, kWidthPt, kPictureLines * kPrintedLinePt - kPictureGapPt};
}

void PrintPicture(std::vector<platform::PrintedShape> drawing, platform::FarPtr text_screen) {
  std::string heading;
  if (!ReadyToPrint(heading)) return;
  // The drawing goes onto the job's first page, in the room the blank lines leave.
  platform::AddDrawingToPrintJob(PrinterPort(), std::move(drawing));
  PrintPage(heading, kPictureLines, text_screen);
}

void PrintText(std::string_view title, const std::vector<std::string>& lines) {
  std::string heading;
  if (!ReadyToPrint(heading)) return;
  size_t next = 0;
  bool title_done = false;
  int on_page = 0;
  PrintLines(heading, 0, [&](std::string& line) {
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
