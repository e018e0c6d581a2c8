#include "platform/hosts/web/browser_keys.h"

#include <array>

#include "platform/cp437.h"
#include "platform/hosts/pc_keys.h"

namespace platform::web {
namespace {

// A key that types no text, by its `key` name.
struct NamedKey {
  std::string_view name;
  PcKey key;
};

constexpr std::array kNamedKeys = {
    NamedKey{"Enter", PcKey::kEnter},    NamedKey{"Escape", PcKey::kEscape},
    NamedKey{"Tab", PcKey::kTab},        NamedKey{"Backspace", PcKey::kBackspace},
    NamedKey{"ArrowUp", PcKey::kUp},     NamedKey{"ArrowDown", PcKey::kDown},
    NamedKey{"ArrowLeft", PcKey::kLeft}, NamedKey{"ArrowRight", PcKey::kRight},
    NamedKey{"Home", PcKey::kHome},      NamedKey{"End", PcKey::kEnd},
    NamedKey{"PageUp", PcKey::kPageUp},  NamedKey{"PageDown", PcKey::kPageDown},
    NamedKey{"Insert", PcKey::kInsert},  NamedKey{"Delete", PcKey::kDelete},
    NamedKey{"F1", PcKey::kF1},          NamedKey{"F2", PcKey::kF2},
    NamedKey{"F3", PcKey::kF3},          NamedKey{"F4", PcKey::kF4},
    NamedKey{"F5", PcKey::kF5},          NamedKey{"F6", PcKey::kF6},
    NamedKey{"F7", PcKey::kF7},          NamedKey{"F8", PcKey::kF8},
    NamedKey{"F9", PcKey::kF9},          NamedKey{"F10", PcKey::kF10},
    NamedKey{"F11", PcKey::kF11},        NamedKey{"F12", PcKey::kF12},
};

// The grey plus and minus of the number pad, told apart by their `code`.
struct PadKey {
  std::string_view code;
  PcKey key;
};
constexpr std::array kPadKeys = {
    PadKey{"NumpadAdd", PcKey::kGreyPlus},
    PadKey{"NumpadSubtract", PcKey::kGreyMinus},
};

// The one character a text key types, or 0 for a key name ("Shift", "Dead").
char32_t SingleCharacter(std::string_view key) {
  if (key.empty()) return 0;
  size_t at = 0;
  const char32_t code_point = DecodeUtf8(key, at);
  // Decoding moves `at` past the first character: "ü" ends there and is returned, while "Shift"
  // has four bytes left and gives 0.
  return at == key.size() ? code_point : 0;
}

std::optional<KeyStroke> ControlLetter(char32_t character, bool shift) {
  // Shift or Caps Lock delivers a capital, so both cases are folded: 'C' becomes 'c', letter index
  // 2. Shift itself is passed on separately.
  if (character >= U'A' && character <= U'Z') character += U'a' - U'A';
  if (character < U'a' || character > U'z') return std::nullopt;
  return ControlLetterStroke(static_cast<size_t>(character - U'a'), shift);
}

bool IsAsciiLetterOrDigit(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
}

// Option on a Mac keyboard types characters (Option+L is "@" on the German
// layout): Alt with a key whose character is no plain letter or digit types
// that character. Alt with a letter or digit stays the browser's shortcut.
bool IsOptionCharacter(std::string_view key, uint8_t modifiers) {
  if ((modifiers & (kModAlt | kModCtrl | kModMeta)) != kModAlt) return false;
  const char32_t character = SingleCharacter(key);
  return character > U' ' && !IsAsciiLetterOrDigit(character);
}

}  // namespace

std::optional<KeyStroke> KeyFromBrowser(std::string_view key, std::string_view code, uint8_t modifiers) {
  const bool shift = (modifiers & kModShift) != 0;
  const bool alt_graph = (modifiers & kModAltGraph) != 0 || (modifiers & (kModCtrl | kModAlt)) == (kModCtrl | kModAlt);
  const bool control = (modifiers & kModCtrl) != 0 && !alt_graph;
  if (IsOptionCharacter(key, modifiers)) return TextStroke(SingleCharacter(key));
  // Alt and the logo keys belong to the browser, the desktop and Alt+Enter.
  if ((modifiers & kModMeta) != 0 || ((modifiers & kModAlt) != 0 && !alt_graph)) return std::nullopt;
  for (const PadKey& pad : kPadKeys) {
    if (pad.code == code) return PcKeyStroke(pad.key, shift, control);
  }
  for (const NamedKey& named : kNamedKeys) {
    if (named.name == key) return PcKeyStroke(named.key, shift, control);
  }
  const char32_t character = SingleCharacter(key);
  if (character == 0) return std::nullopt;
  if (control) return ControlLetter(character, shift);
  return TextStroke(character);
}

}  // namespace platform::web
