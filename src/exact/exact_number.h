// Exact numbers: a fraction of integers of unbounded size carried together
// with a real approximation of the same value. Every operation keeps the
// fraction exact and in lowest terms; the real half is the fraction's value,
// rounded, for the picture and for the stored form.
// A number without fraction (denominator 0) arises only from a stored number
// whose fraction did not fit in the file, or from a division by an exact
// zero; it lives on its real half, and its zero test compares that half with
// the size of the values it came from.
// Files and screens take 32-bit fractions: a fraction beyond them is stored
// without its fraction and shown as a decimal (FractionUnusable).
#pragma once
#include <array>
#include <boost/multiprecision/cpp_int.hpp>
#include <cstddef>
#include <cstdint>
#include <span>

namespace exact {

// Integers of any size (Boost's cpp_int, without expression templates, so
// that every expression is a plain value); small ones are held without
// allocation.
using WideInt = boost::multiprecision::number<boost::multiprecision::cpp_int_backend<>, boost::multiprecision::et_off>;

struct ExactNumber {
  WideInt numerator = 0;
  WideInt denominator = 1;  // > 0 for an exact fraction; 0 for a number without one
  double approx = 0.0;      // the value as a real; stored as a 6-byte real
  // Only for a number without fraction: a bound on the size of the values
  // its real half was computed from (rounding errors are tiny against it).
  double magnitude = 0.0;
};

// The stored form: numerator and denominator as 32-bit little-endian
// integers (both 0 when the fraction is not usable), then the 6-byte real.
constexpr size_t kExactNumberBytes = 14;
using ExactNumberBytes = std::array<uint8_t, kExactNumberBytes>;
ExactNumberBytes ExactNumberToBytes(const ExactNumber& number);
// A stored fraction that does not match its real half (a wrapped fraction
// of an old file) is given up; a matching one is taken as exact.
ExactNumber ExactNumberFromBytes(std::span<const uint8_t, kExactNumberBytes> bytes);

// numerator := value, denominator := 1, approx := value.
void SetExactInteger(ExactNumber& number, int32_t value);
// The exact number numerator / denominator (reduced); a zero denominator
// gives a number without fraction whose real half is 0.
ExactNumber MakeFraction(WideInt numerator, WideInt denominator);

// Quotient and remainder truncating toward zero (the remainder has the sign
// of a); both 0 when b = 0.
WideInt IntQuot(const WideInt& a, const WideInt& b);
WideInt IntRem(const WideInt& a, const WideInt& b);
// Greatest common divisor, never negative; Gcd(0, 0) = 0.
WideInt Gcd(const WideInt& a, const WideInt& b);
// |(a div Gcd(a, b)) * b|; 0 when a or b is 0.
WideInt Lcm(const WideInt& a, const WideInt& b);
// Divides both by their Gcd; unchanged when the Gcd is 0.
void ReduceFraction(WideInt& numerator, WideInt& denominator);
// The number of bits of |value| (0 for 0).
int BitLength(const WideInt& value);
// numerator / denominator as the nearest real (or within one unit of its
// last place); denominator > 0.
double FractionToDouble(const WideInt& numerator, const WideInt& denominator);

// result := a + b for op '+', a - b for op '-' (any other op adds).
// result may be the same record as a or b.
void AddSub(const ExactNumber& a, const ExactNumber& b, ExactNumber& result, char op);
// result := a * b for op '*', a / b for op '/' (any other op multiplies),
// cross-cancelling first. Does not test for a zero divisor: test b with
// IsZero before dividing (a zero divisor gives a number without fraction).
// result may be the same record as a or b.
void MulDiv(const ExactNumber& a, const ExactNumber& b, ExactNumber& result, char op);
// -x, both halves.
ExactNumber Negated(const ExactNumber& x);

// True while the number carries its exact fraction.
bool HasFraction(const ExactNumber& number);
// Exact: the fraction is 0. Without fraction: the real half is 0 against
// the size of the values it was computed from.
bool IsZero(const ExactNumber& number);
// IsZero for the first `count` components (count is cut to the vector's size).
bool AllZero(std::span<const ExactNumber> vector, int count);
// Exact: the fraction is not 1. Without fraction: |approx - 1| > 1e-10.
bool DiffersFromOne(const ExactNumber& number);
// No fraction, or one beyond 32 bits: only the real half can be shown or stored.
bool FractionUnusable(const ExactNumber& number);

}  // namespace exact
