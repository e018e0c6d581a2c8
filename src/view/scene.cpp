/*
 * Holds the scene and the view, and maps points of space to pixels. BuildScene spreads six input
 * vectors over the objects, finds the largest scale at which they fit a first box, and sets the
 * projection up again at that scale. ProjectReal then scales, shifts, turns and slants each point;
 * the Scene variants stretch it beforehand. The functions work on the shared SceneObjects and
 * ViewState, so derived values such as the oblique factors, the stretch and the scale unit must be
 * renewed when the values behind them change.
 */
#include "view/scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "graphics/driver.h"
#include "graphics/graphics_text.h"
#include "graphics/primitives.h"
#include "platform/one_based.h"
#include "screen/keyboard.h"
#include "screen/text_screen.h"

using platform::Nth;

namespace view {

SceneObjectsRecord SceneObjects;
ViewStateRecord ViewState;
int16_t PictureTop = 0;
// 0 means that InitSpatialView has not run yet; ShowSpatialView tests for it.
int16_t PictureBottom = 0;
uint8_t AxisArrowSize = 3;
uint8_t PlanePattern = graphics::kSolidPattern;

namespace {

constexpr uint8_t kTwoColourPlanePattern = 3;
constexpr double kShortestVector = 0.0001;
constexpr double kScaleShare = 0.9;
constexpr uint8_t kFirstPictureRow = 2, kLastPictureRow = 24;

// Which object each of the six vectors fills.
enum class Slot : uint8_t {
  None,
  Line1Point,
  Line1Direction,
  Line2Point,
  Line2Direction,
  Point1,
  Point2,
  Plane1,
  Plane2,
  CutPoint,
  CutDirection,
};

using SlotRow = std::array<Slot, 6>;
// One row per scene type, one entry per input vector. Type 7, for example, takes the plane from
// vector 1, the line from vectors 2 and 3 and the common point from vector 4.
const std::array<SlotRow, kSceneTypeCount> kSceneSlots = {{
    {Slot::Line1Point, Slot::Line1Direction, Slot::Point1, Slot::Point2, Slot::None, Slot::None},
    {Slot::Line1Point, Slot::Line1Direction, Slot::Line2Point, Slot::Line2Direction, Slot::Point1, Slot::Point2},
    {Slot::Line1Point, Slot::Line1Direction, Slot::Line2Point, Slot::Line2Direction, Slot::None, Slot::None},
    {Slot::Line1Point, Slot::Line1Direction, Slot::Line2Point, Slot::Line2Direction, Slot::Point1, Slot::None},
    {Slot::Plane1, Slot::Point1, Slot::Point2, Slot::None, Slot::None, Slot::None},
    {Slot::Plane1, Slot::Line1Point, Slot::Line1Direction, Slot::None, Slot::None, Slot::None},
    {Slot::Plane1, Slot::Line1Point, Slot::Line1Direction, Slot::Point1, Slot::None, Slot::None},
    {Slot::Plane1, Slot::Plane2, Slot::None, Slot::None, Slot::None, Slot::None},
    {Slot::Plane1, Slot::Plane2, Slot::CutPoint, Slot::CutDirection, Slot::None, Slot::None},
    {Slot::Line1Direction, Slot::Point1, Slot::Point2, Slot::Plane1, Slot::None, Slot::None},
}};

// Objects that take part in the automatic scale.
struct PresentObjects {
  // The intersection line has no flag here; BuildScene adds its bound itself for type 9.
  bool point1 = false, point2 = false, line1 = false, line2 = false, plane1 = false, plane2 = false;
};

// The box of the first projection (scale 1, default angles), which the bounds use.
struct FirstBox {
  double hx = 1, hz = 1;
};

Vec3 RealPart(const exact::Vector& v) { return {v[0].approx, v[1].approx, v[2].approx}; }

PlaneEquation EquationOf(const exact::Vector& v) { return {v[0].approx, v[1].approx, v[2].approx, v[3].approx}; }

void LoadPlane(ScenePlane& plane, const exact::Vector& v) {
  plane.equation = EquationOf(v);
  PlaneFromEquation(plane.equation, plane.point, plane.span_u, plane.span_v);
}

void LoadSlot(Slot slot, const exact::Vector& v, PresentObjects& present) {
  SceneObjectsRecord& o = SceneObjects;
  // clang-format off
  switch (slot) {
    case Slot::None: break;
    case Slot::Line1Point: o.Line1.point = RealPart(v); present.line1 = true; break;
    case Slot::Line1Direction: o.Line1.direction = RealPart(v); present.line1 = true; break;
    case Slot::Line2Point: o.Line2.point = RealPart(v); present.line2 = true; break;
    case Slot::Line2Direction: o.Line2.direction = RealPart(v); present.line2 = true; break;
    case Slot::Point1: o.Point1 = RealPart(v); present.point1 = true; break;
    case Slot::Point2: o.Point2 = RealPart(v); present.point2 = true; break;
    case Slot::Plane1: LoadPlane(o.Plane1, v); present.plane1 = true; break;
    case Slot::Plane2: LoadPlane(o.Plane2, v); present.plane2 = true; break;
    case Slot::CutPoint: o.IntersectionLine.point = RealPart(v); break;
    case Slot::CutDirection: o.IntersectionLine.direction = RealPart(v); break;
  }
  // clang-format on
}

// A scene in the plane lies in the scene's y-z plane: (x, y, z) becomes (0, x, y).
Vec3 IntoPlane(const Vec3& v) { return {0.0, v[0], v[1]}; }

// Planes and the intersection line are left alone, as the plane scenes are types 1 to 4, which use
// neither. A point (3, 5, 0) becomes (0, 3, 5).
void MoveIntoPlane() {
  SceneObjectsRecord& o = SceneObjects;
  for (Vec3* v : {&o.Line1.point, &o.Line1.direction, &o.Line2.point, &o.Line2.direction, &o.Point1, &o.Point2}) {
    *v = IntoPlane(*v);
  }
}

// The scale at which the point is hx away from the origin: length 4 in a box of 8 gives 2. Points
// at the origin set no limit.
double PointBound(const Vec3& p, const FirstBox& box) {
  const double length = Length(p);
  return length <= kShortestVector ? kNoBound : box.hx / length;
}

// Uses the line's distance from the origin, the part of p at right angles to q. For p = (0, 3, 4)
// and q = (0, 0, 2) the square is 25 - 64 / 4 = 9, so the distance is 3. Rounding can push the
// square below 0, which the maximum catches before the root.
double LineBoundInSpace(const SceneLine& line, const FirstBox& box) {
  const Vec3& p = line.point;
  const Vec3& q = line.direction;
  const double qq = Dot(q, q);
  // Without a direction the line is its point.
  const double square = qq == 0.0 ? Dot(p, p) : Dot(p, p) - Dot(p, q) * Dot(p, q) / qq;
  const double distance = std::sqrt(std::max(square, 0.0));
  return distance <= kShortestVector ? kNoBound : box.hz / distance;
}

// Makes both axis intercepts fit, y against the width and z against the height; the farther one
// decides. For p = (0, 2, 1) and q = (0, 1, 1) they are z = -1 and y = 1. An intercept of 0 also
// stands for a missing one and sets no limit.
double LineBoundInPlane(const SceneLine& line, const FirstBox& box) {
  const Vec3& p = line.point;
  const Vec3& q = line.direction;
  const double z_intercept = q[1] != 0.0 ? p[2] - (p[1] / q[1]) * q[2] : 0.0;
  const double y_intercept = q[2] != 0.0 ? p[1] - (p[2] / q[2]) * q[1] : 0.0;
  if (z_intercept == 0.0 && y_intercept == 0.0) return kNoBound;
  return 1.0 / std::max(std::abs(z_intercept) / box.hz, std::abs(y_intercept) / box.hx);
}

double LineBound(const SceneLine& line, const FirstBox& box) {
  return ViewState.Dimension == 2 ? LineBoundInPlane(line, box) : LineBoundInSpace(line, box);
}

double PlaneBound(const ScenePlane& plane, const FirstBox& box) {
  const Vec3 i = PlaneIntercepts(plane.equation, false);
  if (i[0] == 0.0 && i[1] == 0.0 && i[2] == 0.0) return kNoBound;
  return 1.0 / std::max({std::abs(i[0]) / box.hx, std::abs(i[1]) / box.hx, std::abs(i[2]) / box.hz});
}

double AutoScale(const PresentObjects& present, const FirstBox& box, double s) {
  const SceneObjectsRecord& o = SceneObjects;
  if (present.point1) s = std::min(s, PointBound(o.Point1, box));
  if (present.point2) s = std::min(s, PointBound(o.Point2, box));
  if (present.line1) s = std::min(s, LineBound(o.Line1, box));
  if (present.line2) s = std::min(s, LineBound(o.Line2, box));
  if (present.plane1) s = std::min(s, PlaneBound(o.Plane1, box));
  if (present.plane2) s = std::min(s, PlaneBound(o.Plane2, box));
  return s;
}

// Turns (x, y) about the vertical axis by the angle.
Vec3 TurnAboutZ(const Vec3& w, double angle) {
  // A positive angle turns the positive y axis towards the positive x axis: at 90 degrees (1, 0,
  // 0) becomes (0, -1, 0).
  const double c = std::cos(angle), s = std::sin(angle);
  return {c * w[0] + s * w[1], c * w[1] - s * w[0], w[2]};
}

}  // namespace

void InitSpatialView() {
  PictureTop = static_cast<int16_t>(graphics::TextRowCentre(kFirstPictureRow));
  PictureBottom = static_cast<int16_t>(graphics::TextRowCentre(kLastPictureRow));
  graphics::SetClipRect(0, PictureTop, static_cast<int16_t>(graphics::DisplayGeometry.MaxX), PictureBottom);
  AxisArrowSize = 3;
  // Hatched planes where the graphics have two colours, so that axes and
  // lines stay visible in front of them.
  PlanePattern = graphics::HasTwoColourGraphics() ? kTwoColourPlanePattern : graphics::kSolidPattern;
}

// 1 to 10 are the scenes in space; 11 to 14 are types 1 to 4 drawn in the plane.
bool IsSceneCode(SceneCode code) { return code >= 1 && code <= 14; }

// Must follow each change of Azimuth or Tilt. ViewVector has length 1 and is the direction that
// the slant in ProjectReal maps to nothing, so a point moved along it before the turn keeps its
// pixel.
void UpdateViewAngles() {
  ViewStateRecord& v = ViewState;
  v.ObliqueX = std::tan(v.Azimuth);
  v.ObliqueZ = std::tan(v.Tilt) / std::cos(v.Azimuth);
  v.ViewVector = {std::cos(v.Azimuth) * std::cos(v.Tilt), std::sin(v.Azimuth) * std::cos(v.Tilt), std::sin(v.Tilt)};
}

// t runs from -1 to 1, so both factors stay between 0.5 and 3 and can be divided by. At t = 0 both
// are 1, at t = 1 they are 1 for x and 3 for y.
void ComputeStretch() {
  const double sine = std::sin(2 * ViewState.Rotation - ViewState.Azimuth);
  const double t = sine * sine * sine;
  ViewState.StretchX = (t * t + 1) * (1 - 0.5 * t);
  ViewState.StretchY = (t * t + 1) * (1 + 0.5 * t);
}

void ResetView() {
  ViewStateRecord& v = ViewState;
  v.Rotation = 0;
  v.Azimuth = kDefaultAzimuth;
  v.Tilt = kDefaultTilt;
  v.SizeFactor = 1.0;
  v.OriginShift = {};
  v.PlaneMargin = 0;
  v.BaseScale = 1.0;
  UpdateViewAngles();
  ComputeStretch();
  SetupProjection();
  SceneObjects = SceneObjectsRecord{};
}

// Solves for the largest box whose slanted outline, with its margin, fills the screen width and
// the picture band. The halves are in scene units: doubling BaseScale halves them. The box is
// centred on the origin again, so OriginShift should be zero here.
void SetupProjection() {
  ViewStateRecord& v = ViewState;
  const graphics::DisplayGeometryRecord& g = graphics::DisplayGeometry;
  const double s = v.BaseScale;
  const double hx = g.MaxX / (2 * (1 + kBoxMargin) * g.UnitPixelsX * s * (1 + v.ObliqueX));
  const double h = (PictureBottom - PictureTop) / (1 + kBoxMargin);
  const double hz = (h / (2.0 * g.UnitPixelsY) - v.ObliqueZ * s * hx) / s;
  v.BoxHalf = {hx, hx, hz};
  v.BoxLower = {-hx, -hx, -hz};
  v.BoxUpper = {hx, hx, hz};
  v.CentreX = g.MaxX / 2.0;
  v.CentreY = (PictureTop + PictureBottom) / 2.0;
  ComputeScaleUnit();
}

void BuildScene(SceneCode code, const SceneVectors& vectors) {
  ResetView();
  ViewStateRecord& v = ViewState;
  v.Dimension = 3;
  v.Type = code;
  if (code > kSceneTypeCount) {
    v.Dimension = 2;
    v.Type = static_cast<uint8_t>(code % kSceneTypeCount);
  }
  // Copied now, because SetupProjection replaces the box once the scale is known.
  const FirstBox box{v.BoxHalf[0], v.BoxHalf[2]};
  double s = kNoBound;
  PresentObjects present;
  if (v.Type >= 1 && v.Type <= kSceneTypeCount) {
    const SlotRow& row = Nth(kSceneSlots, v.Type);
    for (size_t i = 0; i < row.size(); ++i) LoadSlot(row[i], vectors[i], present);
  }
  if (v.Dimension == 2) MoveIntoPlane();
  if (v.Type == 9) s = std::min(s, LineBound(SceneObjects.IntersectionLine, box));
  // Type 10 loads a vector as the line's direction without a point, so the line's distance from
  // the origin says nothing about the vector's length.
  if (v.Type == 10) s = std::min(s, PointBound(SceneObjects.Line1.direction, box));
  s = AutoScale(present, box, s);
  if (s >= kNoBound) s = 1.0;
  v.BaseScale = kScaleShare * s;
  // The intercepts below fall back on BoxLower, so the box must already have its final scale.
  SetupProjection();
  if (v.Type >= 5) SceneObjects.Plane1.intercepts = PlaneIntercepts(SceneObjects.Plane1.equation, true);
  if (v.Type == 8 || v.Type == 9) {
    SceneObjects.Plane2.intercepts = PlaneIntercepts(SceneObjects.Plane2.equation, true);
  }
}

// OriginShift is added after scaling and before the turn, so it is in scaled units along the
// scene's own axes. Pixel rows grow downwards, hence the subtraction from CentreY.
RealPixel ProjectReal(const Vec3& v) {
  const ViewStateRecord& st = ViewState;
  const graphics::DisplayGeometryRecord& g = graphics::DisplayGeometry;
  const Vec3 w = TurnAboutZ(Add(st.OriginShift, Scale(v, st.BaseScale)), st.Rotation);
  return {g.UnitPixelsX * st.SizeFactor * (w[1] - st.ObliqueX * w[0]) + st.CentreX,
          st.CentreY - g.UnitPixelsY * st.SizeFactor * (w[2] - st.ObliqueZ * w[0])};
}

// Clamps before the cast, since converting a value outside the target range is undefined in C++;
// 40000 becomes 32767.
int16_t RoundToPixel(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int16_t>(std::clamp(std::nearbyint(value), -32768.0, 32767.0));
}

PixelPoint ProjectPoint(const Vec3& v) {
  const RealPixel p = ProjectReal(v);
  return {RoundToPixel(p.x), RoundToPixel(p.y)};
}

Vec3 StretchPoint(const Vec3& v) { return {v[0] * ViewState.StretchX, v[1] * ViewState.StretchY, v[2]}; }

RealPixel ProjectSceneReal(const Vec3& v) { return ProjectReal(StretchPoint(v)); }

PixelPoint ProjectScenePoint(const Vec3& v) { return ProjectPoint(StretchPoint(v)); }

// Undoes the projection's steps in reverse, the turn first and then the stretch, so the result
// need not have length 1.
Vec3 ViewDirectionInScene() {
  Vec3 d = TurnAboutZ(ViewState.ViewVector, -ViewState.Rotation);
  d[0] /= ViewState.StretchX;
  d[1] /= ViewState.StretchY;
  return d;
}

// Picks 1, 2 or 5 times a power of ten from the height above the origin. A height of 34 gives
// power 10 and r = 3.4, so the unit is 5; a height of 0.3 gives power 0.1 and r = 3, so it is
// 0.05.
void ComputeScaleUnit() {
  ViewStateRecord& v = ViewState;
  double a = 2 * v.BoxUpper[2] / v.SizeFactor;
  // A box shifted down until its top reaches the origin has no height above
  // it; the scale then follows the whole box.
  if (!(a > 0)) a = 2 * v.BoxHalf[2] / v.SizeFactor;
  if (!(a > 0) || !std::isfinite(a)) {
    v.ScaleUnit = 1.0;
    return;
  }
  double l = std::log10(a);
  l = l >= 0 ? std::trunc(l) : std::trunc(l) - 1;
  const double power = std::pow(10.0, l);
  const double r = a / power;
  double f = 0.1;
  if (r >= 1 && r < 2) f = 0.2;
  if (r >= 2 && r < 5) f = 0.5;
  if (r >= 5) f = 1.0;
  v.ScaleUnit = power * f;
}

std::string ScaleLabelText(double scale_unit) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6f", scale_unit);
  std::string text = buffer;
  while (!text.empty() && text.back() == '0') text.pop_back();
  // The point has kept the zeros before it: 10.000000 shrinks to "10." and then to "10", not to
  // "1".
  if (!text.empty() && text.back() == '.') text.pop_back();
  // A unit too small for six decimals would read "0": one digit and its
  // power of ten say what it is (the unit is 1, 2 or 5 times a power of ten).
  if (text == "0" && scale_unit > 0) {
    std::snprintf(buffer, sizeof buffer, "%.0E", scale_unit);
    text = buffer;
  }
  return "1 Skt = " + text + " LE";
}

