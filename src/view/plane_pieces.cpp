/*
 * Cuts the unbounded planes of a scene to drawable polygons and paints the scenes of types 5 to 10
 * so that nearer parts cover farther ones. DrawPlaneScene picks the order of painting; DrawPlane
 * computes a piece with MakePlanePiece, keeps it in PlanePieces and draws its area, traces and
 * axes. PointInFront decides what is nearer. Where objects pass through each other, no order of
 * whole objects is right, so the part in front is cut out and painted again. Those second passes
 * rely on what the first drawing left behind: type 7 on DrawnLines, type 9 on both entries of
 * PlanePieces.
 */
#include "view/plane_pieces.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/draw_state.h"
#include "graphics/driver.h"
#include "graphics/modes.h"
#include "platform/machine/machine.h"
#include "screen/keyboard.h"
#include "screen/text_screen.h"

namespace view {

// Index 0 belongs to Plane1 and index 1 to Plane2; DrawPlane refills an entry each time it draws
// that plane.
std::array<PlanePiece, 2> PlanePieces;

namespace {

constexpr double kOnPlane = 1e-6;
constexpr double kSmallestArea = 100;  // square drawing units
// Determinants up to this size count as parallel directions in EdgeMeetsLine.
constexpr double kDegenerateCut = 1e-6;
constexpr uint32_t kCutBeepHz = 2000;

double Lower(size_t axis) { return ViewState.BoxLower[axis]; }
double Upper(size_t axis) { return ViewState.BoxUpper[axis]; }

// Changing all four signs leaves the plane the same: (1, 0, 0, -2) becomes (-1, 0, 0, 2). The
// piece formulas subtract the constant from a size that is never negative, so they need it to be
// at least 0.
PlaneEquation WithNonNegativeConstant(PlaneEquation e) {
  if (e[3] < 0) {
    for (double& c : e) c = -c;
  }
  return e;
}

// No coefficient is 0, so the plane meets all three axes. The piece is the triangle of the
// intercepts, enlarged about its centre by the margin.
void TriangleCase(const PlaneEquation& e, PlanePiece& piece) {
  const double s = ViewState.BaseScale;
  const double d = e[3];
  double sum = 0;
  for (size_t i = 0; i < 3; ++i) {
    for (size_t j = i + 1; j < 3; ++j) sum += 1 / (e[i] * e[i] * e[j] * e[j]);
  }
  // f·d² is the drawn area of the intercept triangle.
  const double f = s * s * std::sqrt(sum) / 2;
  // The least area keeps a plane through the origin visible, whose intercepts all fall on one
  // point.
  const double g = std::max(kSmallestArea, f * d * d);
  // The enlarged triangle is that of the constant d + 3·mu, moved back into the plane. For (1, 1,
  // 1, 0), scale 10 and margin 0, f is about 86.6 and mu about 0.358, so the first corner is
  // (0.716, -0.358, -0.358), whose sum is still 0.
  const double mu = (std::sqrt((g + ViewState.PlaneMargin) / f) - d) / 3;
  Vec3 x{}, delta{};
  for (size_t i = 0; i < 3; ++i) {
    x[i] = d / e[i];
    delta[i] = mu / e[i];
  }
  piece.corner_count = 3;
  for (size_t j = 0; j < 3; ++j) {
    // On its own axis a corner moves out by 2·delta and on the other two back by delta; in the
    // equation this adds 2·mu and takes away 2·mu.
    for (size_t i = 0; i < 3; ++i) piece.corners[j][i] = i == j ? x[j] + 2 * delta[j] : -delta[i];
  }
  piece.trace_count = 3;
  // Each trace lies in the coordinate plane of axes b and c and runs from one edge of the enlarged
  // triangle to another, so the third coordinate stays 0.
  for (size_t t = 0; t < 3; ++t) {
    const size_t b = t, c = (t + 1) % 3;
    Vec3 from{}, to{};
    from[b] = -delta[b];
    from[c] = x[c] + delta[c];
    to[b] = x[b] + delta[b];
    to[c] = -delta[c];
    piece.traces[t] = {from, to};
  }
}

// Only coefficient k is 0, so the plane is parallel to axis k. The piece is a rectangle: along k
// it spans the box bounds times gamma, across it the line between the other two intercepts,
// lengthened at both ends.
void OneZeroCase(const PlaneEquation& e, size_t k, double gamma, PlanePiece& piece) {
  const double s = ViewState.BaseScale;
  const double d = e[3];
  const size_t i1 = k == 0 ? 1 : 0, i2 = k == 2 ? 1 : 2;
  const double lo = gamma * Lower(k), up = gamma * Upper(k);
  const double f = s * s * std::sqrt(1 / (e[i1] * e[i1]) + 1 / (e[i2] * e[i2])) * (up - lo);
  const double g = std::max(kSmallestArea, f * d);
  // f·d is the drawn area without lengthening. For (3, 4, 0, 12), scale 10, up - lo = 2 and margin
  // 1000, f is 83.3 and the area 1000, so mu = (24 - 12) / 2 = 6. The line from (4, 0) to (0, 3)
  // then runs from (6, -1.5) to (-2, 4.5), twice as long.
  const double mu = ((g + ViewState.PlaneMargin) / f - d) / 2;
  const double x1 = d / e[i1], x2 = d / e[i2];
  const double d1 = mu / e[i1], d2 = mu / e[i2];
  auto point = [&](double v1, double v2, double vk) {
    Vec3 p{};
    p[i1] = v1;
    p[i2] = v2;
    p[k] = vk;
    return p;
  };
  piece.corner_count = 4;
  piece.corners = {point(x1 + d1, -d2, lo), point(-d1, x2 + d2, lo), point(-d1, x2 + d2, up), point(x1 + d1, -d2, up)};
  piece.trace_count = 3;
  piece.traces[0] = {point(x1, 0, lo), point(x1, 0, up)};
  piece.traces[1] = {point(0, x2, lo), point(0, x2, up)};
  piece.traces[2] = {point(x1 + d1, -d2, 0), point(-d1, x2 + d2, 0)};
}

// Only coefficient i is not 0, so the plane stands across axis i at e[3] / e[i] and has two
// traces. Its size comes from the box bounds alone.
void TwoZeroCase(const PlaneEquation& e, size_t i, double gamma, PlanePiece& piece) {
  const size_t p = i == 0 ? 1 : 0, q = i == 2 ? 1 : 2;
  const double x = e[3] / e[i];
  const double lo_p = gamma * Lower(p), up_p = gamma * Upper(p);
  const double lo_q = gamma * Lower(q), up_q = gamma * Upper(q);
  auto point = [&](double vp, double vq) {
    Vec3 c{};
    c[i] = x;
    c[p] = vp;
    c[q] = vq;
    return c;
  };
  piece.corner_count = 4;
  piece.corners = {point(lo_p, lo_q), point(lo_p, up_q), point(up_p, up_q), point(up_p, lo_q)};
  piece.trace_count = 2;
  piece.traces[0] = {point(lo_p, 0), point(up_p, 0)};
  piece.traces[1] = {point(0, lo_q), point(0, up_q)};
}

const ScenePlane& PlaneOf(int k) { return k == 2 ? SceneObjects.Plane2 : SceneObjects.Plane1; }

// The segment cut to its part in front of the plane; the end behind moves to
// where the segment meets the plane.
LineSegment CutAgainstPlane(LineSegment s, const ScenePlane& plane) {
  const bool front1 = PointInFront(plane, PointAt(s.P, s.D, s.t1));
  const bool front2 = PointInFront(plane, PointAt(s.P, s.D, s.t2));
  if (front1 && front2) return s;
  const PlaneEquation& e = plane.equation;
  const Vec3 normal{e[0], e[1], e[2]};
  const double along = Dot(normal, s.D);
  // With both ends behind, or a direction parallel to the plane, there is no part to keep;
  // kNoBound marks the segment as empty. The second test also keeps the division below from a zero
  // divisor.
  if ((!front1 && !front2) || along == 0.0) {
    s.t2 = kNoBound;
    return s;
  }
  // Solves normal · (P + t·D) = e[3]. With normal (0, 0, 1), constant 2, P = (0, 0, 5) and D = (0,
  // 0, -1), t is (2 - 5) / -1 = 3, which is the height 2.
  const double t = (e[3] - Dot(normal, s.P)) / along;
  (front1 ? s.t2 : s.t1) = t;
  return s;
}

// Leaves the graphics mode and stops: a line that pierces a plane without a direction.
[[noreturn]] void StopWithoutDirection() {
  screen::LeaveGraphicsMode();
  screen::WriteText("Fehler bei ErgaenzeHalbGerade");
  platform::ExitProgram(0);
}

// Type 7: the part of Line1 in front of Plane1 is drawn again with its marks.
void DrawPiercingFront() {
  const std::span<const DrawnLine> lines = DrawnLines();
  // DrawLineObject has to have run before, as the line and its marks are taken from what was drawn
  // last.
  if (lines.empty()) return;
  const DrawnLine line = lines[0];
  const ScenePlane& plane = SceneObjects.Plane1;
  LineSegment s = line.segment;
  if (!IsEmptySegment(s)) {
    const bool front1 = PointInFront(plane, PointAt(s.P, s.D, s.t1));
    const bool front2 = PointInFront(plane, PointAt(s.P, s.D, s.t2));
    if (!front1 && !front2) {
      s.t2 = kNoBound;
    } else if (front1 != front2) {
      size_t i = 0;
      while (i < 3 && s.D[i] == 0.0) ++i;
      // Point1 is taken as the piercing point; its parameter comes from the first coordinate in
      // which the direction is not 0, so a zero direction has no answer.
      if (i == 3) StopWithoutDirection();
      const double t = (SceneObjects.Point1[i] - s.P[i]) / s.D[i];
      (front1 ? s.t2 : s.t1) = t;
    }
  }
  DrawSegment(s);
  DrawAxisCrossings(s, &plane);
  for (const LineSegment& mark : line.marks) {
    if (mark.point_mark) {
      if (PointInFront(plane, mark.P)) DrawMark(mark);
    } else if (!IsEmptySegment(mark)) {
      DrawMark(CutAgainstPlane(mark, plane));
    }
  }
}

// Where the edge from a to b meets the line, solved in the coordinate pair
// with the largest determinant; false when all are too small.
bool EdgeMeetsLine(const Vec3& a, const Vec3& b, const SceneLine& line, Vec3& out) {
  const Vec3 e = Sub(b, a);
  const Vec3& d = line.direction;
  const Vec3 r = Sub(line.point, a);
  double best = 0, lambda = 0;
  for (size_t i = 0; i < 3; ++i) {
    const size_t j = (i + 1) % 3;
    const double det = d[i] * e[j] - e[i] * d[j];
    if (std::abs(det) > std::abs(best)) {
      best = det;
      // For the edge from (0, 0, 0) to (4, 0, 0) and the line through (1, 1, 0) along (0, 1, 0),
      // the determinant is -4 and lambda is -1 / -4 = 0.25, which gives (1, 0, 0).
      lambda = (d[i] * r[j] - r[i] * d[j]) / det;
    }
  }
  if (std::abs(best) <= kDegenerateCut) return false;
  out = PointAt(a, e, lambda);
  return true;
}

// The corners (or the two ends of a trace) that lie in front of the plane,
// with the crossings of the intersection line put in where an edge passes it.
std::vector<Vec3> CutInFront(const std::vector<Vec3>& corners, const ScenePlane& plane, bool closed) {
  std::vector<Vec3> out;
  const size_t n = corners.size();
  // Goes round the corners in order, so the result is again a polygon in order. With corners 1 and
  // 2 in front and 3 and 4 behind, it holds 1, 2, the cut on edge 2-3 and the cut on edge 4-1.
  for (size_t i = 0; i < n; ++i) {
    const bool front = PointInFront(plane, corners[i]);
    if (front) out.push_back(corners[i]);
    // A trace has one edge only; the way back from its end to its start must not be cut as well.
    if (!closed && i + 1 == n) break;
    const Vec3& next = corners[(i + 1) % n];
    if (front == PointInFront(plane, next)) continue;
    Vec3 cut{};
    if (EdgeMeetsLine(corners[i], next, SceneObjects.IntersectionLine, cut)) {
      out.push_back(cut);
    } else {
      // The missing crossing is left out, so the result can have fewer points than a polygon or
      // line needs; DrawFrontOfFirstPlane checks the size before drawing.
      screen::Beep(kCutBeepHz);
    }
  }
  return out;
}

// Type 9: the part of Plane1 in front of Plane2, its traces, and the axes in front of both.
void DrawFrontOfFirstPlane() {
  const PlanePiece& first = PlanePieces[0];
  const PlanePiece& second = PlanePieces[1];
  const ScenePlane& plane2 = SceneObjects.Plane2;
  const std::vector<Vec3> corners(first.corners.begin(), first.corners.begin() + first.corner_count);
  const std::vector<Vec3> cut = CutInFront(corners, plane2, true);
  if (cut.size() >= 3) {
    FillScenePolygon(cut, ViewColours.ObjectColour1, ViewColours.ObjectColour1, PlanePattern,
                     graphics::HasTwoColourGraphics());
  }
  graphics::PushDrawColour(ViewColours.TraceColour1);
  for (int t = 0; t < first.trace_count; ++t) {
    const auto& trace = first.traces[static_cast<size_t>(t)];
    const std::vector<Vec3> piece = CutInFront({trace[0], trace[1]}, plane2, false);
    if (piece.size() == 2) DrawSceneLine(piece[0], piece[1], false);
  }
  graphics::PopDrawColour();
  const Vec3 x1 = PlaneIntercepts(SceneObjects.Plane1.equation, true);
  const Vec3 x2 = PlaneIntercepts(plane2.equation, true);
  Vec3 starts{};
  AxisFlags flags{};
  for (size_t i = 0; i < 3; ++i) {
    const uint8_t f1 = first.flags[i], f2 = second.flags[i];
    // In front of both planes lies the axis beyond the larger intercept, behind both the part
    // below the smaller one. With intercepts 2 and 5 these are the parts above 5 and below 2.
    if (f1 == kAxisInFront && f2 == kAxisInFront) {
      starts[i] = std::max(x1[i], x2[i]);
      flags[i] = kAxisInFront;
    } else if (f1 == kAxisBehind && f2 == kAxisBehind) {
      starts[i] = std::min(x1[i], x2[i]);
      flags[i] = kAxisBehind;
    }
  }
  DrawAxes(starts, flags);
  for (size_t i = 0; i < 3; ++i) {
    const uint8_t f1 = first.flags[i], f2 = second.flags[i];
    if (f1 == f2 || f1 == kAxisHidden || f2 == kAxisHidden) continue;
    // With the two flags opposed, only the stretch between the intercepts can be in front of both
    // planes. The sides change at the intercepts alone, so its middle speaks for the whole
    // stretch: 3.5 for intercepts 2 and 5.
    const Vec3 middle = Scale(UnitVector(static_cast<int>(i)), (x1[i] + x2[i]) / 2);
    if (PointInFront(SceneObjects.Plane1, middle) && PointInFront(plane2, middle)) {
      DrawAxisSpan(static_cast<int>(i), x1[i], x2[i]);
    }
  }
}

void DrawVectorArrow(const Vec3& v, uint8_t colour, uint8_t size) {
  graphics::PushDrawColour(colour);
  DrawSceneArrow(Vec3{}, Scale(v, 1 / ViewState.BaseScale), size);
  graphics::PopDrawColour();
}

// Type 10: the plane of the first two vectors and the line of the third.
void DrawDependenceScene() {
  const SceneObjectsRecord& o = SceneObjects;
  const Vec3& third = o.Line1.direction;
  LineSegment s = MakeLineSegment(SceneLine{o.Origin, third}, ViewColours.ObjectColour2, true);
  DrawSegment(s);
  DrawVectorArrow(third, ViewColours.ObjectColour2, 3);
  DrawPlane(1);
  DrawVectorArrow(o.Point1, ViewColours.TraceColour1, 1);
  DrawVectorArrow(o.Point2, ViewColours.TraceColour1, 1);
  if (!IsEmptySegment(s)) {
    const bool front1 = PointInFront(o.Plane1, PointAt(s.P, s.D, s.t1));
    const bool front2 = PointInFront(o.Plane1, PointAt(s.P, s.D, s.t2));
    if (!front1 && !front2) s.t2 = kNoBound;
    // Parameter 0 is the origin point of the line, where it passes through the plane, so the half
    // behind ends there. When both ends are in front, as for a line within the plane, the whole
    // line is drawn again.
    if (front1 != front2) (front1 ? s.t2 : s.t1) = 0;
    DrawSegment(s);
  }
  if (PointInFront(o.Plane1, Scale(third, 1 / ViewState.BaseScale))) {
    DrawVectorArrow(third, ViewColours.ObjectColour2, 3);
  }
}

// The point of a plane on the first axis whose coefficient is not 0.
Vec3 PointOnFirstAxis(const PlaneEquation& e) {
  // For (0, 2, 0, 6) this is (0, 3, 0). An equation with three zero coefficients gives the zero
  // point.
  for (size_t q = 0; q < 3; ++q) {
    if (e[q] != 0.0) return Scale(UnitVector(static_cast<int>(q)), e[3] / e[q]);
  }
  return Vec3{};
}

}  // namespace

// Solves for the distance from q to the plane along the view direction; a negative result means q
// is in front. With the plane z = 0 and view direction (0, 0, 1), the point (0, 0, 2) gives -2 and
// is in front, (0, 0, -1) gives 1 and is not. Points on the plane count as in front, within
// kOnPlane. A plane seen edge-on has no front, so the answer is false.
bool PointInFront(const ScenePlane& plane, const Vec3& q) {
  const Vec3 v = ViewDirectionInScene();
  const double d = Det(v, plane.span_u, plane.span_v);
  if (d == 0.0) return false;
  return Det(Sub(plane.point, q), plane.span_u, plane.span_v) / d < kOnPlane;
}

PlanePiece MakePlanePiece(const ScenePlane& plane) {
  PlanePiece piece;
  const PlaneEquation e = WithNonNegativeConstant(plane.equation);
  int zeros = 0;
  for (size_t i = 0; i < 3; ++i) zeros += e[i] == 0.0 ? 1 : 0;
  if (zeros == 3) return piece;  // an equation without a plane draws nothing
  for (size_t i = 0; i < 3; ++i) {
    // The flag tells on which side the upper end of the axis lies.
    piece.flags[i] = PointInFront(plane, Scale(UnitVector(static_cast<int>(i)), Upper(i))) ? kAxisInFront : kAxisBehind;
  }
  if (zeros == 0) {
    TriangleCase(e, piece);
    return piece;
  }
  // Both bounds grow by the root, so a piece of TwoZeroCase grows in area by the margin in
  // percent: 100 doubles it.
  const double gamma = std::sqrt(1 + ViewState.PlaneMargin / 100);
  size_t first_zero = 3, first_non_zero = 3;
  for (size_t i = 0; i < 3; ++i) {
    if (e[i] != 0.0) {
      if (first_non_zero == 3) first_non_zero = i;
      continue;
    }
    if (first_zero == 3) first_zero = i;
    // An axis with coefficient 0 runs parallel to the plane and lies wholly on one side. Behind
    // the plane it is hidden, unless the constant is 0: then the axis lies in the plane and is
    // shown.
    if (piece.flags[i] != kAxisInFront) piece.flags[i] = e[3] == 0.0 ? kAxisInFront : kAxisHidden;
  }
  if (zeros == 1) {
    OneZeroCase(e, first_zero, gamma, piece);
  } else {
    TwoZeroCase(e, first_non_zero, gamma, piece);
  }
  return piece;
}

void DrawPlane(int k) {
  const ScenePlane& plane = PlaneOf(k);
  PlanePiece& piece = PlanePieces[k == 2 ? 1 : 0];
  piece = MakePlanePiece(plane);
  // An equation without a plane leaves the piece empty; the entry is still replaced, so no older
  // piece remains.
  if (piece.corner_count == 0) return;
  const uint8_t colour = k == 2 ? ViewColours.ObjectColour2 : ViewColours.ObjectColour1;
  const uint8_t trace_colour = k == 2 ? ViewColours.TraceColour2 : ViewColours.TraceColour1;
  FillScenePolygon(std::span<const Vec3>(piece.corners.data(), static_cast<size_t>(piece.corner_count)), colour, colour,
                   PlanePattern, true);
  graphics::PushDrawColour(trace_colour);
  for (int t = 0; t < piece.trace_count; ++t) {
    const auto& trace = piece.traces[static_cast<size_t>(t)];
    DrawSceneLine(trace[0], trace[1], false);
  }
  graphics::PopDrawColour();
  // The axes come after the area, so that their visible parts lie on top of it.
  DrawAxes(PlaneIntercepts(plane.equation, true), piece.flags);
}

void DrawPlaneScene(uint8_t type) {
  const SceneObjectsRecord& o = SceneObjects;
  switch (type) {
    case 5:
      DrawPointPair(o.Point1, o.Point2, 0);
      DrawPlane(1);
      // The points are drawn before the plane and covered by it; they return only when Point1 is
      // in front.
      if (PointInFront(o.Plane1, o.Point1)) DrawPointPair(o.Point1, o.Point2, 0);
      break;
    case 6:
      // The line is parallel to the plane, so one of its points decides for the whole line.
      if (PointInFront(o.Plane1, o.Line1.point)) {
        DrawPlane(1);
        DrawLineObject(o.Line1, 2);
      } else {
        DrawLineObject(o.Line1, 2);
        DrawPlane(1);
      }
      break;
    case 7:
      DrawLineObject(o.Line1, 2);
      DrawPlane(1);
      DrawPiercingFront();
      break;
    case 8:
      // Parallel planes do not cross, so any one point of Plane1 tells which plane is nearer; the
      // nearer one is drawn last.
      if (PointInFront(o.Plane2, PointOnFirstAxis(o.Plane1.equation))) {
        DrawPlane(2);
        DrawPlane(1);
      } else {
        DrawPlane(1);
        DrawPlane(2);
      }
      break;
    case 9:
      // Plane2 covers Plane1 at first; the last call then paints the part of Plane1 in front of it
      // again, from the pieces both calls stored.
      DrawPlane(1);
      DrawPlane(2);
      DrawFrontOfFirstPlane();
      break;
    case 10: DrawDependenceScene(); break;
    default: break;
  }
}

void ResetPlanePieces() { PlanePieces = {}; }

}  // namespace view
