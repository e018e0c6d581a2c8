// CGA registers: mode control, colour select and the status port whose retrace
// bits the program waits on; the memory layout of the 320 x 200 four-colour mode.
#pragma once
#include <cstdint>

namespace platform::cga {

constexpr uint16_t kModePort = 0x3D8;
constexpr uint16_t kColourSelectPort = 0x3D9;
constexpr uint16_t kStatusPort = 0x3DA;

constexpr uint8_t kStatusHorizontalRetrace = 0x01;
constexpr uint8_t kStatusVerticalRetrace = 0x08;

// Colour select: background colour (text: border), intensity of the
// four-colour palette, and which palette (0: green, red, brown; 1: cyan,
// magenta, white).
constexpr uint8_t kColourSelectBackground = 0x0F;
constexpr uint8_t kColourSelectIntensity = 0x10;
constexpr uint8_t kColourSelectPalette = 0x20;
constexpr uint8_t kColourSelectAfterModeSet = 0x30;

// 320 x 200 four colours at B800h: even rows in the first bank, odd rows in
// the second, 80 bytes a row, four pixels a byte with the leftmost in bits 7-6.
constexpr uint16_t kGraphicsSegment = 0xB800;
constexpr uint32_t kBankBytes = 0x2000;
constexpr int kBytesPerRow = 80;
constexpr uint32_t kMemoryBytes = 0x4000;

struct Registers {
  uint8_t mode = 0x29;
  uint8_t colour_select = 0;
  uint32_t status_reads = 0;  // drives the retrace bits
};

uint8_t ReadPort(uint16_t port);
void WritePort(uint16_t port, uint8_t value);
// BIOS mode set: the mode register for the mode and the colour select it starts with.
void SetMode(uint8_t mode_register);
const Registers& State();
void Reset();

}  // namespace platform::cga
