// The ways of two lines, of a line and a plane and of two planes, checked
// independently: random tasks of every kind and case (the random tasks of
// the result tests, in every form) typed into the whole program, the way
// read back from its pages and judged on GMP rationals: the first system
// against the inputs, every elimination step as a row operation, the case
// decision against the last system and the exact geometry, the final
// values against the exact geometry and the result screen.
//
// VEKRAUM_WAY_CASES=N sets the cases per kind (default 250).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <optional>
#include <thread>

#include "e2e/random_tasks_cases.h"
#include "e2e/random_tasks_exact.h"
#include "e2e/random_tasks_oracle.h"
#include "e2e/random_tasks_screen.h"
#include "e2e/way_checker.h"

namespace {

using random_tasks::Case;
using random_tasks::Expected;
using random_tasks::QVec;
using random_tasks::Screen;
using way_check::ParsedSystem;

constexpr int kDefaultCases = 250;
// Snapshots taken of each way; CheckCase passes this to RunAndReadWay, so it bounds the length of
// way that can be read back.
constexpr int kPages = 8;
constexpr int kThreads = 2;
// Caps only the detailed failure messages; CheckKind still counts the failures beyond it.
constexpr int kReported = 5;
// One case in this many is also checked with "Z" pressed on its result.
constexpr int kShareAfterZ = 5;

// Unset and empty both give the default. With 0 the random cases drop out and CheckKind is left
// with the hand-built large ones.
int CaseCount() {
  const char* text = std::getenv("VEKRAUM_WAY_CASES");
  return text != nullptr && *text != '\0' ? std::atoi(text) : kDefaultCases;
}

// ---- Reading the way ----

std::string Trimmed(const std::string& text) {
  // Cuts leading blanks only; a line of nothing but blanks becomes "".
  const size_t begin = text.find_first_not_of(' ');
  return begin == std::string::npos ? std::string() : text.substr(begin);
}

// The lines of the part under a heading, up to the next blank line; a line
// broken for its length (its rest indented further) is joined again.
std::vector<std::string> Part(const std::vector<std::string>& lines, const std::string& heading) {
  std::vector<std::string> part;
  size_t i = 0;
  while (i < lines.size() && lines[i] != heading) ++i;
  // The first ++i steps over the heading. If the heading was not found, i already equals
  // lines.size() and the loop does not start, so a missing part and an empty one both come back as
  // an empty vector.
  for (++i; i < lines.size() && !lines[i].empty(); ++i) {
    // An indent of up to two blanks starts a new entry, a deeper one continues the entry before: "
    // d = 3" has its first character at index 2 and is new, "    + 5" at index 4 is a
    // continuation. The first line under the heading is always an entry of its own, however deep
    // it stands.
    const bool continued = !part.empty() && lines[i].find_first_not_of(' ') > 2;
    if (continued) {
      // The gap is worked out from the raw line before, not from the joined text, since that is
      // where the break happened.
      part.back() += way_check::ContinuationGap(lines[i - 1], Trimmed(lines[i])) + Trimmed(lines[i]);
    } else {
      part.push_back(Trimmed(lines[i]));
    }
  }
  return part;
}

// The blank after each line lets a search find a phrase whose words stand on two neighbouring
// lines.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + " ";
  return text;
}

// All or nothing: one unreadable text makes the whole tuple unreadable, so a caller never gets a
// vector shorter than the texts it passed.
std::optional<QVec> Rationals(const std::vector<std::string>& texts) {
  QVec values;
  for (const std::string& text : texts) {
    const std::optional<mpq_class> value = way_check::ParseRational(text);
    if (!value) return std::nullopt;
    values.push_back(*value);
  }
  return values;
}

// A point "F(1 │ 2 │ 3)" of the result part, exact, and as shown: the
// tuple after " = " where the screen shows it otherwise.
struct WayPoint {
  QVec exact;
  std::vector<std::string> texts;  // as written, exact or (after "Z") decimals
  std::vector<std::string> shown;
};

