// Text screen dumps: 25 lines of 80 characters as UTF-8, and the attributes
// as 25 lines of 80 two-digit hexadecimal bytes.
#pragma once
#include <string>

namespace platform::headless {

std::string DumpText();
std::string DumpAttributes();

}  // namespace platform::headless
