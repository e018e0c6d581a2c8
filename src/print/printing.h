// Printing the result screen (and longer texts the same way): a heading, then rows 3 to 22 of the text screen,
// each line after the configured left margin. Every byte goes through the
// printer character table; the configured control codes select condensed,
// unidirectional printing and raise a "^" with its digits as an exponent.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/memory.h"
#include "platform/machine/printer.h"

namespace print {

// The printer channel buffers this many characters before it sends them.
constexpr size_t kPrinterBufferSize = 128;
constexpr uint8_t kFirstPrintedRow = 3;
constexpr uint8_t kLastPrintedRow = 22;

// Set when the user confirms the abort; cleared at the start and end of every print.
extern bool PrintAborted;

// Start-up: the printer channel is opened once and stays open.
void OpenPrinterChannel();
// One write statement to the printer channel: the output routine receives the
// buffered characters whenever the buffer is full, and at the end. An exponent
// still raised at the end of the statement is switched off. Without
// `abortable` a key waiting asks the abort question, but the text is sent
// whatever the answer.
void WriteToPrinter(std::string_view text, bool abortable = true);
// The channel's output routine: first asks whether to abort when a key is
// waiting, then sends the characters, turning "^" and the digits after it into
// a raised exponent. The exponent goes on into the next call of the statement.
void PrinterOutput(std::string_view buffered, bool abortable = true);
// BIOS printer service 0 on port PrinterNumber with PrinterCharTable[byte].
void PrintChar(uint8_t byte);
// True when printing must not start: the printer reports an error and the user
// did not answer "I" (ignore) in the error window.
bool CheckPrinter();
// The reason of a printer failure in the user's words (code page 437).
std::string PrinterFailureText(const platform::PrinterProblem& problem);
// While a print command still runs, a window says that the print is being
// handed over; Esc abandons it. False when it was abandoned.
bool AwaitDelivery();
// For about two seconds, or until a key comes (which stays for what comes
// next), a note says where the last print went.
void ShowDeliveryNote();
// The end of every print: ends the job, waits until it has been delivered,
// then shows the error window with its reason, or where the print went.
void FinishPrint();
// " Druck abbrechen (J/N) ? ": true on "J".
bool AskPrintAbort();
// Asks for a heading and prints the screen; returns when done, cancelled or aborted.
void PrintScreen();
// The lines a page of continuous text takes before a form feed starts the next.
constexpr int kTextLinesPerPage = 60;
// Asks for a heading and prints the title and every line of a text, page after page.
void PrintText(std::string_view title, const std::vector<std::string>& lines);

// Where the picture stands on its page, in points from the top left corner.
struct PaperBox {
  float left_pt = 0, top_pt = 0, width_pt = 0, height_pt = 0;
};
PaperBox PicturePageBox();
// Asks for a heading and prints one page: the heading, `drawing` (placed in
// PicturePageBox; only PDF destinations draw it), and under it rows 3 to 22
// of the text screen copy at `text_screen`.
void PrintPicture(std::vector<platform::PrintedShape> drawing, platform::FarPtr text_screen);

void ResetPrinting();

}  // namespace print
