#include "platform/hosts/sdl/sdl_keys.h"

#include <array>

#include "platform/cp437.h"

namespace platform::sdl {
namespace {

struct Pair {
  uint8_t character = 0;
  uint8_t scan = 0;
};

// A key that types no text: what it gives alone (or with Shift, where that is
// the same key), with Shift and with Ctrl.
struct PressedKey {
  SDL_Keycode sym;
  Pair plain;
  Pair shifted;
  Pair control;
};

constexpr uint8_t kScanEnter = 0x1C;
constexpr uint8_t kScanGreyPlus = 0x4E;
constexpr uint8_t kScanGreyMinus = 0x4A;

constexpr std::array kPressedKeys = {
    PressedKey{SDLK_RETURN, {13, kScanEnter}, {13, kScanEnter}, {10, kScanEnter}},
    PressedKey{SDLK_KP_ENTER, {13, kScanEnter}, {13, kScanEnter}, {10, kScanEnter}},
    PressedKey{SDLK_ESCAPE, {27, 0x01}, {27, 0x01}, {27, 0x01}},
    PressedKey{SDLK_TAB, {9, 0x0F}, {0, 0x0F}, {0, 0x94}},
    PressedKey{SDLK_BACKSPACE, {8, 0x0E}, {8, 0x0E}, {127, 0x0E}},
    PressedKey{SDLK_UP, {0, 72}, {0, 72}, {0, 141}},
    PressedKey{SDLK_DOWN, {0, 80}, {0, 80}, {0, 145}},
    PressedKey{SDLK_LEFT, {0, 75}, {0, 75}, {0, 115}},
    PressedKey{SDLK_RIGHT, {0, 77}, {0, 77}, {0, 116}},
    PressedKey{SDLK_HOME, {0, 71}, {0, 71}, {0, 119}},
    PressedKey{SDLK_END, {0, 79}, {0, 79}, {0, 117}},
    PressedKey{SDLK_PAGEUP, {0, 73}, {0, 73}, {0, 132}},
    PressedKey{SDLK_PAGEDOWN, {0, 81}, {0, 81}, {0, 118}},
    PressedKey{SDLK_INSERT, {0, 82}, {0, 82}, {0, 146}},
    PressedKey{SDLK_DELETE, {0, 83}, {0, 83}, {0, 147}},
    PressedKey{SDLK_F1, {0, 59}, {0, 84}, {0, 94}},
    PressedKey{SDLK_F2, {0, 60}, {0, 85}, {0, 95}},
    PressedKey{SDLK_F3, {0, 61}, {0, 86}, {0, 96}},
    PressedKey{SDLK_F4, {0, 62}, {0, 87}, {0, 97}},
    PressedKey{SDLK_F5, {0, 63}, {0, 88}, {0, 98}},
    PressedKey{SDLK_F6, {0, 64}, {0, 89}, {0, 99}},
    PressedKey{SDLK_F7, {0, 65}, {0, 90}, {0, 100}},
    PressedKey{SDLK_F8, {0, 66}, {0, 91}, {0, 101}},
    PressedKey{SDLK_F9, {0, 67}, {0, 92}, {0, 102}},
    PressedKey{SDLK_F10, {0, 68}, {0, 93}, {0, 103}},
    PressedKey{SDLK_F11, {0, 133}, {0, 135}, {0, 137}},
    PressedKey{SDLK_F12, {0, 134}, {0, 136}, {0, 138}},
    PressedKey{SDLK_KP_PLUS, {'+', kScanGreyPlus}, {'+', kScanGreyPlus}, {'+', kScanGreyPlus}},
    PressedKey{SDLK_KP_MINUS, {'-', kScanGreyMinus}, {'-', kScanGreyMinus}, {'-', kScanGreyMinus}},
};

// With Num Lock off the number pad is a second cursor block; with it on its
// digits arrive as text.
struct PadKey {
  SDL_Keycode pad;
  SDL_Keycode same_as;
};
constexpr std::array kPadKeys = {
    PadKey{SDLK_KP_8, SDLK_UP},          PadKey{SDLK_KP_2, SDLK_DOWN},     PadKey{SDLK_KP_4, SDLK_LEFT},
    PadKey{SDLK_KP_6, SDLK_RIGHT},       PadKey{SDLK_KP_7, SDLK_HOME},     PadKey{SDLK_KP_1, SDLK_END},
    PadKey{SDLK_KP_9, SDLK_PAGEUP},      PadKey{SDLK_KP_3, SDLK_PAGEDOWN}, PadKey{SDLK_KP_0, SDLK_INSERT},
    PadKey{SDLK_KP_PERIOD, SDLK_DELETE},
};

// Scan codes of the letter keys A..Z, for Ctrl-letters.
constexpr std::array<uint8_t, 26> kLetterScan = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                                 0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                                 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

KeyStroke Stroke(Pair pair, bool shift) { return KeyStroke{pair.character, pair.scan, shift}; }

void Push(KeyBuffer& buffer, const KeyStroke& key) {
  if (buffer.keys.size() < kKeyBufferSize) buffer.keys.push_back(key);
}

}  // namespace

std::optional<KeyStroke> KeyFromPress(SDL_Keycode sym, uint16_t modifiers) {
  // Alt and the logo keys belong to the window manager and to Alt+Enter.
  if ((modifiers & (KMOD_ALT | KMOD_GUI)) != 0) return std::nullopt;
  const bool shift = (modifiers & KMOD_SHIFT) != 0;
  const bool control = (modifiers & KMOD_CTRL) != 0;
  if ((modifiers & KMOD_NUM) == 0) {
    for (const PadKey& key : kPadKeys) {
      if (key.pad == sym) sym = key.same_as;
    }
  }
  for (const PressedKey& key : kPressedKeys) {
    if (key.sym != sym) continue;
    if (control) return Stroke(key.control, shift);
    return Stroke(shift ? key.shifted : key.plain, shift);
  }
  if (control && sym >= SDLK_a && sym <= SDLK_z) {
    const int letter = sym - SDLK_a;
    return KeyStroke{static_cast<uint8_t>(letter + 1), kLetterScan[static_cast<size_t>(letter)], shift};
  }
  return std::nullopt;
}

std::vector<KeyStroke> KeysFromText(std::string_view utf8) {
  std::vector<KeyStroke> keys;
  for (size_t i = 0; i < utf8.size();) {
    const char32_t code_point = DecodeUtf8(utf8, i);
    if (code_point < U' ' || code_point == U'\x7F') continue;  // controls come as key presses
    const int byte = UnicodeToCp437(code_point);
    if (byte >= 0) keys.push_back(KeyStroke{static_cast<uint8_t>(byte), 0, false});
  }
  return keys;
}

void TakeKeyPress(KeyBuffer& buffer, SDL_Keycode sym, uint16_t modifiers) {
  buffer.typed_by_press = 0;
  const std::optional<KeyStroke> key = KeyFromPress(sym, modifiers);
  if (!key) return;
  Push(buffer, *key);
  if (key->scan == kScanGreyPlus || key->scan == kScanGreyMinus) {
    buffer.typed_by_press = static_cast<char>(key->character);
  }
}

void TakeText(KeyBuffer& buffer, std::string_view utf8) {
  const char typed = buffer.typed_by_press;
  buffer.typed_by_press = 0;
  if (typed != 0 && utf8 == std::string_view(&typed, 1)) return;
  for (const KeyStroke& key : KeysFromText(utf8)) Push(buffer, key);
}

}  // namespace platform::sdl
