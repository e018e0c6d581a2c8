// Hercules graphics card: the 6845 CRT controller, the mode control port and
// the configuration port. Page 0 is at B000h, page 1 at B800h; page 1 is
// decoded only while the configuration port enables it.
#pragma once
#include <array>
#include <cstdint>

namespace platform::hercules {

constexpr uint16_t kCrtcIndexPort = 0x3B4;
constexpr uint16_t kCrtcDataPort = 0x3B5;
constexpr uint16_t kModeControlPort = 0x3B8;
constexpr uint16_t kConfigurationPort = 0x3BF;

// Mode control bits.
constexpr uint8_t kModeGraphics = 0x02;
constexpr uint8_t kModeDisplayOn = 0x08;
constexpr uint8_t kModeBlink = 0x20;
constexpr uint8_t kModeShowPage1 = 0x80;
constexpr uint8_t kModeText = 0x29;  // as the BIOS sets it for mode 07h

// Configuration bits.
constexpr uint8_t kConfigAllowGraphics = 0x01;
constexpr uint8_t kConfigEnablePage1 = 0x02;

// 6845 registers the display uses.
constexpr uint8_t kCrtcHorizontalDisplayed = 1;  // character clocks of 2 bytes
constexpr uint8_t kCrtcVerticalDisplayed = 6;    // character rows
constexpr uint8_t kCrtcMaxScanLine = 9;          // scan lines per character row - 1

constexpr uint16_t kPage0Segment = 0xB000;
constexpr uint16_t kPage1Segment = 0xB800;
constexpr uint32_t kPageBytes = 0x8000;
constexpr uint32_t kBankBytes = 0x2000;  // graphics rows interleave over 4 banks
constexpr int kCrtcRegisters = 18;

struct Registers {
  uint8_t crtc_index = 0;
  // The BIOS's 80 x 25 text values.
  std::array<uint8_t, kCrtcRegisters> crtc{0x61, 0x50, 0x52, 0x0F, 0x19, 0x06, 0x19, 0x19, 0x02,
                                           0x0D, 0x0B, 0x0C, 0,    0,    0,    0,    0,    0};
  uint8_t mode_control = kModeText;  // as it takes effect, masked by the configuration
  uint8_t configuration = 0;
};

uint8_t ReadPort(uint16_t port);
void WritePort(uint16_t port, uint8_t value);
bool Page1Mapped();
bool GraphicsShown();
const Registers& State();
// BIOS mode 07h: text registers and mode control; the configuration stays.
void SetTextMode();
void Reset();

}  // namespace platform::hercules
