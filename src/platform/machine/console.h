// The text console over text video memory: a window, a cursor inside it,
// clearing, line insertion and deletion, writing at the cursor, and key reading
// with extended keys delivered as 0 followed by the scan code.
#pragma once
#include <cstdint>
#include <string_view>

namespace platform {

struct ConsoleWindow {
  uint8_t left = 1, top = 1, right = 80, bottom = 25;  // absolute, from 1
};

// Ignored unless 1 <= left <= right <= 80 and 1 <= top <= bottom <= 25; homes the cursor.
void ConsoleSetWindow(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom);
ConsoleWindow ConsoleGetWindow();
// Window-relative from 1; ignored outside the window.
void ConsoleGotoXY(uint8_t column, uint8_t row);
uint8_t ConsoleWhereX();
uint8_t ConsoleWhereY();
void ConsoleClearWindow(uint8_t attribute);
void ConsoleClearToEndOfLine(uint8_t attribute);
void ConsoleInsertLine(uint8_t attribute);
void ConsoleDeleteLine(uint8_t attribute);
// Writes at the cursor; CR, LF and backspace move it, the window scrolls up
// when the cursor passes its last row.
void ConsoleWrite(std::string_view text, uint8_t attribute);
void ConsoleTextMode(uint8_t mode);
// The BIOS video mode that was in use when the console started.
uint8_t ConsoleStartMode();
uint8_t ConsoleReadKey();
bool ConsoleKeyPressed();
void ConsoleSetBreakCheck(bool on);
bool ConsoleBreakCheck();
void ResetConsole();

}  // namespace platform
