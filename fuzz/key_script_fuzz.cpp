// libFuzzer target: any byte string as a headless key script. Besides the
// sanitizers it checks that a script is either refused with a reason or
// yields no more items than it has bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/hosts/headless/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  const platform::headless::ParsedScript parsed = platform::headless::ParseKeyScript(script);
  if (parsed.error.empty() && parsed.items.size() > size) std::abort();
  return 0;
}
