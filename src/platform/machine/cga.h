// CGA registers: mode control, colour select and the status port whose retrace
// bits the program waits on.
#pragma once
#include <cstdint>

namespace platform::cga {

constexpr uint16_t kModePort = 0x3D8;
constexpr uint16_t kColourSelectPort = 0x3D9;
constexpr uint16_t kStatusPort = 0x3DA;

constexpr uint8_t kStatusHorizontalRetrace = 0x01;
constexpr uint8_t kStatusVerticalRetrace = 0x08;

struct Registers {
  uint8_t mode = 0x29;
  uint8_t colour_select = 0;
  uint32_t status_reads = 0;  // drives the retrace bits
};

uint8_t ReadPort(uint16_t port);
void WritePort(uint16_t port, uint8_t value);
const Registers& State();
void Reset();

}  // namespace platform::cga
