/*
 * Turns window-relative positions counted from 1 into the 0-based positions of the BIOS video
 * calls. The cursor is not kept here: it is read from the BIOS position and written back through
 * PlaceCursor. Clearing, inserting and deleting lines are scrolls of all or part of the window,
 * while characters go straight into text memory. ResetConsole takes the current video mode as the
 * start mode, so that mode has to be set beforehand.
 */
#include "platform/machine/console.h"

#include "platform/machine/bios_keyboard.h"
#include "platform/machine/bios_video.h"
#include "platform/machine/memory.h"

namespace platform {
namespace {

ConsoleWindow window;
int pending_scan = -1;  // second byte of an extended key
bool break_check = true;
uint8_t start_mode = kModeColourText;

uint8_t AbsoluteColumn() { return BiosCursorColumn() + 1; }
uint8_t AbsoluteRow() { return BiosCursorRow() + 1; }

void PlaceCursor(int column, int row) {  // absolute, from 1
  BiosSetCursorPosition(static_cast<uint8_t>(column - 1), static_cast<uint8_t>(row - 1));
}

void ScrollWindowUp(uint8_t attribute) {
  BiosScrollUp(1, attribute, window.top - 1, window.left - 1, window.bottom - 1, window.right - 1);
}

void PutAt(int column, int row, uint8_t character, uint8_t attribute) {
  const FarPtr cell{BiosTextSegment(), static_cast<uint16_t>(((row - 1) * kTextColumns + column - 1) * 2)};
  PokeWord(cell, static_cast<uint16_t>(attribute << 8 | character));
}

}  // namespace

void ConsoleSetWindow(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  if (left < 1 || left > right || right > kTextColumns) return;
  if (top < 1 || top > bottom || bottom > kTextRows) return;
  window = ConsoleWindow{left, top, right, bottom};
  PlaceCursor(left, top);
}

ConsoleWindow ConsoleGetWindow() { return window; }

void ConsoleGotoXY(uint8_t column, uint8_t row) {
  // Worked out as int, so a large column cannot wrap round and pass the edge test. With the
  // window's left edge at 10, column 1 is absolute column 10.
  const int c = window.left + column - 1;
  const int r = window.top + row - 1;
  if (column < 1 || row < 1 || c > window.right || r > window.bottom) return;
  PlaceCursor(c, r);
}

uint8_t ConsoleWhereX() { return static_cast<uint8_t>(AbsoluteColumn() - window.left + 1); }
uint8_t ConsoleWhereY() { return static_cast<uint8_t>(AbsoluteRow() - window.top + 1); }

void ConsoleClearWindow(uint8_t attribute) {
  BiosScrollUp(0, attribute, window.top - 1, window.left - 1, window.bottom - 1, window.right - 1);
  PlaceCursor(window.left, window.top);
}

void ConsoleClearToEndOfLine(uint8_t attribute) {
  for (int c = AbsoluteColumn(); c <= window.right; ++c) PutAt(c, AbsoluteRow(), ' ', attribute);
}

void ConsoleInsertLine(uint8_t attribute) {
  // The rectangle starts at the cursor's row, so rows above it stay and the window's last row is
  // pushed out.
  BiosScrollDown(1, attribute, AbsoluteRow() - 1, window.left - 1, window.bottom - 1, window.right - 1);
}

void ConsoleDeleteLine(uint8_t attribute) {
  BiosScrollUp(1, attribute, AbsoluteRow() - 1, window.left - 1, window.bottom - 1, window.right - 1);
}

void ConsoleWrite(std::string_view text, uint8_t attribute) {
  // The position is followed in local variables and stored once, after the whole text.
  int column = AbsoluteColumn();
  int row = AbsoluteRow();
  auto next_line = [&] {
    // The column is left alone, so LF without CR goes straight down. On the window's last row the
    // text moves up instead and the row number stays.
    if (row < window.bottom) {
      ++row;
    } else {
      ScrollWindowUp(attribute);
    }
  };
  for (const char ch : text) {
    const auto c = static_cast<uint8_t>(ch);
    switch (c) {
      case 7:  // the bell is not sounded
        break;
      case 8:
        if (column > window.left) --column;
        break;
      case 10: next_line(); break;
      case 13: column = window.left; break;
      default:
        PutAt(column, row, c, attribute);
        // Wraps as soon as the last column is filled, not when the next character comes: writing
        // the window's bottom right cell scrolls it at once.
        if (++column > window.right) {
          column = window.left;
          next_line();
        }
        break;
    }
  }
  PlaceCursor(column, row);
}

void ConsoleTextMode(uint8_t mode) {
  BiosSetVideoMode(mode);
  window = ConsoleWindow{};
  PlaceCursor(1, 1);
}

uint8_t ConsoleReadKey() {
  // An extended key takes two calls. For character 0 with scan code 3Bh the first returns 0 and
  // the second 3Bh, without asking the BIOS in between.
  if (pending_scan >= 0) {
    const auto scan = static_cast<uint8_t>(pending_scan);
    pending_scan = -1;
    return scan;
  }
  const BiosKey key = BiosReadKey();
  if (key.character == 0) pending_scan = key.scan;
  return key.character;
}

// A scan code still owed counts as a key, or a caller that checks before reading would miss the
// second half.
bool ConsoleKeyPressed() { return pending_scan >= 0 || BiosKeyWaiting(); }

uint8_t ConsoleStartMode() { return start_mode; }

void ConsoleSetBreakCheck(bool on) { break_check = on; }
bool ConsoleBreakCheck() { return break_check; }

void ResetConsole() {
  window = ConsoleWindow{};
  pending_scan = -1;
  break_check = true;
  start_mode = BiosCurrentVideoMode();
}

}  // namespace platform
