/*
 * Draws a scene without a depth buffer: objects are painted one after another, then short pieces
 * of what lies in front are painted again where the pictures cross. DrawScene empties the list of
 * kept lines and picks the routine for the scene type; lines become segments with trace marks and
 * stay in drawn_lines, and later strokes are tested against them. LineInFront decides depth and
 * PictureCrossing finds the spot. Line ends and polygon corners are cut to a guard rectangle
 * before they are rounded to 16 bits, and each pushed draw colour is popped in the same function.
 */
#include "view/scene_drawing.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "graphics/draw_state.h"
#include "graphics/driver.h"
#include "graphics/graphics_text.h"
#include "graphics/primitives.h"
#include "platform/one_based.h"
#include "screen/colours.h"
#include "screen/text_screen.h"
#include "view/plane_pieces.h"

using platform::Nth;

namespace view {

ViewColoursRecord ViewColours;

namespace {

constexpr int kMaxDrawnLines = 2;
// Lines kept from the current scene, so that they can be painted again where they lie in front of
// strokes drawn later. DrawScene sets the count back to 0.
std::array<DrawnLine, kMaxDrawnLines> drawn_lines;
int drawn_line_count = 0;

// Projected points are cut to this margin around the screen before they are
// rounded, so that every pixel coordinate fits 16 bits with room to spare.
constexpr double kGuardPixels = 4096;
constexpr int kTickHalfPixels = 4;
constexpr int kMaxTicksPerAxis = 4000;
constexpr int kLetterMarginPixels = 4;
constexpr int kZLetterOffsetPixels = 12;
// In scene units: a trace nearer than this to an axis gets a point mark, as one of its two foot
// lines would have next to no length.
constexpr double kTraceOnAxis = 0.001;
// Half lengths of redrawn axis pieces in drawing units. DrawAxisCrossings divides them by the size
// factor and base scale, so the pieces do not grow when the view is enlarged.
constexpr double kCrossingPieceThin = 0.2, kCrossingPieceThick = 0.5;
constexpr double kCrossingRedraw = 0.03;
constexpr double kLetterDistance = 0.8;
constexpr int kTraceMarkRadius = 3, kTraceMarkInnerRadius = 2;
constexpr int kPointRadius = 2, kCutPointRadius = 3;

struct GuardRect {
  double x_min, y_min, x_max, y_max;
};

// The clamp in RoundToPixel works on x and y separately and would bend a long line: (60000, 30000)
// would become (32767, 30000). Cutting at this rectangle first keeps the slope.
GuardRect Guard() {
  return {-kGuardPixels, -kGuardPixels, graphics::DisplayGeometry.MaxX + kGuardPixels,
          graphics::DisplayGeometry.MaxY + kGuardPixels};
}

bool Finite(const RealPixel& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool InsideGuard(const RealPixel& p) {
  const GuardRect g = Guard();
  return p.x >= g.x_min && p.x <= g.x_max && p.y >= g.y_min && p.y <= g.y_max;
}

// Liang-Barsky: cuts the segment to the guard rectangle; false when nothing is left.
bool ClipToGuard(RealPixel& a, RealPixel& b) {
  if (!Finite(a) || !Finite(b)) return false;
  if (InsideGuard(a) && InsideGuard(b)) return true;
  const GuardRect g = Guard();
  const double dx = b.x - a.x, dy = b.y - a.y;
  double t0 = 0, t1 = 1;
  // One entry per edge: left, right, top, bottom. A negative p means the segment enters across
  // that edge and can raise t0, a positive p that it leaves and can lower t1. From (-8192, 0) to
  // (0, 0) the left edge at -4096 gives r = 0.5, so the first half is cut away.
  const std::array<double, 4> p = {-dx, dx, -dy, dy};
  const std::array<double, 4> q = {a.x - g.x_min, g.x_max - a.x, a.y - g.y_min, g.y_max - a.y};
  for (size_t i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, r);
    } else {
      t1 = std::min(t1, r);
    }
    if (t0 > t1) return false;
  }
  // Both ends are measured from the old a, which the next line overwrites.
  const RealPixel start = a;
  a = {start.x + t0 * dx, start.y + t0 * dy};
  b = {start.x + t1 * dx, start.y + t1 * dy};
  return true;
}

PixelPoint Rounded(const RealPixel& p) { return {RoundToPixel(p.x), RoundToPixel(p.y)}; }

// Sutherland-Hodgman against one edge of the guard rectangle.
template <class Inside, class Cut>
std::vector<RealPixel> ClipPolygonEdge(const std::vector<RealPixel>& in, Inside inside, Cut cut) {
  std::vector<RealPixel> out;
  for (size_t i = 0; i < in.size(); ++i) {
    const RealPixel& c = in[i];
    const RealPixel& n = in[(i + 1) % in.size()];
    // Corners inside stay, and a cut point is added wherever the outline changes sides, so the
    // order is kept. cut gets ends on opposite sides, so its divisor is not 0.
    if (inside(c)) out.push_back(c);
    if (inside(c) != inside(n)) out.push_back(cut(c, n));
  }
  return out;
}

// Each edge works on the outcome of the one before. A polygon wholly beyond one edge ends up
// empty, and a four-cornered one can grow to eight corners.
std::vector<RealPixel> ClipPolygonToGuard(std::vector<RealPixel> corners) {
  const GuardRect g = Guard();
  auto cut_x = [](double x) {
    return [x](const RealPixel& a, const RealPixel& b) {
      const double t = (x - a.x) / (b.x - a.x);
      return RealPixel{x, a.y + t * (b.y - a.y)};
    };
  };
  auto cut_y = [](double y) {
    return [y](const RealPixel& a, const RealPixel& b) {
      const double t = (y - a.y) / (b.y - a.y);
      return RealPixel{a.x + t * (b.x - a.x), y};
    };
  };
  corners = ClipPolygonEdge(
      corners, [&](const RealPixel& p) { return p.x >= g.x_min; }, cut_x(g.x_min));
  corners = ClipPolygonEdge(
      corners, [&](const RealPixel& p) { return p.x <= g.x_max; }, cut_x(g.x_max));
  corners = ClipPolygonEdge(
      corners, [&](const RealPixel& p) { return p.y >= g.y_min; }, cut_y(g.y_min));
  corners = ClipPolygonEdge(
      corners, [&](const RealPixel& p) { return p.y <= g.y_max; }, cut_y(g.y_max));
  return corners;
}

// The drawn axis runs past each box end by 0.4 of the half length: with limits -5 and 5 it reaches
// from -7 to 7.
double Overshoot(int axis) { return 2 * kBoxMargin * ViewState.BoxHalf[static_cast<size_t>(axis)]; }
double Lower(int axis) { return ViewState.BoxLower[static_cast<size_t>(axis)]; }
double Upper(int axis) { return ViewState.BoxUpper[static_cast<size_t>(axis)]; }
Vec3 OnAxis(int axis, double value) { return Scale(UnitVector(axis), value); }
bool InSpace() { return ViewState.Dimension != 2; }

// Pieces of axes are thick while the arrows are large.
void DrawAxisLine(int axis, double from, double to) {
  DrawSceneLine(OnAxis(axis, from), OnAxis(axis, to), AxisArrowSize > 1);
}

// An axis is steep when one drawing unit along it steps more up than across.
bool AxisIsSteep(int axis) {
  const PixelPoint o = ProjectScenePoint(Vec3{});
  const PixelPoint e = ProjectScenePoint(Scale(UnitVector(axis), 1.0 / ViewState.BaseScale));
  const int dx = e.x - o.x, dy = e.y - o.y;
  if (dx == 0) return true;
  return std::abs(static_cast<double>(dy) / dx) / graphics::DisplayGeometry.AspectRatio >= 1;
}

void DrawTick(int axis, double value, bool horizontal) {
  const RealPixel r = ProjectSceneReal(OnAxis(axis, value));
  if (!Finite(r) || !InsideGuard(r)) return;
  const PixelPoint p = Rounded(r);
  if (horizontal) {
    graphics::DrawLine(static_cast<int16_t>(p.x - kTickHalfPixels), p.y, static_cast<int16_t>(p.x + kTickHalfPixels),
                       p.y);
  } else {
    graphics::DrawLine(p.x, static_cast<int16_t>(p.y - kTickHalfPixels), p.x,
                       static_cast<int16_t>(p.y + kTickHalfPixels));
  }
}

// A tick at every non-zero multiple of the scale unit strictly between u and w.
void DrawTicks(int axis, double u, double w) {
  if (u > w) std::swap(u, w);
  // The comparisons are exact because DrawAxis hands over the box limits unchanged. At the upper
  // end the ticks stop halfway into the overshoot, which keeps them away from the arrow tip.
  if (w == Upper(axis)) w += Overshoot(axis) / 2;
  if (u == Lower(axis)) u -= Overshoot(axis);
  const double unit = ViewState.ScaleUnit;
  if (!(unit > 0) || !std::isfinite(u / unit) || !std::isfinite(w / unit)) return;
  // Leaves out both ends: with unit 2, u = -4 and w = 6 the numbers run from -1 to 2, and without
  // the 0 that gives ticks at -2, 2 and 4.
  const double first = std::floor(u / unit) + 1;
  const double last = std::ceil(w / unit) - 1;
  if (last - first > kMaxTicksPerAxis) return;
  const bool horizontal = axis == 2 || AxisIsSteep(axis);
  for (double k = first; k <= last; ++k) {
    if (k != 0) DrawTick(axis, k * unit, horizontal);
  }
}

// A scene in the plane sits in the y-z plane, so its scene y axis is labelled x and its z axis y.
std::string_view AxisLetter(int axis) {
  if (InSpace()) return axis == 0 ? "x" : axis == 1 ? "y" : "z";
  return axis == 1 ? "x" : "y";
}

// The z letter stands a fixed number of pixels beside the arrow tip, the others a little beyond it
// along the axis. The cursor is set in pixels, which needs the pixel text device selected by
// DrawAxes.
void WriteAxisLetter(int axis, double tip_value) {
  const graphics::DisplayGeometryRecord& g = graphics::DisplayGeometry;
  if (axis == 2) {
    const RealPixel r = ProjectSceneReal(OnAxis(axis, tip_value));
    if (!Finite(r) || !InsideGuard(r)) return;
    const PixelPoint tip = Rounded(r);
    const graphics::ClipRectangle& c = graphics::ClipRect;
    if (tip.x > c.x_min && tip.x < c.x_max && tip.y > c.y_min && tip.y < c.y_max) {
      screen::MoveCursor(static_cast<int16_t>(tip.x + kZLetterOffsetPixels), tip.y);
      screen::WriteText(AxisLetter(axis));
    }
    return;
  }
  const RealPixel r = ProjectSceneReal(OnAxis(axis, tip_value + kLetterDistance / ViewState.BaseScale));
  if (!Finite(r) || !InsideGuard(r)) return;
  const PixelPoint p = Rounded(r);
  const int half_glyph = g.GlyphHeight / 2;
  if (p.x < kLetterMarginPixels || p.x > g.MaxX - kLetterMarginPixels) return;
  if (p.y < PictureTop + half_glyph || p.y > PictureBottom - half_glyph) return;
  screen::MoveCursor(static_cast<int16_t>(p.x - kLetterMarginPixels), static_cast<int16_t>(p.y - half_glyph));
  screen::WriteText(AxisLetter(axis));
}

// A start value outside the drawn axis (an intercept outside the shifted box)
// redraws no more than the axis itself: nothing when the part in front lies
// wholly beyond an end.
void DrawAxis(int axis, double start, uint8_t flag) {
  // The second test drops the axis that points out of a scene in the plane. With limits -5 and 5
  // and a start at 1, kAxisBehind draws from 1 down to -7, while an axis in front becomes an arrow
  // from 1 up to 7.
  if (flag == kAxisHidden || (!InSpace() && axis == 0)) return;
  const double lo = Lower(axis), up = Upper(axis), overshoot = Overshoot(axis);
  if (flag == kAxisBehind) {
    if (start > up || start <= lo - overshoot) return;
    DrawAxisLine(axis, start, lo - overshoot);
    DrawTicks(axis, start, lo);
    return;
  }
  if (start > up) return;
  if (start < lo - overshoot) start = lo;
  // A start at the lower limit means the whole axis, so the lower overshoot is added.
  const double from = start == lo ? lo - overshoot : start;
  DrawSceneArrow(OnAxis(axis, from), OnAxis(axis, up + overshoot), AxisArrowSize);
  WriteAxisLetter(axis, up + overshoot);
  DrawTicks(axis, start, up);
}

struct Crossing {
  double ta = 0, tb = 0;
};

// Where the pictures of the lines pa + ta·da and pb + tb·db cross.
bool PictureCrossing(const Vec3& pa, const Vec3& da, const Vec3& pb, const Vec3& db, Crossing& crossing) {
  const RealPixel a0 = ProjectSceneReal(pa), a1 = ProjectSceneReal(Add(pa, da));
  const RealPixel b0 = ProjectSceneReal(pb), b1 = ProjectSceneReal(Add(pb, db));
  const double ex = a1.x - a0.x, ey = a1.y - a0.y;
  const double fx = b1.x - b0.x, fy = b1.y - b0.y;
  const double rx = b0.x - a0.x, ry = b0.y - a0.y;
  // The projection is affine, so a parameter along a picture is also the parameter along the line
  // in space. For a from (0, 0) by (2, 0) and b from (6, -3) by (0, 1), det is -2 and both ta and
  // tb are 3: the pictures meet at (6, 0).
  const double det = fx * ey - ex * fy;
  if (!std::isfinite(det) || std::abs(det) < 1e-9) return false;
  crossing.ta = (fx * ry - rx * fy) / det;
  crossing.tb = (ex * ry - ey * rx) / det;
  return std::isfinite(crossing.ta) && std::isfinite(crossing.tb);
}

bool WithinPiece(const LineSegment& s, double t) { return t >= s.t1 && t <= s.t2; }

// A point mark whose box the redrawn piece from `from` to `to` may have covered.
bool MarkNearPiece(const LineSegment& mark, const Vec3& from, const Vec3& to) {
  const PixelPoint m = ProjectScenePoint(mark.P);
  const PixelPoint a = ProjectScenePoint(from), b = ProjectScenePoint(to);
  const int ry = RoundToPixel(graphics::DisplayGeometry.AspectRatio * kTraceMarkRadius);
  const int reach = 1;  // a thick line's extra pixel
  return m.x + kTraceMarkRadius >= std::min(a.x, b.x) - reach && m.x - kTraceMarkRadius <= std::max(a.x, b.x) + reach &&
         m.y + ry >= std::min(a.y, b.y) - reach && m.y - ry <= std::max(a.y, b.y) + reach;
}

// A trace is where the line passes through a coordinate plane within its visible piece. For the
// trace (4, 2, 0) two marks join it to its feet (4, 0, 0) and (0, 2, 0). In a scene in the plane
// x[0] is 0, so traces lie on an axis and get point marks without foot lines.
void MakeTraceMarks(DrawnLine& line) {
  const LineSegment& s = line.segment;
  size_t next = 0;
  for (int j = 0; j < 3; ++j) {
    const auto uj = static_cast<size_t>(j);
    if (s.D[uj] == 0.0) continue;
    const double t = -s.P[uj] / s.D[uj];
    if (!(s.t1 < t && t < s.t2)) continue;
    const Vec3 x = PointAt(s.P, s.D, t);
    const int q = (j + 1) % 3, r = (j + 2) % 3;
    const double xq = x[static_cast<size_t>(q)], xr = x[static_cast<size_t>(r)];
    LineSegment mark;
    mark.colour = s.colour;
    if (std::abs(xq) < kTraceOnAxis || std::abs(xr) < kTraceOnAxis) {
      mark.P = x;
      mark.t2 = 0;
      mark.point_mark = true;
      line.marks[next++] = mark;
      continue;
    }
    mark.t2 = 1;
    for (const int axis : {q, r}) {
      const Vec3 foot = OnAxis(axis, x[static_cast<size_t>(axis)]);
      mark.P = foot;
      mark.D = Sub(x, foot);
      line.marks[next++] = mark;
    }
  }
}

// A full list has its last entry replaced. DrawLinePair holds two references into the list at
// once, so it relies on starting with an empty one to get separate entries.
DrawnLine& KeepLine(const DrawnLine& line) {
  if (drawn_line_count < kMaxDrawnLines) ++drawn_line_count;
  Nth(drawn_lines, drawn_line_count) = line;
  return Nth(drawn_lines, drawn_line_count);
}

uint8_t ObjectColour(int k) { return k == 2 ? ViewColours.ObjectColour2 : ViewColours.ObjectColour1; }

// The order matters: axis pieces go over the line, and the trace marks go over both.
void DrawLineWithCrossings(const DrawnLine& line) {
  DrawSegment(line.segment);
  DrawAxisCrossings(line.segment);
  DrawMarks(line);
}

// Two lines: the nearer one second, each piece that lies in front drawn again.
void DrawLinePair(const SceneLine& first_line, const SceneLine& second_line) {
  const DrawnLine& first = KeepLine(MakeDrawnLine(first_line, ViewColours.ObjectColour1));
  const DrawnLine& second = KeepLine(MakeDrawnLine(second_line, ViewColours.ObjectColour2));
  DrawLineWithCrossings(first);
  DrawSegment(second.segment);
  // A foot line of the farther line can still pass in front of the nearer one, so each mark is
  // tested on its own.
  for (const LineSegment& mark : first.marks) RedrawCrossing(mark, second.segment, nullptr);
  DrawAxisCrossings(second.segment);
  DrawMarks(second);
  for (const LineSegment& mark2 : second.marks) {
    // Passing &first has its point marks painted again if the redrawn piece ran over them.
    RedrawCrossing(first.segment, mark2, &first);
    for (const LineSegment& mark1 : first.marks) RedrawCrossing(mark1, mark2, nullptr);
  }
}

LineSegment Connection(const Vec3& from, const Vec3& to) {
  LineSegment c;
  c.P = from;
  c.D = Sub(to, from);
  c.t1 = 0;
  c.t2 = 1;
  c.colour = ViewColours.PointColour;
  return c;
}

// The intersection point of two lines with its construction lines.
void DrawCutPoint(const Vec3& p) {
  DrawPointMark(p, kCutPointRadius, ViewColours.PointColour);
  // For p = (2, 3, 4) the foot is (2, 3, 0), joined to p and to (2, 0, 0) and (0, 3, 0); p is also
  // joined to (0, 0, 4). In the plane the foot already lies on an axis, so its two lines are left
  // out.
  const Vec3 foot{p[0], p[1], 0.0};
  std::vector<LineSegment> connections = {Connection(foot, p)};
  if (InSpace()) {
    connections.push_back(Connection(OnAxis(0, p[0]), foot));
    connections.push_back(Connection(OnAxis(1, p[1]), foot));
  }
  connections.push_back(Connection(OnAxis(2, p[2]), p));
  for (const LineSegment& c : connections) {
    DrawSegment(c);
    for (const DrawnLine& line : DrawnLines()) RedrawCrossing(line.segment, c, &line);
  }
  // The lines cross each other and the first connection at the point itself:
  // its mark stays on top of their redrawn pieces.
  DrawPointMark(p, kCutPointRadius, ViewColours.PointColour);
}

}  // namespace

