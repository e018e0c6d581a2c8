/*
 * Runs two dialogues for a pair of lines, one in space and one in the plane, and provides the
 * solvers behind them for intersection, distance, common perpendicular and angle. Both loop until
 * Esc: edit the forms, classify the second object as point or line, show the case, and let the
 * result menu decide whether the values stay. In space the case is found from points and
 * directions, in the plane from coordinate equations. Task carries the lines, the results and a
 * work slot [4] in each line's block; the solvers refill one shared matrix, so its solution must
 * be read before the next solver runs.
 */
#include "tasks/lines_task.h"

#include <algorithm>
#include <cmath>
#include <string>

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
using linalg::Element;
using screen::KeyCode;
namespace keys = screen::keys;

constexpr uint8_t kSceneLine = 1;
constexpr uint8_t kSceneSkewLines = 2;
constexpr uint8_t kSceneParallelLines = 3;
constexpr uint8_t kSceneIntersectingLines = 4;
constexpr uint8_t kScenePlaneLine = 11;
constexpr uint8_t kScenePlaneParallelLines = 13;
constexpr uint8_t kScenePlaneIntersectingLines = 14;
constexpr int kScreenColumns = 80;

// Carries the menu's answer into the next pass: whether the entered lines stay, and whether the
// loop ends.
struct LinesState {
  bool keep_values = false;
  KeyCode task_key = 0;
};

// These are references into Task, not copies, so they follow each edit. P and U are the point and
// direction of the first line, Q and V those of the second, in space and in the plane alike.
const Vector& P() { return Task.FirstObject[0]; }
const Vector& U() { return Task.FirstObject[1]; }
const Vector& Q() { return Task.SecondObject[0]; }
const Vector& V() { return Task.SecondObject[1]; }

void ClearResults() {
  ClearVector3(Task.ResultA);
  ClearVector3(Task.ResultB);
}

// The way of this result, for "R" in its result menu.
void OfferWay(IntersectionCase found, const ObjectForms& forms) {
  SetWayRequest(WayRequest{WayTask::Lines, Task, 0, static_cast<uint8_t>(found), true, forms});
}

// Takes the result menu's answer; "Korrigieren" and "Neue  Werte" lead back to the form.
void TakeChoice(LinesState& state, const ResultMenuChoice& choice) {
  state.keep_values = choice.keep_values;
  // Keys other than Esc all become Enter, so the loops need to test for Esc alone.
  state.task_key = choice.task_key == keys::Esc ? keys::Esc : keys::Enter;
}

// ---- In space ----

ResultMenuChoice ShowPointAndLineInSpace(const ObjectForms& forms) {
  double distance = 0;
  // The call itself writes the distance on row 19. Only λ is used afterwards, to place the foot on
  // the first line.
  const ExactNumber lambda = PointLineDistanceInSpace(DistanceMode::Point, distance);
  screen::WriteAt(1, 21, "Lotfußpunkt"_cp437);
  // Writes just the label "P( " and leaves the foot in slot [4]. The label is three columns wide,
  // so the coordinates follow at column 13 + 3 = 16.
  PointOnLine(lambda, Task.FirstObject, 'P', 13, 21);
  Task.ResultA = Task.FirstObject[4];
  OfferWay(IntersectionCase::Point, forms);
  return RunResultsWithScene(
      true, true, [] { WritePoint(Task.ResultA, 16, 21); }, {P(), U(), Q(), Task.ResultA, P(), P()}, kSceneLine);
}

