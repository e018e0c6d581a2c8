// The 256-bit integers against GMP's, on random values of every size up to
// the range the fractions use, and on the edges of the 128-bit fast paths.
#include "exact/int256.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using exact::Int256;

// Rebuilds the value from the bits of the magnitude, highest first, so no division or text routine
// of Int256 takes part in the comparison. A magnitude of 5 gives 1, 2, 5 over its last three bits.
// The sign is put on at the end, since the loop sees the magnitude alone.
mpz_class ToMpz(const Int256& x) {
  const Int256 m = x.Magnitude();
  mpz_class value = 0;
  for (int bit = 255; bit >= 0; --bit) {
    value *= 2;
    if (m.Bit(bit)) value += 1;
  }
  return x.IsNegative() ? mpz_class(-value) : value;
}

// A value of about `bits` bits with a random sign.
Int256 RandomValue(std::mt19937_64& random, int bits) {
  Int256 value = 0;
  // Whole chunks of 32 random bits are joined first, and the shift below drops the surplus: 65
  // bits take three chunks, 96 bits, and lose 31.
  for (int done = 0; done < bits; done += 32) value = (value << 32) + Int256(static_cast<int64_t>(random() >> 32));
  value = value >> std::max(0, (bits + 31) / 32 * 32 - bits);
  return (random() & 1) != 0 ? -value : value;
}

// The fixed seed gives the same list on each run, so a failing pair can be found again.
std::vector<Int256> Samples() {
  std::mt19937_64 random(7);
  std::vector<Int256> values = {0,
                                1,
                                -1,
                                2,
                                -7,
                                Int256(exact::Int128{1} << 64),
                                -Int256(exact::Int128{1} << 64),
                                Int256(~uint64_t{0}),
                                Int256(static_cast<exact::Int128>(~exact::Unsigned128{0} >> 1))};
  // Fourteen sizes with six values each and the nine fixed ones above make 93 values, or 8649
  // ordered pairs.
  for (const int bits : {3, 31, 63, 64, 65, 100, 126, 127, 128, 129, 150, 200, 250, 253}) {
    for (int i = 0; i < 6; ++i) values.push_back(RandomValue(random, bits));
  }
  return values;
}

TEST(Int256, ArithmeticAgreesWithGmp) {
  const std::vector<Int256> values = Samples();
  const mpz_class limit = mpz_class(1) << 254;
  for (const Int256& a : values) {
    const mpz_class x = ToMpz(a);
    for (const Int256& b : values) {
      const mpz_class y = ToMpz(b);
      const std::string what = x.get_str() + ", " + y.get_str();
      EXPECT_EQ((a <=> b) < 0, x < y) << what;
      EXPECT_EQ(a == b, x == y) << what;
      // Two magnitudes below 2^254 add up to less than 2^255, so sum and difference stay within a
      // signed 256-bit number.
      if (abs(x) < limit && abs(y) < limit) {
        EXPECT_EQ(ToMpz(a + b), x + y) << what;
        EXPECT_EQ(ToMpz(a - b), x - y) << what;
      }
      Int256 product;
      const mpz_class exact_product = x * y;
      // The returned flag must match the limit exactly. The product is compared just when it is in
      // range, so its content after a refusal is left open.
      EXPECT_EQ(exact::MultiplyWithin(a, b, 254, product), abs(exact_product) < limit) << what;
      if (abs(exact_product) < limit) {
        EXPECT_EQ(ToMpz(product), exact_product) << what;
      }
      if (y != 0) {
        EXPECT_EQ(ToMpz(a / b), mpz_class(x / y)) << what;  // both truncate toward zero
        EXPECT_EQ(ToMpz(a % b), mpz_class(x % y)) << what;
      }
      mpz_class g;
      // GMP's divisor is not negative and is 0 for two zeros, so GcdOf has to follow both
      // conventions.
      mpz_gcd(g.get_mpz_t(), x.get_mpz_t(), y.get_mpz_t());
      EXPECT_EQ(ToMpz(exact::GcdOf(a, b)), g) << what;
    }
  }
}

TEST(Int256, ShiftsConversionsAndBitLengths) {
  // 3 takes two bits, which gives 202 bits after the shift by 200; shifting back by 199 leaves 3 *
  // 2 = 6.
  const Int256 big = Int256(3) << 200;
  EXPECT_EQ(ToMpz(big), mpz_class(3) << 200);
  EXPECT_EQ(ToMpz(big >> 199), 6);
  EXPECT_EQ(big.BitLength(), 202);
  EXPECT_EQ((-big).BitLength(), 202);
  EXPECT_FALSE(big.FitsInt128());
  EXPECT_TRUE(Int256(-5).FitsInt128());
  EXPECT_EQ(static_cast<int32_t>(Int256(-5)), -5);
  EXPECT_DOUBLE_EQ(static_cast<double>(big.ToLongDouble()), 3.0 * std::pow(2.0, 200));
  EXPECT_DOUBLE_EQ(static_cast<double>((-big).ToLongDouble()), -3.0 * std::pow(2.0, 200));
}

}  // namespace
