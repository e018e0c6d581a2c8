// Exact vectors of rationals, independent of the program's exact numbers, a
// fresh task state for the intersection tasks, and the keys that type
// objects into their forms.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>

#include "exact/number_text.h"
#include "form_keys.h"
#include "linalg/matrix.h"
#include "linalg/rational.h"
#include "screen/text_screen.h"
#include "tasks/task_state.h"
#include "tasks/vector_ops.h"
#include "test_support.h"

namespace geometry_test {

using linalg_test::Rational;
using R3 = std::array<Rational, 3>;

inline Rational Int(int64_t value) { return Rational{value, 1}; }
inline bool IsZero(Rational a) { return a.num == 0; }
inline double Real(Rational a) { return static_cast<double>(a.num) / static_cast<double>(a.den); }

inline R3 Make(int64_t x, int64_t y, int64_t z = 0) { return {Int(x), Int(y), Int(z)}; }
inline R3 operator+(const R3& a, const R3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
inline R3 operator-(const R3& a, const R3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline R3 operator*(Rational k, const R3& a) { return {k * a[0], k * a[1], k * a[2]}; }
inline Rational Dot(const R3& a, const R3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline R3 Cross(const R3& a, const R3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline bool IsZero(const R3& a) { return IsZero(a[0]) && IsZero(a[1]) && IsZero(a[2]); }
inline double Length(const R3& a) { return std::sqrt(Real(Dot(a, a))); }
inline bool operator==(const R3& a, const R3& b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }
// Two-dimensional cross product (z of the vectors in the plane z = 0).
inline Rational Cross2(const R3& a, const R3& b) { return a[0] * b[1] - a[1] * b[0]; }

inline constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;

// The acute angle between two directions, in degrees.
inline double AcuteAngle(const R3& a, const R3& b) {
  const double c = std::fabs(Real(Dot(a, b))) / (Length(a) * Length(b));
  return std::acos(std::min(1.0, c)) * kDegreesPerRadian;
}

inline exact::Vector ToVector(const R3& a, Rational fourth = Int(0)) {
  exact::Vector v{};
  for (size_t i = 0; i < 3; ++i) v[i] = linalg_test::ToExact(a[i]);
  v[3] = linalg_test::ToExact(fourth);
  return v;
}

inline R3 FromVector(const exact::Vector& v, int count = 3) {
  R3 out = Make(0, 0, 0);
  for (int i = 0; i < count; ++i) {
    const exact::ExactNumber& x = v[static_cast<size_t>(i)];
    EXPECT_FALSE(exact::FractionUnusable(x)) << "component " << i + 1;
    out[static_cast<size_t>(i)] = linalg_test::FromExact(x);
  }
  return out;
}

inline std::string Show(Rational a) {
  return a.den == 1 ? std::to_string(a.num) : std::to_string(a.num) + "/" + std::to_string(a.den);
}

inline std::string Show(const R3& a, int count = 3) {
  std::string out = "(";
  for (int i = 0; i < count; ++i) out += (i ? ", " : "") + Show(a[static_cast<size_t>(i)]);
  return out + ")";
}

// Components 1 to count of a vector as "a b c" fractions.
inline std::string Components(const exact::Vector& v, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    out += (i ? " " : "") + Show(linalg_test::FromExact(v[static_cast<size_t>(i)]));
  }
  return out;
}

// Small integers from -range to range, from the generator's raw output so
// that every standard library gives the same sequence.
inline int64_t SmallInt(std::mt19937& rng, int range) {
  return static_cast<int64_t>(rng() % static_cast<uint32_t>(2 * range + 1)) - range;
}
inline R3 RandomVector(std::mt19937& rng, int range, bool in_space = true) {
  return Make(SmallInt(rng, range), SmallInt(rng, range), in_space ? SmallInt(rng, range) : 0);
}
inline Rational NonZeroInt(std::mt19937& rng, int range) {
  int64_t k = 0;
  while (k == 0) k = SmallInt(rng, range);
  return Int(k);
}

// The distance written after "d =" somewhere on a row, as a number.
inline double DistanceOnRow(const std::string& row) {
  const size_t at = row.find("d =");
  if (at == std::string::npos) return -1;
  return std::stod(row.substr(at + 3));
}

class TaskTest : public testing_support::MachineTest {
 protected:
  void StartTask(int dimension, std::string_view script = "") {
    Start(script);
    tasks::Task.Dimension = static_cast<uint8_t>(dimension);
    tasks::Task.DimensionPlusOne = static_cast<uint8_t>(dimension + 1);
    linalg::SharedMatrix().kind = linalg::kAugmentedMatrix;
    linalg::SharedMatrix().rows = static_cast<uint8_t>(dimension);
    // No scene handed over yet.
    tasks::ShowSceneAndSave({}, 0);
  }
};

using testing_support::EquationKeys;
using testing_support::VectorKeys;

}  // namespace geometry_test
