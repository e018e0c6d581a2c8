/*
 * Keeps exact numbers as linked heap nodes of plain bytes, since a WideInt may own memory
 * elsewhere and cannot be stored as a raw block. PushHeapStack splits a number into a fixed header
 * and the digits of its fraction, and PopHeapStack rebuilds it, so both must agree on layout and
 * byte order. Each node remembers the former top, which makes the caller's pointer the whole
 * stack, null when empty.
 */
#include "exact/heap_stack.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "platform/machine/heap.h"

namespace exact {
namespace {

// The fixed part of a node; the bytes of |numerator| and then of the
// denominator follow it in the same block, most significant first, in room
// for at least two 256-bit numbers, so that a term takes the heap it always
// took unless its numbers grow longer.
constexpr size_t kDigitRoom = 64;

struct HeapStackNode {
  platform::FarPtr next;
  // The two lengths tell a pop where the numerator ends and the denominator begins: -300/7 has
  // lengths 2 and 1, negative 1 and the digit bytes 01 2C 07.
  uint16_t numerator_bytes = 0;
  uint16_t denominator_bytes = 0;
  uint8_t negative = 0;
  double approx = 0.0;
  double magnitude = 0.0;
};

std::vector<uint8_t> MagnitudeBytes(const WideInt& value) {
  std::vector<uint8_t> bytes;
  // Zero yields no bytes at all, and FromBytes turns none back into 0, so the denominator 0 of a
  // number without fraction survives the stack.
  if (value != 0) boost::multiprecision::export_bits(abs(value), std::back_inserter(bytes), 8);
  return bytes;
}

WideInt FromBytes(const std::vector<uint8_t>& bytes) {
  WideInt value = 0;
  if (!bytes.empty()) boost::multiprecision::import_bits(value, bytes.begin(), bytes.end(), 8);
  return value;
}

std::vector<uint8_t> ReadBytes(platform::FarPtr at, uint32_t count) {
  std::vector<uint8_t> bytes(count);
  if (count > 0) platform::ReadBlock(at, bytes.data(), count);
  return bytes;
}

}  // namespace

bool BeyondTermRange(const ExactNumber& value) {
  return BitLength(value.numerator) > kMaxTermBits || BitLength(value.denominator) > kMaxTermBits;
}

bool PushHeapStack(platform::FarPtr& top, const ExactNumber& value) {
  const std::vector<uint8_t> numerator = MagnitudeBytes(value.numerator);
  const std::vector<uint8_t> denominator = MagnitudeBytes(value.denominator);
  // The lengths must fit their 16-bit fields; a number within kMaxTermBits needs at most 1024
  // bytes for each half.
  if (numerator.size() > UINT16_MAX || denominator.size() > UINT16_MAX) return false;
  const HeapStackNode header{top,
                             static_cast<uint16_t>(numerator.size()),
                             static_cast<uint16_t>(denominator.size()),
                             static_cast<uint8_t>(value.numerator < 0 ? 1 : 0),
                             value.approx,
                             value.magnitude};
  const auto size = static_cast<uint32_t>(sizeof header + std::max(kDigitRoom, numerator.size() + denominator.size()));
  const platform::FarPtr node = platform::Allocate(size);
  if (node.IsNull()) return false;
  platform::Store(node, header);
  const platform::FarPtr digits = platform::AddOffset(node, sizeof header);
  if (!numerator.empty()) platform::WriteBlock(digits, numerator.data(), header.numerator_bytes);
  if (!denominator.empty()) {
    platform::WriteBlock(platform::AddOffset(digits, header.numerator_bytes), denominator.data(),
                         header.denominator_bytes);
  }
  // top moves only once the node is completely written, so a failed push leaves the stack as it
  // was.
  top = node;
  return true;
}

bool PopHeapStack(platform::FarPtr& top, ExactNumber& value) {
  if (top.IsNull()) return false;
  const auto header = platform::Load<HeapStackNode>(top);
  const platform::FarPtr digits = platform::AddOffset(top, sizeof header);
  value.numerator = FromBytes(ReadBytes(digits, header.numerator_bytes));
  // The digits carry no sign, so it is put back here; the denominator needs none, being never
  // negative.
  if (header.negative != 0) value.numerator = -value.numerator;
  value.denominator =
      FromBytes(ReadBytes(platform::AddOffset(digits, header.numerator_bytes), header.denominator_bytes));
  value.approx = header.approx;
  value.magnitude = header.magnitude;
  top = header.next;
  return true;
}

}  // namespace exact
