/*
 * Checks arithmetic on numbers that carry an exact fraction of wide integers next to a double. The
 * integer helpers come first, then AddSub and MulDiv built up from small fractions to hundreds of
 * bits, then the tests for zero and one, and last the stored byte form. Two conditions must be
 * kept apart: a fraction too large for 32 bits is still exact but unusable for display, while
 * after a division by zero or a lossy round trip through the bytes there is no fraction and only
 * the double counts.
 */
#include "exact/exact_number.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using exact::ExactNumber;

// The magnitude of kMin is 2147483648, one more than kMax, so negating it or dividing it by -1
// leaves 32 bits.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Takes the parts as given, without reducing or moving a sign: Fraction(7, 7) stays 7/7, which the
// test for one relies on. The denominator must not be 0, or approx becomes infinite or NaN.
ExactNumber Fraction(int32_t numerator, int32_t denominator) {
  return ExactNumber{numerator, denominator, static_cast<double>(numerator) / denominator};
}

// The remainder takes the sign of the dividend, so that a = quotient∙b + remainder holds: -7 =
// -3∙2 - 1 and 7 = -3∙(-2) + 1. A divisor of 0 gives 0 for both instead of a trap.
TEST(ExactNumber, QuotientAndRemainderTruncateTowardZero) {
  struct Case {
    int64_t a, b, quotient, remainder;
  };
  const Case cases[] = {
      {7, 2, 3, 1},
      {-7, 2, -3, -1},
      {7, -2, -3, 1},
      {-7, -2, 3, -1},
      {5, 0, 0, 0},
      {-32768, 7, -4681, -1},
      {-2147483647, 10, -214748364, -7},
      {kMin, -1, 2147483648, 0},  // no longer wraps
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(exact::IntQuot(c.a, c.b) == c.quotient) << c.a << " div " << c.b;
    EXPECT_TRUE(exact::IntRem(c.a, c.b) == c.remainder) << c.a << " mod " << c.b;
  }
}

// Signs are dropped before the result: for -32768 and 6 the gcd is 2 and the lcm 32768∙6/2 =
// 98304. With one zero the gcd is the other number's magnitude and the lcm 0; two zeros give 0 for
// both, so Lcm must not divide by that gcd.
TEST(ExactNumber, GcdAndLcmAreNeverNegative) {
  struct Case {
    int64_t a, b, gcd, lcm;
  };
  const Case cases[] = {
      {12, 18, 6, 36},
      {-32768, 6, 2, 98304},
      {-4, -6, 2, 12},
      {0, 5, 5, 0},
      {5, 0, 5, 0},
      {0, 0, 0, 0},
      {-2147483647, 3, 1, 6442450941},
      {65536, 65537, 1, 4295032832},
      {kMin, 6, 2, 6442450944},
      {kMin, 0, 2147483648, 0},
      {int64_t{1} << 40, int64_t{3} << 20, int64_t{1} << 20, int64_t{3} << 40},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(exact::Gcd(c.a, c.b) == c.gcd) << c.a << ", " << c.b;
    EXPECT_TRUE(exact::Lcm(c.a, c.b) == c.lcm) << c.a << ", " << c.b;
  }
  // Beyond 64 bits, and far beyond.
  const exact::WideInt big = exact::WideInt{3} << 100;
  // 6∙2^90 is 3∙2^91 and divides 3∙2^100, so it is the gcd itself.
  EXPECT_TRUE(exact::Gcd(big, exact::WideInt{6} << 90) == exact::WideInt{6} << 90);
  // A small value against one beyond 64 bits, in either order.
  EXPECT_TRUE(exact::Gcd(163, exact::WideInt{163} << 70) == 163);
  EXPECT_TRUE(exact::Gcd(exact::WideInt{163 * 3} << 70, 163 * 5) == 163);
  // Neighbouring integers have no common factor, so the lcm is the whole product: about 204 bits
  // here and about 404 below.
  EXPECT_TRUE(exact::Lcm(big, big + 1) == big * (big + 1));
  const exact::WideInt huge = exact::WideInt{3} << 200;
  EXPECT_TRUE(exact::Lcm(huge, huge + 1) == huge * (huge + 1));
}