void LoadViewColours() {
  ViewColours.ObjectColour1 = screen::Colour(screen::GraphicsRole::ObjectColour1);
  ViewColours.TraceColour1 = screen::Colour(screen::GraphicsRole::TraceColour1);
  ViewColours.ObjectColour2 = screen::Colour(screen::GraphicsRole::ObjectColour2);
  ViewColours.TraceColour2 = screen::Colour(screen::GraphicsRole::TraceColour2);
  ViewColours.PointColour = screen::Colour(screen::GraphicsRole::PointColour);
  ViewColours.AxesColour = screen::Colour(screen::GraphicsRole::AxesColour);
}

void DrawSceneLine(const Vec3& from, const Vec3& to, bool thick) {
  RealPixel a = ProjectSceneReal(from), b = ProjectSceneReal(to);
  if (!ClipToGuard(a, b)) return;
  const PixelPoint p = Rounded(a), q = Rounded(b);
  if (thick) {
    graphics::ThickLine(p.x, p.y, q.x, q.y);
  } else {
    graphics::DrawLine(p.x, p.y, q.x, q.y);
  }
}

void DrawSceneArrow(const Vec3& from, const Vec3& to, uint8_t size) {
  RealPixel a = ProjectSceneReal(from), b = ProjectSceneReal(to);
  // Tested before clipping, which moves a distant b to the guard edge, where an arrow head would
  // be misplaced.
  const bool tip_near = Finite(b) && InsideGuard(b);
  if (!ClipToGuard(a, b)) return;
  const PixelPoint p = Rounded(a), q = Rounded(b);
  if (tip_near) {
    graphics::DrawArrow(p.x, p.y, q.x, q.y, size);
  } else if (size > 2) {  // the head lies far off the screen: only the shaft can show
    graphics::ThickLine(p.x, p.y, q.x, q.y);
  } else {
    graphics::DrawLine(p.x, p.y, q.x, q.y);
  }
}

