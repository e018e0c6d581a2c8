// Scene drawing read back from video memory: the colour roles of the objects,
// the axes with letters and ticks, what lies in front drawn over what lies
// behind, trace marks and the drawn extent of lines.
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/driver.h"
#include "screen/text_screen.h"
#include "view/view_fixture.h"

namespace {

using graphics::AdapterKind;
using view::Vec3;
using view::ViewColours;
using view::ViewState;
using view_testing::Scene;
using view_testing::Vec;
using view_testing::ViewTest;

// Distinct colours for the six roles, so each drawn pixel names its role.
constexpr uint8_t kObject1 = 1, kTrace1 = 2, kObject2 = 3, kTrace2 = 4, kPoint = 5, kAxes = 6;

class SceneDrawingTest : public ViewTest {
 protected:
  void StartWithRoleColours(AdapterKind kind = AdapterKind::Vga) {
    StartView(kind);
    screen::GraphicsColours = {kObject1, kTrace1, kObject2, kTrace2, kPoint, kAxes};
  }

  // The 8-pixel glyph box at (x, y) shows the character in the colour on colour 0.
  static bool PixelGlyphAt(int x, int y, char code, int colour) {
    const int height = graphics::DisplayGeometry.GlyphHeight;
    for (int i = 0; i < height; ++i) {
      const uint8_t row = graphics::FontBuffer[static_cast<size_t>(height * static_cast<uint8_t>(code) + i)];
      for (int j = 0; j < 8; ++j) {
        const int expected = (row >> (7 - j)) & 1 ? colour : 0;
        if (Pixel(x + j, y + i) != expected) return false;
      }
    }
    return true;
  }

  // Whether the whole box of a point mark of radius r (without its four
  // corners) shows the point colour.
  static bool MarkIntact(const Vec3& point, int r) {
    const view::PixelPoint c = view::ProjectScenePoint(point);
    const int ry = static_cast<int>(std::lround(graphics::DisplayGeometry.AspectRatio * r));
    for (int i = -r; i <= r; ++i) {
      for (int j = -ry; j <= ry; ++j) {
        const bool corner = std::abs(i) == r && std::abs(j) == ry;
        if (!corner && Pixel(c.x + i, c.y + j) != kPoint) return false;
      }
    }
    return true;
  }

