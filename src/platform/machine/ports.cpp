/*
 * Routes each port access to the adapter code that owns the port, keeping no state of its own.
 * Reads and writes share one lookup, so a port added there is routed in both directions. The
 * lookup ignores which adapter the machine was reset with.
 */
#include "platform/machine/ports.h"

#include "platform/machine/cga.h"
#include "platform/machine/ega.h"
#include "platform/machine/hercules.h"
#include "platform/machine/memory.h"

namespace platform {
namespace {

enum class PortOwner { None, Cga, Ega, Hercules };

PortOwner OwnerOf(uint16_t port) {
  switch (port) {
    case cga::kModePort:
    case cga::kColourSelectPort:
    case cga::kStatusPort: return PortOwner::Cga;
    case ega::kSequencerIndexPort:
    case ega::kSequencerDataPort:
    case ega::kGraphicsIndexPort:
    case ega::kGraphicsDataPort: return PortOwner::Ega;
    case hercules::kCrtcIndexPort:
    case hercules::kCrtcDataPort:
    case hercules::kModeControlPort:
    case hercules::kConfigurationPort: return PortOwner::Hercules;
    default: return PortOwner::None;
  }
}

}  // namespace

uint8_t PortIn(uint16_t port) {
  switch (OwnerOf(port)) {
    case PortOwner::Cga: return cga::ReadPort(port);
    case PortOwner::Ega: return ega::ReadPort(port);
    case PortOwner::Hercules: return hercules::ReadPort(port);
    case PortOwner::None: break;
  }
  // Reached only through None, since the other cases return; FFh is all bits set.
  return 0xFF;  // nothing answers on an unused port
}

void PortOut(uint16_t port, uint8_t value) {
  switch (OwnerOf(port)) {
    case PortOwner::Cga:
      cga::WritePort(port, value);
      MarkVideoChanged();  // the colour select changes the picture's colours
      break;
    // Unlike the other two, this leaves the changed flag alone; stores through the A000h window
    // set it in memory.cpp.
    case PortOwner::Ega: ega::WritePort(port, value); break;
    case PortOwner::Hercules:
      hercules::WritePort(port, value);
      MarkVideoChanged();  // mode control switches what the display shows
      break;
    // The value is dropped and the picture stays unmarked.
    case PortOwner::None: break;
  }
}

}  // namespace platform