void FillScenePolygon(std::span<const Vec3> corners, uint8_t fill_colour, uint8_t outline_colour, uint8_t pattern,
                      bool with_outline) {
  std::vector<RealPixel> projected;
  bool inside = true;
  for (const Vec3& c : corners) {
    const RealPixel p = ProjectSceneReal(c);
    if (!Finite(p)) return;
    inside = inside && InsideGuard(p);
    projected.push_back(p);
  }
  if (!inside) projected = ClipPolygonToGuard(projected);
  if (projected.size() < 3 || projected.size() > 255) return;
  // The corners start at index 1; entry 0 stays unused.
  std::vector<graphics::PolygonPoint> points(projected.size() + 1);
  for (size_t i = 0; i < projected.size(); ++i) {
    const PixelPoint p = Rounded(projected[i]);
    points[i + 1] = {p.x, p.y};
  }
  graphics::FillPolygon(static_cast<uint8_t>(projected.size()), points, outline_colour, fill_colour, pattern,
                        with_outline);
}

void ClearPicture() {
  graphics::PushDrawColour(0);
  graphics::FillRect(0, PictureTop, static_cast<int16_t>(graphics::DisplayGeometry.MaxX), PictureBottom);
  graphics::PopDrawColour();
  // Starting each axis at its lower box limit makes DrawAxis draw it in full.
  DrawAxes(ViewState.BoxLower, {kAxisInFront, kAxisInFront, kAxisInFront});
}

