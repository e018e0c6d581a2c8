// The random tasks of the whole-program tests: configurations of every
// kind and case (generic, or a special position built on purpose), drawn in
// a range of numbers, and the large cases built by hand.
#include "e2e/random_tasks_cases.h"

namespace random_tasks {
namespace {

// A number in a field has at most 9 characters: 8 digits and a sign for a
// numerator, 9 digits for a denominator.
const mpz_class kTypedNumeratorLimit = 100000000;
const mpz_class kTypedDenominatorLimit = 1000000000;
constexpr int kMaxTries = 60;
// Shares of cases, in percent.
constexpr int kDecimalsPercent = 25;
constexpr int kSwitchPercent = 20;

// --- Random numbers ---

// The wide range without fractions, for constructions whose fractions grow too long.
constexpr RangeSpec kWideIntegers{"wide", 1000, 1, 1000, 0, 8};
// The edge range's integers only, for constructions whose fractions grow too long.
constexpr RangeSpec kEdgeIntegers{"edge", 1000000, 1, 1000000, 0, 6};

// A number of the edge range: an integer up to ±10^6, a fraction with a
// denominator up to 10^4, a decimal of up to 3 places, or a square or cube
// of a fraction.
mpq_class DrawEdge(Rng& rng, const RangeSpec& r) {
  switch (rng.Int(0, 9)) {
    case 0:
    case 1: {
      mpz_class places;
      mpz_ui_pow_ui(places.get_mpz_t(), 10, static_cast<unsigned long>(rng.Int(1, 3)));
      mpq_class x(rng.Int(-r.max_integer * 10, r.max_integer * 10), places);
      x.canonicalize();
      return x;
    }
    case 2: {
      mpq_class base(rng.Int(-99, 99), rng.Int(1, 99));
      base.canonicalize();
      return rng.Chance(50) ? mpq_class(base * base) : mpq_class(base * base * base);
    }
    default: break;
  }
  if (!rng.Chance(r.fraction_percent)) return mpq_class(rng.Int(-r.max_integer, r.max_integer));
  mpq_class x(rng.Int(-r.max_numerator, r.max_numerator), rng.Int(2, r.max_denominator));
  x.canonicalize();
  return x;
}

mpq_class Draw(Rng& rng, const RangeSpec& r) {
  if (rng.Chance(r.zero_percent)) return 0;
  if (r.edge) return DrawEdge(rng, r);
  if (!rng.Chance(r.fraction_percent)) return mpq_class(rng.Int(-r.max_integer, r.max_integer));
  const int64_t q = rng.Int(2, r.max_denominator);
  const int64_t bound = r.max_numerator != 0 ? r.max_numerator : r.max_integer * q;
  mpq_class x(rng.Int(-bound, bound), q);
  x.canonicalize();
  return x;
}

mpq_class DrawNonZero(Rng& rng, const RangeSpec& r) {
  for (;;) {
    const mpq_class x = Draw(rng, r);
    if (x != 0) return x;
  }
}

// A multiplier that ties two objects together: small in either range.
mpq_class Factor(Rng& rng) { return rng.Chance(50) ? mpq_class(1) : DrawNonZero(rng, kSchool); }

// A small multiplier that moves an object a little out of a special position.
mpq_class Tiny(Rng& rng) { return mpq_class(rng.Chance(50) ? 1 : -1, rng.Int(1000, 10000)); }

QVec Vec(Rng& rng, const RangeSpec& r, int n) {
  QVec v;
  for (int i = 0; i < n; ++i) v.push_back(Draw(rng, r));
  return v;
}

QVec NonZeroVec(Rng& rng, const RangeSpec& r, int n) {
  for (;;) {
    QVec v = Vec(rng, r, n);
    if (!IsZero(v)) return v;
  }
}

FieldGroup V(const QVec& values) { return {values, false}; }
FieldGroup E(const QVec& values) { return {values, true}; }

using Groups = std::vector<FieldGroup>;

Groups operator+(Groups a, const Groups& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// --- Lines in the plane and planes: geometry and how it is typed ---

// The line (n = 2) or plane (n = 3) through point with the normal; the
// directions span it.
struct FlatGeometry {
  QVec point, normal;
  std::vector<QVec> directions;
};

std::vector<QVec> DirectionsOf(const QVec& n) {
  if (n.size() == 2) return {QVec{-n[1], n[0]}};
  const std::vector<QVec> candidates = {{n[1], -n[0], 0}, {0, n[2], -n[1]}, {n[2], 0, -n[0]}};
  for (size_t i = 0; i < 3; ++i) {
    for (size_t j = i + 1; j < 3; ++j) {
      if (!IsZero(Cross(candidates[i], candidates[j]))) return {candidates[i], candidates[j]};
    }
  }
  return {};
}

FlatGeometry FlatThrough(const QVec& point, const QVec& normal) { return {point, normal, DirectionsOf(normal)}; }

QVec NormalOf(const std::vector<QVec>& directions) {
  if (directions.size() == 1) return {directions[0][1], -directions[0][0]};
  return Cross(directions[0], directions[1]);
}

// A non-zero vector along the flat.
QVec DirectionIn(Rng& rng, const FlatGeometry& f) {
  for (;;) {
    QVec d = ZeroVec(static_cast<int>(f.point.size()));
    for (const QVec& direction : f.directions) d = Add(d, Scale(rng.Chance(25) ? 0 : Factor(rng), direction));
    if (!IsZero(d)) return d;
  }
}

QVec PointOn(Rng& rng, const FlatGeometry& f) {
  QVec p = f.point;
  for (const QVec& direction : f.directions) p = Add(p, Scale(rng.Chance(30) ? 0 : Factor(rng), direction));
  return p;
}

QVec PointOff(Rng& rng, const FlatGeometry& f) { return Add(PointOn(rng, f), Scale(Factor(rng), f.normal)); }

// A random line or plane typed in the form, drawn in that form's own terms.
FlatGeometry RandomFlat(Rng& rng, const RangeSpec& r, int n, Form form, Groups& groups) {
  for (;;) {
    if (form == Form::kVector) {
      const QVec p = Vec(rng, r, n);
      std::vector<QVec> directions;
      for (int i = 1; i < n; ++i) directions.push_back(NonZeroVec(rng, r, n));
      if (IsZero(NormalOf(directions))) continue;
      groups = groups + Groups{V(p)};
      for (const QVec& d : directions) groups.push_back(V(d));
      return {p, NormalOf(directions), directions};
    }
    const QVec normal = NonZeroVec(rng, r, n);
    if (form == Form::kNormal) {
      const QVec p = Vec(rng, r, n);
      groups = groups + Groups{V(p), V(normal)};
      return FlatThrough(p, normal);
    }
    const mpq_class constant = Draw(rng, r);
    QVec equation = normal;
    equation.push_back(constant);
    groups.push_back(E(equation));
    size_t k = 0;
    while (normal[k] == 0) ++k;
    QVec p = ZeroVec(n);
    p[k] = constant / normal[k];
    return FlatThrough(p, normal);
  }
}

// How a given flat is typed in the form.
Groups FlatEntry(Rng& rng, const FlatGeometry& f, Form form) {
  if (form == Form::kCoordinate) {
    const mpq_class k = Factor(rng);
    QVec equation = Scale(k, f.normal);
    equation.push_back(k * Dot(f.normal, f.point));
    return {E(equation)};
  }
  if (form == Form::kNormal) return {V(f.point), V(Scale(Factor(rng), f.normal))};
  Groups groups = {V(f.point)};
  if (f.directions.size() == 1) return groups + Groups{V(Scale(Factor(rng), f.directions[0]))};
  const QVec r = Scale(Factor(rng), f.directions[0]);
  const QVec s = Add(Scale(Factor(rng), f.directions[1]), Scale(rng.Chance(50) ? 0 : Factor(rng), r));
  return rng.Chance(50) ? groups + Groups{V(r), V(s)} : groups + Groups{V(s), V(r)};
}

// A first line or plane without direction: zero direction, dependent
// directions, no coefficients or a zero normal.
Groups DegenerateFlat(Rng& rng, const RangeSpec& r, int n, Form form) {
  if (form == Form::kCoordinate) {
    QVec equation = ZeroVec(n);
    equation.push_back(Draw(rng, r));
    return {E(equation)};
  }
  const QVec p = Vec(rng, r, n);
  if (form == Form::kNormal || n == 2) return {V(p), V(ZeroVec(n))};
  const QVec d = NonZeroVec(rng, r, n);
  switch (rng.Int(0, 3)) {
    case 0: return {V(p), V(ZeroVec(n)), V(ZeroVec(n))};
    case 1: return {V(p), V(d), V(ZeroVec(n))};
    case 2: return {V(p), V(ZeroVec(n)), V(d)};
    default: return {V(p), V(d), V(Scale(Factor(rng), d))};
  }
}

// A single point as the second object: no direction, or a zero normal.
Groups PointEntry(const QVec& q, Form form) {
  const int n = static_cast<int>(q.size());
  if (form == Form::kNormal || n == 2) return {V(q), V(ZeroVec(n))};
  return {V(q), V(ZeroVec(n)), V(ZeroVec(n))};
}

// --- Configurations ---

struct Setting {
  int dimension;
  Form form;
  const RangeSpec& range;
};

using Maker = Groups (*)(Rng&, const Setting&);

enum FormSet { kVectorOnly = 1, kCoordinateOnly = 2, kAllForms = 7, kPointForms = 5 };

struct Config {
  const char* name;
  int weight;
  int forms;  // FormSet bits by Form
  Maker make;
};

// Task 1.
Groups DependenceGeneric(Rng& rng, const Setting& s) {
  Groups g;
  const int count = s.dimension == 2 ? 2 : static_cast<int>(rng.Int(2, 3));
  for (int i = 0; i < count; ++i) g.push_back(V(Vec(rng, s.range, s.dimension)));
  return g;
}

Groups DependenceMultiple(Rng& rng, const Setting& s) {
  const QVec a = NonZeroVec(rng, s.range, s.dimension);
  Groups g = {V(a), V(Scale(Factor(rng), a))};
  if (s.dimension == 3 && rng.Chance(50)) g.insert(g.begin() + rng.Int(0, 2), V(Vec(rng, s.range, 3)));
  return g;
}

Groups DependenceCombination(Rng& rng, const Setting& s) {
  const QVec a = NonZeroVec(rng, s.range, 3), b = NonZeroVec(rng, s.range, 3);
  Groups g = {V(a), V(b)};
  g.insert(g.begin() + rng.Int(0, 2), V(Add(Scale(Factor(rng), a), Scale(Factor(rng), b))));
  return g;
}

Groups DependenceZero(Rng& rng, const Setting& s) {
  Groups g = DependenceGeneric(rng, s);
  g[static_cast<size_t>(rng.Int(0, static_cast<int64_t>(g.size()) - 1))] = V(ZeroVec(s.dimension));
  return g;
}

const std::vector<Config> kDependencePlane = {
    {"generic", 3, kVectorOnly, DependenceGeneric},
    {"multiple", 2, kVectorOnly, DependenceMultiple},
    {"zero vector", 1, kVectorOnly, DependenceZero},
};

const std::vector<Config> kDependenceSpace = {
    {"generic", 3, kVectorOnly, DependenceGeneric},
    {"multiple", 2, kVectorOnly, DependenceMultiple},
    {"combination of two", 2, kVectorOnly, DependenceCombination},
    {"zero vector", 1, kVectorOnly, DependenceZero},
};

// Task 2: the basis vectors, then the vector to decompose.
Groups RandomBasis(Rng& rng, const Setting& s) {
  Groups g;
  for (int i = 0; i < s.dimension; ++i) g.push_back(V(NonZeroVec(rng, s.range, s.dimension)));
  return g;
}

Groups DecompositionGeneric(Rng& rng, const Setting& s) {
  return RandomBasis(rng, s) + Groups{V(Vec(rng, s.range, s.dimension))};
}

Groups DecompositionCombination(Rng& rng, const Setting& s) {
  Groups g = RandomBasis(rng, s);
  QVec target = ZeroVec(s.dimension);
  for (const FieldGroup& b : g) target = Add(target, Scale(rng.Chance(20) ? 0 : Factor(rng), b.values));
  return g + Groups{V(target)};
}

Groups DecompositionBasisVector(Rng& rng, const Setting& s) {
  Groups g = RandomBasis(rng, s);
  return g + Groups{g[static_cast<size_t>(rng.Int(0, s.dimension - 1))]};
}

Groups DecompositionZero(Rng& rng, const Setting& s) { return RandomBasis(rng, s) + Groups{V(ZeroVec(s.dimension))}; }

Groups DecompositionDependent(Rng& rng, const Setting& s) {
  Groups g = RandomBasis(rng, s);
  QVec dependent = ZeroVec(s.dimension);
  for (size_t i = 1; i < g.size(); ++i)
    dependent = Add(dependent, Scale(rng.Chance(30) ? 0 : Factor(rng), g[i].values));
  g[0] = V(dependent);
  std::swap(g[0], g[static_cast<size_t>(rng.Int(0, s.dimension - 1))]);
  return g + Groups{V(Vec(rng, s.range, s.dimension))};
}

const std::vector<Config> kDecomposition = {
    {"generic", 3, kVectorOnly, DecompositionGeneric},
    {"combination", 2, kVectorOnly, DecompositionCombination},
    {"basis vector", 1, kVectorOnly, DecompositionBasisVector},
    {"zero vector", 1, kVectorOnly, DecompositionZero},
    {"dependent basis", 2, kVectorOnly, DecompositionDependent},
};

// Task 3 in space: P, u, Q, v.
Groups LinesSpaceGeneric(Rng& rng, const Setting& s) {
  return {V(Vec(rng, s.range, 3)), V(NonZeroVec(rng, s.range, 3)), V(Vec(rng, s.range, 3)),
          V(NonZeroVec(rng, s.range, 3))};
}

Groups LinesSpaceIntersecting(Rng& rng, const Setting& s) {
  const QVec x = Vec(rng, s.range, 3), u = NonZeroVec(rng, s.range, 3), v = NonZeroVec(rng, s.range, 3);
  return {V(Add(x, Scale(Factor(rng), u))), V(u), V(Add(x, Scale(Factor(rng), v))), V(v)};
}

// v perpendicular to u; through a common point or, when skew, at a distance along u × v.
Groups PerpendicularLines(Rng& rng, const Setting& s, bool skew) {
  const QVec x = Vec(rng, s.range, 3), u = NonZeroVec(rng, s.range, 3);
  QVec v;
  do v = Scale(Factor(rng), Cross(u, NonZeroVec(rng, s.range, 3)));
  while (IsZero(v));
  QVec q = Add(x, Scale(Factor(rng), v));
  if (skew) q = Add(q, Scale(Factor(rng), Cross(u, v)));
  return {V(Add(x, Scale(Factor(rng), u))), V(u), V(q), V(v)};
}

Groups LinesSpacePerpendicular(Rng& rng, const Setting& s) { return PerpendicularLines(rng, s, false); }
Groups LinesSpacePerpendicularSkew(Rng& rng, const Setting& s) { return PerpendicularLines(rng, s, true); }

Groups LinesSpaceParallel(Rng& rng, const Setting& s, bool identical) {
  const QVec p = Vec(rng, s.range, 3), u = NonZeroVec(rng, s.range, 3);
  QVec q = Add(p, Scale(Factor(rng), u));
  if (!identical) {
    QVec off;
    do off = Cross(u, NonZeroVec(rng, s.range, 3));
    while (IsZero(off));
    q = Add(q, Scale(Factor(rng), off));
  }
  return {V(p), V(u), V(q), V(Scale(Factor(rng), u))};
}

Groups LinesSpaceParallelOff(Rng& rng, const Setting& s) { return LinesSpaceParallel(rng, s, false); }
Groups LinesSpaceIdentical(Rng& rng, const Setting& s) { return LinesSpaceParallel(rng, s, true); }

Groups LinesSpacePoint(Rng& rng, const Setting& s) {
  return {V(Vec(rng, s.range, 3)), V(NonZeroVec(rng, s.range, 3)), V(Vec(rng, s.range, 3)), V(ZeroVec(3))};
}

Groups LinesSpacePointOn(Rng& rng, const Setting& s) {
  const QVec p = Vec(rng, s.range, 3), u = NonZeroVec(rng, s.range, 3);
  return {V(p), V(u), V(Add(p, Scale(Factor(rng), u))), V(ZeroVec(3))};
}

// Directions that differ by a tiny multiple of a third vector.
Groups LinesSpaceNearlyParallel(Rng& rng, const Setting& s) {
  const QVec u = NonZeroVec(rng, s.range, 3);
  QVec v;
  do v = Add(u, Scale(Tiny(rng), NonZeroVec(rng, s.range, 3)));
  while (IsZero(v));
  return {V(Vec(rng, s.range, 3)), V(u), V(Vec(rng, s.range, 3)), V(v)};
}

// A point a tiny step away from the line.
Groups LinesSpacePointClose(Rng& rng, const Setting& s) {
  const QVec p = Vec(rng, s.range, 3), u = NonZeroVec(rng, s.range, 3);
  const QVec off = Scale(Tiny(rng), Cross(u, NonZeroVec(rng, s.range, 3)));
  return {V(p), V(u), V(Add(Add(p, Scale(Factor(rng), u)), off)), V(ZeroVec(3))};
}

Groups LinesSpaceNoDirection(Rng& rng, const Setting& s) {
  return {V(Vec(rng, s.range, 3)), V(ZeroVec(3)), V(Vec(rng, s.range, 3)), V(Vec(rng, s.range, 3))};
}

const std::vector<Config> kLinesSpace = {
    {"generic", 3, kVectorOnly, LinesSpaceGeneric},
    {"intersecting", 2, kVectorOnly, LinesSpaceIntersecting},
    {"perpendicular intersecting", 1, kVectorOnly, LinesSpacePerpendicular},
    {"perpendicular skew", 1, kVectorOnly, LinesSpacePerpendicularSkew},
    {"parallel", 2, kVectorOnly, LinesSpaceParallelOff},
    {"identical", 2, kVectorOnly, LinesSpaceIdentical},
    {"point", 1, kVectorOnly, LinesSpacePoint},
    {"point on the line", 1, kVectorOnly, LinesSpacePointOn},
    {"zero first direction", 1, kVectorOnly, LinesSpaceNoDirection},
    {"nearly parallel", 1, kVectorOnly, LinesSpaceNearlyParallel},
    {"point close to the line", 1, kVectorOnly, LinesSpacePointClose},
};

// Two flats: task 3 in the plane (lines) and task 5 (planes).
Groups FlatsGeneric(Rng& rng, const Setting& s) {
  Groups g;
  RandomFlat(rng, s.range, s.dimension, s.form, g);
  RandomFlat(rng, s.range, s.dimension, s.form, g);
  return g;
}

Groups FlatsPerpendicular(Rng& rng, const Setting& s) {
  Groups g;
  const FlatGeometry first = RandomFlat(rng, s.range, s.dimension, s.form, g);
  return g + FlatEntry(rng, FlatThrough(Vec(rng, s.range, s.dimension), DirectionIn(rng, first)), s.form);
}

Groups FlatsParallel(Rng& rng, const Setting& s) {
  Groups g;
  const FlatGeometry first = RandomFlat(rng, s.range, s.dimension, s.form, g);
  return g + FlatEntry(rng, FlatThrough(PointOff(rng, first), first.normal), s.form);
}

Groups FlatsIdentical(Rng& rng, const Setting& s) {
  Groups g;
  const FlatGeometry first = RandomFlat(rng, s.range, s.dimension, s.form, g);
  return g + FlatEntry(rng, FlatThrough(PointOn(rng, first), first.normal), s.form);
}

// A normal that differs from the first one by a tiny multiple of another vector.
Groups FlatsNearlyParallel(Rng& rng, const Setting& s) {
  Groups g;
  const FlatGeometry first = RandomFlat(rng, s.range, s.dimension, s.form, g);
  QVec normal;
  do normal = Add(first.normal, Scale(Tiny(rng), NonZeroVec(rng, s.range, s.dimension)));
  while (IsZero(normal));
  return g + FlatEntry(rng, FlatThrough(Vec(rng, s.range, s.dimension), normal), s.form);
}

// A point a tiny distance away from the flat: a step of Tiny / |n| along n.
QVec PointClose(Rng& rng, const FlatGeometry& f) {
  return Add(PointOn(rng, f), Scale(Tiny(rng) / Norm2(f.normal), f.normal));
}

Groups FlatAndPointClose(Rng& rng, const Setting& s) {
  Groups g;
  const FlatGeometry first = RandomFlat(rng, s.range, s.dimension, s.form, g);
  return g + PointEntry(PointClose(rng, first), s.form);
}

Groups FlatAndPoint(Rng& rng, const Setting& s) {
  Groups g;
  RandomFlat(rng, s.range, s.dimension, s.form, g);
  return g + PointEntry(Vec(rng, s.range, s.dimension), s.form);
}

Groups FlatAndPointOn(Rng& rng, const Setting& s) {
  Groups g;
  const FlatGeometry first = RandomFlat(rng, s.range, s.dimension, s.form, g);
  return g + PointEntry(PointOn(rng, first), s.form);
}

Groups FlatsFirstDegenerate(Rng& rng, const Setting& s) {
  Groups g = DegenerateFlat(rng, s.range, s.dimension, s.form);
  RandomFlat(rng, s.range, s.dimension, s.form, g);
  return g;
}

Groups FlatsSecondWithoutCoefficients(Rng& rng, const Setting& s) {
  Groups g;
  RandomFlat(rng, s.range, s.dimension, s.form, g);
  return g + DegenerateFlat(rng, s.range, s.dimension, Form::kCoordinate);
}

// Second plane of task 5 with dependent directions, not both zero.
Groups PlanesSecondDependent(Rng& rng, const Setting& s) {
  Groups g;
  RandomFlat(rng, s.range, 3, s.form, g);
  for (;;) {
    const Groups second = DegenerateFlat(rng, s.range, 3, Form::kVector);
    if (!IsZero(second[1].values) || !IsZero(second[2].values)) return g + second;
  }
}

const std::vector<Config> kLinesPlane = {
    {"generic", 3, kAllForms, FlatsGeneric},
    {"perpendicular", 1, kAllForms, FlatsPerpendicular},
    {"parallel", 2, kAllForms, FlatsParallel},
    {"identical", 2, kAllForms, FlatsIdentical},
    {"point", 1, kPointForms, FlatAndPoint},
    {"point on the line", 1, kPointForms, FlatAndPointOn},
    {"zero first direction", 1, kAllForms, FlatsFirstDegenerate},
    {"nearly parallel", 1, kAllForms, FlatsNearlyParallel},
    {"point close to the line", 1, kPointForms, FlatAndPointClose},
    {"second without coefficients", 1, kCoordinateOnly, FlatsSecondWithoutCoefficients},
};

const std::vector<Config> kPlanes = {
    {"generic", 3, kAllForms, FlatsGeneric},
    {"perpendicular", 1, kAllForms, FlatsPerpendicular},
    {"parallel", 2, kAllForms, FlatsParallel},
    {"identical", 2, kAllForms, FlatsIdentical},
    {"point", 1, kPointForms, FlatAndPoint},
    {"point on the plane", 1, kPointForms, FlatAndPointOn},
    {"nearly parallel", 1, kAllForms, FlatsNearlyParallel},
    {"point close to the plane", 1, kPointForms, FlatAndPointClose},
    {"first dependent", 1, kAllForms, FlatsFirstDegenerate},
    {"second dependent", 1, kVectorOnly, PlanesSecondDependent},
    {"second without coefficients", 1, kCoordinateOnly, FlatsSecondWithoutCoefficients},
};

// Task 4: the plane, then the line Q, t.
Groups LinePlane(Rng& rng, const Setting& s, int kind) {
  Groups g;
  const FlatGeometry plane = RandomFlat(rng, s.range, 3, s.form, g);
  switch (kind) {
    case 0:  // generic
      return g + Groups{V(Vec(rng, s.range, 3)), V(NonZeroVec(rng, s.range, 3))};
    case 1:  // perpendicular to the plane
      return g + Groups{V(Vec(rng, s.range, 3)), V(Scale(Factor(rng), plane.normal))};
    case 2:  // parallel to the plane
      return g + Groups{V(PointOff(rng, plane)), V(DirectionIn(rng, plane))};
    case 3:  // in the plane
      return g + Groups{V(PointOn(rng, plane)), V(DirectionIn(rng, plane))};
    case 4:  // a point
      return g + Groups{V(Vec(rng, s.range, 3)), V(ZeroVec(3))};
    case 6:  // nearly parallel to the plane
      return g + Groups{V(PointOff(rng, plane)), V(Add(DirectionIn(rng, plane), Scale(Tiny(rng), plane.normal)))};
    case 7:  // a point close to the plane
      return g + Groups{V(PointClose(rng, plane)), V(ZeroVec(3))};
    default:  // a point in the plane
      return g + Groups{V(PointOn(rng, plane)), V(ZeroVec(3))};
  }
}

Groups LinePlaneGeneric(Rng& rng, const Setting& s) { return LinePlane(rng, s, 0); }
Groups LinePlanePerpendicular(Rng& rng, const Setting& s) { return LinePlane(rng, s, 1); }
Groups LinePlaneParallel(Rng& rng, const Setting& s) { return LinePlane(rng, s, 2); }
Groups LinePlaneContained(Rng& rng, const Setting& s) { return LinePlane(rng, s, 3); }
Groups LinePlanePoint(Rng& rng, const Setting& s) { return LinePlane(rng, s, 4); }
Groups LinePlanePointOn(Rng& rng, const Setting& s) { return LinePlane(rng, s, 5); }
Groups LinePlaneNearlyParallel(Rng& rng, const Setting& s) { return LinePlane(rng, s, 6); }
Groups LinePlanePointClose(Rng& rng, const Setting& s) { return LinePlane(rng, s, 7); }

Groups LinePlaneDependent(Rng& rng, const Setting& s) {
  return DegenerateFlat(rng, s.range, 3, s.form) + Groups{V(Vec(rng, s.range, 3)), V(NonZeroVec(rng, s.range, 3))};
}

const std::vector<Config> kLineAndPlane = {
    {"generic", 3, kAllForms, LinePlaneGeneric},
    {"perpendicular", 1, kAllForms, LinePlanePerpendicular},
    {"parallel", 2, kAllForms, LinePlaneParallel},
    {"contained", 2, kAllForms, LinePlaneContained},
    {"point", 1, kAllForms, LinePlanePoint},
    {"point in the plane", 1, kAllForms, LinePlanePointOn},
    {"nearly parallel", 1, kAllForms, LinePlaneNearlyParallel},
    {"point close to the plane", 1, kAllForms, LinePlanePointClose},
    {"dependent directions", 1, kAllForms, LinePlaneDependent},
};

// --- The large cases, built by hand ---

QVec Ints(std::initializer_list<long> values) {
  QVec v;
  for (long x : values) v.push_back(mpq_class(x));
  return v;
}

Case Large(int task, int dimension, Form form, const char* config, Groups groups, bool press_z = false) {
  Case c;
  c.task = task;
  c.dimension = dimension;
  c.form = form;
  c.groups = std::move(groups);
  c.press_z = press_z;
  c.range = "large";
  c.config = config;
  return c;
}

// --- Building the cases of a task ---

struct TaskPart {
  int dimension;
  const std::vector<Config>* configs;
};

std::vector<TaskPart> PartsOf(int task) {
  switch (task) {
    case 1: return {{2, &kDependencePlane}, {3, &kDependenceSpace}};
    case 2: return {{2, &kDecomposition}, {3, &kDecomposition}};
    case 3: return {{2, &kLinesPlane}, {3, &kLinesSpace}};
    case 4: return {{3, &kLineAndPlane}};
    default: return {{3, &kPlanes}};
  }
}

// Every field can be typed: its fraction fits the program's numbers and its term reader.
bool Typable(const Groups& groups) {
  for (const FieldGroup& g : groups) {
    for (const mpq_class& x : g.values) {
      if (abs(x.get_num()) >= kTypedNumeratorLimit || x.get_den() >= kTypedDenominatorLimit) return false;
    }
  }
  return true;
}

// A configuration that the form allows, by weight.
const Config& PickConfig(Rng& rng, const std::vector<Config>& configs, Form form) {
  const auto allowed = [&](const Config& c) { return (c.forms & (1 << static_cast<int>(form))) != 0; };
  int total = 0;
  for (const Config& c : configs) total += allowed(c) ? c.weight : 0;
  int pick = static_cast<int>(rng.Int(0, total - 1));
  for (const Config& c : configs) {
    if (!allowed(c)) continue;
    if (pick < c.weight) return c;
    pick -= c.weight;
  }
  return configs.back();
}

}  // namespace

bool HasForms(const Case& c) { return c.task >= 4 || (c.task == 3 && c.dimension == 2); }

std::vector<Case> LargeCases(int task) {
  constexpr long kBig = 99999999;
  const Form v = Form::kVector, k = Form::kCoordinate, n = Form::kNormal;
  switch (task) {
    case 1:
      return {
          Large(1, 3, v, "long independent", {V(Ints({1, 0, 0})), V(Ints({0, kBig, 1})), V(Ints({0, kBig - 1, 1}))}),
          Large(1, 2, v, "long independent", {V(Ints({kBig, 1})), V(Ints({kBig - 1, 1}))}),
          Large(1, 2, v, "long dependent", {V(Ints({1, kBig})), V({mpq_class(1, 2), mpq_class(kBig, 2)})}),
      };
    case 2:
      return {
          Large(2, 3, v, "long basis",
                {V(Ints({1, 0, 0})), V(Ints({0, kBig, 1})), V(Ints({0, 0, 1})), V(Ints({1, 1, 1}))}),
          Large(2, 2, v, "long basis", {V(Ints({kBig, 1})), V(Ints({1, 0})), V(Ints({0, 1}))}),
          Large(2, 2, v, "long basis", {V(Ints({kBig, 1})), V(Ints({kBig - 1, 1})), V(Ints({1, 0}))}, true),
      };
    case 3:
      return {
          Large(3, 3, v, "nearly parallel skew",
                {V(Ints({0, 0, 0})), V(Ints({kBig, 0, 1})), V(Ints({0, 1, 0})), V(Ints({kBig, 0, 0}))}),
          Large(3, 3, v, "nearly parallel intersecting",
                {V(Ints({0, 0, 0})), V(Ints({kBig, 0, 1})), V(Ints({0, 0, 0})), V(Ints({1, 0, 0}))}),
          Large(3, 2, k, "nearly parallel intersecting", {E(Ints({1, kBig, 0})), E(Ints({1, kBig - 1, 1}))}),
          Large(3, 2, v, "point far away", {V(Ints({0, 0})), V(Ints({1, 0})), V(Ints({kBig, kBig})), V(Ints({0, 0}))}),
      };
    case 4:
      return {
          Large(4, 3, k, "long direction", {E(Ints({0, 0, 1, 0})), V(Ints({0, 0, 1})), V(Ints({kBig, 0, 1}))}),
          Large(
              4, 3, v, "long direction",
              {V(Ints({0, 0, 0})), V(Ints({1, 0, 0})), V(Ints({0, 1, 0})), V(Ints({0, 0, 0})), V(Ints({kBig, 0, 1}))}),
          Large(4, 3, n, "long direction",
                {V(Ints({0, 0, 0})), V(Ints({0, 0, 1})), V(Ints({0, 0, 1})), V(Ints({kBig, 0, 1}))}, true),
      };
    default:
      return {
          Large(5, 3, v, "nearly parallel planes",
                {V(Ints({0, 0, 0})), V(Ints({1, 0, 0})), V(Ints({0, 1, 0})), V(Ints({0, 0, 0})), V(Ints({1, 0, 0})),
                 V(Ints({0, kBig, 1}))}),
          Large(5, 3, k, "nearly parallel planes", {E(Ints({0, 0, 1, 0})), E(Ints({0, -1, kBig, 0}))}),
          Large(5, 3, k, "parallel planes close together",
                {E(Ints({0, 0, 1, 0})), E({mpq_class(0), mpq_class(0), mpq_class(1), mpq_class(1, kBig)})}),
      };
  }
}

Case RandomCase(Rng& rng, int task, const RangeSpec& range) {
  const std::vector<TaskPart> parts = PartsOf(task);
  const TaskPart& part = parts[static_cast<size_t>(rng.Int(0, static_cast<int64_t>(parts.size()) - 1))];
  Case c;
  c.task = task;
  c.dimension = part.dimension;
  c.form = HasForms(c) ? static_cast<Form>(rng.Int(0, 2)) : Form::kVector;
  const Config& config = PickConfig(rng, *part.configs, c.form);
  c.range = range.name;
  c.config = config.name;
  // Constructions whose fractions grow too long to type are drawn again,
  // in their range, then with its integers only, then in the school range.
  for (int attempt = 0;; ++attempt) {
    const RangeSpec& integers = &range == &kEdge ? kEdgeIntegers : kWideIntegers;
    const RangeSpec& numbers = attempt < kMaxTries                             ? range
                               : attempt < 2 * kMaxTries && &range != &kSchool ? integers
                                                                               : kSchool;
    c.groups = config.make(rng, {c.dimension, c.form, numbers});
    if (Typable(c.groups)) break;
  }
  c.press_z = rng.Chance(kDecimalsPercent);
  // Switching the form after typing goes through the program's conversions;
  // a point or an object without direction would not survive them.
  const std::string outcome = Expect(c).outcome;
  if (HasForms(c) && &range == &kSchool && outcome != "point" && outcome != "invalid" && rng.Chance(kSwitchPercent)) {
    c.switches = static_cast<int>(rng.Int(1, 2));
  }
  return c;
}

}  // namespace random_tasks
