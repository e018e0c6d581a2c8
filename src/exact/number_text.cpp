#include "exact/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "exact/decimal_digits.h"

namespace exact {
namespace {

bool decimal_display = false;

constexpr int kFormatDecimals = 3;
constexpr int kMaxDecimals = 15;
constexpr size_t kMaxCompactDecimal = 9;
// A real half without fraction has lost digits on its way: from this size on
// its third decimal is not sure, and it is written with an exponent.
constexpr double kSureRealLimit = 1e8;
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

ExactMagnitude MagnitudeOf(const ExactNumber& x) { return {abs(x.numerator), x.denominator, false}; }

// A value known only by its real half: as many digits as it holds for sure.
std::string RealText(double value) {
  if (std::fabs(value) < kSureRealLimit) return FixedText(value, 0, kFormatDecimals);
  return Printf("%*.*E", value, 0, kMinSignificantDigits - 1);
}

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
  std::string text = x.numerator.str();
  if (x.denominator != 1) text += "/" + x.denominator.str();
  return text;
}

std::string DecimalText(const ExactNumber& x) {
  if (!HasFraction(x)) return RealText(x.approx);
  return DecimalOf(MagnitudeOf(x), x.numerator < 0, kMaxNumberTextLength);
}

std::string CompactText(const ExactNumber& x) {
  std::string text = DecimalText(x);
  if (text.size() <= kMaxCompactDecimal) return text;
  if (!HasFraction(x)) return Printf("%*.*E", x.approx, 0, kMinSignificantDigits - 1);
  return ScientificOf(MagnitudeOf(x), x.numerator < 0, kMinSignificantDigits);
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
