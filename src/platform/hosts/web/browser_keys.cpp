#include "platform/hosts/web/browser_keys.h"

#include <array>

#include "platform/cp437.h"

namespace platform::web {
namespace {

struct Pair {
  uint8_t character = 0;
  uint8_t scan = 0;
};

// A key that types no text, by its `key` name: what it gives alone (or with
// Shift, where that is the same key), with Shift and with Ctrl.
struct NamedKey {
  std::string_view name;
  Pair plain;
  Pair shifted;
  Pair control;
};

constexpr uint8_t kScanEnter = 0x1C;
constexpr uint8_t kScanGreyPlus = 0x4E;
constexpr uint8_t kScanGreyMinus = 0x4A;

constexpr std::array kNamedKeys = {
    NamedKey{"Enter", {13, kScanEnter}, {13, kScanEnter}, {10, kScanEnter}},
    NamedKey{"Escape", {27, 0x01}, {27, 0x01}, {27, 0x01}},
    NamedKey{"Tab", {9, 0x0F}, {0, 0x0F}, {0, 0x94}},
    NamedKey{"Backspace", {8, 0x0E}, {8, 0x0E}, {127, 0x0E}},
    NamedKey{"ArrowUp", {0, 72}, {0, 72}, {0, 141}},
    NamedKey{"ArrowDown", {0, 80}, {0, 80}, {0, 145}},
    NamedKey{"ArrowLeft", {0, 75}, {0, 75}, {0, 115}},
    NamedKey{"ArrowRight", {0, 77}, {0, 77}, {0, 116}},
    NamedKey{"Home", {0, 71}, {0, 71}, {0, 119}},
    NamedKey{"End", {0, 79}, {0, 79}, {0, 117}},
    NamedKey{"PageUp", {0, 73}, {0, 73}, {0, 132}},
    NamedKey{"PageDown", {0, 81}, {0, 81}, {0, 118}},
    NamedKey{"Insert", {0, 82}, {0, 82}, {0, 146}},
    NamedKey{"Delete", {0, 83}, {0, 83}, {0, 147}},
    NamedKey{"F1", {0, 59}, {0, 84}, {0, 94}},
    NamedKey{"F2", {0, 60}, {0, 85}, {0, 95}},
    NamedKey{"F3", {0, 61}, {0, 86}, {0, 96}},
    NamedKey{"F4", {0, 62}, {0, 87}, {0, 97}},
    NamedKey{"F5", {0, 63}, {0, 88}, {0, 98}},
    NamedKey{"F6", {0, 64}, {0, 89}, {0, 99}},
    NamedKey{"F7", {0, 65}, {0, 90}, {0, 100}},
    NamedKey{"F8", {0, 66}, {0, 91}, {0, 101}},
    NamedKey{"F9", {0, 67}, {0, 92}, {0, 102}},
    NamedKey{"F10", {0, 68}, {0, 93}, {0, 103}},
    NamedKey{"F11", {0, 133}, {0, 135}, {0, 137}},
    NamedKey{"F12", {0, 134}, {0, 136}, {0, 138}},
};

// The grey plus and minus of the number pad, told apart by their `code`.
struct PadKey {
  std::string_view code;
  Pair pair;
};
constexpr std::array kPadKeys = {
    PadKey{"NumpadAdd", {'+', kScanGreyPlus}},
    PadKey{"NumpadSubtract", {'-', kScanGreyMinus}},
};

// Scan codes of the letter keys A..Z, for Ctrl-letters.
constexpr std::array<uint8_t, 26> kLetterScan = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                                 0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                                 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

KeyStroke Stroke(Pair pair, bool shift) { return KeyStroke{pair.character, pair.scan, shift}; }

// The one character a text key types, or 0 for a key name ("Shift", "Dead").
char32_t SingleCharacter(std::string_view key) {
  if (key.empty()) return 0;
  size_t at = 0;
  const char32_t code_point = DecodeUtf8(key, at);
  return at == key.size() ? code_point : 0;
}

std::optional<KeyStroke> ControlLetter(char32_t character, bool shift) {
  if (character >= U'A' && character <= U'Z') character += U'a' - U'A';
  if (character < U'a' || character > U'z') return std::nullopt;
  const auto letter = static_cast<size_t>(character - U'a');
  return KeyStroke{static_cast<uint8_t>(letter + 1), kLetterScan[letter], shift};
}

std::optional<KeyStroke> TextKey(char32_t character) {
  if (character < U' ' || character == U'\x7F') return std::nullopt;
  const int byte = UnicodeToCp437(character);
  if (byte < 0) return std::nullopt;
  return KeyStroke{static_cast<uint8_t>(byte), 0, false};
}

}  // namespace

std::optional<KeyStroke> KeyFromBrowser(std::string_view key, std::string_view code, uint8_t modifiers) {
  const bool shift = (modifiers & kModShift) != 0;
  const bool alt_graph = (modifiers & kModAltGraph) != 0 || (modifiers & (kModCtrl | kModAlt)) == (kModCtrl | kModAlt);
  const bool control = (modifiers & kModCtrl) != 0 && !alt_graph;
  // Alt and the logo keys belong to the browser, the desktop and Alt+Enter.
  if ((modifiers & kModMeta) != 0 || ((modifiers & kModAlt) != 0 && !alt_graph)) return std::nullopt;
  for (const PadKey& pad : kPadKeys) {
    if (pad.code == code) return Stroke(pad.pair, shift);
  }
  for (const NamedKey& named : kNamedKeys) {
    if (named.name != key) continue;
    if (control) return Stroke(named.control, shift);
    return Stroke(shift ? named.shifted : named.plain, shift);
  }
  const char32_t character = SingleCharacter(key);
  if (character == 0) return std::nullopt;
  if (control) return ControlLetter(character, shift);
  return TextKey(character);
}

}  // namespace platform::web
