/*
 * Puts text mode and graphics mode behind one set of cursor, window and output functions.
 * GraphicsActive chooses between the console and the drawn cell text, while the console keeps the
 * text window for both. Output takes its colours from CurrentAttribute, which callers change in
 * pairs of push and pop. PutCell and CopyVideoWords bypass the console and access memory directly,
 * with IsMonochrome deciding whether they wait for the retrace. SaveTextScreen and
 * RestoreTextScreen need the buffer that StartTextScreen allocates.
 */
#include "screen/text_screen.h"

#include <algorithm>
#include <array>
#include <bit>

#include "graphics/draw_state.h"
#include "graphics/driver.h"
#include "graphics/graphics_text.h"
#include "graphics/modes.h"
#include "graphics/primitives.h"
#include "graphics/text_device.h"
#include "platform/cp437.h"
#include "platform/machine/console.h"
#include "platform/machine/heap.h"
#include "platform/machine/machine.h"
#include "platform/machine/ports.h"
#include "platform/machine/timer.h"
#include "screen/keyboard.h"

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

constexpr uint8_t kCgaColumns = 40;
constexpr uint32_t kOutOfMemoryToneHz = 2000;
constexpr uint32_t kOutOfMemoryToneMs = 500;

std::array<uint8_t, kColourStackSize> colour_stack{};
int colour_depth = 0;

platform::FarPtr CellAddress(uint8_t column, uint8_t row) {
  // A cell takes two bytes and a row 160, both counted from 1: column 3 of row 2 is at offset 164.
  return platform::FarPtr{TextSegment, static_cast<uint16_t>((column - 1) * 2 + (row - 1) * 160)};
}

}  // namespace

void SetAttribute(uint8_t attribute) {
  CurrentAttribute = attribute;
  // A monochrome display shows any coloured background as inverse video.
  if (IsMonochrome && (attribute & 0x70) != 0) CurrentAttribute = 0x70 | (attribute & 0x80);
}

void PushAttribute(uint8_t attribute) {
  // On a full stack the push is ignored as a whole, so the colour does not change either.
  if (colour_depth > kColourStackSize - 1) return;
  colour_stack[static_cast<size_t>(colour_depth++)] = CurrentAttribute;
  SetAttribute(attribute);
}

void PushColour(uint8_t foreground, uint8_t background) {
  PushAttribute(static_cast<uint8_t>(background * 16 + foreground));
}

void PopColour() {
  if (colour_depth <= 0) return;
  // The saved value was already the current attribute, so it needs no second pass through
  // SetAttribute.
  CurrentAttribute = colour_stack[static_cast<size_t>(--colour_depth)];
}

// Waits for the start of a horizontal retrace, when a CGA can be written
// without snow.
static void WaitForRetrace() {
  // Waits out a retrace already in progress, so that the second loop catches the beginning of the
  // next one and the write gets its full length.
  while (platform::PortIn(kStatusPort) & kRetraceBit) {
  }
  while (!(platform::PortIn(kStatusPort) & kRetraceBit)) {
  }
}

// count is in words, hence the doubling for the block copy. On a colour display each word waits
// for its own retrace, which makes large copies slow.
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
  // The attribute goes into the high byte and the character into the low one: an A in 0x07 is the
  // word 0x0741.
  platform::PokeWord(CellAddress(column, row), static_cast<uint16_t>(CurrentAttribute << 8 | character));
}

void SaveTextScreen() { CopyVideoWords(platform::FarPtr{TextSegment, 0}, SavedTextScreen, kScreenWords); }

void RestoreTextScreen() { CopyVideoWords(SavedTextScreen, platform::FarPtr{TextSegment, 0}, kScreenWords); }

void SetTextWindow(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  if (!GraphicsActive) {
    platform::ConsoleSetWindow(left, top, right, bottom);
    return;
  }
  // Callers can ask for the full 80 columns in any mode; here the window is cut to the 40 that the
  // CGA medium mode has.
  if (graphics::CurrentAdapter == graphics::AdapterKind::CgaMedium && right > kCgaColumns) right = kCgaColumns;
  // One and the same window in both modes: the console keeps it.
  platform::ConsoleSetWindow(left, top, right, bottom);
  MoveCursor(1, 1);
}

TextWindow CurrentTextWindow() {
  const platform::ConsoleWindow w = platform::ConsoleGetWindow();
  return TextWindow{w.left, w.top, w.right, w.bottom};
}

uint8_t WindowWidth() {
  const TextWindow w = CurrentTextWindow();
  return static_cast<uint8_t>(w.right - w.left + 1);
}

void MoveCursor(int16_t column, int16_t row) { graphics::MoveTextDeviceCursor(column, row); }

