// The scenes with planes: each plane shown as a filled piece around its axis
// intercepts, its traces with the coordinate planes on top, and the axes and
// lines drawn again where they lie in front of it.
#pragma once
#include <array>
#include <cstdint>

#include "view/scene.h"
#include "view/scene_drawing.h"

namespace view {

struct PlanePiece {
  std::array<Vec3, 4> corners{};
  int corner_count = 0;  // 3 or 4; 0 for an equation without a plane
  std::array<std::array<Vec3, 2>, 3> traces{};
  int trace_count = 0;
  // Per axis: 1 when its positive end lies in front of the plane, 255 behind,
  // 0 when nothing of it is drawn again.
  AxisFlags flags{};
};

// The pieces of Plane1 and Plane2 of the current picture.
extern std::array<PlanePiece, 2> PlanePieces;

bool PointInFront(const ScenePlane& plane, const Vec3& q);
// The corners, traces and axis flags of a plane at the current view.
PlanePiece MakePlanePiece(const ScenePlane& plane);
// Plane k (1 or 2) with object colour k and trace colour k, then the axes in front of it.
void DrawPlane(int k);
void DrawPlaneScene(uint8_t type);
void ResetPlanePieces();

}  // namespace view
