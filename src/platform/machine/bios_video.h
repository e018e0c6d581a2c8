// BIOS video services used by the program: 00h set mode, 01h cursor shape,
// 02h cursor position, 06h/07h scroll (clear) a rectangle, 0Bh palette,
// 0Fh current mode.
#pragma once
#include <cstdint>

namespace platform {

constexpr uint8_t kModeColourText = 0x03;
constexpr uint8_t kModeCga320x200 = 0x04;
constexpr uint8_t kModeMonoText = 0x07;
constexpr uint8_t kModeEga640x350 = 0x10;
constexpr uint8_t kModeVga640x480 = 0x12;
constexpr uint8_t kModeOlivetti640x400 = 0x40;
constexpr uint8_t kModeKeepMemory = 0x80;  // added to a mode number: memory is not cleared
constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;

struct CursorShape {
  uint8_t start_line = 6;
  uint8_t end_line = 7;
  // A start line above the end line, or start line bit 5, hides the cursor.
  bool Visible() const { return (start_line & 0x20) == 0 && start_line <= end_line; }
};

// Modes 00h-03h and 07h are text, 04h, 10h, 12h and 40h graphics.
void BiosSetVideoMode(uint8_t mode);
uint8_t BiosCurrentVideoMode();
void BiosSetCursorShape(uint8_t start_line, uint8_t end_line);
CursorShape BiosCursorShape();
void BiosSetCursorPosition(uint8_t column, uint8_t row);  // 0-based
uint8_t BiosCursorColumn();
uint8_t BiosCursorRow();
// Scrolls the rectangle up (service 06h) or down (07h) by `lines`; 0 clears it.
void BiosScrollUp(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left, uint8_t bottom, uint8_t right);
void BiosScrollDown(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left, uint8_t bottom, uint8_t right);
// Service 0Bh: palette_id 0 sets the background colour (bits 0-3) and the
// intensity of the four-colour palette (bit 4); palette_id 1 picks the
// four-colour palette by bit 0 of value.
void BiosSetPalette(uint8_t palette_id, uint8_t value);
// Segment of the text memory of the current BIOS text mode.
uint16_t BiosTextSegment();

}  // namespace platform
