// A fresh heap and term state for every test of the exact arithmetic.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "exact/number_text.h"
#include "exact/term_parser.h"
#include "platform/machine/heap.h"

namespace exact_test {

class ExactTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::InitHeap(platform::kDefaultHeapBytes);
    platform::SetAllocationFailureHandler(nullptr);
    exact::ResetTermParser();
    exact::ResetNumberText();
  }
};

// The coefficients of the last parse, left to right.
inline std::vector<int32_t> Operands() {
  std::vector<int32_t> values;
  for (platform::FarPtr p = exact::OperandList(); !p.IsNull();) {
    const auto operand = platform::Load<exact::TermOperand>(p);
    values.push_back(operand.coefficient);
    p = operand.next;
  }
  return values;
}

}  // namespace exact_test