// Works on UTF-32 so that positions count characters, not bytes. The label includes the opening
// bracket and may be more than a point's name, as in "k∙(" for a direction; n is the number of
// coordinates expected.
std::optional<WayPoint> PointOf(const std::string& text, const std::u32string& label, int n) {
  const std::u32string line = random_tasks::FromUtf8(text);
  const auto exact = random_tasks::PointAfter(line, label, n);
  if (!exact) return std::nullopt;
  const std::optional<QVec> values = Rationals(*exact);
  if (!values) return std::nullopt;
  const size_t at = line.find(label);
  const size_t close = line.find(U')', at);
  const std::u32string rest = line.substr(close + 1);
  // Only a tuple that follows the closing bracket directly counts as the shown one. Once " = (" is
  // there it must be readable too, or the whole point is refused.
  const auto shown = rest.starts_with(U" = (") ? random_tasks::PointAfter(rest, U" = (", n) : exact;
  if (!shown) return std::nullopt;
  return WayPoint{*values, *exact, *shown};
}

// The square of a root text: "3", "1/3", "√14", "√14/2", "3∙√2", "2/3∙√5".
std::optional<mpq_class> SquareOfRoot(const std::string& text) {
  const std::string root = "√";
  // Without a root sign the text is a plain rational: "1/3" gives 1/9. Working with squares keeps
  // the comparison rational, as a root such as √14 has no exact mpq value.
  const size_t at = text.find(root);
  if (at == std::string::npos) {
    const std::optional<mpq_class> value = way_check::ParseRational(text);
    if (!value) return std::nullopt;
    return *value * *value;
  }
  mpq_class factor = 1;
  if (at > 0) {
    const std::string dot = "∙";
    // Whatever stands before the root must end in the dot. The position and dot.size() both count
    // bytes, as the dot takes several in UTF-8.
    if (at < dot.size() || text.compare(at - dot.size(), dot.size(), dot) != 0) return std::nullopt;
    const std::optional<mpq_class> value = way_check::ParseRational(text.substr(0, at - dot.size()));
    if (!value) return std::nullopt;
    factor = *value;
  }
  const std::string radicand = text.substr(at + root.size());
  // A slash after the radicand divides the root, not the number under it, so the divisor is
  // squared as well: "√14/2" gives 14/4 = 7/2. With a factor in front, "2/3∙√5" gives 4/9 ∙ 5 =
  // 20/9.
  const size_t slash = radicand.find('/');
  const std::optional<mpq_class> inside = way_check::ParseRational(radicand.substr(0, slash));
  if (!inside) return std::nullopt;
  mpq_class square = factor * factor * *inside;
  if (slash != std::string::npos) {
    const std::optional<mpq_class> below = way_check::ParseRational(radicand.substr(slash + 1));
    if (!below || *below == 0) return std::nullopt;
    square /= *below * *below;
  }
  return square;
}

// "" when the texts of the result screen show the way's exact values (as
// fractions, or as decimals where the screen has no room for them).
std::string SameNumbers(const std::vector<std::string>& shown, const QVec& exact) {
  if (shown.size() != exact.size()) return "has " + std::to_string(shown.size()) + " numbers";
  for (size_t i = 0; i < shown.size(); ++i) {
    const std::string problem = random_tasks::CheckNumber(shown[i], exact[i], random_tasks::Display::kCompact);
    if (!problem.empty()) return "'" + shown[i] + "': " + problem;
  }
  return "";
}

// ---- The systems ----

// The systems in runs of the same number of rows: each run is one system and its elimination.
std::vector<std::vector<ParsedSystem>> Runs(const std::vector<ParsedSystem>& systems) {
  std::vector<std::vector<ParsedSystem>> runs;
  for (const ParsedSystem& s : systems) {
    // A change in the number of rows starts a new run: systems of 3, 3, 2 and 2 rows make two
    // runs. A run gets its first system at once, so none is ever empty and callers may take its
    // front and back.
    if (runs.empty() || runs.back().back().rows.size() != s.rows.size()) runs.emplace_back();
    runs.back().push_back(s);
  }
  return runs;
}

// True when a is b times a factor other than 0, so both stand for the same equation: (2, 4, 6) and
// (1, 2, 3) with factor 2. A zero row matches only a zero row, since scaling by 0 would lose the
// equation.
bool Proportional(const QVec& a, const QVec& b) {
  if (a.size() != b.size()) return false;
  if (random_tasks::IsZero(b)) return random_tasks::IsZero(a);
  size_t k = 0;
  while (b[k] == 0) ++k;
  // b is not zero here, so the search for k has stopped inside the vector and the division is
  // defined.
  const mpq_class factor = a[k] / b[k];
  return factor != 0 && random_tasks::Scale(factor, b) == a;
}

