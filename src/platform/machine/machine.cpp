/*
 * Brings up the emulated PC, keeps its command line and ends the process. ResetMachine resets the
 * devices in an order where later steps rely on earlier ones, and stores the parameters that
 * ParamCount and ParamStr then read.
 */
#include "platform/machine/machine.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/host.h"
#include "platform/machine/bios_keyboard.h"
#include "platform/machine/bios_video.h"
#include "platform/machine/cga.h"
#include "platform/machine/console.h"
#include "platform/machine/dos.h"
#include "platform/machine/dos_files.h"
#include "platform/machine/ega.h"
#include "platform/machine/heap.h"
#include "platform/machine/hercules.h"
#include "platform/machine/memory.h"
#include "platform/machine/mouse.h"
#include "platform/machine/printer.h"
#include "platform/machine/timer.h"
#include "platform/one_based.h"
#include "platform/pacing.h"

namespace platform {
namespace {

std::vector<std::string> parameters;
// Equipment bits 4-5: 10b an 80-column colour display, 11b a monochrome one.
constexpr uint8_t kEquipmentColour80 = 0x20;
constexpr uint8_t kEquipmentMono80 = 0x30;

}  // namespace

void ResetMachine(const MachineOptions& options) {
  ResetMemory();
  InitDisplayAdapter(options.adapter, options.detected_driver);
  const bool mono = options.adapter == DisplayAdapter::Hercules;
  // Must follow ResetMemory, which zeroes the memory this byte lives in.
  PokeAbsolute(kEquipmentByteAddress, mono ? kEquipmentMono80 : kEquipmentColour80);
  InitHeap(options.heap_bytes == 0 ? kDefaultHeapBytes : options.heap_bytes);
  SetAllocationFailureHandler(nullptr);
  cga::Reset();
  ega::Reset();
  hercules::Reset();
  ResetKeyboard();
  ResetMouse();
  // Comes after the card resets, which would otherwise overwrite the registers of the new mode.
  BiosSetVideoMode(mono ? kModeMonoText : kModeColourText);
  ResetConsole();
  InitDrives();
  ResetDosFiles();
  ResetPrinters();
  ResetTimer();
  ResetPacing();
  parameters = options.parameters;
}

int ParamCount() { return static_cast<int>(parameters.size()); }

std::string ParamStr(int index) {
  // Valid indexes run from 1 to ParamCount; zero, negative or larger ones give an empty string and
  // never reach Nth.
  if (index < 1 || index > ParamCount()) return {};
  return Nth(parameters, index);
}

void ExitProgram(int exit_code) {
  // Outstanding print work is finished first, so that its failures are still in the log taken
  // below.
  FinishPrintCommands();
  CurrentHost().Finish(exit_code);
  // The screen is put back: what went wrong in printing can be told now.
  const std::string printer_log = TakePrinterLog();
  std::fputs(printer_log.c_str(), stderr);
  std::exit(exit_code);
}

}  // namespace platform
