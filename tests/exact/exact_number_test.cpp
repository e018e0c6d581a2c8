#include "exact/exact_number.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

namespace {

using exact::ExactNumber;

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

ExactNumber Fraction(int32_t numerator, int32_t denominator) {
  return ExactNumber{numerator, denominator, static_cast<double>(numerator) / denominator};
}

TEST(ExactNumber, QuotientAndRemainderTruncateTowardZero) {
  struct Case {
    int32_t a, b, quotient, remainder;
  };
  const Case cases[] = {
      {7, 2, 3, 1},
      {-7, 2, -3, -1},
      {7, -2, -3, 1},
      {-7, -2, 3, -1},
      {5, 0, 0, 0},
      {-32768, 7, -4681, -1},
      {-2147483647, 10, -214748364, -7},
      {kMin, 1, kMin, 0},
      {kMin, -1, kMin, 0},  // 2^31 wraps
  };
  for (const auto& c : cases) {
    EXPECT_EQ(exact::IntQuot(c.a, c.b), c.quotient) << c.a << " div " << c.b;
    EXPECT_EQ(exact::IntRem(c.a, c.b), c.remainder) << c.a << " mod " << c.b;
  }
}

TEST(ExactNumber, GcdAndLcmWrapLikeThePc) {
  struct Case {
    int32_t a, b, gcd, lcm;
  };
  const Case cases[] = {
      {12, 18, 6, 36},
      {-32768, 6, 2, -98304},
      {-4, -6, 2, 12},
      {0, 5, 5, 0},
      {5, 0, 5, 0},
      {0, 0, 0, 0},
      {-2147483647, 3, 1, -2147483645},  // -6442450941 wraps
      {65536, 65537, 1, 65536},          // 2^32 + 2^16 wraps
      {kMin, 6, 2, kMin},                // -3 * 2^31 wraps
      {kMin, 0, kMin, 0},                // |-2^31| does not fit
  };
  for (const auto& c : cases) {
    EXPECT_EQ(exact::Gcd(c.a, c.b), c.gcd) << c.a << ", " << c.b;
    EXPECT_EQ(exact::Lcm(c.a, c.b), c.lcm) << c.a << ", " << c.b;
  }
}

TEST(ExactNumber, ReduceFraction) {
  struct Case {
    int32_t numerator, denominator, reduced_numerator, reduced_denominator;
  };
  const Case cases[] = {
      {6, 4, 3, 2}, {6, -4, 3, -2}, {0, 5, 0, 1}, {0, 0, 0, 0}, {kMin, kMin, 1, 1}, {7, 1, 7, 1},
  };
  for (const auto& c : cases) {
    int32_t n = c.numerator;
    int32_t d = c.denominator;
    exact::ReduceFraction(n, d);
    EXPECT_EQ(n, c.reduced_numerator) << c.numerator << "/" << c.denominator;
    EXPECT_EQ(d, c.reduced_denominator) << c.numerator << "/" << c.denominator;
  }
}

struct OperationCase {
  ExactNumber a;
  char op;
  ExactNumber b;
  int32_t numerator, denominator;
};

void ExpectOperations(std::initializer_list<OperationCase> cases) {
  for (const auto& c : cases) {
    ExactNumber result{99, 99, 99.0};
    if (c.op == '+' || c.op == '-') {
      exact::AddSub(c.a, c.b, result, c.op);
    } else {
      exact::MulDiv(c.a, c.b, result, c.op);
    }
    const std::string what = std::to_string(c.a.numerator) + "/" + std::to_string(c.a.denominator) + " " + c.op +
                             " " + std::to_string(c.b.numerator) + "/" + std::to_string(c.b.denominator);
    EXPECT_EQ(result.numerator, c.numerator) << what;
    EXPECT_EQ(result.denominator, c.denominator) << what;
    EXPECT_NEAR(result.approx, static_cast<double>(c.numerator) / c.denominator, 1e-12) << what;
  }
}

TEST(ExactNumber, AddSubUsesTheLeastCommonDenominatorAndReduces) {
  ExpectOperations({
      {Fraction(1, 3), '+', Fraction(1, 6), 1, 2},
      {Fraction(1, 2), '-', Fraction(1, 3), 1, 6},
      {Fraction(1, 3), '-', Fraction(1, 2), -1, 6},
      {Fraction(-1, 2), '+', Fraction(1, 2), 0, 1},
      {Fraction(3, 4), '+', Fraction(5, 4), 2, 1},
      {Fraction(7, 1), '-', Fraction(-2, 1), 9, 1},
  });
}

TEST(ExactNumber, MulDivCancelsCrosswiseAndKeepsTheDenominatorPositive) {
  ExpectOperations({
      {Fraction(2, 3), '*', Fraction(9, 4), 3, 2},
      {Fraction(-1, 2), '/', Fraction(-1, 4), 2, 1},
      {Fraction(1, 2), '/', Fraction(-3, 1), -1, 6},
      {Fraction(-5, 6), '*', Fraction(0, 1), 0, 1},
      {Fraction(3, 1), '/', Fraction(6, 1), 1, 2},
      {Fraction(65536, 1), '*', Fraction(1, 65536), 1, 1},
  });
}

TEST(ExactNumber, ResultMayBeAnOperand) {
  ExactNumber x = Fraction(1, 3);
  exact::AddSub(x, x, x, '+');
  EXPECT_EQ(x.numerator, 2);
  EXPECT_EQ(x.denominator, 3);
  ExactNumber y = Fraction(4, 5);
  exact::MulDiv(x, y, y, '/');
  EXPECT_EQ(y.numerator, 5);
  EXPECT_EQ(y.denominator, 6);
  EXPECT_NEAR(y.approx, 5.0 / 6.0, 1e-15);
}

TEST(ExactNumber, OverflowWrapsAndMakesTheFractionUnusable) {
  ExactNumber x;
  exact::MulDiv(Fraction(100000, 1), Fraction(100000, 1), x, '*');
  EXPECT_EQ(x.numerator, 1410065408);
  EXPECT_EQ(x.denominator, 1);
  EXPECT_DOUBLE_EQ(x.approx, 1e10);
  EXPECT_TRUE(exact::FractionUnusable(x));

  exact::AddSub(Fraction(kMax, 1), Fraction(1, 1), x, '+');
  EXPECT_EQ(x.numerator, kMin);
  EXPECT_DOUBLE_EQ(x.approx, 2147483648.0);
  EXPECT_TRUE(exact::FractionUnusable(x));

  exact::AddSub(Fraction(1, 65536), Fraction(1, 65537), x, '+');  // the common denominator wraps
  EXPECT_TRUE(exact::FractionUnusable(x));

  exact::MulDiv(Fraction(kMin, 1), Fraction(-1, 1), x, '*');
  EXPECT_EQ(x.numerator, kMin);
  EXPECT_TRUE(exact::FractionUnusable(x));
}

TEST(ExactNumber, DividingByZeroLeavesAZeroDenominator) {
  ExactNumber x;
  exact::MulDiv(Fraction(3, 4), Fraction(0, 1), x, '/');
  EXPECT_EQ(x.denominator, 0);
  EXPECT_TRUE(exact::FractionUnusable(x));
}

TEST(ExactNumber, ZeroAndOneTestsUseTheRealHalf) {
  EXPECT_TRUE(exact::IsZero(ExactNumber{5, 1, 9e-7}));
  EXPECT_TRUE(exact::IsZero(ExactNumber{0, 1, -9e-7}));
  EXPECT_FALSE(exact::IsZero(ExactNumber{0, 1, 1e-6}));
  EXPECT_TRUE(exact::IsZero(Fraction(1, 10000000)));
  EXPECT_FALSE(exact::DiffersFromOne(ExactNumber{1, 1, 1.0 + 5e-11}));
  EXPECT_TRUE(exact::DiffersFromOne(ExactNumber{1, 1, 1.0 + 2e-10}));
  EXPECT_TRUE(exact::DiffersFromOne(ExactNumber{1, 1, 1.0 - 2e-10}));
}

TEST(ExactNumber, AllZeroLooksAtTheFirstComponents) {
  std::array<ExactNumber, 5> vector{};
  vector[3] = Fraction(1, 2);
  EXPECT_TRUE(exact::AllZero(vector, 3));
  EXPECT_FALSE(exact::AllZero(vector, 4));
  EXPECT_TRUE(exact::AllZero(vector, 0));
  EXPECT_FALSE(exact::AllZero(vector, 9));  // cut to the vector
}

TEST(ExactNumber, FractionUnusableComparesTheHalves) {
  EXPECT_FALSE(exact::FractionUnusable(Fraction(1, 3)));
  EXPECT_FALSE(exact::FractionUnusable(Fraction(-2147483647, 3)));
  EXPECT_TRUE(exact::FractionUnusable(ExactNumber{1, 3, 0.3334}));
  EXPECT_FALSE(exact::FractionUnusable(ExactNumber{1, 3, 1.0 / 3.0 + 1e-6}));
}

TEST(ExactNumber, SetExactInteger) {
  ExactNumber x{7, 9, 3.0};
  exact::SetExactInteger(x, -42);
  EXPECT_EQ(x.numerator, -42);
  EXPECT_EQ(x.denominator, 1);
  EXPECT_EQ(x.approx, -42.0);
}

TEST(ExactNumber, StoredFormIsFourteenBytes) {
  const exact::ExactNumberBytes third = {0x01, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00,
                                         0x7F, 0xAB, 0xAA, 0xAA, 0xAA, 0x2A};
  const exact::ExactNumberBytes minus_one = {0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00,
                                             0x81, 0x00, 0x00, 0x00, 0x00, 0x80};
  EXPECT_EQ(exact::ExactNumberToBytes(Fraction(1, 3)), third);
  EXPECT_EQ(exact::ExactNumberToBytes(Fraction(-1, 1)), minus_one);

  const ExactNumber read = exact::ExactNumberFromBytes(third);
  EXPECT_EQ(read.numerator, 1);
  EXPECT_EQ(read.denominator, 3);
  EXPECT_NEAR(read.approx, 1.0 / 3.0, 1e-12);
  EXPECT_FALSE(exact::FractionUnusable(read));

  const ExactNumber wrapped{kMin, kMax, -12345.678};
  const ExactNumber again = exact::ExactNumberFromBytes(exact::ExactNumberToBytes(wrapped));
  EXPECT_EQ(again.numerator, kMin);
  EXPECT_EQ(again.denominator, kMax);
  EXPECT_NEAR(again.approx, -12345.678, 1e-8);
}

}  // namespace
