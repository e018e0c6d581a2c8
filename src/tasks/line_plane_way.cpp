// The way of a line and a plane, or of a plane and a point: the plane's
// coordinate equation from the form it was entered in, the line put into
// it, and the linear equation in the line's parameter that decides the
// case; distances from the Hesse normal form.
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "tasks/intersection_common.h"
#include "tasks/intersection_way.h"
#include "tasks/way.h"

namespace tasks {
namespace {

constexpr std::string_view kDot = "∙"_cp437;

std::string Dot(std::string_view a, std::string_view b) { return std::string(a) + std::string(kDot) + std::string(b); }

// Why the entered plane is none, by the form it was entered in.
std::string NoPlaneReason(Form form, const VectorBlock& plane, const VectorBlock& points) {
  // The reason is worded for the form the user typed, although the test that leads here is the
  // same for all of them: the cross product of the two directions is zero. `points` is read only
  // for the points form, `plane` only in the default branch, where [1] and [2] are the directions.
  switch (form) {
    case Form::Points: return NoObjectFromPointsReason("der Ebene", points, 3, 3);
    case Form::Coordinate:
      return std::string(
          "In der Koordinatengleichung sind alle drei Koeffizienten 0: sie gilt für alle Punkte oder für keinen "
          "und beschreibt keine Ebene."_cp437);
    case Form::Normal:
      return std::string("Der Normalenvektor ist der Nullvektor: (x - P)"_cp437) + std::string(kDot) +
             std::string("n = 0 gilt für jeden Punkt und beschreibt keine Ebene."_cp437);
    default:
      return "Das Kreuzprodukt der Richtungsvektoren ist " + VectorText(WayCross(plane[1], plane[2]), 3) +
             ": die Richtungsvektoren " + VectorText(plane[1], 3) + " und " + VectorText(plane[2], 3) +
             std::string(
                 " sind linear abhängig (Vielfache voneinander oder der Nullvektor) und spannen keine Ebene auf."_cp437);
  }
}

// "2∙(1 + 3∙t) + (-1)∙(2 - t) = 5": the line's coordinates put into the equation.
std::string LinePutInText(const Vector& equation, const Vector& q, const Vector& v) {
  std::string text;
  for (size_t i = 0; i < 3; ++i) {
    // Coordinates with coefficient 0 are left out. If all three are 0, the text stays empty and
    // the return below puts a "0" on the left side.
    if (exact::IsZero(equation[i])) continue;
    // A plus sign can join all terms, because a negative coefficient comes with its own
    // parentheses, as (-1) in the example above.
    if (!text.empty()) text += " + ";
    text +=
        FactorText(equation[i]) + std::string(kDot) + "(" + ExactText(q[i]) + TermText(v[i], "t", false, true) + ")";
  }
  return (text.empty() ? std::string("0") : text) + " = " + ExactText(equation[3]);
}

void AddPointAndPlane(Way& way, const Vector& equation, const Vector& q) {
  AddText(way, "Der Richtungsvektor der Geraden ist der Nullvektor: das zweite Objekt ist der Punkt Q" +
                   VectorText(q, 3) + ".");
  AddPointAndFlat(way, "E", equation, q, 3);
}

// Works the case out again from the coordinate equation, as one equation in t: (n∙v)∙t = d - n∙Q,
// with d in equation[3]. For 2∙x1 - x2 = 7, Q = (1, 2, 0) and v = (3, -1, 0) this is 7∙t = 7 - 0,
// so t = 1 and S = (4, 1, 0). `result_case` is used only to compare with the case found here.
void AddLineAndPlane(Way& way, const Vector& equation, const Vector& q, const Vector& v, IntersectionCase result_case) {
  const Vector normal = NormalOf(equation, 3);
  const ExactNumber along = WayDot(normal, v, 3);
  const ExactNumber at_q = WayDot(normal, q, 3);
  AddHeading(way, "Gerade in die Ebene einsetzen");
  AddText(way, "Die Koordinaten von g (x = q1 + t" + std::string(kDot) + "v1 usw.) in die Gleichung von E einsetzen:");
  AddText(way, "  " + LinePutInText(equation, q, v), 6);
  AddText(way, "Zusammengefasst (" + Dot("n", "v") + ")" + std::string(kDot) + "t = " + ExactText(equation[3]) + " - " +
                   Dot("n", "Q") + " mit " + Dot("n", "v") + " = " + DotTermsText(normal, v, 3) + " = " +
                   ExactText(along) + " und " + Dot("n", "Q") + " = " + DotTermsText(normal, q, 3) + " = " +
                   ExactText(at_q) + ":");
  // The row holds the coefficient of t and then the right side, so rows[0][1] below is d - n∙Q.
  const WaySystem system{{"t"}, {{along, WayDifference(equation[3], at_q)}}};
  AddSystem(way, system);
  AddHeading(way, "Fallentscheidung");
  IntersectionCase found = IntersectionCase::Intersecting;
  // When n∙v is 0, t drops out and the right side alone decides: 0 = 0 means the line lies in the
  // plane, 0 = 3 means it is parallel to it.
  if (exact::IsZero(along)) {
    found = exact::IsZero(system.rows[0][1]) ? IntersectionCase::Identical : IntersectionCase::Parallel;
  }
  if (found == IntersectionCase::Identical) {
    AddText(way,
            std::string("0 = 0 gilt für jedes t: jeder Punkt von g liegt in E. Die Ebene enthält die Gerade."_cp437));
  } else if (found == IntersectionCase::Parallel) {
    AddText(way, "0 = " + ExactText(system.rows[0][1]) + " ist ein Widerspruch: kein gemeinsamer Punkt. Wegen " +
                     Dot("n", "v") + " = 0 steht v senkrecht auf n: die Gerade ist parallel zur Ebene.");
  } else {
    AddText(way,
            Dot("n", "v") + std::string(" ist nicht 0: die Gleichung hat genau eine Lösung, g durchstößt E."_cp437));
  }
  // If the case derived here is not the one the request carries, the way stops before it works out
  // a distance or a point.
  if (CaseDiffers(way, found, result_case)) return;
  if (found == IntersectionCase::Parallel) {
    AddHeading(way, "Abstand der Geraden von der Ebene");
    // Q may stand for the whole line, since n∙v = 0 keeps n∙x the same at each of its points.
    AddText(way, "Der Abstand ist der Abstand des Punktes Q" + VectorText(q, 3) + " von E.");
    const ExactNumber squared = AddHesseDistance(way, "E", equation, q, 3);
    AddHeading(way, "Ergebnis");
    AddLine(way, "  Abstand d = " + DistanceText(squared));
  }
  // Beyond this line n∙v is not 0, which the division for t relies on.
  if (found != IntersectionCase::Intersecting) return;
  const ExactNumber t = WayQuotient(system.rows[0][1], along);
  AddLine(way, "  t = " + ExactText(system.rows[0][1]) + " / " + ExactText(along) + " = " + ExactText(t));
  AddHeading(way, std::string("Durchstoßpunkt"_cp437));
  const Vector point = WayAdd(q, WayScaled(t, v, 3), 3);
  AddLine(way, "  t in g einsetzen: S = Q + " + FactorText(t) + std::string(kDot) + "v = " + VectorText(point, 3));
  // The right side is computed anew from S instead of being copied from equation[3], so the line
  // is a real check: in the example above 2∙4 - 1 = 7.
  AddText(way, "  Probe in E: " + PutInText(equation, point, 3) + " = " + ExactText(WayDot(normal, point, 3)), 6);
  AddHeading(way, "Schnittwinkel");
  AddText(
      way,
      std::string(
          "Der Winkel zwischen Gerade und Ebene ergänzt den Winkel zwischen v und dem Normalenvektor zu 90°:"_cp437));
  // The sine is used because the angle to the plane is the complement of the angle to n. For n =
  // (0, 0, 1) and v = (1, 0, 1) it is 1/√2, which gives 45°.
  const double degrees = AddAngle(way, AngleFunction::Sine, "n", "v", normal, v, 3);
  AddHeading(way, "Ergebnis");
  AddLine(way, std::string("  Durchstoßpunkt "_cp437) + ResultPointText("S", point, 3));
  AddLine(way, AngleResultLine("Schnittwinkel", degrees));
}

}  // namespace

// Takes its input from the request and not from the global Task. The given data come first for
// every case; then the stored case selects the explanation of invalid input, the point's distance
// or the line's intersection.
Way BuildLinePlaneWay(const WayRequest& request) {
  Way way;
  way.title = WayTitle(request.kind);
  const TaskState& task = request.task;
  const ObjectForms& forms = request.forms;
  const Vector& q = task.SecondObject[0];
  const Vector& v = task.SecondObject[1];
  // Undoes the cast to a byte that OfferWay made when it filled the request.
  const auto result_case = static_cast<IntersectionCase>(request.found_case);
  AddHeading(way, "Gegeben und Koordinatenform");
  AddCoordinateEquation(way, {"E", "rs", ""}, forms.FormKind, task.FirstObject, forms.NormalForm1, forms.PointsForm1,
                        forms.CoordForm1, 3);
  if (result_case == IntersectionCase::Point) {
    AddLine(way, "  Punkt Q" + VectorText(q, 3));
  } else {
    // One FormKind serves both objects: in the points form the line's own two points are listed
    // before its vector form.
    if (forms.FormKind == Form::Points) AddPointsForm(way, "g", forms.PointsForm2, 2, 3);
    AddLine(way, "  g: x = " + VectorText(q, 3) + " + t" + std::string(kDot) + VectorText(v, 3) +
                     "   (Q = " + VectorText(q, 3) + ", v = " + VectorText(v, 3) + ")");
  }
  // Ends the way after the given data when the inputs are reported as inexact, so no derivation is
  // built on them.
  if (InputsInexact(way, {&task.FirstObject[0], &task.FirstObject[1], &task.FirstObject[2], &q, &v, &forms.CoordForm1},
                    3)) {
    return way;
  }
  if (result_case == IntersectionCase::Invalid) {
    AddHeading(way, "Warum es kein Ergebnis gibt");
    // Invalid has two sources, a plane with dependent directions or a line through two equal
    // points. The plane is tested first, in the same order as in the classification, so the reason
    // matches the message on the screen.
    if (WayZero(WayCross(task.FirstObject[1], task.FirstObject[2]), 3)) {
      AddText(way, NoPlaneReason(forms.FormKind, task.FirstObject, forms.PointsForm1));
    } else {
      AddText(way, NoObjectFromPointsReason("der Geraden", forms.PointsForm2, 2, 3));
    }
    AddText(way, "Bitte die Eingabe korrigieren.");
  } else if (result_case == IntersectionCase::Point) {
    AddPointAndPlane(way, forms.CoordForm1, q);
  } else {
    AddLineAndPlane(way, forms.CoordForm1, q, v, result_case);
  }
  return way;
}

}  // namespace tasks
