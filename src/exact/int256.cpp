/*
 * Implements 256-bit two's complement arithmetic on four 64-bit limbs, lowest first. Division,
 * GcdOf and MultiplyWithin first try the machine's 64-bit or 128-bit arithmetic and turn to limbs
 * or single bits only for larger values. Signed division works on magnitudes and sets the signs
 * afterwards. Sums and products drop what leaves the top limb, so the sizes have to be bounded
 * beforehand, for products by MultiplyWithin.
 */
#include "exact/int256.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace exact {
namespace {

constexpr uint64_t kAllOnes = ~uint64_t{0};
constexpr Unsigned128 kLow64 = kAllOnes;

Unsigned128 MagnitudeOf(Int128 value) {
  // Subtracting from an unsigned zero also works for -2^127, whose negation would overflow as a
  // signed value.
  return value < 0 ? static_cast<Unsigned128>(0) - static_cast<Unsigned128>(value) : static_cast<Unsigned128>(value);
}

constexpr Int128 kInt128Min = static_cast<Int128>(Unsigned128{1} << 127);

// Both within 128 bits (and not the one quotient that leaves them): the
// machine's arithmetic serves.
bool BothSmall(const Int256& a, const Int256& b) {
  // The exception is -2^127 / -1 = 2^127, one more than an Int128 can hold.
  return a.FitsInt128() && b.FitsInt128() && !(a.ToInt128() == kInt128Min && b == -1);
}

bool Less(const Int256& a, const Int256& b) { return (a <=> b) < 0; }

// Quotient and remainder of two non-negative values, bit by bit.
void DivideMagnitudes(const Int256& a, const Int256& b, Int256& quotient, Int256& remainder) {
  // The results are cleared before a and b are read, so they must be separate objects. For 7 / 2
  // the remainder goes 1, 3 - 2 = 1, 3 - 2 = 1 and the quotient 0, 2, 3.
  quotient = 0;
  remainder = 0;
  for (int bit = a.BitLength() - 1; bit >= 0; --bit) {
    remainder = remainder << 1;
    if (a.Bit(bit)) remainder = remainder + 1;
    // The remainder was below b before it was doubled, so it is now below 2b and one subtraction
    // is enough.
    if (!Less(remainder, b)) {
      remainder = remainder - b;
      quotient = quotient + (Int256{1} << bit);
    }
  }
}

int TrailingZeros(const Int256& value) {
  int zeros = 0;
  Int256 rest = value;
  while (rest != 0 && (static_cast<uint64_t>(rest) & 1) == 0) {
    const auto low = static_cast<uint64_t>(rest);
    // __builtin_ctzll is undefined for 0, so an empty low limb counts as 64 zeros at once: 2^70
    // takes steps of 64 and 6.
    const int step = low == 0 ? 64 : __builtin_ctzll(low);
    rest = rest >> step;
    zeros += step;
  }
  return zeros;
}

}  // namespace

bool Int256::FitsInt64() const {
  // The upper limbs must repeat bit 63. 2^63 has that bit set but zeros above it, so it does not
  // fit.
  const uint64_t extension = (limb_[0] >> 63) != 0 ? kAllOnes : 0;
  return limb_[1] == extension && limb_[2] == extension && limb_[3] == extension;
}

bool Int256::FitsInt128() const {
  const uint64_t extension = (limb_[1] >> 63) != 0 ? kAllOnes : 0;
  return limb_[2] == extension && limb_[3] == extension;
}

Int128 Int256::ToInt128() const { return static_cast<Int128>((static_cast<Unsigned128>(limb_[1]) << 64) | limb_[0]); }

long double Int256::ToLongDouble() const {
  if (FitsInt64()) return static_cast<long double>(static_cast<int64_t>(limb_[0]));
  if (FitsInt128()) return static_cast<long double>(ToInt128());
  if (IsNegative()) return -(-*this).ToLongDouble();
  long double value = 0;
  // Horner's scheme from the top limb down, each step multiplying by 2^64. The limbs count as
  // unsigned here, which is why a negative value was negated first.
  for (int i = 3; i >= 0; --i)
    value = value * 18446744073709551616.0L + static_cast<long double>(limb_[static_cast<size_t>(i)]);
  return value;
}

