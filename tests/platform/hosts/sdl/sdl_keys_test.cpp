#include "platform/hosts/sdl/sdl_keys.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <string>

#include "key_stroke_text.h"

namespace {

using platform::KeyStroke;
using platform::sdl::KeyBuffer;
using platform::sdl::KeyFromPress;
using testing_support::Describe;
using testing_support::ScriptKey;

struct PressCase {
  SDL_Keycode sym;
  uint16_t modifiers;
  const char* script;  // the same key in a key script; "" when the press types no key
};

TEST(SdlKeys, PressesTypeWhatTheKeyScriptTypes) {
  const PressCase cases[] = {
      {SDLK_RETURN, 0, "{Enter}"},
      {SDLK_KP_ENTER, 0, "{Enter}"},
      {SDLK_ESCAPE, 0, "{Esc}"},
      {SDLK_TAB, 0, "{Tab}"},
      {SDLK_TAB, KMOD_LSHIFT, "{S-Tab}"},
      {SDLK_BACKSPACE, 0, "{BS}"},
      {SDLK_UP, 0, "{Up}"},
      {SDLK_DOWN, 0, "{Down}"},
      {SDLK_LEFT, 0, "{Left}"},
      {SDLK_RIGHT, 0, "{Right}"},
      {SDLK_HOME, 0, "{Home}"},
      {SDLK_END, 0, "{End}"},
      {SDLK_PAGEUP, 0, "{PgUp}"},
      {SDLK_PAGEDOWN, 0, "{PgDn}"},
      {SDLK_INSERT, 0, "{Ins}"},
      {SDLK_DELETE, 0, "{Del}"},
      {SDLK_F1, 0, "{F1}"},
      {SDLK_F4, 0, "{F4}"},
      {SDLK_F7, 0, "{F7}"},
      {SDLK_F10, 0, "{F10}"},
      {SDLK_LEFT, KMOD_LCTRL, "{C-Left}"},
      {SDLK_RIGHT, KMOD_RCTRL, "{C-Right}"},
      {SDLK_a, KMOD_LCTRL, "{C-A}"},
      {SDLK_c, KMOD_LCTRL, "{C-C}"},
      {SDLK_z, KMOD_RCTRL, "{C-Z}"},
      {SDLK_KP_PLUS, KMOD_LSHIFT, "{S-Plus}"},
      {SDLK_KP_MINUS, KMOD_RSHIFT, "{S-Minus}"},
      // The number pad without Num Lock is a second cursor block.
      {SDLK_KP_8, 0, "{Up}"},
      {SDLK_KP_2, 0, "{Down}"},
      {SDLK_KP_7, 0, "{Home}"},
      {SDLK_KP_3, 0, "{PgDn}"},
      {SDLK_KP_0, 0, "{Ins}"},
      {SDLK_KP_PERIOD, 0, "{Del}"},
      {SDLK_KP_4, KMOD_LCTRL, "{C-Left}"},
      // Keys that type text arrive as text; with Num Lock the pad types digits.
      {SDLK_a, 0, ""},
      {SDLK_a, KMOD_LSHIFT, ""},
      {SDLK_1, 0, ""},
      {SDLK_SPACE, 0, ""},
      {SDLK_KP_8, KMOD_NUM, ""},
      // Ctrl with a key that is no letter, Alt and the logo key type nothing.
      {SDLK_1, KMOD_LCTRL, ""},
      {SDLK_RETURN, KMOD_LALT, ""},
      {SDLK_x, KMOD_LALT, ""},
      {SDLK_F4, KMOD_LALT, ""},
      {SDLK_UP, KMOD_LGUI, ""},
      {SDLK_LSHIFT, KMOD_LSHIFT, ""},
      {SDLK_CAPSLOCK, 0, ""},
  };
  for (const PressCase& c : cases) {
    EXPECT_EQ(Describe(KeyFromPress(c.sym, c.modifiers)), Describe(ScriptKey(c.script)))
        << SDL_GetKeyName(c.sym) << " with modifiers " << c.modifiers;
  }
}

struct PairCase {
  SDL_Keycode sym;
  uint16_t modifiers;
  KeyStroke key;
};

// Keys the key script has no name for, as the PC's keyboard gives them.
TEST(SdlKeys, PressesWithoutAScriptName) {
  // clang-format off
  const PairCase cases[] = {
      {SDLK_RETURN, KMOD_LCTRL, {10, 0x1C, false}},    // Ctrl-Enter is Ctrl-J
      {SDLK_BACKSPACE, KMOD_LCTRL, {127, 0x0E, false}},
      {SDLK_KP_PLUS, 0, {'+', 0x4E, false}},            // the grey plus alone is a plus
      {SDLK_UP, KMOD_LSHIFT, {0, 72, true}},
      {SDLK_F2, KMOD_LSHIFT, {0, 85, true}},            // Shift-F2 is not F2
      {SDLK_F1, KMOD_LCTRL, {0, 94, false}},
      {SDLK_HOME, KMOD_LCTRL, {0, 119, false}},
      {SDLK_ESCAPE, KMOD_LSHIFT, {27, 0x01, true}},
      {SDLK_z, KMOD_LCTRL | KMOD_LSHIFT, {26, 0x2C, true}},
      {SDLK_F11, 0, {0, 133, false}},
  };
  // clang-format on
  for (const PairCase& c : cases) {
    EXPECT_EQ(Describe(KeyFromPress(c.sym, c.modifiers)), Describe(c.key))
        << SDL_GetKeyName(c.sym) << " with modifiers " << c.modifiers;
  }
}

std::string Characters(const std::vector<KeyStroke>& keys) {
  std::string out;
  for (const KeyStroke& key : keys) {
    EXPECT_EQ(key.scan, 0);
    EXPECT_FALSE(key.shift);
    out += static_cast<char>(key.character);
  }
  return out;
}

TEST(SdlKeys, TextOnAnyLayoutBecomesCodePage437) {
  struct TextCase {
    const char* utf8;
    std::string cp437;
  };
  // clang-format off
  const TextCase cases[] = {
      {"a", "a"},
      {"Z", "Z"},
      {"+", "+"},
      {"ä", "\x84"},
      {"ÄÖÜäöüß", "\x8E\x99\x9A\x84\x94\x81\xE1"},
      {"é", "\x82"},
      {"½", "\xAB"},
      {"x€y", "xy"},  // no euro sign in code page 437
      {"\t\r", ""},    // controls come as key presses
      {"", ""},
  };
  // clang-format on
  for (const TextCase& c : cases) {
    EXPECT_EQ(Characters(platform::sdl::KeysFromText(c.utf8)), c.cp437) << c.utf8;
  }
  // The same bytes as the key script gives for the same characters.
  EXPECT_EQ(Describe(platform::sdl::KeysFromText("ü").at(0)), Describe(ScriptKey("ü")));
}

TEST(SdlKeys, GreyPlusAndMinusAreTypedOnceAndKeepTheirShift) {
  KeyBuffer buffer;
  platform::sdl::TakeKeyPress(buffer, SDLK_KP_PLUS, KMOD_LSHIFT);
  platform::sdl::TakeText(buffer, "+");  // SDL's text for the same press
  platform::sdl::TakeKeyPress(buffer, SDLK_KP_MINUS, 0);
  platform::sdl::TakeText(buffer, "-");
  platform::sdl::TakeKeyPress(buffer, SDLK_PLUS, 0);  // the plus of the main block types text
  platform::sdl::TakeText(buffer, "+");
  platform::sdl::TakeKeyPress(buffer, SDLK_KP_PLUS, 0);
  platform::sdl::TakeText(buffer, "x");  // another text is not the plus
  ASSERT_EQ(buffer.keys.size(), 5u);
  EXPECT_EQ(Describe(buffer.keys[0]), Describe(KeyStroke{'+', 0x4E, true}));
  EXPECT_EQ(Describe(buffer.keys[1]), Describe(KeyStroke{'-', 0x4A, false}));
  EXPECT_EQ(Describe(buffer.keys[2]), Describe(KeyStroke{'+', 0, false}));
  EXPECT_EQ(Describe(buffer.keys[3]), Describe(KeyStroke{'+', 0x4E, false}));
  EXPECT_EQ(Describe(buffer.keys[4]), Describe(KeyStroke{'x', 0, false}));
}

TEST(SdlKeys, AFullBufferLosesFurtherKeys) {
  KeyBuffer buffer;
  for (int i = 0; i < 20; ++i) platform::sdl::TakeText(buffer, "ab");
  platform::sdl::TakeKeyPress(buffer, SDLK_RETURN, 0);
  ASSERT_EQ(buffer.keys.size(), platform::kKeyBufferSize);
  EXPECT_EQ(buffer.keys.back().character, 'a');
}

}  // namespace
