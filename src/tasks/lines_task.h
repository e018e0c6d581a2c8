// Two lines, or a line and a point: in space entered in vector form and
// intersected through their parametric equations; in the plane entered in
// any of the three forms and intersected through their coordinate equations.
// The first line is P + s∙u (Task.FirstObject vectors 1 and 2), the second
// Q + t∙v (Task.SecondObject); a zero v makes the second object the point Q.
#pragma once
#include <cstdint>

#include "exact/exact_number.h"
#include "tasks/intersection_common.h"
#include "tasks/task_state.h"

namespace tasks {

// Task "Schnitt von Geraden" in space (dimension 3) and in the plane (dimension 2).
void RunLinesInSpaceTask();
void RunLinesInPlaneTask();

// Invalid (with its message on row 17) when u is zero, Point when v is
// zero, otherwise TwoObjects.
IntersectionCase ClassifyLines();
// Solves s∙u - t∙v = Q - P and writes the case on row 17; s and t are set
// for intersecting lines.
IntersectionCase IntersectLinesInSpace(exact::ExactNumber& s, exact::ExactNumber& t);
// Solves the two coordinate equations and writes the case on row 17; `point`
// is set for intersecting lines.
IntersectionCase IntersectLinesInPlane(const Vector& equation1, const Vector& equation2, Vector& point);

enum class DistanceMode : uint8_t { Point, Line };
// The distance of Q from the first line, written on row 19; returns λ of
// the foot P + λ∙u of the perpendicular.
exact::ExactNumber PointLineDistanceInSpace(DistanceMode mode, double& distance);
// The distance of skew lines, written on row 19; `w` receives a direction
// perpendicular to u and v.
double SkewDistance(Vector& w);
// The parameters of the ends P + s∙u and Q + t∙v of the common perpendicular.
void CommonPerpendicular(const Vector& w, exact::ExactNumber& s, exact::ExactNumber& t);
// Writes the letter and "( " at (column, row); vector 5 of the line := the
// point at parameter lambda.
void PointOnLine(const exact::ExactNumber& lambda, VectorBlock& line, char letter, uint8_t column, uint8_t row);
// The acute angle between the lines in degrees.
double LineAngle(const Vector& u, const Vector& v);

}  // namespace tasks
