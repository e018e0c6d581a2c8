// The evaluators' stack: a chain of nodes on the heap, each holding one
// exact number with the digits of its fraction. Popped nodes are not freed;
// the caller releases the heap to the HeapMark it took before parsing.
#pragma once
#include "exact/exact_number.h"
#include "platform/machine/memory.h"

namespace exact {

// A term's intermediate values have at most this many bits in numerator and
// denominator: far more than any term of a field needs on its way to a
// 32-bit value, and little enough that its powers stay quick and small.
constexpr int kMaxTermBits = 8192;
bool BeyondTermRange(const ExactNumber& value);

// False when the heap has no room for the node.
bool PushHeapStack(platform::FarPtr& top, const ExactNumber& value);
// False when the stack is empty.
bool PopHeapStack(platform::FarPtr& top, ExactNumber& value);

}  // namespace exact
