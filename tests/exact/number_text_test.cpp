/*
 * Checks the text made from numbers that carry a fraction and a real value side by side. The tests
 * build such numbers by hand, through MakeFraction or by evaluating a term, hand them to a
 * formatter and compare the string. The choice between fraction and decimals is a setting outside
 * the numbers, so tests that depend on it set it before formatting; one expects it to be off at
 * the start. FormatNumber can also write to its argument, so it gets a named variable that is
 * looked at again afterwards.
 */
#include "exact/number_text.h"

#include <gtest/gtest.h>

#include <limits>

#include "exact/evaluate_term.h"
#include "exact/exact_fixture.h"

namespace {

using exact::ExactNumber;

class NumberTextTest : public exact_test::ExactTest {};

ExactNumber Fraction(int32_t numerator, int32_t denominator) {
  return ExactNumber{numerator, denominator, static_cast<double>(numerator) / denominator};
}

TEST_F(NumberTextTest, ShowsFractionsOrThreePlaceDecimals) {
  struct Case {
    ExactNumber x;
    const char* fraction;
    const char* decimal;
  };
  // The last row takes the extreme int32 values; the minimum is written as -2147483647 - 1 because
  // 2147483648 alone does not fit an int.
  const Case cases[] = {
      {Fraction(1, 3), "1/3", "0.333"},
      {Fraction(-3, 2), "-3/2", "-1.500"},
      {Fraction(2, 1), "2", "2.000"},
      {Fraction(0, 1), "0", "0.000"},
      {Fraction(2, 3), "2/3", "0.667"},
      {Fraction(1, 16), "1/16", "0.063"},
      {Fraction(-1, 16), "-1/16", "-0.063"},
      {Fraction(2001, 2000), "2001/2000", "1.001"},
      {Fraction(-2147483647 - 1, 2147483647), "-2147483648/2147483647", "-1.000"},
  };
  for (const auto& c : cases) {
    ExactNumber x = c.x;
    exact::SetDecimalDisplay(false);
    EXPECT_EQ(exact::FormatNumber(x), c.fraction);
    exact::SetDecimalDisplay(true);
    EXPECT_EQ(exact::FormatNumber(x), c.decimal) << c.fraction;
  }
}

TEST_F(NumberTextTest, AWrappedFractionIsShownAsDecimal) {
  // The product 10000000000 is beyond 2147483647, so no int32 fraction can hold it and the real
  // value is shown although decimals are off.
  ExactNumber x = exact::EvaluateTerm("100000*100000");
  EXPECT_FALSE(exact::DecimalDisplay());
  EXPECT_EQ(exact::FormatNumber(x), "10000000000.000");
  ExactNumber no_denominator{3, 0, 0.75};
  EXPECT_EQ(exact::FormatNumber(no_denominator), "0.750");
}

TEST_F(NumberTextTest, ATinyResidueIsShownAsZeroWithoutSign) {
  exact::SetDecimalDisplay(true);
  // A later test has -1/10000 shown as "-0.000". Here the sign goes because the residue itself is
  // set to zero, which the check of approx confirms.
  ExactNumber x{0, 1, -3e-7};
  EXPECT_EQ(exact::FormatNumber(x), "0.000");
  EXPECT_EQ(x.approx, 0.0);
  // A residue of a value without fraction is also cleared: -3e-7 is zero
  // against the size 1000 it was computed from.
  exact::SetDecimalDisplay(false);
  ExactNumber residue{0, 0, -3e-7, 1000.0};
  EXPECT_EQ(exact::FormatNumber(residue), "0.000");
  EXPECT_EQ(residue.approx, 0.0);
  // With fractions on and a usable fraction the real half stays.
  ExactNumber zero{0, 1, -3e-7};
  EXPECT_EQ(exact::FormatNumber(zero), "0");
  EXPECT_EQ(zero.approx, -3e-7);
}

TEST_F(NumberTextTest, DecimalsOfFractionsAreExactToTheLastPlace) {
  exact::SetDecimalDisplay(true);
  struct Case {
    exact::WideInt numerator, denominator;
    const char* text;
  };
  // 20 digits, the point and three decimals make 24 characters. 2^100 / 3 would need 34, so it
  // gets an exponent and 19 significant digits; a minus sign takes one character and leaves 18.
  const Case cases[] = {
      {12345678901234567890ULL, 1, "12345678901234567890.000"},  // 24 characters still fit
      {9999799991000199999ULL, 1, "9999799991000199999.000"},    // a double would end in ...168
      {1, 16, "0.063"},
      {-1, 16, "-0.063"},
      {2001, 2000, "1.001"},  // 1.0005 rounds away from zero
      {-1, 10000, "-0.000"},
      {999999, 1000000, "1.000"},
      // Beyond 24 characters: as many significant digits as 24 characters hold.
      {exact::WideInt{1} << 100, 3, "4.225502000760764672E+29"},
      {-(exact::WideInt{10} << 100), 3, "-4.22550200076076467E+30"},
      {exact::WideInt{1}, exact::WideInt{3} << 100, "0.000"},
  };
  for (const Case& c : cases) {
    ExactNumber x = exact::MakeFraction(c.numerator, c.denominator);
    EXPECT_EQ(exact::FormatNumber(x), c.text);
  }
}

TEST_F(NumberTextTest, LargeValuesWithoutFractionGetAnExponent) {
  exact::SetDecimalDisplay(true);
  struct Case {
    double value;
    const char* text;
  };
  // clang-format off
  const Case cases[] = {
      {12345678.0, "12345678.000"},
      {123456789.0, "1.2346E+08"},  // its third decimal is no longer sure
      {1e20, "1.0000E+20"},
      {-1e30, "-1.0000E+30"},
      {1.7e38, "1.7000E+38"},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The zero denominator leaves only the double to format. 123456789 then shows five significant
    // digits: 1.23456789 becomes 1.2346.
    ExactNumber x{0, 0, c.value, 0.0};
    EXPECT_EQ(exact::FormatNumber(x), c.text) << c.value;
  }
  ExactNumber infinite{0, 0, std::numeric_limits<double>::infinity(), 0.0};
  EXPECT_EQ(exact::FormatNumber(infinite), "INF");
}

TEST_F(NumberTextTest, CompactTextTakesFiveSignificantDigitsRoundedFromTheFraction) {
  // Rounding happens once, from the exact quotient: 999994.999 gives 9.9999E+05, whereas rounding
  // it to 999995 first would give 1.0000E+06.
  struct Case {
    exact::WideInt numerator, denominator;
    const char* text;
  };
  // clang-format off
  const Case cases[] = {
      {1, 3, "0.333"}, {-1234567, 1000, "-1234.567"}, {-12345678, 1000, "-1.2346E+04"}, {99999, 1, "99999.000"},
      {999995, 1, "1.0000E+06"}, {999994999, 1000, "9.9999E+05"}, {123455, 1, "1.2346E+05"},
      {-123454999, 1000, "-1.2345E+05"}, {exact::WideInt{10} << 400, 1, "2.5822E+121"},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(exact::CompactText(exact::MakeFraction(c.numerator, c.denominator)), c.text);
}

TEST_F(NumberTextTest, FixedTextPadsAndRoundsHalvesAwayFromZero) {
  // The width is a minimum: 45.000 keeps its six characters in a width of 5, while 7 is padded to
  // three. 0.125 is an exact half at two places; 1.0005 has no exact binary form but is still
  // expected to round up.
  struct Case {
    double value;
    int width, decimals;
    const char* text;
  };
  // clang-format off
  const Case cases[] = {
      {2.5, 8, 3, "   2.500"}, {-2.5, 0, 1, "-2.5"},   {123.4567, 5, 1, "123.5"}, {0.125, 0, 2, "0.13"},
      {-0.125, 0, 2, "-0.13"}, {1.0005, 0, 3, "1.001"}, {45.0, 5, 3, "45.000"}, {7.0, 3, 0, "  7"},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(exact::FixedText(c.value, c.width, c.decimals), c.text) << c.value;
  }
}

}  // namespace
