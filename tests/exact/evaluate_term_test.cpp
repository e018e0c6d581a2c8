/*
 * Feeds term texts to exact::EvaluateTerm and checks the fraction, its real value and the error
 * left in exact::CurrentTermError. The error is program state and not part of the result, so it is
 * read right after each call. The fixture resets that state and the heap before each test, which
 * the tests on memory build on.
 */
#include "exact/evaluate_term.h"

#include <gtest/gtest.h>

#include <string>

#include "exact/exact_fixture.h"
#include "platform/machine/heap.h"

namespace {

using exact::TermErrorCode;

class EvaluateTermTest : public exact_test::ExactTest {};

// Some cases pin down precedence. 2/4*2 runs from left to right and gives 1, not 1/4, and in
// 2(3-1)^2 the power binds before the implied product: 2*4 = 8, not 16.
TEST_F(EvaluateTermTest, EvaluatesTerms) {
  struct Case {
    const char* text;
    int32_t numerator, denominator;
  };
  // clang-format off
  const Case cases[] = {
      {"", 0, 1},
      {"3/4", 3, 4},
      {"-2,5", -5, 2},
      {"2(1/3-1/4)", 1, 6},
      {"1/3+1/6", 1, 2},
      {"2/4*2", 1, 1},
      {"(-1/2)/(-1/4)", 2, 1},
      {"1/(-2)", -1, 2},
      {"-(1/2)", -1, 2},
      {"-(-3)", 3, 1},
      {"(1/2)^3", 1, 8},
      {"(2)^0", 1, 1},
      {"(0)^0", 1, 1},
      {"(2)^3", 8, 1},
      {"(-1)^255", -1, 1},
      {"2(3-1)^2", 8, 1},
      {"0.1+0.2", 3, 10},
      {"333/1000", 333, 1000},
  };
  // clang-format on
  for (const auto& c : cases) {
    const exact::ExactNumber x = exact::EvaluateTerm(c.text);
    EXPECT_FALSE(exact::CurrentTermError().flag) << c.text;
    EXPECT_EQ(x.numerator, c.numerator) << c.text;
    EXPECT_EQ(x.denominator, c.denominator) << c.text;
    EXPECT_NEAR(x.approx, static_cast<double>(c.numerator) / c.denominator, 1e-12) << c.text;
  }
}

TEST_F(EvaluateTermTest, FailuresGiveZeroAndTheirError) {
  struct Case {
    const char* text;
    TermErrorCode code;
    int position;
  };
  // Positions count from 1: in (2)^2.5 the point is the sixth character, and 3+ misses its operand
  // one past the end. Errors of the calculation itself carry position 0.
  const Case cases[] = {
      {"1/0", TermErrorCode::ComputeValueFailed, 0},
      {"1/(2-2)", TermErrorCode::ComputeValueFailed, 0},
      {"1/(1/10000000)", TermErrorCode::ComputeValueFailed, 0},  // non-zero, but below 1e-6
      {"3+", TermErrorCode::OperandMissing, 3},
      {"(2)^2.5", TermErrorCode::DecimalExponent, 6},
  };
  for (const auto& c : cases) {
    const exact::ExactNumber x = exact::EvaluateTerm(c.text);
    EXPECT_EQ(exact::CurrentTermError().error_code, c.code) << c.text;
    EXPECT_EQ(exact::CurrentTermError().error_pos, c.position) << c.text;
    EXPECT_EQ(x.numerator, 0) << c.text;
    EXPECT_EQ(x.denominator, 1) << c.text;
    EXPECT_EQ(x.approx, 0.0) << c.text;
  }
}

TEST_F(EvaluateTermTest, ProductsBeyond32BitsStayExact) {
  const exact::ExactNumber x = exact::EvaluateTerm("100000*100000");
  EXPECT_FALSE(exact::CurrentTermError().flag);
  EXPECT_TRUE(x.numerator == 10000000000);
  EXPECT_DOUBLE_EQ(x.approx, 1e10);
  EXPECT_TRUE(exact::FractionUnusable(x));
}

// The largest free block must be unchanged after a success and after a failure, so the error path
// has to release its operands too.
TEST_F(EvaluateTermTest, GivesTheHeapBack) {
  const uint32_t free_before = platform::LargestFreeBlock();
  exact::EvaluateTerm("2(1/3-1/4)+(1/2)^3*0,5");
  EXPECT_EQ(platform::LargestFreeBlock(), free_before);
  exact::EvaluateTerm("1/(2-2)");
  EXPECT_EQ(platform::LargestFreeBlock(), free_before);
}

TEST_F(EvaluateTermTest, AFullHeapFailsTheEvaluation) {
  // This replaces the heap from SetUp. All 64 bytes must be free again at the end, although the
  // evaluation broke off halfway.
  platform::InitHeap(64);  // two operands, then no room for the stack
  const exact::ExactNumber x = exact::EvaluateTerm("1+2");
  EXPECT_EQ(exact::CurrentTermError().error_code, TermErrorCode::CalculationFailed);
  EXPECT_EQ(x.numerator, 0);
  EXPECT_EQ(platform::LargestFreeBlock(), 64u);
}

}  // namespace
