// One reset of all program state, for tests and fuzz targets: each starts
// from the state a fresh process has, so that none inherits what an earlier
// one left behind.
#pragma once
#include "platform/machine/machine.h"

namespace frame {

// The machine as `machine` describes it (platform::ResetMachine), then every
// module from the arithmetic up to the task loop as the program has it
// before its start-up. The installed host is left as it is.
void ResetProgramState(const platform::MachineOptions& machine = {});

}  // namespace frame
