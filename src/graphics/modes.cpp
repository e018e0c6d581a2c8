/*
 * Switches the display between text and graphics according to CurrentAdapter, through BIOS calls
 * or, for Hercules, by writing the controller's ports directly. Entering sets the mode and its
 * colours, then fills ScanLineOffset, which drawing needs to turn a row into a memory offset. The
 * mode to return to on EGA and VGA and the CGA colours are kept in file-level variables, because
 * leaving or a later colour change needs them.
 */
#include "graphics/modes.h"

#include "graphics/draw_state.h"
#include "graphics/driver.h"
#include "platform/machine/bios_video.h"
#include "platform/machine/console.h"
#include "platform/machine/hercules.h"
#include "platform/machine/memory.h"
#include "platform/machine/ports.h"
#include "platform/machine/timer.h"

namespace graphics {

uint16_t SavedVideoMode = kNoSavedVideoMode;

namespace {

constexpr uint32_t kHerculesSettleMs = 100;
constexpr uint32_t kHerculesPageBytes = 32768;
constexpr uint8_t kConfigGraphicsOnePage = 1;
constexpr uint8_t kConfigGraphicsTwoPages = 3;
constexpr uint8_t kModeDisplayOn = 0x08;
constexpr uint8_t kCgaIntensity = 16;
constexpr uint8_t kCgaPaletteOfPicture = 2;

uint8_t cga_background = 0;
uint8_t cga_palette = 0;

void ClearHerculesPage() {
  platform::FillBytes(platform::FarPtr{DisplayGeometry.VideoSegment, 0}, 0, kHerculesPageBytes);
}

void WriteCgaBackground() {
  // Palettes 2 and 3 are the bright ones, and their intensity travels with the background:
  // background 5 with palette 2 sends 21.
  const uint8_t intensity = cga_palette >= 2 ? kCgaIntensity : 0;
  platform::BiosSetPalette(0, static_cast<uint8_t>(cga_background + intensity));
}

void EnterPlanarMode(uint8_t mode) {
  const uint8_t current = platform::BiosCurrentVideoMode();
  // Modes 0 to 3 are text modes and are stored at each entry; another mode is stored only while
  // nothing is saved. Entering twice in a row from mode 3 thus keeps 3 instead of the graphics
  // mode.
  if (current < 4 || SavedVideoMode == kNoSavedVideoMode) SavedVideoMode = current;
  platform::BiosSetVideoMode(mode);
  SetDrawColour(DrawColour);
  GraphicsTextColour = 7;
}

}  // namespace

void FillScanLineOffset() {
  for (int y = 0; y <= DisplayGeometry.MaxY && y < kMaxScanLines; ++y) {
    int offset = 0;
    switch (CurrentAdapter) {
      case AdapterKind::Ega:
      case AdapterKind::Vga: offset = 80 * y; break;
      case AdapterKind::Hercules: offset = 90 * (y / 4) + 8192 * (y % 4); break;
      case AdapterKind::Olivetti: offset = 80 * (y / 4) + 8192 * (y % 4); break;
      case AdapterKind::CgaMedium: offset = 80 * (y / 2) + 8192 * (y % 2); break;
    }
    ScanLineOffset[static_cast<size_t>(y)] = static_cast<uint16_t>(offset);
  }
}

void ProgramHerculesCrtc(bool graphics) {
  const HerculesCrtcTable& table = graphics ? kHerculesGraphicsTable : kHerculesTextTable;
  platform::Delay(kHerculesSettleMs);
  platform::PortOut(platform::hercules::kConfigurationPort, kConfigGraphicsOnePage);
  // Neither table's first byte has the display bit, so the picture stays blank while the registers
  // change; the write after the loop turns it on.
  platform::PortOut(platform::hercules::kModeControlPort, table[0]);
  for (uint8_t r = 0; r < 12; ++r) {
    platform::PortOut(platform::hercules::kCrtcIndexPort, r);
    platform::PortOut(platform::hercules::kCrtcDataPort, table[r + 1u]);
  }
  platform::PortOut(platform::hercules::kModeControlPort, static_cast<uint8_t>(table[0] | kModeDisplayOn));
  // The second page at B800h is where off-screen drawing goes.
  if (graphics) platform::PortOut(platform::hercules::kConfigurationPort, kConfigGraphicsTwoPages);
}

void SetCgaBackground(uint8_t colour) {
  if (CurrentAdapter != AdapterKind::CgaMedium) return;
  cga_background = colour % 16;
  WriteCgaBackground();
}

void SetCgaPalette(uint8_t palette) {
  if (CurrentAdapter != AdapterKind::CgaMedium) return;
  cga_palette = palette % 4;
  platform::BiosSetPalette(1, cga_palette);
  // The background value carries the palette's intensity, so it must be sent again.
  WriteCgaBackground();
}

void EnterGraphicsMode() {
  switch (CurrentAdapter) {
    case AdapterKind::Ega: EnterPlanarMode(platform::kModeEga640x350); break;
    case AdapterKind::Vga: EnterPlanarMode(platform::kModeVga640x480); break;
    case AdapterKind::Hercules:
      ClearHerculesPage();
      ProgramHerculesCrtc(true);
      break;
    case AdapterKind::Olivetti:
      platform::BiosSetVideoMode(platform::kModeOlivetti640x400);
      platform::BiosSetPalette(0, DrawColour);
      break;
    case AdapterKind::CgaMedium:
      platform::BiosSetVideoMode(platform::kModeCga320x200);
      SetCgaBackground(0);
      SetCgaPalette(kCgaPaletteOfPicture);
      break;
  }
  FillScanLineOffset();
}

void LeaveGraphicsMode() {
  switch (CurrentAdapter) {
    case AdapterKind::CgaMedium:
      platform::BiosSetVideoMode(platform::kModeColourText);
      platform::ConsoleTextMode(platform::ConsoleStartMode());
      break;
    case AdapterKind::Ega:
    // Needs an earlier EnterPlanarMode, which stores the mode restored here.
    case AdapterKind::Vga: platform::BiosSetVideoMode(static_cast<uint8_t>(SavedVideoMode)); break;
    case AdapterKind::Hercules:
      // Clearing before the switch keeps leftover pixel bytes from showing up as characters.
      ClearHerculesPage();
      ProgramHerculesCrtc(false);
      platform::ConsoleTextMode(platform::ConsoleStartMode());
      break;
    case AdapterKind::Olivetti: platform::BiosSetVideoMode(platform::kModeColourText); break;
  }
}

void ResetModes() {
  SavedVideoMode = kNoSavedVideoMode;
  cga_background = 0;
  cga_palette = 0;
}

}  // namespace graphics
