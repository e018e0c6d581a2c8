/*
 * Solves small linear algebra problems exactly on rationals and turns results into floating point
 * as a last step. The vector helpers build on one another: norms and spanned areas come from the
 * dot product, and angles come from those squared quantities, so no root is taken before the final
 * conversion. Rank and SolveSquare eliminate with exact fractions and need no tolerance for zero.
 * Vectors passed together must have matching lengths, since nothing here checks them.
 */
#include "e2e/random_tasks_exact.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

namespace random_tasks {
namespace {

constexpr mp_bitcnt_t kFloatBits = 256;

mpf_class ToFloat(const mpq_class& q) {
  mpf_class f(0, kFloatBits);
  // Assignment keeps the precision f was constructed with, so the quotient is rounded to
  // kFloatBits.
  f = q;
  return f;
}

}  // namespace

QVec Add(const QVec& a, const QVec& b) {
  QVec out(a.size());
  for (size_t i = 0; i < a.size(); ++i) out[i] = a[i] + b[i];
  return out;
}

QVec Sub(const QVec& a, const QVec& b) {
  QVec out(a.size());
  for (size_t i = 0; i < a.size(); ++i) out[i] = a[i] - b[i];
  return out;
}

QVec Scale(const mpq_class& k, const QVec& a) {
  QVec out(a.size());
  for (size_t i = 0; i < a.size(); ++i) out[i] = k * a[i];
  return out;
}

mpq_class Dot(const QVec& a, const QVec& b) {
  mpq_class sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += a[i] * b[i];
  return sum;
}

mpq_class Norm2(const QVec& a) { return Dot(a, a); }

QVec Cross(const QVec& a, const QVec& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

mpq_class Cross2(const QVec& a, const QVec& b) { return a[0] * b[1] - a[1] * b[0]; }

mpq_class SpanNorm2(const QVec& a, const QVec& b) {
  const mpq_class dot = Dot(a, b);
  return Norm2(a) * Norm2(b) - dot * dot;
}

bool IsZero(const QVec& a) {
  for (const mpq_class& x : a) {
    if (x != 0) return false;
  }
  return true;
}

QVec ZeroVec(int n) { return QVec(static_cast<size_t>(n), mpq_class(0)); }

int Rank(std::vector<QVec> v) {
  int rank = 0;
  const size_t columns = v.empty() ? 0 : v[0].size();
  for (size_t c = 0; c < columns && rank < static_cast<int>(v.size()); ++c) {
    // Exact arithmetic lets the first non-zero entry serve as pivot; size is irrelevant. For (1,
    // 2), (2, 4) the factor is 2, the second row becomes (0, 0), column 1 has no pivot and the
    // rank is 1.
    size_t pivot = static_cast<size_t>(rank);
    while (pivot < v.size() && v[pivot][c] == 0) ++pivot;
    if (pivot == v.size()) continue;
    std::swap(v[pivot], v[static_cast<size_t>(rank)]);
    const QVec& top = v[static_cast<size_t>(rank)];
    for (size_t r = static_cast<size_t>(rank) + 1; r < v.size(); ++r) {
      const mpq_class factor = v[r][c] / top[c];
      for (size_t k = c; k < columns; ++k) v[r][k] -= factor * top[k];
    }
    ++rank;
  }
  return rank;
}

std::optional<QVec> SolveSquare(const std::vector<QVec>& columns, const QVec& rhs) {
  const size_t n = rhs.size();
  // Rows of the augmented matrix.
  std::vector<QVec> m(n, QVec(n + 1));
  for (size_t r = 0; r < n; ++r) {
    for (size_t c = 0; c < n; ++c) m[r][c] = columns[c][r];
    m[r][n] = rhs[r];
  }
  for (size_t c = 0; c < n; ++c) {
    size_t pivot = c;
    while (pivot < n && m[pivot][c] == 0) ++pivot;
    // A column without pivot means dependent columns, even if rhs could still be reached in many
    // ways.
    if (pivot == n) return std::nullopt;
    std::swap(m[pivot], m[c]);
    for (size_t r = 0; r < n; ++r) {
      // Clearing above the diagonal as well leaves one unknown per row, so no back substitution
      // follows.
      if (r == c || m[r][c] == 0) continue;
      const mpq_class factor = m[r][c] / m[c][c];
      for (size_t k = c; k <= n; ++k) m[r][k] -= factor * m[c][k];
    }
  }
  QVec x(n);
  for (size_t r = 0; r < n; ++r) x[r] = m[r][n] / m[r][r];
  return x;
}

// For (-2/3, 4/3) the lcm is 3, the integers are -2 and 4, and the gcd 2 turns into -2, giving (1,
// -2). A zero vector comes back unchanged, which avoids dividing by a zero gcd.
QVec PrimitiveInteger(const QVec& a) {
  mpz_class lcm = 1;
  for (const mpq_class& x : a) mpz_lcm(lcm.get_mpz_t(), lcm.get_mpz_t(), x.get_den_mpz_t());
  mpz_class gcd = 0;
  for (const mpq_class& x : a) {
    const mpz_class integer = x.get_num() * (lcm / x.get_den());
    mpz_gcd(gcd.get_mpz_t(), gcd.get_mpz_t(), integer.get_mpz_t());
  }
  if (gcd == 0) return a;
  for (const mpq_class& x : a) {
    if (x < 0) gcd = -gcd;
    if (x != 0) break;
  }
  QVec out(a.size());
  for (size_t i = 0; i < a.size(); ++i) out[i] = mpq_class(a[i].get_num() * (lcm / a[i].get_den()) / gcd);
  return out;
}

bool FitsInt32(const mpq_class& q) { return q.get_num().fits_sint_p() && q.get_den().fits_sint_p(); }

std::string FractionText(const mpq_class& q) {
  std::string text = q.get_num().get_str();
  if (q.get_den() != 1) text += "/" + q.get_den().get_str();
  return text;
}

mpf_class SquareRoot(const mpq_class& q) {
  mpf_class root(0, kFloatBits);
  root = sqrt(ToFloat(q));
  return root;
}

double AngleDegrees(const mpq_class& y2, const mpq_class& x2) {
  const double y = SquareRoot(y2).get_d();
  const double x = SquareRoot(x2).get_d();
  return std::atan2(y, x) * 180.0 / std::numbers::pi;
}

double AcuteAngle(const QVec& a, const QVec& b) {
  const mpq_class dot = Dot(a, b);
  // Squaring the dot product drops its sign: (1, 0) and (-1, 1) give atan2(1, 1), 45 degrees
  // instead of 135.
  return AngleDegrees(SpanNorm2(a, b), dot * dot);
}

}  // namespace random_tasks
