// The numeric value of an entered term as an ExactNumber.
#pragma once
#include <string_view>

#include "exact/exact_number.h"

namespace exact {

// Parses and evaluates `text` with AddSub and MulDiv. On any error the result
// is 0 and TermError tells why: the parser's code and position, or
// ComputeValueFailed (position 0) for a divisor that IsZero or an exponent
// that is not a non-negative integer, or CalculationFailed when the heap is
// full. Everything taken from the heap is given back.
ExactNumber EvaluateTerm(std::string_view text);

}  // namespace exact
