// Keys of the browser host: a keyboard event (its `key` value, its `code` and
// the modifiers held) becomes the PC's (character, scan code) pair as the
// window host makes it. Keys that type text arrive as their character (any
// keyboard layout, umlauts included) and become code page 437; the others
// (Enter, Esc, Tab, the cursor block, F1 to F12, Ctrl-letters, the grey plus
// and minus with Shift) come from a table. Option on a Mac types the character
// it makes. Plain C++, built in every build.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/host.h"

namespace platform::web {

// Modifier bits as the page passes them.
constexpr uint8_t kModShift = 1;
constexpr uint8_t kModCtrl = 2;
constexpr uint8_t kModAlt = 4;
constexpr uint8_t kModMeta = 8;
constexpr uint8_t kModAltGraph = 16;

// What the key press types; nothing when it is no key of the PC (a modifier
// alone, a dead key, a browser or system shortcut).
std::optional<KeyStroke> KeyFromBrowser(std::string_view key, std::string_view code, uint8_t modifiers);

}  // namespace platform::web
