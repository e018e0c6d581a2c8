// The way ("Rechenweg") of a result: what a task hands over before its
// result menu, and the builders that write the way of each task from it.
// The way is built only when the user asks for it ("R").
#pragma once
#include <cstdint>

#include "tasks/object_forms.h"
#include "tasks/task_state.h"
#include "tasks/way_text.h"

namespace tasks {

// The tasks by their number in the task menu.
enum class WayTask : uint8_t {
  None = 0,
  Dependence = 1,
  Decomposition = 2,
  Lines = 3,
  LineAndPlane = 4,
  TwoPlanes = 5,
};

// What a result was computed from. `task` is a copy of Task as it stood
// when the result was shown; the other fields say what Task does not.
struct WayRequest {
  WayTask kind = WayTask::None;
  TaskState task{};
  int count = 0;           // dependence: vectors; decomposition: basis vectors
  uint8_t found_case = 0;  // the intersection tasks: IntersectionCase as a code
  bool has_forms = false;  // the forms below were entered (lines in the plane, planes)
  ObjectForms forms{};
};

// Set by a task before its result menu; the menu's "R" shows its way.
void SetWayRequest(const WayRequest& request);
const WayRequest& CurrentWayRequest();
// No way offered (after a task ends).
void ClearWayRequest();

// The way of the request, by its task.
Way BuildWay(const WayRequest& request);

// One builder per task, each in the file of its way.
Way BuildDependenceWay(const WayRequest& request);
Way BuildDecompositionWay(const WayRequest& request);
Way BuildLinesWay(const WayRequest& request);
Way BuildLinePlaneWay(const WayRequest& request);
Way BuildPlanesWay(const WayRequest& request);

// The title of a task's way: "Rechenweg: " and the task's name.
std::string WayTitle(WayTask kind);
// A way that says it cannot be shown yet, with what is known.
Way UnavailableWay(WayTask kind);

}  // namespace tasks
