// The emulated PC as a whole: reset, command line and the end of the program.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine/display_adapter.h"

namespace platform {

struct MachineOptions {
  uint32_t heap_bytes = 0;                       // 0: the default capacity
  std::vector<std::string> parameters;           // the program's command line, host options removed
  DisplayAdapter adapter = DisplayAdapter::Vga;  // the card in the machine
  int16_t detected_driver = kDriverVga;          // what the adapter detection reports
};

// Puts every piece of the machine into its power-on state, the speaker
// silent and the drawing unpaced: every platform state a run starts from.
void ResetMachine(const MachineOptions& options);
int ParamCount();
std::string ParamStr(int index);  // from 1
// Ends the program: the host restores what it changed, then the process exits.
[[noreturn]] void ExitProgram(int exit_code);

}  // namespace platform