void WriteScaleLabel() { screen::WriteAt(1, kScaleLabelRow, ScaleLabelText(ViewState.ScaleUnit)); }

// Moves the box against the shift so that it still contains the origin and keeps its size of 2 *
// b. With b = 4 and s = 2, a shift of 5 lowers the upper limit from 4 to 1.5; another 5 would pass
// 0, so the shift stops at 8 with a beep.
void ShiftOrigin(int axis, double amount) {
  ViewStateRecord& v = ViewState;
  const auto k = static_cast<size_t>(axis);
  const double b = v.BoxHalf[k];
  const double s = v.BaseScale;
  if (v.BoxUpper[k] * s - amount < 0) {
    v.OriginShift[k] = b * s;
    v.BoxLower[k] = -2 * b;
    v.BoxUpper[k] = 0;
    screen::Beep(screen::kKeyBeepHz);
  } else if (v.BoxLower[k] * s - amount > 0) {
    v.OriginShift[k] = -b * s;
    v.BoxLower[k] = 0;
    v.BoxUpper[k] = 2 * b;
    screen::Beep(screen::kKeyBeepHz);
  } else {
    v.OriginShift[k] += amount;
    v.BoxLower[k] -= amount / s;
    v.BoxUpper[k] -= amount / s;
  }
}