// Looser than way_check::CheckRows: the way may multiply an equation through, for example to clear
// fractions, but the rows must keep their order and number.
std::string CheckProportionalRows(const ParsedSystem& system, const std::vector<std::string>& unknowns,
                                  const std::vector<QVec>& rows) {
  if (system.rows.size() != rows.size()) return "the first system has " + std::to_string(system.rows.size()) + " rows";
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!Proportional(way_check::RowVector(system.rows[i], unknowns), rows[i])) {
      return "row " + std::to_string(i + 1) + " of the first system is no equation of the object typed";
    }
  }
  return "";
}

// What the last system of an elimination says. The rank is that of the coefficients alone, while
// first_row keeps the right side as its last entry.
struct Decision {
  int rank = 0;
  bool contradiction = false;
  QVec first_row;
};

Decision DecisionOf(const ParsedSystem& last, const std::vector<std::string>& unknowns) {
  Decision d;
  std::vector<std::vector<mpq_class>> rows;
  for (const auto& row : last.rows) {
    const std::vector<mpq_class> v = way_check::RowVector(row, unknowns);
    if (d.first_row.empty()) d.first_row = v;
    // A row such as (0, 0 | 3) reads 0 = 3 and has no solution; (0, 0 | 0) says nothing and is no
    // contradiction.
    const bool zero_left = std::all_of(v.begin(), v.end() - 1, [](const mpq_class& q) { return q == 0; });
    if (zero_left && v.back() != 0) d.contradiction = true;
    // The right side is dropped before the rank is taken, so a contradictory row does not raise
    // it.
    rows.emplace_back(v.begin(), v.end() - 1);
  }
  d.rank = way_check::Rank(rows);
  return d;
}

// ---- One case ----

const QVec& Group(const Case& c, size_t i) { return c.groups[i].values; }

// The point of a point case and the objects' vectors as typed.
size_t LineGroupOfTask4(const Case& c) {
  // The plane is typed first and takes three groups in vector form, one in coordinate form and two
  // otherwise. The result is the index of the line's point; its direction is the group after it.
  return c.form == random_tasks::Form::kVector ? 3 : c.form == random_tasks::Form::kCoordinate ? 1 : 2;
}

// Valid only for the outcome "point", where the second object has shrunk to the point it was
// entered with.
QVec PointOfPointCase(const Case& c) {
  if (c.task == 3 && c.dimension == 3) return Group(c, 2);
  if (c.task == 4) return Group(c, LineGroupOfTask4(c));
  // The second object's first group: after one equation or one vector form.
  const size_t first_groups = c.form == random_tasks::Form::kNormal ? 2 : c.dimension == 2 ? 2 : 3;
  return Group(c, first_groups);
}

// The case the last system decides, in the oracle's words.
std::string DecidedOutcome(const Case& c, const Decision& d) {
  // The single row reads a∙t = b. A coefficient other than 0 gives one t and so a piercing point;
  // 0 = 0 holds for every t, and 0 = b for none. This relies on MainUnknowns naming just "t" for
  // the task.
  if (c.task == 4) {
    if (d.first_row[0] != 0) return "piercing";
    return d.first_row[1] == 0 ? "contained" : "parallel";
  }
  if (d.contradiction) {
    if (c.task == 3 && c.dimension == 3) {
      // Lines in space without a common point can be parallel or skew; the typed directions settle
      // it, with rank 1 meaning that one is a multiple of the other.
      return random_tasks::Rank({Group(c, 1), Group(c, 3)}) == 1 ? "parallel" : "skew";
    }
    return "parallel";
  }
  // Without a contradiction two independent rows mean a proper intersection, a point or for two
  // planes a line; fewer mean that the second object adds no condition.
  return d.rank == 2 ? "intersecting" : "identical";
}

// Pairs the oracle's outcome with the German words of the way. The words of one entry must not
// turn up in the decision text of another: a skew case whose text also said "parallel" would fail
// in CheckVerdict.
const std::vector<std::pair<std::string, std::string>> kVerdicts = {
    {"intersecting", "schneiden sich"},
    {"skew", "windschief"},
    {"parallel", "parallel"},
    {"identical", "fallen zusammen"},
    {"contained", "enthält die Gerade"},
    {"piercing", "durchstößt"},
};

