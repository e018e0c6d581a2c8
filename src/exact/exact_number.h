// Exact numbers: a fraction of two 32-bit integers carried together with a
// real approximation of the same value. Every operation updates both halves.
// The fraction is never checked for overflow: products and sums wrap around
// in 32 bits, and FractionUnusable notices when the fraction no longer
// matches the real half. Zero tests use the real half only.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace exact {

struct ExactNumber {
  int32_t numerator = 0;
  int32_t denominator = 1;  // > 0 after every arithmetic operation
  double approx = 0.0;      // the value as a real; stored as a 6-byte real
};

// The stored form: numerator and denominator little-endian, then the 6-byte real.
constexpr size_t kExactNumberBytes = 14;
using ExactNumberBytes = std::array<uint8_t, kExactNumberBytes>;
ExactNumberBytes ExactNumberToBytes(const ExactNumber& number);
ExactNumber ExactNumberFromBytes(std::span<const uint8_t, kExactNumberBytes> bytes);

// numerator := value, denominator := 1, approx := value.
void SetExactInteger(ExactNumber& number, int32_t value);

// Quotient and remainder truncating toward zero (the remainder has the sign
// of a); both 0 when b = 0. -2147483648 div -1 wraps to -2147483648, remainder 0.
int32_t IntQuot(int32_t a, int32_t b);
int32_t IntRem(int32_t a, int32_t b);
// Euclid on IntRem; never negative, except Gcd(-2147483648, 0 or -2147483648),
// whose value 2^31 wraps to -2147483648. Gcd(0, 0) = 0.
int32_t Gcd(int32_t a, int32_t b);
// (a div Gcd(a, b)) * b, wrapping.
int32_t Lcm(int32_t a, int32_t b);
// Divides both by their Gcd; unchanged when the Gcd is 0.
void ReduceFraction(int32_t& numerator, int32_t& denominator);

// result := a + b for op '+', a - b for op '-' (any other op adds).
// result may be the same record as a or b.
void AddSub(const ExactNumber& a, const ExactNumber& b, ExactNumber& result, char op);
// result := a * b for op '*', a / b for op '/' (any other op multiplies),
// cross-cancelling first. Does not test for a zero divisor: test b with
// IsZero before dividing. result may be the same record as a or b.
void MulDiv(const ExactNumber& a, const ExactNumber& b, ExactNumber& result, char op);

// |approx| < 1e-6.
bool IsZero(const ExactNumber& number);
// IsZero for the first `count` components (count is cut to the vector's size).
bool AllZero(std::span<const ExactNumber> vector, int count);
// |approx - 1| > 1e-10.
bool DiffersFromOne(const ExactNumber& number);
// |numerator - denominator * approx| > 1e-5, or the denominator is 0:
// the fraction has wrapped and only the real half can be shown.
bool FractionUnusable(const ExactNumber& number);

}  // namespace exact
