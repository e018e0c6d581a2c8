// Points and directions of the spatial view: three reals x, y, z at indices 0 to 2.
#pragma once
#include <array>
#include <cmath>

namespace view {

using Vec3 = std::array<double, 3>;

inline Vec3 Add(const Vec3& a, const Vec3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
inline Vec3 Sub(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline Vec3 Scale(const Vec3& a, double k) { return {a[0] * k, a[1] * k, a[2] * k}; }
inline double Dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline double Length(const Vec3& a) { return std::sqrt(Dot(a, a)); }
// a + t·d
inline Vec3 PointAt(const Vec3& a, const Vec3& d, double t) { return Add(a, Scale(d, t)); }
// The determinant of the matrix with the rows a, b and c.
inline double Det(const Vec3& a, const Vec3& b, const Vec3& c) {
  return a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) + a[2] * (b[0] * c[1] - b[1] * c[0]);
}
inline Vec3 UnitVector(int axis) {
  Vec3 e{};
  e[static_cast<size_t>(axis)] = 1.0;
  return e;
}
inline bool IsOrigin(const Vec3& a) { return a[0] == 0.0 && a[1] == 0.0 && a[2] == 0.0; }

}  // namespace view
