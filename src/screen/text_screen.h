// The 80 x 25 character screen: the current attribute and its stack, direct
// cell writes, saving and restoring the whole text screen, the text window and
// the cursor, and text output at the cursor. The window, cursor and text
// output work in graphics mode too, where the graphics text devices draw the
// text; this layer's side of the switch between text and graphics mode and
// of the start-up.
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/machine/memory.h"

namespace screen {

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;
constexpr int kColourStackSize = 11;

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
void MoveCursor(int16_t column, int16_t row);
// Window-relative in text mode; the absolute cell cursor in graphics mode.
uint8_t CursorColumn();
uint8_t CursorRow();

// Text output at the cursor in CurrentAttribute, through the console or the
// bound graphics text device.
void WriteText(std::string_view text);
void WriteAt(uint8_t column, uint8_t row, std::string_view text);
// In graphics mode both clear cells with ClearCellRect.
void ClearWindow();
void ClearToEndOfLine();

// Graphics mode only: fills the pixels of the cells with the background
// colour of CurrentAttribute.
void ClearCellRect(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom);
// The switch of the display: the adapter's side (graphics::EnterGraphicsMode,
// graphics::LeaveGraphicsMode), then this layer's: text output and cursor go
// to the graphics cell text device, or back to the console.
void EnterGraphicsMode();
void LeaveGraphicsMode();

// Beeps (2000 Hz, 500 ms) once, sets graphics::OutOfMemory and makes the whole
// screen the text window; the failed request then returns a null pointer.
void HandleAllocationFailure();
// Start-up after the graphics driver's: the cursor hook, the allocation-failure
// handler, attribute 7, the text display read from the equipment byte, 8 to
// the colour-select port, and the text-screen copy; without memory for that
// copy it says so, waits for Enter and ends the program with exit code 0.
void StartTextScreen();
// Start-up: reads the equipment byte for the text display and writes 8 to the
// colour-select port.
void InitTextScreen();
bool AllocSavedTextScreen();
void ResetTextScreen();

}  // namespace screen
