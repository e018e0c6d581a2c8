/*
 * Turns an exact fraction, or the square root of one, into rounded decimal text with integer
 * arithmetic alone, so no floating-point error reaches a digit. RoundedScaled does the rounding
 * for both forms: it returns the value times a power of ten as one integer, into which the text
 * functions set point and exponent. DecimalOf tries the fixed form first and turns to the
 * scientific one when that is too long.
 */
#include "exact/decimal_digits.h"

#include <algorithm>
#include <cstdlib>

namespace exact {
namespace {

constexpr int kPlaces = 3;
// "d." and "E+" around the digits of a scientific form.
constexpr int kScientificFrame = 4;
constexpr int kMinExponentDigits = 2;

WideInt PowerOfTen(int exponent) { return boost::multiprecision::pow(WideInt{10}, static_cast<unsigned>(exponent)); }

// floor(log10(n / d)) for n, d > 0.
int FractionExponent(const WideInt& n, const WideInt& d) {
  // Digit counts leave two candidates: 250/3 gives guess 2, but 3 * 100 > 250, so the exponent is
  // 1.
  const int guess = static_cast<int>(n.str().size()) - static_cast<int>(d.str().size());
  // n / d lies in (10^(guess - 1), 10^(guess + 1)).
  const bool reaches = guess >= 0 ? d * PowerOfTen(guess) <= n : d <= n * PowerOfTen(-guess);
  return reaches ? guess : guess - 1;
}

// floor(log10(value)) for value > 0.
int DecimalExponent(const ExactMagnitude& value) {
  const int exponent = FractionExponent(value.numerator, value.denominator);
  if (!value.root) return exponent;
  // Halving must round down, while C++ division truncates towards zero: -3 becomes -2.
  return exponent >= 0 ? exponent / 2 : -((1 - exponent) / 2);
}

int ExponentDigits(int exponent) {
  return std::max(kMinExponentDigits, static_cast<int>(std::to_string(std::abs(exponent)).size()));
}

std::string FixedOf(const ExactMagnitude& value, bool negative) {
  std::string digits = RoundedScaled(value, kPlaces).str();
  // Keeps a digit before the point: 0.05 scales to 50, is padded to 0050 and reads 0.050.
  if (digits.size() <= static_cast<size_t>(kPlaces)) digits.insert(0, kPlaces + 1 - digits.size(), '0');
  digits.insert(digits.size() - kPlaces, ".");
  return (negative ? "-" : "") + digits;
}

}  // namespace

WideInt RoundedScaled(const ExactMagnitude& value, int places) {
  WideInt n = value.numerator;
  WideInt d = value.denominator;
  // Under the root the factor is squared, hence twice the places.
  const int scale = value.root ? 2 * places : places;
  if (scale >= 0) {
    n *= PowerOfTen(scale);
  } else {
    d *= PowerOfTen(-scale);
  }
  if (!value.root) {
    WideInt quotient;
    WideInt rest;
    boost::multiprecision::divide_qr(n, d, quotient, rest);
    if (2 * rest >= d) ++quotient;
    return quotient;
  }
  // s = sqrt(n / d): floor(s + 1/2) = floor((floor(2s) + 1) / 2), and
  // floor(2s) = isqrt(floor(4n / d)).
  const WideInt twice = boost::multiprecision::sqrt(WideInt{4 * n / d});
  return (twice + 1) / 2;
}

std::string ScientificOf(const ExactMagnitude& value, bool negative, int digits) {
  int exponent = DecimalExponent(value);
  WideInt mantissa = RoundedScaled(value, digits - 1 - exponent);
  // Rounding can carry into an extra digit: 9.99996 with 5 digits gives 100000, which becomes
  // 1.0000E+01.
  if (mantissa >= PowerOfTen(digits)) {
    mantissa = PowerOfTen(digits - 1);
    ++exponent;
  }
  std::string text = mantissa.str();
  text.insert(1, ".");
  std::string power = std::to_string(std::abs(exponent));
  power.insert(0, static_cast<size_t>(ExponentDigits(exponent)) - power.size(), '0');
  return (negative ? "-" : "") + text + "E" + (exponent < 0 ? "-" : "+") + power;
}

std::string DecimalOf(const ExactMagnitude& value, bool negative, size_t room) {
  std::string fixed = FixedOf(value, negative);
  if (fixed.size() <= room) return fixed;
  const int exponent = DecimalExponent(value);
  const int frame = kScientificFrame + ExponentDigits(exponent) + (negative ? 1 : 0);
  // The frame already counts the leading digit, hence + 1: room 10 and exponent 8 give 10 - 6 + 1
  // = 5 digits.
  return ScientificOf(value, negative, std::max(kMinSignificantDigits, static_cast<int>(room) - frame + 1));
}

}  // namespace exact
