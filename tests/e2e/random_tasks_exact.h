// Exact vector algebra on GMP rationals for the randomized whole-program test:
// the test's own reference, independent of the program's arithmetic.
#pragma once
#include <gmpxx.h>

#include <optional>
#include <string>
#include <vector>

namespace random_tasks {

// A vector of 2 or 3 exact components.
using QVec = std::vector<mpq_class>;

QVec Add(const QVec& a, const QVec& b);
QVec Sub(const QVec& a, const QVec& b);
QVec Scale(const mpq_class& k, const QVec& a);
mpq_class Dot(const QVec& a, const QVec& b);
mpq_class Norm2(const QVec& a);
// The cross product of two vectors in space.
QVec Cross(const QVec& a, const QVec& b);
// a1 b2 - a2 b1 of two vectors in the plane.
mpq_class Cross2(const QVec& a, const QVec& b);
// |a|² |b|² - (a∙b)², the squared area spanned by a and b, in either dimension.
mpq_class SpanNorm2(const QVec& a, const QVec& b);
bool IsZero(const QVec& a);
QVec ZeroVec(int n);

// The rank of a list of vectors of equal length.
int Rank(std::vector<QVec> vectors);
// x with x1 c1 + … + xn cn = rhs for n columns of length n, if it is unique.
std::optional<QVec> SolveSquare(const std::vector<QVec>& columns, const QVec& rhs);

// The shortest integer multiple of a non-zero vector whose first non-zero
// component is positive.
QVec PrimitiveInteger(const QVec& a);

// Numerator and denominator of the reduced fraction fit in signed 32 bits.
bool FitsInt32(const mpq_class& q);
// "n" or "n/d" of the reduced fraction.
std::string FractionText(const mpq_class& q);

// Square root to 256 bits.
mpf_class SquareRoot(const mpq_class& q);
// atan2(√y2, √x2) in degrees, for y2, x2 ≥ 0 not both zero.
double AngleDegrees(const mpq_class& y2, const mpq_class& x2);
// The acute angle between the lines of directions a and b (0 to 90 degrees).
double AcuteAngle(const QVec& a, const QVec& b);

}  // namespace random_tasks
