// A signed integer of 256 bits in two's complement: the numerators and
// denominators of exact fractions, wide enough for the intermediate values
// of the tasks' eliminations. Values within 128 bits take the machine's own
// 128-bit arithmetic; only larger ones go through the limbs.
#pragma once
#include <array>
#include <compare>
#include <cstdint>
#include <type_traits>

namespace exact {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 Unsigned128;

class Int256 {
 public:
  constexpr Int256() = default;
  template <class T>
  requires std::is_integral_v<T>
  constexpr Int256(T value) : Int256(static_cast<Int128>(value)) {}  // NOLINT: a number like any other
  constexpr Int256(Int128 value)                                     // NOLINT
      : limb_{static_cast<uint64_t>(value), static_cast<uint64_t>(static_cast<Unsigned128>(value) >> 64),
              value < 0 ? ~uint64_t{0} : 0, value < 0 ? ~uint64_t{0} : 0} {}

  // The low bits, as a cast to a narrower integer keeps them.
  template <class T>
  requires std::is_integral_v<T>
  explicit constexpr operator T() const { return static_cast<T>(limb_[0]); }
  bool FitsInt64() const;
  bool FitsInt128() const;
  Int128 ToInt128() const;  // the low 128 bits
  long double ToLongDouble() const;
  bool IsNegative() const { return (limb_[3] >> 63) != 0; }

  friend bool operator==(const Int256& a, const Int256& b) {
    return ((a.limb_[0] ^ b.limb_[0]) | (a.limb_[1] ^ b.limb_[1]) | (a.limb_[2] ^ b.limb_[2]) |
            (a.limb_[3] ^ b.limb_[3])) == 0;
  }
  friend std::strong_ordering operator<=>(const Int256& a, const Int256& b);

  Int256 operator-() const;
  // Sums and differences wrap at 2^256; the fractions keep far below that.
  friend Int256 operator+(const Int256& a, const Int256& b);
  friend Int256 operator-(const Int256& a, const Int256& b);
  // Truncating toward zero, the remainder with the sign of a; b is not 0.
  friend Int256 operator/(const Int256& a, const Int256& b);
  friend Int256 operator%(const Int256& a, const Int256& b);
  // Products wrap at 2^256: test with MultiplyWithin first.
  friend Int256 operator*(const Int256& a, const Int256& b);
  Int256& operator+=(const Int256& b) { return *this = *this + b; }
  Int256& operator-=(const Int256& b) { return *this = *this - b; }
  Int256& operator*=(const Int256& b) { return *this = *this * b; }
  Int256& operator/=(const Int256& b) { return *this = *this / b; }
  Int256& operator%=(const Int256& b) { return *this = *this % b; }
  Int256 operator<<(int bits) const;
  Int256 operator>>(int bits) const;  // of a non-negative value

  // |value| with its high bit free: a value of at most 255 bits.
  Int256 Magnitude() const { return IsNegative() ? -*this : *this; }
  int BitLength() const;      // of the magnitude
  bool Bit(int index) const;  // bit 0 to 255 of the two's complement

 private:
  std::array<uint64_t, 4> limb_{};  // least significant first
};

// a * b when its magnitude stays below 2^bits; false otherwise.
bool MultiplyWithin(const Int256& a, const Int256& b, int bits, Int256& product);
// Greatest common divisor of the magnitudes, never negative; Gcd(0, 0) = 0.
Int256 GcdOf(const Int256& a, const Int256& b);

}  // namespace exact
