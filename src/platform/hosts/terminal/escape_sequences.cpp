/*
 * Builds the cursor escape and the base64 text as plain strings; both functions keep no state.
 */
#include "platform/hosts/terminal/escape_sequences.h"

#include <cstdint>

namespace platform::terminal {

std::string CursorTo(int column, int row) {
  return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

std::string Base64(std::string_view bytes) {
  constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  const size_t count = bytes.size();
  auto byte = [&](size_t i) { return i < count ? uint32_t{static_cast<uint8_t>(bytes[i])} : 0u; };
  std::string out;
  out.reserve((count + 2) / 3 * 4);
  for (size_t i = 0; i < count; i += 3) {
    // Three bytes make four digits; bytes past the end read as 0 and their digits become '='. The
    // single byte "M" (0x4D) gives digits 19 and 16, hence "TQ==".
    const uint32_t n = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
    out += kDigits[n >> 18 & 63];
    out += kDigits[n >> 12 & 63];
    out += i + 1 < count ? kDigits[n >> 6 & 63] : '=';
    out += i + 2 < count ? kDigits[n & 63] : '=';
  }
  return out;
}

}  // namespace platform::terminal