// The way's own words for the case name it and no other.
std::string CheckVerdict(const std::vector<std::string>& lines, const std::string& outcome) {
  const std::string text = Joined(Part(lines, "Fallentscheidung"));
  for (const auto& [name, words] : kVerdicts) {
    const bool said = text.find(words) != std::string::npos;
    // Catches both errors at once, a wrong verdict that is said and the right one that is not. If
    // the decision part is missing the text is empty and the right verdict counts as lacking.
    if (said != (name == outcome))
      return std::string(said ? "the decision says '" : "the decision lacks '") + words + "'";
  }
  return "";
}

// The first system of the main run: the inputs put in.
std::string CheckFirstSystem(const Case& c, const ParsedSystem& first, const std::vector<std::string>& unknowns,
                             const std::vector<std::string>& lines) {
  if (c.task == 3 && c.dimension == 3) {
    const QVec &p = Group(c, 0), &u = Group(c, 1), &q = Group(c, 2), &v = Group(c, 3);
    // The point case: the foot of the perpendicular from q satisfies u∙(p + s∙u - q) = 0, that is
    // |u|²∙s = u∙(q - p). With p = (1, 2, 3), u = (1, 0, 1) and q = (3, 1, 0) the row is 2s = -1.
    if (unknowns.size() == 1) {
      return way_check::CheckRows(first, unknowns,
                                  {{random_tasks::Dot(u, u), random_tasks::Dot(u, random_tasks::Sub(q, p))}});
    }
    std::vector<std::vector<mpq_class>> rows;
    // Setting p + s∙u = q + t∙v and sorting gives s∙u - t∙v = q - p, one row per coordinate; hence
    // the minus in the second column. The comparison is exact, as these rows are the inputs merely
    // put in.
    for (size_t i = 0; i < 3; ++i) rows.push_back({u[i], -v[i], q[i] - p[i]});
    return way_check::CheckRows(first, unknowns, rows);
  }
  const std::optional<QVec> e1 = random_tasks::TypedEquation(c, 0);
  if (!e1) return "test error: no first object";
  const size_t n = static_cast<size_t>(c.dimension);
  // A typed equation holds the n coefficients first and the right side last, so the first n
  // entries are the normal and e1->back() is c.
  const QVec normal(e1->begin(), e1->begin() + static_cast<long>(n));
  if (unknowns == std::vector<std::string>{"k"}) {
    // The perpendicular line x = Q + k∙n' with n' = λ∙n: λ²∙|n|²∙k = λ∙(c - n∙Q).
    const std::optional<WayPoint> along = PointOf(Joined(Part(lines, "Lotfußpunkt")), U"k∙(", c.dimension);
    if (!along || !Proportional(along->exact, normal)) return "the perpendicular is not along the normal";
    // The check above makes the factor nonzero, so a component that is not 0 in n' is not 0 in n
    // either and can be divided by.
    const mpq_class lambda = along->exact[0] != 0   ? along->exact[0] / normal[0]
                             : along->exact[1] != 0 ? along->exact[1] / normal[1]
                                                    : along->exact[2] / normal[2];
    const QVec q = PointOfPointCase(c);
    // For n = n' = (1, 2, 2), c = 11 and Q = (3, 3, 3) the row is 9k = 11 - 15 = -4. Had the way
    // used n' = (2, 4, 4), λ = 2 would make it 36k = -8.
    return way_check::CheckRows(
        first, unknowns,
        {{random_tasks::Dot(along->exact, along->exact), lambda * (e1->back() - random_tasks::Dot(normal, q))}});
  }
  if (c.task == 4) {
    const size_t line = LineGroupOfTask4(c);
    const QVec &q = Group(c, line), &v = Group(c, line + 1);
    // Putting x = q + t∙v into n∙x = c gives (n∙v)∙t = c - n∙q. For x + y + z = 3 with q = (1, 1,
    // 1) and v = (1, -1, 0) that is 0 = 0, and the way must then show a zero row too.
    return CheckProportionalRows(first, unknowns,
                                 {{random_tasks::Dot(normal, v), e1->back() - random_tasks::Dot(normal, q)}});
  }
  const std::optional<QVec> e2 = random_tasks::TypedEquation(c, 1);
  if (!e2) return "test error: no second object";
  // Two planes, or two lines in the plane: the two equations themselves are the system, in the
  // order typed.
  return CheckProportionalRows(first, unknowns, {*e1, *e2});
}

