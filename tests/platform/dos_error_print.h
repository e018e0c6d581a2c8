// Shows DOS result codes as numbers in test failures.
#pragma once
#include <ostream>

#include "platform/machine/dos.h"

namespace platform {

inline void PrintTo(DosError error, std::ostream* out) { *out << "DOS error " << static_cast<int>(error); }

}  // namespace platform
