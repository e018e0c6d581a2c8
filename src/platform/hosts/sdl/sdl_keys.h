// Keys of the window host. Keys that type text arrive from SDL as text on any
// keyboard layout (umlauts included) and become code page 437 characters; key
// presses bring what types no text: Enter, Esc, Tab, the cursor block, the
// function keys, Ctrl-letters as control codes and the grey plus and minus,
// which carry the shift flag when Shift is held. Every key becomes the PC's
// (character, scan code) pair.
#pragma once
#include <SDL_keycode.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/hosts/pc_keys.h"

namespace platform::sdl {

// What a press of `sym` with `modifiers` (SDL_Keymod bits) types; nothing when
// the press types text (it arrives as text) or is no key of the PC.
std::optional<KeyStroke> KeyFromPress(SDL_Keycode sym, uint16_t modifiers);

// Typed text as code page 437 characters; characters outside it are dropped.
std::vector<KeyStroke> KeysFromText(std::string_view utf8);

// Typed keys not yet read, at most kKeyBufferSize.
struct KeyBuffer {
  std::deque<KeyStroke> keys;
  // The grey plus or minus that its press has typed already: the text that
  // SDL sends for the same press is dropped.
  char typed_by_press = 0;
};

void TakeKeyPress(KeyBuffer& buffer, SDL_Keycode sym, uint16_t modifiers);
void TakeText(KeyBuffer& buffer, std::string_view utf8);

}  // namespace platform::sdl