// The ends of the common perpendicular stand under their title from column
// 45. When one is too long for its row, both move left, no further than
// `leftmost` (the distance on row 19 stays whole); when that is not enough,
// an end that does not fit takes decimals or the compact form.
void WriteSkewEnds(uint8_t leftmost) {
  constexpr int kColumn = 45;
  constexpr int kLabel = 3;  // "P( "
  // Characters left for the coordinates when the label starts at `column`: from column 45 that is
  // 80 + 1 - 45 - 3 = 33.
  const auto room = [](int column) { return kScreenColumns + 1 - column - kLabel; };
  std::string p = PointText(Task.ResultA, PointStyle::AsDisplayed);
  std::string q = PointText(Task.ResultB, PointStyle::AsDisplayed);
  // Moves left just as far as the longer end needs: with 40 characters the column becomes min(45,
  // 81 - 3 - 40) = 38, and with 33 or fewer it stays at 45.
  int column = std::min(kColumn, kScreenColumns + 1 - kLabel - static_cast<int>(std::max(p.size(), q.size())));
  if (column < leftmost) {
    column = kColumn;
    // Runs at most twice: first with shortened texts at column 45, then, if these are still too
    // long, at `leftmost`, where the second test ends the loop whatever the length.
    for (;;) {
      p = FittingPointText(Task.ResultA, room(column));
      q = FittingPointText(Task.ResultB, room(column));
      if (static_cast<int>(std::max(p.size(), q.size())) <= room(column) || column <= leftmost) break;
      column = leftmost;
    }
  }
  const auto at = static_cast<uint8_t>(column);
  // The start column depends on the length of the texts, so the whole area from `leftmost` on is
  // cleared before the ends are written again.
  screen::ClearRect(leftmost, kCaseRow, kScreenColumns, 19);
  screen::WriteAt(at, kCaseRow, "kürzeste Strecke zwischen"_cp437);
  screen::WriteAt(at, 18, "P( " + p);
  screen::WriteAt(at, 19, "Q( " + q);
}

ResultMenuChoice ShowSkewLines(const ObjectForms& forms) {
  screen::WriteAt(1, 21, "Winkel zwischen den Richtungsvektoren"_cp437);
  screen::WriteText(" α = "_cp437);
  WriteAngle(AngleBetweenLines(U(), V()));
  Vector w{};
  // Has to come before the calls below: it supplies the w that CommonPerpendicular needs, and it
  // uses slot [4] of the first line as work space, which PointOnLine later fills with the end of
  // the perpendicular.
  SkewDistance(w);
  // Read directly after SkewDistance, while the cursor still stands behind the distance on row 19.
  // Any output in between would shift the limit that protects this number.
  const auto leftmost = static_cast<uint8_t>(screen::CursorColumn() + 2);
  ExactNumber s;
  ExactNumber t;
  CommonPerpendicular(w, s, t);
  screen::WriteAt(45, 17, "kürzeste Strecke zwischen"_cp437);
  PointOnLine(s, Task.FirstObject, 'P', 45, 18);
  PointOnLine(t, Task.SecondObject, 'Q', 45, 19);
  // WriteSkewEnds reads both ends from Task.ResultA and Task.ResultB, so they are copied out of
  // the work slots before the menu runs it.
  Task.ResultA = Task.FirstObject[4];
  Task.ResultB = Task.SecondObject[4];
  OfferWay(IntersectionCase::Skew, forms);
  return RunResultsWithScene(
      true, true, [leftmost] { WriteSkewEnds(leftmost); }, {P(), U(), Q(), V(), Task.ResultA, Task.ResultB},
      kSceneSkewLines);
}

// The parameter s of the first line is enough, because both lines pass through the same point.
ResultMenuChoice ShowIntersectingLinesInSpace(const ExactNumber& s, const ObjectForms& forms) {
  screen::WriteAt(1, 19, "Schnittwinkel"_cp437);
  screen::WriteText(" α = "_cp437);
  WriteAngle(AngleBetweenLines(U(), V()));
  PointOnLine(s, Task.FirstObject, 'P', 37, kCaseRow);
  Task.ResultA = Task.FirstObject[4];
  OfferWay(IntersectionCase::Intersecting, forms);
  return RunResultsWithScene(
      true, true, [] { WritePoint(Task.ResultA, 40, kCaseRow); }, {P(), U(), Q(), V(), Task.ResultA, P()},
      kSceneIntersectingLines);
}

