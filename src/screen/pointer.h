// The mouse as the screens use it: events with the text cell they point at,
// and clicks turned into the keys that would do the same, so that a click can
// do nothing a key could not. A screen that answers clicks sets a
// translation for as long as it reads keys; GetKey then hands out the keys a
// click stands for before any typed one.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/machine/mouse.h"
#include "screen/keyboard.h"

namespace screen {

struct PointerEvent {
  platform::MouseEventKind kind = platform::MouseEventKind::Moved;
  int x = 0;  // the driver's coordinates: pixels in a graphics mode
  int y = 0;
  uint8_t column = 1;  // the text cell pointed at, from 1
  uint8_t row = 1;
  bool left_down = false;
  int wheel = 0;
};

// The keys a click on cell (column, row) stands for; empty when it means nothing there.
using ClickTranslation = std::function<std::string(uint8_t column, uint8_t row)>;

// Sets the translation for its lifetime and puts the one before back after.
struct ClickKeysScope {
  explicit ClickKeysScope(ClickTranslation translation);
  ~ClickKeysScope();
  ClickKeysScope(const ClickKeysScope&) = delete;
  ClickKeysScope& operator=(const ClickKeysScope&) = delete;
  ClickTranslation previous;
};

// A click on one of the `answers` letters shown on the window-relative `row`
// of the current text window answers with it (a J/N question).
ClickTranslation AnswerClicks(uint8_t row, std::string_view answers);
// The keys that move a list's selection from entry `from` to `to` with
// `down` and `up`, then Enter.
std::string KeysToEntry(int from, int to, KeyCode down, KeyCode up);

// The next mouse event, if one is waiting.
std::optional<PointerEvent> NextPointerEvent();
// Reads the waiting mouse events through the translation; true when a key
// from a click waits.
bool ClickKeyWaiting();
// Waits, when a translation is set, until a key is typed or a click stood for one.
void WaitKeyOrClick();
std::optional<KeyCode> TakeClickKey();
// The keys a click stood for and not yet read are forgotten.
void DropClickKeys();
// A release on the cell of the press before it: a click there.
bool IsClick(const PointerEvent& event);
// The cell a key-less translation can check: the character shown there in a text mode.
char CharacterAt(uint8_t column, uint8_t row);
void ResetPointer();

}  // namespace screen
