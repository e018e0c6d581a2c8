#include "graphics/text_device.h"

#include "platform/machine/console.h"

namespace graphics {

namespace {

constexpr size_t kTransferPiece = 128;

// Window-relative positions from 1; others are ignored by the console as before.
void ConsoleCursor(int16_t column, int16_t row) {
  platform::ConsoleGotoXY(static_cast<uint8_t>(column), static_cast<uint8_t>(row));
}

CursorHookFunction cursor_hook = nullptr;  // the console's from start-up on
TextTransfer text_transfer = nullptr;      // null: the console

}  // namespace

void BindTextOutput(TextTransfer transfer) { text_transfer = transfer; }
void SetCursorHook(CursorHookFunction hook) { cursor_hook = hook; }
void InstallTextCursorHook() { cursor_hook = ConsoleCursor; }

void WriteToTextDevice(std::string_view text, uint8_t attribute) {
  if (text_transfer == nullptr) return platform::ConsoleWrite(text, attribute);
  for (size_t at = 0; at < text.size(); at += kTransferPiece) text_transfer(text.substr(at, kTransferPiece), attribute);
}

void MoveTextDeviceCursor(int16_t column, int16_t row) {
  if (cursor_hook != nullptr) cursor_hook(column, row);
}

void ResetTextDevice() {
  cursor_hook = ConsoleCursor;
  text_transfer = nullptr;
}

}  // namespace graphics
