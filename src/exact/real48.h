// The 6-byte real of the data files: byte 0 is the exponent biased by 129
// (0 means the value 0), bytes 1-5 a 39-bit fraction, least significant byte
// first, and the sign in bit 7 of byte 5.
//   value = (-1)^sign * (1 + fraction / 2^39) * 2^(exponent - 129)
// In memory the program computes with double, which is more precise.
#pragma once
#include <array>
#include <cstdint>

namespace exact {

using Real48 = std::array<uint8_t, 6>;

// Rounds the fraction to the nearest 39-bit value (halves away from zero).
// Values below 2^-128 in magnitude become 0; values beyond the largest 6-byte
// real and infinities become the largest value of their sign; NaN becomes 0.
Real48 ToReal48(double value);
// Exact: every 6-byte real is a double.
double FromReal48(const Real48& real);

}  // namespace exact