std::strong_ordering operator<=>(const Int256& a, const Int256& b) {
  if (a.IsNegative() != b.IsNegative())
    return a.IsNegative() ? std::strong_ordering::less : std::strong_ordering::greater;
  // With equal signs the unsigned order of the limbs is the signed order too: -1 is all ones and
  // ranks above -2.
  for (int i = 3; i >= 0; --i) {
    const auto k = static_cast<size_t>(i);
    if (a.limb_[k] != b.limb_[k])
      return a.limb_[k] < b.limb_[k] ? std::strong_ordering::less : std::strong_ordering::greater;
  }
  return std::strong_ordering::equal;
}

Int256 Int256::operator-() const {
  Int256 negated;
  // Negation is complement plus one; -2^255 has no positive counterpart and comes back unchanged.
  for (size_t i = 0; i < 4; ++i) negated.limb_[i] = ~limb_[i];
  return negated + 1;
}

Int256 operator+(const Int256& a, const Int256& b) {
  Int256 sum;
  uint64_t carry = 0;
  for (size_t i = 0; i < 4; ++i) {
    const Unsigned128 part = static_cast<Unsigned128>(a.limb_[i]) + b.limb_[i] + carry;
    sum.limb_[i] = static_cast<uint64_t>(part);
    carry = static_cast<uint64_t>(part >> 64);
  }
  return sum;
}

Int256 operator-(const Int256& a, const Int256& b) {
  Int256 difference;
  uint64_t borrow = 0;
  for (size_t i = 0; i < 4; ++i) {
    const uint64_t part = a.limb_[i] - b.limb_[i];
    // A borrow arises when the limb of a is smaller, or when the limbs are equal and a borrow came
    // in: then part is 0 and the limb becomes all ones.
    const uint64_t next_borrow = (a.limb_[i] < b.limb_[i]) || (part < borrow) ? 1 : 0;
    difference.limb_[i] = part - borrow;
    borrow = next_borrow;
  }
  return difference;
}

Int256 operator*(const Int256& a, const Int256& b) {
  Int256 product;
  for (size_t i = 0; i < 4; ++i) {
    uint64_t carry = 0;
    // Columns past the fourth limb are left out, giving the product modulo 2^256, which is right
    // for negative factors as well.
    for (size_t j = 0; i + j < 4; ++j) {
      // The largest case, (2^64 - 1)^2 + 2 * (2^64 - 1), is exactly 2^128 - 1, so this sum cannot
      // overflow.
      const Unsigned128 part = static_cast<Unsigned128>(a.limb_[i]) * b.limb_[j] + product.limb_[i + j] + carry;
      product.limb_[i + j] = static_cast<uint64_t>(part);
      carry = static_cast<uint64_t>(part >> 64);
    }
  }
  return product;
}

Int256 operator/(const Int256& a, const Int256& b) {
  if (BothSmall(a, b)) return a.ToInt128() / b.ToInt128();
  Int256 quotient;
  Int256 remainder;
  DivideMagnitudes(a.Magnitude(), b.Magnitude(), quotient, remainder);
  // Negating the magnitude's quotient truncates toward zero: -7 / 2 gives -3, not -4.
  return a.IsNegative() != b.IsNegative() ? -quotient : quotient;
}

Int256 operator%(const Int256& a, const Int256& b) {
  if (BothSmall(a, b)) return a.ToInt128() % b.ToInt128();
  Int256 quotient;
  Int256 remainder;
  DivideMagnitudes(a.Magnitude(), b.Magnitude(), quotient, remainder);
  // The remainder follows the sign of a, so that a = quotient * b + remainder holds.
  return a.IsNegative() ? -remainder : remainder;
}

Int256 Int256::operator<<(int bits) const {
  Int256 shifted;
  for (int i = 3; i >= 0; --i) {
    // Whole limbs move first, then the remaining bits: a shift by 70 builds limb 2 from limb 1 <<
    // 6 and limb 0 >> 58.
    const int from = i - bits / 64;
    if (from < 0) continue;
    const int rest = bits % 64;
    uint64_t word = limb_[static_cast<size_t>(from)] << rest;
    // Without the test of rest a shift by a multiple of 64 would shift a word by 64, which is
    // undefined.
    if (rest != 0 && from > 0) word |= limb_[static_cast<size_t>(from - 1)] >> (64 - rest);
    shifted.limb_[static_cast<size_t>(i)] = word;
  }
  return shifted;
}

