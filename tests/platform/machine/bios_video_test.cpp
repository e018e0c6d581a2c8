/*
 * Exercises the emulated video BIOS and the CGA ports through what they leave behind: bytes at
 * segment B800, the current mode, the cursor shape and the colour-select register. All of that is
 * state of one shared machine, so each case begins with ResetMachine, then makes its calls and
 * reads the result back. The palette cases go one step further and let the renderer's
 * CgaPaletteColours turn the register into four colours.
 */
#include "platform/machine/bios_video.h"

#include <gtest/gtest.h>

#include "platform/machine/cga.h"
#include "platform/machine/machine.h"
#include "platform/machine/memory.h"
#include "platform/machine/ports.h"
#include "platform/render/graphics_modes.h"

namespace {

using platform::FarPtr;
using platform::PeekByte;
namespace cga = platform::cga;

platform::MachineOptions WithAdapter(platform::DisplayAdapter adapter) {
  platform::MachineOptions options;
  options.adapter = adapter;
  return options;
}

TEST(BiosVideoModes, GraphicsModesClearTheirMemory) {
  const struct {
    uint8_t mode;
    // Bytes that must be cleared; the last one checked is at bytes - 1, so 0x3FFF and 0x7FFF.
    uint32_t bytes;
  } cases[] = {{platform::kModeCga320x200, 0x4000}, {platform::kModeOlivetti640x400, 0x8000}};
  for (const auto& c : cases) {
    platform::ResetMachine(platform::MachineOptions{});
    // The pattern makes a missing clear visible, since memory that was already zero would pass.
    // 0x8000 bytes cover the larger of the two modes.
    platform::FillBytes(FarPtr{0xB800, 0}, 0x99, 0x8000);
    platform::BiosSetVideoMode(c.mode);
    EXPECT_EQ(platform::BiosCurrentVideoMode(), c.mode);
    EXPECT_EQ(PeekByte(FarPtr{0xB800, 0}), 0) << int{c.mode};
    EXPECT_EQ(PeekByte(FarPtr{0xB800, static_cast<uint16_t>(c.bytes - 1)}), 0) << int{c.mode};
  }
}

TEST(BiosVideoModes, TextModeFillsTheScreenWithBlanks) {
  platform::ResetMachine(platform::MachineOptions{});
  platform::BiosSetVideoMode(platform::kModeCga320x200);
  // 80 x 25 cells of two bytes make 4000, so the last cell starts at offset 3998.
  platform::FillBytes(FarPtr{0xB800, 0}, 0x99, 4000);
  platform::BiosSetVideoMode(platform::kModeColourText);
  // Read as a little-endian word: character 0x20 in the low byte, attribute 0x07 in the high byte.
  EXPECT_EQ(platform::PeekWord(FarPtr{0xB800, 0}), 0x0720);
  EXPECT_EQ(platform::PeekWord(FarPtr{0xB800, 3998}), 0x0720);
}

TEST(BiosVideoModes, KeepMemoryBitLeavesTheContents) {
  platform::ResetMachine(platform::MachineOptions{});
  platform::PokeByte(FarPtr{0xB800, 100}, 0x77);
  // The flag travels in the mode number and must be gone from the mode reported back.
  platform::BiosSetVideoMode(platform::kModeCga320x200 | platform::kModeKeepMemory);
  EXPECT_EQ(platform::BiosCurrentVideoMode(), platform::kModeCga320x200);
  EXPECT_EQ(PeekByte(FarPtr{0xB800, 100}), 0x77);
}

TEST(BiosVideoModes, TextModeCursorSitsNearTheBottomOfTheAdaptersCell) {
  const struct {
    platform::DisplayAdapter adapter;
    uint8_t start, end;
  } cases[] = {
      {platform::DisplayAdapter::Cga, 6, 7},        {platform::DisplayAdapter::Ega, 11, 12},
      {platform::DisplayAdapter::Vga, 13, 14},      {platform::DisplayAdapter::Hercules, 11, 12},
      {platform::DisplayAdapter::Olivetti, 13, 14},
  };
  for (const auto& c : cases) {
    platform::ResetMachine(WithAdapter(c.adapter));
    // No mode is set here, so this is the shape that the reset alone gives the adapter.
    EXPECT_EQ(platform::BiosCursorShape().start_line, c.start);
    EXPECT_EQ(platform::BiosCursorShape().end_line, c.end);
  }
}

TEST(BiosPalette, FourColourSettingsOfTheGraphicsDriver) {
  // Background first, then the palette, then the background again with the
  // intensity bit for palettes 2 and 3, as the graphics driver sets them.
  const struct {
    uint8_t background, palette;
    std::array<uint8_t, 4> colours;
  } cases[] = {
      {0, 2, {0, 10, 12, 14}},  // black, light green, light red, yellow
      {0, 3, {0, 11, 13, 15}},
      {1, 0, {1, 2, 4, 6}},
      {4, 1, {4, 3, 5, 7}},
  };
  for (const auto& c : cases) {
    platform::ResetMachine(platform::MachineOptions{});
    platform::BiosSetVideoMode(platform::kModeCga320x200);
    // For {0, 3} the calls set background 0, palette 3, then 16; for {4, 1} the last call repeats
    // 4.
    const uint8_t intensity = c.palette >= 2 ? 16 : 0;
    platform::BiosSetPalette(0, c.background);
    platform::BiosSetPalette(1, c.palette);
    platform::BiosSetPalette(0, static_cast<uint8_t>(c.background + intensity));
    EXPECT_EQ(platform::render::CgaPaletteColours(cga::State().colour_select), c.colours)
        << int{c.background} << "/" << int{c.palette};
  }
}

TEST(CgaStatus, RetraceBitsToggleSoThatWaitLoopsEnd) {
  platform::ResetMachine(platform::MachineOptions{});
  const uint8_t first = platform::PortIn(cga::kStatusPort) & cga::kStatusHorizontalRetrace;
  const uint8_t second = platform::PortIn(cga::kStatusPort) & cga::kStatusHorizontalRetrace;
  EXPECT_NE(first, second);
  bool vertical = false;
  // The bound of 64 reads turns a bit that never comes into a failure instead of a hang.
  for (int i = 0; i < 64 && !vertical; ++i) vertical = platform::PortIn(cga::kStatusPort) & cga::kStatusVerticalRetrace;
  EXPECT_TRUE(vertical);
}

TEST(CgaStatus, ColourSelectPortIsWritable) {
  platform::ResetMachine(platform::MachineOptions{});
  platform::PortOut(cga::kColourSelectPort, 8);
  EXPECT_EQ(cga::State().colour_select, 8);
}

}  // namespace
