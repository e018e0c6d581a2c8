// Switching the display between text mode and the adapter's graphics mode,
// the Hercules CRT controller, the CGA background and palette, and the
// scan-line table of the graphics memory layout.
#pragma once
#include <array>
#include <cstdint>

namespace graphics {

// Mode-control byte followed by 6845 registers 0 to 11.
using HerculesCrtcTable = std::array<uint8_t, 13>;
inline constexpr HerculesCrtcTable kHerculesTextTable = {0x20, 0x61, 0x50, 0x52, 0x0F, 0x19, 0x06,
                                                         0x19, 0x19, 0x02, 0x0D, 0x00, 0x0C};
inline constexpr HerculesCrtcTable kHerculesGraphicsTable = {0x02, 0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02,
                                                             0x58, 0x58, 0x02, 0x03, 0x00, 0x00};

// Never a text mode: EGA and VGA take the mode to return to at their first entry.
constexpr uint16_t kNoSavedVideoMode = 10;
extern uint16_t SavedVideoMode;

// Fills ScanLineOffset for the current adapter's layout.
void FillScanLineOffset();
void ProgramHerculesCrtc(bool graphics);
// Kind 11 only: background colour, and the palette (0 to 3).
void SetCgaBackground(uint8_t colour);
void SetCgaPalette(uint8_t palette);

// The adapter's side of the switch (screen::EnterGraphicsMode and
// screen::LeaveGraphicsMode add the text layer's). Each entry starts from a
// cleared graphics screen.
void EnterGraphicsMode();
// Back to the text mode.
void LeaveGraphicsMode();
void ResetModes();

}  // namespace graphics
