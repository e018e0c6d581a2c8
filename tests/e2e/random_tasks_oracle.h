// One task as a user types it, the result that exact geometry expects from
// it, and the comparison of that result with the screen the program leaves.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "e2e/random_tasks_exact.h"
#include "e2e/random_tasks_screen.h"

namespace random_tasks {

// The form in which lines in the plane and planes are typed ("F" switches).
enum class Form { kVector = 0, kCoordinate = 1, kNormal = 2 };
const char* FormName(Form form);

// Fields typed in one go: a vector (components top to bottom, then Tab) or a
// coordinate equation (fields left to right, Tab after each).
struct FieldGroup {
  QVec values;
  bool equation = false;
};

// The groups in the order of the form:
//   task 1: the vectors; task 2: the basis vectors, then the vector to decompose;
//   task 3 in space: P, u, Q, v;
//   task 3 in the plane: P1, u1, P2, u2 | equation 1, equation 2 | P1, n1, P2, n2;
//   task 4: P, r, s, Q, t | equation, Q, t | P, n, Q, t;
//   task 5: P, r, s, Q, u, v | equation 1, equation 2 | P1, n1, P2, n2.
struct Case {
  int task = 1;  // as numbered in the task menu
  int dimension = 3;
  Form form = Form::kVector;
  std::vector<FieldGroup> groups;
  int switches = 0;      // "F" pressed after typing, before Enter
  bool press_z = false;  // "Z" on the result, where the result offers it
  std::string range;     // for the statistics
  std::string config;
};

struct PointCheck {
  int row;
  int column;  // where the coordinates begin on a screen wide enough
  std::u32string label;
  QVec value;
};

struct DistanceCheck {
  int row;
  mpq_class squared;
};

struct AngleCheck {
  int row;
  double degrees;
};

// The planes n1∙x = c1 and n2∙x = c2 and the primitive direction of their line.
struct LineCheck {
  QVec normal1, normal2;
  mpq_class constant1, constant2;
  QVec direction;
};

struct Expected {
  std::string outcome;  // the exact case, for the statistics
  int sentence_row = 17;
  std::u32string sentence;  // the trimmed row, or how it starts
  bool sentence_starts_row = false;
  std::vector<PointCheck> points;
  std::optional<DistanceCheck> distance;
  std::optional<AngleCheck> angle;
  std::optional<LineCheck> line;
  std::optional<QVec> coefficients;  // of a decomposition
  std::vector<QVec> decomposed;      // the vector to decompose, then the basis
  bool result_menu = true;
  bool offers_numbers = false;
  bool offers_graphics = false;
};

Expected Expect(const Case& c);
// The coordinate equation (normal, then the constant) of a line in the plane
// or a plane as it was typed: object 0 the first, 1 the second (task 4 has
// only its plane, object 0); none when it is no line or plane.
std::optional<QVec> TypedEquation(const Case& c, int object);
// Whether "Z" is pressed on this case's result.
bool UsesDecimals(const Case& c, const Expected& e);
std::string KeyScript(const Case& c, bool decimals);
// Everything on the screen that disagrees with the expectation; empty when all agrees.
std::vector<std::string> Compare(const Expected& e, const Screen& screen, bool decimals);
// The expectation in words, for a report.
std::string Describe(const Expected& e);

}  // namespace random_tasks
