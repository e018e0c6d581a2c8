// The ways of linear dependence and of the decomposition, checked
// independently: random tasks typed into the whole program, the way read
// back from its pages, every system judged on GMP rationals against the
// inputs, every elimination step as a row operation, the case decision
// against the last system and the truth, the final values against the
// truth and the result screen.
//
// VEKRAUM_WAY_CASES=N sets the cases per task (default 300).
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "e2e/random_tasks_exact.h"
#include "e2e/random_tasks_oracle.h"
#include "e2e/random_tasks_screen.h"
#include "e2e/way_checker.h"

namespace {

using random_tasks::QVec;
using way_check::ParsedSystem;

constexpr int kDefaultCases = 300;
constexpr int kPages = 4;

int CaseCount() {
  const char* text = std::getenv("VEKRAUM_WAY_CASES");
  return text != nullptr && *text != '\0' ? std::atoi(text) : kDefaultCases;
}

struct Rng {
  std::mt19937_64 engine{21};
  int64_t Int(int64_t low, int64_t high) {
    return low + static_cast<int64_t>(engine() % static_cast<uint64_t>(high - low + 1));
  }
  // Mostly small whole numbers, some fractions and zeros.
  mpq_class Number() {
    const int64_t kind = Int(0, 9);
    if (kind < 2) return 0;
    if (kind < 7) return mpq_class(Int(-6, 6));
    mpq_class q(Int(-12, 12), Int(2, 9));
    q.canonicalize();
    return q;
  }
  QVec Vector(int n) {
    QVec v;
    for (int i = 0; i < n; ++i) v.push_back(Number());
    return v;
  }
};

// A set of vectors built in one of the positions the way must explain.
std::vector<QVec> DependenceVectors(Rng& rng, int n, int count) {
  std::vector<QVec> vectors;
  for (int j = 0; j < count; ++j) vectors.push_back(rng.Vector(n));
  switch (rng.Int(0, 5)) {
    case 0:  // the last a combination of the others
      vectors.back() = random_tasks::Scale(rng.Number(), vectors[0]);
      if (count == 3) vectors.back() = random_tasks::Add(vectors.back(), random_tasks::Scale(rng.Number(), vectors[1]));
      break;
    case 1:  // two of them collinear
      vectors[1] = random_tasks::Scale(mpq_class(rng.Int(-3, 3)), vectors[0]);
      break;
    case 2:  // a zero vector
      vectors[static_cast<size_t>(rng.Int(0, count - 1))] = random_tasks::ZeroVec(n);
      break;
    case 3:  // first components zero: the elimination must swap rows
      for (QVec& v : vectors) v[0] = 0;
      break;
    default: break;
  }
  return vectors;
}

std::string CaseKeys(int task, int n, const std::vector<QVec>& groups) {
  random_tasks::Case c;
  c.task = task;
  c.dimension = n;
  for (const QVec& g : groups) c.groups.push_back({g, false});
  return random_tasks::KeyScript(c, false);
}

std::vector<std::vector<mpq_class>> ColumnRows(const std::vector<QVec>& columns, const QVec& right) {
  std::vector<std::vector<mpq_class>> rows;
  for (size_t i = 0; i < right.size(); ++i) {
    std::vector<mpq_class> row;
    for (const QVec& column : columns) row.push_back(column[i]);
    row.push_back(right[i]);
    rows.push_back(row);
  }
  return rows;
}

const std::vector<std::string> kUnknowns = {"r", "s", "t"};

std::vector<std::string> Unknowns(size_t count) {
  return {kUnknowns.begin(), kUnknowns.begin() + static_cast<long>(count)};
}

// The systems of the way: the first matches the inputs, each step is a row operation.
std::string CheckSystems(const way_check::ShownWay& way, const std::vector<QVec>& columns, const QVec& right,
                         std::vector<ParsedSystem>& systems) {
  if (!way.problem.empty()) return way.problem;
  systems = way_check::ParseSystems(way.lines);
  if (systems.empty()) return "no system";
  std::string problem = way_check::CheckRows(systems[0], Unknowns(columns.size()), ColumnRows(columns, right));
  if (problem.empty()) problem = way_check::CheckSteps(systems);
  return problem;
}

// The rank of the last system and whether it has a row 0 = c, c ≠ 0, read from it.
struct Decision {
  int rank = 0;
  bool contradiction = false;
};

Decision DecisionOf(const ParsedSystem& last, size_t unknowns) {
  Decision d;
  std::vector<std::vector<mpq_class>> rows;
  for (const auto& row : last.rows) {
    const auto v = way_check::RowVector(row, Unknowns(unknowns));
    const bool zero_left = std::all_of(v.begin(), v.end() - 1, [](const mpq_class& q) { return q == 0; });
    if (zero_left && v.back() != 0) d.contradiction = true;
    rows.emplace_back(v.begin(), v.end() - 1);
  }
  d.rank = way_check::Rank(rows);
  return d;
}

std::string CheckDependence(const std::vector<QVec>& vectors, const way_check::ShownWay& way) {
  const int n = static_cast<int>(vectors[0].size());
  std::vector<ParsedSystem> systems;
  std::string problem = CheckSystems(way, vectors, random_tasks::ZeroVec(n), systems);
  if (!problem.empty()) return problem;
  const int truth = random_tasks::Rank(vectors);
  const Decision decision = DecisionOf(systems.back(), vectors.size());
  const bool independent = truth == static_cast<int>(vectors.size());
  if (decision.rank != truth || decision.contradiction) return "the last system does not show the rank";
  const std::string verdict =
      independent ? "Die Vektoren sind linear unabhängig." : "Die Vektoren sind linear abhängig.";
  if (way_check::LineStartingWith(way.lines, verdict).empty()) return "no verdict '" + verdict + "'";
  if (way.result_screen.find(verdict.substr(0, verdict.size() - 1)) == std::string::npos) {
    return "the result screen says otherwise";
  }
  if (independent) return "";
  // The non-trivial solution solves the Ansatz, and the relation holds.
  const auto solution = way_check::Assignments(way_check::LineStartingWith(way.lines, "Nicht-triviale Lösung:"));
  if (solution.size() != vectors.size()) return "no non-trivial solution";
  QVec sum = random_tasks::ZeroVec(n);
  bool all_zero = true;
  for (size_t j = 0; j < vectors.size(); ++j) {
    const auto value = way_check::ParseRational(solution[j].second);
    if (!value || solution[j].first != kUnknowns[j]) return "cannot read the solution";
    all_zero = all_zero && *value == 0;
    sum = random_tasks::Add(sum, random_tasks::Scale(*value, vectors[j]));
  }
  if (all_zero || !random_tasks::IsZero(sum)) return "the non-trivial solution is wrong";
  return "";
}

// The decomposition's coefficients: equal to the exact solution and to the result screen's.
std::string CheckDecomposition(const std::vector<QVec>& basis, const QVec& x, const way_check::ShownWay& way) {
  std::vector<ParsedSystem> systems;
  std::string problem = CheckSystems(way, basis, x, systems);
  if (!problem.empty()) return problem;
  const auto truth = random_tasks::SolveSquare(basis, x);
  if (!truth) return "test error: dependent basis";
  const Decision decision = DecisionOf(systems.back(), basis.size());
  if (decision.rank != static_cast<int>(basis.size())) return "the last system does not have full rank";
  const auto values = way_check::Assignments(way_check::LineStartingWith(way.lines, "r = "));
  if (values.size() != basis.size()) return "no coefficients";
  const random_tasks::Screen screen = random_tasks::ReadScreen(way.result_screen);
  const std::string middle = random_tasks::ToUtf8(random_tasks::Row(screen, 16 + static_cast<int>(basis.size()) - 1));
  for (size_t j = 0; j < basis.size(); ++j) {
    const std::string& text = values[j].second;
    problem = random_tasks::CheckNumber(text, (*truth)[j], random_tasks::Display::kFractions);
    if (!problem.empty()) return kUnknowns[j] + ": " + problem;
    std::string on_screen = text + "∙";
    if (j > 0) on_screen = text.front() == '-' ? "- " + text.substr(1) + "∙" : "+ " + text + "∙";
    // The result screen writes a zero after the first as "- 0".
    if (j > 0 && text == "0") on_screen = "- 0∙";
    if (middle.find(on_screen) == std::string::npos)
      return kUnknowns[j] + " = " + text + " is not on the result screen";
  }
  return "";
}

TEST(WayVectorTasksE2E, RandomDependenceWaysCheckOut) {
  Rng rng;
  int failures = 0;
  for (int i = 0; i < CaseCount(); ++i) {
    const int n = rng.Int(0, 2) == 0 ? 2 : 3;
    const int count = n == 2 ? 2 : static_cast<int>(rng.Int(2, 3));
    const std::vector<QVec> vectors = DependenceVectors(rng, n, count);
    const std::string keys = CaseKeys(1, n, vectors);
    const std::string problem = CheckDependence(vectors, way_check::RunAndReadWay(keys, kPages));
    if (!problem.empty() && ++failures <= 5) ADD_FAILURE() << keys << ": " << problem;
  }
  EXPECT_EQ(failures, 0);
}

TEST(WayVectorTasksE2E, RandomDecompositionWaysCheckOut) {
  Rng rng;
  int failures = 0;
  for (int i = 0; i < CaseCount(); ++i) {
    const int n = rng.Int(0, 2) == 0 ? 2 : 3;
    std::vector<QVec> basis;
    do {
      basis.clear();
      for (int j = 0; j < n; ++j) basis.push_back(rng.Vector(n));
      if (rng.Int(0, 3) == 0) {
        for (QVec& v : basis) v[0] = 0;
        basis[static_cast<size_t>(n - 1)][0] = rng.Int(1, 3);
      }
    } while (random_tasks::Rank(basis) < n);
    const QVec x = rng.Vector(n);
    std::vector<QVec> groups = basis;
    groups.push_back(x);
    const std::string keys = CaseKeys(2, n, groups);
    const std::string problem = CheckDecomposition(basis, x, way_check::RunAndReadWay(keys, kPages));
    if (!problem.empty() && ++failures <= 5) ADD_FAILURE() << keys << ": " << problem;
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
