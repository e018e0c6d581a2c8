// The task menu, its dimension prompt and the common screen of the tasks.
#pragma once
#include <cstdint>
#include <string>

#include "screen/keyboard.h"
#include "screen/menus.h"

namespace frame {

constexpr uint8_t kTaskMenuFirstRow = 7;
constexpr size_t kMaxPictureFileNameLength = 14;

// What the task menu hands back to the task loop.
struct TaskMenuResult {
  screen::KeyCode menu_key = 0;  // 13: a task or picture was chosen
  uint8_t dimension = 3;
  std::string picture_file_name;
};

// The entry chosen in the task menu, 1 to 8; it survives from cycle to cycle.
extern int TaskKind;

screen::MenuEntries FillTaskMenuEntries();
TaskMenuResult RunTaskMenu();
void AskDimension(uint8_t& dimension, screen::KeyCode& menu_key);
void DrawTaskScreen(int task_kind, uint8_t dimension);

}  // namespace frame
