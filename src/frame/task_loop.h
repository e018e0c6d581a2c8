// The one main loop: the task menu, then the chosen task, again and again.
#pragma once
#include <cstdint>

namespace frame {

// The key with which the task menu was left: 13 Enter, 27 Esc, 0 stay.
extern uint8_t MenuKey;

[[noreturn]] void RunTaskLoop();

}  // namespace frame
