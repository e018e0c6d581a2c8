// Number texts of results and forms: an exact fraction, or a decimal with
// three places when the user asked for decimals or the fraction does not fit
// in 32 bits. Every decimal digit shown is the exact value correctly rounded.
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
// fit is written with an exponent ('1.2345678901234567E+30').
std::string FormatNumber(ExactNumber& x);
// The fraction's text: '-1/3', '5'.
std::string FractionText(const ExactNumber& x);
// x with 3 decimals, rounded half away from zero from the exact fraction; a
// text longer than 24 characters is written with an exponent and as many
// significant digits as 24 characters hold ('3.3333333333333333E+24'). A
// value known only by its real half is written with an exponent and 5
// significant digits from 10^8 on, where its third decimal is not sure.
std::string DecimalText(const ExactNumber& x);
// The decimal text when it has at most 9 characters, else with an exponent
// and 5 significant digits ('1.2346E+05', '-1.2346E+05'): at most 11
// characters, for results that must fit a crowded row.
std::string CompactText(const ExactNumber& x);

// `value` in fixed-point notation with `decimals` places, rounded half away
// from zero, right-aligned in `width` characters (no padding for width 0),
// like Pascal's Str(value:width:decimals).
std::string FixedText(double value, int width, int decimals);

// DecimalDisplay off (for tests).
void ResetNumberText();

}  // namespace exact
