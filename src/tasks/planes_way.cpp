// The way of two planes, or of a plane and a point: both coordinate
// equations from the forms they were entered in, their system eliminated,
// the case decided by the last system, and for intersecting planes the
// line from one free unknown; distances from the Hesse normal form.
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "tasks/intersection_common.h"
#include "tasks/intersection_way.h"
#include "tasks/way.h"

namespace tasks {
namespace {

// These are string views, so they are turned into std::string before being joined with +.
constexpr std::string_view kDot = "∙"_cp437;
constexpr std::string_view kThen = "  →  "_cp437;

// "1/3 + 2/3∙t", "2 - t", "5∙t", "0".
std::string AffineText(const ExactNumber& constant, const ExactNumber& factor) {
  // The zero factor is tested first, so that 0 + 0∙t gives "0" and not an empty or zero term. With
  // a zero constant the t term opens the text and needs no leading plus sign.
  if (exact::IsZero(factor)) return ExactText(constant);
  if (exact::IsZero(constant)) return TermText(factor, "t", true, false);
  return ExactText(constant) + TermText(factor, "t", false, false);
}

// "x + 2∙y - z = 3" of an eliminated row.
std::string RowText(const WaySystem& system, size_t row) {
  // Index 3 is the constant on the right side, so four entries are copied for three unknowns.
  Vector equation{};
  for (size_t j = 0; j <= 3; ++j) equation[j] = system.rows[row][j];
  return EquationText(equation, 3);
}

// The line of an eliminated system with one free unknown (:= t), solved
// from the bottom row up: x = point + t∙direction.
void AddLineOfSystem(Way& way, const Elimination& elimination, Vector& point, Vector& direction) {
  const WaySystem& s = elimination.last;
  point = Vector{};
  direction = Vector{};
  for (size_t j = 0; j < 3; ++j) {
    point[j] = WayNumber(0);
    direction[j] = WayNumber(0);
  }
  // Needs at least one free column. The caller comes here only with rank 2 in three unknowns,
  // which leaves exactly one.
  const auto free = static_cast<size_t>(FreeColumns(elimination).front());
  direction[free] = WayNumber(1);
  AddText(way, s.unknowns[free] + std::string(" ist frei wählbar: "_cp437) + s.unknowns[free] + " = t");
  // Bottom up, so that the other unknowns of a row are already solved or are t. For x + 2∙y - z =
  // 3 and y + z = 1 with z = t, the lower row gives y = 1 - t and the upper one x = 1 + 3∙t. From
  // the top, x would be computed with y still at its initial 0.
  for (size_t i = s.rows.size(); i-- > 0;) {
    const int pivot = elimination.pivot_column[i];
    // A row without a pivot determines no unknown.
    if (pivot < 0) continue;
    const auto p = static_cast<size_t>(pivot);
    ExactNumber constant = s.rows[i][3];
    ExactNumber factor = WayNumber(0);
    std::string known;
    for (size_t j = 0; j < 3; ++j) {
      if (j == p || exact::IsZero(s.rows[i][j])) continue;
      // Each known term moves to the right side, split into its part without t and its part with
      // t. In the example, x gets the constant 3 - 2∙1 = 1 and the factor 0 - 2∙(-1) + 1 = 3.
      constant = WayDifference(constant, WayProduct(s.rows[i][j], point[j]));
      factor = WayDifference(factor, WayProduct(s.rows[i][j], direction[j]));
      known += (known.empty() ? " mit " : ", ") + s.unknowns[j] + " = " + AffineText(point[j], direction[j]);
    }
    // The divisor is the pivot of this row and so is not zero.
    point[p] = WayQuotient(constant, s.rows[i][p]);
    direction[p] = WayQuotient(factor, s.rows[i][p]);
    AddText(way,
            "Aus " + RowName(i) + ": " + RowText(s, i) + known + std::string(kThen) + s.unknowns[p] + " = " +
                AffineText(point[p], direction[p]),
            4);
  }
}

// Why the second object is neither a plane nor a point.
std::string NoSecondPlaneReason(const WayRequest& request) {
  // The reason follows the form the user entered. The normal form has no branch here, since a zero
  // normal of the second object makes it the point Q and not an invalid plane.
  const ObjectForms& forms = request.forms;
  if (forms.FormKind == Form::Points) return NoObjectFromPointsReason("der zweiten Ebene", forms.PointsForm2, 3, 3);
  if (forms.FormKind == Form::Coordinate) {
    return std::string(
        "In der zweiten Koordinatengleichung sind alle drei Koeffizienten 0: sie gilt für alle Punkte oder für "
        "keinen und beschreibt keine Ebene."_cp437);
  }
  const VectorBlock& second = request.task.SecondObject;
  // The product is shown as proof of dependence: (1, 0, 2) and (3, 0, 6) give (0, 0, 0).
  return "Das Kreuzprodukt der Richtungsvektoren der zweiten Ebene ist " +
         VectorText(WayCross(second[1], second[2]), 3) + ": die Richtungsvektoren " + VectorText(second[1], 3) +
         " und " + VectorText(second[2], 3) +
         std::string(
             " sind linear abhängig und spannen keine Ebene auf. (Sind beide der Nullvektor, ist das zweite Objekt ein "
             "Punkt.)"_cp437);
}

// Unlike the second object, the first may not shrink to a point, so a zero normal is an error here
// and has its own text.
std::string NoFirstPlaneReason(const WayRequest& request) {
  const VectorBlock& first = request.task.FirstObject;
  switch (request.forms.FormKind) {
    case Form::Points: return NoObjectFromPointsReason("der ersten Ebene", request.forms.PointsForm1, 3, 3);
    case Form::Coordinate:
      return std::string(
          "In der ersten Koordinatengleichung sind alle drei Koeffizienten 0: sie gilt für alle Punkte oder für "
          "keinen und beschreibt keine Ebene."_cp437);
    case Form::Normal:
      return std::string("Der Normalenvektor der ersten Ebene ist der Nullvektor: (x - P)"_cp437) + std::string(kDot) +
             std::string("n = 0 gilt für jeden Punkt und beschreibt keine Ebene."_cp437);
    default:
      return "Das Kreuzprodukt der Richtungsvektoren der ersten Ebene ist " +
             VectorText(WayCross(first[1], first[2]), 3) + ": die Richtungsvektoren " + VectorText(first[1], 3) +
             " und " + VectorText(first[2], 3) +
             std::string(
                 " sind linear abhängig (Vielfache voneinander oder der Nullvektor) und spannen keine Ebene auf."_cp437);
  }
}

void AddPointAndPlane(Way& way, Form form, const Vector& equation, const Vector& q) {
  // Empty coordinate equations and coinciding points were already classified as Invalid, so
  // besides the normal form this text is for the vector form.
  const std::string missing = form == Form::Normal ? "Der Normalenvektor der zweiten Ebene ist"
                                                   : "Die Richtungsvektoren der zweiten Ebene sind beide";
  AddText(way, missing + " der Nullvektor: das zweite Objekt ist der Punkt Q" + VectorText(q, 3) + ".");
  AddPointAndFlat(way, "E1", equation, q, 3);
}

// The line as the result shows it: the same line, with the result's point
// and its direction with the smallest whole numbers.
void AddResultLine(Way& way, const Vector& point, const Vector& direction, const TaskState& task) {
  const Vector& shown_point = task.ResultA;
  const Vector& shown_direction = task.ResultB;
  // k is the factor that takes the derived direction to the shown one: (1/2, -3/4, 1) becomes (2,
  // -3, 4) with k = 4. Equal directions need no remark.
  if (const std::optional<ExactNumber> k = MultipleOf(direction, shown_direction, 3);
      k && !WaySame(direction, shown_direction, 3)) {
    AddText(way, "Mit dem Richtungsvektor " + ExactText(*k) + std::string(kDot) + VectorText(direction, 3) + " = " +
                     VectorText(shown_direction, 3) + " (kleinste ganze Zahlen):");
  }
  if (!WaySame(point, shown_point, 3)) {
    // Both points lie on the line, so their difference is a multiple of the derived direction, and
    // that multiple is the t of the shown point. On (1, 1, 0) + t∙(3, -1, 1) the point (4, 0, 1)
    // has t = 1. The shown direction would give a different t.
    if (const std::optional<ExactNumber> k = MultipleOf(direction, WaySubtract(shown_point, point, 3), 3)) {
      AddText(way, std::string("Als Stützpunkt dient der Punkt mit t = "_cp437) + ExactText(*k) + ": " +
                       VectorText(shown_point, 3) + ".");
    }
  }
  const std::string exact_line =
      VectorText(shown_point, 3) + " + t" + std::string(kDot) + VectorText(shown_direction, 3);
  const std::string shown_line =
      ShownVectorText(shown_point, 3) + " + t" + std::string(kDot) + ShownVectorText(shown_direction, 3);
  AddLine(way, "  g: x = " + exact_line);
  // The form used on the result screen is added only where it reads differently from the exact
  // one.
  if (shown_line != exact_line) AddLine(way, "  wie im Ergebnis: x = " + shown_line);
}

// Derives the case anew from the elimination instead of taking it from the result, then adds the
// distance for parallel planes or the line and angle for intersecting ones.
void AddTwoPlanes(Way& way, const WayRequest& request, IntersectionCase result_case) {
  const Vector& first = request.forms.CoordForm1;
  const Vector& second = request.forms.CoordForm2;
  AddHeading(way, "Gleichungssystem");
  AddText(way, std::string("Ein gemeinsamer Punkt (x │ y │ z) erfüllt beide Koordinatengleichungen:"_cp437));
  const WaySystem system{{"x", "y", "z"},
                         {{first[0], first[1], first[2], first[3]}, {second[0], second[1], second[2], second[3]}}};
  const Elimination elimination = AddSystemAndElimination(way, system);
  // The normals come from the coordinate forms, because elimination changes the coefficients of
  // the rows.
  const Vector n1 = NormalOf(first, 3);
  const Vector n2 = NormalOf(second, 3);
  IntersectionCase found = IntersectionCase::Intersecting;
  // The contradiction is tested before the rank, since a row 0 = c has no pivot among the unknowns
  // either. For x + y + z = 1 and 2∙x + 2∙y + 2∙z = 5 the second row becomes 0 = 3, parallel; with
  // 2 in place of 5 it becomes 0 = 0, identical.
  if (elimination.contradiction) {
    found = IntersectionCase::Parallel;
    AddText(way, ContradictionText(elimination) +
                     std::string(
                         ": kein gemeinsamer Punkt. Die Normalenvektoren sind Vielfache voneinander, die Ebenen sind "
                         "parallel."_cp437));
  } else if (elimination.rank < 2) {
    found = IntersectionCase::Identical;
    AddText(
        way,
        std::string("Zeile II lautet 0 = 0: die Gleichungen sind Vielfache voneinander, das System hat unendlich viele "
                    "Lösungen mit zwei freien Unbekannten. Die Ebenen fallen zusammen."_cp437));
  } else {
    AddText(way, std::string(
                     "Zwei Zeilen mit Unbekannten für drei Unbekannte: eine Unbekannte ist frei, die Lösungen bilden "
                     "eine Gerade. Die Ebenen schneiden sich."_cp437));
  }
  // Stops when the derived case is not the one on the result screen, so no distance or line is
  // explained for another case.
  if (CaseDiffers(way, found, result_case)) return;
  if (found == IntersectionCase::Parallel) {
    const Vector& q = request.task.SecondObject[0];
    AddHeading(way, "Abstand der parallelen Ebenen");
    AddText(way, "Der Abstand ist der Abstand des Punktes Q" + VectorText(q, 3) + " der Ebene E2 von E1.");
    // The distance stays squared until it is written, which avoids a root on the way. For x + 2∙y
    // + 2∙z = 3 and a Q whose left side is 9, it is 6² / 9 = 4, so d = 2.
    const ExactNumber squared = AddHesseDistance(way, "E1", first, q, 3);
    AddHeading(way, "Ergebnis");
    AddLine(way, "  Abstand d = " + DistanceText(squared));
  }
  // Identical planes end here, their explanation being complete, and so do parallel ones after
  // their distance.
  if (found != IntersectionCase::Intersecting) return;
  AddHeading(way, "Schnittgerade");
  Vector point{};
  Vector direction{};
  // This line may differ from the displayed one in point and scale; AddResultLine connects the two
  // below.
  AddLineOfSystem(way, elimination, point, direction);
  AddLine(way, "  g: x = " + VectorText(point, 3) + " + t" + std::string(kDot) + VectorText(direction, 3));
  AddHeading(way, "Schnittwinkel");
  const double degrees = AddAngle(way, AngleFunction::Cosine, "n1", "n2", n1, n2, 3);
  AddHeading(way, "Ergebnis");
  AddResultLine(way, point, direction, request.task);
  AddLine(way, AngleResultLine("Schnittwinkel", degrees));
}

}  // namespace

// Builds the whole explanation from the request alone: first the given objects and their
// coordinate equations, then the branch for the case found by the task. Inexact input ends it
// after the given part.
Way BuildPlanesWay(const WayRequest& request) {
  Way way;
  way.title = WayTitle(request.kind);
  const TaskState& task = request.task;
  const ObjectForms& forms = request.forms;
  const Vector& q = task.SecondObject[0];
  const auto result_case = static_cast<IntersectionCase>(request.found_case);
  // A zero cross product covers parallel directions as well as zero vectors. It works for each
  // form entered, because the vector form follows the edited one.
  const bool first_missing = WayZero(WayCross(task.FirstObject[1], task.FirstObject[2]), 3);
  AddHeading(way, "Gegeben und Koordinatenform");
  AddCoordinateEquation(way, {"E1", "rs", ""}, forms.FormKind, task.FirstObject, forms.NormalForm1, forms.PointsForm1,
                        forms.CoordForm1, 3);
  // A point has no equation, so only its coordinates are listed.
  if (result_case == IntersectionCase::Point) {
    AddLine(way, "  Punkt Q" + VectorText(q, 3));
  } else {
    AddCoordinateEquation(way, {"E2", "uv", ""}, forms.FormKind, task.SecondObject, forms.NormalForm2,
                          forms.PointsForm2, forms.CoordForm2, 3);
  }
  if (InputsInexact(way,
                    {&task.FirstObject[0], &task.FirstObject[1], &task.FirstObject[2], &q, &task.SecondObject[1],
                     &task.SecondObject[2], &forms.CoordForm1, &forms.CoordForm2},
                    3)) {
    return way;
  }
  if (result_case == IntersectionCase::Invalid) {
    AddHeading(way, "Warum es kein Ergebnis gibt");
    // The first plane is blamed first, in the same order as ClassifyPlanes. If both planes are
    // undefined, the way and the message on the screen thus name the same one.
    AddText(way, first_missing ? NoFirstPlaneReason(request) : NoSecondPlaneReason(request));
    AddText(way, "Bitte die Eingabe korrigieren.");
  } else if (result_case == IntersectionCase::Point) {
    AddPointAndPlane(way, forms.FormKind, forms.CoordForm1, q);
  } else {
    AddTwoPlanes(way, request, result_case);
  }
  return way;
}

}  // namespace tasks
