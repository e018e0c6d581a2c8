#include "exact/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace exact {
namespace {

bool decimal_display = false;

constexpr int kFormatDecimals = 3;
constexpr int kMaxDecimals = 15;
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

std::string FormatNumber(ExactNumber& x) {
  std::string text;
  if (decimal_display || FractionUnusable(x)) {
    if (IsZero(x)) x.approx = 0.0;
    text = FixedText(x.approx, 0, kFormatDecimals);
    // Cutting a fixed-point text would drop digits before the point and show
    // a number of the wrong size: such a value is written as '1.000E+30'.
    if (text.size() > kMaxNumberTextLength) text = Printf("%*.*E", x.approx, 0, kFormatDecimals);
  } else {
    text = std::to_string(static_cast<int32_t>(x.numerator));
    if (x.denominator != 1) text += "/" + std::to_string(static_cast<int32_t>(x.denominator));
  }
  if (text.size() > kMaxNumberTextLength) text.resize(kMaxNumberTextLength);
  return text;
}

void ResetNumberText() { decimal_display = false; }

}  // namespace exact
