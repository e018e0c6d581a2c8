// The program's one heap inside conventional memory: paragraph-aligned blocks,
// mark/release, and the handler called when a request cannot be satisfied.
#pragma once
#include <cstdint>

#include "platform/machine/memory.h"

namespace platform {

// What a DOS program of the time had free after DOS, drivers and its own code.
constexpr uint32_t kDefaultHeapBytes = 450 * 1024;
constexpr uint32_t kHeapStartLinear = 0x10000;                  // segment 1000h
constexpr uint32_t kMaxHeapBytes = 0xA0000 - kHeapStartLinear;  // up to the video window

struct HeapMark {
  uint32_t top = 0;  // linear address of the heap top when the mark was taken
};

using AllocationFailureHandler = void (*)();

void InitHeap(uint32_t capacity_bytes);
// A block of `size` bytes at offset 0 of its own segment; a null pointer on
// failure, after the installed handler has run.
FarPtr Allocate(uint32_t size);
void Free(FarPtr block, uint32_t size);
HeapMark MarkHeap();
void ReleaseHeap(HeapMark mark);
uint32_t LargestFreeBlock();
uint32_t HeapCapacity();
// Returns the handler installed before.
AllocationFailureHandler SetAllocationFailureHandler(AllocationFailureHandler handler);

}  // namespace platform
