// Exact fractions in 64 bits, independent of the program's exact numbers, to
// check the solver's results against.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "exact/exact_number.h"

namespace linalg_test {

// The operators return values in lowest terms with the sign in the numerator. Values written by
// hand should keep to this form, as equality and printing look at the two fields directly.
struct Rational {
  int64_t num = 0;
  int64_t den = 1;
};

// 6/-4 becomes -3/2, and 0/5 becomes 0/1. The divisor is 0 only for 0/0, which is turned into 0/1.
inline Rational Reduced(int64_t num, int64_t den) {
  if (den < 0) {
    num = -num;
    den = -den;
  }
  const int64_t divisor = std::gcd(num, den);
  return divisor == 0 ? Rational{0, 1} : Rational{num / divisor, den / divisor};
}

// The products are formed in 64 bits before reduction, so operands must be small enough for them
// to fit.
inline Rational operator+(Rational a, Rational b) { return Reduced(a.num * b.den + b.num * a.den, a.den * b.den); }
inline Rational operator-(Rational a, Rational b) { return Reduced(a.num * b.den - b.num * a.den, a.den * b.den); }
inline Rational operator*(Rational a, Rational b) { return Reduced(a.num * b.num, a.den * b.den); }
inline Rational operator/(Rational a, Rational b) { return Reduced(a.num * b.den, a.den * b.num); }
inline bool operator==(Rational a, Rational b) { return a.num == b.num && a.den == b.den; }

// Numerator and denominator must each fit 32 bits, and the denominator must not be 0.
inline exact::ExactNumber ToExact(Rational value) {
  return exact::ExactNumber{static_cast<int32_t>(value.num), static_cast<int32_t>(value.den),
                            static_cast<double>(value.num) / static_cast<double>(value.den)};
}

inline Rational FromExact(const exact::ExactNumber& value) {
  return Reduced(static_cast<int64_t>(value.numerator), static_cast<int64_t>(value.denominator));
}

using RationalMatrix = std::vector<std::vector<Rational>>;

// Rank of the first `columns` columns, by elimination with exact zero tests.
inline int Rank(RationalMatrix rows, int columns) {
  int rank = 0;
  for (int column = 0; column < columns && rank < static_cast<int>(rows.size()); ++column) {
    int pivot = rank;
    while (pivot < static_cast<int>(rows.size()) && rows[pivot][column].num == 0) ++pivot;
    // A column without a pivot adds nothing to the rank; the same row is tried with the next
    // column.
    if (pivot == static_cast<int>(rows.size())) continue;
    std::swap(rows[pivot], rows[rank]);
    for (size_t i = 0; i < rows.size(); ++i) {
      if (static_cast<int>(i) == rank || rows[i][column].num == 0) continue;
      const Rational factor = rows[i][column] / rows[rank][column];
      // Columns from `columns` on aren't updated, as they play no part in this rank.
      for (int j = 0; j < columns; ++j) rows[i][j] = rows[i][j] - factor * rows[rank][j];
    }
    ++rank;
  }
  return rank;
}

}  // namespace linalg_test
