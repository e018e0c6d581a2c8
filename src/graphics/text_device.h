// The device that the standard text output and the cursor positioning go to:
// the console in text mode, one of the graphics text devices in graphics
// mode. The text layer writes and positions through it; the graphics text
// devices bind themselves to it.
#pragma once
#include <cstdint>
#include <string_view>

namespace graphics {

// Window-relative from 1 for the cell cursors, pixels for the pixel cursor.
using CursorHookFunction = void (*)(int16_t column, int16_t row);
// Receives the text of the standard output, at most 128 characters at a time,
// with the attribute it is written in.
using TextTransfer = void (*)(std::string_view text, uint8_t attribute);

// Null binds the console again.
void BindTextOutput(TextTransfer transfer);
void SetCursorHook(CursorHookFunction hook);
// The console's cursor positioning.
void InstallTextCursorHook();

void WriteToTextDevice(std::string_view text, uint8_t attribute);
void MoveTextDeviceCursor(int16_t column, int16_t row);

void ResetTextDevice();

}  // namespace graphics
