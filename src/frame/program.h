// The program's entry: start-up in its fixed order, the splash screen, the task loop.
#pragma once

namespace frame {

[[noreturn]] void ProgramMain();

}  // namespace frame
