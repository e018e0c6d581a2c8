// Texts of the real results that are no fractions, correctly rounded from
// their exact squares: distances (square roots) and angles.
#pragma once
#include <string>

#include "exact/exact_number.h"

namespace exact {

// The square root of `square` (>= 0) with 3 decimals, right-aligned in
// `width` characters; with an exponent when longer than 24 characters. A
// square without fraction is taken by its real half.
std::string SquareRootText(const ExactNumber& square, int width);

// The angle atan2(sqrt(opposite_squared), sqrt(adjacent_squared)) in degrees
// (0 to 90), not both 0, computed to 50 digits: as a real, and with 3
// decimals right-aligned in `width` characters.
double AngleDegrees(const ExactNumber& opposite_squared, const ExactNumber& adjacent_squared);
std::string AngleText(const ExactNumber& opposite_squared, const ExactNumber& adjacent_squared, int width);

}  // namespace exact