// Solves for the first axis with a nonzero coefficient. For 2x + 4y + z = 8 the point is (4, 0, 0)
// and the spans are (-2, 1, 0) and (-0.5, 0, 1). Without a plane all three results are zero.
void PlaneFromEquation(const PlaneEquation& equation, Vec3& point, Vec3& u, Vec3& v) {
  point = u = v = Vec3{};
  int q = 0;
  while (q < 3 && equation[static_cast<size_t>(q)] == 0.0) ++q;
  if (q == 3) return;  // no plane: all three coefficients are 0
  const double aq = equation[static_cast<size_t>(q)];
  point[static_cast<size_t>(q)] = equation[3] / aq;
  const int b1 = (q + 1) % 3, b2 = (q + 2) % 3;
  u = Sub(UnitVector(b1), Scale(UnitVector(q), equation[static_cast<size_t>(b1)] / aq));
  v = Sub(UnitVector(b2), Scale(UnitVector(q), equation[static_cast<size_t>(b2)] / aq));
}

// An axis parallel to the plane has no intercept: it gets 0, which drops out of the maximum in
// PlaneBound, or the lower box limit for drawing.
Vec3 PlaneIntercepts(const PlaneEquation& equation, bool box_fallback) {
  Vec3 out{};
  for (size_t i = 0; i < 3; ++i) {
    if (equation[i] != 0.0) {
      out[i] = equation[3] / equation[i];
    } else {
      out[i] = box_fallback ? ViewState.BoxLower[i] : 0.0;
    }
  }
  return out;
}

void ResetScene() {
  SceneObjects = SceneObjectsRecord{};
  ViewState = ViewStateRecord{};
  PictureTop = 0;
  PictureBottom = 0;
  AxisArrowSize = 3;
  PlanePattern = graphics::kSolidPattern;
}

}  // namespace view
