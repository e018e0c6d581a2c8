// BIOS printer services 00h (print byte) and 02h (status) for LPT1 to LPT3.
// Each port writes to a destination: a host file (appended to) or "|command",
// a command run by /bin/sh that receives the printed bytes on its standard input.
#pragma once
#include <cstdint>
#include <string>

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
// Service 00h: sends one byte and returns the status.
uint8_t BiosPrintByte(uint8_t port, uint8_t byte);
// Service 02h: kPrinterReady when the destination can be opened (for a command:
// it can be started and the last job it ran succeeded), else kPrinterIoError.
uint8_t BiosPrinterStatus(uint8_t port);
// Ends the print jobs that received bytes: files are closed, commands get the
// end of their input and run on. The next byte starts a new job.
void EndPrintJobs();
// Ends every job, waits for the commands to finish, and sets the power-on
// destinations: LPT1 the file LPT1.PRN in the host's working directory, no others.
void ResetPrinters();

}  // namespace platform
