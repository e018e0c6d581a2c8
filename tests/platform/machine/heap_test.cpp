/*
 * Checks the heap that hands out far pointers from a limited range of emulated memory. Each test
 * starts with a fresh 1024-byte heap, allocates and frees blocks, and judges the state by the
 * pointers returned and the largest free block. Free takes the size from its caller, so tests pass
 * the size they allocated.
 */
#include "platform/machine/heap.h"

#include <gtest/gtest.h>

namespace {

using platform::Allocate;
using platform::FarPtr;

// Kept at file scope so that both the handler, a plain function without arguments, and the tests
// can reach it.
int failures = 0;
void CountFailure() { ++failures; }

class HeapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::InitHeap(1024);
    platform::SetAllocationFailureHandler(CountFailure);
    failures = 0;
  }
};

TEST_F(HeapTest, BlocksStartAtOffsetZeroOfTheirOwnSegment) {
  const FarPtr a = Allocate(3);
  const FarPtr b = Allocate(17);
  const FarPtr c = Allocate(1);
  EXPECT_EQ(a.offset, 0);
  // Blocks occupy whole 16-byte paragraphs: 3 bytes take one, so b lies one segment higher, and 17
  // bytes take two.
  EXPECT_EQ(b.segment, a.segment + 1);
  EXPECT_EQ(c.segment, b.segment + 2);
}

TEST_F(HeapTest, ReleaseToAMarkFreesEverythingAfterIt) {
  Allocate(100);
  const platform::HeapMark mark = platform::MarkHeap();
  const uint32_t free_at_mark = platform::LargestFreeBlock();
  const FarPtr first = Allocate(200);
  Allocate(300);
  platform::ReleaseHeap(mark);
  EXPECT_EQ(platform::LargestFreeBlock(), free_at_mark);
  EXPECT_EQ(Allocate(10), first);
}

TEST_F(HeapTest, FreedBlocksAreReusedAndMerged) {
  const FarPtr a = Allocate(64);
  const FarPtr b = Allocate(64);
  Allocate(64);
  platform::Free(a, 64);
  platform::Free(b, 64);
  EXPECT_EQ(Allocate(128), a);  // the two neighbours merged
}

TEST_F(HeapTest, FreeingTheTopLowersIt) {
  Allocate(16);
  const uint32_t before = platform::LargestFreeBlock();
  const FarPtr top = Allocate(512);
  platform::Free(top, 512);
  EXPECT_EQ(platform::LargestFreeBlock(), before);
}

TEST_F(HeapTest, FailureCallsTheHandlerAndReturnsNull) {
  EXPECT_FALSE(Allocate(1024).IsNull());
  // The first block used up all 1024 bytes, so even a single byte fails.
  EXPECT_TRUE(Allocate(1).IsNull());
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(platform::LargestFreeBlock(), 0u);
}

TEST_F(HeapTest, CapacityIsCutToConventionalMemory) {
  platform::InitHeap(2'000'000);
  EXPECT_EQ(platform::HeapCapacity(), platform::kMaxHeapBytes);
  // The heap may end at 0xA0000 at the latest, where the EGA window begins.
  EXPECT_LT(platform::kHeapStartLinear + platform::HeapCapacity(), 0xA0001u);
}

}  // namespace
