// Number texts of results and forms: an exact fraction, or a decimal with
// three places when the user asked for decimals or the fraction has wrapped.
#pragma once
#include <cstddef>
#include <string>

#include "exact/exact_number.h"

namespace exact {

constexpr size_t kMaxNumberTextLength = 24;

// The number display: false shows fractions, true 3-place decimals.
bool DecimalDisplay();
void SetDecimalDisplay(bool decimals);

// '-1/3', '5' with fractions; '0.333', '-1.500', '2.000' with decimals or when
// FractionUnusable(x). A value that IsZero prints as '0.000': its real half is
// then set to 0 in x itself. At most 24 characters: a decimal that does not
// fit is written with an exponent ('1.000E+30').
std::string FormatNumber(ExactNumber& x);
// The fraction's text: '-1/3', '5'.
std::string FractionText(const ExactNumber& x);
// x with 3 decimals, rounded half away from zero: from the exact fraction
// when there is one, so every digit shown is right; a value known only by
// its real half and too large for its digits to be sure, or a text longer
// than 24 characters, is written with an exponent ('1.000E+30').
std::string DecimalText(const ExactNumber& x);
// The decimal text when it has at most 9 characters, else '1.235E+05':
// at most 10 characters, for results that must fit a crowded row.
std::string CompactText(const ExactNumber& x);

// `value` in fixed-point notation with `decimals` places, rounded half away
// from zero, right-aligned in `width` characters (no padding for width 0),
// like Pascal's Str(value:width:decimals).
std::string FixedText(double value, int width, int decimals);

// DecimalDisplay off (for tests).
void ResetNumberText();

}  // namespace exact