Int256 Int256::operator>>(int bits) const {
  Int256 shifted;
  for (int i = 0; i < 4; ++i) {
    const int from = i + bits / 64;
    if (from > 3) continue;
    const int rest = bits % 64;
    // Zeros enter at the top, not copies of the sign.
    uint64_t word = limb_[static_cast<size_t>(from)] >> rest;
    if (rest != 0 && from < 3) word |= limb_[static_cast<size_t>(from) + 1] << (64 - rest);
    shifted.limb_[static_cast<size_t>(i)] = word;
  }
  return shifted;
}

bool Int256::Bit(int index) const { return ((limb_[static_cast<size_t>(index / 64)] >> (index % 64)) & 1) != 0; }

int Int256::BitLength() const {
  if (FitsInt128()) {
    const Unsigned128 m = MagnitudeOf(ToInt128());
    const auto high = static_cast<uint64_t>(m >> 64);
    const auto low = static_cast<uint64_t>(m);
    // __builtin_clzll is undefined for 0, hence the tests. The value 5 has 61 leading zeros and
    // gives 3 bits; 0 gives 0.
    if (high != 0) return 128 - __builtin_clzll(high);
    return low == 0 ? 0 : 64 - __builtin_clzll(low);
  }
  const Int256 m = Magnitude();
  for (int i = 3; i >= 0; --i) {
    const uint64_t word = m.limb_[static_cast<size_t>(i)];
    if (word != 0) return 64 * i + 64 - __builtin_clzll(word);
  }
  return 0;
}

bool MultiplyWithin(const Int256& a, const Int256& b, int bits, Int256& product) {
  if (a.FitsInt64() && b.FitsInt64() && bits >= 126) {
    // Widening one factor first makes this a 128-bit multiplication, which two 64-bit values
    // cannot overflow.
    product = static_cast<Int128>(static_cast<int64_t>(a)) * static_cast<int64_t>(b);
    return true;
  }
  if (a == 0 || b == 0) {
    product = 0;
    return true;
  }
  // The product of magnitudes of m and n bits has m + n - 1 or m + n bits.
  const int length = a.BitLength() + b.BitLength();
  // Even the shorter possible length is too long. For 254 bits, factors of 128 and 128 bits are
  // refused here, while 128 and 127 bits are multiplied and measured below.
  if (length - 1 > bits) return false;
  if (length <= 126) {
    product = a.ToInt128() * b.ToInt128();
  } else {
    product = a * b;
  }
  // The product is already stored at this point, so it must not be used after a false result.
  return product.BitLength() <= bits && product.Magnitude().BitLength() <= bits;
}

Int256 GcdOf(const Int256& a, const Int256& b) {
  Int256 x = a.Magnitude();
  Int256 y = b.Magnitude();
  if (x.FitsInt128() && y.FitsInt128()) {
    Unsigned128 u = MagnitudeOf(x.ToInt128());
    Unsigned128 v = MagnitudeOf(y.ToInt128());
    // Euclid in 128 bits only while a value needs them; the rest in 64 bits.
    while (v != 0 && ((u | v) >> 64) != 0) {
      const Unsigned128 rest = u % v;
      u = v;
      v = rest;
    }
    if (v == 0) return static_cast<Int128>(u);
    // Both values are below 2^64 now, so the masks lose nothing.
    return static_cast<Int128>(std::gcd(static_cast<uint64_t>(u & kLow64), static_cast<uint64_t>(v & kLow64)));
  }
  // Beyond 128 bits: the binary algorithm, shifts and differences only.
  if (x == 0) return y;
  if (y == 0) return x;
  // The shared power of two is taken out here and put back at the end. On small numbers, 12 and 18
  // share one factor 2, the odd parts 3 and 9 lead to 3, and 3 << 1 is 6.
  const int common = std::min(TrailingZeros(x), TrailingZeros(y));
  x = x >> TrailingZeros(x);
  while (y != 0) {
    y = y >> TrailingZeros(y);
    // The smaller value stays in x, so the difference is not negative. Both are odd here, so it is
    // even and the next round shortens it.
    if (Less(y, x)) std::swap(x, y);
    y = y - x;
  }
  return x << common;
}

}  // namespace exact
