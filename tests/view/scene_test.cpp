// The scene model: the default view and its box, the projection, the
// automatic scale, the scale unit and its label, and shifting the origin.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "graphics/primitives.h"
#include "view/view_fixture.h"

namespace {

using graphics::AdapterKind;
using view::Vec3;
using view::ViewState;
using view_testing::Scene;
using view_testing::Vec;
using view_testing::ViewTest;

class SceneTest : public ViewTest {};

constexpr double kHx1Vga = 6.028419151514043;  // the box of scale 1 at the default angles
constexpr double kHz1Vga = 4.992822660556297;

TEST_F(SceneTest, PictureBandAndClipRectangleFollowTheAdapter) {
  struct Case {
    AdapterKind kind;
    int top, bottom, max_x;
  };
  for (const Case c : {Case{AdapterKind::Vga, 31, 449, 639}, Case{AdapterKind::CgaMedium, 12, 188, 319},
                       Case{AdapterKind::Ega, 21, 329, 639}, Case{AdapterKind::Hercules, 21, 329, 719},
                       Case{AdapterKind::Olivetti, 24, 376, 639}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    StartView(c.kind);
    EXPECT_EQ(view::PictureTop, c.top);
    EXPECT_EQ(view::PictureBottom, c.bottom);
    EXPECT_EQ(graphics::ClipRect.x_min, 0);
    EXPECT_EQ(graphics::ClipRect.y_min, c.top);
    EXPECT_EQ(graphics::ClipRect.x_max, c.max_x);
    EXPECT_EQ(graphics::ClipRect.y_max, c.bottom);
    EXPECT_EQ(view::AxisArrowSize, 3);
    EXPECT_EQ(screen::IsMonochrome, c.kind == AdapterKind::Hercules);
    // Hatched planes where the graphics have two colours.
    const bool two_colours = c.kind == AdapterKind::Hercules || c.kind == AdapterKind::Olivetti;
    EXPECT_EQ(view::PlanePattern, two_colours ? 3 : 1);
  }
}

TEST_F(SceneTest, DefaultView) {
  StartView(AdapterKind::Vga);
  view::ResetView();
  EXPECT_EQ(ViewState.Rotation, 0);
  EXPECT_NEAR(ViewState.Tilt, 10 * view::kPi / 180, 1e-12);
  EXPECT_NEAR(ViewState.Azimuth, 30 * view::kPi / 180, 1e-12);
  EXPECT_EQ(ViewState.SizeFactor, 1.0);
  EXPECT_EQ(ViewState.PlaneMargin, 0);
  EXPECT_EQ(ViewState.BaseScale, 1.0);
  EXPECT_EQ(ViewState.OriginShift, (Vec3{0, 0, 0}));
  EXPECT_NEAR(ViewState.ObliqueX, 0.5773502691896257, 1e-12);
  EXPECT_NEAR(ViewState.ObliqueZ, 0.2036048595548524, 1e-12);
  EXPECT_NEAR(ViewState.ViewVector[0], std::cos(view::kPi / 6) * std::cos(view::kPi / 18), 1e-12);
  EXPECT_NEAR(ViewState.ViewVector[2], std::sin(view::kPi / 18), 1e-12);
  EXPECT_NEAR(ViewState.StretchX, 1.0791015625, 1e-9);
  EXPECT_NEAR(ViewState.StretchY, 0.9521484375, 1e-9);
  EXPECT_NEAR(ViewState.BoxHalf[0], kHx1Vga, 1e-9);
  EXPECT_EQ(ViewState.BoxHalf[1], ViewState.BoxHalf[0]);
  EXPECT_NEAR(ViewState.BoxHalf[2], kHz1Vga, 1e-9);
  EXPECT_EQ(ViewState.BoxLower, (Vec3{-ViewState.BoxHalf[0], -ViewState.BoxHalf[0], -ViewState.BoxHalf[2]}));
  EXPECT_EQ(ViewState.BoxUpper, ViewState.BoxHalf);
  EXPECT_EQ(ViewState.CentreX, 319.5);
  EXPECT_EQ(ViewState.CentreY, 240.0);
  // The box's projection fills the band less the margin: the top left corner
  // (-hx, hx, hz) lies 1/1.2 of the half width right of the centre and 1/1.2
  // of the half height above it.
  const view::RealPixel corner = view::ProjectReal(Vec3{-kHx1Vga, kHx1Vga, kHz1Vga});
  EXPECT_NEAR(corner.x - 319.5, 319.5 / 1.2, 1e-9);
  EXPECT_NEAR(240 - view::ProjectReal(Vec3{-kHx1Vga, 0, kHz1Vga}).y, (449 - 31) / 2 / 1.2, 1e-9);
}

TEST_F(SceneTest, ProjectionOfPoints) {
  struct Case {
    Vec3 point;
    double rotation, size, scale;
    Vec3 shift;
    int x, y;
  };
  // y to the right, z upwards, the depth axis x towards the lower left; ties
  // round to the even pixel (319.5 gives 320, 347.5 gives 348, 291.5 gives 292).
  // clang-format off
  const Case cases[] = {
      {{0, 0, 0}, 0, 1, 1, {0, 0, 0}, 320, 240},     {{1, 0, 0}, 0, 1, 1, {0, 0, 0}, 303, 246},
      {{0, 1, 0}, 0, 1, 1, {0, 0, 0}, 348, 240},     {{0, 0, 1}, 0, 1, 1, {0, 0, 0}, 320, 212},
      {{2, 3, -1}, 0, 1, 1, {0, 0, 0}, 371, 279},    {{1, 0, 0}, 0.5, 1, 1, {0, 0, 0}, 292, 245},
      {{0, 1, 0}, 0, 2, 1, {0, 0, 0}, 376, 240},     {{0, 0, 0}, 0, 1, 1, {0, -1, 0}, 292, 240},
      {{1, 1, 1}, 0, 1, 2, {0, 0, 0}, 343, 195},     {{0, -1, 2}, -1.0, 0.5, 1, {0, 0, 0}, 305, 214},
  };
  // clang-format on
  StartView(AdapterKind::Vga);
  for (const Case& c : cases) {
    view::ResetView();
    ViewState.Rotation = c.rotation;
    ViewState.SizeFactor = c.size;
    ViewState.BaseScale = c.scale;
    ViewState.OriginShift = c.shift;
    const view::PixelPoint p = view::ProjectPoint(c.point);
    EXPECT_EQ(p.x, c.x) << c.point[0] << " " << c.point[1] << " " << c.point[2];
    EXPECT_EQ(p.y, c.y) << c.point[0] << " " << c.point[1] << " " << c.point[2];
  }
  // Other adapters use their own units and band.
  StartView(AdapterKind::CgaMedium);
  view::ResetView();
  EXPECT_EQ(view::ProjectPoint(Vec3{1, 0, 0}).x, 152);
  EXPECT_EQ(view::ProjectPoint(Vec3{1, 0, 0}).y, 102);
  StartView(AdapterKind::Ega);
  view::ResetView();
  EXPECT_EQ(view::ProjectPoint(Vec3{0, 2, 1}).x, 372);
  EXPECT_EQ(view::ProjectPoint(Vec3{0, 2, 1}).y, 153);
}

TEST_F(SceneTest, ScenePointsAreStretchedBeforeTheProjection) {
  StartView(AdapterKind::Vga);
  view::ResetView();
  EXPECT_EQ(view::ProjectScenePoint(Vec3{0, 1, 0}).x, 346);  // 28 · 0.952 right of the centre
  EXPECT_EQ(view::ProjectScenePoint(Vec3{1, 0, 0}).x, 302);
  EXPECT_EQ(view::ProjectScenePoint(Vec3{1, 0, 0}).y, 246);
  // Far from the 16-bit range the pixel is kept at its limit.
  ViewState.BaseScale = 1e9;
  EXPECT_EQ(view::ProjectPoint(Vec3{0, 1, 0}).x, 32767);
  EXPECT_EQ(view::ProjectPoint(Vec3{0, -1, 0}).x, -32768);
}

TEST_F(SceneTest, TheViewDirectionProjectsOntoOnePoint) {
  StartView(AdapterKind::Vga);
  for (const double rotation : {0.0, 1.2, -2.5, 3.1}) {
    for (const double tilt : {-view::kPi / 8, 0.0, 0.17, view::kPi / 8}) {
      view::ResetView();
      ViewState.Rotation = rotation;
      ViewState.Tilt = tilt;
      view::UpdateViewAngles();
      view::ComputeStretch();
      const Vec3 d = view::ViewDirectionInScene();
      const Vec3 p{0.7, -1.3, 2.1};
      const view::RealPixel a = view::ProjectSceneReal(p);
      const view::RealPixel b = view::ProjectSceneReal(view::PointAt(p, d, 5.0));
      EXPECT_NEAR(a.x, b.x, 1e-9) << rotation << " " << tilt;
      EXPECT_NEAR(a.y, b.y, 1e-9) << rotation << " " << tilt;
    }
  }
  // At the default view it points to the viewer: along the depth axis, a little up.
  view::ResetView();
  const Vec3 d = view::ViewDirectionInScene();
  EXPECT_GT(d[0], 0);
  EXPECT_GT(d[2], 0);
}

TEST_F(SceneTest, AutomaticScale) {
  struct Case {
    const char* name;
    view::SceneCode code;
    view::SceneVectors vectors;
    double scale;
  };
  // clang-format off
  const Case cases[] = {
      // Nothing gives a bound: 0.9.
      {"dependence with zero vectors", 10, Scene({Vec({0, 0, 0}), Vec({0, 0, 0}), Vec({0, 0, 0}), Vec({0, 0, 0})}), 0.9},
      {"line through the origin, points at the origin", 1, Scene({Vec({0, 0, 0}), Vec({0, 0, 1})}), 0.9},
      // The nearer the point the smaller the bound: hx₁ / |(1, 2, 3)|.
      {"plane and point", 5, view_testing::PlaneAndPoint(), 0.9 * kHx1Vga / std::sqrt(14.0)},
      // The plane's intercepts (1, 1, 1) bound it by hz₁; the second plane's (1/4, -1/2, 0)
      // and the intersection line at distance 0.58 give less.
      {"two intersecting planes", 9,
       Scene({Vec({1, 1, 1, 1}), Vec({2, -1, 0, 0.5}), Vec({0.5, 0.5, 0}), Vec({1, 2, -3})}), 0.9 * kHz1Vga},
      // The third vector's length bounds the dependence scene: hx₁ / 3.
      {"three vectors", 10, Scene({Vec({0, 0, 3}), Vec({1, 0, 0}), Vec({0, 2, 0}), Vec({0, 0, 1, 0})}),
       0.9 * kHx1Vga / 3},
      // The line's distance from the origin in space: hz₁ / 0.707 is larger than the point's bound.
      {"line and point", 1, Scene({Vec({1, 0, 0}), Vec({1, 1, 0}), Vec({4, 0, 0}), Vec({0, 0, 0})}),
       0.9 * kHx1Vga / 4},
      {"a line alone", 1, Scene({Vec({1, 0, 0}), Vec({1, 1, 0}), Vec({0, 0, 0}), Vec({0, 0, 0})}),
       0.9 * kHz1Vga / std::sqrt(0.5)},
      // A line without a direction: the distance of its point bounds it, nothing is divided by zero.
      {"a line without direction", 1, Scene({Vec({0, 0, 2}), Vec({0, 0, 0})}), 0.9 * kHz1Vga / 2},
      // In the plane, after the move into the y-z plane, the second line's intercepts
      // z = -6 and y = 3 bound it: 1 / max(6 / hz₁, 3 / hx₁).
      {"two parallel lines in the plane", 13, Scene({Vec({0, 0}), Vec({1, 2}), Vec({3, 0}), Vec({-2, -4})}),
       0.9 / std::max(6 / kHz1Vga, 3 / kHx1Vga)},
  };
  // clang-format on
  StartView(AdapterKind::Vga);
  for (const Case& c : cases) {
    view::BuildScene(c.code, c.vectors);
    EXPECT_NEAR(ViewState.BaseScale, c.scale, 1e-9) << c.name;
    // The box shrinks with the scale, so its picture keeps its size.
    EXPECT_NEAR(ViewState.BoxHalf[0], kHx1Vga / c.scale, 1e-9) << c.name;
  }
}

TEST_F(SceneTest, ScenesInThePlaneLieInTheYZPlane) {
  StartView(AdapterKind::Vga);
  view::BuildScene(13, Scene({Vec({0, 0}), Vec({1, 2}), Vec({3, 0}), Vec({-2, -4}), Vec({5, 6}), Vec({7, 8})}));
  EXPECT_EQ(ViewState.Dimension, 2);
  EXPECT_EQ(ViewState.Type, 3);
  EXPECT_EQ(view::SceneObjects.Line1.direction, (Vec3{0, 1, 2}));
  EXPECT_EQ(view::SceneObjects.Line2.point, (Vec3{0, 3, 0}));
  EXPECT_EQ(view::SceneObjects.Line2.direction, (Vec3{0, -2, -4}));
  view::BuildScene(14, view_testing::IntersectingLines());
  EXPECT_EQ(ViewState.Type, 4);
  EXPECT_EQ(view::SceneObjects.Point1, (Vec3{0, 2, 1}));
  view::BuildScene(4, view_testing::IntersectingLines());
  EXPECT_EQ(ViewState.Dimension, 3);
  EXPECT_EQ(view::SceneObjects.Point1, (Vec3{2, 1, 0}));
}

TEST_F(SceneTest, SceneObjectsOfEachType) {
  StartView(AdapterKind::Vga);
  const view::SceneVectors six = Scene({Vec({1, 2, 3, 4}), Vec({5, 6, 7, 8}), Vec({9, 10, 11, 12}),
                                        Vec({13, 14, 15, 16}), Vec({17, 18, 19}), Vec({20, 21, 22})});
  const view::SceneObjectsRecord& o = view::SceneObjects;
  view::BuildScene(2, six);
  EXPECT_EQ(o.Line1.point, (Vec3{1, 2, 3}));
  EXPECT_EQ(o.Line2.direction, (Vec3{13, 14, 15}));
  EXPECT_EQ(o.Point2, (Vec3{20, 21, 22}));
  view::BuildScene(7, six);
  EXPECT_EQ(o.Plane1.equation, (view::PlaneEquation{1, 2, 3, 4}));
  EXPECT_EQ(o.Line1.point, (Vec3{5, 6, 7}));
  EXPECT_EQ(o.Point1, (Vec3{13, 14, 15}));
  view::BuildScene(9, six);
  EXPECT_EQ(o.Plane2.equation, (view::PlaneEquation{5, 6, 7, 8}));
  EXPECT_EQ(o.IntersectionLine.point, (Vec3{9, 10, 11}));
  EXPECT_EQ(o.IntersectionLine.direction, (Vec3{13, 14, 15}));
  view::BuildScene(10, six);
  EXPECT_EQ(o.Line1.point, (Vec3{0, 0, 0}));
  EXPECT_EQ(o.Line1.direction, (Vec3{1, 2, 3}));
  EXPECT_EQ(o.Point1, (Vec3{5, 6, 7}));
  EXPECT_EQ(o.Point2, (Vec3{9, 10, 11}));
  EXPECT_EQ(o.Plane1.equation, (view::PlaneEquation{13, 14, 15, 16}));
}

TEST_F(SceneTest, PlaneVectorFormAndIntercepts) {
  StartView(AdapterKind::Vga);
  view::ResetView();
  struct Case {
    view::PlaneEquation equation;
    Vec3 point, u, v;
  };
  // q is the first non-zero coefficient; u and v run along the next axes, cyclically.
  const Case cases[] = {
      {{2, 1, -1, 4}, {2, 0, 0}, {-0.5, 1, 0}, {0.5, 0, 1}},
      {{0, 4, 2, 8}, {0, 2, 0}, {0, -0.5, 1}, {1, 0, 0}},
      {{0, 0, 5, 10}, {0, 0, 2}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    Vec3 p, u, v;
    view::PlaneFromEquation(c.equation, p, u, v);
    EXPECT_EQ(p, c.point);
    EXPECT_EQ(u, c.u);
    EXPECT_EQ(v, c.v);
  }
  // A plane parallel to the x axis: the box's lower x when drawn, 0 for the scale.
  const view::PlaneEquation parallel{0, 1, 2, 4};
  EXPECT_EQ(view::PlaneIntercepts(parallel, true), (Vec3{-kHx1Vga, 4, 2}));
  EXPECT_EQ(view::PlaneIntercepts(parallel, false), (Vec3{0, 4, 2}));
  view::BuildScene(5, Scene({Vec({0, 1, 2, 4}), Vec({0, 0, 0}), Vec({0, 0, 0})}));
  // Only the intercepts 4 and 2 bound the scale.
  EXPECT_NEAR(ViewState.BaseScale, 0.9 / std::max(4 / kHx1Vga, 2 / kHz1Vga), 1e-9);
  EXPECT_EQ(view::SceneObjects.Plane1.intercepts[0], ViewState.BoxLower[0]);
  // No plane at all: nothing is divided by zero.
  Vec3 p{9, 9, 9}, u{9, 9, 9}, v{9, 9, 9};
  view::PlaneFromEquation({0, 0, 0, 3}, p, u, v);
  EXPECT_EQ(p, (Vec3{0, 0, 0}));
  EXPECT_EQ(u, (Vec3{0, 0, 0}));
}

TEST_F(SceneTest, ScaleUnitAndLabel) {
  struct Case {
    double height;  // twice the box's upper z over the size factor
    double unit;
    const char* label;
  };
  // clang-format off
  const Case cases[] = {
      {7.3, 1, "1 Skt = 1 LE"},        {0.73, 0.1, "1 Skt = 0.1 LE"}, {3, 0.5, "1 Skt = 0.5 LE"},
      {15, 2, "1 Skt = 2 LE"},         {1, 0.2, "1 Skt = 0.2 LE"},    {0.02, 0.005, "1 Skt = 0.005 LE"},
      {60, 10, "1 Skt = 10 LE"},       {160, 20, "1 Skt = 20 LE"},     {999, 100, "1 Skt = 100 LE"},
      // An exact negative power of ten counts one decade lower.
      {0.1, 0.01, "1 Skt = 0.01 LE"},
      // Below six decimals the unit takes an exponent instead of reading 0.
      {0.0000015, 0.0000002, "1 Skt = 2E-07 LE"}, {0.000003, 0.0000005, "1 Skt = 5E-07 LE"},
      {0.000006, 0.000001, "1 Skt = 0.000001 LE"},
  };
  // clang-format on
  StartView(AdapterKind::Vga);
  for (const Case& c : cases) {
    view::ResetView();
    ViewState.SizeFactor = 2;
    ViewState.BoxUpper[2] = c.height;  // a = 2 · height / 2
    view::ComputeScaleUnit();
    EXPECT_NEAR(ViewState.ScaleUnit, c.unit, 1e-12) << c.height;
    EXPECT_EQ(view::ScaleLabelText(ViewState.ScaleUnit), c.label) << c.height;
  }
}

TEST_F(SceneTest, ShiftingTheOriginStopsAtTheBoxEdge) {
  StartView(AdapterKind::Vga);
  view::BuildScene(4, view_testing::IntersectingLines());
  const double s = ViewState.BaseScale;
  const double b = ViewState.BoxHalf[0];
  for (int press = 1; press <= 6; ++press) view::ShiftOrigin(0, 1.0);
  EXPECT_NEAR(ViewState.OriginShift[0], 6.0, 1e-12);
  EXPECT_NEAR(ViewState.BoxUpper[0], b - 6 / s, 1e-12);
  EXPECT_TRUE(BeepLines().empty());
  // The seventh would push the origin out of the box: the shift stops at B·s.
  view::ShiftOrigin(0, 1.0);
  EXPECT_NEAR(ViewState.OriginShift[0], b * s, 1e-12);
  EXPECT_EQ(ViewState.BoxLower[0], -2 * b);
  EXPECT_EQ(ViewState.BoxUpper[0], 0);
  view::ShiftOrigin(0, 1.0);
  EXPECT_NEAR(ViewState.OriginShift[0], b * s, 1e-12);
  EXPECT_EQ(BeepLines(), (std::vector<std::string>{"1000 50", "1000 50"}));
  // The other way round to the other edge.
  view::ResetView();
  view::BuildScene(4, view_testing::IntersectingLines());
  for (int press = 0; press < 4; ++press) view::ShiftOrigin(1, -5.0);
  EXPECT_NEAR(ViewState.OriginShift[1], -ViewState.BoxHalf[1] * ViewState.BaseScale, 1e-12);
  EXPECT_EQ(ViewState.BoxLower[1], 0);
  EXPECT_EQ(ViewState.BoxUpper[1], 2 * ViewState.BoxHalf[1]);
}

TEST_F(SceneTest, AScaleUnitRemainsWhenTheBoxTopReachesTheOrigin) {
  StartView(AdapterKind::Vga);
  view::BuildScene(4, view_testing::IntersectingLines());
  const double unit = ViewState.ScaleUnit;
  for (int press = 0; press < 3; ++press) view::ShiftOrigin(2, 5.0);
  ASSERT_EQ(ViewState.BoxUpper[2], 0);
  view::ComputeScaleUnit();
  EXPECT_EQ(ViewState.ScaleUnit, unit);
}

}  // namespace
