// A plane and a line, or a plane and a point, in space. The plane P + ρ∙r +
// σ∙s (Task.FirstObject) can be entered in any of the three forms, the line
// Q + λ∙t (Task.SecondObject) in vector form only; a zero t makes it the point Q.
#pragma once

#include "tasks/intersection_common.h"
#include "tasks/task_state.h"

namespace tasks {

// Task "Schnitt von Gerade und Ebene".
void RunLineAndPlaneTask();

// Invalid (with its message on row 17) when r and s are dependent, Point
// when t is zero, otherwise TwoObjects.
IntersectionCase ClassifyLineAndPlane();
// Solves -λ∙t + ρ∙r + σ∙s = Q - P and writes the case on row 17; `point`
// is set to Q + λ∙t when the line pierces the plane.
IntersectionCase IntersectLineAndPlane(Vector& point);
// The angle between the line and the plane in degrees, from the plane's
// normal n and the line's direction t.
double LinePlaneAngle(const Vector& normal, const Vector& direction);
// The exact squares of that angle's sides.
AngleSquares LinePlaneAngleSquares(const Vector& normal, const Vector& direction);

}  // namespace tasks
