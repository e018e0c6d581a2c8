// libFuzzer target: any byte string as a picture file, shown on each of the
// five adapters, switched to its data and back. Every other adapter (which
// ones follows the input's length) has a small heap, too small for a copy of
// the picture. Besides the sanitizers it checks that the heap is given back,
// no window stays open, and that conventional memory changed only in the
// text-screen copy and the free heap (the emulated memory is one host array,
// so the sanitizers cannot see a write past a block inside it).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "files/picture_files.h"
#include "fuzz_machine.h"
#include "platform/machine/memory.h"

namespace {

// Room for the text-screen copy and a few windows, not for a picture copy.
uint32_t SmallHeap(const uint8_t* data, size_t size) {
  return 4096 + 256 * static_cast<uint32_t>(size > 0 ? data[size - 1] % 64 : 0);
}

// Conventional memory above the BIOS data area, up to the video window.
constexpr uint32_t kWatchedStart = 0x500;
constexpr uint32_t kWatchedEnd = 0xA0000;
constexpr uint32_t kTextScreenBytes = 4000;

std::vector<uint8_t> ConventionalMemory() {
  std::vector<uint8_t> bytes(kWatchedEnd - kWatchedStart);
  platform::ReadBlock(platform::FarPtr{kWatchedStart >> 4, 0}, bytes.data(), static_cast<uint32_t>(bytes.size()));
  return bytes;
}

// The bytes of [start, end) are the same, where that range lies in the watched part.
bool SameRange(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after, uint32_t start, uint32_t end) {
  start = std::max(start, kWatchedStart) - kWatchedStart;
  end = std::min(end, kWatchedEnd) - kWatchedStart;
  return start >= end || std::memcmp(before.data() + start, after.data() + start, end - start) == 0;
}

void CheckOnlyFreeMemoryChanged(const std::vector<uint8_t>& before, platform::HeapMark mark) {
  const std::vector<uint8_t> after = ConventionalMemory();
  const uint32_t text_copy = platform::LinearAddress(screen::SavedTextScreen);
  const uint32_t heap_end = platform::kHeapStartLinear + platform::HeapCapacity();
  // The text-screen copy lies below the mark, the free heap above it.
  fuzz_machine::Check(text_copy + kTextScreenBytes <= mark.top);
  fuzz_machine::Check(SameRange(before, after, kWatchedStart, text_copy));
  fuzz_machine::Check(SameRange(before, after, text_copy + kTextScreenBytes, mark.top));
  fuzz_machine::Check(SameRange(before, after, heap_end, kWatchedEnd));
}

void ShowOn(const fuzz_machine::Adapter& adapter, uint32_t heap_bytes) {
  fuzz_machine::Start(adapter, heap_bytes, "  {Esc}");
  const uint32_t free_bytes = platform::LargestFreeBlock();
  const platform::HeapMark mark = platform::MarkHeap();
  const std::vector<uint8_t> before = ConventionalMemory();
  fuzz_machine::Run([] { files::ShowPictureFile("P.GRF"); });
  fuzz_machine::Check(platform::LargestFreeBlock() == free_bytes);
  fuzz_machine::Check(screen::WindowDepth() == 0);
  CheckOnlyFreeMemoryChanged(before, mark);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_machine::WriteFile("P.GRF", data, size);
  for (size_t i = 0; i < fuzz_machine::kAdapters.size(); ++i) {
    ShowOn(fuzz_machine::kAdapters[i], (i + size) % 2 == 0 ? platform::kDefaultHeapBytes : SmallHeap(data, size));
  }
  return 0;
}
