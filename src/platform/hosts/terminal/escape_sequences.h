// Pieces of the byte stream that every terminal renderer writes.
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace platform::terminal {

// PC colour numbers (blue 1, green 2, red 4) in ANSI order (red 1, green 2, blue 4).
inline constexpr std::array<int, 8> kAnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};

// Default attributes, then the whole terminal cleared.
inline constexpr std::string_view kClearTerminal = "\x1b[0m\x1b[2J";

// Moves the cursor to (column, row), both from 0.
std::string CursorTo(int column, int row);
// `bytes` in base64 with padding, as OSC 52 and kitty's protocol carry data.
std::string Base64(std::string_view bytes);

}  // namespace platform::terminal
