// The two-row menu at the bottom of every result screen.
#pragma once
#include <cstdint>

#include "screen/keyboard.h"

namespace tasks {

constexpr int kResultMenuItemCount = 8;

struct ResultMenuChoice {
  screen::KeyCode task_key = 0;  // Esc, 'K', 'N', 'Z' or 'G'
  bool keep_values = true;       // false after "Neue  Werte"
};

ResultMenuChoice RunResultMenu(bool offer_number_display, bool offer_graphics);

// The menu's items as the menu shows them; an empty text is an item not offered.
struct ResultMenuItems {
  bool offer_number_display = false;
  bool offer_graphics = false;
};
void DrawResultMenuItem(const ResultMenuItems& items, int item, bool highlighted);
void NextItemWithLetter(const ResultMenuItems& items, screen::KeyCode letter, int& current);

}  // namespace tasks