void DrawAxes(const Vec3& starts, const AxisFlags& flags) {
  graphics::PushDrawColour(ViewColours.AxesColour);
  graphics::SelectPixelTextDevice();
  graphics::GraphicsTextColour = ViewColours.AxesColour;
  for (int a = 0; a < 3; ++a) DrawAxis(a, starts[static_cast<size_t>(a)], flags[static_cast<size_t>(a)]);
  graphics::SelectCellTextDevice();
  graphics::PopDrawColour();
}

void DrawAxisSpan(int axis, double from, double to) {
  if (!InSpace() && axis == 0) return;
  // Only within the drawn axis.
  if (from > to) std::swap(from, to);
  from = std::max(from, Lower(axis) - Overshoot(axis));
  to = std::min(to, Upper(axis) + Overshoot(axis));
  if (from >= to) return;
  // The colour is pushed after the last early return, so push and pop stay paired.
  graphics::PushDrawColour(ViewColours.AxesColour);
  DrawAxisLine(axis, from, to);
  DrawTicks(axis, from, to);
  graphics::PopDrawColour();
}

// Where the pictures cross, the gap between the two points is a multiple of the view direction;
// the ratio of the determinants is that multiple, and a positive one puts a nearer to the viewer.
// With view (1, 0, 0), a through (2, 0, 0) along y and b the z axis, it is 2 / 1, so a is in
// front. Parallel pictures give false.
bool LineInFront(const SceneLine& a, const SceneLine& b) {
  const Vec3 v = ViewDirectionInScene();
  const double d = Det(a.direction, b.direction, v);
  if (d == 0.0) return false;
  return Det(a.direction, b.direction, Sub(a.point, b.point)) / d > 0;
}

