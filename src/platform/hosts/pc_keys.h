// The keys of the PC's keyboard as the hosts that read a real keyboard type
// them: the (character, scan code) pairs of the keys that type no text, the
// Ctrl-letters and text as code page 437. Each host maps its own key events
// onto these.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/cp437.h"
#include "platform/host.h"

namespace platform {

// The BIOS keeps at most this many typed keys; a key typed into a full buffer is lost.
constexpr size_t kKeyBufferSize = 15;

constexpr uint8_t kScanEnter = 0x1C;
constexpr uint8_t kScanGreyPlus = 0x4E;
constexpr uint8_t kScanGreyMinus = 0x4A;

// A key that types no text.
// clang-format off
enum class PcKey {
  kEnter, kEscape, kTab, kBackspace,
  kUp, kDown, kLeft, kRight, kHome, kEnd, kPageUp, kPageDown, kInsert, kDelete,
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
  kGreyPlus, kGreyMinus,
};
// clang-format on

struct KeyPair {
  uint8_t character = 0;
  uint8_t scan = 0;
};

// What a key gives alone (or with Shift, where that is the same key), with
// Shift and with Ctrl; in the order of PcKey.
struct PcKeyPairs {
  KeyPair plain;
  KeyPair shifted;
  KeyPair control;
};

// clang-format off
constexpr std::array kPcKeyPairs = {
    PcKeyPairs{{13, kScanEnter}, {13, kScanEnter}, {10, kScanEnter}},  // Enter
    PcKeyPairs{{27, 0x01}, {27, 0x01}, {27, 0x01}},                    // Esc
    PcKeyPairs{{9, 0x0F}, {0, 0x0F}, {0, 0x94}},                       // Tab
    PcKeyPairs{{8, 0x0E}, {8, 0x0E}, {127, 0x0E}},                     // Backspace
    PcKeyPairs{{0, 72}, {0, 72}, {0, 141}},                            // Up
    PcKeyPairs{{0, 80}, {0, 80}, {0, 145}},                            // Down
    PcKeyPairs{{0, 75}, {0, 75}, {0, 115}},                            // Left
    PcKeyPairs{{0, 77}, {0, 77}, {0, 116}},                            // Right
    PcKeyPairs{{0, 71}, {0, 71}, {0, 119}},                            // Home
    PcKeyPairs{{0, 79}, {0, 79}, {0, 117}},                            // End
    PcKeyPairs{{0, 73}, {0, 73}, {0, 132}},                            // PgUp
    PcKeyPairs{{0, 81}, {0, 81}, {0, 118}},                            // PgDn
    PcKeyPairs{{0, 82}, {0, 82}, {0, 146}},                            // Ins
    PcKeyPairs{{0, 83}, {0, 83}, {0, 147}},                            // Del
    PcKeyPairs{{0, 59}, {0, 84}, {0, 94}},                             // F1
    PcKeyPairs{{0, 60}, {0, 85}, {0, 95}},                             // F2
    PcKeyPairs{{0, 61}, {0, 86}, {0, 96}},                             // F3
    PcKeyPairs{{0, 62}, {0, 87}, {0, 97}},                             // F4
    PcKeyPairs{{0, 63}, {0, 88}, {0, 98}},                             // F5
    PcKeyPairs{{0, 64}, {0, 89}, {0, 99}},                             // F6
    PcKeyPairs{{0, 65}, {0, 90}, {0, 100}},                            // F7
    PcKeyPairs{{0, 66}, {0, 91}, {0, 101}},                            // F8
    PcKeyPairs{{0, 67}, {0, 92}, {0, 102}},                            // F9
    PcKeyPairs{{0, 68}, {0, 93}, {0, 103}},                            // F10
    PcKeyPairs{{0, 133}, {0, 135}, {0, 137}},                          // F11
    PcKeyPairs{{0, 134}, {0, 136}, {0, 138}},                          // F12
    PcKeyPairs{{'+', kScanGreyPlus}, {'+', kScanGreyPlus}, {'+', kScanGreyPlus}},     // grey plus
    PcKeyPairs{{'-', kScanGreyMinus}, {'-', kScanGreyMinus}, {'-', kScanGreyMinus}},  // grey minus
};
// clang-format on
static_assert(kPcKeyPairs.size() == static_cast<size_t>(PcKey::kGreyMinus) + 1);

// Scan codes of the letter keys A..Z, for Ctrl-letters.
constexpr std::array<uint8_t, 26> kLetterScan = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                                 0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                                 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// The press of `key`, Ctrl before Shift; the shift flag tells whether Shift was held.
inline KeyStroke PcKeyStroke(PcKey key, bool shift, bool control) {
  const PcKeyPairs& pairs = kPcKeyPairs[static_cast<size_t>(key)];
  const KeyPair pair = control ? pairs.control : shift ? pairs.shifted : pairs.plain;
  return KeyStroke{pair.character, pair.scan, shift};
}

// Ctrl with the letter key `letter` (0 for A to 25 for Z): its control code.
inline KeyStroke ControlLetterStroke(size_t letter, bool shift) {
  return KeyStroke{static_cast<uint8_t>(letter + 1), kLetterScan[letter], shift};
}

// The key that types `character` as text; nothing for a control character
// (those come as key presses) or one outside code page 437.
inline std::optional<KeyStroke> TextStroke(char32_t character) {
  if (character < U' ' || character == U'\x7F') return std::nullopt;
  const int byte = UnicodeToCp437(character);
  if (byte < 0) return std::nullopt;
  return KeyStroke{static_cast<uint8_t>(byte), 0, false};
}

}  // namespace platform