// The names must match those in the way's systems, and their order fixes the columns that
// CheckFirstSystem and DecisionOf work with. "invalid" has no unknowns and is handled before this
// is called.
std::vector<std::string> MainUnknowns(const Case& c, const std::string& outcome) {
  if (outcome == "point")
    return c.task == 3 && c.dimension == 3 ? std::vector<std::string>{"s"} : std::vector<std::string>{"k"};
  if (c.task == 3) return c.dimension == 3 ? std::vector<std::string>{"s", "t"} : std::vector<std::string>{"x", "y"};
  if (c.task == 4) return {"t"};
  return {"x", "y", "z"};
}

std::string CheckSystems(const Case& c, const std::string& outcome, const std::vector<std::string>& lines) {
  const std::vector<ParsedSystem> systems = way_check::ParseSystems(lines);
  if (outcome == "invalid") return systems.empty() ? "" : "a system for an invalid input";
  if (systems.empty()) return "no system";
  const auto runs = Runs(systems);
  // Steps are judged within a run only, since a system of another size does not follow from the
  // one before by row operations.
  for (const auto& run : runs) {
    const std::string problem = way_check::CheckSteps(run);
    if (!problem.empty()) return problem;
  }
  const std::vector<std::string> unknowns = MainUnknowns(c, outcome);
  std::string problem = CheckFirstSystem(c, runs[0][0], unknowns, lines);
  if (!problem.empty()) return problem;
  // A point case has a perpendicular to compute but no position to decide, so neither the last
  // system nor the verdict is looked at.
  if (outcome != "point") {
    // Only the first run carries the decision; a later run belongs to a further calculation.
    const std::string decided = DecidedOutcome(c, DecisionOf(runs[0].back(), unknowns));
    if (decided != outcome) return "the last system decides '" + decided + "', the truth is '" + outcome + "'";
    problem = CheckVerdict(lines, outcome);
    if (!problem.empty()) return problem;
  }
  if (outcome == "skew") {
    // The ends of the common perpendicular: G - F perpendicular to u and v.
    if (runs.size() < 2) return "no system for the common perpendicular";
    const QVec &p = Group(c, 0), &u = Group(c, 1), &q = Group(c, 2), &v = Group(c, 3);
    const QVec gap = random_tasks::Sub(q, p);
    const mpq_class uv = random_tasks::Dot(u, v);
    // With F = p + s∙u and G = q + t∙v, (G - F)∙u = 0 and (G - F)∙v = 0 give these two rows. They
    // start a run of their own because the main system has three. For p = (1, 2, 3), u = (1, 0,
    // 1), q = (2, 2, 5), v = (0, 1, 1) the gap is (1, 0, 2) and the rows are (2, -1 | 3) and (1,
    // -2 | 2).
    return way_check::CheckRows(runs[1][0], {"s", "t"},
                                {{random_tasks::Dot(u, u), -uv, random_tasks::Dot(gap, u)},
                                 {uv, -random_tasks::Dot(v, v), random_tasks::Dot(gap, v)}});
  }
  return "";
}

// The value after "label" on the result part's line that has it, up to `end`.
std::string ValueAfter(const std::vector<std::string>& part, const std::string& label, const std::string& end = "") {
  // The first line with the label wins. `end` stays part of the value, so "α = 30°" yields "30°",
  // which can be compared with the screen's word as it stands.
  for (const std::string& line : part) {
    const size_t at = line.find(label);
    if (at == std::string::npos) continue;
    std::string value = line.substr(at + label.size());
    if (!end.empty()) value = value.substr(0, value.find(end) + end.size());
    return value;
  }
  return "";
}

// After "Z" the way's decimals: the distance as the screen writes it.
std::string CheckDecimalDistance(const std::string& text, const std::string& shown) {
  const std::string approx = "≈ ";
  const size_t at = text.find(approx);
  const std::string value = at == std::string::npos ? text : text.substr(at + approx.size());
  // Zero may be written differently in the way and on the screen, so it is compared by value;
  // other distances must agree as text.
  const bool both_zero = shown == "0" && way_check::ParseRational(value) == mpq_class(0);
  return value == shown || both_zero ? "" : "distance '" + text + "' against '" + shown + "' on the screen";
}