LineSegment MakeLineSegment(const SceneLine& line, uint8_t colour, bool thick) {
  LineSegment s;
  s.P = line.point;
  s.D = line.direction;
  s.colour = colour;
  s.thick = thick;
  // Cuts the line at an ellipsoid around the origin where the sum of (x / h)² is 2 · reach², which
  // leads to a·t² + 2b·t + k = 0. A line along y through the origin, with h = 5, a unit direction
  // and no margin, ends at ±5·√2, about ±7.07.
  const Vec3& h = ViewState.BoxHalf;
  double a = 0, b = 0, k = 0;
  for (size_t i = 0; i < 3; ++i) {
    a += (s.D[i] / h[i]) * (s.D[i] / h[i]);
    b += s.P[i] * s.D[i] / (h[i] * h[i]);
    k += (s.P[i] / h[i]) * (s.P[i] / h[i]);
  }
  const double reach = 1 + ViewState.PlaneMargin / 100;
  k -= 2 * reach * reach;
  const double discriminant = b * b - a * k;
  // Catches a line without a direction (a is 0), one that misses the ellipsoid (negative
  // discriminant) and NaN, which the negated comparisons send this way.
  if (!(a > 0) || !(discriminant >= 0) || !std::isfinite(discriminant)) return s;  // nothing to draw
  s.t1 = (-b - std::sqrt(discriminant)) / a;
  s.t2 = (-b + std::sqrt(discriminant)) / a;
  return s;
}