  static double Overshoot(int axis) { return 0.4 * ViewState.BoxHalf[static_cast<size_t>(axis)]; }
};

TEST_F(SceneDrawingTest, ObjectsAreDrawnInTheirColourRoles) {
  StartWithRoleColours();
  // A line at height 1 along y, a point above it and the foot on it.
  DrawPicture(1, Scene({Vec({0, 0, 1}), Vec({0, 1, 0}), Vec({0, 2, 3}), Vec({0, 2, 1})}));
  EXPECT_EQ(PixelAt(Vec3{0, -1.5, 1}), kObject1);
  EXPECT_EQ(PixelAt(Vec3{0, 2, 3}), kPoint);
  EXPECT_EQ(PixelAt(Vec3{0, 2, 2}), kPoint);                                    // the connection to the foot
  EXPECT_EQ(PixelAt(Vec3{0, 0, ViewState.BoxUpper[2] + Overshoot(2)}), kAxes);  // the tip of the z arrow
  EXPECT_EQ(PixelAt(Vec3{0, 0, -1.5}), kAxes);
  // The line meets the plane y = 0 on the z axis: a point mark in the line's
  // colour around one in the axes' colour.
  const view::PixelPoint trace = view::ProjectScenePoint(Vec3{0, 0, 1});
  EXPECT_EQ(Pixel(trace.x, trace.y), kAxes);
  EXPECT_EQ(Pixel(trace.x + 3, trace.y), kObject1);

  // A plane through its intercepts 1, 1, 1 and its traces.
  StartWithRoleColours();
  DrawPicture(5, Scene({Vec({1, 1, 1, 1}), Vec({0, 0, 0}), Vec({0, 0, 0})}));
  EXPECT_EQ(PixelAt(Vec3{1.0 / 3, 1.0 / 3, 1.0 / 3}), kObject1);
  const view::PlanePiece& piece = view::PlanePieces[0];
  EXPECT_TRUE(ColourNear(view::Scale(view::Add(piece.traces[0][0], piece.traces[0][1]), 0.5), kTrace1));

  // Two parallel planes: the upper one drawn last, in the second object's colours.
  StartWithRoleColours();
  DrawPicture(8, Scene({Vec({0, 0, 1, 0}), Vec({0, 0, 1, 3})}));
  const double h = ViewState.BoxHalf[0] / 2;
  EXPECT_EQ(PixelAt(Vec3{h, -h, 3}), kObject2);
  EXPECT_TRUE(ColourNear(Vec3{h, 0, 3}, kTrace2));
  EXPECT_EQ(PixelAt(Vec3{h, -h, 0}), kObject1);
}

TEST_F(SceneDrawingTest, AxesWithLettersAndTicks) {
  StartWithRoleColours();
  DrawPicture(4, view_testing::IntersectingLines());
  const int half_glyph = graphics::DisplayGeometry.GlyphHeight / 2;
  const double s = ViewState.BaseScale;
  for (const int axis : {0, 1}) {
    const view::PixelPoint p = view::ProjectScenePoint(
        view::Scale(view::UnitVector(axis), ViewState.BoxUpper[static_cast<size_t>(axis)] + Overshoot(axis) + 0.8 / s));
    EXPECT_TRUE(PixelGlyphAt(p.x - 4, p.y - half_glyph, axis == 0 ? 'x' : 'y', kAxes)) << axis;
  }
  const view::PixelPoint tip = view::ProjectScenePoint(Vec3{0, 0, ViewState.BoxUpper[2] + Overshoot(2)});
  EXPECT_TRUE(PixelGlyphAt(tip.x + 12, tip.y, 'z', kAxes));
  // Ticks: across the vertical axis horizontally, across the flat depth axis vertically.
  const double unit = ViewState.ScaleUnit;
  const view::PixelPoint z_tick =
      view::ProjectScenePoint(Vec3{0, 0, -std::floor(-ViewState.BoxLower[2] / unit) * unit});
  EXPECT_EQ(Pixel(z_tick.x - 4, z_tick.y), kAxes);
  EXPECT_EQ(Pixel(z_tick.x + 4, z_tick.y), kAxes);
  EXPECT_EQ(Pixel(z_tick.x + 5, z_tick.y), 0);
  const view::PixelPoint x_tick = view::ProjectScenePoint(Vec3{-2 * unit, 0, 0});
  EXPECT_EQ(Pixel(x_tick.x, x_tick.y - 4), kAxes);
  EXPECT_EQ(Pixel(x_tick.x, x_tick.y + 4), kAxes);
}

TEST_F(SceneDrawingTest, ASceneInThePlaneHasNoDepthAxis) {
  StartWithRoleColours();
  DrawPicture(14, view_testing::IntersectingLines());
  const Vec3 depth{ViewState.BoxHalf[0] / 2, 0, 0};
  EXPECT_FALSE(ColourNear(depth, kAxes, 2));
  // Its axes are lettered x and y.
  const int half_glyph = graphics::DisplayGeometry.GlyphHeight / 2;
  const view::PixelPoint p =
      view::ProjectScenePoint(Vec3{0, ViewState.BoxUpper[1] + Overshoot(1) + 0.8 / ViewState.BaseScale, 0});
  EXPECT_TRUE(PixelGlyphAt(p.x - 4, p.y - half_glyph, 'x', kAxes));
  const view::PixelPoint tip = view::ProjectScenePoint(Vec3{0, 0, ViewState.BoxUpper[2] + Overshoot(2)});
  EXPECT_TRUE(PixelGlyphAt(tip.x + 12, tip.y, 'y', kAxes));
  // The same lines in space show the depth axis there.
  StartWithRoleColours();
  DrawPicture(4, view_testing::IntersectingLines());
  EXPECT_TRUE(ColourNear(Vec3{ViewState.BoxHalf[0] / 2, 0, 0}, kAxes, 1));
}

TEST_F(SceneDrawingTest, TheNearerOfTwoSkewLinesIsDrawnSecondInTheSecondColour) {
  // One line at height 1 along y, the other upright at x = 1, nearer to the viewer.
  const exact::Vector level_point = Vec({0, 0, 1}), level = Vec({0, 1, 0});
  const exact::Vector upright_point = Vec({1, 0.5, 0}), upright = Vec({0, 0, 1});
  for (const bool upright_first : {false, true}) {
    StartWithRoleColours();
    const view::SceneVectors vectors = upright_first ? Scene({upright_point, upright, level_point, level})
                                                     : Scene({level_point, level, upright_point, upright});
    DrawPicture(2, vectors);
    ASSERT_EQ(view::DrawnLines().size(), 2u);
    EXPECT_EQ(view::DrawnLines()[1].segment.P, (Vec3{1, 0.5, 0}));
    EXPECT_EQ(view::DrawnLines()[1].segment.colour, kObject2);
    EXPECT_EQ(view::DrawnLines()[0].segment.colour, kObject1);
    // Where their pictures cross, the upright line is seen.
    const int x = view::ProjectScenePoint(Vec3{1, 0.5, 0}).x;
    const int y = view::ProjectScenePoint(Vec3{0, 0, 1}).y;
    EXPECT_EQ(Pixel(x, y), kObject2);
    EXPECT_EQ(Pixel(x - 8, y), kObject1);
  }
}

TEST_F(SceneDrawingTest, WhatLiesBehindAPlaneStaysCovered) {
  // A line piercing the ground: above it in front, below it behind the plane.
  StartWithRoleColours();
  DrawPicture(7, Scene({Vec({0, 0, 1, 0}), Vec({1, 2, 3}), Vec({0, 0, 1}), Vec({1, 2, 0})}));
  EXPECT_EQ(PixelAt(Vec3{1, 2, 0.3}), kObject2);
  EXPECT_EQ(PixelAt(Vec3{1, 2, -0.3}), kObject1);
  // The dependence scene: the third vector's line is drawn again only from
  // the origin to its end in front of the plane of the other two.
  StartWithRoleColours();
  DrawPicture(10, Scene({Vec({1, 1, 2}), Vec({1, 0, 0}), Vec({0, 1, 0}), Vec({0, 0, 1, 0})}));
  EXPECT_EQ(PixelAt(Vec3{0.3, 0.3, 0.6}), kObject2);
  EXPECT_EQ(PixelAt(Vec3{-0.3, -0.3, -0.6}), kObject1);
  // The plane through the origin parallel to x and y: both axes drawn over it in full.
  EXPECT_EQ(view::PlanePieces[0].flags, (view::AxisFlags{1, 1, 1}));
  EXPECT_EQ(PixelAt(Vec3{ViewState.BoxHalf[0] / 2, 0, 0}), kAxes);
  EXPECT_EQ(PixelAt(Vec3{0, -ViewState.BoxHalf[1] / 2, 0}), kAxes);
  // A point above a plane shows over it, its foot on it too.
  StartWithRoleColours();
  DrawPicture(5, view_testing::PlaneAndPoint());
  EXPECT_EQ(PixelAt(Vec3{1, 2, 3}), kPoint);
  EXPECT_EQ(PixelAt(Vec3{1, 2, 0}), kPoint);
}

TEST_F(SceneDrawingTest, ALineParallelToAPlaneIsSeenOnlyInFrontOfIt) {
  // The wall x = 0 and an upright line beside it, nearer to the viewer or farther.
  struct Case {
    double x;
    uint8_t seen;
  };
  for (const Case c : {Case{1, kObject2}, Case{-1, kObject1}}) {
    StartWithRoleColours();
    DrawPicture(6, Scene({Vec({1, 0, 0, 0}), Vec({c.x, 0.3, 0}), Vec({0, 0, 1})}));
    EXPECT_EQ(PixelAt(Vec3{c.x, 0.3, 0.2}), c.seen) << c.x;
  }
}

TEST_F(SceneDrawingTest, TheFrontOfTheFirstPlaneIsDrawnOverTheSecond) {
  // The ground z = 0 and the wall x = 1, which meet in the line x = 1, z = 0.
  const exact::Vector ground = Vec({0, 0, 1, 0}), wall = Vec({1, 0, 0, 1});
  StartWithRoleColours();
  DrawPicture(9, Scene({ground, wall, Vec({1, 0, 0}), Vec({0, 1, 0})}));
  EXPECT_TRUE(BeepLines().empty());
  // The ground before the wall covers it; behind the wall it stays covered.
  EXPECT_EQ(PixelAt(Vec3{1.2, -0.3, 0}), kObject1);
  EXPECT_EQ(PixelAt(Vec3{0.5, -0.2, 0}), kObject2);
  EXPECT_EQ(PixelAt(Vec3{1, 0.5, 0.5}), kObject2);
  // The ground's trace along y lies behind the wall; the one along x is seen in front of it.
  EXPECT_FALSE(ColourNear(Vec3{0, -0.5, 0}, kTrace1, 0));
  EXPECT_EQ(PixelAt(Vec3{1.2, 0, 0}), kAxes);  // the x axis drawn again in front of both
  // A line handed over along the edges and the trace it should cut: no
  // crossing can be found, each one beeps and is left out, and what is left
  // of the ground in front (two corners) is no piece to fill.
  StartWithRoleColours();
  DrawPicture(9, Scene({ground, wall, Vec({1, 0, 0}), Vec({1, 0, 0})}));
  EXPECT_EQ(BeepLines(), (std::vector<std::string>{"2000 50", "2000 50", "2000 50"}));
  EXPECT_EQ(PixelAt(Vec3{0.5, -0.2, 0}), kObject2);
}

TEST_F(SceneDrawingTest, APointPairAtTheOriginDrawsNothing) {
  StartWithRoleColours();
  DrawPicture(1, Scene({Vec({0, 0, 1}), Vec({0, 1, 0})}));
  const std::vector<uint8_t> before = PlaneContents();
  view::DrawPointPair(Vec3{}, Vec3{}, 1);
  EXPECT_EQ(PlaneContents() == before, true);
  view::DrawPointPair(Vec3{0, 1, 1}, Vec3{}, 1);
  EXPECT_EQ(PlaneContents() == before, false);
}

Vec3 Cross(const Vec3& a, const Vec3& b) {
  return Vec3{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec3 Along(const Vec3& p, const Vec3& d, double t) { return Vec3{p[0] + t * d[0], p[1] + t * d[1], p[2] + t * d[2]}; }
exact::Vector VecOf(const Vec3& v) { return Vec({v[0], v[1], v[2]}); }

// The marks where the common perpendicular of skew lines meets them, and the
// mark of the intersection point of two lines, are never covered by their own
// lines, whatever the rounding of the "in front" test says where they meet.
TEST_F(SceneDrawingTest, PointMarksOnTheirLinesStayOnTop) {
  int checked = 0;
  for (int k = 0; k < 60; ++k) {
    SCOPED_TRACE(k);
    // Small integer lines, different for each k.
    const Vec3 p1{double(k % 5 - 2), double(k % 3 - 1), 1}, d1{1, double(k % 4 - 1), double(k % 7 - 3) / 2};
    const Vec3 p2{double(k % 4), double(-(k % 5)), double(k % 3 - 2)}, d2{double(k % 3 - 1), 1, double(k % 5 - 2)};
    const Vec3 n = Cross(d1, d2);
    if (Dot(n, n) < 1e-9) continue;
    // Feet of the common perpendicular: p1 + s·d1 and p2 + t·d2.
    const Vec3 r{p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
    const double s = Dot(Cross(r, d2), n) / Dot(n, n), t = Dot(Cross(r, d1), n) / Dot(n, n);
    const Vec3 f1 = Along(p1, d1, s), f2 = Along(p2, d2, t);
    StartWithRoleColours();
    DrawPicture(2, Scene({VecOf(p1), VecOf(d1), VecOf(p2), VecOf(d2), VecOf(f1), VecOf(f2)}));
    EXPECT_TRUE(MarkIntact(f1, 2) && MarkIntact(f2, 2));
    // The same first line cut by a line through its foot.
    StartWithRoleColours();
    DrawPicture(4, Scene({VecOf(p1), VecOf(d1), VecOf(Along(f1, d2, -1)), VecOf(d2), VecOf(f1), VecOf(f1)}));
    EXPECT_TRUE(MarkIntact(f1, 3));
    ++checked;
  }
  EXPECT_GT(checked, 30);
}

TEST_F(SceneDrawingTest, TraceMarks) {
  StartWithRoleColours();
  view::BuildScene(4, view_testing::IntersectingLines());
  // Through the origin along an axis: a point mark on the origin only.
  for (const int axis : {0, 1, 2}) {
    const view::DrawnLine d = view::MakeDrawnLine(view::SceneLine{Vec3{}, view::UnitVector(axis)}, kObject1);
    EXPECT_TRUE(d.marks[0].point_mark) << axis;
    EXPECT_EQ(d.marks[0].P, (Vec3{0, 0, 0})) << axis;
    for (size_t i = 1; i < d.marks.size(); ++i) EXPECT_TRUE(view::IsEmptySegment(d.marks[i])) << axis;
  }
  // Away from the axes: two construction lines from the axes to each trace point.
  const view::DrawnLine d = view::MakeDrawnLine(view::SceneLine{Vec3{1, 2, 3}, Vec3{1, 1, 1}}, kObject1);
  EXPECT_FALSE(d.marks[0].point_mark);
  EXPECT_EQ(d.marks[0].P, (Vec3{0, 1, 0}));  // x = 0 is met at (0, 1, 2)
  EXPECT_EQ(view::PointAt(d.marks[0].P, d.marks[0].D, 1), (Vec3{0, 1, 2}));
  EXPECT_EQ(d.marks[1].P, (Vec3{0, 0, 2}));
  EXPECT_EQ(d.marks[1].colour, kObject1);
  EXPECT_FALSE(d.marks[1].thick);
}

TEST_F(SceneDrawingTest, LinesAreDrawnInsideTheirEllipsoid) {
  StartWithRoleColours();
  view::BuildScene(4, view_testing::IntersectingLines());
  for (const double margin : {0.0, 100.0, 1000.0}) {
    ViewState.PlaneMargin = margin;
    const view::LineSegment s = view::MakeLineSegment(view::SceneLine{Vec3{1, 2, 0}, Vec3{0.5, -1, 2}}, 1, true);
    const Vec3& h = ViewState.BoxHalf;
    for (const double t : {s.t1, s.t2}) {
      const Vec3 p = view::PointAt(s.P, s.D, t);
      double sum = 0;
      for (size_t i = 0; i < 3; ++i) sum += (p[i] / h[i]) * (p[i] / h[i]);
      const double reach = 1 + margin / 100;
      EXPECT_NEAR(sum, 2 * reach * reach, 1e-9) << margin;
    }
    EXPECT_LT(s.t1, s.t2);
  }
  // A line that passes outside has nothing to draw.
  ViewState.PlaneMargin = 0;
  EXPECT_TRUE(view::IsEmptySegment(
      view::MakeLineSegment(view::SceneLine{Vec3{0, 0, 10 * ViewState.BoxHalf[2]}, Vec3{1, 0, 0}}, 1, true)));
}

TEST_F(SceneDrawingTest, TheLargestViewsStayInsideThePixelRange) {
  // Every scene at the largest size and margin, turned and tilted: pieces far
  // off the screen are cut before they become pixels.
  const view::SceneVectors scenes[] = {
      view_testing::IntersectingLines(),
      view_testing::PlaneAndPoint(),
      Scene({Vec({1, 1, 1, 1}), Vec({2, -1, 0, 0.5}), Vec({0.5, 0.5, 0}), Vec({1, 2, -3})}),
      Scene({Vec({1, 1, 2}), Vec({1, 0, 0}), Vec({0, 1, 0}), Vec({0, 0, 1, 0})}),
      Scene({Vec({1, 1, 1, 2}), Vec({1, 2, 3}), Vec({1, 0, 1}), Vec({-1, 2, 1})}),
  };
  const view::SceneCode codes[] = {4, 5, 9, 10, 7};
  for (size_t i = 0; i < std::size(codes); ++i) {
    StartWithRoleColours();
    DrawPicture(codes[i], scenes[i]);
    ViewState.SizeFactor = 20;
    ViewState.PlaneMargin = 1000;
    ViewState.Rotation = 2.9;
    ViewState.Tilt = -view::kPi / 8;
    view::UpdateViewAngles();
    view::ComputeStretch();
    view::ComputeScaleUnit();
    view::ClearPicture();
    view::DrawScene(ViewState.Type);
    // Something of the scene is seen, and nothing outside the picture band.
    int inside = 0, outside = 0;
    for (int y = 0; y < Height(); ++y) {
      for (int x = 0; x < Width(); ++x) {
        if (Pixel(x, y) == 0) continue;
        (y >= view::PictureTop && y <= view::PictureBottom ? inside : outside) += 1;
      }
    }
    EXPECT_GT(inside, 0) << codes[i];
    EXPECT_EQ(outside, 0) << codes[i];
  }
}

TEST_F(SceneDrawingTest, AxesDrawnAgainStayWithinTheirEnds) {
  // The origin shifted to the box's lower y edge: the y axis runs from
  // -L = -0.4·B to 2B + L, and intercepts may lie outside it.
  struct Case {
    const char* name;
    uint8_t flag;
    double start;
    std::vector<double> axes, empty;  // y values drawn in the axes' colour, and left empty
  };
  constexpr uint8_t F = view::kAxisInFront, B = view::kAxisBehind;
  const Case cases[] = {
      {"in front from below its end", F, -2, {-0.3, 1, 2}, {-0.8, -1.5}},
      {"in front from within the overshoot", F, -0.25, {-0.15, 1}, {-0.35}},
      {"behind from below its end", B, -2, {}, {-0.8, -0.3, 1, 2}},
      {"behind from above its top", B, 3, {}, {-0.3, 1, 2}},
      {"behind from within", B, 1, {0.5, -0.3}, {1.5, -0.8}},
  };
  for (const Case& c : cases) {
    StartWithRoleColours();
    view::BuildScene(4, view_testing::IntersectingLines());
    view::LoadViewColours();
    screen::EnterGraphicsMode();
    graphics::ClippingOn = true;
    view::ComputeStretch();
    for (int press = 0; press < 10; ++press) view::ShiftOrigin(1, -5.0);
    ASSERT_EQ(ViewState.BoxLower[1], 0);
    const double b = ViewState.BoxHalf[1];
    view::DrawAxes(Vec3{0, c.start * b, 0}, {view::kAxisHidden, c.flag, view::kAxisHidden});
    for (const double y : c.axes) EXPECT_EQ(PixelAt(Vec3{0, y * b, 0}), kAxes) << c.name << " at " << y;
    for (const double y : c.empty) EXPECT_EQ(PixelAt(Vec3{0, y * b, 0}), 0) << c.name << " at " << y;
  }
  // The piece between two intercepts likewise.
  const double b = ViewState.BoxHalf[1];
  view::DrawAxisSpan(1, -2 * b, 0.5 * b);
  EXPECT_EQ(PixelAt(Vec3{0, -0.3 * b, 0}), kAxes);
  EXPECT_EQ(PixelAt(Vec3{0, -0.8 * b, 0}), 0);
}

}  // namespace
