/*
 * Models the card's ports: the CRTC registers sit behind an index and data pair, while mode
 * control passes through a filter set by the configuration port. Writing either of those two
 * recomputes the effective mode, which GraphicsShown reads, so their order does not matter.
 */
#include "platform/machine/hercules.h"

namespace platform::hercules {
namespace {

Registers registers;
// The mode as last written, before filtering. A graphics bit refused now takes effect once the
// configuration allows it, without a second mode write.
uint8_t mode_control_written = kModeText;

// The configuration port gates the graphics bit and the page-1 display bit.
uint8_t EffectiveModeControl() {
  uint8_t value = mode_control_written;
  if ((registers.configuration & kConfigAllowGraphics) == 0) value &= static_cast<uint8_t>(~kModeGraphics);
  if ((registers.configuration & kConfigEnablePage1) == 0) value &= static_cast<uint8_t>(~kModeShowPage1);
  return value;
}

}  // namespace

uint8_t ReadPort(uint16_t port) {
  switch (port) {
    case kCrtcIndexPort: return registers.crtc_index;
    case kCrtcDataPort: return registers.crtc_index < kCrtcRegisters ? registers.crtc[registers.crtc_index] : 0xFF;
    default: return 0xFF;  // mode control and configuration are write-only
  }
}

void WritePort(uint16_t port, uint8_t value) {
  switch (port) {
    case kCrtcIndexPort: registers.crtc_index = value; break;
    case kCrtcDataPort:
      if (registers.crtc_index < kCrtcRegisters) registers.crtc[registers.crtc_index] = value;
      break;
    case kModeControlPort:
      mode_control_written = value;
      registers.mode_control = EffectiveModeControl();
      break;
    case kConfigurationPort:
      // Only the two gating bits are kept.
      registers.configuration = value & (kConfigAllowGraphics | kConfigEnablePage1);
      registers.mode_control = EffectiveModeControl();
      break;
    default: break;
  }
}

// Depends on the configuration alone, whichever page is displayed.
bool Page1Mapped() { return (registers.configuration & kConfigEnablePage1) != 0; }

bool GraphicsShown() { return (registers.mode_control & kModeGraphics) != 0; }

const Registers& State() { return registers; }

// Keeps the configuration across the mode change, whereas Reset returns it to its default.
void SetTextMode() {
  const uint8_t configuration = registers.configuration;
  registers = Registers{};
  registers.configuration = configuration;
  mode_control_written = kModeText;
  registers.mode_control = EffectiveModeControl();
}

void Reset() {
  registers = Registers{};
  mode_control_written = kModeText;
}

}  // namespace platform::hercules
