#include "exact/exact_number.h"

#include <algorithm>
#include <cmath>

#include "exact/real48.h"
#include "exact/wrapping.h"

namespace exact {
namespace {

constexpr double kZeroTolerance = 1e-6;
constexpr double kOneTolerance = 1e-10;
constexpr double kFractionTolerance = 1e-5;

void PutInt32(ExactNumberBytes& bytes, size_t at, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(bits >> (8 * i));
}

int32_t GetInt32(std::span<const uint8_t, kExactNumberBytes> bytes, size_t at) {
  uint32_t bits = 0;
  for (size_t i = 0; i < 4; ++i) bits |= uint32_t{bytes[at + i]} << (8 * i);
  return static_cast<int32_t>(bits);
}

// Divides a pair by its Gcd, as ReduceFraction does for a fraction.
void CancelPair(int32_t& a, int32_t& b) { ReduceFraction(a, b); }

}  // namespace

ExactNumberBytes ExactNumberToBytes(const ExactNumber& number) {
  ExactNumberBytes bytes{};
  PutInt32(bytes, 0, number.numerator);
  PutInt32(bytes, 4, number.denominator);
  const Real48 real = ToReal48(number.approx);
  std::copy(real.begin(), real.end(), bytes.begin() + 8);
  return bytes;
}

ExactNumber ExactNumberFromBytes(std::span<const uint8_t, kExactNumberBytes> bytes) {
  Real48 real{};
  std::copy(bytes.begin() + 8, bytes.end(), real.begin());
  return ExactNumber{GetInt32(bytes, 0), GetInt32(bytes, 4), FromReal48(real)};
}

void SetExactInteger(ExactNumber& number, int32_t value) {
  number = ExactNumber{value, 1, static_cast<double>(value)};
}

int32_t IntQuot(int32_t a, int32_t b) { return b == 0 ? 0 : Truncate32(int64_t{a} / b); }

int32_t IntRem(int32_t a, int32_t b) { return b == 0 ? 0 : Truncate32(int64_t{a} % b); }

int32_t Gcd(int32_t a, int32_t b) {
  while (b != 0) {
    const int32_t rest = IntRem(a, b);
    a = b;
    b = rest;
  }
  return WrapAbs(a);
}

int32_t Lcm(int32_t a, int32_t b) { return WrapMul(IntQuot(a, Gcd(a, b)), b); }

void ReduceFraction(int32_t& numerator, int32_t& denominator) {
  const int32_t divisor = Gcd(numerator, denominator);
  if (divisor == 0) return;
  numerator = IntQuot(numerator, divisor);
  denominator = IntQuot(denominator, divisor);
}

void AddSub(const ExactNumber& a, const ExactNumber& b, ExactNumber& result, char op) {
  const int32_t common = Lcm(a.denominator, b.denominator);
  const int32_t left = WrapMul(a.numerator, IntQuot(common, a.denominator));
  const int32_t right = WrapMul(b.numerator, IntQuot(common, b.denominator));
  ExactNumber sum;
  if (op == '-') {
    sum.numerator = WrapSub(left, right);
    sum.approx = a.approx - b.approx;
  } else {
    sum.numerator = WrapAdd(left, right);
    sum.approx = a.approx + b.approx;
  }
  sum.denominator = common;
  ReduceFraction(sum.numerator, sum.denominator);
  result = sum;
}

void MulDiv(const ExactNumber& a, const ExactNumber& b, ExactNumber& result, char op) {
  ExactNumber left = a;
  ExactNumber right = b;
  ExactNumber product;
  if (op == '/') {
    CancelPair(left.numerator, right.numerator);
    CancelPair(right.denominator, left.denominator);
    product.numerator = WrapMul(left.numerator, right.denominator);
    product.denominator = WrapMul(right.numerator, left.denominator);
    product.approx = a.approx / b.approx;
  } else {
    CancelPair(left.numerator, right.denominator);
    CancelPair(right.numerator, left.denominator);
    product.numerator = WrapMul(left.numerator, right.numerator);
    product.denominator = WrapMul(right.denominator, left.denominator);
    product.approx = a.approx * b.approx;
  }
  if (product.denominator < 0) {
    product.numerator = WrapNeg(product.numerator);
    product.denominator = WrapAbs(product.denominator);
  }
  result = product;
}

bool IsZero(const ExactNumber& number) { return std::fabs(number.approx) < kZeroTolerance; }

bool AllZero(std::span<const ExactNumber> vector, int count) {
  const size_t n = std::min(vector.size(), static_cast<size_t>(std::max(count, 0)));
  return std::all_of(vector.begin(), vector.begin() + static_cast<std::ptrdiff_t>(n), IsZero);
}

bool DiffersFromOne(const ExactNumber& number) {
  return std::fabs(number.approx - 1.0) > kOneTolerance;
}

bool FractionUnusable(const ExactNumber& number) {
  if (number.denominator == 0) return true;
  const double residue = number.numerator - number.denominator * number.approx;
  return std::fabs(residue) > kFractionTolerance;
}

}  // namespace exact
