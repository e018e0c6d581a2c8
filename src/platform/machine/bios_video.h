// BIOS video services used by the program: 00h set mode, 01h cursor shape,
// 02h cursor position, 06h/07h scroll (clear) a rectangle, 0Fh current mode.
#pragma once
#include <cstdint>

namespace platform {

constexpr uint8_t kModeColourText = 0x03;
constexpr uint8_t kModeMonoText = 0x07;
constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;

struct CursorShape {
  uint8_t start_line = 6;
  uint8_t end_line = 7;
  // A start line above the end line, or start line bit 5, hides the cursor.
  bool Visible() const { return (start_line & 0x20) == 0 && start_line <= end_line; }
};

void BiosSetVideoMode(uint8_t mode);
uint8_t BiosCurrentVideoMode();
void BiosSetCursorShape(uint8_t start_line, uint8_t end_line);
CursorShape BiosCursorShape();
void BiosSetCursorPosition(uint8_t column, uint8_t row);  // 0-based
uint8_t BiosCursorColumn();
uint8_t BiosCursorRow();
// Scrolls the rectangle up (service 06h) or down (07h) by `lines`; 0 clears it.
void BiosScrollUp(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left, uint8_t bottom,
                  uint8_t right);
void BiosScrollDown(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left,
                    uint8_t bottom, uint8_t right);
// Segment of the text memory of the current BIOS text mode.
uint16_t BiosTextSegment();

}  // namespace platform