ResultMenuChoice ShowTwoLinesInSpace(const ObjectForms& forms) {
  ExactNumber s;
  ExactNumber t;
  const IntersectionCase found = IntersectLinesInSpace(s, t);
  // Skew and intersecting lines are left out here: their functions offer the way themselves, once
  // their results are stored in Task.
  if (found == IntersectionCase::Identical || found == IntersectionCase::Parallel) OfferWay(found, forms);
  switch (found) {
    case IntersectionCase::Identical:
      return RunResultsWithScene(false, true, {}, {P(), U(), Q(), Q(), P(), Q()}, kSceneLine);
    case IntersectionCase::Skew: return ShowSkewLines(forms);
    case IntersectionCase::Parallel:
      return RunResultsWithScene(
          false, true,
          [] {
            // The distance is computed and written inside the callback, so it appears anew
            // whenever the callback runs. Parallel lines are equally far apart everywhere, so the
            // distance of Q from the first line is the answer; the Line mode only drops the words
            // about a point from the label.
            double distance = 0;
            PointLineDistanceInSpace(DistanceMode::Line, distance);
          },
          {P(), U(), Q(), V(), P(), P()}, kSceneParallelLines);
    case IntersectionCase::Intersecting: return ShowIntersectingLinesInSpace(s, forms);
    default: OfferWay(found, forms); return RunResultMenu(false, false);
  }
}

// ---- In the plane ----

ResultMenuChoice ShowPointAndLineInPlane(Vector& normal, const ObjectForms& forms) {
  screen::WriteAt(1, 19, "Abstand des Punktes von 1. Geraden: "_cp437);
  // `normal` goes in as the first line's equation and comes out as the foot, so the caller must
  // hand over a copy it no longer needs.
  FootAndDistance(Task.FirstObject, Task.SecondObject, normal);
  Task.ResultA = normal;
  screen::WriteAt(1, 21, "Lotfußpunkt Q("_cp437);
  OfferWay(IntersectionCase::Point, forms);
  return RunResultsWithScene(
      true, true, [] { WritePoint(Task.ResultA, 16, 21); }, {P(), U(), Q(), Task.ResultA, P(), P()}, kScenePlaneLine);
}

// The case is decided from the two coordinate equations, while the angle and the scene use the
// points and directions in Task. Both forms must therefore describe the same lines.
ResultMenuChoice ShowTwoLinesInPlane(const ObjectForms& forms) {
  Vector point{};
  const IntersectionCase found = IntersectLinesInPlane(forms.CoordForm1, forms.CoordForm2, point);
  OfferWay(found, forms);
  switch (found) {
    case IntersectionCase::Identical:
      return RunResultsWithScene(false, true, {}, {P(), U(), Q(), Q(), P(), P()}, kScenePlaneLine);
    case IntersectionCase::Parallel:
      return RunResultsWithScene(
          true, true,
          [&forms] {
            // FootAndDistance turns the normal into the foot: a fresh copy each time.
            screen::WriteAt(1, 19, "Abstand der Geraden: "_cp437);
            Vector normal = forms.CoordForm1;
            FootAndDistance(Task.FirstObject, Task.SecondObject, normal);
          },
          {P(), U(), Q(), V(), P(), P()}, kScenePlaneParallelLines);
    case IntersectionCase::Intersecting:
      screen::WriteAt(1, 21, "Schnittwinkel:  α = "_cp437);
      WriteAngle(AngleBetweenLines(U(), V()));
      Task.ResultA = point;
      screen::WriteAt(15, kCaseRow, "P("_cp437);
      return RunResultsWithScene(
          true, true, [] { WritePoint(Task.ResultA, 18, kCaseRow); }, {P(), U(), Q(), V(), Task.ResultA, P()},
          kScenePlaneIntersectingLines);
    default: return RunResultMenu(false, false);
  }
}

// An empty second equation, or two equal points, is no line, and no point either.
IntersectionCase ClassifyLinesOfForms(const ObjectForms& forms) {
  const IntersectionCase found = ClassifyLines();
  // ClassifyLines reports any zero v as a point. That stands only if the forms do not mark the
  // second object as undefined.
  if (found != IntersectionCase::Point || !SecondObjectUndefined(forms)) return found;
  screen::WriteAt(1, kCaseRow,
                  Task.Dimension == 3 ? "Der Richtungsvektor der zweiten Geraden ist nicht definiert"_cp437
                                      : "Der Richtungsvektor der zweiten Geraden ist nicht definiert."_cp437);
  return IntersectionCase::Invalid;
}

}  // namespace

