// The 80 x 25 character screen: the current attribute and its stack, direct
// cell writes, saving and restoring the whole text screen, the text window and
// the cursor, and text output at the cursor. The window, cursor and text
// output work in graphics mode too, where the graphics text devices draw the
// text; for graphics mode this layer also keeps the drawing colour and its
// stack, the EGA/VGA plane registers, picture copies and off-screen drawing.
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/machine/memory.h"

namespace screen {

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;
constexpr int kColourStackSize = 11;
constexpr int kDrawColourStackSize = 11;
constexpr int kMaxPlanes = 4;

// Window-relative from 1 for the cell cursors, pixels for the pixel cursor.
using CursorHookFunction = void (*)(int16_t column, int16_t row);
// Receives the text of the standard output, at most 128 characters at a time.
using TextTransfer = void (*)(std::string_view text);

struct TextWindow {
  uint8_t left = 1, top = 1, right = 80, bottom = 25;  // absolute, from 1
};

// The graphics-mode cell cursor: absolute column and row, from 1.
struct CellPosition {
  uint16_t column = 0, row = 0;
};

extern uint8_t CurrentAttribute;
extern bool IsMonochrome;
extern uint16_t TextSegment;
extern bool GraphicsActive;
extern platform::FarPtr SavedTextScreen;
extern CellPosition CellCursor;
extern uint8_t DrawColour;
extern bool OffscreenActive;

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
void SetCursorHook(CursorHookFunction hook);
void InstallTextCursorHook();
// The character-cell cursor positioning of graphics mode: clamped into the
// window, stored as CellCursor.
void MoveCellCursor(int16_t column, int16_t row);

// Text output at the cursor in CurrentAttribute, through the console or the
// bound graphics text device.
void WriteText(std::string_view text);
void WriteAt(uint8_t column, uint8_t row, std::string_view text);
// Null binds the console again.
void BindTextOutput(TextTransfer transfer);
// In graphics mode both clear cells with ClearCellRect.
void ClearWindow();
void ClearToEndOfLine();

// Graphics mode only: fills the pixels of the cells with the background
// colour of CurrentAttribute.
void ClearCellRect(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom);
// On EGA and VGA also the map mask (the planes written) and the read map
// select (the lowest of them).
void SetDrawColour(uint8_t colour);
void PushDrawColour(uint8_t colour);
void PopDrawColour();
// EGA/VGA only: graphics controller bit mask and read map select.
void SetBitMask(uint8_t mask);
void SelectReadPlane(uint8_t plane);

// A kept copy of the graphics screen: the caller releases it through its own heap mark.
bool AllocPictureCopy();
void SavePictureCopy();
void RestorePictureCopy();
// Drawing goes to buffers until the end shows them at once; without memory
// for the buffers drawing simply stays on the screen.
void BeginOffscreenDrawing();
void EndOffscreenDrawing();
// The segment of off-screen plane buffer p.
uint16_t OffscreenPlaneSegment(int plane);

// The screen-layer halves of the mode switch (graphics::EnterGraphicsMode and
// graphics::LeaveGraphicsMode call them after switching the adapter).
void EnterGraphicsScreen();
void LeaveGraphicsScreen();

// Start-up: reads the equipment byte for the text display and writes 8 to the
// colour-select port.
void InitTextScreen();
bool AllocSavedTextScreen();
void ResetTextScreen();

}  // namespace screen
