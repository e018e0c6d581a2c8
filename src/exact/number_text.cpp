#include "exact/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace exact {
namespace {

bool decimal_display = false;

constexpr int kFormatDecimals = 3;
constexpr int kMaxDecimals = 15;
constexpr size_t kMaxCompactDecimal = 9;
// A real half without fraction has lost digits on its way: from this size on
// its third decimal is not sure, and it is written with an exponent.
constexpr double kSureRealLimit = 1e8;
// Exact decimals are cut from fractions whose denominator has at most this
// many bits (so that ten times a remainder stays in range), and whose
// value is below kLongestExactDecimal (longer texts take the exponent).
constexpr int kExactDecimalBits = 250;
constexpr double kLongestExactDecimal = 1e21;
// Below this a scaled value is an exact integer count in a double.
constexpr double kExactScaledLimit = 9007199254740992.0;  // 2^53

// `format` is "%*.*f" or "%*.*E".
std::string Printf(const char* format, double value, int width, int decimals) {
  const int length = std::snprintf(nullptr, 0, format, width, decimals, value);
  if (length <= 0) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), format, width, decimals, value);
  text.resize(static_cast<size_t>(length));
  return text;
}

std::string UnsignedText(WideInt value) {
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
    value /= 10;
  } while (value != 0);
  return digits;
}

// |n| / d with 3 decimals, rounded half away from zero, by long division.
std::string ExactDecimal(const WideInt& numerator, const WideInt& denominator) {
  const WideInt n = numerator.Magnitude();
  WideInt whole = n / denominator;
  WideInt rest = n % denominator;
  int thousandths = 0;
  for (int i = 0; i < kFormatDecimals; ++i) {
    rest *= 10;
    thousandths = thousandths * 10 + static_cast<int>(rest / denominator);
    rest %= denominator;
  }
  if (!(rest + rest < denominator) && ++thousandths == 1000) {
    thousandths = 0;
    whole += 1;
  }
  std::string fraction = std::to_string(thousandths);
  fraction.insert(0, static_cast<size_t>(kFormatDecimals) - fraction.size(), '0');
  return (numerator < 0 ? "-" : "") + UnsignedText(whole) + "." + fraction;
}

std::string ExponentText(double value) { return Printf("%*.*E", value, 0, kFormatDecimals); }

}  // namespace

bool DecimalDisplay() { return decimal_display; }

void SetDecimalDisplay(bool decimals) { decimal_display = decimals; }

std::string FixedText(double value, int width, int decimals) {
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  width = std::max(width, 0);
  if (std::isfinite(value)) {
    // Round the decimal value the user means: 0.0625 gives 0.063, and 1.0005,
    // held as 1.000499999..., gives 1.001.
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    if (std::fabs(scaled) < kExactScaledLimit) value = std::round(scaled) / scale;
  }
  return Printf("%*.*f", value, width, decimals);
}

std::string FractionText(const ExactNumber& x) {
  std::string text = std::to_string(static_cast<int32_t>(x.numerator));
  if (x.denominator != 1) text += "/" + std::to_string(static_cast<int32_t>(x.denominator));
  return text;
}

std::string DecimalText(const ExactNumber& x) {
  std::string text;
  if (HasFraction(x) && x.denominator.BitLength() <= kExactDecimalBits && std::fabs(x.approx) < kLongestExactDecimal) {
    text = ExactDecimal(x.numerator, x.denominator);
  } else if (HasFraction(x) || std::fabs(x.approx) < kSureRealLimit) {
    text = FixedText(x.approx, 0, kFormatDecimals);
  } else {
    text = ExponentText(x.approx);
  }
  // Cutting a fixed-point text would drop digits before the point and show
  // a number of the wrong size: such a value is written as '1.000E+30'.
  if (text.size() > kMaxNumberTextLength) text = ExponentText(x.approx);
  return text;
}

std::string CompactText(const ExactNumber& x) {
  const std::string text = DecimalText(x);
  return text.size() <= kMaxCompactDecimal ? text : ExponentText(x.approx);
}

std::string FormatNumber(ExactNumber& x) {
  std::string text;
  if (decimal_display || FractionUnusable(x)) {
    if (IsZero(x)) x.approx = 0.0;
    text = DecimalText(x);
  } else {
    text = FractionText(x);
  }
  if (text.size() > kMaxNumberTextLength) text.resize(kMaxNumberTextLength);
  return text;
}

void ResetNumberText() { decimal_display = false; }

}  // namespace exact
