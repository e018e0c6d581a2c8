/*
 * Converts doubles to a six-byte real format and back, and pins the exact bytes. The exponent byte
 * comes first, with 0x81 standing for 2^0, then 39 fraction bits from the lowest byte up, and the
 * top bit of the last byte is the sign. The leading 1 of the fraction is implied. Further tests
 * cover rounding, zero and the limits of the range.
 */
#include "exact/real48.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

using exact::Real48;

struct BitCase {
  double value;
  Real48 bytes;  // exponent byte first
};

// -2.5 is -1.25 * 2^1, so the exponent byte is 0x81 + 1 = 0x82. The fraction 0.25 sets 0x20 in the
// last byte, and the sign bit makes that 0xA0.
TEST(Real48, EncodesTheBitLayout) {
  // clang-format off
  const BitCase cases[] = {
      {0.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {-1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x80}},
      {0.5, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {3.0, {0x82, 0x00, 0x00, 0x00, 0x00, 0x40}},
      {-2.5, {0x82, 0x00, 0x00, 0x00, 0x00, 0xA0}},
      {10.0, {0x84, 0x00, 0x00, 0x00, 0x00, 0x20}},
      {0.1, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
      {1.0 / 3.0, {0x7F, 0xAB, 0xAA, 0xAA, 0xAA, 0x2A}},
      {std::ldexp(1.0, -128), {0x01, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {1e10, {0xA2, 0x00, 0x00, 0xF9, 0x02, 0x15}},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(exact::ToReal48(c.value), c.bytes) << c.value;
    // Exact for the binary fractions, within the last of 39 bits for 0.1 and 1/3.
    EXPECT_NEAR(exact::FromReal48(c.bytes), c.value, std::ldexp(std::fabs(c.value), -40)) << c.value;
  }
}

TEST(Real48, ReadsPi) {
  const Real48 pi = {0x82, 0x21, 0xA2, 0xDA, 0x0F, 0x49};
  EXPECT_NEAR(exact::FromReal48(pi), 3.14159265359, 1e-11);
  EXPECT_EQ(exact::ToReal48(std::numbers::pi), pi);
}

TEST(Real48, AZeroExponentIsZeroWhateverTheOtherBytes) {
  EXPECT_EQ(exact::FromReal48({0x00, 0x12, 0x34, 0x56, 0x78, 0xFF}), 0.0);
  // -0.0 compares equal to 0.0, so a sign bit that slipped through shows up just with signbit.
  EXPECT_FALSE(std::signbit(exact::FromReal48({0x00, 0, 0, 0, 0, 0x80})));
  EXPECT_EQ(exact::ToReal48(-0.0), Real48{});
}

TEST(Real48, RoundsTheFractionToNearest) {
  const double half_step = std::ldexp(1.0, -40);  // half of the last of 39 bits
  const double tiny = std::ldexp(1.0, -52);
  const Real48 one = {0x81, 0, 0, 0, 0, 0};
  const Real48 one_up = {0x81, 0x01, 0, 0, 0, 0};
  EXPECT_EQ(exact::ToReal48(1.0 + half_step - tiny), one);
  // An exact tie goes away from zero, for the negative value below too. Rounding to even would
  // keep the fraction at 0.
  EXPECT_EQ(exact::ToReal48(1.0 + half_step), one_up);
  EXPECT_EQ(exact::ToReal48(1.0 + half_step + tiny), one_up);
  EXPECT_EQ(exact::ToReal48(-(1.0 + half_step)), (Real48{0x81, 0x01, 0, 0, 0, 0x80}));
  // Rounding up the largest fraction carries into the exponent.
  EXPECT_EQ(exact::ToReal48(2.0 - tiny * 2), (Real48{0x82, 0, 0, 0, 0, 0}));
}

TEST(Real48, KeepsTwelveDigits) {
  // Half of the last fraction bit is at most 2^-40 of the value, about 9.1e-13, which is just
  // inside the tolerance of 1e-12.
  for (const double v : {123456789.123, -0.000123456789012, 2.0 / 3.0, 1e30, -7.5e-30}) {
    EXPECT_NEAR(exact::FromReal48(exact::ToReal48(v)), v, std::fabs(v) * 1e-12) << v;
  }
}

TEST(Real48, ClampsValuesOutsideTheRange) {
  const Real48 largest = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
  const Real48 most_negative = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  const double infinity = std::numeric_limits<double>::infinity();
  EXPECT_EQ(exact::ToReal48(1e300), largest);
  EXPECT_EQ(exact::ToReal48(infinity), largest);
  EXPECT_EQ(exact::ToReal48(-infinity), most_negative);
  EXPECT_EQ(exact::ToReal48(std::numeric_limits<double>::quiet_NaN()), Real48{});
  // 2^-128 with exponent byte 1 is the smallest value, so half of it becomes zero.
  EXPECT_EQ(exact::ToReal48(std::ldexp(1.0, -129)), Real48{});
  EXPECT_EQ(exact::ToReal48(std::numeric_limits<double>::denorm_min()), Real48{});
  EXPECT_NEAR(exact::FromReal48(largest), 1.7014118346e38, 1e28);
}

}  // namespace