DrawnLine MakeDrawnLine(const SceneLine& line, uint8_t colour) {
  DrawnLine d;
  d.segment = MakeLineSegment(line, colour, true);
  MakeTraceMarks(d);
  return d;
}

const DrawnLine& DrawLineObject(const SceneLine& line, int k) {
  const DrawnLine& kept = KeepLine(MakeDrawnLine(line, ObjectColour(k)));
  DrawLineWithCrossings(kept);
  return kept;
}

// A point mark has no length and counts as empty, so the segment routines pass over it; DrawMark
// paints it.
bool IsEmptySegment(const LineSegment& segment) {
  return segment.point_mark || segment.t2 >= kNoBound || !(segment.t2 > segment.t1);
}

void DrawSegment(const LineSegment& segment) {
  if (IsEmptySegment(segment)) return;
  graphics::PushDrawColour(segment.colour);
  DrawSceneLine(PointAt(segment.P, segment.D, segment.t1), PointAt(segment.P, segment.D, segment.t2), segment.thick);
  graphics::PopDrawColour();
}

// The axis direction is a unit vector, so c.ta is the coordinate on the axis and c.tb the
// parameter on the segment. A crossing within the box gets a short axis piece; one in the
// overshoot gets that whole end, at the top with its arrow head. If a plane is given, axis points
// not in front of it are skipped.
void DrawAxisCrossings(const LineSegment& segment, const ScenePlane* plane) {
  if (!InSpace() || IsEmptySegment(segment)) return;
  const SceneLine own{segment.P, segment.D};
  const double half =
      (segment.thick ? kCrossingPieceThick : kCrossingPieceThin) / (ViewState.SizeFactor * ViewState.BaseScale);
  for (int axis = 0; axis < 3; ++axis) {
    if (!LineInFront(SceneLine{Vec3{}, UnitVector(axis)}, own)) continue;
    Crossing c;
    if (!PictureCrossing(Vec3{}, UnitVector(axis), segment.P, segment.D, c) || !WithinPiece(segment, c.tb)) continue;
    const double lo = Lower(axis), up = Upper(axis), overshoot = Overshoot(axis);
    if (c.ta > up + overshoot || c.ta < lo - overshoot) continue;
    if (plane != nullptr && !PointInFront(*plane, OnAxis(axis, c.ta))) continue;
    graphics::PushDrawColour(ViewColours.AxesColour);
    if (c.ta > up) {
      DrawSceneArrow(OnAxis(axis, up), OnAxis(axis, up + overshoot), AxisArrowSize);
    } else if (c.ta < lo) {
      DrawSceneLine(OnAxis(axis, lo), OnAxis(axis, lo - overshoot), true);
    } else {
      DrawSceneLine(OnAxis(axis, c.ta - half), OnAxis(axis, c.ta + half), true);
    }
    graphics::PopDrawColour();
  }
}

