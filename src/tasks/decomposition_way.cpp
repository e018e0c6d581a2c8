// The way of a decomposition along a basis: the Ansatz x = r∙a + s∙b
// (+ t∙c), its system by coordinates, the elimination, the coefficients and
// the decomposition; or why there is no unique one.
#include <array>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "tasks/way.h"

namespace tasks {
namespace {

// Place j here belongs to place j in the coefficient names and in the basis, so the dimension may
// be at most 3.
constexpr std::array<std::string_view, 3> kBasisNames = {"a", "b", "c"};
constexpr std::array<std::string_view, 3> kCoefficientNames = {"r", "s", "t"};

// For n = 2 this gives "x = r∙a + s∙b".
std::string AnsatzText(int n) {
  std::string text = "x = ";
  for (size_t j = 0; j < static_cast<size_t>(n); ++j) {
    if (j > 0) text += " + ";
    text += std::string(kCoefficientNames[j]) + std::string("∙"_cp437) + std::string(kBasisNames[j]);
  }
  return text;
}

// Why the system has no unique solution: a contradiction, or free unknowns.
void WriteNoUniqueSolution(Way& way, const Elimination& elimination) {
  // The contradiction is tested first because such a system also has too few steps, and the text
  // about infinitely many solutions would then be false.
  if (elimination.contradiction) {
    AddText(
        way,
        "Eine Zeile lautet 0 = c mit einer Zahl c, die nicht 0 ist: ein Widerspruch. Das System hat keine Lösung,"_cp437
        " x lässt sich nicht aus den Basisvektoren kombinieren."_cp437);
  } else {
    AddText(way,
            "Nicht jede Unbekannte steht am Anfang einer Stufe: das System hat unendlich viele"_cp437
            " Lösungen."_cp437);
  }
  AddText(way, "Die Basisvektoren sind linear abhängig; eine eindeutige Zerlegung gibt es nicht."_cp437);
}

void WriteDecomposition(Way& way, const std::vector<ExactNumber>& values, const std::vector<Vector>& basis, int n) {
  AddHeading(way, "Ergebnis"_cp437);
  std::string coefficients;
  std::string decomposition = "x = ";
  std::vector<std::string> factors;
  // One pass builds the list of coefficients, the decomposition and the factors for the check, so
  // all three keep the same order.
  for (size_t j = 0; j < values.size(); ++j) {
    coefficients += (j > 0 ? ",  " : "  ") + std::string(kCoefficientNames[j]) + " = " + ShownNumber(values[j]);
    decomposition += TermText(values[j], kBasisNames[j], j == 0, true);
    factors.push_back(FactorText(values[j]));
  }
  AddLine(way, coefficients);
  AddText(way, "Die Zerlegung:"_cp437);
  AddLine(way, "  " + decomposition);
  // The sum is computed from the coefficients and the basis, not copied from x.
  AddText(way,
          "Probe: " + CombinationOfVectors(factors, basis, n) + " = " +
              VectorText(LinearCombination(values, basis, n), n) + " = x",
          7);
}

}  // namespace

// Writes the whole way from the request alone and does its own elimination, without the matrix the
// task solved. The vector to decompose is read from index n, right behind the basis.
Way BuildDecompositionWay(const WayRequest& request) {
  Way way;
  way.title = WayTitle(request.kind);
  const int n = request.task.Dimension;
  std::vector<Vector> basis;
  basis.reserve(static_cast<size_t>(n));
  for (int j = 0; j < n; ++j) basis.push_back(request.task.FirstObject[static_cast<size_t>(j)]);
  const Vector& x = request.task.FirstObject[static_cast<size_t>(n)];
  AddHeading(way, "Gegeben"_cp437);
  for (size_t j = 0; j < basis.size(); ++j) {
    AddLine(way, "  " + std::string(kBasisNames[j]) + " = " + VectorText(basis[j], n));
  }
  AddLine(way, "  x = " + VectorText(x, n) + "  (der zu zerlegende Vektor)");
  AddHeading(way, "Ansatz"_cp437);
  AddText(way, "x als Linearkombination der Basisvektoren:"_cp437);
  AddLine(way, "  " + AnsatzText(n));
  const std::vector<std::string> unknowns(kCoefficientNames.begin(), kCoefficientNames.begin() + n);
  AddLine(way, "  " + VectorText(x, n) + " = " + CombinationOfVectors(unknowns, basis, n));
  AddHeading(way, "Gleichungssystem (eine Gleichung je Koordinate)"_cp437);
  // Basis vectors become columns: a = (1, 2), b = (3, 4) and x = (5, 6) give r + 3s = 5 and 2r +
  // 4s = 6.
  const WaySystem system = ColumnSystem(basis, x, n, unknowns);
  AddSystem(way, system);
  AddHeading(way, "Elimination"_cp437);
  // The line count shows whether the elimination wrote a step. If it did not, a sentence keeps the
  // heading from standing empty.
  const size_t before = way.lines.size();
  const Elimination elimination = AddElimination(way, system);
  if (way.lines.size() == before) AddText(way, "Das System hat schon Stufenform."_cp437);
  AddHeading(way, "Lösung"_cp437);
  // Must come before the back substitution, which gets an empty list of free values and so needs
  // every unknown to lead a step.
  if (elimination.contradiction || elimination.rank < n) {
    WriteNoUniqueSolution(way, elimination);
    return way;
  }
  AddText(way,
          "Jede Unbekannte steht am Anfang einer Stufe: die Lösung ist eindeutig. Von unten nach oben"_cp437
          " eingesetzt:"_cp437);
  const std::vector<ExactNumber> values = AddBackSubstitution(way, elimination, {});
  WriteDecomposition(way, values, basis, n);
  return way;
}

}  // namespace tasks
