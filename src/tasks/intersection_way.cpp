/*
 * Writes the worked solution of the intersection tasks: formulas, the numbers put in and the
 * conclusions are appended to a Way, so the order of calls is the order of the text. An equation
 * is a Vector with its n coefficients first and the constant at index n. Small vector and text
 * helpers carry the larger steps, which derive an equation, a distance, a foot point or an angle,
 * and several of these return the value they have just explained for the caller to reuse.
 * Calculation stays in ExactNumber as far as it can; doubles come in for decimals and for angles
 * in degrees.
 */
#include "tasks/intersection_way.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "exact/number_text.h"
#include "platform/cp437.h"

namespace tasks {
namespace {

constexpr std::string_view kDot = "∙"_cp437;
constexpr std::string_view kSquared = "²"_cp437;
// Also a search mark: DistanceText and AddAngle look for it in the text from RootText to decide
// whether a decimal should follow.
constexpr std::string_view kRoot = "√"_cp437;

size_t At(int i) { return static_cast<size_t>(i); }

bool IsOne(const ExactNumber& x) { return exact::IsZero(WayDifference(x, WayNumber(1))); }

// " - 5", " + 5" or "" for a constant that is subtracted from a left side.
std::string MinusConstantText(const ExactNumber& constant) {
  if (exact::IsZero(constant)) return "";
  // The constant changes sides and so its sign: 5 reads " - 5", and -5 is negated first to read "
  // + 5" instead of showing two signs.
  return IsNegative(constant) ? " + " + ExactText(exact::Negated(constant)) : " - " + ExactText(constant);
}

}  // namespace

// The result starts as a copy of a, so components from index n on are a's and not a sum.
// WaySubtract and WayScaled treat them the same way.
Vector WayAdd(const Vector& a, const Vector& b, int n) {
  Vector out = a;
  for (int i = 0; i < n; ++i) out[At(i)] = WaySum(a[At(i)], b[At(i)]);
  return out;
}

Vector WaySubtract(const Vector& a, const Vector& b, int n) {
  Vector out = a;
  for (int i = 0; i < n; ++i) out[At(i)] = WayDifference(a[At(i)], b[At(i)]);
  return out;
}

// To scale a whole equation, n has to count the constant as well, as MultipleOf gets it from
// AddCoordinateEquation with n + 1.
Vector WayScaled(const ExactNumber& k, const Vector& a, int n) {
  Vector out = a;
  for (int i = 0; i < n; ++i) out[At(i)] = WayProduct(k, a[At(i)]);
  return out;
}

bool WayZero(const Vector& a, int n) {
  for (int i = 0; i < n; ++i) {
    if (!exact::IsZero(a[At(i)])) return false;
  }
  return true;
}

bool WaySame(const Vector& a, const Vector& b, int n) { return WayZero(WaySubtract(a, b, n), n); }

// The first component of a that is not zero fixes the only possible factor, and the comparison
// then checks it against all n components, including the zeros skipped before. For a = (0, 2, 4)
// and b = (0, 3, 6) k is 3/2; with b = (1, 3, 6) the scaled vector misses the 1 and there is no
// factor. A zero b gives k = 0.
std::optional<ExactNumber> MultipleOf(const Vector& a, const Vector& b, int n) {
  for (int i = 0; i < n; ++i) {
    if (exact::IsZero(a[At(i)])) continue;
    const ExactNumber k = WayQuotient(b[At(i)], a[At(i)]);
    if (WaySame(WayScaled(k, a, n), b, n)) return k;
    return std::nullopt;
  }
  return std::nullopt;
}

std::string SquaresText(const Vector& a, int n) {
  std::string squares;
  for (int i = 0; i < n; ++i) {
    if (i > 0) squares += " + ";
    // A negative number or a fraction is squared in brackets.
    const std::string text = ExactText(a[At(i)]);
    // Without brackets -2² would read as -(2²), and in 1/2² only the denominator would seem
    // squared.
    const bool bracket = text.find_first_of("-/") != std::string::npos;
    squares += (bracket ? "(" + text + ")" : text) + std::string(kSquared);
  }
  return std::string(kRoot) + "(" + squares + ")";
}

std::string LengthText(const Vector& a, int n) { return SquaresText(a, n) + " = " + RootText(WayDot(a, a, n)); }

std::vector<std::string> CoordinateNames(int n) {
  std::vector<std::string> names = {"x", "y", "z"};
  // For n = 2 this drops "z"; n must not exceed 3, or empty names would be added.
  names.resize(At(n));
  return names;
}

std::string LeftSideText(const Vector& equation, int n) {
  const std::vector<std::string> names = CoordinateNames(n);
  std::string text;
  for (int i = 0; i < n; ++i) {
    if (exact::IsZero(equation[At(i)])) continue;
    // The test on text, not on i, marks the first term written: in (0, 2, 1) that is the y term,
    // although i is already 1.
    text += TermText(equation[At(i)], names[At(i)], text.empty(), false);
  }
  if (!text.empty()) return text;
  // No coefficient at all: the terms stand with their zeros.
  for (int i = 0; i < n; ++i) text += (i > 0 ? " + 0" : "0") + std::string(kDot) + names[At(i)];
  return text;
}

std::string EquationText(const Vector& equation, int n) {
  return LeftSideText(equation, n) + " = " + ExactText(equation[At(n)]);
}

// Only a zero coefficient drops a term; a zero coordinate stays visible. Equation (2, 0, 3) with
// point (1, 5, 0) gives "2∙1 + 3∙0". With no term left the text is "0", so the formula around it
// still has a value to show.
std::string PutInText(const Vector& equation, const Vector& point, int n) {
  std::string text;
  for (int i = 0; i < n; ++i) {
    if (exact::IsZero(equation[At(i)])) continue;
    if (!text.empty()) text += " + ";
    text += FactorText(equation[At(i)]) + std::string(kDot) + FactorText(point[At(i)]);
  }
  return text.empty() ? "0" : text;
}

Vector NormalOf(const Vector& equation, int n) {
  Vector normal{};
  for (int i = 0; i < n; ++i) normal[At(i)] = equation[At(i)];
  // In the plane the constant sits at index 2, where a third component would be. It must not
  // survive as part of the normal: (2, -1, 5) with n = 2 becomes (2, -1, 0).
  for (int i = n; i < static_cast<int>(kVectorSize); ++i) normal[At(i)] = WayNumber(0);
  return normal;
}

// Vector 0 is the point, and each single character of parameters goes with the next vector: in
// "rs", r takes vector 1 and s takes vector 2.
std::string VectorFormText(const VectorBlock& object, int n, std::string_view parameters) {
  std::string text = "x = " + VectorText(object[0], n);
  for (size_t k = 0; k < parameters.size(); ++k) {
    text += " + " + std::string(1, parameters[k]) + std::string(kDot) + VectorText(object[k + 1], n);
  }
  return text;
}

// Needs a count of 2 or 3: kNames has three letters, and with one point directions would stay
// empty and substr(1) would throw.
void AddPointsForm(Way& way, std::string_view name, const VectorBlock& points, int count, int n) {
  constexpr std::string_view kNames = "ABC";
  std::string line = "  " + std::string(name) + " durch ";
  std::string directions;
  for (int j = 0; j < count; ++j) {
    const std::string point(1, kNames[At(j)]);
    line += (j == 0 ? "" : j + 1 == count ? " und " : ", ") + point + VectorText(points[At(j)], n);
    if (j > 0) {
      directions += ", " + point + " - A = " + VectorText(WaySubtract(points[At(j)], points[0], n), n);
    }
  }
  AddText(way, line + (count == 2 ? "   (Zweipunkteform)" : "   (Dreipunkteform)"), 4);
  AddText(way,
          std::string(count == 2 ? "Vektorform mit P = A und dem Richtungsvektor"
                                 : "Vektorform mit P = A und den "
                                   "Richtungsvektoren") +
              directions.substr(1) + ":",
          2);
}

// Does not test the points itself; the caller must have found them equal or on one line. For A =
// (0, 0, 0), B = (1, 1, 1) and C = (2, 2, 2) the cross product shown is the zero vector, which is
// the proof the sentence rests on.
std::string NoObjectFromPointsReason(std::string_view object, const VectorBlock& points, int count, int n) {
  if (count == 2) {
    return "Die Punkte A und B " + std::string(object) +
           " fallen zusammen (B - A = " + VectorText(WaySubtract(points[1], points[0], n), n) +
           "): ein Punkt legt keine Gerade fest.";
  }
  return "Die Punkte A, B und C " + std::string(object) + " liegen auf einer Geraden: (B - A) x (C - A) = " +
         VectorText(WayCross(WaySubtract(points[1], points[0], n), WaySubtract(points[2], points[0], n)), 3) +
         std::string(", die Richtungsvektoren spannen keine Ebene auf."_cp437);
}

// The coordinate form is written as it stands and ends the method. The other forms give a normal
// and a point P, from which raw is built as n∙x = n∙P, and the last step links raw to the equation
// the task works with. For points, vector_form must already hold the point and directions derived
// from them, because that form runs on into the vector branch.
void AddCoordinateEquation(Way& way, const WayObject& object, Form form, const VectorBlock& vector_form,
                           const VectorBlock& normal_form, const VectorBlock& points, const Vector& equation, int n) {
  const std::string prefix = "  " + std::string(object.name) + ": ";
  // The dimension doubles as the number of points: two fix a line in the plane, three fix a plane
  // in space.
  if (form == Form::Points) AddPointsForm(way, object.name, points, n, n);
  if (form == Form::Coordinate) {
    AddLine(way, prefix + EquationText(equation, n) + "   (Koordinatenform)");
    return;
  }
  Vector raw{};
  if (form == Form::Normal) {
    const Vector& p = normal_form[0];
    const Vector normal = NormalOf(normal_form[1], n);
    AddLine(way, prefix + "(x - " + VectorText(p, n) + ")" + std::string(kDot) + VectorText(normal, n) +
                     " = 0   (Normalenform)");
    AddText(way,
            "Ausmultipliziert n" + std::string(kDot) + "x = n" + std::string(kDot) + "P mit n" + std::string(kDot) +
                "P = " + DotTermsText(normal, p, n) + " = " + ExactText(WayDot(normal, p, n)) + ":",
            2);
    raw = normal;
    raw[At(n)] = WayDot(normal, p, n);
  } else {
    const Vector& p = vector_form[0];
    AddLine(way, prefix + VectorFormText(vector_form, n, object.parameters) +
                     (form == Form::Points ? "" : "   (Vektorform)"));
    Vector normal{};
    if (n == 2) {
      const Vector& u = vector_form[1];
      // Swapping the components and negating one makes the dot product vanish: u = (3, 4) gives n
      // = (4, -3), and 4*3 - 3*4 = 0.
      normal[0] = u[1];
      normal[1] = exact::Negated(u[0]);
      const std::string name(object.direction);
      AddText(way, "Normalenvektor n = (" + name + "2" + std::string(" │ -"_cp437) + name +
                       "1) = " + VectorText(normal, 2) + ", denn n" + std::string(kDot) + name + " = 0.");
    } else {
      normal = WayCross(vector_form[1], vector_form[2]);
      AddText(way, "Normalenvektor als Kreuzprodukt der Richtungsvektoren:", 2);
      AddText(way, "  n = " + CrossTermsText(vector_form[1], vector_form[2]), 6);
    }
    AddText(way,
            "Koordinatenform n" + std::string(kDot) + "x = n" + std::string(kDot) + "P mit n" + std::string(kDot) +
                "P = " + DotTermsText(normal, p, n) + " = " + ExactText(WayDot(normal, p, n)) + ":",
            2);
    raw = normal;
    // The constant goes into raw and not into normal, which stays a pure direction. With P = (1,
    // 2) and normal (4, -3) it is 4 - 6 = -2, so the line reads 4∙x - 3∙y = -2.
    raw[At(n)] = WayDot(normal, p, n);
  }
  AddLine(way, prefix + EquationText(raw, n));
  // The task keeps the equation with the smallest whole numbers.
  if (!WaySame(raw, equation, n + 1)) {
    const std::optional<ExactNumber> k = MultipleOf(raw, equation, n + 1);
    if (k) {
      AddLine(way, prefix + EquationText(equation, n) + "   (mit " + ExactText(*k) + " multipliziert)");
    } else {
      AddLine(way, prefix + EquationText(equation, n));
    }
  }
}

// The normal must not be zero, as its squared length is the divisor. For 3∙x + 4∙y = 10 and q =
// (5, 5) the value is 35 - 10 = 25 and the result 625/25 = 25, a distance of 5.
ExactNumber AddHesseDistance(Way& way, std::string_view flat, const Vector& equation, const Vector& q, int n) {
  const Vector normal = NormalOf(equation, n);
  const ExactNumber length_squared = WayDot(normal, normal, n);
  const ExactNumber& constant = equation[At(n)];
  const std::string root = RootText(length_squared);
  AddText(way, "Hesse-Normalform von " + std::string(flat) + " (die Gleichung durch |n| geteilt):");
  AddLine(way, "  |n| = " + LengthText(normal, n));
  AddLine(way, "  " + std::string(flat) + ": (" + LeftSideText(equation, n) + MinusConstantText(constant) + ") / " +
                   root + " = 0");
  const ExactNumber value = WayDifference(WayDot(normal, q, n), constant);
  const std::string put_in = PutInText(equation, q, n);
  // Squaring removes the sign, which only tells the side q lies on, and avoids the root of n∙n, so
  // the distance stays a fraction until it is written.
  ExactNumber squared = WayQuotient(WayProduct(value, value), length_squared);
  AddText(way, "Den Punkt " + VectorText(q, n) + " einsetzen, der Betrag ist der Abstand:");
  AddText(way,
          "  d = |" + put_in + MinusConstantText(constant) + "| / " + root + " = |" + ExactText(value) + "| / " + root +
              " = " + DistanceText(squared),
          6);
  return squared;
}

// Putting Q + k∙n into the equation leaves k = (constant - n∙Q) / (n∙n), so the normal must not be
// zero. For 3∙x + 4∙y = 10 and q = (5, 5) k is -25/25 = -1 and the foot is (2, 1), which satisfies
// the equation: 6 + 4 = 10.
Vector AddFootOfPerpendicular(Way& way, std::string_view flat, const Vector& equation, const Vector& q, int n) {
  const Vector normal = NormalOf(equation, n);
  const ExactNumber length_squared = WayDot(normal, normal, n);
  const ExactNumber on_normal = WayDot(normal, q, n);
  const ExactNumber& constant = equation[At(n)];
  AddText(way, "Lotgerade durch den Punkt in Richtung des Normalenvektors:");
  AddLine(way, "  l: x = " + VectorText(q, n) + " + k" + std::string(kDot) + VectorText(normal, n));
  AddText(way, "l in " + std::string(flat) + " einsetzen: n" + std::string(kDot) + "Q + (n" + std::string(kDot) + "n)" +
                   std::string(kDot) + "k = " + ExactText(constant) + " mit n" + std::string(kDot) + "Q = " +
                   ExactText(on_normal) + " und n" + std::string(kDot) + "n = " + ExactText(length_squared) + ":");
  // One unknown and one row: the coefficient of k, then the right side, which is read back below
  // as rows[0][1].
  WaySystem system{{"k"}, {{length_squared, WayDifference(constant, on_normal)}}};
  AddSystem(way, system);
  const ExactNumber k = WayQuotient(system.rows[0][1], length_squared);
  AddLine(way, "  k = " + ExactText(system.rows[0][1]) + " / " + ExactText(length_squared) + " = " + ExactText(k));
  Vector foot = WayAdd(q, WayScaled(k, normal, n), n);
  AddLine(way, "  F = Q + k" + std::string(kDot) + "n = " + VectorText(foot, n));
  return foot;
}

// The squared distance from the first part is kept for the result lines, so both places show the
// same number. The foot is computed separately from the equation, not from that distance.
void AddPointAndFlat(Way& way, std::string_view flat, const Vector& equation, const Vector& q, int n) {
  AddHeading(way, "Abstand des Punktes von " + std::string(flat));
  const ExactNumber squared = AddHesseDistance(way, flat, equation, q, n);
  AddHeading(way, std::string("Lotfußpunkt"_cp437));
  const Vector foot = AddFootOfPerpendicular(way, flat, equation, q, n);
  AddHeading(way, "Ergebnis");
  AddLine(way, "  d = " + DistanceText(squared));
  AddLine(way, std::string("  Lotfußpunkt "_cp437) + ResultPointText("F", foot, n));
}

// Takes the square of the distance: 9 gives just "3", while 1/9 gives "1/3" with its decimal
// behind it.
std::string DistanceText(const ExactNumber& squared) {
  std::string root = RootText(squared);
  // A root or a fraction gets its decimal, as the result shows the distance.
  if (root.find(kRoot) == std::string::npos && root.find('/') == std::string::npos) return root;
  return root + " " + ApproxText(std::sqrt(std::fabs(squared.approx)));
}

// Compares the squared ratio (a∙b)² / (|a|²|b|²), which needs no root, so 0 and 1 are recognised
// without rounding and give fixed angles. Other ratios go through acos or asin. For (1, 0) and (1,
// 1) the ratio is 1/2 and the angle 45 degrees. Sine gives the complement, as needed when one
// vector is a plane's normal. Neither vector may be zero.
double AddAngle(Way& way, AngleFunction function, std::string_view a_name, std::string_view b_name, const Vector& a,
                const Vector& b, int n) {
  const std::string f = function == AngleFunction::Cosine ? "cos" : "sin";
  const std::string dot_name = std::string(a_name) + std::string(kDot) + std::string(b_name);
  AddText(way, f + " " + std::string("α = |"_cp437) + dot_name + "| / (|" + std::string(a_name) + "|" +
                   std::string(kDot) + "|" + std::string(b_name) + "|)");
  const ExactNumber dot = WayDot(a, b, n);
  const ExactNumber aa = WayDot(a, a, n);
  const ExactNumber bb = WayDot(b, b, n);
  AddLine(way, "  " + dot_name + " = " + DotTermsText(a, b, n) + " = " + ExactText(dot));
  AddLine(way, "  |" + std::string(a_name) + "| = " + LengthText(a, n));
  AddLine(way, "  |" + std::string(b_name) + "| = " + LengthText(b, n));
  const ExactNumber ratio = WayQuotient(WayProduct(dot, dot), WayProduct(aa, bb));
  std::string line = "  " + f + " " + std::string("α = |"_cp437) + ExactText(dot) + "| / (" + RootText(aa) +
                     std::string(kDot) + RootText(bb) + ")";
  // Rounding could lift the root just above 1, where acos and asin return NaN.
  const double value = std::min(1.0, std::sqrt(std::fabs(ratio.approx)));
  double degrees = 0;
  if (exact::IsZero(ratio)) {
    // Exactly 90.0 is returned here, which AngleResultLine relies on when it picks its sign.
    degrees = function == AngleFunction::Cosine ? 90.0 : 0.0;
    AddLine(way, line + " = 0");
    AddLine(way, "  " + std::string("α = "_cp437) + DegreesText(degrees));
    return degrees;
  }
  if (IsOne(ratio)) {
    degrees = function == AngleFunction::Cosine ? 0.0 : 90.0;
    AddLine(way, line + " = 1");
    AddLine(way, "  " + std::string("α = "_cp437) + DegreesText(degrees));
    return degrees;
  }
  const std::string root = RootText(ratio);
  line += " = " + root;
  if (root.find(kRoot) != std::string::npos || root.find('/') != std::string::npos) line += " " + ApproxText(value);
  AddText(way, line, 6);
  const double radians = function == AngleFunction::Cosine ? std::acos(value) : std::asin(value);
  degrees = radians * 180.0 / std::numbers::pi;
  AddLine(way, "  " + std::string("α ≈ "_cp437) + DegreesText(degrees));
  return degrees;
}

std::string DegreesText(double degrees) { return exact::FixedText(degrees, 0, 3) + std::string("°"_cp437); }

std::string AngleResultLine(std::string_view label, double degrees) {
  // Comparing doubles for equality works because AddAngle returns the literal 90.0 for a right
  // angle instead of a computed value.
  return "  " + std::string(label) + std::string(degrees == 90.0 ? " α = "_cp437 : " α ≈ "_cp437) +
         DegreesText(degrees);
}

std::string ResultPointText(std::string_view name, const Vector& point, int n) {
  const std::string exact_text = VectorText(point, n);
  const std::string shown = ShownVectorText(point, n);
  std::string text = std::string(name) + exact_text;
  // The second form is added only where its text differs, so a point with short whole coordinates
  // is not written twice.
  if (shown != exact_text) text += " = " + shown;
  return text;
}

std::vector<size_t> ContradictionRows(const Elimination& elimination) {
  std::vector<size_t> rows;
  const size_t n = elimination.last.unknowns.size();
  for (size_t i = 0; i < elimination.last.rows.size(); ++i) {
    // A negative pivot column marks a row without a pivot, and index n is its right side. A row
    // reading 0 = 0 is left out, since it contradicts nothing.
    if (elimination.pivot_column[i] < 0 && !exact::IsZero(elimination.last.rows[i][n])) rows.push_back(i);
  }
  return rows;
}

Elimination AddSystemAndElimination(Way& way, const WaySystem& system) {
  AddSystem(way, system);
  AddHeading(way, "Elimination");
  Elimination elimination = AddElimination(way, system);
  // This heading is left open: the caller writes the decision below it from the elimination
  // returned.
  AddHeading(way, "Fallentscheidung");
  return elimination;
}

std::string ContradictionText(const Elimination& elimination) {
  // Needs at least one contradictory row, because front() on an empty vector is undefined. Callers
  // check ContradictionRows or know the case beforehand.
  const size_t row = ContradictionRows(elimination).front();
  const size_t right = elimination.last.unknowns.size();
  return "Zeile " + RowName(row) + " ist ein Widerspruch (0 = " + ExactText(elimination.last.rows[row][right]) + ")";
}

// Writes nothing when the cases agree. On true the note is already in the way, and the caller
// should add no further steps.
bool CaseDiffers(Way& way, IntersectionCase way_case, IntersectionCase result_case) {
  if (way_case == result_case) return false;
  AddHeading(way, "Hinweis");
  AddText(way,
          std::string("Die exakte Rechnung dieses Rechenwegs kommt hier zu einem anderen Fall als das Ergebnis auf dem "
                      "Bildschirm. Der Rechenweg kann diesen Fall nicht erklären und endet deshalb hier; "
                      "bitte die Eingaben prüfen."_cp437));
  return true;
}

// Stops at the first number without a fraction, so the note appears once however many there are.
// The pointers are followed without a check and must not be null. An equation's constant at index
// n is covered only if the n passed here counts it in.
bool InputsInexact(Way& way, const std::vector<const Vector*>& vectors, int n) {
  for (const Vector* v : vectors) {
    for (int i = 0; i < n; ++i) {
      if (exact::HasFraction((*v)[At(i)])) continue;
      AddHeading(way, "Hinweis");
      AddText(way,
              std::string(
                  "Einige Zahlen sind für eine exakte Rechnung zu groß und nur als Dezimalzahlen bekannt. "
                  "Der Rechenweg zeigt deshalb nur die Eingaben; das Ergebnis auf dem Bildschirm ist genähert."_cp437));
      return true;
    }
  }
  return false;
}

}  // namespace tasks