void DrawMark(const LineSegment& mark) {
  if (mark.point_mark) {
    DrawPointMark(mark.P, kTraceMarkRadius, mark.colour);
    DrawPointMark(mark.P, kTraceMarkInnerRadius, ViewColours.AxesColour);
    return;
  }
  if (IsEmptySegment(mark)) return;
  DrawSegment(mark);
  DrawAxisCrossings(mark);
}

void DrawMarks(const DrawnLine& line) {
  for (const LineSegment& mark : line.marks) DrawMark(mark);
}

// Paints a again over b near their crossing if a is in front there. The piece is cut to a's own
// range, so it adds nothing beyond its ends; if both are thin, w is 0 and it shrinks to a single
// point. A thick piece can run over point marks of a, which are then drawn again.
void RedrawCrossing(const LineSegment& a, const LineSegment& b, const DrawnLine* marks_of_a) {
  if (!InSpace() || IsEmptySegment(a) || IsEmptySegment(b)) return;
  if (!LineInFront(SceneLine{a.P, a.D}, SceneLine{b.P, b.D})) return;
  Crossing c;
  if (!PictureCrossing(a.P, a.D, b.P, b.D, c) || !WithinPiece(a, c.ta) || !WithinPiece(b, c.tb)) return;
  const double w = (a.thick || b.thick) ? kCrossingRedraw / (ViewState.SizeFactor * ViewState.BaseScale) : 0.0;
  const Vec3 from = PointAt(a.P, a.D, std::max(a.t1, c.ta - w));
  const Vec3 to = PointAt(a.P, a.D, std::min(a.t2, c.ta + w));
  graphics::PushDrawColour(a.colour);
  DrawSceneLine(from, to, a.thick);
  graphics::PopDrawColour();
  if (marks_of_a == nullptr || !a.thick) return;
  for (const LineSegment& mark : marks_of_a->marks) {
    if (mark.point_mark && MarkNearPiece(mark, from, to)) DrawMark(mark);
  }
}

