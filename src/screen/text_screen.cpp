#include "screen/text_screen.h"

#include <array>

#include "platform/machine/console.h"
#include "platform/machine/heap.h"
#include "platform/machine/ports.h"

namespace screen {

uint8_t CurrentAttribute = 0x07;
bool IsMonochrome = false;
uint16_t TextSegment = platform::kColourTextSegment;
bool GraphicsActive = false;
platform::FarPtr SavedTextScreen;

namespace {

constexpr uint16_t kStatusPort = 0x3DA;
constexpr uint16_t kColourSelectPort = 0x3D9;
constexpr uint8_t kRetraceBit = 0x01;
constexpr uint16_t kScreenWords = kScreenColumns * kScreenRows;

std::array<uint8_t, kColourStackSize> colour_stack{};
int colour_depth = 0;
CursorHookFunction cursor_hook = nullptr;

void ConsoleCursor(uint8_t column, uint8_t row) { platform::ConsoleGotoXY(column, row); }

platform::FarPtr CellAddress(uint8_t column, uint8_t row) {
  return platform::FarPtr{TextSegment, static_cast<uint16_t>((column - 1) * 2 + (row - 1) * 160)};
}

}  // namespace

void SetAttribute(uint8_t attribute) {
  CurrentAttribute = attribute;
  // A monochrome display shows any coloured background as inverse video.
  if (IsMonochrome && (attribute & 0x70) != 0) CurrentAttribute = 0x70 | (attribute & 0x80);
}

void PushAttribute(uint8_t attribute) {
  if (colour_depth > kColourStackSize - 1) return;
  colour_stack[static_cast<size_t>(colour_depth++)] = CurrentAttribute;
  SetAttribute(attribute);
}

void PushColour(uint8_t foreground, uint8_t background) {
  PushAttribute(static_cast<uint8_t>(background * 16 + foreground));
}

void PopColour() {
  if (colour_depth <= 0) return;
  CurrentAttribute = colour_stack[static_cast<size_t>(--colour_depth)];
}

// Waits for the start of a horizontal retrace, when a CGA can be written
// without snow.
static void WaitForRetrace() {
  while (platform::PortIn(kStatusPort) & kRetraceBit) {
  }
  while (!(platform::PortIn(kStatusPort) & kRetraceBit)) {
  }
}

void CopyVideoWords(platform::FarPtr source, platform::FarPtr destination, uint16_t count) {
  if (IsMonochrome) {
    platform::CopyBytes(source, destination, uint32_t{count} * 2);
    return;
  }
  for (uint16_t i = 0; i < count; ++i) {
    WaitForRetrace();
    platform::PokeWord(destination, platform::PeekWord(source));
    source.offset = static_cast<uint16_t>(source.offset + 2);
    destination.offset = static_cast<uint16_t>(destination.offset + 2);
  }
}

void PutCell(uint8_t column, uint8_t row, uint8_t character) {
  if (!IsMonochrome) WaitForRetrace();
  platform::PokeWord(CellAddress(column, row), static_cast<uint16_t>(CurrentAttribute << 8 | character));
}

void SaveTextScreen() { CopyVideoWords(platform::FarPtr{TextSegment, 0}, SavedTextScreen, kScreenWords); }

void RestoreTextScreen() { CopyVideoWords(SavedTextScreen, platform::FarPtr{TextSegment, 0}, kScreenWords); }

void SetTextWindow(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  // The graphics-mode window (kept here as corners) comes with the graphics text device.
  platform::ConsoleSetWindow(left, top, right, bottom);
}

TextWindow CurrentTextWindow() {
  const platform::ConsoleWindow w = platform::ConsoleGetWindow();
  return TextWindow{w.left, w.top, w.right, w.bottom};
}

uint8_t WindowWidth() {
  const TextWindow w = CurrentTextWindow();
  return static_cast<uint8_t>(w.right - w.left + 1);
}

void MoveCursor(uint8_t column, uint8_t row) {
  if (cursor_hook != nullptr) cursor_hook(column, row);
}

uint8_t CursorColumn() { return platform::ConsoleWhereX(); }
uint8_t CursorRow() { return platform::ConsoleWhereY(); }

void SetCursorHook(CursorHookFunction hook) { cursor_hook = hook; }
void InstallTextCursorHook() { cursor_hook = ConsoleCursor; }

void WriteText(std::string_view text) { platform::ConsoleWrite(text, CurrentAttribute); }

void WriteAt(uint8_t column, uint8_t row, std::string_view text) {
  MoveCursor(column, row);
  WriteText(text);
}

void ClearWindow() { platform::ConsoleClearWindow(CurrentAttribute); }
void ClearToEndOfLine() { platform::ConsoleClearToEndOfLine(CurrentAttribute); }

void InitTextScreen() {
  const uint8_t equipment = platform::PeekAbsolute(platform::kEquipmentByteAddress);
  IsMonochrome = (equipment & 0x30) == 0x30;
  TextSegment = IsMonochrome ? platform::kMonoTextSegment : platform::kColourTextSegment;
  platform::PortOut(kColourSelectPort, 8);
}

bool AllocSavedTextScreen() {
  SavedTextScreen = platform::Allocate(kScreenWords * 2);
  return !SavedTextScreen.IsNull();
}

void ResetTextScreen() {
  CurrentAttribute = 0x07;
  IsMonochrome = false;
  TextSegment = platform::kColourTextSegment;
  GraphicsActive = false;
  SavedTextScreen = platform::FarPtr{};
  colour_depth = 0;
  cursor_hook = ConsoleCursor;
}

}  // namespace screen
