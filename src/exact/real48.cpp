/*
 * Converts between double and the 6-byte real by moving bit fields. ToReal48 shifts the exponent
 * to the other bias, rounds the fraction and lets Pack lay out the bytes. FromReal48 takes them
 * apart and fills the missing fraction bits with zeros, so a real with a nonzero exponent byte
 * survives the way to double and back.
 */
#include "exact/real48.h"

#include <bit>
#include <cmath>

namespace exact {
namespace {

constexpr int kFractionBits = 39;
constexpr int kDoubleFractionBits = 52;
constexpr int kDroppedBits = kDoubleFractionBits - kFractionBits;
constexpr uint64_t kFractionMask = (uint64_t{1} << kFractionBits) - 1;
// A double's biased exponent minus this is the 6-byte real's (1023 - 129).
constexpr int kExponentShift = 894;
constexpr uint8_t kSignBit = 0x80;

Real48 Pack(int exponent, uint64_t fraction, bool negative) {
  Real48 real{};
  real[0] = static_cast<uint8_t>(exponent);
  for (int i = 0; i < 5; ++i) real[1 + i] = static_cast<uint8_t>(fraction >> (8 * i));
  // The fraction has only 39 bits, so bit 7 of the last byte is free for the sign.
  if (negative) real[5] |= kSignBit;
  return real;
}

}  // namespace

Real48 ToReal48(double value) {
  if (std::isnan(value) || value == 0.0) return Real48{};
  const bool negative = std::signbit(value);
  if (std::isinf(value)) return Pack(255, kFractionMask, negative);
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  // 1.0 has the biased exponent 1023 in a double and gets 129 here.
  int exponent = static_cast<int>((bits >> kDoubleFractionBits) & 0x7FF) - kExponentShift;
  const uint64_t double_fraction = bits & ((uint64_t{1} << kDoubleFractionBits) - 1);
  uint64_t fraction = (double_fraction + (uint64_t{1} << (kDroppedBits - 1))) >> kDroppedBits;
  if (fraction > kFractionMask) {  // rounded up to the next power of two
    fraction = 0;
    ++exponent;
  }
  // The range tests follow the rounding, because a carry can lift exponent 0 to 1 or 255 to 256.
  if (exponent < 1) return Real48{};  // also the double's subnormals
  if (exponent > 255) return Pack(255, kFractionMask, negative);
  return Pack(exponent, fraction, negative);
}

double FromReal48(const Real48& real) {
  if (real[0] == 0) return 0.0;
  uint64_t fraction = 0;
  for (int i = 4; i >= 0; --i) fraction = (fraction << 8) | real[1 + i];
  // Byte 5 brought the sign bit along; the mask removes it.
  fraction &= kFractionMask;
  const uint64_t sign = (real[5] & kSignBit) != 0 ? uint64_t{1} << 63 : 0;
  const uint64_t exponent = uint64_t{real[0]} + kExponentShift;
  return std::bit_cast<double>(sign | (exponent << kDoubleFractionBits) | (fraction << kDroppedBits));
}

}  // namespace exact
