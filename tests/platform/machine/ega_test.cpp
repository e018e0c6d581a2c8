/*
 * Drives the emulated planar video memory through its ports and memory window, then looks at the
 * four planes directly to see where the bits went. A write to the window is steered by the map
 * mask, which picks planes, and by the bit mask, which picks between the written data and the
 * latches filled by the last window read. Registers and latches persist between accesses, so the
 * order of port writes, reads and stores decides the result. The fixture resets the machine and
 * sets a graphics mode before each test.
 */
#include "platform/machine/ega.h"

#include <gtest/gtest.h>

#include "platform/machine/bios_video.h"
#include "platform/machine/heap.h"
#include "platform/machine/machine.h"
#include "platform/machine/memory.h"
#include "platform/machine/ports.h"

namespace {

using platform::FarPtr;
using platform::PeekByte;
using platform::PokeByte;
using platform::PortOut;
namespace ega = platform::ega;

class EgaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetMachine(platform::MachineOptions{});
    platform::BiosSetVideoMode(platform::kModeVga640x480);
  }

  // A register is reached in two steps: its number goes to the index port, then its value to the
  // data port. Bit n of the mask enables plane n.
  static void MapMask(uint8_t planes) {
    PortOut(ega::kSequencerIndexPort, ega::kMapMaskIndex);
    PortOut(ega::kSequencerDataPort, planes);
  }
  static void BitMask(uint8_t bits) {
    PortOut(ega::kGraphicsIndexPort, ega::kBitMaskIndex);
    PortOut(ega::kGraphicsDataPort, bits);
  }
  // Takes a plane number from 0 to 3, not a mask as MapMask does, because a read returns a single
  // plane.
  static void ReadPlane(uint8_t plane) {
    PortOut(ega::kGraphicsIndexPort, ega::kReadMapSelectIndex);
    PortOut(ega::kGraphicsDataPort, plane);
  }
  static FarPtr Window(uint16_t offset) { return FarPtr{platform::kEgaWindowSegment, offset}; }

  // Sets one pixel the way the planar drawing routines do: clear it in all
  // planes through the latches, then set it in the planes of the colour.
  static void PutPixel(int x, int y, uint8_t colour) {
    // A row of 640 pixels takes 80 bytes, with the leftmost pixel in the top bit. Pixel (639, 479)
    // gives offset 80 * 479 + 79 = 38399 and bit mask 0x01.
    const auto offset = static_cast<uint16_t>(80 * y + x / 8);
    BitMask(static_cast<uint8_t>(0x80 >> (x % 8)));
    MapMask(0x0F);
    // The value read is dropped; the read is there to load the latches. The store below takes the
    // seven neighbouring pixels from them, so without it they would be overwritten with stale
    // bits.
    PeekByte(Window(offset));
    PokeByte(Window(offset), 0x00);
    // Colour 9 sets the bit in planes 0 and 3. Colour 0 selects no plane, so the pixel stays
    // cleared.
    MapMask(colour);
    PeekByte(Window(offset));
    PokeByte(Window(offset), 0xFF);
  }
};

TEST_F(EgaTest, MapMaskSelectsThePlanesAWriteReaches) {
  MapMask(0b0101);
  PokeByte(Window(100), 0xAA);
  EXPECT_EQ(ega::PlaneByte(0, 100), 0xAA);
  EXPECT_EQ(ega::PlaneByte(1, 100), 0x00);
  EXPECT_EQ(ega::PlaneByte(2, 100), 0xAA);
  EXPECT_EQ(ega::PlaneByte(3, 100), 0x00);
}

TEST_F(EgaTest, ReadMapSelectChoosesThePlaneAReadReturns) {
  for (uint8_t plane = 0; plane < 4; ++plane) {
    MapMask(static_cast<uint8_t>(1 << plane));
    // Each plane gets a different value at the same address, 0x10 to 0x13, so a read from the
    // wrong plane shows up.
    PokeByte(Window(7), static_cast<uint8_t>(0x10 + plane));
  }
  for (uint8_t plane = 0; plane < 4; ++plane) {
    ReadPlane(plane);
    EXPECT_EQ(PeekByte(Window(7)), 0x10 + plane);
  }
}

TEST_F(EgaTest, BitMaskKeepsTheLatchedBitsOfTheLastRead) {
  MapMask(0x0F);
  PokeByte(Window(0), 0xF0);
  PokeByte(Window(1), 0x3C);
  PeekByte(Window(0));  // latches := 0xF0 in every plane
  BitMask(0x0F);
  // The result is (0xF0 & 0xF0) | (0x05 & 0x0F) = 0xF5. The 0x3C already stored here plays no
  // part, because the latches come from the last address read, not from the target.
  PokeByte(Window(1), 0x05);  // high nibble from the latches, low from the data
  for (int plane = 0; plane < 4; ++plane) EXPECT_EQ(ega::PlaneByte(plane, 1), 0xF5) << plane;
}