// Needs e.distance to be set. In exact form the way's root is squared and compared with the
// oracle's square, then the result screen is held against it.
std::string CheckDistance(const std::vector<std::string>& part, const Expected& e, const Screen& screen,
                          bool decimals) {
  const std::string text = ValueAfter(part, "d = ");
  const std::optional<std::string> shown = random_tasks::WordAfter(random_tasks::Row(screen, e.distance->row), U"d =");
  if (!shown) return "no distance on the result screen";
  if (decimals) return CheckDecimalDistance(text, *shown);
  const std::string approx = "≈ ";
  const size_t at = text.find(approx);
  // Only the part before "≈" is exact; the -1 also cuts the blank in front of the sign.
  const std::optional<mpq_class> square = SquareOfRoot(at == std::string::npos ? text : text.substr(0, at - 1));
  if (!square || *square != e.distance->squared) return "distance '" + text + "' is not the exact distance";
  // A rounded value in the way must be the screen's text to the letter. Without one, the oracle's
  // own check judges the screen's distance against the exact square.
  if (at != std::string::npos) {
    return text.substr(at + approx.size()) == *shown ? ""
                                                     : "distance '" + text + "' against '" + *shown + "' on the screen";
  }
  return random_tasks::CheckDistance(*shown, *square).empty() ? "" : "the result screen's distance differs";
}

// Needs e.angle to be set. The way may write the angle as exact or as rounded; it must equal the
// screen's text and also pass the oracle's check, so two equal but wrong angles still fail.
std::string CheckAngle(const std::vector<std::string>& part, const Expected& e, const Screen& screen) {
  std::string text = ValueAfter(part, "α = ", "°");
  if (text.empty()) text = ValueAfter(part, "α ≈ ", "°");
  const std::optional<std::string> shown = random_tasks::WordAfter(random_tasks::Row(screen, e.angle->row), U"α =");
  if (!shown || text != *shown) return "angle '" + text + "' against '" + shown.value_or("") + "' on the screen";
  return random_tasks::CheckAngle(text, e.angle->degrees);
}

// The points of the result part in the order of the result screen's.
std::string CheckPoints(const std::vector<std::string>& part, const Expected& e, const Screen& screen, int n,
                        bool decimals) {
  std::vector<WayPoint> points;
  for (const std::string& line : part) {
    // One line may hold several points, such as both ends of a perpendicular; they are collected
    // as S, F, G within a line and line by line, which has to be the order of e.points.
    for (const std::u32string label : {U"S(", U"F(", U"G("}) {
      const std::u32string text = random_tasks::FromUtf8(line);
      const size_t at = text.find(label);
      if (at == std::u32string::npos) continue;
      const std::optional<WayPoint> point = PointOf(random_tasks::ToUtf8(text.substr(at)), label, n);
      if (!point) return "cannot read the point in '" + line + "'";
      points.push_back(*point);
    }
  }
  // Compared before the loop below indexes both lists together; it also reports a point that is
  // missing or one too many.
  if (points.size() != e.points.size()) return std::to_string(points.size()) + " points in the result part";
  for (size_t i = 0; i < points.size(); ++i) {
    const QVec& truth = e.points[i].value;
    if (decimals) {
      for (size_t k = 0; k < truth.size(); ++k) {
        const std::string problem =
            random_tasks::CheckNumber(points[i].texts[k], truth[k], random_tasks::Display::kDecimals);
        if (!problem.empty()) return "point " + std::to_string(i + 1) + " after Z: " + problem;
      }
    } else if (points[i].exact != truth) {
      return "point " + std::to_string(i + 1) + " is not the exact point";
    }
    // The result screen is compared with the oracle's point, not with the way's, so it is checked
    // in its own right both before and after "Z".
    const auto shown = random_tasks::PointAfter(random_tasks::Row(screen, e.points[i].row), e.points[i].label, n);
    if (!shown) return "point " + std::to_string(i + 1) + " is not on the result screen";
    const std::string problem = SameNumbers(*shown, truth);
    if (!problem.empty()) return "point " + std::to_string(i + 1) + " on the result screen " + problem;
  }
  return "";
}

