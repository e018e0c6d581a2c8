// Keys as one-byte codes (extended keys translated), reading a key at a
// position, choosing from a set of keys, and the one-line editor.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace screen {

using KeyCode = uint8_t;

// Key codes after translation; the control keys with the same code type them too.
namespace keys {
constexpr KeyCode None = 0;
constexpr KeyCode CtrlLeft = 1;
constexpr KeyCode Home = 2;
constexpr KeyCode PgDn = 3;
constexpr KeyCode Right = 4;
constexpr KeyCode Up = 5;
constexpr KeyCode CtrlRight = 6;
constexpr KeyCode Del = 7;
constexpr KeyCode Backspace = 8;
constexpr KeyCode Tab = 9;
constexpr KeyCode ShiftTab = 10;
constexpr KeyCode CtrlK = 11;
constexpr KeyCode Enter = 13;
constexpr KeyCode CtrlQ = 17;
constexpr KeyCode CtrlR = 18;
constexpr KeyCode Left = 19;
constexpr KeyCode Ins = 22;
constexpr KeyCode PgUp = 23;
constexpr KeyCode Down = 24;
constexpr KeyCode CtrlY = 25;
constexpr KeyCode End = 26;
constexpr KeyCode Esc = 27;
constexpr KeyCode F7 = 28;
constexpr KeyCode F4 = 29;
constexpr KeyCode F3 = 30;
constexpr KeyCode F2 = 31;
constexpr KeyCode CtrlBackspace = 127;
constexpr KeyCode F1 = 255;
}  // namespace keys

// A set of byte values: bit b of byte n stands for 8n + b.
struct CharSet {
  std::array<uint8_t, 32> bits{};

  constexpr CharSet() = default;
  constexpr CharSet(std::initializer_list<uint8_t> values) {
    for (const uint8_t v : values) Add(v);
  }
  constexpr void Add(uint8_t v) { bits[v / 8] = static_cast<uint8_t>(bits[v / 8] | (1 << (v % 8))); }
  constexpr void AddRange(uint8_t first, uint8_t last) {
    for (int v = first; v <= last; ++v) Add(static_cast<uint8_t>(v));
  }
  constexpr void Remove(uint8_t v) { bits[v / 8] = static_cast<uint8_t>(bits[v / 8] & ~(1 << (v % 8))); }
  constexpr bool Contains(uint8_t v) const { return (bits[v / 8] >> (v % 8)) & 1; }
};

// Number of keyboard polls per phase of the graphics-mode cursor.
extern uint16_t BlinkCount;
// The blink count back to its start value.
void ResetKeyboard();

constexpr uint32_t kKeyBeepHz = 1000;     // invalid key in a field
constexpr uint32_t kChoiceBeepHz = 2000;  // invalid answer to a question
constexpr uint32_t kMenuBeepHz = 500;     // meaningless key in a menu

KeyCode UpCase(KeyCode key);
KeyCode TranslateScanCode(uint8_t scan);
void SetCursorVisible(bool visible);
KeyCode GetKey(bool show_cursor);
bool ShiftPressed();
void Beep(uint32_t frequency_hz);
// While muted, Beep is silent (a value worked out again need not beep again).
void MuteBeeps(bool muted);
std::string RepeatChar(char character, int count);
void WriteCentred(std::string_view text, uint8_t row);
KeyCode ReadKeyAt(uint8_t column, uint8_t row, char under_cursor);
KeyCode ReadChoice(const CharSet& allowed, uint8_t column, uint8_t row, char shown);
// Edits `text` in place in a field of `width` cells at (column, row) until a
// key of `exit_keys` ends the input; returns that key in upper case. A first
// key of `first_key_replaces` starts a new text in place of the one given.
KeyCode EditLine(std::string& text, int start_position, uint8_t column, uint8_t row, int max_length, int width,
                 bool upper_case, const CharSet& allowed, const CharSet& exit_keys,
                 const CharSet& first_key_replaces = {});

}  // namespace screen
