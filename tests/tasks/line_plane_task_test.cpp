/*
 * Checks the classification, intersection point, perpendicular foot and angle of a line and a
 * plane against exact rational arithmetic. Each random run writes the vectors into the shared
 * Task, lets SyncForms derive the plane's equation, then classifies and, for two valid objects,
 * intersects. The expected case is computed from the vectors themselves, not from the way they
 * were generated. A second test compares angles with a table of known values.
 */
#include "tasks/line_plane_task.h"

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
// Distances are read back from the screen with three decimals, so half a unit of the last one is
// allowed, plus a little for floating-point error.
constexpr double kShownTolerance = 5e-4 + 1e-9;

class LineAndPlaneTaskTest : public TaskTest {};

// The plane through p spanned by r and s, the line q + λ∙t, as random data
// makes them, with every case coming up.
struct Objects {
  R3 p, r, s, q, t;
};

// n only steers towards a case. Random vectors and multipliers can still produce a different one,
// so the test has to decide by geometry and not by n.
Objects RandomObjects(std::mt19937& rng, int n) {
  Objects o{RandomVector(rng, 3), RandomVector(rng, 3), RandomVector(rng, 3), RandomVector(rng, 3),
            RandomVector(rng, 3)};
  switch (n % 5) {
    case 1:  // parallel to the plane
      o.t = Int(SmallInt(rng, 2)) * o.r + Int(SmallInt(rng, 2)) * o.s;
      break;
    case 2:  // in the plane
      o.t = Int(SmallInt(rng, 2)) * o.r + Int(SmallInt(rng, 2)) * o.s;
      o.q = o.p + Int(SmallInt(rng, 2)) * o.r - Int(SmallInt(rng, 2)) * o.s;
      break;
    case 3:  // a point
      o.t = Make(0, 0, 0);
      break;
    case 4:  // dependent directions now and then
      o.s = Int(SmallInt(rng, 1)) * o.r;
      break;
    default: break;
  }
  return o;
}

std::string Describe(const Objects& o) {
  return "P " + Show(o.p) + " r " + Show(o.r) + " s " + Show(o.s) + " Q " + Show(o.q) + " t " + Show(o.t);
}

TEST_F(LineAndPlaneTaskTest, RandomLinesAndPlanesAgainstExactGeometry) {
  std::mt19937 rng(424242);
  std::map<IntersectionCase, int> seen;
  for (int n = 0; n < 1000; ++n) {
    const Objects o = RandomObjects(rng, n);
    SCOPED_TRACE(Describe(o));
    StartTask(3);
    Task.FirstObject[0] = ToVector(o.p);
    Task.FirstObject[1] = ToVector(o.r);
    Task.FirstObject[2] = ToVector(o.s);
    Task.SecondObject[0] = ToVector(o.q);
    Task.SecondObject[1] = ToVector(o.t);
    tasks::ObjectForms forms;
    forms.task = tasks::FormTask::LineAndPlane;
    tasks::SyncForms(forms);
    const R3 normal = Cross(o.r, o.s);
    const IntersectionCase found = tasks::ClassifyLineAndPlane();
    // A zero cross product covers a missing direction as well as two parallel ones; either way r
    // and s span no plane.
    if (IsZero(normal)) {
      EXPECT_EQ(found, IntersectionCase::Invalid);
      ++seen[found];
      continue;
    }
    // The equation is the plane's: a multiple of the normal, P on it.
    const R3 coefficients = FromVector(forms.CoordForm1);
    EXPECT_TRUE(IsZero(Cross(coefficients, normal)));
    EXPECT_EQ(Dot(coefficients, o.p), linalg_test::FromExact(forms.CoordForm1[3]));
    auto expect_foot = [&] {
      // FootAndDistance replaces the equation it is given with the foot, so it gets a copy. The
      // cursor is moved to row 19 first because the shown distance is read back from that row.
      exact::Vector equation = forms.CoordForm1;
      screen::MoveCursor(1, 19);
      tasks::FootAndDistance(Task.FirstObject, Task.SecondObject, equation);
      // Moves Q along the normal until it meets the plane. With P = (0, 0, 0), normal (0, 0, 1)
      // and Q = (1, 2, 3) the factor is -3 and the foot (1, 2, 0).
      const R3 foot = o.q + (Dot(o.p - o.q, normal) / Dot(normal, normal)) * normal;
      EXPECT_EQ(FromVector(equation), foot);
      EXPECT_NEAR(DistanceOnRow(Row(19)), Length(foot - o.q), kShownTolerance) << Row(19);
    };
    if (IsZero(o.t)) {
      ASSERT_EQ(found, IntersectionCase::Point);
      ++seen[found];
      expect_foot();
      continue;
    }
    ASSERT_EQ(found, IntersectionCase::TwoObjects);
    exact::Vector point{};
    const IntersectionCase refined = tasks::IntersectLineAndPlane(point);
    ++seen[refined];
    if (IsZero(Dot(normal, o.t))) {
      if (IsZero(Dot(o.q - o.p, normal))) {
        EXPECT_EQ(refined, IntersectionCase::Identical);
      } else {
        EXPECT_EQ(refined, IntersectionCase::Parallel);
        expect_foot();
      }
      continue;
    }
    ASSERT_EQ(refined, IntersectionCase::Intersecting);
    // Solves n∙(Q + λ∙t) = n∙P for λ. The divisor cannot be 0, because a line with n∙t = 0 has
    // already left through the branch above.
    const Rational lambda = Dot(o.p - o.q, normal) / Dot(o.t, normal);
    EXPECT_EQ(FromVector(point), o.q + lambda * o.t);
    // AcuteAngle measures against the normal, and the angle to the plane itself is its complement.
    const double expected_angle = 90.0 - AcuteAngle(normal, o.t);
    EXPECT_NEAR(tasks::LinePlaneAngle(forms.CoordForm1, Task.SecondObject[1]), expected_angle, kAngleTolerance);
  }
  for (const IntersectionCase c : {IntersectionCase::Invalid, IntersectionCase::Point, IntersectionCase::Identical,
                                   IntersectionCase::Parallel, IntersectionCase::Intersecting}) {
    EXPECT_GT(seen[c], 0) << "case " << static_cast<int>(c) << " never came up";
  }
}

// For the normal (0, 0, 1) and the direction (0, 1, 2) the cosine against the normal is 2/√5, or
// 26.565°, which leaves 63.435° against the plane. The row with the normal (0, 0, -2) checks that
// neither sign nor length matters.
TEST_F(LineAndPlaneTaskTest, AngleBetweenLineAndPlane) {
  struct Case {
    R3 normal, direction;
    double degrees;
  };
  const Case cases[] = {
      {Make(0, 0, 1), Make(0, 0, 1), 90.0},
      {Make(0, 0, 1), Make(1, 0, 1), 45.0},
      {Make(0, 0, -2), Make(0, 3, 0), 0.0},
      {Make(1, 1, 1), Make(1, 1, 1), 90.0},
      {Make(0, 0, 1), Make(0, 1, 2), 63.435},
      // Steep but not perpendicular: 89.857°, not 90.000°.
      {Make(0, 0, 1), Make(1, 0, 400), 89.85676},
  };
  for (const Case& c : cases) {
    StartTask(3);
    EXPECT_NEAR(tasks::LinePlaneAngle(ToVector(c.normal), ToVector(c.direction)), c.degrees, 5e-4)
        << Show(c.normal) << Show(c.direction);
  }
}

}  // namespace