IntersectionCase ClassifyLines() {
  const int n = Task.Dimension;
  // Tested first, since the distance and intersection steps need a real direction for the first
  // line. Just the first n components count, so in the plane a third one is ignored.
  if (IsZeroVector(U(), n)) {
    screen::WriteAt(1, kCaseRow,
                    n == 3 ? "Der Richtungsvektor der ersten Geraden ist nicht definiert"_cp437
                           : "Der Richtungsvektor der ersten Geraden ist nicht definiert."_cp437);
    return IntersectionCase::Invalid;
  }
  // A zero second direction is no error: the second object is then the point Q.
  if (IsZeroVector(V(), n)) return IntersectionCase::Point;
  return IntersectionCase::TwoObjects;
}

IntersectionCase IntersectLinesInSpace(ExactNumber& s, ExactNumber& t) {
  linalg::MatrixRecord& matrix = linalg::SharedMatrix();
  linalg::InitMatrix(matrix);
  // s∙u - t∙v = Q - P, with a third unknown that is always free.
  linalg::PutColumn(matrix, 1, U());
  linalg::PutColumn(matrix, 2, NegatedVector(V()));
  Vector difference{};
  SubtractVectors(Q(), P(), difference);
  linalg::PutColumn(matrix, 4, difference);
  linalg::SolveSystem(matrix);
  IntersectionCase found = CaseOfSolution(Intersection::LinesInSpace, matrix.free_count);
  // s and t are set for intersecting lines only; in the other cases they keep what the caller put
  // in.
  if (found == IntersectionCase::Intersecting) {
    s = Element(matrix, 1, 1);
    t = Element(matrix, 2, 1);
  }
  // An unsolvable system fits parallel and skew lines alike, so the directions decide. With P =
  // (0, 0, 0), u = (1, 0, 0) and Q = (0, 0, 1) the third row reads 0 = 1: v = (2, 0, 0) makes the
  // lines parallel, v = (0, 1, 0) makes them skew.
  if (found == IntersectionCase::Parallel && AreIndependent(PairBlock(V(), U()), 2)) found = IntersectionCase::Skew;
  WriteCaseSentence(Intersection::LinesInSpace, found);
  return found;
}

IntersectionCase IntersectLinesInPlane(const Vector& equation1, const Vector& equation2, Vector& point) {
  linalg::MatrixRecord& matrix = linalg::SharedMatrix();
  linalg::InitMatrix(matrix);
  for (int j = 1; j <= 3; ++j) {
    Element(matrix, 1, j) = Nth(equation1, j);
    Element(matrix, 2, j) = Nth(equation2, j);
  }
  linalg::SolveSystem(matrix);
  const IntersectionCase found = CaseOfSolution(Intersection::LinesInPlane, matrix.free_count);
  // `point` changes only for intersecting lines, and then only in its first two components.
  if (found == IntersectionCase::Intersecting) {
    point[0] = Element(matrix, 1, 1);
    point[1] = Element(matrix, 2, 1);
  }
  WriteCaseSentence(Intersection::LinesInPlane, found);
  return found;
}

