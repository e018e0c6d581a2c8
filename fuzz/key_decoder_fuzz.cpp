// libFuzzer target: any byte string as terminal input. The first byte sets
// the size of the pieces the rest arrives in. Besides the sanitizers it
// checks that the keys do not depend on how the bytes are cut into reads and
// that no more than the longest sequence is ever kept waiting.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/hosts/terminal/key_decoder.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool Same(const std::vector<platform::KeyStroke>& a, const std::vector<platform::KeyStroke>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const platform::KeyStroke& x, const platform::KeyStroke& y) {
    return x.character == y.character && x.scan == y.scan && x.shift == y.shift;
  });
}

std::vector<platform::KeyStroke> Decode(std::string_view input, size_t piece) {
  platform::terminal::KeyDecoder decoder;
  std::vector<platform::KeyStroke> keys;
  for (size_t at = 0; at < input.size(); at += piece) {
    for (const platform::KeyStroke& key : platform::terminal::DecodeKeys(decoder, input.substr(at, piece))) {
      keys.push_back(key);
    }
    Check(decoder.pending.size() <= platform::terminal::kMaxSequenceBytes);
  }
  for (const platform::KeyStroke& key : platform::terminal::FlushKeys(decoder)) keys.push_back(key);
  Check(!platform::terminal::AwaitsMore(decoder));
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t piece = 1 + data[0] % 16;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  Check(Same(Decode(input, piece), Decode(input, std::max<size_t>(input.size(), 1))));
  return 0;
}
