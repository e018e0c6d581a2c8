/*
 * Runs the interactive task for a plane with a second plane or a point. Each pass edits the forms,
 * classifies the vector forms in Task, and then shows either foot and distance or the solved pair
 * of coordinate equations. Task.ResultA and Task.ResultB carry the foot or the line to the redraw
 * callbacks, which capture nothing, and to the way. They must therefore be filled before the way
 * is offered and the result menu starts. The choice made in that menu decides whether the next
 * pass keeps the entered values.
 */
#include "tasks/planes_task.h"

#include <cmath>

#include "exact/number_text.h"
#include "exact/root_text.h"
#include "linalg/matrix.h"
#include "platform/cp437.h"
#include "platform/one_based.h"
#include "screen/keyboard.h"
#include "screen/menus.h"
#include "screen/text_screen.h"
#include "tasks/intersection_common.h"
#include "tasks/object_forms.h"
#include "tasks/result_menu.h"
#include "tasks/vector_ops.h"
#include "tasks/way.h"

using platform::Nth;

namespace tasks {
namespace {

using exact::ExactNumber;
using screen::KeyCode;
namespace keys = screen::keys;

constexpr uint8_t kScenePlane = 5;
constexpr uint8_t kSceneParallelPlanes = 8;
constexpr uint8_t kSceneIntersectingPlanes = 9;

// Lives as long as the task loop, so the forms and the keep choice carry over from one pass to the
// next.
struct PlanesState {
  ObjectForms forms;
  bool keep_values = false;
  KeyCode task_key = 0;
};

const Vector& Q() { return Task.SecondObject[0]; }

// The way of this result, for "R" in its result menu.
void OfferWay(IntersectionCase found, const ObjectForms& forms) {
  // The case travels as a small integer and BuildPlanesWay casts it back. Call this once
  // Task.ResultA and Task.ResultB are final, since the way compares its own line with them.
  SetWayRequest(WayRequest{WayTask::TwoPlanes, Task, 0, static_cast<uint8_t>(found), true, forms});
}

void DrawLayout(ObjectForms& forms) {
  screen::WriteAt(1, 4, "1. Ebene"_cp437);
  screen::WriteAt(41, 4, "2. Ebene"_cp437);
  // Must precede the labels: it resets FormKind to the vector form, which the labels then follow.
  SetFormLayout(forms);
  DrawFormLabels(forms);
}

// `equation` goes in as the first plane and comes back from FootAndDistance as the foot of the
// perpendicular. The scene therefore needs the untouched equation separately, as `plane`.
ResultMenuChoice ShowPointAndPlane(Vector& equation, const Vector& plane, const ObjectForms& forms) {
  screen::WriteAt(1, 19, "Abstand des Punktes von 1. Ebene: "_cp437);
  FootAndDistance(Task.FirstObject, Task.SecondObject, equation);
  Task.ResultA = equation;
  const Vector& foot = Task.ResultA;
  screen::WriteAt(1, 21, "Lotfußpunkt Q("_cp437);
  OfferWay(IntersectionCase::Point, forms);
  return RunResultsWithScene(
      true, true, [] { WritePoint(Task.ResultA, 16, 21); }, {plane, Q(), foot, foot, foot, foot}, kScenePlane);
}

// `direction` is taken by value because it is rescaled here: (2/3, 4/3, 2) becomes (2, 4, 6) and
// then (1, 2, 3). The line stays the same.
ResultMenuChoice ShowIntersectingPlanes(const ObjectForms& forms, const Vector& point, Vector direction) {
  const Vector& plane1 = forms.CoordForm1;
  const Vector& plane2 = forms.CoordForm2;
  screen::WriteAt(1, 21, "Schnittwinkel:  α = "_cp437);
  WriteAngle(AngleBetweenLines(plane1, plane2));
  ClearDenominators(direction, 3);
  MakePrimitive(direction, 3);
  Task.ResultA = point;
  Task.ResultB = direction;
  OfferWay(IntersectionCase::Intersecting, forms);
  return RunResultsWithScene(
      true, true,
      [] {
        // ShowVectorColumn decides how wide a column gets, so old text is removed before the line
        // is drawn again.
        screen::ClearRect(22, 15, 80, 19);
        ShowIntersectionLine(Task.ResultA, Task.ResultB);
      },
      {plane1, plane2, Task.ResultA, Task.ResultB, plane1, plane1}, kSceneIntersectingPlanes);
}

ResultMenuChoice ShowTwoPlanes(Vector& equation, const ObjectForms& forms) {
  const Vector& plane1 = forms.CoordForm1;
  const Vector& plane2 = forms.CoordForm2;
  Vector point{};
  Vector direction{};
  const IntersectionCase found = IntersectPlanes(plane1, plane2, point, direction);
  // Intersecting planes offer their way later, in ShowIntersectingPlanes, when the point and
  // direction are stored in Task.
  if (found != IntersectionCase::Intersecting) OfferWay(found, forms);
  switch (found) {
    case IntersectionCase::Identical: {
      Vector zero{};
      ClearVector3(zero);
      return RunResultsWithScene(false, true, {}, {plane1, zero, zero, zero, zero, zero}, kScenePlane);
    }
    case IntersectionCase::Parallel:
      screen::WriteAt(1, 19, "Abstand der Ebenen: "_cp437);
      // For parallel planes the distance of one point of the second plane, Q, from the first plane
      // is the distance of the planes.
      FootAndDistance(Task.FirstObject, Task.SecondObject, equation);
      return RunResultsWithScene(false, true, {}, {plane1, plane2, plane1, plane1, plane1, plane1},
                                 kSceneParallelPlanes);
    case IntersectionCase::Intersecting: return ShowIntersectingPlanes(forms, point, direction);
    default: return RunResultMenu(false, false);
  }
}

// An empty second equation, or three equal points, is no plane, and no point either.
IntersectionCase ClassifyPlanesOfForms(const ObjectForms& forms) {
  const IntersectionCase found = ClassifyPlanes();
  // Coordinate or points input without a plane also yields two zero directions, which
  // ClassifyPlanes alone would report as the point Q.
  if (found != IntersectionCase::Point || !SecondObjectUndefined(forms)) return found;
  screen::WriteAt(1, kCaseRow, "Die Richtungsvektoren der zweiten Ebene sind linear abhängig."_cp437);
  return IntersectionCase::Invalid;
}

}  // namespace

IntersectionCase ClassifyPlanes() {
  const VectorBlock& first = Task.FirstObject;
  const VectorBlock& second = Task.SecondObject;
  if (!AreIndependent(PairBlock(first[1], first[2]), 2)) {
    screen::WriteAt(1, kCaseRow, "Die Richtungsvektoren der ersten Ebene sind linear abhängig."_cp437);
    return IntersectionCase::Invalid;
  }
  // Must come before the independence test, because two zero vectors are dependent too. With u = v
  // = 0 the object is a point, while u = (1, 2, 3), v = (2, 4, 6), or just one zero vector, is
  // Invalid.
  if (IsZeroVector(second[1], 3) && IsZeroVector(second[2], 3)) return IntersectionCase::Point;
  if (!AreIndependent(PairBlock(second[1], second[2]), 2)) {
    screen::WriteAt(1, kCaseRow, "Die Richtungsvektoren der zweiten Ebene sind linear abhängig."_cp437);
    return IntersectionCase::Invalid;
  }
  return IntersectionCase::TwoObjects;
}

IntersectionCase IntersectPlanes(const Vector& equation1, const Vector& equation2, Vector& point, Vector& direction) {
  linalg::MatrixRecord& matrix = linalg::SharedMatrix();
  linalg::InitMatrix(matrix);
  // Each plane fills one row: a, b, c in columns 1 to 3 and the constant in column 4.
  for (int j = 1; j <= 4; ++j) {
    linalg::Element(matrix, 1, j) = Nth(equation1, j);
    linalg::Element(matrix, 2, j) = Nth(equation2, j);
  }
  linalg::SolveSystem(matrix);
  const IntersectionCase found = CaseOfSolution(Intersection::TwoPlanes, matrix.free_count);
  if (found == IntersectionCase::Intersecting) {
    // Solving leaves the particular solution in column 1 and the direction of the free unknown in
    // column 2. In the other cases `point` and `direction` stay as the caller passed them.
    for (int i = 1; i <= 3; ++i) {
      Nth(point, i) = linalg::Element(matrix, i, 1);
      Nth(direction, i) = linalg::Element(matrix, i, 2);
    }
  }
  WriteCaseSentence(Intersection::TwoPlanes, found);
  return found;
}

double PlaneAngle(const Vector& normal1, const Vector& normal2) {
  // The exact test comes first, so perpendicular normals give exactly 90 without a floating-point
  // conversion.
  if (ArePerpendicular(normal1, normal2)) return 90.0;
  const AngleSquares angle = AngleBetweenLines(normal1, normal2);
  return exact::AngleDegrees(angle.opposite, angle.adjacent);
}

void ShowIntersectionLine(Vector& point, Vector& direction) {
  screen::WriteAt(17, 16, "→"_cp437);
  screen::WriteAt(17, 17, "x ="_cp437);
  uint8_t column = 21;
  ShowVectorColumn(point, column, 15, 7, true);
  screen::WriteAt(column, 17, "+ t∙"_cp437);
  // "+ t∙" takes four cells, and the fifth leaves a gap before the direction.
  column = static_cast<uint8_t>(column + 5);
  ShowVectorColumn(direction, column, 15, 7, true);
}

void RunPlanesTask() {
  PlanesState state;
  state.forms.task = FormTask::TwoPlanes;
  DrawLayout(state.forms);
  do {
    ClearVector3(Task.ResultA);
    ClearVector3(Task.ResultB);
    // The vector blocks and the other forms are cleared together, as they describe the same
    // objects. The first pass always comes through here.
    if (!state.keep_values) {
      ClearBlock(Task.FirstObject);
      ClearBlock(Task.SecondObject);
      ClearObjectForms(state.forms);
    }
    exact::SetDecimalDisplay(false);
    state.task_key = EditObjectForms(state.forms, state.keep_values);
    if (state.task_key == keys::Esc) return;
    // A copy, because FootAndDistance overwrites its argument and the stored form is still needed
    // for the scene and the next pass.
    Vector equation = state.forms.CoordForm1;
    ResultMenuChoice choice;
    switch (ClassifyPlanesOfForms(state.forms)) {
      case IntersectionCase::Point: choice = ShowPointAndPlane(equation, state.forms.CoordForm1, state.forms); break;
      case IntersectionCase::TwoObjects: choice = ShowTwoPlanes(equation, state.forms); break;
      default:
        OfferWay(IntersectionCase::Invalid, state.forms);
        choice = RunResultMenu(false, false);
        break;
    }
    state.keep_values = choice.keep_values;
    // Only Esc leaves the loop; any other key from the result menu counts as Enter and leads back
    // to the editor.
    state.task_key = choice.task_key == keys::Esc ? keys::Esc : keys::Enter;
    screen::ClearRect(1, 15, 80, 21);
  } while (state.task_key != keys::Esc);
}

}  // namespace tasks
