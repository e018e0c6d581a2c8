// Every test of the exact arithmetic starts from a fresh program state.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "exact/number_text.h"
#include "exact/term_parser.h"
#include "frame/program_state.h"
#include "platform/machine/heap.h"

namespace exact_test {

class ExactTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The default heap, without a handler for failed allocations.
    frame::ResetProgramState();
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
