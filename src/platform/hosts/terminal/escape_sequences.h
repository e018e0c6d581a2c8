// Pieces of the byte stream that every terminal renderer writes.
#pragma once
#include <string>
#include <string_view>

namespace platform::terminal {

// Default attributes, then the whole terminal cleared.
inline constexpr std::string_view kClearTerminal = "\x1b[0m\x1b[2J";

// Moves the cursor to (column, row), both from 0.
std::string CursorTo(int column, int row);
// `bytes` in base64 with padding, as OSC 52 and kitty's protocol carry data.
std::string Base64(std::string_view bytes);

}  // namespace platform::terminal
