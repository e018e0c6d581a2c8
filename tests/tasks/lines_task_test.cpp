/*
 * Checks pairs of lines, in space and in the plane, against exact rational geometry. The random
 * tests store position and direction vectors in the shared Task, or equations in ObjectForms, and
 * first ask ClassifyLines whether the input is invalid, a point and a line, or two lines. Only two
 * lines go on to an intersection routine, which tells identical, parallel, intersecting and, in
 * space, skew lines apart. Each outcome then has its own checks of parameters, points, distances
 * or angles. Fixed tables cover angles and the value of pi.
 */
#include "tasks/lines_task.h"

#include <gtest/gtest.h>

#include <map>

#include "tasks/geometry_fixture.h"
#include "tasks/object_forms.h"

namespace {

using namespace geometry_test;
using exact::ExactNumber;
using linalg_test::FromExact;
using tasks::IntersectionCase;
using tasks::Task;

// These distances come back as doubles and not as screen text, so a far tighter bound than the one
// for shown values applies.
constexpr double kDistanceTolerance = 1e-9;
constexpr double kAngleTolerance = 1e-6;
// A distance read from the screen has 3 decimals.
constexpr double kShownTolerance = 5e-4 + 1e-9;

class LinesTaskTest : public TaskTest {
 protected:
  // Fills slot 0 with the position and slot 1 with the direction of each object. A zero direction
  // is allowed and turns that object into a point.
  void SetLines(const R3& p, const R3& u, const R3& q, const R3& v) {
    Task.FirstObject[0] = ToVector(p);
    Task.FirstObject[1] = ToVector(u);
    Task.SecondObject[0] = ToVector(q);
    Task.SecondObject[1] = ToVector(v);
  }
};

std::string Describe(const R3& p, const R3& u, const R3& q, const R3& v) {
  return "P " + Show(p) + " u " + Show(u) + " Q " + Show(q) + " v " + Show(v);
}

// Parameters s, t of the feet P + s∙u and Q + t∙v of the common perpendicular.
void CommonPerpendicularParameters(const R3& p, const R3& u, const R3& q, const R3& v, Rational& s, Rational& t) {
  const Rational uu = Dot(u, u);
  const Rational uv = Dot(u, v);
  const Rational vv = Dot(v, v);
  const Rational a = Dot(q - p, u);
  const Rational b = Dot(q - p, v);
  // The two conditions (P + s∙u - Q - t∙v)∙u = 0 and the same with v give a linear system with
  // this determinant. It is 0 when u and v are parallel or one is zero, so the function may only
  // be called for independent directions. For P = (0, 0, 0), u = (1, 0, 0), Q = (0, 1, 1), v = (0,
  // 0, 1) it is -1, and s = 0, t = -1 follow.
  const Rational det = uv * uv - uu * vv;
  s = (uv * b - a * vv) / det;
  t = (uu * b - uv * a) / det;
}

TEST_F(LinesTaskTest, RandomLinesInSpaceAgainstExactGeometry) {
  std::mt19937 rng(20261223);
  std::map<IntersectionCase, int> seen;
  for (int n = 0; n < 1000; ++n) {
    const R3 p = RandomVector(rng, 3);
    const R3 u = RandomVector(rng, 3);
    R3 q = RandomVector(rng, 3);
    R3 v = RandomVector(rng, 3);
    switch (n % 5) {
      case 1:  // parallel directions
        v = NonZeroInt(rng, 3) * u;
        break;
      case 2:  // the same line
        v = NonZeroInt(rng, 3) * u;
        q = p + Int(SmallInt(rng, 3)) * u;
        break;
      case 3:  // a common point
        // Chosen as P + a∙u - b∙v, so that Q + b∙v and P + a∙u are the same point and the lines
        // are sure to meet.
        q = p + Int(SmallInt(rng, 3)) * u - Int(SmallInt(rng, 3)) * v;
        break;
      case 4:  // a point
        v = Make(0, 0, 0);
        break;
      default: break;
    }
    SCOPED_TRACE(Describe(p, u, q, v));
    StartTask(3);
    SetLines(p, u, q, v);
    const IntersectionCase found = tasks::ClassifyLines();
    // The first line is judged before the second: when u and v are both zero the expected answer
    // is Invalid, not Point.
    if (IsZero(u)) {
      EXPECT_EQ(found, IntersectionCase::Invalid);
      ++seen[IntersectionCase::Invalid];
      continue;
    }
    if (IsZero(v)) {
      ASSERT_EQ(found, IntersectionCase::Point);
      ++seen[found];
      double distance = 0;
      const ExactNumber lambda = tasks::PointLineDistanceInSpace(tasks::DistanceMode::Point, distance);
      // The foot P + λ∙u is where Q - P - λ∙u is perpendicular to u. The division is possible
      // because a zero u has already been dealt with.
      const Rational expected_lambda = Dot(q - p, u) / Dot(u, u);
      const R3 foot = p + expected_lambda * u;
      EXPECT_EQ(FromExact(lambda), expected_lambda);
      EXPECT_NEAR(distance, Length(foot - q), kDistanceTolerance);
      // Leaves the computed point in slot 4 of the block, where the next line reads it back.
      tasks::PointOnLine(lambda, Task.FirstObject, 'P', 13, 21);
      EXPECT_EQ(FromVector(Task.FirstObject[4]), foot);
      continue;
    }
    ASSERT_EQ(found, IntersectionCase::TwoObjects);
    ExactNumber s;
    ExactNumber t;
    const IntersectionCase refined = tasks::IntersectLinesInSpace(s, t);
    ++seen[refined];
    const R3 normal = Cross(u, v);
    if (IsZero(normal)) {
      // With parallel directions the lines coincide exactly when the step from P to Q runs along u
      // too.
      if (IsZero(Cross(q - p, u))) {
        EXPECT_EQ(refined, IntersectionCase::Identical);
        continue;
      }
      ASSERT_EQ(refined, IntersectionCase::Parallel);
      double distance = 0;
      tasks::PointLineDistanceInSpace(tasks::DistanceMode::Line, distance);
      // The parallelogram spanned by Q - P and u has this cross product as its area; divided by
      // the base |u| it gives the height, which is the distance of the lines.
      EXPECT_NEAR(distance, Length(Cross(q - p, u)) / Length(u), kDistanceTolerance);
      continue;
    }
    // Checked before the split below, because skew lines have an angle just as intersecting ones
    // do.
    EXPECT_NEAR(tasks::LineAngle(Task.FirstObject[1], Task.SecondObject[1]), AcuteAngle(u, v), kAngleTolerance);
    // The triple product of Q - P, u and v is 0 when both lines lie in one plane. As they are not
    // parallel here, they then meet.
    if (IsZero(Dot(q - p, normal))) {
      ASSERT_EQ(refined, IntersectionCase::Intersecting);
      // Crossing s∙u - t∙v = Q - P with v removes t and leaves s∙(u × v) = (Q - P) × v; the dot
      // product with the normal then yields s.
      const Rational expected_s = Dot(Cross(q - p, v), normal) / Dot(normal, normal);
      EXPECT_EQ(FromExact(s), expected_s);
      // Checks t without a formula of its own: both parameters have to lead to the same point.
      EXPECT_EQ(p + FromExact(s) * u, q + FromExact(t) * v);
      tasks::PointOnLine(s, Task.FirstObject, 'P', 37, 17);
      EXPECT_EQ(FromVector(Task.FirstObject[4]), p + expected_s * u);
      continue;
    }
    ASSERT_EQ(refined, IntersectionCase::Skew);
    exact::Vector w{};
    // Has to run before CommonPerpendicular, which takes the vector w that is filled in here.
    const double distance = tasks::SkewDistance(w);
    EXPECT_NEAR(distance, std::fabs(Real(Dot(q - p, normal))) / Length(normal), kDistanceTolerance);
    tasks::CommonPerpendicular(w, s, t);
    Rational expected_s;
    Rational expected_t;
    CommonPerpendicularParameters(p, u, q, v, expected_s, expected_t);
    EXPECT_EQ(FromExact(s), expected_s);
    EXPECT_EQ(FromExact(t), expected_t);
  }
  for (const IntersectionCase c :
       {IntersectionCase::Invalid, IntersectionCase::Point, IntersectionCase::Identical, IntersectionCase::Parallel,
        IntersectionCase::Intersecting, IntersectionCase::Skew}) {
    // Guards the test itself: if the generator stopped producing a case, its checks would be
    // skipped without a failure.
    EXPECT_GT(seen[c], 0) << "case " << static_cast<int>(c) << " never came up";
  }
}

TEST_F(LinesTaskTest, RandomLinesInThePlaneAgainstExactGeometry) {
  std::mt19937 rng(1999);
  std::map<IntersectionCase, int> seen;
  for (int n = 0; n < 1000; ++n) {
    const R3 p = RandomVector(rng, 4, false);
    const R3 u = RandomVector(rng, 3, false);
    R3 q = RandomVector(rng, 4, false);
    R3 v = RandomVector(rng, 3, false);
    // There is no branch for a common point as in space, since lines in the plane with independent
    // directions meet anyway.
    switch (n % 4) {
      case 1: v = NonZeroInt(rng, 3) * u; break;
      case 2:
        v = NonZeroInt(rng, 3) * u;
        q = p + Int(SmallInt(rng, 3)) * u;
        break;
      case 3: v = Make(0, 0, 0); break;
      default: break;
    }
    SCOPED_TRACE(Describe(p, u, q, v));
    StartTask(2);
    SetLines(p, u, q, v);
    tasks::ObjectForms forms;
    forms.task = tasks::FormTask::LinesInPlane;
    tasks::SyncForms(forms);
    const IntersectionCase found = tasks::ClassifyLines();
    if (IsZero(u)) {
      EXPECT_EQ(found, IntersectionCase::Invalid);
      ++seen[found];
      continue;
    }
    // The foot of the perpendicular from Q and its distance, as the task shows them.
    auto expect_foot = [&] {
      // Goes in as the line's equation and comes back as the foot, hence the copy of CoordForm1,
      // which IntersectLinesInPlane still needs unchanged when the lines are parallel.
      exact::Vector normal = forms.CoordForm1;
      screen::MoveCursor(1, 19);
      tasks::FootAndDistance(Task.FirstObject, Task.SecondObject, normal);
      const R3 foot = p + (Dot(q - p, u) / Dot(u, u)) * u;
      EXPECT_EQ(FromVector(normal, 2), foot);
      EXPECT_NEAR(DistanceOnRow(Row(19)), Length(foot - q), kShownTolerance) << Row(19);
    };
    if (IsZero(v)) {
      ASSERT_EQ(found, IntersectionCase::Point);
      ++seen[found];
      expect_foot();
      continue;
    }
    ASSERT_EQ(found, IntersectionCase::TwoObjects);
    exact::Vector point{};
    const IntersectionCase refined = tasks::IntersectLinesInPlane(forms.CoordForm1, forms.CoordForm2, point);
    ++seen[refined];
    if (IsZero(Cross2(u, v))) {
      if (IsZero(Cross2(q - p, u))) {
        EXPECT_EQ(refined, IntersectionCase::Identical);
      } else {
        EXPECT_EQ(refined, IntersectionCase::Parallel);
        expect_foot();
      }
      continue;
    }
    ASSERT_EQ(refined, IntersectionCase::Intersecting);
    // Crossing P + s∙u = Q + t∙v with v removes t. With P = (0, 0), u = (1, 1), Q = (0, 2) and v =
    // (1, 0) this is -2 / -1 = 2, so the lines meet at (2, 2).
    const Rational s = Cross2(q - p, v) / Cross2(u, v);
    EXPECT_EQ(FromVector(point, 2), p + s * u);
    EXPECT_NEAR(tasks::LineAngle(Task.FirstObject[1], Task.SecondObject[1]), AcuteAngle(u, v), kAngleTolerance);
  }
  for (const IntersectionCase c : {IntersectionCase::Invalid, IntersectionCase::Point, IntersectionCase::Identical,
                                   IntersectionCase::Parallel, IntersectionCase::Intersecting}) {
    EXPECT_GT(seen[c], 0) << "case " << static_cast<int>(c) << " never came up";
  }
}

TEST_F(LinesTaskTest, RandomLinesInThePlaneEnteredAsEquations) {
  std::mt19937 rng(77);
  std::map<IntersectionCase, int> seen;
  for (int n = 0; n < 600; ++n) {
    R3 line1 = RandomVector(rng, 4);  // a, b, c
    while (IsZero(line1[0]) && IsZero(line1[1])) line1 = RandomVector(rng, 4);
    R3 line2 = RandomVector(rng, 4);
    if (n % 3 == 1) line2 = NonZeroInt(rng, 3) * line1;
    // Scales a and b independently, so the lines are parallel when the two factors agree or when a
    // or b is 0. The constant is drawn anew, which makes them distinct as a rule.
    if (n % 3 == 2) line2 = {NonZeroInt(rng, 2) * line1[0], NonZeroInt(rng, 2) * line1[1], Int(SmallInt(rng, 4))};
    while (IsZero(line2[0]) && IsZero(line2[1])) line2 = RandomVector(rng, 4);
    SCOPED_TRACE(Show(line1) + " " + Show(line2));
    StartTask(2);
    tasks::ObjectForms forms;
    forms.task = tasks::FormTask::LinesInPlane;
    // Makes the equations the source for SyncForms, which then has to fill the vector forms in
    // Task.
    forms.FormKind = tasks::Form::Coordinate;
    forms.CoordForm1 = ToVector(line1);
    forms.CoordForm2 = ToVector(line2);
    tasks::SyncForms(forms);
    // The vector forms are the lines of the equations.
    for (const auto& [block, equation] : {std::pair{&Task.FirstObject, line1}, std::pair{&Task.SecondObject, line2}}) {
      const R3 position = FromVector((*block)[0], 2);
      const R3 direction = FromVector((*block)[1], 2);
      EXPECT_EQ(equation[0] * position[0] + equation[1] * position[1], equation[2]);
      // Needed beside the next check, which a zero direction would pass for any equation.
      EXPECT_FALSE(IsZero(direction));
      EXPECT_TRUE(IsZero(equation[0] * direction[0] + equation[1] * direction[1]));
    }
    ASSERT_EQ(tasks::ClassifyLines(), IntersectionCase::TwoObjects);
    exact::Vector point{};
    const IntersectionCase refined = tasks::IntersectLinesInPlane(forms.CoordForm1, forms.CoordForm2, point);
    ++seen[refined];
    const Rational det = line1[0] * line2[1] - line2[0] * line1[1];
    if (IsZero(det)) {
      // The triples (a, b, c) are treated as vectors in space: they are proportional, and the
      // lines the same, exactly when their cross product is 0.
      const bool same = IsZero(Cross(line1, line2));
      EXPECT_EQ(refined, same ? IntersectionCase::Identical : IntersectionCase::Parallel);
      continue;
    }
    ASSERT_EQ(refined, IntersectionCase::Intersecting);
    // Cramer's rule. For x + y = 2 and x - y = 0 the determinant is -2, which gives x = -2 / -2 =
    // 1 and y = -2 / -2 = 1.
    const R3 expected = {(line1[2] * line2[1] - line2[2] * line1[1]) / det,
                         (line1[0] * line2[2] - line2[0] * line1[2]) / det, Int(0)};
    EXPECT_EQ(FromVector(point, 2), expected);
  }
  EXPECT_GT(seen[IntersectionCase::Identical], 0);
  EXPECT_GT(seen[IntersectionCase::Parallel], 0);
  EXPECT_GT(seen[IntersectionCase::Intersecting], 0);
}

// The smaller of the two angles is expected whichever way the directions point: (1, 1, 0) and (-1,
// 0, 0) give 45°, not 135°. For (1, 2, 0) and (0, 1, 1) the cosine is 2/√10, hence 50.768°.
TEST_F(LinesTaskTest, AnglesOfLines) {
  struct Case {
    int dimension;
    R3 u, v;
    double degrees;
  };
  // clang-format off
  const Case cases[] = {
      {3, Make(1, 0, 0), Make(0, 0, 1), 90.0},  {3, Make(1, 1, 0), Make(-1, 0, 0), 45.0},
      {3, Make(1, 2, 0), Make(0, 1, 1), 50.768}, {2, Make(1, 1), Make(1, -1), 90.0},
      {2, Make(1, 0), Make(1, 1), 45.0},          {2, Make(-1, 0), Make(1, 1), 45.0},
      // Nearly but not quite a right angle: 89.999°, not 90.000°.
      {2, Make(1, 0), Make(1, 100000), 89.99943}, {3, Make(1, 0, 0), Make(1, 100000, 0), 89.99943},
  };
  // clang-format on
  for (const Case& c : cases) {
    StartTask(c.dimension);
    EXPECT_NEAR(tasks::LineAngle(ToVector(c.u), ToVector(c.v)), c.degrees, 5e-4) << Show(c.u) << Show(c.v);
  }
}

// The expected value lies about 1.5e-12 below pi, so the tolerance of 1e-13 is tight enough to
// reject pi in full double precision.
TEST_F(LinesTaskTest, PiIsTheSixByteReal) {
  // The angles use the value the program has always used, a little below pi.
  EXPECT_NEAR(tasks::Pi(), 3.1415926535883, 1e-13);
}

}  // namespace
