// Two planes, or a plane and a point, in space; both planes can be entered in
// any of the three forms. The first plane is P + ρ∙r + σ∙s
// (Task.FirstObject), the second Q + μ∙u + ν∙v (Task.SecondObject); u and v
// both zero make the second object the point Q.
#pragma once

#include "tasks/intersection_common.h"
#include "tasks/task_state.h"

namespace tasks {

// Task "Schnitt von Ebenen".
void RunPlanesTask();

// Invalid (with its message on row 17) when either plane's directions are
// dependent, Point when u and v are both zero, otherwise TwoObjects.
IntersectionCase ClassifyPlanes();
// Solves the two coordinate equations and writes the case on row 17; for
// intersecting planes `point` and `direction` receive X0 and D of the line
// x = X0 + t∙D (D not yet made primitive).
IntersectionCase IntersectPlanes(const Vector& equation1, const Vector& equation2, Vector& point, Vector& direction);
// The acute angle between the planes in degrees, from their normals.
double PlaneAngle(const Vector& normal1, const Vector& normal2);
// "x = X0 + t∙D" below "Schnittgerade: ".
void ShowIntersectionLine(Vector& point, Vector& direction);

}  // namespace tasks
