// The way of linear dependence: the Ansatz r∙a + s∙b (+ t∙c) = 0, its system
// by coordinates, the elimination, and either only the trivial solution or
// a non-trivial one with the relation between the vectors.
#include <array>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "tasks/way.h"

namespace tasks {
namespace {

// Vector j belongs to coefficient j, and both tables end at three, so counts above 3 would read
// past them.
constexpr std::array<std::string_view, 3> kVectorNames = {"a", "b", "c"};
constexpr std::array<std::string_view, 3> kCoefficientNames = {"r", "s", "t"};

// Copies the first `count` names into strings, the form in which CombinationOfVectors and
// ColumnSystem are given them.
std::vector<std::string> Names(const std::array<std::string_view, 3>& names, int count) {
  return {names.begin(), names.begin() + count};
}

void WriteGiven(Way& way, const std::vector<Vector>& vectors, int n) {
  AddHeading(way, "Gegeben"_cp437);
  for (size_t j = 0; j < vectors.size(); ++j) {
    AddLine(way, "  " + std::string(kVectorNames[j]) + " = " + VectorText(vectors[j], n));
  }
}

// "r = s = t = 0".
std::string ZerosText(int count) {
  // Each name brings its own " = ", so the closing 0 completes the chain for two names as for
  // three.
  std::string zeros;
  for (int j = 0; j < count; ++j) zeros += std::string(kCoefficientNames[static_cast<size_t>(j)]) + " = ";
  return zeros + "0";
}

std::string AnsatzText(int count) {
  std::string text;
  for (int j = 0; j < count; ++j) {
    const auto k = static_cast<size_t>(j);
    if (j > 0) text += " + ";
    text += std::string(kCoefficientNames[k]) + std::string("∙"_cp437) + std::string(kVectorNames[k]);
  }
  return text;
}

// The free values of a non-trivial solution in whole numbers: the first free
// unknown takes the smallest value that clears every denominator, the others 0.
std::vector<ExactNumber> WholeFreeValues(const Elimination& elimination) {
  // Solves once with the first free unknown at 1 and collects the denominators. If that gives r =
  // 1/2, s = -2/3, t = 1, the common multiple is 6, and t = 6 then gives r = 3, s = -4. Scaling is
  // allowed because all right sides are 0.
  const std::vector<int> free = FreeColumns(elimination);
  std::vector<ExactNumber> chosen(free.size(), WayNumber(0));
  if (chosen.empty()) return chosen;
  chosen[0] = WayNumber(1);
  // Takes the lines of this trial run and is thrown away; only the values count, and the reader
  // sees the substitution once, with the final numbers.
  Way scratch;
  exact::WideInt multiple = 1;
  for (const ExactNumber& value : AddBackSubstitution(scratch, elimination, chosen)) {
    // A value without a fraction has no denominator to clear, so the free unknown stays 1.
    if (!exact::HasFraction(value)) return chosen;
    const exact::WideInt next = exact::Lcm(multiple, value.denominator);
    // A multiple of 0 would turn the solution into the trivial one, so 1 is kept here too.
    if (next == exact::WideInt(0)) return chosen;
    multiple = next;
  }
  chosen[0] = exact::MakeFraction(multiple, exact::WideInt(1));
  return chosen;
}

// "c = -1∙a + 2∙b" from a non-trivial solution: the vector of the first free
// unknown, by the others.
void WriteRelation(Way& way, const std::vector<ExactNumber>& values, const std::vector<Vector>& vectors, int n,
                   int solved) {
  // `solved` counts from 0 and must name an unknown whose value is not 0, since the others are
  // divided by it. The first free unknown qualifies: WholeFreeValues gives it 1 or a larger
  // multiple.
  const auto f = static_cast<size_t>(solved);
  std::string relation = std::string(kVectorNames[f]) + " = ";
  std::vector<ExactNumber> coefficients;
  std::vector<Vector> others;
  bool first = true;
  for (size_t j = 0; j < values.size(); ++j) {
    if (j == f || exact::IsZero(values[j])) continue;
    // Moving a term to the other side changes its sign: r = 1, s = -2, t = 1 solved for c gives
    // -1/1 = -1 for a and 2/1 = 2 for b.
    const ExactNumber k = WayQuotient(exact::Negated(values[j]), values[f]);
    relation += TermText(k, kVectorNames[j], first, true);
    coefficients.push_back(k);
    others.push_back(vectors[j]);
    first = false;
  }
  // No other vector takes part, so the value times this vector is 0, and as the value is not 0 the
  // vector itself must be.
  if (first) {
    AddText(way, "Also ist " + std::string(kVectorNames[f]) + " = " + VectorText(vectors[f], n) + " der Nullvektor.");
    return;
  }
  AddText(way, "Die Beziehung zwischen den Vektoren:"_cp437);
  AddLine(way, "  " + relation);
  std::vector<std::string> shown;
  shown.reserve(coefficients.size());
  for (const ExactNumber& k : coefficients) shown.push_back(FactorText(k));
  // `shown` and `others` run in step and leave out the vectors with coefficient 0. The sum is
  // computed anew, so the line really tests the relation.
  AddText(way,
          "Probe: " + CombinationOfVectors(shown, others, n) + " = " +
              VectorText(LinearCombination(coefficients, others, n), n) + " = " + std::string(kVectorNames[f]),
          7);
}

void WriteSolutions(Way& way, const Elimination& elimination, const std::vector<Vector>& vectors, int n) {
  const int count = static_cast<int>(vectors.size());
  AddHeading(way, "Lösung"_cp437);
  // With right sides of 0 the system always has the trivial solution, so the rank alone decides
  // and no contradiction needs a test.
  if (elimination.rank == count) {
    AddText(way,
            std::string("Jede Unbekannte steht am Anfang einer Stufe, alle rechten Seiten sind 0: von unten"
                        " nach oben eingesetzt ist jede Unbekannte 0. Das System hat nur die triviale Lösung "_cp437) +
                ZerosText(count) + ".");
    AddBlank(way);
    AddText(way, "Die Vektoren sind linear unabhängig."_cp437);
    return;
  }
  // The rank is below the count here, so at least one column is free and free.front() below has an
  // element.
  const std::vector<int> free = FreeColumns(elimination);
  AddText(way, "Nicht jede Unbekannte steht am Anfang einer Stufe: es gibt Lösungen außer der trivialen."_cp437);
  // For a = (1, 2) and b = (2, 4) the system leaves s free; s = 1 gives r = -2, and the relation
  // becomes b = 2∙a.
  const std::vector<ExactNumber> values = AddBackSubstitution(way, elimination, WholeFreeValues(elimination));
  constexpr std::string_view kSolutionLabel = "Nicht-triviale Lösung: "_cp437;
  std::string solution(kSolutionLabel);
  for (size_t j = 0; j < values.size(); ++j) {
    solution += (j > 0 ? ", " : "") + std::string(kCoefficientNames[j]) + " = " + ExactText(values[j]);
  }
  AddText(way, solution);
  std::string combination = "  ";
  for (size_t j = 0; j < values.size(); ++j) combination += TermText(values[j], kVectorNames[j], j == 0, true);
  AddLine(way, combination + " = 0");
  WriteRelation(way, values, vectors, n, free.front());
  AddBlank(way);
  AddText(way, "Die Vektoren sind linear abhängig."_cp437);
}

}  // namespace

// Builds the way in the order it is read: the vectors, the Ansatz, the system, the elimination and
// the verdict. It works on copies of the request's vectors and leaves the request unchanged.
Way BuildDependenceWay(const WayRequest& request) {
  Way way;
  way.title = WayTitle(request.kind);
  const int n = request.task.Dimension;
  // Any other count falls back to 2, which keeps the name tables and the vector block within their
  // bounds.
  const int count = request.count >= 2 && request.count <= 3 ? request.count : 2;
  std::vector<Vector> vectors;
  vectors.reserve(static_cast<size_t>(count));
  for (int j = 0; j < count; ++j) vectors.push_back(request.task.FirstObject[static_cast<size_t>(j)]);
  WriteGiven(way, vectors, n);
  AddHeading(way, "Ansatz"_cp437);
  AddText(way, "Die Vektoren sind linear unabhängig, wenn"_cp437);
  AddLine(way, "  " + AnsatzText(count) + " = 0  (Nullvektor)");
  AddText(way, std::string("nur für "_cp437) + ZerosText(count) + " gilt.");
  // The zero vector serves twice: as the text on the right of the equation and as the right side
  // of the system, which makes it homogeneous.
  Vector zero{};
  for (auto& x : zero) x = WayNumber(0);
  AddLine(way, "  " + CombinationOfVectors(Names(kCoefficientNames, count), vectors, n) + " = " + VectorText(zero, n));
  AddHeading(way, "Gleichungssystem (eine Gleichung je Koordinate)"_cp437);
  const WaySystem system = ColumnSystem(vectors, zero, n, Names(kCoefficientNames, count));
  AddSystem(way, system);
  AddHeading(way, "Elimination"_cp437);
  // If no line is added below, the system was in echelon form from the start, and a sentence says
  // so under the heading.
  const size_t before = way.lines.size();
  const Elimination elimination = AddElimination(way, system);
  if (way.lines.size() == before) AddText(way, "Das System hat schon Stufenform."_cp437);
  WriteSolutions(way, elimination, vectors, n);
  return way;
}

}  // namespace tasks
