// The randomized test's own judges on values worked out by hand: a wrong
// judge would blame the program for its own mistakes.
#include "e2e/random_tasks_oracle.h"

#include <gtest/gtest.h>

namespace random_tasks {
namespace {

// Builds the power as a GMP integer, so 10^30 is exact. A double could not hold it exactly, and
// the comparisons here are between exact rationals.
mpq_class PowerOfTen(unsigned long exponent) {
  mpz_class power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, exponent);
  return mpq_class(power);
}

// Each row pairs a text with an exact value and a display mode. CheckNumber returns an empty
// result when it accepts the text, so a row with right = false expects a complaint.
TEST(RandomTasksOracle, NumberTexts) {
  struct Row {
    const char* shown;
    mpq_class exact;
    Display display;
    bool right;
  };
  const Display f = Display::kFractions, d = Display::kDecimals, e = Display::kEither;
  // The same text can pass or fail by mode: 0.500 for 1/2 is refused under f but accepted under d
  // and e. At three places -1/10000 rounds to zero, and both signs of that zero pass. The exponent
  // rows tell rounding from truncation: 1.23456 at four places is 1.2346, so 1.2345 is refused.
  const Row rows[] = {
      {"1/2", mpq_class(1, 2), f, true},
      {"2/4", mpq_class(1, 2), f, false},
      {"0.500", mpq_class(1, 2), f, false},  // the fraction fits
      {"0.500", mpq_class(1, 2), d, true},
      {"0.500", mpq_class(1, 2), e, true},
      {"1/2", mpq_class(1, 2), d, false},
      {"-3/2", mpq_class(-3, 2), f, true},
      {"-1.500", mpq_class(-3, 2), d, true},
      {"0.333", mpq_class(1, 3), d, true},
      {"0.334", mpq_class(1, 3), d, false},
      {"0.063", mpq_class(1, 16), d, true},  // half away from zero
      {"0.062", mpq_class(1, 16), d, true},  // a value on the boundary may show either neighbour
      {"0.061", mpq_class(1, 16), d, false},
      {"-0.000", mpq_class(-1, 10000), d, true},
      {"0.000", mpq_class(-1, 10000), d, true},
      {"2147483647", mpq_class(2147483647), f, true},
      {"2147483648.000", mpq_class(2147483648.0), f, true},  // beyond 32 bits: decimals
      {"1/2147483648", mpq_class(1, 2147483648.0), f, false},
      {"1.0000E+30", PowerOfTen(30), f, true},  // too long for 3 places
      {"1.000E+30", PowerOfTen(30), f, false},  // fewer than 5 significant digits
      {"1.2346E+30", mpq_class(123456, 100000) * PowerOfTen(30), f, true},
      {"1.2345E+30", mpq_class(123456, 100000) * PowerOfTen(30), f, false},
      {"1.23456000000000000E+30", mpq_class(123456, 100000) * PowerOfTen(30), f, true},
      {"1.0000E+06", PowerOfTen(6), d, false},  // short enough for 3 places
      {"1000000.000", PowerOfTen(6), d, true},
      {"1,5", mpq_class(3, 2), d, false},
  };
  for (const Row& r : rows) {
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the message
    // names the text and the fraction.
    EXPECT_EQ(CheckNumber(r.shown, r.exact, r.display).empty(), r.right) << r.shown << " for " << FractionText(r.exact);
  }
}

TEST(RandomTasksOracle, DistancesAndAngles) {
  struct Row {
    const char* shown;
    // Distances are given squared because the square stays rational: a distance of √2 is stored as
    // exactly 2.
    mpq_class squared;
    bool right;
  };
  // A bare 0 passes for a distance of 0.0001, which vanishes at three places, but not for 0.001,
  // which three places can still show. √2 is 1.41421..., so 1.414 passes and 1.415 does not.
  const Row distances[] = {
      {"0", 0, true},
      {"0", mpq_class(1, 100000000), true},  // 0.0001
      {"0.000", mpq_class(1, 100000000), true},
      {"0", mpq_class(1, 1000000), false},  // 0.001
      {"0.001", mpq_class(1, 1000000), true},
      {"1.414", 2, true},
      {"1.415", 2, false},
      {"5.000", 25, true},
  };
  for (const Row& r : distances) EXPECT_EQ(CheckDistance(r.shown, r.squared).empty(), r.right) << r.shown;
  EXPECT_EQ(CheckAngle("90.000°", 90.0), "");
  EXPECT_EQ(CheckAngle("45.000°", AcuteAngle({1, 0}, {1, 1})), "");
  // The dot product is 1 and the lengths are √2 and √5, so the cosine is 1/√10 and the angle about
  // 71.565°.
  EXPECT_EQ(CheckAngle("71.565°", AcuteAngle({1, 1, 0}, {1, 0, -2})), "");
  // The degree sign is part of the expected text; the right number without it is refused.
  EXPECT_NE(CheckAngle("90.000", 90.0), "");
  EXPECT_NE(CheckAngle("89.999°", 90.0), "");
}

// For whole-number triples only; rows with fractional components write them out as mpq_class
// values.
QVec Q3(int a, int b, int c) { return {a, b, c}; }

// The groups must come in the order listed at Case, since nothing here checks or sorts them. The
// key presses and statistics fields keep their defaults, so no "F" or "Z" is requested.
Case Make(int task, int dimension, Form form, std::vector<FieldGroup> groups) {
  Case c;
  c.task = task;
  c.dimension = dimension;
  c.form = form;
  c.groups = std::move(groups);
  return c;
}

FieldGroup V(QVec v) { return {std::move(v), false}; }
// The last value is the constant on the right-hand side: {1, 1, 2} stands for x + y = 2.
FieldGroup E(QVec v) { return {std::move(v), true}; }

TEST(RandomTasksOracle, ExactGeometry) {
  const Form vector = Form::kVector, coordinate = Form::kCoordinate, normal = Form::kNormal;
  // An empty points list or an empty optional is itself an expectation: the result must then have
  // no such check.
  struct Row {
    Case input;
    const char* outcome;
    std::vector<QVec> points;
    std::optional<mpq_class> squared_distance;
    std::optional<double> degrees;
  };
  // A zero direction or normal in the second object can turn it into a point. The line through the
  // origin along (1, 1, 1) and the point (1, 2, 3) give the foot (2, 2, 2) and the squared
  // distance 1 + 0 + 1 = 2. A zero direction in the first line is invalid instead, as is an
  // equation with a zero normal. For parallel equations, 2x + 4y = 6 is x + 2y = 3, so its squared
  // distance from x + 2y = 0 is 9/5.
  const Row rows[] = {
      {Make(1, 2, vector, {V({1, 2}), V({2, 4})}), "dependent", {}, {}, {}},
      {Make(1, 3, vector, {V(Q3(1, 0, 0)), V(Q3(0, 1, 0)), V(Q3(1, 1, 0))}), "dependent", {}, {}, {}},
      {Make(2, 2, vector, {V({1, 1}), V({1, -1}), V({3, 1})}), "decomposition", {}, {}, {}},
      {Make(2, 2, vector, {V({1, 1}), V({2, 2}), V({3, 1})}), "dependent basis", {}, {}, {}},
      // Skew lines 1 apart, their common perpendicular from (0, 0, 0) to (0, 1, 0).
      {Make(3, 3, vector, {V(Q3(0, 0, 0)), V(Q3(1, 0, 0)), V(Q3(0, 1, 1)), V(Q3(0, 0, 1))}),
       "skew",
       {Q3(0, 0, 0), Q3(0, 1, 0)},
       1,
       90.0},
      {Make(3, 3, vector, {V(Q3(1, 0, 0)), V(Q3(1, 1, 0)), V({mpq_class(3, 2), 1, 1}), V({mpq_class(1, 2), 0, -1})}),
       "intersecting",
       {Q3(2, 1, 0)},
       {},
       AcuteAngle(Q3(1, 1, 0), Q3(1, 0, -2))},
      {Make(3, 3, vector, {V(Q3(0, 0, 0)), V(Q3(1, 1, 0)), V(Q3(1, 0, 0)), V(Q3(2, 2, 0))}),
       "parallel",
       {},
       mpq_class(1, 2),
       {}},
      {Make(3, 3, vector, {V(Q3(0, 0, 0)), V(Q3(1, 1, 1)), V(Q3(1, 2, 3)), V(Q3(0, 0, 0))}),
       "point",
       {Q3(2, 2, 2)},
       2,
       {}},
      {Make(3, 3, vector, {V(Q3(1, 2, 3)), V(Q3(0, 0, 0)), V(Q3(1, 1, 1)), V(Q3(1, 0, 0))}), "invalid", {}, {}, {}},
      {Make(3, 2, coordinate, {E({1, 1, 2}), E({1, -1, 0})}), "intersecting", {{1, 1}}, {}, 90.0},
      {Make(3, 2, coordinate, {E({1, 2, 0}), E({2, 4, 6})}), "parallel", {}, mpq_class(9, 5), {}},
      {Make(3, 2, coordinate, {E({1, 2, 3}), E({0, 0, 5})}), "invalid", {}, {}, {}},
      {Make(3, 2, normal, {V({0, 0}), V({1, 1}), V({2, 0}), V({0, 0})}), "point", {{1, -1}}, 2, {}},
      {Make(4, 3, coordinate, {E({0, 0, 1, 0}), V(Q3(1, 2, 3)), V(Q3(0, 0, 1))}), "piercing", {Q3(1, 2, 0)}, {}, 90.0},
      {Make(4, 3, coordinate, {E({0, 0, 1, 0}), V(Q3(0, 0, 5)), V(Q3(1, 1, 0))}), "parallel", {}, 25, {}},
      {Make(4, 3, coordinate, {E({0, 0, 1, 0}), V(Q3(0, 0, 0)), V(Q3(1, 0, 0))}), "contained", {}, {}, {}},
      // The line through (0, 0, 1) along (1, 0, 1) meets z = 0 at (-1, 0, 0) at 45°.
      {Make(4, 3, normal, {V(Q3(0, 0, 0)), V(Q3(0, 0, 2)), V(Q3(0, 0, 1)), V(Q3(1, 0, 1))}),
       "piercing",
       {Q3(-1, 0, 0)},
       {},
       45.0},
      {Make(4, 3, vector, {V(Q3(0, 0, 0)), V(Q3(1, 0, 0)), V(Q3(2, 0, 0)), V(Q3(1, 1, 1)), V(Q3(0, 0, 1))}),
       "invalid",
       {},
       {},
       {}},
      {Make(5, 3, coordinate, {E({0, 0, 1, 0}), E({1, 0, 0, 0})}), "intersecting", {}, {}, 90.0},
      {Make(5, 3, coordinate, {E({1, 1, 1, 1}), E({2, 2, 2, 2})}), "identical", {}, {}, {}},
      {Make(5, 3, coordinate, {E({0, 0, 1, 0}), E({0, 0, 1, 3})}), "parallel", {}, 9, {}},
      {Make(5, 3, coordinate, {E({0, 0, 1, 0}), E({0, 0, 0, 3})}), "invalid", {}, {}, {}},
      {Make(5, 3, normal, {V(Q3(0, 0, 0)), V(Q3(0, 0, 1)), V(Q3(1, 2, 3)), V(Q3(0, 0, 0))}),
       "point",
       {Q3(1, 2, 0)},
       9,
       {}},
      {Make(5, 3, vector,
            {V(Q3(0, 0, 0)), V(Q3(1, 0, 0)), V(Q3(0, 1, 0)), V(Q3(1, 2, 3)), V(Q3(1, 0, 0)), V(Q3(0, 0, 0))}),
       "invalid",
       {},
       {},
       {}},
  };
  for (const Row& r : rows) {
    const Expected e = Expect(r.input);
    // Adds the typed keys to a failure in this iteration, which identifies the row.
    SCOPED_TRACE(KeyScript(r.input, false));
    EXPECT_EQ(e.outcome, r.outcome);
    // Must be an ASSERT: the loop below indexes both lists by the same i. A mismatch ends the
    // whole test, so later rows are not run.
    ASSERT_EQ(e.points.size(), r.points.size());
    for (size_t i = 0; i < r.points.size(); ++i) EXPECT_EQ(e.points[i].value, r.points[i]);
    EXPECT_EQ(e.distance.has_value(), r.squared_distance.has_value());
    // The line above already reports a distance present on one side only; this guard keeps the
    // empty optional from being dereferenced.
    if (e.distance && r.squared_distance) {
      EXPECT_EQ(e.distance->squared, *r.squared_distance);
    }
    EXPECT_EQ(e.angle.has_value(), r.degrees.has_value());
    if (e.angle && r.degrees) {
      // Angles are doubles and need a tolerance, whereas points and squared distances are
      // rationals compared exactly.
      EXPECT_NEAR(e.angle->degrees, *r.degrees, 1e-9);
    }
  }
}

TEST(RandomTasksOracle, DecompositionAndIntersectionLine) {
  // The basis comes first and the vector to decompose last: 2·(1, 1) + 1·(1, -1) = (3, 1).
  const Expected decomposition = Expect(Make(2, 2, Form::kVector, {{{1, 1}}, {{1, -1}}, {{3, 1}}}));
  ASSERT_TRUE(decomposition.coefficients.has_value());
  EXPECT_EQ(*decomposition.coefficients, (QVec{2, 1}));
  // x + y + z = 1 and 2x - y = 1/2: the direction (1, 1, 1) × (2, -1, 0) = (1, 2, -3).
  const Expected planes =
      Expect(Make(5, 3, Form::kCoordinate, {{{1, 1, 1, 1}, true}, {{2, -1, 0, mpq_class(1, 2)}, true}}));
  ASSERT_TRUE(planes.line.has_value());
  EXPECT_EQ(planes.line->direction, (QVec{1, 2, -3}));
  // Multiplying by 6, the common denominator, clears the fractions and keeps the zero component.
  EXPECT_EQ(PrimitiveInteger({mpq_class(1, 2), mpq_class(-1, 3), 0}), (QVec{3, -2, 0}));
  // Dividing by the common factor 2 gives (0, -1, 2); the sign is then flipped so that the first
  // nonzero component is positive.
  EXPECT_EQ(PrimitiveInteger({0, -2, 4}), (QVec{0, 1, -2}));
}

}  // namespace
}  // namespace random_tasks