uint8_t CursorColumn() {
  return GraphicsActive ? static_cast<uint8_t>(graphics::CellCursor.column) : platform::ConsoleWhereX();
}

uint8_t CursorRow() {
  return GraphicsActive ? static_cast<uint8_t>(graphics::CellCursor.row) : platform::ConsoleWhereY();
}

void WriteText(std::string_view text) { graphics::WriteToTextDevice(text, CurrentAttribute); }

void WriteAt(uint8_t column, uint8_t row, std::string_view text) {
  MoveCursor(column, row);
  WriteText(text);
}

void ClearWindow() {
  if (!GraphicsActive) return platform::ConsoleClearWindow(CurrentAttribute);
  const TextWindow w = CurrentTextWindow();
  ClearCellRect(w.left, w.top, w.right, w.bottom);
  MoveCursor(1, 1);
}

void ClearToEndOfLine() {
  if (!GraphicsActive) return platform::ConsoleClearToEndOfLine(CurrentAttribute);
  const TextWindow w = CurrentTextWindow();
  const graphics::CellPosition cursor = graphics::CellCursor;
  // A cursor beyond the right edge has nothing left to clear, and the rectangle would be reversed.
  if (cursor.column < 1 || cursor.column > w.right) return;
  ClearCellRect(static_cast<uint8_t>(cursor.column), static_cast<uint8_t>(cursor.row), w.right,
                static_cast<uint8_t>(cursor.row));
}

// Takes screen cells counted from 1, both ends included, and fills their pixels with the
// background colour. Graphics mode only.
void ClearCellRect(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  const bool clipping = graphics::ClippingOn;
  // With clipping on, the fill could be cut off at the clip limits; the caller's setting is put
  // back at the end.
  graphics::ClippingOn = false;
  graphics::PixelRows rows;
  graphics::TextRowsToPixels(static_cast<int16_t>(graphics::CurrentAdapter), top, bottom, rows);
  const int cell_width = graphics::CurrentAdapter == graphics::AdapterKind::Hercules ? 9 : 8;
  graphics::PushDrawColour(static_cast<uint8_t>(CurrentAttribute >> 4));
  // Columns 1 to 40 with cells 8 pixels wide give x from 0 to 319; with the 9 pixels of Hercules,
  // columns 1 to 80 give 0 to 719.
  graphics::FillRect(static_cast<int16_t>((left - 1) * cell_width), static_cast<int16_t>(rows.top),
                     static_cast<int16_t>(right * cell_width - 1), static_cast<int16_t>(rows.bottom));
  graphics::PopDrawColour();
  graphics::ClippingOn = clipping;
}

void EnterGraphicsMode() {
  graphics::EnterGraphicsMode();
  graphics::SelectCellTextDevice();
  // Must be set before SetTextWindow, which would otherwise take the text-mode path and skip the
  // limit to 40 columns.
  GraphicsActive = true;
  SetTextWindow(1, 1, 80, 25);
}

void LeaveGraphicsMode() {
  graphics::LeaveGraphicsMode();
  // Text output is released from the cell device that EnterGraphicsMode selected before the text
  // cursor hook is installed again.
  graphics::BindTextOutput(nullptr);
  graphics::InstallTextCursorHook();
  GraphicsActive = false;
}

void HandleAllocationFailure() {
  // Only the first failure sounds the tone; later ones stay silent until the flag is cleared, as
  // ShowOutOfMemory does.
  if (graphics::OutOfMemory) return;
  platform::Sound(kOutOfMemoryToneHz);
  platform::Delay(kOutOfMemoryToneMs);
  platform::NoSound();
  graphics::OutOfMemory = true;
  SetTextWindow(1, 1, 80, 25);
}

void StartTextScreen() {
  BlinkCount = static_cast<uint16_t>(graphics::DisplayGeometry.BlinkCount);
  graphics::InstallTextCursorHook();
  // Installed before AllocSavedTextScreen so that the handler is already in place for that
  // allocation.
  platform::SetAllocationFailureHandler(HandleAllocationFailure);
  SetAttribute(0x07);
  InitTextScreen();
  if (AllocSavedTextScreen()) return;
  // Without room for the text-screen copy nothing can work: say so, wait for
  // Enter and end normally.
  ClearWindow();
  WriteText("Speicherplatz reicht nicht aus"_cp437);
  while (platform::ConsoleReadKey() != 13) {
  }
  platform::ExitProgram(0);
}

void InitTextScreen() {
  const uint8_t equipment = platform::PeekAbsolute(platform::kEquipmentByteAddress);
  // Bits 4 and 5 of the BIOS equipment byte give the initial video mode; both set means a
  // monochrome adapter.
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
  // The old stack entries may stay, since with depth 0 each one is overwritten before it can be
  // popped.
  colour_depth = 0;
}

}  // namespace screen
