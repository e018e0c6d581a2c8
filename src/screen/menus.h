// The standard screen elements: frames and title bar of the menu screens, the
// selection menu, yes/no questions and the exit question.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screen/keyboard.h"

namespace screen {

constexpr int kMaxMenuEntries = 11;
constexpr size_t kMaxEntryLength = 50;

// Up to 11 entries of at most 50 characters each.
struct MenuEntries {
  std::vector<std::string> texts;
  void Add(std::string_view text);
};

void DrawMainFrame(uint8_t box_top, uint8_t box_bottom, uint8_t frame_bottom, bool show_help_line);
void DrawTitleBar(std::string_view title);
void DrawSeparator(uint8_t row);
// Lets the user pick an entry (1 .. count); returns 13 (Enter) or 27 (Esc).
KeyCode SelectFromMenu(int& selected, const MenuEntries& entries, uint8_t first_row, bool draw_all);
bool AskYesNo(std::string_view question, uint8_t row);
// "Wirklich Ende ? (J/N)" on row 25: true for "J"; otherwise the question is cleared.
bool AskQuit();
void ClearRect(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom);

}  // namespace screen