// Both parts are divided by their gcd, which is not negative, so each sign stays where it was:
// 6/-4 becomes 3/-2, and kMin/kMin becomes -1/-1. For 0/0 the gcd is 0 and the pair must stay as
// it is.
TEST(ExactNumber, ReduceFraction) {
  struct Case {
    int64_t numerator, denominator, reduced_numerator, reduced_denominator;
  };
  const Case cases[] = {
      {6, 4, 3, 2}, {6, -4, 3, -2}, {0, 5, 0, 1}, {0, 0, 0, 0}, {kMin, kMin, -1, -1}, {7, 1, 7, 1},
  };
  for (const auto& c : cases) {
    // ReduceFraction changes its arguments in place, hence the copies.
    exact::WideInt n = c.numerator;
    exact::WideInt d = c.denominator;
    exact::ReduceFraction(n, d);
    EXPECT_TRUE(n == c.reduced_numerator) << c.numerator << "/" << c.denominator;
    EXPECT_TRUE(d == c.reduced_denominator) << c.numerator << "/" << c.denominator;
  }
}

struct OperationCase {
  ExactNumber a;
  char op;
  ExactNumber b;
  int32_t numerator, denominator;
};

// Sends '+' and '-' to AddSub and any other sign to MulDiv, then checks both halves of the result
// against the expected fraction.
void ExpectOperations(std::initializer_list<OperationCase> cases) {
  for (const auto& c : cases) {
    // Filled with 99s so that a field the operation forgets to write is noticed.
    ExactNumber result{99, 99, 99.0};
    if (c.op == '+' || c.op == '-') {
      exact::AddSub(c.a, c.b, result, c.op);
    } else {
      exact::MulDiv(c.a, c.b, result, c.op);
    }
    const std::string what = std::to_string(c.a.approx) + " " + c.op + " " + std::to_string(c.b.approx);
    EXPECT_TRUE(result.numerator == c.numerator) << what;
    EXPECT_TRUE(result.denominator == c.denominator) << what;
    EXPECT_NEAR(result.approx, static_cast<double>(c.numerator) / c.denominator, 1e-12) << what;
  }
}

// 1/3 + 1/6 is 2/6 + 1/6 = 3/6, reduced to 1/2. A sum of zero must come out as 0/1, whatever the
// denominators were.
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

// In 2/3 ∙ 9/4 the 2 cancels against the 4 and the 9 against the 3, leaving 1/1 ∙ 3/2. Dividing by
// -3 would put the sign below; it has to move up, giving -1/6.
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

// The result may be the same object as either operand or both, so the operations must finish
// reading before they write. Here x becomes 2/3, and 2/3 : 4/5 = 10/12 = 5/6 replaces the divisor.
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

TEST(ExactNumber, FractionsBeyond32BitsStayExactButAreShownAsDecimals) {
  ExactNumber x;
  exact::MulDiv(Fraction(100000, 1), Fraction(100000, 1), x, '*');
  EXPECT_TRUE(x.numerator == 10000000000);
  EXPECT_DOUBLE_EQ(x.approx, 1e10);
  EXPECT_TRUE(exact::HasFraction(x));
  EXPECT_TRUE(exact::FractionUnusable(x));
  // ... and come back into 32 bits exactly.
  exact::MulDiv(x, Fraction(1, 300000), x, '*');
  // 10^10 / 300000 reduces to 100000/3; a numerator wrapped to 32 bits on the way could not give
  // this.
  EXPECT_TRUE(x.numerator == 100000 && x.denominator == 3);
  EXPECT_FALSE(exact::FractionUnusable(x));

  exact::AddSub(Fraction(kMax, 1), Fraction(1, 1), x, '+');
  EXPECT_TRUE(x.numerator == 2147483648);
  EXPECT_TRUE(exact::FractionUnusable(x));

  exact::AddSub(Fraction(1, 65536), Fraction(1, 65537), x, '+');
  // 65536 and 65537 have no common factor, so the denominator is their product and the numerator
  // their sum.
  EXPECT_TRUE(x.numerator == 131073 && x.denominator == 4295032832);
  EXPECT_NEAR(x.approx, 1.0 / 65536 + 1.0 / 65537, 1e-20);
}

