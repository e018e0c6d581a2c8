// libFuzzer target: any byte string as terminal input. The first byte sets
// the size of the pieces the rest arrives in. Besides the sanitizers it
// checks that the keys do not depend on how the bytes are cut into reads and
// that no more than the longest sequence is ever kept waiting; the same for
// the replies to the terminal host's start-up query told from keys.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/hosts/terminal/key_decoder.h"
#include "platform/hosts/terminal/pixel_graphics.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool Same(const std::vector<platform::KeyStroke>& a, const std::vector<platform::KeyStroke>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const platform::KeyStroke& x, const platform::KeyStroke& y) {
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

// The replies and keys of `input` read in pieces, the start of a reply cut
// off at a piece's end carried on to the next.
platform::terminal::TerminalReplies Replies(std::string_view input, size_t piece) {
  platform::terminal::TerminalReplies all;
  std::string carried;
  for (size_t at = 0; at < input.size(); at += piece) {
    const platform::terminal::TerminalReplies r =
        platform::terminal::ParseReplies(carried + std::string(input.substr(at, piece)));
    Check(r.keys.size() + r.cut_off.size() <= carried.size() + piece);
    all.answered = all.answered || r.answered;
    all.sixel = all.sixel || r.sixel;
    all.kitty = all.kitty || r.kitty;
    all.keys += r.keys;
    carried = r.cut_off;
  }
  all.cut_off = carried;
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t piece = 1 + data[0] % 16;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  Check(Same(Decode(input, piece), Decode(input, std::max<size_t>(input.size(), 1))));
  const platform::terminal::TerminalReplies in_pieces = Replies(input, piece);
  const platform::terminal::TerminalReplies whole = platform::terminal::ParseReplies(input);
  Check(in_pieces.keys == whole.keys && in_pieces.cut_off == whole.cut_off && in_pieces.answered == whole.answered &&
        in_pieces.sixel == whole.sixel && in_pieces.kitty == whole.kitty);
  return 0;
}
