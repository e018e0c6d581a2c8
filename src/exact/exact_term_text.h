// The canonical text of an entered term: its value as a reduced fraction.
//   '2/4' -> '1/2'   '0,5' -> '1/2'   '-6/4' -> '-3/2'   '(2)^3' -> '8'
#pragma once
#include <string>
#include <string_view>

namespace exact {

// Evaluates `text` on exact fractions in lowest terms and prints the value
// ("0", "5", "-3/2"). On any error TermError is set and the entered text
// itself is returned: the parser's errors, DivisionByZero (position 0) for a
// divisor that is exactly zero, NumberOutOfRange (position 0) when the value's
// numerator or denominator does not fit in 32 bits (or an intermediate value
// not even in 254 bits), and
// CalculationFailed when the heap is full. Everything taken from the heap is
// given back.
std::string ExactTermText(std::string_view text);

}  // namespace exact
