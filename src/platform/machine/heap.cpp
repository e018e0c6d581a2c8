/*
 * Manages address ranges between kHeapStartLinear and a movable top, with free gaps below the top
 * kept in a map ordered by address. Allocate tries the gaps first and then raises the top; Free
 * merges neighbouring gaps and lets the top sink. The bookkeeping stays outside the blocks, so
 * Free must be given the same size as Allocate.
 */
#include "platform/machine/heap.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <utility>

namespace platform {
namespace {

constexpr uint32_t kParagraph = 16;

uint32_t capacity = kDefaultHeapBytes;
uint32_t top = kHeapStartLinear;           // first byte above the used part
std::map<uint32_t, uint32_t> free_blocks;  // start -> size, below `top`
AllocationFailureHandler failure_handler = nullptr;

// Rounds up to whole paragraphs: 17 becomes 32, and 0 becomes 16, so that even an empty request
// gets an address of its own.
uint32_t RoundUp(uint32_t size) { return (std::max<uint32_t>(size, 1) + kParagraph - 1) & ~(kParagraph - 1); }
uint32_t HeapEnd() { return kHeapStartLinear + capacity; }

// Loses nothing, because block starts are multiples of 16.
FarPtr ToPointer(uint32_t linear) { return FarPtr{static_cast<uint16_t>(linear >> 4), 0}; }

// Gives back the free block that ends at the top, so the top can sink.
void LowerTop() {
  while (!free_blocks.empty()) {
    auto last = std::prev(free_blocks.end());
    if (last->first + last->second != top) return;
    top = last->first;
    free_blocks.erase(last);
  }
}

}  // namespace

// Forgets every block handed out before, but leaves the failure handler installed.
void InitHeap(uint32_t capacity_bytes) {
  capacity = std::min(capacity_bytes & ~(kParagraph - 1), kMaxHeapBytes);
  top = kHeapStartLinear;
  free_blocks.clear();
}

// Takes the lowest gap that is large enough and keeps its tail free. The failure handler runs
// once, with no second attempt after it.
FarPtr Allocate(uint32_t size) {
  const uint32_t need = RoundUp(size);
  for (auto it = free_blocks.begin(); it != free_blocks.end(); ++it) {
    if (it->second < need) continue;
    const uint32_t start = it->first;
    const uint32_t rest = it->second - need;
    free_blocks.erase(it);
    if (rest > 0) free_blocks[start + need] = rest;
    return ToPointer(start);
  }
  if (HeapEnd() - top >= need) {
    const uint32_t start = top;
    top += need;
    return ToPointer(start);
  }
  if (failure_handler != nullptr) failure_handler();
  return FarPtr{};
}

void Free(FarPtr block, uint32_t size) {
  if (block.IsNull()) return;
  uint32_t start = LinearAddress(block);
  uint32_t length = RoundUp(size);
  if (start < kHeapStartLinear || start + length > top) return;
  // The first gap above the block; its predecessor is the one below. Joining both keeps gaps from
  // ever touching, which lets a later large request fit.
  auto next = free_blocks.lower_bound(start);
  if (next != free_blocks.end() && next->first == start + length) {
    length += next->second;
    next = free_blocks.erase(next);
  }
  if (next != free_blocks.begin()) {
    auto previous = std::prev(next);
    if (previous->first + previous->second == start) {
      start = previous->first;
      length += previous->second;
      free_blocks.erase(previous);
    }
  }
  free_blocks[start] = length;
  LowerTop();
}

HeapMark MarkHeap() { return HeapMark{top}; }

// Frees everything above the mark at once; a mark higher than the current top is ignored.
void ReleaseHeap(HeapMark mark) {
  if (mark.top < kHeapStartLinear || mark.top > top) return;
  top = mark.top;
  free_blocks.erase(free_blocks.lower_bound(top), free_blocks.end());
  // A free block reaching over the mark is cut at it.
  if (!free_blocks.empty()) {
    auto last = std::prev(free_blocks.end());
    // With a gap at 10000h of 40h bytes and a mark at 10020h, 20h bytes remain; they now end at
    // the top, so LowerTop gives them back too.
    if (last->first + last->second > top) last->second = top - last->first;
  }
  LowerTop();
}

uint32_t LargestFreeBlock() {
  uint32_t largest = HeapEnd() - top;
  for (const auto& [start, size] : free_blocks) largest = std::max(largest, size);
  return largest;
}

uint32_t HeapCapacity() { return capacity; }

AllocationFailureHandler SetAllocationFailureHandler(AllocationFailureHandler handler) {
  return std::exchange(failure_handler, handler);
}

}  // namespace platform
