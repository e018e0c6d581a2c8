#include "exact/root_text.h"

#include <algorithm>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

#include "exact/decimal_digits.h"
#include "exact/number_text.h"

namespace exact {
namespace {

using Real50 = boost::multiprecision::cpp_bin_float_50;

constexpr int kPlaces = 3;
constexpr int kLimbBits = 64;
constexpr double kThousand = 1000.0;

std::string RightAligned(std::string text, int width) {
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
  return text;
}

// The integer from its 64-bit limbs, most significant first.
Real50 ToReal50(const WideInt& value) {
  std::vector<uint64_t> limbs;
  boost::multiprecision::export_bits(abs(value), std::back_inserter(limbs), kLimbBits);
  Real50 real = 0;
  for (const uint64_t limb : limbs) real = ldexp(real, kLimbBits) + Real50{limb};
  return value < 0 ? Real50{-real} : real;
}

Real50 ToReal50(const ExactNumber& x) {
  if (!HasFraction(x)) return Real50{x.approx};
  return ToReal50(x.numerator) / ToReal50(x.denominator);
}

Real50 AngleOf(const ExactNumber& opposite_squared, const ExactNumber& adjacent_squared) {
  const Real50 opposite = sqrt(std::max(ToReal50(opposite_squared), Real50{0}));
  const Real50 adjacent = sqrt(std::max(ToReal50(adjacent_squared), Real50{0}));
  return atan2(opposite, adjacent) * 180 / boost::math::constants::pi<Real50>();
}

}  // namespace

std::string SquareRootText(const ExactNumber& square, int width) {
  if (!HasFraction(square)) return FixedText(std::sqrt(std::max(square.approx, 0.0)), width, kPlaces);
  const ExactMagnitude root{max(square.numerator, WideInt{0}), square.denominator, true};
  return RightAligned(DecimalOf(root, false, kMaxNumberTextLength), width);
}

double AngleDegrees(const ExactNumber& opposite_squared, const ExactNumber& adjacent_squared) {
  return AngleOf(opposite_squared, adjacent_squared).convert_to<double>();
}

std::string AngleText(const ExactNumber& opposite_squared, const ExactNumber& adjacent_squared, int width) {
  // An angle exactly on a rounding boundary of the thousandths would be a
  // rational multiple of pi with a rational squared tangent: only multiples
  // of 30 and 45 degrees are, far from any boundary, so 50 digits round right.
  const Real50 rounded = floor(AngleOf(opposite_squared, adjacent_squared) * kThousand + Real50{0.5});
  const ExactMagnitude value{rounded.convert_to<int64_t>(), 1000, false};
  return RightAligned(DecimalOf(value, false, kMaxNumberTextLength), width);
}

}  // namespace exact
