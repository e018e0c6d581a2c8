/*
 * Turns SDL key presses and typed text into key strokes and queues them in a KeyBuffer. A key that
 * types text arrives twice, as a press and then as text, so KeyFromPress returns nothing for a
 * plain letter and leaves it to TakeText. The grey plus and minus go the other way: the press is
 * queued, and typed_by_press makes TakeText drop the text that follows. Both functions must
 * therefore see the events in the order SDL sends them.
 */
#include "platform/hosts/sdl/sdl_keys.h"

#include <array>

#include "platform/cp437.h"

namespace platform::sdl {
namespace {

// A key that types no text.
struct PressedKey {
  SDL_Keycode sym;
  PcKey key;
};

constexpr std::array kPressedKeys = {
    PressedKey{SDLK_RETURN, PcKey::kEnter},
    PressedKey{SDLK_KP_ENTER, PcKey::kEnter},
    PressedKey{SDLK_ESCAPE, PcKey::kEscape},
    PressedKey{SDLK_TAB, PcKey::kTab},
    PressedKey{SDLK_BACKSPACE, PcKey::kBackspace},
    PressedKey{SDLK_UP, PcKey::kUp},
    PressedKey{SDLK_DOWN, PcKey::kDown},
    PressedKey{SDLK_LEFT, PcKey::kLeft},
    PressedKey{SDLK_RIGHT, PcKey::kRight},
    PressedKey{SDLK_HOME, PcKey::kHome},
    PressedKey{SDLK_END, PcKey::kEnd},
    PressedKey{SDLK_PAGEUP, PcKey::kPageUp},
    PressedKey{SDLK_PAGEDOWN, PcKey::kPageDown},
    PressedKey{SDLK_INSERT, PcKey::kInsert},
    PressedKey{SDLK_DELETE, PcKey::kDelete},
    PressedKey{SDLK_F1, PcKey::kF1},
    PressedKey{SDLK_F2, PcKey::kF2},
    PressedKey{SDLK_F3, PcKey::kF3},
    PressedKey{SDLK_F4, PcKey::kF4},
    PressedKey{SDLK_F5, PcKey::kF5},
    PressedKey{SDLK_F6, PcKey::kF6},
    PressedKey{SDLK_F7, PcKey::kF7},
    PressedKey{SDLK_F8, PcKey::kF8},
    PressedKey{SDLK_F9, PcKey::kF9},
    PressedKey{SDLK_F10, PcKey::kF10},
    PressedKey{SDLK_F11, PcKey::kF11},
    PressedKey{SDLK_F12, PcKey::kF12},
    PressedKey{SDLK_KP_PLUS, PcKey::kGreyPlus},
    PressedKey{SDLK_KP_MINUS, PcKey::kGreyMinus},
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

void Push(KeyBuffer& buffer, const KeyStroke& key) {
  // When the buffer is full the new key is dropped and the older ones stay.
  if (buffer.keys.size() < kKeyBufferSize) buffer.keys.push_back(key);
}

}  // namespace

std::optional<KeyStroke> KeyFromPress(SDL_Keycode sym, uint16_t modifiers) {
  // Alt and the logo keys belong to the window manager and to Alt+Enter.
  if ((modifiers & (KMOD_ALT | KMOD_GUI)) != 0) return std::nullopt;
  const bool shift = (modifiers & KMOD_SHIFT) != 0;
  const bool control = (modifiers & KMOD_CTRL) != 0;
  // Must come before the table search, so that a pad key finds the cursor key's entry: with Num
  // Lock off, pad 8 is looked up as Up.
  if ((modifiers & KMOD_NUM) == 0) {
    for (const PadKey& key : kPadKeys) {
      if (key.pad == sym) sym = key.same_as;
    }
  }
  for (const PressedKey& key : kPressedKeys) {
    if (key.sym == sym) return PcKeyStroke(key.key, shift, control);
  }
  // SDL's letter codes are consecutive, so Ctrl+C passes index 2. Without Ctrl a letter falls
  // through to nullopt.
  if (control && sym >= SDLK_a && sym <= SDLK_z) return ControlLetterStroke(static_cast<size_t>(sym - SDLK_a), shift);
  return std::nullopt;
}

std::vector<KeyStroke> KeysFromText(std::string_view utf8) {
  std::vector<KeyStroke> keys;
  // The loop has no step of its own and relies on DecodeUtf8 to move i on.
  for (size_t i = 0; i < utf8.size();) {
    // Controls come as key presses.
    if (const std::optional<KeyStroke> key = TextStroke(DecodeUtf8(utf8, i))) keys.push_back(*key);
  }
  return keys;
}

void TakeKeyPress(KeyBuffer& buffer, SDL_Keycode sym, uint16_t modifiers) {
  // Cleared on every press, even one that types nothing, so a mark whose text never came cannot
  // swallow a later character.
  buffer.typed_by_press = 0;
  const std::optional<KeyStroke> key = KeyFromPress(sym, modifiers);
  if (!key) return;
  Push(buffer, *key);
  // Set even if Push found the buffer full, so the text cannot bring in a key that was dropped.
  if (key->scan == kScanGreyPlus || key->scan == kScanGreyMinus) {
    buffer.typed_by_press = static_cast<char>(key->character);
  }
}

void TakeText(KeyBuffer& buffer, std::string_view utf8) {
  const char typed = buffer.typed_by_press;
  buffer.typed_by_press = 0;
  // Only text equal to the marked character is dropped; any other text goes through, and the mark
  // is used up either way.
  if (typed != 0 && utf8 == std::string_view(&typed, 1)) return;
  for (const KeyStroke& key : KeysFromText(utf8)) Push(buffer, key);
}

}  // namespace platform::sdl
