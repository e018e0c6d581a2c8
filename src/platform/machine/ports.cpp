#include "platform/machine/ports.h"

#include "platform/machine/cga.h"

namespace platform {

uint8_t PortIn(uint16_t port) {
  switch (port) {
    case cga::kModePort:
    case cga::kColourSelectPort:
    case cga::kStatusPort:
      return cga::ReadPort(port);
    default:
      return 0xFF;  // nothing answers on an unused port
  }
}

void PortOut(uint16_t port, uint8_t value) {
  switch (port) {
    case cga::kModePort:
    case cga::kColourSelectPort:
    case cga::kStatusPort:
      cga::WritePort(port, value);
      break;
    default:
      break;
  }
}

}  // namespace platform
