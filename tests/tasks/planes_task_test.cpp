/*
 * Checks the intersection of two planes, given by vectors or by equations, against exact rational
 * geometry. Both random tests synchronise the forms first, because the intersection works on the
 * coordinate forms while the distance needs the points in the shared Task. ClassifyPlanes sorts
 * out invalid input and points; two valid planes go to the common helper ExpectPlanes, which
 * checks the line of intersection and angle, or the distance. The case it returns is counted, so
 * that each test can confirm its cases really came up.
 */
#include "tasks/planes_task.h"

#include <gtest/gtest.h>

#include <map>

#include "tasks/geometry_fixture.h"
#include "tasks/object_forms.h"

namespace {

using namespace geometry_test;
using linalg_test::FromExact;
using tasks::IntersectionCase;
using tasks::Task;

constexpr double kAngleTolerance = 1e-6;
// Half a unit of the third decimal shown on the screen, with a small margin for floating-point
// error.
constexpr double kShownTolerance = 5e-4 + 1e-9;

class PlanesTaskTest : public TaskTest {
 protected:
  // Checks the outcome of two valid planes n1∙x = d1 and n2∙x = d2 against
  // exact geometry; Q is the second object's point.
  IntersectionCase ExpectPlanes(const tasks::ObjectForms& forms, const R3& n1, Rational d1, const R3& n2, Rational d2) {
    exact::Vector point{};
    exact::Vector direction{};
    const IntersectionCase refined = tasks::IntersectPlanes(forms.CoordForm1, forms.CoordForm2, point, direction);
    const R3 line_direction = Cross(n1, n2);
    if (!IsZero(line_direction)) {
      EXPECT_EQ(refined, IntersectionCase::Intersecting);
      const R3 x0 = FromVector(point);
      const R3 d = FromVector(direction);
      // The line has no single right starting point, so the one returned is not compared with a
      // fixed value but has to satisfy both equations.
      EXPECT_EQ(Dot(n1, x0), d1);
      EXPECT_EQ(Dot(n2, x0), d2);
      // Has to be checked on its own, since a zero vector would also count as parallel to the
      // expected direction on the next line.
      EXPECT_FALSE(IsZero(d));
      EXPECT_TRUE(IsZero(Cross(d, line_direction))) << Show(d);
      EXPECT_NEAR(tasks::PlaneAngle(forms.CoordForm1, forms.CoordForm2), AcuteAngle(n1, n2), kAngleTolerance);
      return refined;
    }
    // n2 = k∙n1: the same plane when d2 = k∙d1 as well.
    const Rational k = IsZero(n1[0]) ? (IsZero(n1[1]) ? n2[2] / n1[2] : n2[1] / n1[1]) : n2[0] / n1[0];
    // k comes from the first nonzero component of n1. For n1 = (0, 2, 4) and n2 = (0, 1, 2) it is
    // 1/2, so with d1 = 6 the planes are the same only if d2 = 3.
    if (d2 == k * d1) {
      EXPECT_EQ(refined, IntersectionCase::Identical);
      return refined;
    }
    EXPECT_EQ(refined, IntersectionCase::Parallel);
    const R3 q = FromVector(Task.SecondObject[0]);
    // The distance is measured from this point, so it must really lie on the second plane. When
    // the planes are entered as equations, it is SyncForms that supplies it.
    EXPECT_EQ(Dot(n2, q), d2);
    exact::Vector equation = forms.CoordForm1;
    screen::MoveCursor(1, 19);
    tasks::FootAndDistance(Task.FirstObject, Task.SecondObject, equation);
    // The foot of the perpendicular from Q on the first plane. For z = 0 and Q = (0, 0, 3) the
    // factor is -3 and the foot is the origin.
    const R3 foot = q + ((d1 - Dot(n1, q)) / Dot(n1, n1)) * n1;
    EXPECT_EQ(FromVector(equation), foot);
    EXPECT_NEAR(DistanceOnRow(Row(19)), Length(foot - q), kShownTolerance) << Row(19);
    return refined;
  }
};

TEST_F(PlanesTaskTest, RandomPlanesInVectorFormAgainstExactGeometry) {
  std::mt19937 rng(31337);
  std::map<IntersectionCase, int> seen;
  for (int n = 0; n < 1000; ++n) {
    const R3 p = RandomVector(rng, 3);
    const R3 r = RandomVector(rng, 2);
    R3 s = RandomVector(rng, 2);
    R3 q = RandomVector(rng, 3);
    R3 u = RandomVector(rng, 2);
    R3 v = RandomVector(rng, 2);
    switch (n % 6) {
      case 1:  // parallel or identical: directions from the first plane
        // Both directions are combinations of r and s, so u × v is a multiple of the first normal.
        // That multiple can be 0, in which case the second plane is invalid and not parallel.
        u = Int(SmallInt(rng, 2)) * r + Int(SmallInt(rng, 1)) * s;
        v = Int(SmallInt(rng, 1)) * r - Int(SmallInt(rng, 2)) * s;
        break;
      case 2:  // identical: the point too
        // Sum and difference give u × v = -2∙(r × s), so the second plane is valid whenever the
        // first one is.
        u = r + s;
        v = r - s;
        q = p + Int(SmallInt(rng, 2)) * r;
        break;
      case 3:  // a point
        u = Make(0, 0, 0);
        v = Make(0, 0, 0);
        break;
      case 4:  // one direction missing
        // A single missing direction makes the second object invalid. Only when u is zero as well
        // does it count as a point.
        v = Make(0, 0, 0);
        break;
      case 5:  // dependent first directions
        s = Int(SmallInt(rng, 1)) * r;
        break;
      default: break;
    }
    SCOPED_TRACE("P " + Show(p) + " r " + Show(r) + " s " + Show(s) + " Q " + Show(q) + " u " + Show(u) + " v " +
                 Show(v));
    StartTask(3);
    Task.FirstObject[0] = ToVector(p);
    Task.FirstObject[1] = ToVector(r);
    Task.FirstObject[2] = ToVector(s);
    Task.SecondObject[0] = ToVector(q);
    Task.SecondObject[1] = ToVector(u);
    Task.SecondObject[2] = ToVector(v);
    tasks::ObjectForms forms;
    forms.task = tasks::FormTask::TwoPlanes;
    tasks::SyncForms(forms);
    const IntersectionCase found = tasks::ClassifyPlanes();
    const R3 n1 = Cross(r, s);
    const R3 n2 = Cross(u, v);
    // Two zero directions are left out on purpose, because they turn the second object into a
    // point. An invalid first plane takes precedence over that.
    if (IsZero(n1) || (IsZero(n2) && !(IsZero(u) && IsZero(v)))) {
      EXPECT_EQ(found, IntersectionCase::Invalid);
      // The message on row 17 must name the plane at fault, and the first one if both are
      // unusable.
      EXPECT_EQ(Row(17).find(IsZero(n1) ? "ersten" : "zweiten") != std::string::npos, true) << Row(17);
      ++seen[IntersectionCase::Invalid];
      continue;
    }
    if (IsZero(u) && IsZero(v)) {
      ASSERT_EQ(found, IntersectionCase::Point);
      ++seen[found];
      exact::Vector equation = forms.CoordForm1;
      screen::MoveCursor(1, 19);
      tasks::FootAndDistance(Task.FirstObject, Task.SecondObject, equation);
      const R3 foot = q + (Dot(p - q, n1) / Dot(n1, n1)) * n1;
      EXPECT_EQ(FromVector(equation), foot);
      EXPECT_NEAR(DistanceOnRow(Row(19)), Length(foot - q), kShownTolerance) << Row(19);
      continue;
    }
    ASSERT_EQ(found, IntersectionCase::TwoObjects);
    ++seen[ExpectPlanes(forms, n1, Dot(n1, p), n2, Dot(n2, q))];
  }
  for (const IntersectionCase c : {IntersectionCase::Invalid, IntersectionCase::Point, IntersectionCase::Identical,
                                   IntersectionCase::Parallel, IntersectionCase::Intersecting}) {
    EXPECT_GT(seen[c], 0) << "case " << static_cast<int>(c) << " never came up";
  }
}

TEST_F(PlanesTaskTest, RandomPlanesInCoordinateFormAgainstExactGeometry) {
  std::mt19937 rng(8);
  std::map<IntersectionCase, int> seen;
  for (int n = 0; n < 1000; ++n) {
    R3 n1 = RandomVector(rng, 3);
    while (IsZero(n1)) n1 = RandomVector(rng, 3);
    const Rational d1 = Int(SmallInt(rng, 5));
    R3 n2 = RandomVector(rng, 3);
    Rational d2 = Int(SmallInt(rng, 5));
    // Never 0, so that scaling n1 by it leaves a valid normal. Scaling d1 by the same factor, as
    // in the second branch below, keeps the plane the same.
    const Rational k = NonZeroInt(rng, 3);
    if (n % 4 == 1) n2 = k * n1;  // parallel, as a rule
    if (n % 4 == 2) {             // the same plane
      n2 = k * n1;
      d2 = k * d1;
    }
    while (IsZero(n2)) n2 = RandomVector(rng, 3);
    SCOPED_TRACE(Show(n1) + " = " + Show(d1) + ", " + Show(n2) + " = " + Show(d2));
    StartTask(3);
    tasks::ObjectForms forms;
    forms.task = tasks::FormTask::TwoPlanes;
    forms.FormKind = tasks::Form::Coordinate;
    forms.CoordForm1 = ToVector(n1, d1);
    forms.CoordForm2 = ToVector(n2, d2);
    tasks::SyncForms(forms);
    // Zero normals were ruled out above, so an equation can yield neither Invalid nor Point here,
    // and ExpectPlanes may divide by a component of n1.
    ASSERT_EQ(tasks::ClassifyPlanes(), IntersectionCase::TwoObjects);
    ++seen[ExpectPlanes(forms, n1, d1, n2, d2)];
  }
  EXPECT_GT(seen[IntersectionCase::Identical], 0);
  EXPECT_GT(seen[IntersectionCase::Parallel], 0);
  EXPECT_GT(seen[IntersectionCase::Intersecting], 0);
}

}  // namespace
