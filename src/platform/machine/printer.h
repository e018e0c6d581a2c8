// BIOS printer services 00h (print byte) and 02h (status) for LPT1 to LPT3.
// Each port writes to a destination:
//   "NAME.pdf"      the pages as PDF: every page printed in this run, the file
//                   written anew (complete) at the end of each job
//   "pdf|command"   each job's pages as PDF on the standard input of a command
//                   run by /bin/sh, such as "pdf|lp"
//   "|command"      the printed bytes themselves on the command's input
//   any other name  a host file the printed bytes are appended to
// The power-on destination of LPT1 puts each job into a PDF file of its own,
// LPT1-001.PDF, LPT1-002.PDF, ... in the start directory, never replacing one.
// A job is what is printed until EndPrintJobs (a whole print, however many
// keys the user pressed meanwhile) or until the program ends. Failures are
// remembered and reported by the status; what went wrong, and whatever a
// command wrote on its standard error, is kept for the log (TakePrinterLog).
#pragma once
#include <cstdint>
#include <string>

#include "platform/printer/page_layout.h"

namespace platform {

constexpr uint8_t kPrinterPortCount = 3;

// Status bits as the BIOS returns them.
constexpr uint8_t kPrinterIoError = 0x08;
constexpr uint8_t kPrinterSelected = 0x10;
constexpr uint8_t kPrinterOutOfPaper = 0x20;
constexpr uint8_t kPrinterNotBusy = 0x80;
constexpr uint8_t kPrinterReady = kPrinterSelected | kPrinterNotBusy;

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
// Service 02h: kPrinterReady when the destination can be written and the last
// job on it succeeded, else kPrinterIoError. A command of the last job still
// running is waited for a few seconds, so that its outcome counts.
uint8_t BiosPrinterStatus(uint8_t port);
// Ends the print jobs that received bytes: files are closed, PDF pages are
// written, commands get the end of their input and run on. The next byte
// starts a new job.
void EndPrintJobs();
// Ends every job, waits for the commands to finish, and sets the power-on
// destinations: LPT1 the numbered PDF files in the host's working directory,
// no others.
void ResetPrinters();
// The log lines gathered since the last call ("vekraum: LPT1: ..."), for
// standard error once nothing else is on the terminal.
std::string TakePrinterLog();

}  // namespace platform
