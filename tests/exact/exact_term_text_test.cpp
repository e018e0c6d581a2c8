/*
 * Checks the turning of a typed term into its canonical text, a reduced fraction or whole number.
 * On success the text can be evaluated again to the same value; on failure the entered text comes
 * back unchanged and CurrentTermError tells the reason and place. Intermediate values may be far
 * larger than 32 bits, but the final numerator and denominator may not. The error and the heap
 * belong to the whole program, so the fixture resets them before each test, and within a test the
 * error has to be read before the next call.
 */
#include "exact/exact_term_text.h"

#include <gtest/gtest.h>

#include "exact/evaluate_term.h"
#include "exact/exact_fixture.h"
#include "platform/machine/heap.h"

namespace {

using exact::TermErrorCode;

class ExactTermTextTest : public exact_test::ExactTest {};

struct TextCase {
  const char* text;
  const char* canonical;
};

// Comma and point both mark decimals, ":" divides, and a number before a bracket multiplies it.
// Division and multiplication go from left to right, so 1:3*3 is 1. Empty text counts as 0 and
// (0)^0 as 1.
TEST_F(ExactTermTextTest, PrintsTheReducedFraction) {
  // clang-format off
  const TextCase cases[] = {
      {"0", "0"},          {"", "0"},           {"0/5", "0"},        {"3-3", "0"},
      {"2/4", "1/2"},      {"0,5", "1/2"},      {"6/4", "3/2"},      {"-6/4", "-3/2"},
      {"1/(-2)", "-1/2"},  {"-4/(-2)", "2"},    {"(1/2)^3", "1/8"},  {"(2)^0", "1"},
      {"(0)^0", "1"},      {"(0)^3", "0"},      {"(-1)^3", "-1"},    {"(2)^3", "8"},
      {"1,25", "5/4"},     {"0.1+0.2", "3/10"}, {"0.333", "333/1000"}, {"2(1/3-1/4)", "1/6"},
      {"-(5)", "-5"},      {"1:3*3", "1"},      {"(-2)^31", "-2147483648"},
      {"0.123456-0.123456", "0"},  // the zero needs no denominator (10^12)
      {"123456789/987654321", "13717421/109739369"},
      // Intermediate values are reduced and may leave 32 bits.
      {"(1,25+2,5)^3", "3375/64"},   {"(0,5)^10", "1/1024"},  {"(1,5)^8", "6561/256"},
      {"(4,32+9,41)^2", "1885129/10000"}, {"(2/2)^31", "1"},  {"100000*100000/100000", "100000"},
      {"(1/65536)^2*65536*65536", "1"}, {"(10)^40/(10)^39", "10"},
      // Beyond the old 254 bits too: 10^255 has 848.
      {"(10)^80/(10)^79", "10"}, {"((10)^255+7)/((10)^255+7)*5", "5"}, {"(3/7)^200*(7/3)^199", "3/7"},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(exact::ExactTermText(c.text), c.canonical) << c.text;
    // The text alone is not enough: for an entry such as "0" the unchanged text of a failure would
    // look the same.
    EXPECT_FALSE(exact::CurrentTermError().flag) << c.text;
  }
}

TEST_F(ExactTermTextTest, TheValueOfTheCanonicalTextIsTheValueOfTheTerm) {
  for (const char* text : {"2(1/3-1/4)", "-1,75:(3/4)", "(2/3)^5-1/7", "0.1+0.2"}) {
    const exact::ExactNumber direct = exact::EvaluateTerm(text);
    // Feeds the output back in as input: -1,75:(3/4) becomes -7/3, which must parse again with its
    // sign and value.
    const exact::ExactNumber canonical = exact::EvaluateTerm(exact::ExactTermText(text));
    EXPECT_EQ(canonical.numerator, direct.numerator) << text;
    EXPECT_EQ(canonical.denominator, direct.denominator) << text;
    EXPECT_NEAR(canonical.approx, direct.approx, 1e-12) << text;
  }
}

// Positions count from 1: the "#" in " 1 # 2" is the fourth character, and the operand missing in
// "3+" is reported just past the end, at 3. Errors of value have no place in the text and report
// 0. The range is not symmetric: (-2)^31 still fits, its negation does not.
TEST_F(ExactTermTextTest, ErrorsKeepTheEnteredText) {
  struct Case {
    const char* text;
    TermErrorCode code;
    int position;
  };
  const Case cases[] = {
      {"1/0", TermErrorCode::DivisionByZero, 0},
      {"1/(2-2)", TermErrorCode::DivisionByZero, 0},
      {"1/(1/3-1/3)", TermErrorCode::DivisionByZero, 0},
      {"3+", TermErrorCode::OperandMissing, 3},
      {" 1 # 2", TermErrorCode::InvalidCharacter, 4},
      // Numerators and denominators that leave the 32-bit range.
      {"100000*100000", TermErrorCode::NumberOutOfRange, 0},
      {"(2)^31", TermErrorCode::NumberOutOfRange, 0},
      {"-((-2)^31)", TermErrorCode::NumberOutOfRange, 0},
      {"((-2)^31)/(-1)", TermErrorCode::NumberOutOfRange, 0},
      {"1/65536/65536", TermErrorCode::NumberOutOfRange, 0},
      {"((10)^255)^255/((10)^255)^254", TermErrorCode::NumberOutOfRange, 0},  // beyond 8192 bits on the way
  };
  for (const auto& c : cases) {
    EXPECT_EQ(exact::ExactTermText(c.text), c.text);
    EXPECT_EQ(exact::CurrentTermError().error_code, c.code) << c.text;
    EXPECT_EQ(exact::CurrentTermError().error_pos, c.position) << c.text;
  }
}

TEST_F(ExactTermTextTest, GivesTheHeapBack) {
  // Measured before both calls, as the failing one must release its operands too. The largest
  // block also shrinks if memory is left in pieces.
  const uint32_t free_before = platform::LargestFreeBlock();
  exact::ExactTermText("2(1/3-1/4)+(1/2)^3*0,5");
  exact::ExactTermText("1/0");
  EXPECT_EQ(platform::LargestFreeBlock(), free_before);
}

}  // namespace
