#include "platform/machine/cga.h"

namespace platform::cga {
namespace {

Registers registers;

// The status port toggles horizontal retrace on every read and reports a
// vertical retrace once in a while, so that every wait loop ends.
uint8_t NextStatus() {
  const uint32_t n = registers.status_reads++;
  uint8_t status = (n & 1) ? kStatusHorizontalRetrace : 0;
  if (n % 64 >= 60) status |= kStatusVerticalRetrace;
  return status;
}

}  // namespace

uint8_t ReadPort(uint16_t port) {
  switch (port) {
    case kStatusPort: return NextStatus();
    default: return 0xFF;  // mode and colour select are write-only
  }
}

void WritePort(uint16_t port, uint8_t value) {
  switch (port) {
    case kModePort: registers.mode = value; break;
    case kColourSelectPort: registers.colour_select = value; break;
    default: break;
  }
}

void SetMode(uint8_t mode_register) {
  registers.mode = mode_register;
  registers.colour_select = kColourSelectAfterModeSet;
}

const Registers& State() { return registers; }

void Reset() { registers = Registers{}; }

}  // namespace platform::cga