// Finds the foot of the perpendicular from Q as the point where the first line pierces the plane
// through Q at right angles to it. With P = (0, 0, 0), u = (1, 0, 0) and Q = (3, 4, 0) the plane
// is x1 = 3, so λ = 3, the foot is (3, 0, 0) and the distance 4. A nonzero u is required; the
// plane then meets the line exactly once.
ExactNumber PointLineDistanceInSpace(DistanceMode mode, double& distance) {
  linalg::MatrixRecord& matrix = linalg::SharedMatrix();
  linalg::InitMatrix(matrix);
  // The label is written in pieces and the number follows at the cursor, so nothing else may write
  // to the screen until the distance is out.
  screen::WriteAt(1, 19, "Abstand"_cp437);
  if (mode == DistanceMode::Point) screen::WriteText(" des Punktes von der 1. Geraden"_cp437);
  screen::WriteText(" d ="_cp437);
  // The plane through Q perpendicular to the first line: u∙x = u∙Q.
  Vector plane = U();
  DotProduct(U(), Q(), plane[3]);
  VectorBlock plane_form{};
  CoordinateToVectorForm(plane, plane_form);
  // P + λ∙u lies in that plane.
  linalg::PutColumn(matrix, 1, NegatedVector(U()));
  linalg::PutColumn(matrix, 2, plane_form[1]);
  linalg::PutColumn(matrix, 3, plane_form[2]);
  Vector difference{};
  SubtractVectors(P(), plane_form[0], difference);
  linalg::PutColumn(matrix, 4, difference);
  linalg::SolveSystem(matrix);
  ExactNumber lambda = Element(matrix, 1, 1);
  const Vector foot = PointAlong(P(), lambda, U());
  Vector offset{};
  SubtractVectors(foot, Q(), offset);
  // Q lies on the line: a plain 0 is written, and the root is skipped.
  if (IsZeroVector(offset, 3)) {
    distance = 0;
    screen::WriteText(" 0");
  } else {
    distance = VectorLength(offset);
    // The screen shows the distance from its exact square, 16 in the example above, while
    // `distance` returns the approximate value.
    ExactNumber squared;
    DotProduct(offset, offset, squared);
    WriteDistance(squared);
  }
  return lambda;
}

// Projects P - Q onto w, a vector perpendicular to both lines. u and v must be independent, or w
// would not be fixed up to a factor. The length of w cancels out: for P - Q = (0, 0, -3), w = (0,
// 0, 1) gives 9/1 and w = (0, 0, 2) gives 36/4, both d² = 9.
double SkewDistance(Vector& w) {
  linalg::MatrixRecord& matrix = linalg::SharedMatrix();
  linalg::InitMatrix(matrix);
  // u∙w = 0 and v∙w = 0: the free direction of the solution is w.
  for (int j = 1; j <= 3; ++j) {
    Element(matrix, 1, j) = Nth(U(), j);
    Element(matrix, 2, j) = Nth(V(), j);
  }
  linalg::SolveSystem(matrix);
  // After solving, column 1 holds one solution and column 2 the free direction, which is why w is
  // read from column 2.
  for (int i = 1; i <= 3; ++i) Nth(w, i) = Element(matrix, i, 2);
  // Borrows slot [4] of the first line as work space, so whatever point was stored there is lost.
  Vector& difference = Task.FirstObject[4];
  SubtractVectors(P(), Q(), difference);
  ExactNumber dot;
  DotProduct(difference, w, dot);
  // w may point either way along the perpendicular, so the sign of the dot product means nothing.
  const double distance = std::fabs(dot.approx) / VectorLength(w);
  screen::WriteAt(1, 19, "ihr Abstand beträgt  d ="_cp437);
  // d² = (P - Q)∙w)² / |w|².
  ExactNumber w_squared;
  DotProduct(w, w, w_squared);
  ExactNumber squared;
  exact::MulDiv(Product(dot, dot), w_squared, squared, '/');
  WriteDistance(squared);
  return distance;
}

// Expects the w from SkewDistance. As u, v and w are independent for skew lines, the system has
// exactly one solution. With P = (0, 0, 0), u = (1, 0, 0), Q = (2, 5, 3), v = (0, 1, 0) and w =
// (0, 0, 1) it gives s = 2 and t = -5, so the ends are (2, 0, 0) and (2, 0, 3). The factor r is
// not returned, because it depends on the length of w.
void CommonPerpendicular(const Vector& w, ExactNumber& s, ExactNumber& t) {
  linalg::MatrixRecord& matrix = linalg::SharedMatrix();
  linalg::InitMatrix(matrix);
  // P + s∙u = Q + t∙v + r∙w.
  linalg::PutColumn(matrix, 1, U());
  linalg::PutColumn(matrix, 2, NegatedVector(V()));
  linalg::PutColumn(matrix, 3, NegatedVector(w));
  Vector difference{};
  SubtractVectors(Q(), P(), difference);
  linalg::PutColumn(matrix, 4, difference);
  linalg::SolveSystem(matrix);
  s = Element(matrix, 1, 1);
  t = Element(matrix, 2, 1);
}