TEST(ExactNumber, FractionsOfAnySizeStayExact) {
  ExactNumber x = Fraction(1, 1);
  const ExactNumber big = Fraction(kMax, 3);
  // kMax is prime and does not cancel against 3, so each round adds 31 bits to the numerator, 372
  // in all.
  for (int i = 0; i < 12; ++i) exact::MulDiv(x, big, x, '*');  // more than 350 bits
  EXPECT_TRUE(exact::HasFraction(x));
  EXPECT_TRUE(exact::FractionUnusable(x));
  // Compared as a ratio, because the value is near 10^106 and no absolute tolerance would mean
  // anything there.
  EXPECT_NEAR(x.approx / std::pow(kMax / 3.0, 12), 1.0, 1e-12);
  exact::AddSub(x, Fraction(1, 7), x, '+');
  exact::AddSub(x, Fraction(1, 7), x, '-');
  for (int i = 0; i < 12; ++i) exact::MulDiv(x, big, x, '/');
  EXPECT_TRUE(x.numerator == 1 && x.denominator == 1);
  // Exactly 1.0, with no tolerance: a double carried along through all these steps could have
  // drifted, one taken from the final 1/1 cannot.
  EXPECT_EQ(x.approx, 1.0);
}

TEST(ExactNumber, TheRealHalfIsTheFractionRounded) {
  struct Case {
    exact::WideInt numerator, denominator;
    double value;
  };
  const exact::WideInt two_to_200 = exact::WideInt{1} << 200;
  const Case cases[] = {
      {1, 3, 1.0 / 3.0},
      {two_to_200, 3, std::ldexp(1.0, 200) / 3.0},
      {-1, two_to_200 * 3, -std::ldexp(1.0, -200) / 3.0},
      {two_to_200 + 1, two_to_200, 1.0},
      {(exact::WideInt{1} << 60) + 1, 1, std::ldexp(1.0, 60)},
  };
  // Compared without tolerance. Scaling by a power of two changes only the exponent, so 2^200/3
  // must round just like 1/3, and 2^60 + 1 needs 61 bits where a double has 53, so it rounds to
  // 2^60.
  for (const Case& c : cases) EXPECT_EQ(exact::FractionToDouble(c.numerator, c.denominator), c.value) << c.numerator;
}

TEST(ExactNumber, DividingByZeroGivesUpTheFraction) {
  ExactNumber x;
  exact::MulDiv(Fraction(3, 4), Fraction(0, 1), x, '/');
  EXPECT_FALSE(exact::HasFraction(x));
  EXPECT_TRUE(exact::FractionUnusable(x));
}

// With a fraction at hand the numerator decides, not the size of the double: 1/10000000 is no
// zero. kMax/(kMax - 1) differs from 1 by less than 10^-9 and must still count as different.
TEST(ExactNumber, ZeroAndOneTestsAreExactOnFractions) {
  EXPECT_FALSE(exact::IsZero(Fraction(1, 10000000)));
  EXPECT_FALSE(exact::IsZero(Fraction(1, kMax)));
  EXPECT_TRUE(exact::IsZero(Fraction(0, 1)));
  EXPECT_FALSE(exact::DiffersFromOne(Fraction(7, 7)));
  EXPECT_TRUE(exact::DiffersFromOne(Fraction(kMax, kMax - 1)));
}

TEST(ExactNumber, WithoutFractionZeroIsMeasuredAgainstTheSizeOfTheSources) {
  // 10^30 + 1 - 10^30 on reals (a number read from a file without its
  // fraction): the 1 is lost in rounding, and the rest is zero against the
  // size of 10^30; a small value of its own is no zero.
  ExactNumber exact_huge = Fraction(1, 1);
  for (int i = 0; i < 3; ++i) exact::MulDiv(exact_huge, Fraction(1000000000, 1), exact_huge, '*');
  exact::MulDiv(exact_huge, Fraction(1000, 1), exact_huge, '*');
  // 10^30 does not fit the 32-bit parts of the stored form, so the round trip drops the fraction.
  // The ASSERT guards this, since exact arithmetic would make the rest of the test pointless.
  const ExactNumber huge = exact::ExactNumberFromBytes(exact::ExactNumberToBytes(exact_huge));
  ASSERT_FALSE(exact::HasFraction(huge));
  ExactNumber x;
  exact::AddSub(huge, Fraction(1, 1), x, '+');
  // The difference must be taken from the x of the line before, because that sum carries the size
  // of 10^30 against which the rest is measured.
  exact::AddSub(x, huge, x, '-');
  EXPECT_TRUE(exact::IsZero(x));
  ExactNumber tiny;
  exact::MulDiv(Fraction(1, 1), huge, tiny, '/');
  EXPECT_FALSE(exact::IsZero(tiny));
  EXPECT_TRUE(exact::DiffersFromOne(tiny));
}

