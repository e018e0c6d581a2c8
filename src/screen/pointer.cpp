/*
 * Turns raw mouse events into events with a text cell, and turns clicks into keys that wait in a
 * queue. Each event read passes through FromDriver, which also notes the cell of a left press so
 * that a later release can be judged a click. ClickKeyWaiting runs clicks through the current
 * translation and fills the queue, and TakeClickKey empties it one key at a time. Translation,
 * queue and press cell are shared by the whole module.
 */
#include "screen/pointer.h"

#include <algorithm>
#include <cstdlib>
#include <deque>

#include "graphics/driver.h"
#include "platform/machine/bios_keyboard.h"
#include "platform/machine/memory.h"
#include "screen/text_screen.h"

namespace screen {
namespace {

// Driver units per text cell in a text mode, and the width of a graphics text cell.
constexpr int kTextUnits = 8;
constexpr int kNarrowestCell = 8;

ClickTranslation translation;
std::deque<KeyCode> click_keys;
// The cell of the last press, for telling a click from a drag.
uint8_t press_column = 0, press_row = 0;

// Cells count from 1: with 8 units a cell, 0 to 7 give cell 1 and 8 gives cell 2. Positions past
// the edge land in the nearest cell, and a pitch of 0 gives cell 1 instead of a division by zero.
uint8_t CellOf(int units, int per_cell, int count) {
  const int cell = per_cell > 0 ? units / per_cell + 1 : 1;
  return static_cast<uint8_t>(std::clamp(cell, 1, count));
}

PointerEvent FromDriver(const platform::MouseEvent& event) {
  PointerEvent pointer{event.kind, event.x, event.y, 1, 1, (event.buttons & platform::kMouseLeftButton) != 0,
                       event.wheel};
  const int row_units = GraphicsActive ? graphics::DisplayGeometry.TextRowPitch : kTextUnits;
  // Graphics text cells are 8 pixels wide, 9 on the 720 pixels of the Hercules card.
  const int cell_width = std::max((graphics::DisplayGeometry.MaxX + 1) / kScreenColumns, kNarrowestCell);
  pointer.column = CellOf(event.x, GraphicsActive ? cell_width : kTextUnits, kScreenColumns);
  pointer.row = CellOf(event.y, row_units, kScreenRows);
  if (event.kind == platform::MouseEventKind::LeftPressed) {
    press_column = pointer.column;
    press_row = pointer.row;
  }
  return pointer;
}

}  // namespace

ClickKeysScope::ClickKeysScope(ClickTranslation t) : previous(std::move(translation)) { translation = std::move(t); }

ClickKeysScope::~ClickKeysScope() {
  // Scopes must end in reverse order of their start, or an older translation comes back too early.
  // Unread keys go too, so that a click meant for this screen does not answer the next one.
  translation = std::move(previous);
  click_keys.clear();
}

ClickTranslation AnswerClicks(uint8_t row, std::string_view answers) {
  // The window is read now, not at the click, so call this once the question's window is set. The
  // letters are copied because the returned function may outlive the view.
  const TextWindow window = CurrentTextWindow();
  const int absolute_row = window.top + row - 1;
  const std::string letters(answers);
  return [window, absolute_row, letters](uint8_t column, uint8_t clicked_row) {
    if (clicked_row != absolute_row || column < window.left || column > window.right) return std::string();
    const char shown = CharacterAt(column, clicked_row);
    return shown != 0 && letters.find(shown) != std::string::npos ? std::string(1, shown) : std::string();
  };
}

std::string KeysToEntry(int from, int to, KeyCode down, KeyCode up) {
  std::string keys(static_cast<size_t>(std::abs(to - from)), static_cast<char>(to > from ? down : up));
  return keys + static_cast<char>(keys::Enter);
}

std::optional<PointerEvent> NextPointerEvent() {
  if (auto event = platform::MouseReadEvent()) return FromDriver(*event);
  return std::nullopt;
}

bool IsClick(const PointerEvent& event) {
  return event.kind == platform::MouseEventKind::LeftReleased && event.column == press_column && event.row == press_row;
}

bool ClickKeyWaiting() {
  // Reading stops at the first click that gives keys; later events stay with the driver. Without a
  // translation the waiting events are read and dropped.
  while (click_keys.empty()) {
    const std::optional<PointerEvent> event = NextPointerEvent();
    if (!event) break;
    if (!translation || !IsClick(*event)) continue;
    for (const char key : translation(event->column, event->row)) click_keys.push_back(static_cast<KeyCode>(key));
  }
  return !click_keys.empty();
}

void WaitKeyOrClick() {
  if (!translation) return;
  while (!ClickKeyWaiting() && !platform::WaitKeyOrMouse()) {
  }
}

std::optional<KeyCode> TakeClickKey() {
  if (click_keys.empty()) return std::nullopt;
  const KeyCode key = click_keys.front();
  click_keys.pop_front();
  return key;
}

void DropClickKeys() { click_keys.clear(); }

char CharacterAt(uint8_t column, uint8_t row) {
  if (GraphicsActive || column < 1 || column > kScreenColumns || row < 1 || row > kScreenRows) return 0;
  // Two bytes per cell, the character first: column 3, row 2 gives (80 + 2) * 2 = 164.
  const auto offset = static_cast<uint16_t>(((row - 1) * kScreenColumns + (column - 1)) * 2);
  return static_cast<char>(platform::PeekByte(platform::FarPtr{TextSegment, offset}));
}

void ResetPointer() {
  translation = nullptr;
  click_keys.clear();
  // No cell has number 0, so a release without a press before it is no click.
  press_column = press_row = 0;
}

}  // namespace screen