// Prints only the letter and the opening parenthesis; the coordinates are left to the caller. The
// point goes into slot [4], while [0] and [1] stay as they are, so the line can still be used.
void PointOnLine(const ExactNumber& lambda, VectorBlock& line, char letter, uint8_t column, uint8_t row) {
  screen::WriteAt(column, row, std::string(1, letter) + "( ");
  line[4] = PointAlong(line[0], lambda, line[1]);
}

double LineAngle(const Vector& u, const Vector& v) {
  // Right angles are answered first, because their adjacent side is 0.
  if (ArePerpendicular(u, v)) return 90.0;
  const AngleSquares angle = AngleBetweenLines(u, v);
  return exact::AngleDegrees(angle.opposite, angle.adjacent);
}

void RunLinesInSpaceTask() {
  ObjectForms forms;
  forms.task = FormTask::LinesInSpace;
  SetFormLayout(forms);
  DrawFormLabels(forms);
  LinesState state;
  do {
    // Results are cleared in every pass, even when the input is kept, so none can remain from the
    // pass before.
    ClearResults();
    // Task and the forms are emptied together; clearing just one would leave them describing
    // different lines.
    if (!state.keep_values) {
      ClearBlock(Task.FirstObject);
      ClearBlock(Task.SecondObject);
      ClearObjectForms(forms);
    }
    exact::SetDecimalDisplay(false);
    state.task_key = EditObjectForms(forms, state.keep_values);
    if (state.task_key == keys::Esc) return;
    ResultMenuChoice choice;
    switch (ClassifyLinesOfForms(forms)) {
      case IntersectionCase::Point: choice = ShowPointAndLineInSpace(forms); break;
      case IntersectionCase::TwoObjects: choice = ShowTwoLinesInSpace(forms); break;
      // The message is already on the case row, so the menu opens without results and only the way
      // adds the reason.
      default:
        OfferWay(IntersectionCase::Invalid, forms);
        choice = RunResultMenu(false, false);
        break;
    }
    TakeChoice(state, choice);
    screen::ClearRect(1, 17, 80, 21);
  } while (state.task_key != keys::Esc);
}

void RunLinesInPlaneTask() {
  ObjectForms forms;
  forms.task = FormTask::LinesInPlane;
  screen::WriteAt(2, 4, "1. Gerade"_cp437);
  screen::WriteAt(42, 4, "2. Gerade"_cp437);
  SetFormLayout(forms);
  DrawFormLabels(forms);
  LinesState state;
  do {
    ClearResults();
    if (!state.keep_values) {
      ClearBlock(Task.FirstObject);
      ClearBlock(Task.SecondObject);
      ClearObjectForms(forms);
    }
    exact::SetDecimalDisplay(false);
    state.task_key = EditObjectForms(forms, state.keep_values);
    if (state.task_key == keys::Esc) return;
    // A copy made after the edit, because ShowPointAndLineInPlane lets it be overwritten with the
    // foot while the forms must keep the equation for the next pass.
    Vector normal = forms.CoordForm1;
    ResultMenuChoice choice;
    switch (ClassifyLinesOfForms(forms)) {
      case IntersectionCase::Point: choice = ShowPointAndLineInPlane(normal, forms); break;
      case IntersectionCase::TwoObjects: choice = ShowTwoLinesInPlane(forms); break;
      default:
        OfferWay(IntersectionCase::Invalid, forms);
        choice = RunResultMenu(false, false);
        break;
    }
    TakeChoice(state, choice);
    screen::ClearRect(1, 15, 80, 21);
  } while (state.task_key != keys::Esc);
}

}  // namespace tasks