// The texts of a bracketed column of the result screen, rows 15 to 19, from its left bar.
std::vector<std::string> ScreenColumn(const Screen& screen, size_t left) {
  std::vector<std::string> texts;
  const std::u32string middle = random_tasks::Row(screen, 17);
  // The right bar is looked up in the middle row only, and its position is used for all three
  // rows, as the column's brackets stand straight above one another.
  const size_t right = middle.find(U'│', left + 1);
  for (int row = 15; row <= 19; row += 2) {
    const std::u32string r = random_tasks::Row(screen, row);
    texts.push_back(random_tasks::ToUtf8(random_tasks::Trim(r.substr(left + 1, right - left - 1))));
  }
  return texts;
}

std::string CheckLine(const std::vector<std::string>& part, const Expected& e, const Screen& screen, bool decimals) {
  const std::string text = ValueAfter(part, "g: x = ");
  // The text starts with the point's bracket and has no name in front, so an X is added to give
  // PointOf a label to find.
  const std::optional<WayPoint> point = PointOf("X" + text, U"X(", 3);
  const size_t plus = text.find("+ t∙(");
  const std::optional<WayPoint> direction =
      plus == std::string::npos ? std::nullopt : PointOf(text.substr(plus), U"+ t∙(", 3);
  // Also catches a result part without the line, as ValueAfter then returns "" and neither tuple
  // can be read.
  if (!point || !direction) return "cannot read the line '" + text + "'";
  const random_tasks::LineCheck& line = *e.line;
  if (decimals) {
    // The direction has whole numbers; the point is one of the line's, shown rounded.
    for (size_t k = 0; k < 3; ++k) {
      const std::string problem =
          random_tasks::CheckNumber(direction->texts[k], line.direction[k], random_tasks::Display::kDecimals);
      if (!problem.empty()) return "the line's direction after Z: " + problem;
    }
    return "";
  }
  // Any point of the line is a correct answer, so the point is put into both plane equations and
  // not compared with a fixed one.
  if (random_tasks::Dot(line.normal1, point->exact) != line.constant1 ||
      random_tasks::Dot(line.normal2, point->exact) != line.constant2) {
    return "the line's point is not on both planes";
  }
  // The direction, in contrast, must equal the oracle's in length and sign.
  if (direction->exact != line.direction) return "the line's direction is not the primitive one";
  const std::u32string middle = random_tasks::Row(screen, 17);
  // If a label is missing the inner find returns npos, and a search from there returns npos as
  // well, so the test below covers missing labels and missing bars.
  const size_t b1 = middle.find(U'│', middle.find(U"x ="));
  const size_t b3 = middle.find(U'│', middle.find(U"+ t∙"));
  if (b1 == std::u32string::npos || b3 == std::u32string::npos) return "no line on the result screen";
  // The screen is held against the way's point here: another point of the same line would be
  // correct geometry but would not match the way.
  std::string problem = SameNumbers(ScreenColumn(screen, b1), point->exact);
  if (problem.empty()) problem = SameNumbers(ScreenColumn(screen, b3), direction->exact);
  return problem.empty() ? "" : "the line on the result screen " + problem;
}

// The checks run in a fixed order and stop at the first problem, so a case reports one cause.
// Distance, angle and line are checked only where the oracle expects them.
std::string CheckResults(const Case& c, const Expected& e, const std::vector<std::string>& lines, const Screen& screen,
                         bool decimals) {
  if (e.outcome == "invalid") {
    return Part(lines, "Warum es kein Ergebnis gibt").empty() ? "no reason for the invalid input" : "";
  }
  const std::vector<std::string> part = Part(lines, "Ergebnis");
  // Coinciding or contained objects have no values to report, so here an empty part is what
  // passes.
  if (e.outcome == "identical" || e.outcome == "contained") return part.empty() ? "" : "a result part";
  std::string problem = CheckPoints(part, e, screen, c.dimension, decimals);
  if (problem.empty() && e.distance) problem = CheckDistance(part, e, screen, decimals);
  if (problem.empty() && e.angle) problem = CheckAngle(part, e, screen);
  if (problem.empty() && e.line) problem = CheckLine(part, e, screen, decimals);
  return problem;
}

// Indexed by the task number; the empty entries keep 3, 4 and 5 in their places.
const char* const kTaskNames[] = {
    "", "", "", "Schnitt von Geraden", "Schnitt von Gerade und Ebene", "Schnitt von Ebenen"};

