// BIOS printer services 00h (print byte) and 02h (status) for LPT1 to LPT3.
// Each port writes to a destination:
//   "NAME.pdf"      the pages as PDF: every page printed in this run, the file
//                   written anew (complete) at the end of each job
//   "pdf|command"   each job's pages as PDF on the standard input of a command
//                   run by /bin/sh, such as "pdf|lp"
//   "|command"      the printed bytes themselves on the command's input
//   any other name  a host file the printed bytes are appended to
// The power-on destination of LPTn puts each job into a PDF file of its own,
// LPTn-001.PDF, LPTn-002.PDF, ... in the start directory, never replacing one.
// A job is what is printed until EndPrintJobs (a whole print, however many
// keys the user pressed meanwhile) or until the program ends. A print has
// arrived only when its command has ended well: the program waits for it
// (PrintCommandRunning, WaitForPrintCommand). Failures are reported once by
// the status, with the reason (PrinterFailure); what went wrong, and whatever
// a command wrote on its standard error, is kept for the log (TakePrinterLog).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/printer/page_layout.h"

namespace platform {

constexpr uint8_t kPrinterPortCount = 3;

// Status bits as the BIOS returns them.
constexpr uint8_t kPrinterIoError = 0x08;
constexpr uint8_t kPrinterSelected = 0x10;
constexpr uint8_t kPrinterOutOfPaper = 0x20;
constexpr uint8_t kPrinterNotBusy = 0x80;
constexpr uint8_t kPrinterReady = kPrinterSelected | kPrinterNotBusy;

// Why a print failed or cannot start; `detail` is a file name, what the
// command said first, or its exit status or signal.
enum class PrinterFault : uint8_t {
  None,
  NoPrinter,            // the port has no destination
  FileNotWritable,      // detail: the file
  NoSpace,              // the disk is full
  NoFreeName,           // every numbered file is taken; detail: the pattern
  NoPdf,                // the pages could not be made; detail: why
  CommandNotStarted,    // no shell to run it
  CommandNotFound,      // the shell did not find the command
  CommandSaid,          // it failed; detail: the first line of its standard error
  CommandStatus,        // it failed silently; detail: the exit status
  CommandSignal,        // it was killed; detail: the signal
  CommandReadNotAll,    // it ended without reading all of the print
  CommandStopsReading,  // it took nothing for a long time
  Abandoned,            // the user gave up waiting for it
};

struct PrinterProblem {
  PrinterFault fault = PrinterFault::None;
  std::string detail;
};

// Where a print went: a file's name (without its directory) or a command.
struct PrintDelivery {
  bool to_command = false;
  std::string name;  // empty: nothing delivered
};

// port 0 = LPT1. A relative file path is taken from the host's working directory
// now; an empty destination leaves the port without a printer.
void SetPrinterDestination(uint8_t port, std::string destination);
// Which printer stands at the port: it decides how the PDF destinations read
// the control codes. Power-on: a needle printer.
void SetPrinterModel(uint8_t port, PrinterModel model);
// The printer standing at the port (a needle printer for a port that does not exist).
PrinterModel PrinterModelAt(uint8_t port);
// Service 00h: sends one byte and returns the status (an I/O error once
// anything of the job could not be delivered).
uint8_t BiosPrintByte(uint8_t port, uint8_t byte);
// Service 02h: kPrinterIoError once for a last job that failed (its command
// must have ended: see PrintCommandRunning), else kPrinterReady when the
// destination can be written now. PrinterFailure says why it is not.
uint8_t BiosPrinterStatus(uint8_t port);
// Ends the print jobs that received bytes: files are closed, PDF pages are
// written, commands get the end of their input and run on. The next byte
// starts a new job.
void EndPrintJobs();
// Ends every job, waits for the commands to finish, and sets the power-on
// destinations: the numbered PDF files LPT1-NNN.PDF to LPT3-NNN.PDF in the
// host's working directory.
void ResetPrinters();
// Whether the command of an ended job is still running.
bool PrintCommandRunning();
// Sleeps (without spinning) until a running command ends or the time passes.
void WaitForPrintCommand(uint32_t timeout_ms);
// Ends the running commands (their whole process group): their prints failed.
void AbandonPrintCommands();
// The end of the program: ends the jobs and waits for the commands, up to a
// minute; one still running then is logged.
void FinishPrintCommands();
// Why the port's last job or status check failed.
PrinterProblem PrinterFailure(uint8_t port);
// Where the port's last job went, once it has arrived; empty otherwise.
PrintDelivery LastPrintDelivery(uint8_t port);
// The title of the PDF documents the port makes from now on (UTF-8).
void SetPrintTitle(uint8_t port, std::string title);
// A drawing for the first page of the port's current or next job (PDF
// destinations only: the other destinations get the bytes alone).
void AddDrawingToPrintJob(uint8_t port, std::vector<PrintedShape> shapes);
// The log lines gathered since the last call ("vekraum: LPT1: ..."), for
// standard error once nothing else is on the terminal.
std::string TakePrinterLog();

}  // namespace platform
