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
// " Druck abbrechen (J/N) ? ": true on "J".
bool AskPrintAbort();
// Asks for a heading and prints the screen; returns when done, cancelled or aborted.
void PrintScreen();
// The lines a page of continuous text takes before a form feed starts the next.
constexpr int kTextLinesPerPage = 60;
// Asks for a heading and prints the title and every line of a text, page after page.
void PrintText(std::string_view title, const std::vector<std::string>& lines);

void ResetPrinting();

}  // namespace print
