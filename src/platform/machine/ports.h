// I/O ports of the emulated PC; each port belongs to one adapter file.
#pragma once
#include <cstdint>

namespace platform {

uint8_t PortIn(uint16_t port);
void PortOut(uint16_t port, uint8_t value);

}  // namespace platform
