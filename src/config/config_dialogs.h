// The configuration menu and its eight dialogs: text and graphics colours,
// printer number and type, printer control codes, left margin, printer
// character table and the blink rate of the graphics-mode cursor. Each dialog
// edits a working copy, takes it over on Enter and then sets `changed` when a
// setting took a new value.
#pragma once
#include <cstdint>

#include "screen/keyboard.h"

namespace config {

// A byte field without a value (shown empty).
constexpr uint8_t kNoByteValue = 255;

// Runs the configuration menu until it is left with Esc; offers to save the
// settings when a dialog changed one. The text screen is as it was afterwards.
void RunConfiguration();
// Shows the configuration menu starting on `choice` (1 to 8); Enter leaves the
// chosen entry in `choice`, Esc sets it to 0.
screen::KeyCode ConfigMenu(int& choice);

void TextColoursDialog(bool& changed);
void GraphicsColoursDialog(bool& changed);
void PrinterNumberDialog(bool& changed);
void PrinterTypeDialog(bool& changed);
void ControlCodesDialog(bool& changed);
void LeftMarginDialog(bool& changed);
void PrinterCharsDialog(bool& changed);
void BlinkRateDialog(bool& changed);

// Edits one byte as a decimal number in a field of `width` cells at (column,
// row) of the current window; kNoByteValue is the empty field. Numbers are
// taken modulo 256; one that gives 255 beeps and is edited again. Returns the
// key that ended the input.
screen::KeyCode EditByteValue(uint8_t& value, uint8_t column, uint8_t row, int width);

}  // namespace config
