/*
 * Emulates planar video memory as one array holding the four planes end to end, steered by a
 * shared register set. Callers select a register through an index port and set it through the data
 * port; the window functions then consult those registers on each access. A window read fills the
 * latches, and later writes take from them the bits that the bit mask protects, so changing part
 * of a byte needs a read at the same offset first.
 */
#include "platform/machine/ega.h"

#include <algorithm>
#include <vector>

namespace platform::ega {
namespace {

Registers registers;
// Never resized, so pointers from PlaneData and PlaneMemory stay valid across mode sets.
std::vector<uint8_t> planes(size_t{kPlaneCount} * kPlaneBytes);

// Does not check the plane number; callers loop below kPlaneCount or mask with 3. A 16-bit offset
// cannot leave its plane.
uint8_t& Plane(int plane, uint16_t offset) { return planes[static_cast<size_t>(plane) * kPlaneBytes + offset]; }

}  // namespace

uint8_t ReadPort(uint16_t port) {
  switch (port) {
    case kSequencerIndexPort: return registers.sequencer_index;
    case kSequencerDataPort:
      return registers.sequencer_index < kSequencerRegisters ? registers.sequencer[registers.sequencer_index] : 0xFF;
    case kGraphicsIndexPort: return registers.graphics_index;
    case kGraphicsDataPort:
      return registers.graphics_index < kGraphicsRegisters ? registers.graphics[registers.graphics_index] : 0xFF;
    default: return 0xFF;
  }
}

void WritePort(uint16_t port, uint8_t value) {
  switch (port) {
    case kSequencerIndexPort: registers.sequencer_index = value; break;
    case kSequencerDataPort:
      if (registers.sequencer_index < kSequencerRegisters) registers.sequencer[registers.sequencer_index] = value;
      break;
    case kGraphicsIndexPort: registers.graphics_index = value; break;
    case kGraphicsDataPort:
      if (registers.graphics_index < kGraphicsRegisters) registers.graphics[registers.graphics_index] = value;
      break;
    default: break;
  }
}

uint8_t ReadWindow(uint16_t offset) {
  for (int p = 0; p < kPlaneCount; ++p) registers.latches[static_cast<size_t>(p)] = Plane(p, offset);
  return Plane(registers.graphics[kReadMapSelectIndex] & 0x03, offset);
}

// Bits set in the bit mask come from value, the rest from the latch: value FFh, mask 0Fh and latch
// A0h store AFh.
void WriteWindow(uint16_t offset, uint8_t value) {
  const uint8_t map_mask = registers.sequencer[kMapMaskIndex];
  const uint8_t bit_mask = registers.graphics[kBitMaskIndex];
  for (int p = 0; p < kPlaneCount; ++p) {
    if ((map_mask & (1u << p)) == 0) continue;
    const uint8_t latch = registers.latches[static_cast<size_t>(p)];
    Plane(p, offset) = static_cast<uint8_t>((value & bit_mask) | (latch & ~bit_mask));
  }
}

void WriteWindowRun(uint16_t offset, uint8_t value, uint32_t count) {
  const uint8_t map_mask = registers.sequencer[kMapMaskIndex];
  const uint8_t bit_mask = registers.graphics[kBitMaskIndex];
  // Stops the run at the end of the plane, since the next plane follows directly in the array. At
  // offset FFF0h a count of 100 becomes 16.
  count = std::min<uint32_t>(count, kPlaneBytes - offset);
  for (int p = 0; p < kPlaneCount; ++p) {
    if ((map_mask & (1u << p)) == 0) continue;
    const uint8_t latch = registers.latches[static_cast<size_t>(p)];
    std::fill_n(&Plane(p, offset), count, static_cast<uint8_t>((value & bit_mask) | (latch & ~bit_mask)));
  }
}

uint8_t PlaneByte(int plane, uint16_t offset) { return Plane(plane & 0x03, offset); }

const uint8_t* PlaneData(int plane) { return &Plane(plane & 0x03, 0); }

uint8_t* PlaneMemory(int plane) { return &Plane(plane & 0x03, 0); }

const Registers& State() { return registers; }

// The latches are cleared as well, even when the memory is kept.
void SetGraphicsMode(bool keep_memory) {
  registers = Registers{};
  if (!keep_memory) std::fill(planes.begin(), planes.end(), uint8_t{0});
}

void Reset() { SetGraphicsMode(false); }

}  // namespace platform::ega
