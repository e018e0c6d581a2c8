// Decimal texts of exact values, every digit the exact value correctly
// rounded: a fraction, or the square root of one (distances).
#pragma once
#include <cstddef>
#include <string>

#include "exact/exact_number.h"

namespace exact {

// A value >= 0: numerator / denominator (denominator > 0), or its square root.
struct ExactMagnitude {
  WideInt numerator;
  WideInt denominator;
  bool root = false;
};

// Scientific forms carry at least this many significant digits.
constexpr int kMinSignificantDigits = 5;

// value * 10^places rounded to the nearest integer, halves away from zero.
WideInt RoundedScaled(const ExactMagnitude& value, int places);
// The value with 3 places when that text (with the minus sign when
// `negative`) takes at most `room` characters; else in scientific form
// ('1.2346E+05') with as many significant digits as `room` allows, never
// fewer than kMinSignificantDigits.
std::string DecimalOf(const ExactMagnitude& value, bool negative, size_t room);
// The scientific form with exactly `digits` significant digits.
std::string ScientificOf(const ExactMagnitude& value, bool negative, int digits);

}  // namespace exact
