#include "platform/hosts/web/browser_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "key_stroke_text.h"

namespace {

using platform::KeyStroke;
using platform::web::KeyFromBrowser;
using platform::web::kModAlt;
using platform::web::kModAltGraph;
using platform::web::kModCtrl;
using platform::web::kModMeta;
using platform::web::kModShift;
using testing_support::Describe;
using testing_support::ScriptKey;

struct EventCase {
  const char* key;   // KeyboardEvent.key
  const char* code;  // KeyboardEvent.code
  uint8_t modifiers;
  const char* script;  // the same key in a key script; "" when the event types no key
};

TEST(BrowserKeys, EventsTypeWhatTheKeyScriptTypes) {
  const EventCase cases[] = {
      {"Enter", "Enter", 0, "{Enter}"},
      {"Enter", "NumpadEnter", 0, "{Enter}"},
      {"Escape", "Escape", 0, "{Esc}"},
      {"Tab", "Tab", 0, "{Tab}"},
      {"Tab", "Tab", kModShift, "{S-Tab}"},
      {"Backspace", "Backspace", 0, "{BS}"},
      {"ArrowUp", "ArrowUp", 0, "{Up}"},
      {"ArrowDown", "Numpad2", 0, "{Down}"},  // the pad without Num Lock
      {"ArrowLeft", "ArrowLeft", 0, "{Left}"},
      {"ArrowRight", "ArrowRight", 0, "{Right}"},
      {"Home", "Home", 0, "{Home}"},
      {"End", "End", 0, "{End}"},
      {"PageUp", "PageUp", 0, "{PgUp}"},
      {"PageDown", "PageDown", 0, "{PgDn}"},
      {"Insert", "Insert", 0, "{Ins}"},
      {"Delete", "NumpadDecimal", 0, "{Del}"},
      {"F1", "F1", 0, "{F1}"},
      {"F10", "F10", 0, "{F10}"},
      {"ArrowLeft", "ArrowLeft", kModCtrl, "{C-Left}"},
      {"ArrowRight", "ArrowRight", kModCtrl, "{C-Right}"},
      {"a", "KeyA", kModCtrl, "{C-A}"},
      {"+", "NumpadAdd", kModShift, "{S-Plus}"},
      {"-", "NumpadSubtract", kModShift, "{S-Minus}"},
      // Text, on any layout: umlauts and the characters AltGr types.
      {"a", "KeyA", 0, "a"},
      {"A", "KeyA", kModShift, "A"},
      {"ä", "Quote", 0, "ä"},
      {"Ö", "Semicolon", kModShift, "Ö"},
      {"ß", "Minus", 0, "ß"},
      {" ", "Space", 0, " "},
      {"8", "Numpad8", 0, "8"},
      {"\\", "Minus", kModAltGraph, "\\"},
      {"@", "KeyQ", kModCtrl | kModAlt, "@"},  // AltGr as Windows reports it
      {"+", "BracketRight", 0, "+"},
      // Option on a Mac German layout types the character it makes.
      {"@", "KeyL", kModAlt, "@"},
      {"[", "Digit5", kModAlt, "["},
      {"}", "Digit9", kModAlt | kModShift, "}"},
      {"\\", "Digit7", kModAlt | kModShift, "\\"},
      {"|", "Digit7", kModAlt, "|"},
      {"~", "KeyN", kModAlt, "~"},
      // No key of the PC: modifiers alone, dead keys, characters outside
      // code page 437, Alt and the logo key, Ctrl with a key that is no letter.
      {"Shift", "ShiftLeft", kModShift, ""},
      {"Dead", "Equal", 0, ""},
      {"€", "KeyE", kModAltGraph, ""},
      {"CapsLock", "CapsLock", 0, ""},
      {"Enter", "Enter", kModAlt, ""},
      {"x", "KeyX", kModAlt, ""},
      {"5", "Digit5", kModAlt, ""},
      {"@", "KeyL", kModAlt | kModCtrl | kModMeta, ""},
      {"ArrowUp", "ArrowUp", kModMeta, ""},
      {"1", "Digit1", kModCtrl, ""},
      {"", "", 0, ""},
  };
  for (const EventCase& c : cases) {
    EXPECT_EQ(Describe(KeyFromBrowser(c.key, c.code, c.modifiers)), Describe(ScriptKey(c.script)))
        << c.key << " / " << c.code << " with modifiers " << int{c.modifiers};
  }
}

struct PairCase {
  const char* key;
  const char* code;
  uint8_t modifiers;
  KeyStroke stroke;
};

// Keys the key script has no name for, as the PC's keyboard gives them.
TEST(BrowserKeys, EventsWithoutAScriptName) {
  const PairCase cases[] = {
      {"Enter", "Enter", kModCtrl, {10, 0x1C, false}},  // Ctrl-Enter is Ctrl-J
      {"Backspace", "Backspace", kModCtrl, {127, 0x0E, false}},
      {"+", "NumpadAdd", 0, {'+', 0x4E, false}},  // the grey plus alone is a plus
      {"ArrowUp", "ArrowUp", kModShift, {0, 72, true}},
      {"F2", "F2", kModShift, {0, 85, true}},  // Shift-F2 is not F2
      {"F1", "F1", kModCtrl, {0, 94, false}},
      {"Z", "KeyZ", kModCtrl | kModShift, {26, 0x2C, true}},
      {"F11", "F11", 0, {0, 133, false}},
  };
  for (const PairCase& c : cases) {
    EXPECT_EQ(Describe(KeyFromBrowser(c.key, c.code, c.modifiers)), Describe(c.stroke))
        << c.key << " with modifiers " << int{c.modifiers};
  }
}

}  // namespace
