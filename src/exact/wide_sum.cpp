/*
 * Adds or subtracts two fractions over their least common denominator, holding the intermediate
 * values as a sign and two unsigned 128-bit halves. WideSum cross-multiplies with Multiply, joins
 * the products in Add, cancels the shared factor with Divide and has Narrow bring both parts back
 * to WideInt. The output arguments form a result only when it returns true, since the numerator
 * may be stored before the denominator fails to fit.
 */
#include "exact/wide_sum.h"

namespace exact {
namespace {

__extension__ typedef unsigned __int128 Unsigned128;

// A magnitude of 256 bits and its sign.
struct Signed256 {
  Unsigned128 high = 0;
  Unsigned128 low = 0;
  bool negative = false;
};

// The complement is taken in 64 bits before widening, so the mask's upper half stays zero.
constexpr Unsigned128 kLow64 = ~uint64_t{0};

Unsigned128 Magnitude(WideInt value) {
  return value < 0 ? static_cast<Unsigned128>(-value) : static_cast<Unsigned128>(value);
}

// a * b from four 64-bit partial products.
Signed256 Multiply(WideInt a, WideInt b) {
  const Unsigned128 x = Magnitude(a);
  const Unsigned128 y = Magnitude(b);
  const Unsigned128 x0 = x & kLow64, x1 = x >> 64, y0 = y & kLow64, y1 = y >> 64;
  const Unsigned128 low = x0 * y0;
  const Unsigned128 middle1 = x1 * y0;
  const Unsigned128 middle2 = x0 * y1;
  Signed256 product;
  // Three terms below 2^64 cannot overflow 128 bits; the upper half of their sum is the carry into
  // high.
  const Unsigned128 middle = (low >> 64) + (middle1 & kLow64) + (middle2 & kLow64);
  product.low = (low & kLow64) | (middle << 64);
  product.high = x1 * y1 + (middle1 >> 64) + (middle2 >> 64) + (middle >> 64);
  product.negative = (a < 0) != (b < 0) && (x != 0 && y != 0);
  return product;
}

bool Less(const Signed256& a, const Signed256& b) { return a.high != b.high ? a.high < b.high : a.low < b.low; }

// |a| - |b| for |a| >= |b|.
Signed256 SubtractMagnitudes(const Signed256& a, const Signed256& b) {
  Signed256 difference;
  difference.low = a.low - b.low;
  // When the low halves wrap below zero, one is borrowed from high.
  difference.high = a.high - b.high - (a.low < b.low ? 1 : 0);
  return difference;
}

Signed256 Add(const Signed256& a, Signed256 b, bool subtract) {
  if (subtract) b.negative = !b.negative;
  Signed256 sum;
  if (a.negative == b.negative) {
    sum.low = a.low + b.low;
    // A low sum smaller than its addend has wrapped, which means a carry.
    sum.high = a.high + b.high + (sum.low < a.low ? 1 : 0);
    sum.negative = a.negative;
  } else if (Less(a, b)) {
    sum = SubtractMagnitudes(b, a);
    sum.negative = b.negative;
  } else {
    sum = SubtractMagnitudes(a, b);
    sum.negative = a.negative;
  }
  if (sum.high == 0 && sum.low == 0) sum.negative = false;
  return sum;
}

// Quotient and remainder of |a| by a divisor below 2^127, bit by bit.
Signed256 Divide(const Signed256& a, Unsigned128 divisor, Unsigned128& remainder) {
  Signed256 quotient;
  quotient.negative = a.negative;
  remainder = 0;
  for (int bit = 255; bit >= 0; --bit) {
    const Unsigned128 word = bit >= 128 ? a.high : a.low;
    // The remainder is below the divisor, so below 2^127, and doubling it loses no bit.
    remainder = (remainder << 1) | ((word >> (bit % 128)) & 1);
    if (remainder >= divisor) {
      remainder -= divisor;
      (bit >= 128 ? quotient.high : quotient.low) |= Unsigned128{1} << (bit % 128);
    }
  }
  return quotient;
}

bool Narrow(const Signed256& value, WideInt& narrow) {
  if (value.high != 0 || value.low >= static_cast<Unsigned128>(kWideLimit)) return false;
  narrow = value.negative ? -static_cast<WideInt>(value.low) : static_cast<WideInt>(value.low);
  return true;
}

}  // namespace

bool WideSum(WideInt a_numerator, WideInt a_denominator, WideInt b_numerator, WideInt b_denominator, char op,
             WideInt& numerator, WideInt& denominator) {
  // For 1/6 + 1/10, g is 2, the parts are 3 and 5, and the sum is 5 + 3 = 8; common is 2, giving 4
  // / (3 * 5) = 4/15.
  const WideInt g = Gcd(a_denominator, b_denominator);
  const WideInt a_part = a_denominator / g;
  const WideInt b_part = b_denominator / g;
  Signed256 sum = Add(Multiply(a_numerator, b_part), Multiply(b_numerator, a_part), op == '-');
  if (sum.high == 0 && sum.low == 0) {
    numerator = 0;
    denominator = 1;
    return true;
  }
  // Only factors of g can be shared between the sum and a_part * b_denominator.
  Unsigned128 rest = 0;
  // Reducing the sum modulo g keeps their common divisor and lets Gcd work on WideInt.
  Divide(sum, static_cast<Unsigned128>(g), rest);
  const WideInt common = Gcd(g, static_cast<WideInt>(rest));
  sum = Divide(sum, static_cast<Unsigned128>(common), rest);
  return Narrow(sum, numerator) && Narrow(Multiply(a_part, b_denominator / common), denominator);
}

}  // namespace exact
