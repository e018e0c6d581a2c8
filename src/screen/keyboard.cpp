/*
 * Turns console input and mouse clicks into one-byte key codes and builds the prompts on them.
 * GetKey is where both sources meet; ReadKeyAt adds a cursor at a position, the hardware one in
 * text mode or a blinking block in graphics mode. ReadChoice and EditLine loop over ReadKeyAt
 * until a key from the caller's set arrives. EditLine keeps its state in an EditState that the
 * small editing helpers change, and it redraws the field before each key. A helper may also
 * rewrite the stored key, which decides whether the input ends.
 */
#include "screen/keyboard.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/machine/bios_keyboard.h"
#include "platform/machine/bios_video.h"
#include "platform/machine/console.h"
#include "platform/machine/timer.h"
#include "screen/pointer.h"
#include "screen/text_screen.h"

namespace screen {

constexpr uint16_t kStartBlinkCount = 2500;

uint16_t BlinkCount = kStartBlinkCount;

namespace {

constexpr uint32_t kBeepMs = 50;
bool beeps_muted = false;
constexpr char kBlockCharacter = static_cast<char>(platform::kFullBlock);

struct ScanTranslation {
  uint8_t scan;
  KeyCode code;
};

constexpr std::array kScanTable = {
    ScanTranslation{15, keys::ShiftTab}, ScanTranslation{59, keys::F1},        ScanTranslation{60, keys::F2},
    ScanTranslation{61, keys::F3},       ScanTranslation{62, keys::F4},        ScanTranslation{65, keys::F7},
    ScanTranslation{71, keys::Home},     ScanTranslation{72, keys::Up},        ScanTranslation{73, keys::PgUp},
    ScanTranslation{75, keys::Left},     ScanTranslation{77, keys::Right},     ScanTranslation{79, keys::End},
    ScanTranslation{80, keys::Down},     ScanTranslation{81, keys::PgDn},      ScanTranslation{82, keys::Ins},
    ScanTranslation{83, keys::Del},      ScanTranslation{115, keys::CtrlLeft}, ScanTranslation{116, keys::CtrlRight},
};

void WriteChar(char c) { WriteText(std::string_view(&c, 1)); }

// Graphics mode has no hardware cursor: a block blinks at the position, each
// phase lasting BlinkCount keyboard polls (at least one, so that a blink count
// of 0 still reads the keyboard).
KeyCode BlinkUntilKey(uint8_t column, uint8_t row, char under_cursor) {
  const uint32_t polls_per_phase = std::max<uint32_t>(BlinkCount, 1);
  for (;;) {
    for (const char shown : {kBlockCharacter, under_cursor}) {
      MoveCursor(column, row);
      WriteChar(shown);
      for (uint32_t poll = 0; poll < polls_per_phase; ++poll) {
        // A waiting click ends the blinking just as a key does, since GetKey delivers both.
        if (!platform::ConsoleKeyPressed() && !ClickKeyWaiting()) continue;
        // The block may be showing at this moment, so the original character goes back first; the
        // second move puts the echo on the same cell. Codes up to 32 are not echoed.
        MoveCursor(column, row);
        WriteChar(under_cursor);
        MoveCursor(column, row);
        const KeyCode key = GetKey(false);
        if (key > 32) WriteChar(static_cast<char>(key));
        return key;
      }
    }
  }
}

// Cursor and view of the one-line editor. pos counts the characters left of the cursor (0 to
// Length), scroll those hidden beyond the left edge, so the cursor stands at column + pos -
// scroll. With width 10, pos 12 and scroll 2 it stands at column + 10, one cell past the field.
// text is the caller's string, edited in place.
struct EditState {
  std::string& text;
  int pos;
  int scroll;
  KeyCode key;
  uint8_t column, row;
  int width;
  const CharSet& exit_keys;
  int Length() const { return static_cast<int>(text.size()); }
};

void ScrollToEnd(EditState& s) {
  s.pos = s.Length();
  if (s.pos > s.width) s.scroll = s.pos - s.width;
}

// At the start of the text there is nothing to delete, and an exit key keeps its code so that it
// ends the input. Otherwise pos and scroll drop together while the view is scrolled: 12 and 2
// become 11 and 1, so the cursor keeps its cell and the text moves right.
void DeleteBeforeCursor(EditState& s) {
  if (s.pos == 0) {
    if (!s.exit_keys.Contains(s.key)) Beep(kKeyBeepHz);
    return;
  }
  if (s.exit_keys.Contains(s.key)) s.key = keys::None;  // Backspace never ends the input here
  s.text.erase(static_cast<size_t>(s.pos - 1), 1);
  --s.pos;
  if (s.scroll > 0) --s.scroll;
}

// Takes a second key: Y deletes from the cursor to the end, S goes to the start, D to the end.
// With Ctrl held they work too, because Ctrl-S and Ctrl-D share codes 19 and 4 with Left and
// Right. The second key is not stored in s.key, so it cannot end the input.
void CtrlQCommand(EditState& s) {
  const KeyCode second = UpCase(GetKey(true));
  if (second == 'Y' || second == keys::CtrlY) {
    // The cells from the cursor on are blanked here because ShowField wipes just one cell behind
    // the text.
    MoveCursor(static_cast<uint8_t>(s.column + s.pos - s.scroll), s.row);
    WriteText(RepeatChar(' ', s.width - (s.pos - s.scroll)));
    s.text.resize(static_cast<size_t>(s.pos));
    s.scroll = s.Length() > s.width ? s.Length() - s.width : 0;
  } else if (second == 'S' || second == keys::Left) {
    s.pos = 0;
    s.scroll = 0;
  } else if (second == 'D' || second == keys::Right) {
    ScrollToEnd(s);
  } else {
    Beep(kKeyBeepHz);
  }
}

void ClearField(EditState& s) {
  s.text.clear();
  s.pos = 0;
  s.scroll = 0;
  MoveCursor(s.column, s.row);
  WriteText(RepeatChar(' ', s.width));
}

void EditingKey(EditState& s) {
  switch (s.key) {
    case keys::Left:
      if (s.pos == 0) return Beep(kKeyBeepHz);
      --s.pos;
      // The view moves only when the cursor would leave the field on the left.
      if (s.scroll > 0 && s.pos < s.scroll) --s.scroll;
      return;
    case keys::Right:
      if (s.pos == s.Length()) return Beep(kKeyBeepHz);
      ++s.pos;
      if (s.pos > s.width && s.pos > s.width + s.scroll) ++s.scroll;
      return;
    case keys::CtrlLeft:
      if (s.pos == 0) return Beep(kKeyBeepHz);
      s.pos = 0;
      s.scroll = 0;
      return;
    case keys::CtrlRight:
      if (s.pos == s.Length()) return Beep(kKeyBeepHz);
      return ScrollToEnd(s);
    case keys::Del:
      if (s.pos < s.Length()) s.text.erase(static_cast<size_t>(s.pos), 1);
      return;
    case keys::Backspace:
    case keys::CtrlBackspace: return DeleteBeforeCursor(s);
    // Ctrl-K followed by R leaves Ctrl-K as the key. A different second key beeps and takes its
    // place, so it still ends the input if it is an exit key.
    case keys::CtrlK: {
      const KeyCode second = UpCase(GetKey(true));
      if (second == 'R' || second == keys::CtrlR) {
        s.key = keys::CtrlK;
      } else {
        Beep(kKeyBeepHz);
        s.key = second;
      }
      return;
    }
    case keys::CtrlY: return ClearField(s);
    case keys::CtrlQ: return CtrlQCommand(s);
    default:
      if (!s.exit_keys.Contains(s.key)) Beep(kKeyBeepHz);
      return;
  }
}

// Inserts at the cursor. In a full text the last character makes room: with max_length 5, X typed
// at pos 2 of ABCDE gives ABXCD. With the cursor already at max_length the key is refused with a
// beep.
void InsertKey(EditState& s, int max_length) {
  if (s.pos >= max_length) return Beep(kKeyBeepHz);
  ++s.pos;
  if (s.pos > s.width) ++s.scroll;
  if (s.Length() >= max_length) s.text.pop_back();
  s.text.insert(static_cast<size_t>(s.pos - 1), 1, static_cast<char>(s.key));
}

void ShowField(const EditState& s) {
  MoveCursor(s.column, s.row);
  // substr throws when its start lies beyond the end of the text, hence the test of scroll first.
  const std::string visible = s.scroll < s.Length()
                                  ? s.text.substr(static_cast<size_t>(s.scroll), static_cast<size_t>(s.width))
                                  : std::string();
  WriteText(visible);
  // One blank is enough after deleting a single character; larger deletions blank their cells
  // themselves.
  if (static_cast<int>(visible.size()) < s.width) WriteText(" ");
}

}  // namespace

KeyCode UpCase(KeyCode key) { return (key >= 'a' && key <= 'z') ? static_cast<KeyCode>(key - 32) : key; }

// Codes missing from the table give None, which ReadChoice passes over without a beep unless its
// set contains 0.
KeyCode TranslateScanCode(uint8_t scan) {
  for (const ScanTranslation& t : kScanTable) {
    if (t.scan == scan) return t.code;
  }
  return keys::None;
}

void SetCursorVisible(bool visible) {
  if (visible) {
    platform::BiosSetCursorShape(0, 16);
  } else {
    platform::BiosSetCursorShape(17, 16);
  }
}

KeyCode GetKey(bool show_cursor) {
  // One click can stand for several keys, so those still queued are handed out before waiting for
  // new input.
  if (auto clicked = TakeClickKey()) return *clicked;
  if (show_cursor) SetCursorVisible(true);
  WaitKeyOrClick();
  if (auto clicked = TakeClickKey()) {
    if (show_cursor) SetCursorVisible(false);
    return *clicked;
  }
  KeyCode key = platform::ConsoleReadKey();
  // An extended key arrives as 0 followed by its scan code; a 0 with nothing behind it stays None.
  if (key == 0 && platform::ConsoleKeyPressed()) key = TranslateScanCode(platform::ConsoleReadKey());
  // Plus and minus typed with Shift reach the caller as F7 and F4, not as characters. The shift
  // state is read after the key, not stored with it.
  if ((key == '+' || key == '-') && ShiftPressed()) key = key == '+' ? keys::F7 : keys::F4;
  if (show_cursor) SetCursorVisible(false);
  return key;
}

bool ShiftPressed() {
  return (platform::BiosShiftFlags() & (platform::kShiftFlagRight | platform::kShiftFlagLeft)) != 0;
}

void MuteBeeps(bool muted) { beeps_muted = muted; }

void Beep(uint32_t frequency_hz) {
  if (beeps_muted) return;
  platform::Sound(frequency_hz);
  platform::Delay(kBeepMs);
  platform::NoSound();
}

std::string RepeatChar(char character, int count) {
  // A negative count gives an empty string; converted to size_t unclamped, it would ask for an
  // enormous one.
  return std::string(static_cast<size_t>(std::clamp(count, 0, 255)), character);
}

void WriteCentred(std::string_view text, uint8_t row) {
  text = text.substr(0, 80);
  const int width = WindowWidth();
  const int n = static_cast<int>(text.size());
  // In an 80-column window a text of 50 starts at column 16; with 51 it starts at 15 and the odd
  // blank falls on the right. A text that fills the window or exceeds it starts at column 1.
  const int column = n < width ? (width - n) / 2 + 1 : 1;
  MoveCursor(static_cast<uint8_t>(column), row);
  WriteText(text);
}

KeyCode ReadKeyAt(uint8_t column, uint8_t row, char under_cursor) {
  if (GraphicsActive) return BlinkUntilKey(column, row, under_cursor);
  MoveCursor(column, row);
  return GetKey(true);
}

KeyCode ReadChoice(const CharSet& allowed, uint8_t column, uint8_t row, char shown) {
  if (!GraphicsActive) WriteAt(column, row, std::string_view(&shown, 1));
  std::string letters;
  // Only J and N, and only if allowed, become clickable answers.
  for (const char letter : {'J', 'N'}) {
    if (allowed.Contains(static_cast<uint8_t>(letter))) letters += letter;
  }
  const ClickKeysScope clicks(AnswerClicks(row, letters));
  KeyCode key;
  do {
    key = UpCase(ReadKeyAt(column, row, shown));
    if (!allowed.Contains(key) && key != 0) {
      Beep(kChoiceBeepHz);
      // The refused key is now what stands at the position, so the next blink must restore it, not
      // the former character.
      if (key > 32) shown = static_cast<char>(key);
    }
  } while (!allowed.Contains(key));
  if (key > 32) {
    const char echo[2] = {'\b', static_cast<char>(key)};
    WriteText(std::string_view(echo, 2));
  }
  return key;
}

KeyCode EditLine(std::string& text, int start_position, uint8_t column, uint8_t row, int max_length, int width,
                 bool upper_case, const CharSet& allowed, const CharSet& exit_keys, const CharSet& first_key_replaces) {
  // Cut first, so that the start position is clamped to the text that is really edited.
  if (static_cast<int>(text.size()) > max_length) text.resize(static_cast<size_t>(max_length));
  EditState s{text, std::clamp(start_position, 0, static_cast<int>(text.size())), 0, 0, column, row, width, exit_keys};
  s.scroll = s.pos > width ? s.pos - width : 0;
  bool first_key = true;
  do {
    ShowField(s);
    const char under = s.pos < s.Length() ? text[static_cast<size_t>(s.pos)] : ' ';
    s.key = ReadKeyAt(static_cast<uint8_t>(column + s.pos - s.scroll), row, under);
    if (upper_case) s.key = UpCase(s.key);
    // The field is emptied before the key is handled, so a typed character becomes the first of
    // the new text.
    if (first_key && first_key_replaces.Contains(s.key)) ClearField(s);
    first_key = false;
    // Allowed codes are tested before editing keys: a control code in this set is inserted as a
    // character and loses its editing function.
    if (allowed.Contains(s.key)) {
      InsertKey(s, max_length);
    } else {
      EditingKey(s);
    }
  } while (!exit_keys.Contains(s.key));
  // Upper case applies to the returned key even when upper_case is false; the text keeps the
  // letters as typed.
  return UpCase(s.key);
}

void ResetKeyboard() {
  BlinkCount = kStartBlinkCount;
  beeps_muted = false;
}

}  // namespace screen