TEST_F(EgaTest, BitMaskZeroCopiesTheLatchesToAnotherAddress) {
  for (uint8_t plane = 0; plane < 4; ++plane) {
    MapMask(static_cast<uint8_t>(1 << plane));
    PokeByte(Window(10), static_cast<uint8_t>(plane * 0x11));
  }
  MapMask(0x0F);
  // One read fills the latches of all four planes, whatever plane the read itself returns.
  PeekByte(Window(10));
  BitMask(0x00);
  // With a zero bit mask no data bit gets through, so 0xFF never arrives and each plane receives
  // its own latch: 0x00, 0x11, 0x22 and 0x33.
  PokeByte(Window(20), 0xFF);
  for (int plane = 0; plane < 4; ++plane) EXPECT_EQ(ega::PlaneByte(plane, 20), plane * 0x11) << plane;
}

TEST_F(EgaTest, PixelProtocolGivesEachPixelItsColourAndKeepsItsNeighbours) {
  const struct {
    int x, y;
    uint8_t colour;
  } pixels[] = {{0, 0, 15}, {1, 0, 0}, {2, 0, 9}, {7, 0, 6}, {8, 0, 12}, {639, 479, 5}};
  MapMask(0x0F);
  BitMask(0xFF);
  platform::FillBytes(Window(0), 0xFF, 80);  // row 0 starts white
  for (const auto& p : pixels) PutPixel(p.x, p.y, p.colour);
  // Checked only after all pixels are drawn, so a later pixel that spoils an earlier one in the
  // same byte is caught; x = 0, 1, 2 and 7 share byte 0.
  for (const auto& p : pixels) {
    const auto offset = static_cast<uint16_t>(80 * p.y + p.x / 8);
    const int bit = 0x80 >> (p.x % 8);
    int colour = 0;
    for (int plane = 0; plane < 4; ++plane) {
      if (ega::PlaneByte(plane, offset) & bit) colour |= 1 << plane;
    }
    EXPECT_EQ(colour, p.colour) << p.x << "," << p.y;
  }
  // Pixels 3-6 of row 0 were never drawn and stay white.
  for (int plane = 0; plane < 4; ++plane) EXPECT_EQ(ega::PlaneByte(plane, 0) & 0x1E, 0x1E) << plane;
}

TEST_F(EgaTest, RegistersReadBackThroughTheirDataPorts) {
  MapMask(0x06);
  BitMask(0x81);
  ReadPlane(3);
  // The data port returns whichever register the index port selects, so the index is written again
  // before each read.
  PortOut(ega::kSequencerIndexPort, ega::kMapMaskIndex);
  EXPECT_EQ(platform::PortIn(ega::kSequencerDataPort), 0x06);
  PortOut(ega::kGraphicsIndexPort, ega::kBitMaskIndex);
  EXPECT_EQ(platform::PortIn(ega::kGraphicsDataPort), 0x81);
  PortOut(ega::kGraphicsIndexPort, ega::kReadMapSelectIndex);
  EXPECT_EQ(platform::PortIn(ega::kGraphicsDataPort), 3);
}

TEST_F(EgaTest, BlockCopiesOfThePlanesGoThroughTheWindow) {
  // Save one plane into the heap and write it back into another, as the
  // picture copies do.
  MapMask(0x04);
  for (uint16_t i = 0; i < 256; ++i) PokeByte(Window(i), static_cast<uint8_t>(i));
  const FarPtr buffer = platform::Allocate(256);
  ASSERT_FALSE(buffer.IsNull());
  ReadPlane(2);
  platform::CopyBytes(Window(0), buffer, 256);
  EXPECT_EQ(PeekByte(platform::AddOffset(buffer, 200)), 200);
  // Only plane 0 is open for the copy back; the zero found in plane 1 afterwards shows that the
  // block store respects the map mask.
  MapMask(0x01);
  BitMask(0xFF);
  platform::CopyBytes(buffer, Window(0), 256);
  EXPECT_EQ(ega::PlaneByte(0, 255), 255);
  EXPECT_EQ(ega::PlaneByte(1, 255), 0);
}

TEST_F(EgaTest, ModeSetClearsThePlanesAndResetsTheRegisters) {
  MapMask(0x0F);
  PokeByte(Window(5), 0x42);
  MapMask(0x01);
  BitMask(0x00);
  // Keeping the memory does not keep the registers: the masks set to 0x01 and 0x00 above return to
  // 0x0F and 0xFF, while the 0x42 survives.
  platform::BiosSetVideoMode(platform::kModeEga640x350 | platform::kModeKeepMemory);
  EXPECT_EQ(ega::PlaneByte(3, 5), 0x42);
  EXPECT_EQ(ega::State().sequencer[ega::kMapMaskIndex], 0x0F);
  EXPECT_EQ(ega::State().graphics[ega::kBitMaskIndex], 0xFF);
  platform::BiosSetVideoMode(platform::kModeEga640x350);
  EXPECT_EQ(ega::PlaneByte(3, 5), 0x00);
}

TEST_F(EgaTest, WritesToTheWindowMarkTheDisplayChanged) {
  // Taking the flag also clears it, which discards the change left over from the mode set in
  // SetUp.
  platform::TakeVideoChanged();
  PeekByte(Window(0));
  EXPECT_FALSE(platform::TakeVideoChanged());
  PokeByte(Window(0), 1);
  EXPECT_TRUE(platform::TakeVideoChanged());
}

}  // namespace
