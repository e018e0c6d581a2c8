// The exact sum of two fractions of 128 bits, computed in 256 bits: its
// intermediate products may need twice the bits of the reduced result.
#pragma once
#include "exact/exact_number.h"

namespace exact {

// a_numerator / a_denominator + (or - for op '-') b_numerator / b_denominator,
// both fractions in lowest terms with positive denominators below kWideLimit.
// False when the reduced sum does not stay below kWideLimit.
bool WideSum(WideInt a_numerator, WideInt a_denominator, WideInt b_numerator, WideInt b_denominator, char op,
             WideInt& numerator, WideInt& denominator);

}  // namespace exact
