// The 80 x 25 character screen: the current attribute and its stack, direct
// cell writes, saving and restoring the whole text screen, the text window and
// the cursor, and text output at the cursor.
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/machine/memory.h"

namespace screen {

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;
constexpr int kColourStackSize = 11;

using CursorHookFunction = void (*)(uint8_t column, uint8_t row);

struct TextWindow {
  uint8_t left = 1, top = 1, right = 80, bottom = 25;  // absolute, from 1
};

extern uint8_t CurrentAttribute;
extern bool IsMonochrome;
extern uint16_t TextSegment;
extern bool GraphicsActive;
extern platform::FarPtr SavedTextScreen;

void SetAttribute(uint8_t attribute);
void PushColour(uint8_t foreground, uint8_t background);
void PushAttribute(uint8_t attribute);
void PopColour();

void PutCell(uint8_t column, uint8_t row, uint8_t character);
void CopyVideoWords(platform::FarPtr source, platform::FarPtr destination, uint16_t count);
void SaveTextScreen();
void RestoreTextScreen();

void SetTextWindow(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom);
TextWindow CurrentTextWindow();
uint8_t WindowWidth();
void MoveCursor(uint8_t column, uint8_t row);
uint8_t CursorColumn();
uint8_t CursorRow();
void SetCursorHook(CursorHookFunction hook);
void InstallTextCursorHook();

// Text output at the cursor in CurrentAttribute.
void WriteText(std::string_view text);
void WriteAt(uint8_t column, uint8_t row, std::string_view text);
void ClearWindow();
void ClearToEndOfLine();

// Start-up: reads the equipment byte for the text display and writes 8 to the
// colour-select port.
void InitTextScreen();
bool AllocSavedTextScreen();
void ResetTextScreen();

}  // namespace screen
