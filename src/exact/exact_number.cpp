#include "exact/exact_number.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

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

bool Fits32(const WideInt& value) {
  return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}

// Integers up to this size are held exactly by a double.
constexpr int kExactDoubleBits = 53;
// The quotient's bits taken for a rounded double: two more than the double
// holds, the lowest one sticky.
constexpr int kQuotientBits = 63;

// The size of the values a number's real half stands for.
double SourceSize(const ExactNumber& x) { return std::max(x.magnitude, std::fabs(x.approx)); }

// Denominator 0 marks the missing fraction. The magnitude is at least |approx|, so a small value
// alone isn't taken for zero: 1e-12 computed from values around 5 is below 5e-9 and counts as
// zero, while 1e-12 with no larger source does not.
ExactNumber WithoutFraction(double approx, double magnitude) {
  return ExactNumber{0, 0, approx, std::max(magnitude, std::fabs(approx))};
}

// The exact result numerator / denominator, in lowest terms.
ExactNumber Exact(WideInt numerator, WideInt denominator) {
  if (denominator < 0) {
    numerator = -numerator;
    denominator = -denominator;
  }
  const double approx = FractionToDouble(numerator, denominator);
  return ExactNumber{std::move(numerator), std::move(denominator), approx, std::fabs(approx)};
}

// a ± b of two reduced fractions: only factors of g = Gcd(a.den, b.den) can
// be shared between the sum and the new denominator.
ExactNumber AddExact(const ExactNumber& a, const ExactNumber& b, char op) {
  const WideInt g = Gcd(a.denominator, b.denominator);
  const WideInt a_part = a.denominator / g;
  const WideInt b_part = b.denominator / g;
  WideInt sum = a.numerator * b_part;
  if (op == '-') {
    sum -= b.numerator * a_part;
  } else {
    sum += b.numerator * a_part;
  }
  if (sum == 0) return Exact(0, 1);
  const WideInt common = Gcd(sum, g);
  return Exact(sum / common, a_part * (b.denominator / common));
}

ExactNumber MultiplyExact(WideInt n1, WideInt d1, WideInt n2, WideInt d2) {
  ReduceFraction(n1, d2);
  ReduceFraction(n2, d1);
  WideInt numerator = n1 * n2;
  if (numerator == 0) return Exact(0, 1);
  return Exact(std::move(numerator), d1 * d2);
}

// An exact 0 leaves the other operand as it is, even one without fraction.
bool IsExactZero(const ExactNumber& x) { return x.denominator > 0 && x.numerator == 0; }

}  // namespace

ExactNumberBytes ExactNumberToBytes(const ExactNumber& number) {
  ExactNumberBytes bytes{};
  const bool usable = !FractionUnusable(number);
  const auto numerator = static_cast<uint32_t>(usable ? number.numerator.convert_to<int32_t>() : 0);
  const auto denominator = static_cast<uint32_t>(usable ? number.denominator.convert_to<int32_t>() : 0);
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

WideInt IntQuot(const WideInt& a, const WideInt& b) { return b == 0 ? WideInt{0} : WideInt{a / b}; }

WideInt IntRem(const WideInt& a, const WideInt& b) { return b == 0 ? WideInt{0} : WideInt{a % b}; }

WideInt Gcd(const WideInt& a, const WideInt& b) { return boost::multiprecision::gcd(abs(a), abs(b)); }

WideInt Lcm(const WideInt& a, const WideInt& b) {
  if (a == 0 || b == 0) return 0;
  return abs(WideInt{a / Gcd(a, b) * b});
}

void ReduceFraction(WideInt& numerator, WideInt& denominator) {
  const WideInt divisor = Gcd(numerator, denominator);
  // Only 0 and 0 have the Gcd 0; this return prevents a division by it.
  if (divisor == 0) return;
  numerator /= divisor;
  denominator /= divisor;
}

int BitLength(const WideInt& value) {
  return value == 0 ? 0 : static_cast<int>(boost::multiprecision::msb(abs(value))) + 1;
}

double FractionToDouble(const WideInt& numerator, const WideInt& denominator) {
  if (BitLength(numerator) <= kExactDoubleBits && BitLength(denominator) <= kExactDoubleBits) {
    return numerator.convert_to<double>() / denominator.convert_to<double>();
  }
  // |n| / d scaled by 2^shift to a quotient of 62 to 64 bits, its lowest bit
  // set when the division leaves a rest: the double of that rounds as the
  // exact value does.
  const WideInt n = abs(numerator);
  const int shift = kQuotientBits - (BitLength(n) - BitLength(denominator));
  WideInt quotient;
  WideInt rest;
  if (shift >= 0) {
    boost::multiprecision::divide_qr(WideInt{n << shift}, denominator, quotient, rest);
  } else {
    boost::multiprecision::divide_qr(n, WideInt{denominator << -shift}, quotient, rest);
  }
  auto bits = quotient.convert_to<uint64_t>();
  if (rest != 0) bits |= 1;
  const double value = std::ldexp(static_cast<double>(bits), -shift);
  return numerator < 0 ? -value : value;
}

void AddSub(const ExactNumber& a, const ExactNumber& b, ExactNumber& result, char op) {
  if (IsExactZero(b)) {
    result = a;
    return;
  }
  if (IsExactZero(a)) {
    result = op == '-' ? Negated(b) : b;
    return;
  }
  if (HasFraction(a) && HasFraction(b)) {
    result = AddExact(a, b, op);
    return;
  }
  const double approx = op == '-' ? a.approx - b.approx : a.approx + b.approx;
  result = WithoutFraction(approx, std::max(SourceSize(a), SourceSize(b)));
}

void MulDiv(const ExactNumber& a, const ExactNumber& b, ExactNumber& result, char op) {
  if (IsExactZero(a) || (op != '/' && IsExactZero(b))) {
    result = Exact(0, 1);
    return;
  }
  const bool exact = HasFraction(a) && HasFraction(b);
  if (op != '/') {
    result = exact ? MultiplyExact(a.numerator, a.denominator, b.numerator, b.denominator)
                   : WithoutFraction(a.approx * b.approx, SourceSize(a) * SourceSize(b));
    return;
  }
  if (exact && b.numerator != 0) {
    result = MultiplyExact(a.numerator, a.denominator, b.denominator, b.numerator);
    return;
  }
  // The error of a / b grows with a's error over |b| and b's over b^2.
  const double size = SourceSize(a) / std::fabs(b.approx) + std::fabs(a.approx) * SourceSize(b) / (b.approx * b.approx);
  result = WithoutFraction(a.approx / b.approx, size);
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
