/*
 * Checks that a run store leaves the machine exactly as single stores of the same bytes would.
 * Each case runs twice from a fresh reset with the same registers and latches, once through
 * StoreBytes and once through PokeByte, and the two memory snapshots and display-changed flags are
 * compared. The cases lie where addresses change their meaning: at the edge of the EGA window, at
 * the end of a segment, and between the Hercules pages.
 */
#include "platform/machine/memory.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/machine/ega.h"
#include "platform/machine/hercules.h"
#include "platform/machine/machine.h"
#include "platform/machine/ports.h"

namespace {

using platform::DisplayAdapter;
using platform::FarPtr;

// Every byte the processor sees from 9000h:0 to the end, with the Hercules
// page 1 mapped in, and the four planes.
std::vector<uint8_t> Snapshot() {
  // Done only after the stores: a page 1 that does not answer reads as 0xFF, which would hide a
  // byte wrongly stored there.
  platform::PortOut(platform::hercules::kConfigurationPort, platform::hercules::kConfigEnablePage1);
  std::vector<uint8_t> bytes;
  for (uint32_t linear = 0x90000; linear < platform::kAddressSpaceSize; ++linear) {
    bytes.push_back(platform::PeekAbsolute(linear));
  }
  // The window shows one plane at a time, so the planes are copied from their own storage.
  for (int p = 0; p < platform::ega::kPlaneCount; ++p) {
    const uint8_t* plane = platform::ega::PlaneData(p);
    bytes.insert(bytes.end(), plane, plane + platform::ega::kPlaneBytes);
  }
  return bytes;
}

// Run stores give what storing the bytes one by one gives, wherever they land.
TEST(StoreBytes, StoresAsManySingleStoresDo) {
  struct Case {
    const char* what;
    DisplayAdapter adapter;
    FarPtr start;
    uint32_t count;
  };
  const Case cases[] = {
      {"plain memory", DisplayAdapter::Vga, {0x9000, 0x10}, 100},
      {"into the EGA window", DisplayAdapter::Vga, {0x9FFF, 0}, 0x20},
      {"EGA window through the latches", DisplayAdapter::Vga, {0xA000, 0x100}, 200},
      {"wrapping inside the segment", DisplayAdapter::Vga, {0xA000, 0xFFF0}, 0x20},
      {"CGA memory", DisplayAdapter::Cga, {0xB800, 0x40}, 300},
      {"Hercules page 0 into page 1 not answering", DisplayAdapter::Hercules, {0xB000, 0x7FF0}, 0x20},
      {"Hercules page 1 not answering", DisplayAdapter::Hercules, {0xB800, 0}, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> after[2];
    bool changed[2] = {};
    // The flag also serves as the index: element 0 holds the result of StoreBytes, element 1 that
    // of the single stores.
    for (const bool one_by_one : {false, true}) {
      platform::MachineOptions options;
      options.adapter = c.adapter;
      platform::ResetMachine(options);
      // Map mask planes 0 and 2, bit mask 0x3C, latches from a byte set before.
      platform::PortOut(platform::ega::kSequencerIndexPort, platform::ega::kMapMaskIndex);
      platform::PortOut(platform::ega::kSequencerDataPort, 0x0F);
      platform::PokeByte(FarPtr{0xA000, 0x50}, 0x99);
      platform::PeekByte(FarPtr{0xA000, 0x50});
      // The index port still selects the map mask, so the data port alone is enough here.
      platform::PortOut(platform::ega::kSequencerDataPort, 0x05);
      platform::PortOut(platform::ega::kGraphicsIndexPort, platform::ega::kBitMaskIndex);
      platform::PortOut(platform::ega::kGraphicsDataPort, 0x3C);
      // The setup store above already marked the display changed; clearing the flag leaves only
      // what the tested stores do.
      platform::TakeVideoChanged();
      if (one_by_one) {
        for (uint32_t i = 0; i < c.count; ++i) {
          // The cast wraps the offset within the segment: from 0xFFF0 the seventeenth byte goes to
          // offset 0, not into the next segment.
          platform::PokeByte(FarPtr{c.start.segment, static_cast<uint16_t>(c.start.offset + i)}, 0xA5);
        }
      } else {
        platform::StoreBytes(c.start, 0xA5, c.count);
      }
      changed[one_by_one] = platform::TakeVideoChanged();
      after[one_by_one] = Snapshot();
    }
    EXPECT_EQ(after[0], after[1]);
    EXPECT_EQ(changed[0], changed[1]);
  }
}

}  // namespace
