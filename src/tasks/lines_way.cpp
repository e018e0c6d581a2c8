// The way of two lines, or of a line and a point. In space the lines are
// set equal and the system in s and t is eliminated; for a point, and for
// parallel lines, the auxiliary plane through the point perpendicular to
// the first line gives the foot of the perpendicular. In the plane the two
// coordinate equations are eliminated, and distances come from the Hesse
// normal form.
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "tasks/intersection_common.h"
#include "tasks/intersection_way.h"
#include "tasks/way.h"

namespace tasks {
namespace {

// Literals with characters beyond ASCII go through _cp437 before they join the text. It is wrapped
// in std::string wherever it is concatenated, because operator+ of std::string is not relied on to
// accept a string_view.
constexpr std::string_view kDot = "∙"_cp437;

// Working copies of the four vectors, so the way reads like the formulas P + s∙u and Q + t∙v. The
// space functions pass the dimension 3 as a literal; n is read just by the text on a zero
// direction.
struct Lines {
  int n = 3;
  Vector p, u, q, v;
};

// The braces fill the members by position, so this list must keep the order n, p, u, q, v of the
// struct. For objects in vector form, entry 0 is the position vector and entry 1 the direction.
Lines LinesOf(const WayRequest& request) {
  const TaskState& task = request.task;
  return {task.Dimension, task.FirstObject[0], task.FirstObject[1], task.SecondObject[0], task.SecondObject[1]};
}

// Joins text and computes nothing; it adds no brackets either. A caller can therefore pass an open
// piece such as "(P + s" and close the bracket itself, as the line "g in H einsetzen" does.
std::string Dot(std::string_view a, std::string_view b) { return std::string(a) + std::string(kDot) + std::string(b); }

// ---- In space ----

void AddGivenInSpace(Way& way, const Lines& l, const ObjectForms& forms, bool point) {
  AddHeading(way, "Gegeben");
  // Points are shown as entered, and the vector form follows in either case, because the later
  // steps calculate with P, u, Q and v alone.
  if (forms.FormKind == Form::Points) {
    AddPointsForm(way, "g", forms.PointsForm1, 2, 3);
    AddPointsForm(way, "h", forms.PointsForm2, 2, 3);
  }
  AddLine(way, "  g: x = " + VectorText(l.p, 3) + " + s" + std::string(kDot) + VectorText(l.u, 3));
  if (point) {
    AddLine(way, "  Punkt Q" + VectorText(l.q, 3));
  } else {
    AddLine(way, "  h: x = " + VectorText(l.q, 3) + " + t" + std::string(kDot) + VectorText(l.v, 3));
  }
  // The symbols are named here because the following sections use P, u, Q and v without their
  // values. For a point v is the null vector and is left out, along with the line h.
  AddText(way, "mit P = " + VectorText(l.p, 3) + ", u = " + VectorText(l.u, 3) + ", Q = " + VectorText(l.q, 3) +
                   (point ? std::string() : ", v = " + VectorText(l.v, 3)) + ".");
}

// Used when u is zero in the vector form. It stops at the explanation, since each later step in
// space divides by u∙u or needs g to be a line.
void AddFirstDirectionMissing(Way& way, const Lines& l) {
  AddHeading(way, "Warum es kein Ergebnis gibt");
  AddText(way, "Der Richtungsvektor der ersten Geraden ist u = " + VectorText(l.u, l.n) +
                   ", der Nullvektor. Mit u = 0 liefert x = P + s" + std::string(kDot) +
                   std::string("u für jedes s nur den Punkt P: das ist keine Gerade. Eine Gerade braucht einen "
                               "Richtungsvektor, der nicht der Nullvektor ist. Bitte die Eingabe korrigieren."_cp437));
}

// The foot F = P + s∙u of the perpendicular from Q onto g, by the
// auxiliary plane through Q perpendicular to g; returns F.
Vector AddFootOnLineInSpace(Way& way, const Lines& l) {
  // With P = (1, 0, 0), u = (1, 1, 0) and Q = (1, 2, 3): u∙Q = 3, u∙u = 2 and u∙P = 1, so s = (3 -
  // 1) / 2 = 1 and F = (2, 1, 0). F - Q = (1, -1, -3) is perpendicular to u, as it must be.
  const ExactNumber uq = WayDot(l.u, l.q, 3);
  const ExactNumber uu = WayDot(l.u, l.u, 3);
  const ExactNumber up = WayDot(l.u, l.p, 3);
  AddText(way, "Die Hilfsebene H durch Q senkrecht zu g hat den Richtungsvektor u als Normalenvektor:");
  AddLine(way,
          "  H: " + Dot("u", "x") + " = " + Dot("u", "Q") + " = " + DotTermsText(l.u, l.q, 3) + " = " + ExactText(uq));
  // A plane equation is held as its three coefficients followed by the right side at index 3. The
  // vector is a copy of u, so setting that entry leaves the direction in l untouched.
  Vector plane = l.u;
  plane[3] = uq;
  AddLine(way, "  H: " + EquationText(plane, 3));
  AddText(way, "g in H einsetzen: " + Dot("u", "(P + s") + std::string(kDot) + "u) = " + Dot("u", "Q") + ", also (" +
                   Dot("u", "u") + ")" + std::string(kDot) + "s = " + Dot("u", "Q") + " - " + Dot("u", "P") + " mit");
  AddLine(way, "  " + Dot("u", "u") + " = " + DotTermsText(l.u, l.u, 3) + " = " + ExactText(uu));
  AddLine(way, "  " + Dot("u", "P") + " = " + DotTermsText(l.u, l.p, 3) + " = " + ExactText(up));
  // One row with one unknown: the coefficient u∙u at index 0 and the right side u∙Q - u∙P at index
  // 1. The quotient below reads the right side back from the row, so the printed system and the
  // calculation use the same number.
  WaySystem system{{"s"}, {{uu, WayDifference(uq, up)}}};
  AddSystem(way, system);
  // Needs u∙u different from 0, that is a nonzero u. The case Invalid, which stands for a zero u,
  // has to be branched off before this function is reached.
  const ExactNumber s = WayQuotient(system.rows[0][1], uu);
  AddLine(way, "  s = " + ExactText(system.rows[0][1]) + " / " + ExactText(uu) + " = " + ExactText(s));
  Vector foot = WayAdd(l.p, WayScaled(s, l.u, 3), 3);
  AddLine(way, "  F = P + s" + std::string(kDot) + "u = " + VectorText(foot, 3));
  return foot;
}

// d = |F - Q|; returns d².
ExactNumber AddDistanceToFoot(Way& way, const Vector& foot, const Vector& q) {
  // The square of the distance is a sum of products and stays exact, while its root may be
  // irrational. Callers therefore get d² and hand it to DistanceText. For F - Q = (1, -1, -3) it
  // is 1 + 1 + 9 = 11, so d = √11.
  const Vector offset = WaySubtract(foot, q, 3);
  ExactNumber squared = WayDot(offset, offset, 3);
  AddLine(way, "  F - Q = " + VectorText(offset, 3));
  AddText(way, "  d = |F - Q| = " + SquaresText(offset, 3) + " = " + DistanceText(squared), 6);
  return squared;
}

// The helpers calculate while they write, so the order of the calls is also the order of the
// sections. The foot and d² are kept to be repeated in the result without a second calculation.
void AddPointAndLineInSpace(Way& way, const Lines& l) {
  AddHeading(way, std::string("Lotfußpunkt"_cp437));
  AddText(way, "Der Richtungsvektor der zweiten Geraden ist der Nullvektor: das zweite Objekt ist der Punkt Q.");
  const Vector foot = AddFootOnLineInSpace(way, l);
  AddHeading(way, "Abstand des Punktes von g");
  const ExactNumber squared = AddDistanceToFoot(way, foot, l.q);
  AddHeading(way, "Ergebnis");
  AddLine(way, "  d = " + DistanceText(squared));
  AddLine(way, std::string("  Lotfußpunkt "_cp437) + ResultPointText("F", foot, 3));
}

// Projects Q - P onto the common normal n = u x v. With P = (0, 0, 0), u = (1, 0, 0), Q = (0, 1,
// 2) and v = (0, 2, 0): n = (0, 0, 2), (Q - P)∙n = 4 and n∙n = 4, so d² = 16 / 4 = 4 and d = 2.
void AddSkewDistance(Way& way, const Lines& l) {
  AddHeading(way, "Abstand der windschiefen Geraden");
  const Vector normal = WayCross(l.u, l.v);
  const Vector gap = WaySubtract(l.q, l.p, 3);
  const ExactNumber dot = WayDot(gap, normal, 3);
  const ExactNumber nn = WayDot(normal, normal, 3);
  AddText(way, "Ein Vektor senkrecht zu u und v ist ihr Kreuzprodukt:");
  AddText(way, "  n = u x v = " + CrossTermsText(l.u, l.v), 6);
  AddText(way, std::string("Abstand: d = |(Q - P)"_cp437) + std::string(kDot) + "n| / |n|");
  AddLine(way, "  Q - P = " + VectorText(gap, 3));
  AddText(way, "  (Q - P)" + std::string(kDot) + "n = " + DotTermsText(gap, normal, 3) + " = " + ExactText(dot), 6);
  AddLine(way, "  |n| = " + LengthText(normal, 3));
  // The quotient is formed from the squares, (dot∙dot) / (n∙n), which keeps it exact and also
  // removes the sign of the dot product. The divisor is not zero, because skew lines have linearly
  // independent directions and so a nonzero cross product.
  AddText(
      way,
      "  d = |" + ExactText(dot) + "| / " + RootText(nn) + " = " + DistanceText(WayQuotient(WayProduct(dot, dot), nn)),
      6);
}

// The ends F = P + s∙u and G = Q + t∙v of the common perpendicular: G - F
// is perpendicular to u and to v.
void AddCommonPerpendicular(Way& way, const Lines& l, Vector& first_end, Vector& second_end) {
  // Setting (G - F)∙u = 0 and (G - F)∙v = 0 gives one equation each in s and t; the five dot
  // products are their coefficients and right sides.
  AddHeading(way, std::string("Lotfußpunkte (Enden der kürzesten Strecke)"_cp437));
  const Vector gap = WaySubtract(l.q, l.p, 3);
  const ExactNumber uu = WayDot(l.u, l.u, 3);
  const ExactNumber uv = WayDot(l.u, l.v, 3);
  const ExactNumber vv = WayDot(l.v, l.v, 3);
  const ExactNumber gu = WayDot(gap, l.u, 3);
  const ExactNumber gv = WayDot(gap, l.v, 3);
  AddText(way, "F = P + s" + std::string(kDot) + "u auf g und G = Q + t" + std::string(kDot) +
                   "v auf h sind die Enden, wenn G - F = Q - P + t" + std::string(kDot) + "v - s" + std::string(kDot) +
                   std::string("u senkrecht zu u und zu v ist:"_cp437));
  AddText(way,
          "  (" + Dot("u", "u") + ")" + std::string(kDot) + "s - (" + Dot("u", "v") + ")" + std::string(kDot) +
              "t = (Q - P)" + std::string(kDot) + "u   und   (" + Dot("u", "v") + ")" + std::string(kDot) + "s - (" +
              Dot("v", "v") + ")" + std::string(kDot) + "t = (Q - P)" + std::string(kDot) + "v",
          4);
  AddText(way, "mit " + Dot("u", "u") + " = " + ExactText(uu) + ", " + Dot("u", "v") + " = " + ExactText(uv) + ", " +
                   Dot("v", "v") + " = " + ExactText(vv) + ", (Q - P)" + std::string(kDot) + "u = " + ExactText(gu) +
                   ", (Q - P)" + std::string(kDot) + "v = " + ExactText(gv) + ":");
  // The second column carries the minus signs, so the solution yields t itself. The determinant is
  // (u∙v)² - (u∙u)(v∙v), which is nonzero exactly when u and v are linearly independent; for
  // parallel lines there would be no single pair of ends.
  const WaySystem system{{"s", "t"}, {{uu, exact::Negated(uv), gu}, {uv, exact::Negated(vv), gv}}};
  AddSystem(way, system);
  const Elimination elimination = AddElimination(way, system);
  // The values come in the order of the unknowns, s at index 0 and t at index 1. For u = (1, 0,
  // 0), v = (0, 2, 0) and Q - P = (0, 1, 2) the rows are s = 0 and -4t = 2, so t = -1/2. With P at
  // the origin F = (0, 0, 0) and G = (0, 0, 2), again 2 apart.
  const std::vector<ExactNumber> values = AddBackSubstitution(way, elimination, {});
  first_end = WayAdd(l.p, WayScaled(values[0], l.u, 3), 3);
  second_end = WayAdd(l.q, WayScaled(values[1], l.v, 3), 3);
  AddLine(way, "  F = P + s" + std::string(kDot) + "u = " + VectorText(first_end, 3));
  AddLine(way, "  G = Q + t" + std::string(kDot) + "v = " + VectorText(second_end, 3));
  // This length comes from the two ends, whereas the distance section went through the cross
  // product, so the reader sees the same d reached by a second route.
  AddText(way, "Probe: |G - F| = " + LengthText(WaySubtract(second_end, first_end, 3), 3) + " = d.", 4);
}

// Two lines that meet in no point: parallel when v is a multiple of u,
// otherwise skew.
IntersectionCase AddNoCommonPoint(Way& way, const Lines& l, const Elimination& elimination) {
  AddText(way, ContradictionText(elimination) +
                   std::string(": das System hat keine Lösung, die Geraden haben keinen gemeinsamen Punkt."_cp437));
  // A contradiction alone does not separate parallel from skew lines; the directions decide. For u
  // = (1, 0, 0) and v = (2, 0, 0) the factor is k = 2 and the lines are parallel.
  if (const std::optional<ExactNumber> k = MultipleOf(l.u, l.v, 3)) {
    AddText(way,
            "v = " + ExactText(*k) + std::string(kDot) +
                std::string("u: die Richtungsvektoren sind linear abhängig, also sind die Geraden parallel."_cp437));
    return IntersectionCase::Parallel;
  }
  AddText(
      way,
      "u x v = " + VectorText(WayCross(l.u, l.v), 3) +
          std::string(
              " ist nicht der Nullvektor: u und v sind linear unabhängig, also sind die Geraden windschief."_cp437));
  return IntersectionCase::Skew;
}

// Reached when one equation is left for two unknowns. The reason gives v as a multiple of u and Q
// as P plus a multiple of u, which together put each point of h on g.
void AddCoincidingLinesInSpace(Way& way, const Lines& l) {
  AddText(way,
          std::string("Nach der Elimination bleibt nur eine Gleichung für zwei Unbekannte (die anderen Zeilen lauten "
                      "0 = 0): das System hat unendlich viele Lösungen, t ist frei wählbar."_cp437));
  // Both factors are optional and are tested before use: the bracket opens and closes with k, and
  // the part on Q is added if s exists too. For P = (1, 0, 0), u = (1, 1, 0), Q = (3, 2, 0) and v
  // = (2, 2, 0) both are 2.
  const std::optional<ExactNumber> k = MultipleOf(l.u, l.v, 3);
  const std::optional<ExactNumber> s = MultipleOf(l.u, WaySubtract(l.q, l.p, 3), 3);
  std::string reason = "Jeder Punkt von h liegt auf g";
  if (k) reason += " (v = " + ExactText(*k) + std::string(kDot) + "u";
  if (k && s) reason += ", Q = P + " + FactorText(*s) + std::string(kDot) + "u";
  if (k) reason += ")";
  AddText(way, reason + ": die Geraden fallen zusammen.");
}

// For P = (0, 0, 0), u = (1, 1, 0), Q = (2, 0, 0) and v = (-1, 1, 0) the rows are s + t = 2, s - t
// = 0 and 0 = 0. That gives s = t = 1, and both lines lead to (1, 1, 0).
void AddIntersectingLinesInSpace(Way& way, const Lines& l, const Elimination& elimination) {
  AddText(way,
          std::string("Zwei Zeilen mit s und t und eine Zeile 0 = 0: das System hat genau eine Lösung, die Geraden "
                      "schneiden sich."_cp437));
  const std::vector<ExactNumber> values = AddBackSubstitution(way, elimination, {});
  AddHeading(way, "Schnittpunkt");
  const Vector point = WayAdd(l.p, WayScaled(values[0], l.u, 3), 3);
  AddLine(way, "  s = " + ExactText(values[0]) + " in g einsetzen: S = P + " + FactorText(values[0]) +
                   std::string(kDot) + "u = " + VectorText(point, 3));
  // The point is calculated a second time from the other line with t. As the pair solves all three
  // component equations, both vectors have to agree; a difference would point to a sign error in
  // the system.
  const Vector check = WayAdd(l.q, WayScaled(values[1], l.v, 3), 3);
  AddLine(way, "  Probe mit t = " + ExactText(values[1]) + " in h: Q + " + FactorText(values[1]) + std::string(kDot) +
                   "v = " + VectorText(check, 3));
  AddHeading(way, "Schnittwinkel");
  const double degrees = AddAngle(way, AngleFunction::Cosine, "u", "v", l.u, l.v, 3);
  AddHeading(way, "Ergebnis");
  AddLine(way, "  Schnittpunkt " + ResultPointText("S", point, 3));
  AddLine(way, AngleResultLine("Schnittwinkel", degrees));
}

// Finds the case anew from the elimination instead of taking it from the request, then writes the
// sections that belong to it. The given result_case serves for the comparison in CaseDiffers.
void AddTwoLinesInSpace(Way& way, const Lines& l, IntersectionCase result_case) {
  AddHeading(way, "Gleichsetzen");
  AddText(way, std::string("Ein gemeinsamer Punkt erfüllt P + s"_cp437) + std::string(kDot) + "u = Q + t" +
                   std::string(kDot) + "v. Komponentenweise, mit den Unbekannten links (s" + std::string(kDot) +
                   "u - t" + std::string(kDot) + "v = Q - P):");
  WaySystem system{{"s", "t"}, {}};
  // One row per component, so three equations for two unknowns; the surplus row is what allows
  // skew lines to show up as a contradiction. The column of t holds -v, which makes the second
  // value usable directly in Q + t∙v.
  for (size_t i = 0; i < 3; ++i) {
    system.rows.push_back({l.u[i], exact::Negated(l.v[i]), WayDifference(l.q[i], l.p[i])});
  }
  const Elimination elimination = AddSystemAndElimination(way, system);
  IntersectionCase found = IntersectionCase::Intersecting;
  // The contradiction is tested before the rank. Distinct parallel lines also have a coefficient
  // matrix of rank 1, so judged by the rank alone they could pass for coinciding lines.
  if (elimination.contradiction) {
    found = AddNoCommonPoint(way, l, elimination);
  } else if (elimination.rank < 2) {
    found = IntersectionCase::Identical;
  }
  // Ends the way when the case found here is not the one the request carries, so that no distance
  // or point is written for a case the result does not show.
  if (CaseDiffers(way, found, result_case)) return;
  switch (found) {
    case IntersectionCase::Identical: AddCoincidingLinesInSpace(way, l); break;
    case IntersectionCase::Intersecting: AddIntersectingLinesInSpace(way, l, elimination); break;
    case IntersectionCase::Parallel: {
      AddHeading(way, "Abstand der parallelen Geraden");
      AddText(way, "Der Abstand ist der Abstand des Punktes Q von g.");
      const Vector foot = AddFootOnLineInSpace(way, l);
      const ExactNumber squared = AddDistanceToFoot(way, foot, l.q);
      AddHeading(way, "Ergebnis");
      AddLine(way, "  Abstand d = " + DistanceText(squared));
      break;
    }
    // Of the four values found can take, three have their own label, so this branch is the skew
    // case. The braces give its variables their own scope.
    default: {
      AddSkewDistance(way, l);
      Vector first_end{};
      Vector second_end{};
      AddCommonPerpendicular(way, l, first_end, second_end);
      AddHeading(way, "Winkel zwischen den Richtungsvektoren");
      const double degrees = AddAngle(way, AngleFunction::Cosine, "u", "v", l.u, l.v, 3);
      AddHeading(way, "Ergebnis");
      // AddSkewDistance and AddCommonPerpendicular hand back no distance, so d² is formed again
      // from the same exact inputs for the result line.
      const Vector normal = WayCross(l.u, l.v);
      const ExactNumber dot = WayDot(WaySubtract(l.q, l.p, 3), normal, 3);
      AddLine(way, "  Abstand d = " + DistanceText(WayQuotient(WayProduct(dot, dot), WayDot(normal, normal, 3))));
      AddLine(way, std::string("  kürzeste Strecke von "_cp437) + ResultPointText("F", first_end, 3) + " bis " +
                       ResultPointText("G", second_end, 3));
      AddLine(way, AngleResultLine("Winkel", degrees));
      break;
    }
  }
}

// Writes the given objects first, then takes one of four routes: zero direction in vector form,
// coinciding points in points form, point and line, or two lines.
Way LinesInSpaceWay(const WayRequest& request) {
  Way way;
  way.title = WayTitle(request.kind) + " im Raum";
  const Lines l = LinesOf(request);
  const auto result_case = static_cast<IntersectionCase>(request.found_case);
  const bool point = result_case == IntersectionCase::Point;
  const ObjectForms& forms = request.forms;
  const bool by_points = forms.FormKind == Form::Points;
  AddGivenInSpace(way, l, forms, point);
  // Stands after the given section, so the input is shown even when the way ends here. The steps
  // behind it calculate with exact numbers and need exact input vectors.
  if (InputsInexact(way, {&l.p, &l.u, &l.q, &l.v}, 3)) return way;
  if (result_case == IntersectionCase::Invalid && !by_points) {
    AddFirstDirectionMissing(way, l);
  } else if (result_case == IntersectionCase::Invalid) {
    AddHeading(way, "Warum es kein Ergebnis gibt");
    // In the points form either line may be the missing one, since its direction is the difference
    // of its two points. A zero u names the first line, even if v is zero as well; otherwise the
    // second is named.
    AddText(way, WayZero(l.u, 3) ? NoObjectFromPointsReason("der ersten Geraden", forms.PointsForm1, 2, 3)
                                 : NoObjectFromPointsReason("der zweiten Geraden", forms.PointsForm2, 2, 3));
    AddText(way, "Bitte die Eingabe korrigieren.");
  } else if (point) {
    AddPointAndLineInSpace(way, l);
  } else {
    AddTwoLinesInSpace(way, l, result_case);
  }
  return way;
}

// ---- In the plane ----

// Why a line in the plane is none: by the form it was entered in.
std::string NoLineReason(Form form, const Vector& equation, const Vector& direction, const Vector& normal,
                         const VectorBlock& points) {
  // Explains the zero vector in the terms of the form the user typed. In the coordinate form 0∙x +
  // 0∙y = c holds for all points if c = 0 and for none otherwise, hence the two-sided wording. The
  // vector form is covered by the default branch.
  switch (form) {
    case Form::Points: return NoObjectFromPointsReason("der Geraden", points, 2, 2);
    case Form::Coordinate:
      return "In der Gleichung " + EquationText(equation, 2) +
             std::string(
                 " sind beide Koeffizienten 0: sie gilt für alle Punkte oder für keinen und beschreibt keine "
                 "Gerade."_cp437);
    case Form::Normal:
      return "Der Normalenvektor n = " + VectorText(normal, 2) + " ist der Nullvektor: (x - P)" + std::string(kDot) +
             std::string("n = 0 gilt für jeden Punkt und beschreibt keine Gerade."_cp437);
    default:
      return "Der Richtungsvektor u = " + VectorText(direction, 2) + " ist der Nullvektor: x = P + s" +
             std::string(kDot) + std::string("u beschreibt nur den Punkt P, keine Gerade."_cp437);
  }
}

// In the plane the calculation runs on the coordinate equations, so this section also leads from
// the entered form to them. A point has no such equation and is listed with its coordinates
// instead.
void AddGivenInPlane(Way& way, const WayRequest& request, bool second_is_point) {
  const TaskState& task = request.task;
  const ObjectForms& forms = request.forms;
  AddHeading(way, "Gegeben und Koordinatenform");
  AddCoordinateEquation(way, {"g", "s", "u"}, forms.FormKind, task.FirstObject, forms.NormalForm1, forms.PointsForm1,
                        forms.CoordForm1, 2);
  if (second_is_point) {
    AddLine(way, "  Punkt Q" + VectorText(task.SecondObject[0], 2));
  } else {
    AddCoordinateEquation(way, {"h", "t", "v"}, forms.FormKind, task.SecondObject, forms.NormalForm2, forms.PointsForm2,
                          forms.CoordForm2, 2);
  }
}

void AddPointAndLineInPlane(Way& way, const WayRequest& request) {
  const Vector& q = request.task.SecondObject[0];
  const Vector& equation = request.forms.CoordForm1;
  // Names the vector that was zero on input: the normal vector in the normal form, the direction
  // in the others.
  const std::string vector = request.forms.FormKind == Form::Normal ? "Normalenvektor" : "Richtungsvektor";
  AddText(way, "Der " + vector + " der zweiten Geraden ist der Nullvektor: das zweite Objekt ist der Punkt Q" +
                   VectorText(q, 2) + ".");
  AddPointAndFlat(way, "g", equation, q, 2);
}

void AddTwoLinesInPlane(Way& way, const WayRequest& request, IntersectionCase result_case) {
  const TaskState& task = request.task;
  const Vector& first = request.forms.CoordForm1;
  const Vector& second = request.forms.CoordForm2;
  AddHeading(way, "Gleichungssystem");
  AddText(way, std::string("Ein gemeinsamer Punkt (x │ y) erfüllt beide Koordinatengleichungen:"_cp437));
  // An equation a∙x + b∙y = c is stored as a, b, c, so index 2 is the right side. For x + y = 2
  // and x - y = 0 the elimination leads to the point (1, 1).
  const WaySystem system{{"x", "y"}, {{first[0], first[1], first[2]}, {second[0], second[1], second[2]}}};
  const Elimination elimination = AddSystemAndElimination(way, system);
  IntersectionCase found = IntersectionCase::Intersecting;
  // As in space, the contradiction comes before the rank: x + y = 2 and x + y = 4 have
  // proportional coefficients, yet subtracting them leaves 0 = 2, so the lines are parallel and
  // not identical.
  if (elimination.contradiction) {
    found = IntersectionCase::Parallel;
    AddText(way, ContradictionText(elimination) +
                     std::string(
                         ": kein gemeinsamer Punkt. Die Normalenvektoren sind Vielfache voneinander, die Geraden sind "
                         "parallel."_cp437));
  } else if (elimination.rank < 2) {
    found = IntersectionCase::Identical;
    AddText(way,
            std::string("Die zweite Zeile lautet 0 = 0: die Gleichungen sind Vielfache voneinander, das System hat "
                        "unendlich viele Lösungen. Die Geraden fallen zusammen."_cp437));
  } else {
    AddText(way,
            std::string(
                "Zwei Zeilen mit Unbekannten: das System hat genau eine Lösung, die Geraden schneiden sich."_cp437));
  }
  if (CaseDiffers(way, found, result_case)) return;
  if (found == IntersectionCase::Parallel) {
    AddHeading(way, "Abstand der parallelen Geraden");
    AddText(way, "Der Abstand ist der Abstand des Punktes Q" + VectorText(task.SecondObject[0], 2) +
                     " der Geraden h von g.");
    // Any point of h would give the same distance because the lines are parallel; Q is at hand.
    // For g: x + y = 2 and Q = (4, 0) it is |4 - 2| / √2 = √2, so the exact square is 2.
    const ExactNumber squared = AddHesseDistance(way, "g", first, task.SecondObject[0], 2);
    AddHeading(way, std::string("Lotfußpunkt von Q auf g"_cp437));
    AddFootOfPerpendicular(way, "g", first, task.SecondObject[0], 2);
    AddHeading(way, "Ergebnis");
    AddLine(way, "  Abstand d = " + DistanceText(squared));
  }
  // Parallel lines have their result by now and identical ones need nothing more. The back
  // substitution below requires a unique solution, so neither may reach it.
  if (found != IntersectionCase::Intersecting) return;
  const std::vector<ExactNumber> values = AddBackSubstitution(way, elimination, {});
  Vector point{};
  point[0] = values[0];
  point[1] = values[1];
  AddHeading(way, "Schnittwinkel");
  // The angle is taken from the direction vectors, although the point came from the equations. The
  // normals are the directions turned by 90 degrees, so they would enclose the same angle.
  AddText(way, "Mit den Richtungsvektoren u = " + VectorText(task.FirstObject[1], 2) +
                   " von g und v = " + VectorText(task.SecondObject[1], 2) + " von h:");
  const double degrees = AddAngle(way, AngleFunction::Cosine, "u", "v", task.FirstObject[1], task.SecondObject[1], 2);
  AddHeading(way, "Ergebnis");
  AddLine(way, "  Schnittpunkt " + ResultPointText("S", point, 2));
  AddLine(way, AngleResultLine("Schnittwinkel", degrees));
}

Way LinesInPlaneWay(const WayRequest& request) {
  Way way;
  way.title = WayTitle(request.kind) + " in der Ebene";
  const TaskState& task = request.task;
  const ObjectForms& forms = request.forms;
  const auto result_case = static_cast<IntersectionCase>(request.found_case);
  // In the plane a zero u marks the first line as missing in whichever form it was entered,
  // because the vector form is kept for the other forms too.
  const bool first_missing = WayZero(task.FirstObject[1], 2);
  const bool second_is_point = result_case == IntersectionCase::Point;
  AddGivenInPlane(way, request, second_is_point);
  // The coordinate equations are checked along with the vectors, since the elimination and the
  // distances work on them directly.
  if (InputsInexact(way,
                    {&task.FirstObject[0], &task.FirstObject[1], &task.SecondObject[0], &task.SecondObject[1],
                     &forms.CoordForm1, &forms.CoordForm2},
                    2)) {
    return way;
  }
  if (result_case == IntersectionCase::Invalid) {
    AddHeading(way, "Warum es kein Ergebnis gibt");
    // If both lines are missing, the text names the first one only. Each call passes the data of
    // its own object in all forms, and NoLineReason picks what fits the form.
    if (first_missing) {
      AddText(way, "Die erste Gerade ist keine Gerade: " + NoLineReason(forms.FormKind, forms.CoordForm1,
                                                                        task.FirstObject[1], forms.NormalForm1[1],
                                                                        forms.PointsForm1));
    } else {
      AddText(way, "Die zweite Gerade ist keine Gerade: " + NoLineReason(forms.FormKind, forms.CoordForm2,
                                                                         task.SecondObject[1], forms.NormalForm2[1],
                                                                         forms.PointsForm2));
    }
    AddText(way, "Bitte die Eingabe korrigieren.");
    return way;
  }
  if (second_is_point) {
    AddPointAndLineInPlane(way, request);
  } else {
    AddTwoLinesInPlane(way, request, result_case);
  }
  return way;
}

}  // namespace

// Dimension 2 selects the plane; any other value is treated as space, where the functions work
// with three components throughout.
Way BuildLinesWay(const WayRequest& request) {
  return request.task.Dimension == 2 ? LinesInPlaneWay(request) : LinesInSpaceWay(request);
}

}  // namespace tasks