// Index 3 is the fourth component, so a count of 3 does not reach it and 4 does. A count of 0 is
// true, as there is nothing to contradict it.
TEST(ExactNumber, AllZeroLooksAtTheFirstComponents) {
  std::array<ExactNumber, 5> vector{};
  vector[3] = Fraction(1, 2);
  EXPECT_TRUE(exact::AllZero(vector, 3));
  EXPECT_FALSE(exact::AllZero(vector, 4));
  EXPECT_TRUE(exact::AllZero(vector, 0));
  EXPECT_FALSE(exact::AllZero(vector, 9));  // cut to the vector
}

TEST(ExactNumber, SetExactInteger) {
  // Starts from a different value in every field, so one left unset shows up.
  ExactNumber x{7, 9, 3.0};
  exact::SetExactInteger(x, -42);
  EXPECT_TRUE(x.numerator == -42);
  EXPECT_TRUE(x.denominator == 1);
  EXPECT_EQ(x.approx, -42.0);
}

// Compares with fixed bytes in both directions. A round trip alone would still pass if writer and
// reader changed together, and numbers stored earlier could no longer be read.
TEST(ExactNumber, StoredFormIsFourteenBytes) {
  const exact::ExactNumberBytes third = {0x01, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00,
                                         0x00, 0x7F, 0xAB, 0xAA, 0xAA, 0xAA, 0x2A};
  const exact::ExactNumberBytes minus_one = {0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00,
                                             0x00, 0x81, 0x00, 0x00, 0x00, 0x00, 0x80};
  EXPECT_EQ(exact::ExactNumberToBytes(Fraction(1, 3)), third);
  EXPECT_EQ(exact::ExactNumberToBytes(Fraction(-1, 1)), minus_one);

  const ExactNumber read = exact::ExactNumberFromBytes(third);
  EXPECT_TRUE(read.numerator == 1 && read.denominator == 3);
  // The stored real has too few bits to match 1/3 this closely, so the double must have been
  // recomputed from the fraction.
  EXPECT_DOUBLE_EQ(read.approx, 1.0 / 3.0);
  EXPECT_FALSE(exact::FractionUnusable(read));
}

TEST(ExactNumber, StoredFractionsThatDoNotMatchTheirRealAreGivenUp) {
  // A wrapped fraction of an old file, and a fraction beyond 32 bits, which
  // is stored without its fraction.
  const ExactNumber wrapped = exact::ExactNumberFromBytes(exact::ExactNumberToBytes(ExactNumber{1410065408, 1, 1e10}));
  EXPECT_FALSE(exact::HasFraction(wrapped));
  EXPECT_DOUBLE_EQ(wrapped.approx, 1e10);
  ExactNumber wide;
  exact::MulDiv(Fraction(100000, 1), Fraction(100000, 7), wide, '*');
  const exact::ExactNumberBytes stored = exact::ExactNumberToBytes(wide);
  // The first eight bytes hold the fraction; all zero means that there is none.
  EXPECT_EQ(std::vector<uint8_t>(stored.begin(), stored.begin() + 8), std::vector<uint8_t>(8, 0));
  const ExactNumber again = exact::ExactNumberFromBytes(stored);
  EXPECT_FALSE(exact::HasFraction(again));
  // The tolerance is wide because only the shorter stored real is left, which near 1.4∙10^9 is
  // good to some thousandths.
  EXPECT_NEAR(again.approx, 1e10 / 7, 1e-2);
  // A large fraction matches its 39-bit real only relative to its size.
  const ExactNumber large = exact::ExactNumberFromBytes(exact::ExactNumberToBytes(Fraction(kMax, 7)));
  EXPECT_TRUE(large.numerator == kMax && large.denominator == 7);
}

}  // namespace