void DrawPointPair(const Vec3& p, const Vec3& q, int line_count) {
  if (IsOrigin(p) && IsOrigin(q)) return;
  DrawPointMark(p, kPointRadius, ViewColours.PointColour);
  DrawPointMark(q, kPointRadius, ViewColours.PointColour);
  const LineSegment connection = Connection(q, p);
  DrawSegment(connection);
  const std::span<const DrawnLine> lines = DrawnLines();
  for (int k = 0; k < line_count && k < static_cast<int>(lines.size()); ++k) {
    RedrawCrossing(lines[static_cast<size_t>(k)].segment, connection, &lines[static_cast<size_t>(k)]);
  }
  DrawAxisCrossings(connection);
  // The connection meets its lines at the marks, where the "in front" test
  // decides on rounding noise: the marks stay on top of what was redrawn.
  DrawPointMark(p, kPointRadius, ViewColours.PointColour);
  DrawPointMark(q, kPointRadius, ViewColours.PointColour);
}

// Fills a box without its four corners; for radius 2 and an aspect ratio of 1 that is 25 - 4 = 21
// pixels. The guard test leaves room for adding the radius within 16 bits.
void DrawPointMark(const Vec3& point, int radius, uint8_t colour) {
  const RealPixel r = ProjectSceneReal(point);
  if (!Finite(r) || !InsideGuard(r)) return;
  const PixelPoint p = Rounded(r);
  const int ry = RoundToPixel(graphics::DisplayGeometry.AspectRatio * radius);
  graphics::PushDrawColour(colour);
  for (int i = -radius; i <= radius; ++i) {
    for (int j = -ry; j <= ry; ++j) {
      if (std::abs(i) == radius && std::abs(j) == ry) continue;
      graphics::PutPixel(static_cast<int16_t>(p.x + i), static_cast<int16_t>(p.y + j));
    }
  }
  graphics::PopDrawColour();
}

// The span covers the lines kept so far; it is out of date once KeepLine or DrawScene changes the
// list.
std::span<const DrawnLine> DrawnLines() {
  return std::span<const DrawnLine>(drawn_lines.data(), static_cast<size_t>(drawn_line_count));
}

void DrawScene(uint8_t type) {
  drawn_line_count = 0;
  const SceneObjectsRecord& o = SceneObjects;
  switch (type) {
    case 1:
      DrawLineObject(o.Line1, 1);
      DrawPointPair(o.Point1, o.Point2, 1);
      break;
    case 2:
    case 3:
    case 4:
      // The nearer line has to come second, because DrawLinePair paints it over the other. Lines
      // with parallel pictures keep the given order.
      if (LineInFront(o.Line1, o.Line2)) {
        DrawLinePair(o.Line2, o.Line1);
      } else {
        DrawLinePair(o.Line1, o.Line2);
      }
      if (type == 2) DrawPointPair(o.Point1, o.Point2, 2);
      if (type == 4) DrawCutPoint(o.Point1);
      break;
    default:
      if (type >= 5 && type <= kSceneTypeCount) DrawPlaneScene(type);
      break;
  }
}

// Also clears the colours, so LoadViewColours has to run before the next drawing.
void ResetSceneDrawing() {
  ViewColours = ViewColoursRecord{};
  drawn_lines = {};
  drawn_line_count = 0;
}

}  // namespace view
