/*
 * Reads and writes bytes in the segment held by DisplayGeometry or, for planar drawing off-screen,
 * in four separate plane buffers. PutPlanarBits chooses between the two through PlanarOffscreen,
 * while PutOneBitBits goes to the display segment in either case.
 */
#include "graphics/video_access.h"

#include "graphics/draw_state.h"
#include "graphics/driver.h"
#include "platform/machine/ega.h"
#include "platform/machine/memory.h"
#include "platform/machine/ports.h"

namespace graphics {

namespace {

constexpr uint8_t kAllPlanes = 0x0F;

platform::FarPtr PlaneBufferAddress(int plane, uint16_t offset) {
  return platform::FarPtr{OffscreenPlaneSegment(plane), offset};
}

}  // namespace

uint8_t ReadVideo(uint16_t offset) {
  return platform::PeekByte(platform::FarPtr{DisplayGeometry.VideoSegment, offset});
}

void WriteVideo(uint16_t offset, uint8_t value) {
  platform::PokeByte(platform::FarPtr{DisplayGeometry.VideoSegment, offset}, value);
}

void WriteVideoRun(uint16_t offset, uint8_t value, int count) {
  // The cast below would turn -1 into 4294967295 bytes.
  if (count <= 0) return;
  platform::StoreBytes(platform::FarPtr{DisplayGeometry.VideoSegment, offset}, value, static_cast<uint32_t>(count));
}

void SetMapMask(uint8_t planes) {
  // The index write selects the register that the data write then reaches, so the order matters.
  platform::PortOut(platform::ega::kSequencerIndexPort, platform::ega::kMapMaskIndex);
  platform::PortOut(platform::ega::kSequencerDataPort, planes);
}

bool PlanarOffscreen() { return OffscreenActive && IsPlanar(); }

uint8_t PlaneBufferByte(int plane, uint16_t offset) { return platform::PeekByte(PlaneBufferAddress(plane, offset)); }

void SetPlaneBufferByte(int plane, uint16_t offset, uint8_t value) {
  platform::PokeByte(PlaneBufferAddress(plane, offset), value);
}

void SetPlaneBufferRun(int plane, uint16_t offset, uint8_t value, int count) {
  if (count <= 0) return;
  platform::StoreBytes(PlaneBufferAddress(plane, offset), value, static_cast<uint32_t>(count));
}

void PutPlanarBits(uint16_t offset, uint8_t mask, uint8_t colour, uint8_t bits) {
  if (PlanarOffscreen()) {
    for (int p = 0; p < 4; ++p) {
      // Each plane holds one bit of the colour: 5 puts bits into planes 0 and 2 and zeros into 1
      // and 3.
      const uint8_t plane_bits = (colour >> p) & 1 ? bits : 0;
      const uint8_t old = PlaneBufferByte(p, offset);
      // With old 0xFF, mask 0x0F and plane_bits 0x05 this gives 0xF5.
      SetPlaneBufferByte(p, offset, static_cast<uint8_t>((old & ~mask) | (plane_bits & mask)));
    }
    return;
  }
  SetBitMask(mask);
  SetMapMask(kAllPlanes);
  // The value read is not needed, but the read loads the latches, which supply the pixels outside
  // the bit mask on the next write. This first pass clears the masked pixels in all planes; the
  // second sets bits only in the planes of colour.
  ReadVideo(offset);
  WriteVideo(offset, 0x00);
  SetMapMask(colour);
  ReadVideo(offset);
  WriteVideo(offset, bits);
}

void PutOneBitBits(uint16_t offset, uint8_t mask, uint8_t colour, uint8_t bits) {
  const uint8_t old = ReadVideo(offset);
  const uint8_t set = colour != 0 ? static_cast<uint8_t>(bits & mask) : uint8_t{0};
  WriteVideo(offset, static_cast<uint8_t>((old & ~mask) | set));
}

}  // namespace graphics
