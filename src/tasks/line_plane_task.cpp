/*
 * Runs the screen dialogue that intersects a plane with a line, or measures the distance of a
 * point from a plane, and repeats it until Esc. Each pass edits the forms, classifies the input
 * and branches to a point or a line display, which registers the way of its result before the
 * result menu takes over. Input and results travel through the global Task, and the equations are
 * solved in the one shared matrix, so a solution has to be read before the next system is set up.
 */
#include "tasks/line_plane_task.h"

#include <cmath>

#include "exact/number_text.h"
#include "exact/root_text.h"
#include "linalg/matrix.h"
#include "platform/cp437.h"
#include "screen/keyboard.h"
#include "screen/menus.h"
#include "screen/text_screen.h"
#include "tasks/intersection_common.h"
#include "tasks/object_forms.h"
#include "tasks/result_menu.h"
#include "tasks/vector_ops.h"
#include "tasks/way.h"

namespace tasks {
namespace {

using exact::ExactNumber;
using screen::KeyCode;
namespace keys = screen::keys;

constexpr uint8_t kScenePlane = 5;
constexpr uint8_t kSceneParallelLine = 6;
constexpr uint8_t kScenePiercingLine = 7;

// Lives as long as the task runs, so a pass that keeps its values finds the forms as they were
// entered.
struct LineAndPlaneState {
  ObjectForms forms;
  bool keep_values = false;
  KeyCode task_key = 0;
};

const Vector& P() { return Task.FirstObject[0]; }
const Vector& R() { return Task.FirstObject[1]; }
const Vector& S() { return Task.FirstObject[2]; }
const Vector& Q() { return Task.SecondObject[0]; }
const Vector& T() { return Task.SecondObject[1]; }

// The way of this result, for "R" in its result menu.
void OfferWay(IntersectionCase found, const ObjectForms& forms) {
  SetWayRequest(WayRequest{WayTask::LineAndPlane, Task, 0, static_cast<uint8_t>(found), true, forms});
}

void DrawLayout(ObjectForms& forms) {
  screen::WriteAt(2, 4, "Ebene"_cp437);
  SetFormLayout(forms);
  DrawFormLabels(forms);
}

// FootAndDistance overwrites `equation`: it goes in as the coordinate form and comes out as the
// foot of the perpendicular. The scene still needs the equation, hence the separate, untouched
// `plane`.
ResultMenuChoice ShowPointAndPlane(Vector& equation, const Vector& plane, const ObjectForms& forms) {
  screen::WriteAt(1, 19, "Abstand des Punktes von der Ebene: "_cp437);
  FootAndDistance(Task.FirstObject, Task.SecondObject, equation);
  // Has to be stored before the menu runs, because the lambda captures nothing and reads the foot
  // from Task.
  Task.ResultA = equation;
  const Vector& foot = Task.ResultA;
  screen::WriteAt(1, 21, "Lotfußpunkt Q("_cp437);
  OfferWay(IntersectionCase::Point, forms);
  return RunResultsWithScene(
      true, true, [] { WritePoint(Task.ResultA, 16, 21); }, {plane, Q(), foot, foot, foot, foot}, kScenePlane);
}

ResultMenuChoice ShowLineAndPlane(Vector& equation, const Vector& plane, const ObjectForms& forms) {
  Vector point{};
  const IntersectionCase found = IntersectLineAndPlane(point);
  OfferWay(found, forms);
  switch (found) {
    case IntersectionCase::Identical:
      return RunResultsWithScene(false, true, {}, {plane, Q(), Q(), plane, plane, plane}, kScenePlane);
    case IntersectionCase::Parallel:
      screen::WriteAt(1, 19, "Abstand der Geraden von der Ebene: "_cp437);
      // All points of a parallel line are equally far from the plane, so measuring from Q is
      // enough.
      FootAndDistance(Task.FirstObject, Task.SecondObject, equation);
      return RunResultsWithScene(false, true, {}, {plane, Q(), T(), plane, plane, plane}, kSceneParallelLine);
    case IntersectionCase::Intersecting:
      screen::WriteAt(1, 19, "Schnittwinkel:  α = "_cp437);
      WriteAngle(LinePlaneAngleSquares(plane, T()));
      Task.ResultA = point;
      screen::WriteAt(17, kCaseRow, "P("_cp437);
      return RunResultsWithScene(
          true, true, [] { WritePoint(Task.ResultA, 20, kCaseRow); }, {plane, Q(), T(), Task.ResultA, plane, plane},
          kScenePiercingLine);
    default: return RunResultMenu(false, false);
  }
}

// A line through two equal points is no line, and no point either.
IntersectionCase ClassifyLineAndPlaneOfForms(const ObjectForms& forms) {
  const IntersectionCase found = ClassifyLineAndPlane();
  // ClassifyLineAndPlane calls every zero t a point; only the forms can tell a point from a line
  // that was entered without a usable direction.
  if (found != IntersectionCase::Point || !SecondObjectUndefined(forms)) return found;
  screen::WriteAt(1, kCaseRow, "Der Richtungsvektor der Geraden ist nicht definiert."_cp437);
  return IntersectionCase::Invalid;
}

}  // namespace

IntersectionCase ClassifyLineAndPlane() {
  // Tested before t, so a bad plane is Invalid whatever the second object is. r = (1, 2, 0) and s
  // = (2, 4, 0) fail here, as does a zero r or s.
  if (!AreIndependent(PairBlock(R(), S()), 2)) {
    screen::WriteAt(1, kCaseRow, "Die Richtungsvektoren der Ebene sind linear abhängig."_cp437);
    return IntersectionCase::Invalid;
  }
  return IsZeroVector(T(), 3) ? IntersectionCase::Point : IntersectionCase::TwoObjects;
}

IntersectionCase IntersectLineAndPlane(Vector& point) {
  linalg::MatrixRecord& matrix = linalg::SharedMatrix();
  linalg::InitMatrix(matrix);
  // λ gets column 1 so that its value can be read from row 1 of the solution. The minus sign comes
  // from moving λ∙t to the plane's side of the equation.
  linalg::PutColumn(matrix, 1, NegatedVector(T()));
  linalg::PutColumn(matrix, 2, R());
  linalg::PutColumn(matrix, 3, S());
  Vector difference{};
  SubtractVectors(Q(), P(), difference);
  linalg::PutColumn(matrix, 4, difference);
  linalg::SolveSystem(matrix);
  const IntersectionCase found = CaseOfSolution(Intersection::LineAndPlane, matrix.free_count);
  // With the plane x3 = 0, Q = (0, 0, 2) and t = (0, 0, 1) the system gives λ = -2 and the point
  // (0, 0, 0). In the other cases `point` keeps its old value.
  if (found == IntersectionCase::Intersecting) point = PointAlong(Q(), linalg::Element(matrix, 1, 1), T());
  WriteCaseSentence(Intersection::LineAndPlane, found);
  return found;
}

AngleSquares LinePlaneAngleSquares(const Vector& normal, const Vector& direction) {
  // The complement of the angle between the direction and the normal.
  const AngleSquares to_normal = AngleBetweenLines(normal, direction);
  // Swapping the sides gives the complement. For the normal (0, 0, 1) and the direction (1, 0, 2)
  // the squares are as 1 to 4 towards the normal, so 4 to 1 towards the plane: about 63.4° instead
  // of 26.6°.
  return {to_normal.adjacent, to_normal.opposite};
}

double LinePlaneAngle(const Vector& normal, const Vector& direction) {
  // A direction along the normal meets the plane at a right angle.
  if (AreParallel(normal, direction)) return 90.0;
  const AngleSquares angle = LinePlaneAngleSquares(normal, direction);
  return exact::AngleDegrees(angle.opposite, angle.adjacent);
}

void RunLineAndPlaneTask() {
  LineAndPlaneState state;
  state.forms.task = FormTask::LineAndPlane;
  // Drawn once, before the loop: the ClearRect at its end starts at row 17 and leaves the heading
  // on row 4 standing.
  DrawLayout(state.forms);
  do {
    ClearVector3(Task.ResultA);
    ClearVector3(Task.ResultB);
    if (!state.keep_values) {
      ClearBlock(Task.FirstObject);
      ClearBlock(Task.SecondObject);
      ClearObjectForms(state.forms);
    }
    exact::SetDecimalDisplay(false);
    state.task_key = EditObjectForms(state.forms, state.keep_values);
    if (state.task_key == keys::Esc) return;
    const Vector plane = state.forms.CoordForm1;
    Vector equation = plane;
    ResultMenuChoice choice;
    switch (ClassifyLineAndPlaneOfForms(state.forms)) {
      case IntersectionCase::Point: choice = ShowPointAndPlane(equation, plane, state.forms); break;
      case IntersectionCase::TwoObjects: choice = ShowLineAndPlane(equation, plane, state.forms); break;
      // The classification has already written its message on the case row; the way offered here
      // explains the reason in detail.
      default:
        OfferWay(IntersectionCase::Invalid, state.forms);
        choice = RunResultMenu(false, false);
        break;
    }
    state.keep_values = choice.keep_values;
    // Any key but Esc is folded into Enter, so Esc alone ends the loop.
    state.task_key = choice.task_key == keys::Esc ? keys::Esc : keys::Enter;
    screen::ClearRect(1, 17, 80, 21);
  } while (state.task_key != keys::Esc);
}

}  // namespace tasks
