// Plane pieces: what lies in front of a plane, the corners and traces of the
// three cases with their areas and margins, and the axis flags.
#include <gtest/gtest.h>

#include <cmath>

#include "view/view_fixture.h"

namespace {

using graphics::AdapterKind;
using view::PlanePiece;
using view::ScenePlane;
using view::Vec3;
using view::ViewState;
using view_testing::ViewTest;

class PlanePiecesTest : public ViewTest {
 protected:
  // The default view at scale s on VGA.
  void StartAtScale(double s) {
    StartView(AdapterKind::Vga);
    view::ResetView();
    ViewState.BaseScale = s;
    view::SetupProjection();
  }
};

ScenePlane PlaneOf(view::PlaneEquation e) {
  ScenePlane p;
  p.equation = e;
  view::PlaneFromEquation(e, p.point, p.span_u, p.span_v);
  return p;
}

double Cross(const Vec3& a, const Vec3& b) {
  const Vec3 c{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  return view::Length(c);
}

// The area in square drawing units of the piece's triangle or parallelogram.
double DrawnArea(const PlanePiece& piece) {
  const double s = ViewState.BaseScale;
  const Vec3 a = view::Sub(piece.corners[1], piece.corners[0]);
  const Vec3 b = view::Sub(piece.corners[piece.corner_count - 1], piece.corners[0]);
  return Cross(a, b) * s * s / (piece.corner_count == 3 ? 2 : 1);
}

void ExpectOnPlane(const PlanePiece& piece, const view::PlaneEquation& e) {
  for (int i = 0; i < piece.corner_count; ++i) {
    const Vec3& c = piece.corners[static_cast<size_t>(i)];
    EXPECT_NEAR(e[0] * c[0] + e[1] * c[1] + e[2] * c[2], e[3], 1e-9) << "corner " << i;
  }
  for (int t = 0; t < piece.trace_count; ++t) {
    for (const Vec3& c : piece.traces[static_cast<size_t>(t)]) {
      EXPECT_NEAR(e[0] * c[0] + e[1] * c[1] + e[2] * c[2], e[3], 1e-9) << "trace " << t;
    }
  }
}

TEST_F(PlanePiecesTest, PointsInFrontOfAPlane) {
  StartAtScale(1);
  const ScenePlane ground = PlaneOf({0, 0, 1, 0});
  EXPECT_TRUE(view::PointInFront(ground, Vec3{0, 0, 1}));  // seen from above
  EXPECT_FALSE(view::PointInFront(ground, Vec3{0, 0, -1}));
  EXPECT_TRUE(view::PointInFront(ground, Vec3{3, -2, 0}));  // on the plane counts as in front
  const ScenePlane wall = PlaneOf({1, 0, 0, 0});
  EXPECT_TRUE(view::PointInFront(wall, Vec3{1, 0, 0}));  // the depth axis points to the viewer
  EXPECT_FALSE(view::PointInFront(wall, Vec3{-1, 5, 5}));
  // Turned half way round, the wall is seen from behind.
  ViewState.Rotation = view::kPi;
  EXPECT_FALSE(view::PointInFront(wall, Vec3{1, 0, 0}));
}

TEST_F(PlanePiecesTest, TriangleCaseGrowsAboutItsCentreToTheRequestedArea) {
  struct Case {
    view::PlaneEquation equation;
    double scale, margin, area;
  };
  const Case cases[] = {
      // The intercept triangle covers √3/2 square units: drawn with area 100.
      {{1, 1, 1, 1}, 1, 0, 100},
      {{1, 1, 1, 1}, 1, 100, 200},
      // Intercepts 20 at scale 1: √3/2 · 400 ≈ 346.4, and 100 more with the margin 100.
      {{1, 1, 1, 20}, 1, 0, std::sqrt(3.0) / 2 * 400},
      {{1, 1, 1, 20}, 1, 100, std::sqrt(3.0) / 2 * 400 + 100},
      {{2, -1, 4, 2}, 3, 0, 100},
      // A plane through the origin: the smallest piece around it.
      {{1, 2, 3, 0}, 1, 0, 100},
  };
  for (const Case& c : cases) {
    StartAtScale(c.scale);
    ViewState.PlaneMargin = c.margin;
    const PlanePiece piece = view::MakePlanePiece(PlaneOf(c.equation));
    SCOPED_TRACE(c.equation[3]);
    ASSERT_EQ(piece.corner_count, 3);
    EXPECT_EQ(piece.trace_count, 3);
    EXPECT_NEAR(DrawnArea(piece), c.area, 1e-6);
    ExpectOnPlane(piece, c.equation);
    // The corners' centre is the intercept triangle's centre.
    for (size_t i = 0; i < 3; ++i) {
      const double centre = (piece.corners[0][i] + piece.corners[1][i] + piece.corners[2][i]) / 3;
      EXPECT_NEAR(centre, c.equation[3] / c.equation[i] / 3, 1e-9);
    }
    // Each trace lies in one coordinate plane.
    for (const auto& trace : piece.traces) {
      const bool in_a_plane = (trace[0][0] == 0 && trace[1][0] == 0) || (trace[0][1] == 0 && trace[1][1] == 0) ||
                              (trace[0][2] == 0 && trace[1][2] == 0);
      EXPECT_TRUE(in_a_plane);
    }
  }
}

TEST_F(PlanePiecesTest, OneZeroCaseWidensTheBoxWithTheMargin) {
  const view::PlaneEquation e{0, 1, 2, 4};  // parallel to the x axis
  for (const double margin : {0.0, 100.0, 200.0}) {
    StartAtScale(1);
    ViewState.PlaneMargin = margin;
    const PlanePiece piece = view::MakePlanePiece(PlaneOf(e));
    SCOPED_TRACE(margin);
    ASSERT_EQ(piece.corner_count, 4);
    EXPECT_EQ(piece.trace_count, 3);
    // Along x the piece spans the box widened by √(1 + margin / 100).
    const double gamma = std::sqrt(1 + margin / 100);
    EXPECT_NEAR(piece.corners[0][0], gamma * ViewState.BoxLower[0], 1e-9);
    EXPECT_NEAR(piece.corners[2][0], gamma * ViewState.BoxUpper[0], 1e-9);
    ExpectOnPlane(piece, e);
    // Across it the strip grows to the area max(100, f·d) + margin.
    const double f = std::sqrt(1.0 + 0.25) * gamma * 2 * ViewState.BoxHalf[0];
    EXPECT_NEAR(DrawnArea(piece), std::max(100.0, f * 4) + margin, 1e-6);
  }
}

TEST_F(PlanePiecesTest, TwoZeroCaseIsTheWidenedBoxAtTheIntercept) {
  for (const double margin : {0.0, 100.0, 200.0}) {
    StartAtScale(2);
    ViewState.PlaneMargin = margin;
    const PlanePiece piece = view::MakePlanePiece(PlaneOf({0, 0, 2, 3}));
    ASSERT_EQ(piece.corner_count, 4);
    EXPECT_EQ(piece.trace_count, 2);
    const double gamma = std::sqrt(1 + margin / 100);
    const Vec3& lo = ViewState.BoxLower;
    const Vec3& up = ViewState.BoxUpper;
    EXPECT_EQ(piece.corners[0], (Vec3{gamma * lo[0], gamma * lo[1], 1.5}));
    EXPECT_EQ(piece.corners[1], (Vec3{gamma * lo[0], gamma * up[1], 1.5}));
    EXPECT_EQ(piece.corners[2], (Vec3{gamma * up[0], gamma * up[1], 1.5}));
    EXPECT_EQ(piece.corners[3], (Vec3{gamma * up[0], gamma * lo[1], 1.5}));
    EXPECT_EQ(piece.traces[0][0], (Vec3{gamma * lo[0], 0, 1.5}));
    EXPECT_EQ(piece.traces[1][1], (Vec3{0, gamma * up[1], 1.5}));
  }
}

TEST_F(PlanePiecesTest, AxisFlags) {
  struct Case {
    const char* name;
    view::PlaneEquation equation;
    double rotation;
    view::AxisFlags flags;
  };
  constexpr uint8_t F = view::kAxisInFront, B = view::kAxisBehind, H = view::kAxisHidden;
  const Case cases[] = {
      // The axes lie in a plane through the origin parallel to them: drawn again in full.
      {"ground through the origin", {0, 0, 1, 0}, 0, {F, F, F}},
      // Parallel but apart: below the plane z = 3 they stay hidden.
      {"ceiling", {0, 0, 1, 3}, 0, {H, H, F}},
      {"floor", {0, 0, 1, -3}, 0, {F, F, F}},
      {"oblique", {1, 1, 1, 1}, 0, {F, F, F}},
      // Its constant made non-negative first: the same plane, the same flags.
      {"oblique, negated", {-1, -1, -1, -1}, 0, {F, F, F}},
      // Turned half way round, the plane is seen from its other side.
      {"oblique, turned", {1, 1, 1, 1}, view::kPi, {B, B, B}},
      {"wall behind the origin", {1, 0, 0, -2}, 0, {F, F, F}},
      {"wall in front of the origin", {1, 0, 0, 2}, 0, {F, H, H}},
  };
  for (const Case& c : cases) {
    StartAtScale(1);
    ViewState.Rotation = c.rotation;
    EXPECT_EQ(view::MakePlanePiece(PlaneOf(c.equation)).flags, c.flags) << c.name;
  }
  StartAtScale(1);
  const PlanePiece a = view::MakePlanePiece(PlaneOf({1, 1, 1, 1}));
  const PlanePiece b = view::MakePlanePiece(PlaneOf({-1, -1, -1, -1}));
  EXPECT_EQ(a.corners, b.corners);
  // An equation without a plane gives an empty piece.
  const PlanePiece none = view::MakePlanePiece(PlaneOf({0, 0, 0, 1}));
  EXPECT_EQ(none.corner_count, 0);
  EXPECT_EQ(none.flags, (view::AxisFlags{H, H, H}));
}

}  // namespace
