#include "frame/program.h"

#include "platform/machine/machine.h"

namespace frame {

void ProgramMain() { platform::ExitProgram(0); }

}  // namespace frame