std::string CheckCase(const Case& c) {
  const Expected e = random_tasks::Expect(c);
  // After "Z" (where the result offers it) the way shows decimals: its
  // systems are no longer exact, its results are checked as decimals.
  const bool decimals = random_tasks::UsesDecimals(c, e);
  // The script has to end on the result screen, because RunAndReadWay opens the way from there and
  // also returns that screen for the comparison.
  const way_check::ShownWay way = way_check::RunAndReadWay(random_tasks::KeyScript(c, decimals), kPages);
  if (!way.problem.empty()) return way.problem;
  if (way.title.find("Rechenweg") == std::string::npos || way.title.find(kTaskNames[c.task]) == std::string::npos) {
    return "title '" + way.title + "'";
  }
  std::string problem = decimals ? "" : CheckSystems(c, e.outcome, way.lines);
  if (problem.empty()) problem = CheckResults(c, e, way.lines, random_tasks::ReadScreen(way.result_screen), decimals);
  return problem;
}

// ---- The kinds ----

// A case of the task in the dimension, every configuration and form, with
// "Z" pressed on the result or not.
Case DrawCase(random_tasks::Rng& rng, int task, int dimension, bool after_z) {
  // Draws again until the dimension fits, so RandomCase must be able to produce it for this task.
  // Refused draws advance the generator too, but the sequence still depends on the seed alone.
  for (;;) {
    Case c = random_tasks::RandomCase(rng, task, rng.Chance(70) ? random_tasks::kSchool : random_tasks::kWide);
    if (c.dimension != dimension) continue;
    c.press_z = after_z;
    return c;
  }
}

// The seed is fixed, so a run with the same number of cases draws the same tasks and a failure can
// be repeated.
void CheckKind(int task, int dimension, uint64_t seed, bool after_z = false) {
  random_tasks::Rng rng{std::mt19937_64(seed)};
  std::vector<Case> cases;
  const int count = after_z ? CaseCount() / kShareAfterZ : CaseCount();
  // Drawn before the threads start: the generator is not shared, and the order of the cases does
  // not depend on scheduling.
  for (int i = 0; i < count; ++i) cases.push_back(DrawCase(rng, task, dimension, after_z));
  // The cases with numbers of eight digits, built by hand.
  for (Case c : random_tasks::LargeCases(task)) {
    c.press_z = after_z;
    if (c.dimension == dimension) cases.push_back(c);
  }
  // One slot per case. The atomic counter hands out each index once, so no two threads write the
  // same slot and no lock is needed.
  std::vector<std::string> problems(cases.size());
  std::atomic<size_t> next{0};
  const auto work = [&] {
    for (size_t i = next++; i < cases.size(); i = next++) problems[i] = CheckCase(cases[i]);
  };
  std::vector<std::thread> pool;
  for (int i = 0; i < kThreads; ++i) pool.emplace_back(work);
  // The results may be read only after the join, and the failures are then reported from the
  // test's own thread in the order of the cases.
  for (std::thread& t : pool) t.join();
  int failures = 0;
  for (size_t i = 0; i < cases.size(); ++i) {
    if (problems[i].empty()) continue;
    if (++failures <= kReported) {
      ADD_FAILURE() << cases[i].config << " (" << random_tasks::FormName(cases[i].form) << "): " << problems[i]
                    << "\n  keys: " << random_tasks::KeyScript(cases[i], after_z);
    }
  }
  EXPECT_EQ(failures, 0) << "of " << cases.size() << " cases";
}

// The arguments are task, dimension and seed; task 3 is two lines, 4 a line and a plane, 5 two
// planes.
TEST(WayIntersectionE2E, RandomLinesInSpaceWaysCheckOut) { CheckKind(3, 3, 31); }
TEST(WayIntersectionE2E, RandomLinesInThePlaneWaysCheckOut) { CheckKind(3, 2, 32); }
TEST(WayIntersectionE2E, RandomLineAndPlaneWaysCheckOut) { CheckKind(4, 3, 4); }
TEST(WayIntersectionE2E, RandomTwoPlanesWaysCheckOut) { CheckKind(5, 3, 5); }

TEST(WayIntersectionE2E, RandomWaysAfterZShowTheResultsAsDecimals) {
  // The seeds differ from those of the exact tests, so these are other random tasks, a fifth as
  // many per kind: 50 with the default of 250.
  CheckKind(3, 3, 131, true);
  CheckKind(3, 2, 132, true);
  CheckKind(4, 3, 104, true);
  CheckKind(5, 3, 105, true);
}

}  // namespace
