// One picture of the scene: the picture band cleared, the axes with arrows,
// ticks and letters, and the points and lines in their colour roles. Without
// a depth buffer, things are drawn back to front, and where a nearer thing
// crosses something already drawn, its piece around the crossing is drawn
// again on top.
#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "view/scene.h"

namespace view {

struct ViewColoursRecord {
  uint8_t ObjectColour1 = 14;
  uint8_t TraceColour1 = 9;
  uint8_t ObjectColour2 = 10;
  uint8_t TraceColour2 = 15;
  uint8_t PointColour = 13;
  uint8_t AxesColour = 12;
};
extern ViewColoursRecord ViewColours;

// A line piece P + t·D for t1 ≤ t ≤ t2; t2 = kNoBound marks an empty piece.
// A point mark stands for the point P alone.
struct LineSegment {
  Vec3 P{};
  Vec3 D{};
  double t1 = 0;
  double t2 = kNoBound;
  uint8_t colour = 0;
  bool thick = false;
  bool point_mark = false;
};

constexpr int kTraceMarkCount = 6;
// A drawn line and the marks of its traces with the coordinate planes.
struct DrawnLine {
  LineSegment segment;
  std::array<LineSegment, kTraceMarkCount> marks;
};

using AxisFlags = std::array<uint8_t, 3>;
constexpr uint8_t kAxisInFront = 1;
constexpr uint8_t kAxisBehind = 255;
constexpr uint8_t kAxisHidden = 0;

// The six graphics colour roles, read anew at every opening of the view.
void LoadViewColours();
void ClearPicture();
void DrawScene(uint8_t type);
// Start values and flags per axis (0 to 2).
void DrawAxes(const Vec3& starts, const AxisFlags& flags);
// The thick piece of an axis between two values, with its ticks.
void DrawAxisSpan(int axis, double from, double to);
bool LineInFront(const SceneLine& a, const SceneLine& b);
// The line's piece inside the drawn extent.
LineSegment MakeLineSegment(const SceneLine& line, uint8_t colour, bool thick);
DrawnLine MakeDrawnLine(const SceneLine& line, uint8_t colour);
// Makes, keeps and draws the line in object colour k (1 or 2) with its axis
// crossings and trace marks; returns the kept record.
const DrawnLine& DrawLineObject(const SceneLine& line, int k);
void DrawSegment(const LineSegment& segment);
bool IsEmptySegment(const LineSegment& segment);
// Axes that lie in front of the segment, drawn again where they cross it.
// With `plane`, only where the axis there also lies in front of the plane.
void DrawAxisCrossings(const LineSegment& segment, const ScenePlane* plane = nullptr);
void DrawMarks(const DrawnLine& line);
void DrawMark(const LineSegment& mark);
// Draws a's piece around its crossing with b again when a lies in front;
// with `marks_of_a`, a's point marks under that piece are drawn again too.
void RedrawCrossing(const LineSegment& a, const LineSegment& b, const DrawnLine* marks_of_a);
void DrawPointPair(const Vec3& p, const Vec3& q, int line_count);
void DrawPointMark(const Vec3& point, int radius, uint8_t colour);
// The lines kept by DrawLineObject during the current picture.
std::span<const DrawnLine> DrawnLines();

// Joining projected scene points in DrawColour; pieces far off the screen
// are cut in real coordinates before they are rounded to pixels.
void DrawSceneLine(const Vec3& from, const Vec3& to, bool thick);
void DrawSceneArrow(const Vec3& from, const Vec3& to, uint8_t size);
void FillScenePolygon(std::span<const Vec3> corners, uint8_t fill_colour, uint8_t outline_colour, uint8_t pattern,
                      bool with_outline);

void ResetSceneDrawing();

}  // namespace view
