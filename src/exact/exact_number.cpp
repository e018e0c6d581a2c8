/*
 * Calculates with numbers that carry a fraction and its real value side by side. AddSub and MulDiv
 * try the exact way first and fall back to WithoutFraction when an operand has no fraction or a
 * result needs more than kWideBits. From then on only the real half counts, together with a
 * magnitude that IsZero measures it against. The byte functions convert to and from the stored
 * form, where only fractions of 32-bit parts survive.
 */
#include "exact/exact_number.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "exact/real48.h"

namespace exact {
namespace {

// A real half counts as zero below this part of the size of its sources:
// far above the rounding of the few hundred steps of a task, far below any
// value a task means.
constexpr double kRelativeZero = 1e-9;
constexpr double kOneTolerance = 1e-10;
// A stored fraction matches its 6-byte real (39-bit fraction) within this,
// absolutely or relative to the numerator.
constexpr double kStoredAbsoluteTolerance = 1e-5;
constexpr double kStoredRelativeTolerance = 1e-9;

bool Fits32(WideInt value) {
  return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}

// a * b, false when the product needs more than kWideBits.
bool Multiply(const WideInt& a, const WideInt& b, WideInt& product) { return MultiplyWithin(a, b, kWideBits, product); }

double ToDouble(const WideInt& numerator, const WideInt& denominator) {
  return static_cast<double>(numerator.ToLongDouble() / denominator.ToLongDouble());
}

// The size of the values a number's real half stands for.
double SourceSize(const ExactNumber& x) { return std::max(x.magnitude, std::fabs(x.approx)); }

// Denominator 0 marks the missing fraction. The magnitude is at least |approx|, so a small value
// alone isn't taken for zero: 1e-12 computed from values around 5 is below 5e-9 and counts as
// zero, while 1e-12 with no larger source does not.
ExactNumber WithoutFraction(double approx, double magnitude) {
  return ExactNumber{0, 0, approx, std::max(magnitude, std::fabs(approx))};
}

// The exact result numerator / denominator, both already in range.
ExactNumber Exact(WideInt numerator, WideInt denominator) {
  // The sign belongs in the numerator, because HasFraction takes a denominator above 0 as the mark
  // of a fraction. Division by a negative number arrives here with a negative denominator.
  if (denominator < 0) {
    numerator = -numerator;
    denominator = -denominator;
  }
  const double approx = ToDouble(numerator, denominator);
  return ExactNumber{numerator, denominator, approx, std::fabs(approx)};
}

// Works over the Gcd of the denominators to keep the products small. For 1/6 + 1/10, g is 2 and
// the parts are 3 and 5; the sum 5 + 3 = 8 shares 2 with g, leaving 4 over 3 * 5 = 15. Returns
// false, with result untouched, when a value gets too wide.
bool AddExact(const ExactNumber& a, const ExactNumber& b, char op, ExactNumber& result) {
  const WideInt g = Gcd(a.denominator, b.denominator);
  const WideInt a_part = a.denominator / g;
  const WideInt b_part = b.denominator / g;
  WideInt left = 0;
  WideInt right = 0;
  WideInt denominator = 0;
  WideInt sum = 0;
  bool fits = Multiply(a.numerator, b_part, left) && Multiply(b.numerator, a_part, right);
  if (fits) {
    sum = op == '-' ? left - right : left + right;
    // Only factors of g can be shared between the sum and the new denominator.
    const WideInt common = sum == 0 ? g : Gcd(sum, g);
    sum /= common;
    // The sum of two 254-bit values can need 255 bits. It is measured only after the division by
    // common, which may bring it back into range.
    fits = sum.BitLength() <= kWideBits && Multiply(a_part, b.denominator / common, denominator);
  }
  if (!fits) return false;
  result = sum == 0 ? Exact(0, 1) : Exact(sum, denominator);
  return true;
}

// Cancels crosswise before multiplying, so factors given in lowest terms yield a product in lowest
// terms: 4/9 * 3/8 becomes 1/3 * 1/2 = 1/6. MulDiv divides by passing b upside down.
bool MultiplyExact(WideInt n1, WideInt d1, WideInt n2, WideInt d2, ExactNumber& result) {
  ReduceFraction(n1, d2);
  ReduceFraction(n2, d1);
  WideInt numerator = 0;
  WideInt denominator = 0;
  if (!Multiply(n1, n2, numerator) || !Multiply(d1, d2, denominator)) return false;
  result = numerator == 0 ? Exact(0, 1) : Exact(numerator, denominator);
  return true;
}

// An exact 0 leaves the other operand as it is, even one without fraction.
bool IsExactZero(const ExactNumber& x) { return x.denominator > 0 && x.numerator == 0; }

}  // namespace

ExactNumberBytes ExactNumberToBytes(const ExactNumber& number) {
  ExactNumberBytes bytes{};
  // If either part is beyond 32 bits, both are written as 0, and the denominator 0 tells
  // ExactNumberFromBytes that there is no fraction.
  const bool usable = !FractionUnusable(number);
  const auto numerator = static_cast<uint32_t>(usable ? static_cast<int32_t>(number.numerator) : 0);
  const auto denominator = static_cast<uint32_t>(usable ? static_cast<int32_t>(number.denominator) : 0);
  for (size_t i = 0; i < 4; ++i) {
    bytes[i] = static_cast<uint8_t>(numerator >> (8 * i));
    bytes[4 + i] = static_cast<uint8_t>(denominator >> (8 * i));
  }
  const Real48 real = ToReal48(number.approx);
  std::copy(real.begin(), real.end(), bytes.begin() + 8);
  return bytes;
}

ExactNumber ExactNumberFromBytes(std::span<const uint8_t, kExactNumberBytes> bytes) {
  uint32_t numerator = 0;
  uint32_t denominator = 0;
  for (size_t i = 0; i < 4; ++i) {
    numerator |= uint32_t{bytes[i]} << (8 * i);
    denominator |= uint32_t{bytes[4 + i]} << (8 * i);
  }
  Real48 real{};
  std::copy(bytes.begin() + 8, bytes.end(), real.begin());
  const double approx = FromReal48(real);
  const auto n = static_cast<int32_t>(numerator);
  const auto d = static_cast<int32_t>(denominator);
  // Compares n with d * approx, which needs no division. A stored 5/7 beside a real of 2.0 gives
  // |5 - 14| = 9, far over the tolerance, and the fraction is dropped.
  const double residue = std::fabs(static_cast<double>(n) - static_cast<double>(d) * approx);
  const double tolerance =
      std::max(kStoredAbsoluteTolerance, kStoredRelativeTolerance * std::fabs(static_cast<double>(n)));
  // Written as a negated <= so that a residue that is not a number is refused as well.
  if (d == 0 || !(residue <= tolerance)) return WithoutFraction(approx, 0.0);
  // The real half is computed anew from the fraction, which is more precise than the 6-byte real
  // that was read.
  return MakeFraction(n, d);
}

void SetExactInteger(ExactNumber& number, int32_t value) {
  number = ExactNumber{value, 1, static_cast<double>(value), std::fabs(static_cast<double>(value))};
}

ExactNumber MakeFraction(WideInt numerator, WideInt denominator) {
  if (denominator == 0) return WithoutFraction(0.0, 0.0);
  if (numerator == 0) return Exact(0, 1);
  ReduceFraction(numerator, denominator);
  return Exact(numerator, denominator);
}

WideInt IntQuot(WideInt a, WideInt b) { return b == 0 ? 0 : a / b; }

WideInt IntRem(WideInt a, WideInt b) { return b == 0 ? 0 : a % b; }

WideInt Gcd(WideInt a, WideInt b) { return GcdOf(a, b); }

WideInt Lcm(WideInt a, WideInt b) {
  if (a == 0 || b == 0) return 0;
  WideInt product = 0;
  // Dividing before multiplying keeps the product small: for 12 and 18 it is 12 / 6 * 18 = 36. A
  // negative product loses its sign below.
  if (!Multiply(a / Gcd(a, b), b, product)) return 0;
  return product.Magnitude();
}

void ReduceFraction(WideInt& numerator, WideInt& denominator) {
  const WideInt divisor = Gcd(numerator, denominator);
  // Only 0 and 0 have the Gcd 0; this return prevents a division by it.
  if (divisor == 0) return;
  numerator /= divisor;
  denominator /= divisor;
}

// Used only when the exact sum fails, approx is taken from both operands before result is written,
// since result may be one of them. An exact 0 returns early, so the other operand keeps its
// fraction, or its magnitude if it has none.
void AddSub(const ExactNumber& a, const ExactNumber& b, ExactNumber& result, char op) {
  if (IsExactZero(b)) {
    result = a;
    return;
  }
  if (IsExactZero(a)) {
    result = op == '-' ? Negated(b) : b;
    return;
  }
  const double approx = op == '-' ? a.approx - b.approx : a.approx + b.approx;
  ExactNumber sum;
  if (!HasFraction(a) || !HasFraction(b) || !AddExact(a, b, op, sum)) {
    sum = WithoutFraction(approx, std::max(SourceSize(a), SourceSize(b)));
  }
  result = sum;
}

void MulDiv(const ExactNumber& a, const ExactNumber& b, ExactNumber& result, char op) {
  // An exact 0 in a ends a division too, before b is looked at, so a result of 0 says nothing
  // about the divisor.
  if (IsExactZero(a) || (op != '/' && IsExactZero(b))) {
    result = Exact(0, 1);
    return;
  }
  ExactNumber product;
  bool exact = HasFraction(a) && HasFraction(b);
  if (op == '/') {
    // b's numerator becomes a denominator here, so it must not be 0.
    exact = exact && b.numerator != 0 && MultiplyExact(a.numerator, a.denominator, b.denominator, b.numerator, product);
    if (!exact) {
      // The error of a / b grows with a's error over |b| and b's over b^2.
      const double size =
          SourceSize(a) / std::fabs(b.approx) + std::fabs(a.approx) * SourceSize(b) / (b.approx * b.approx);
      product = WithoutFraction(a.approx / b.approx, size);
    }
  } else {
    exact = exact && MultiplyExact(a.numerator, a.denominator, b.numerator, b.denominator, product);
    if (!exact) product = WithoutFraction(a.approx * b.approx, SourceSize(a) * SourceSize(b));
  }
  result = product;
}

ExactNumber Negated(const ExactNumber& x) {
  ExactNumber negated = x;
  negated.numerator = -x.numerator;
  negated.approx = -x.approx;
  return negated;
}

bool HasFraction(const ExactNumber& number) { return number.denominator > 0; }

bool IsZero(const ExactNumber& number) {
  if (HasFraction(number)) return number.numerator == 0;
  return std::fabs(number.approx) <= kRelativeZero * number.magnitude;
}

bool AllZero(std::span<const ExactNumber> vector, int count) {
  // A negative count becomes 0, and for no components the answer is true.
  const size_t n = std::min(vector.size(), static_cast<size_t>(std::max(count, 0)));
  return std::all_of(vector.begin(), vector.begin() + static_cast<std::ptrdiff_t>(n), IsZero);
}

bool DiffersFromOne(const ExactNumber& number) {
  if (HasFraction(number)) return number.numerator != number.denominator;
  return std::fabs(number.approx - 1.0) > kOneTolerance;
}

bool FractionUnusable(const ExactNumber& number) {
  return !HasFraction(number) || !Fits32(number.numerator) || !Fits32(number.denominator);
}

}  // namespace exact
