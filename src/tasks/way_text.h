// The building blocks of a way ("Rechenweg"): the record of its text, number
// texts as a teacher writes them (exact fractions, "≈" decimals, simplified
// roots), vectors and their products with the numbers put in, and linear
// equation systems set out in aligned columns with their elimination steps.
// Every text is code page 437, at most kWayWidth characters a line.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exact/exact_number.h"
#include "tasks/task_state.h"

namespace tasks {

using exact::ExactNumber;

// The columns a line of the way may take (the text screen minus a margin).
constexpr int kWayWidth = 78;

struct Way {
  std::string title;               // "Rechenweg: " and the task's name
  std::vector<std::string> lines;  // the way, one screen or printer line each
};

// A line as it stands; a longer one is broken at blanks, never cut: it goes
// on in lines indented by four blanks. A piece broken at a blank is shorter
// than kWayWidth, unless a word fills it exactly; a word longer than a line
// is cut at exactly kWayWidth.
void AddLine(Way& way, std::string_view line);
void AddBlank(Way& way);
// A heading of a part of the way, with a blank line before it (except first).
void AddHeading(Way& way, std::string_view heading);
// A sentence or paragraph, word-wrapped; continuation lines take `indent` blanks.
void AddText(Way& way, std::string_view text, int indent = 0);

// ---- Numbers ----

// The number as the result screen shows it (the number display "Z").
std::string ShownNumber(const ExactNumber& x);
// The exact fraction in all its digits ('-12345678901/3'); with decimals
// chosen, or for a number without fraction, the shown decimal.
std::string ExactText(const ExactNumber& x);
// ExactText in brackets when it begins with a minus sign: for products
// with the numbers put in, "2∙(-3)".
std::string FactorText(const ExactNumber& x);
// "≈ 1.871": three places.
std::string ApproxText(double value);
// The square root of a non-negative exact number, simplified: "3", "√14/2",
// "3∙√2", "2/3∙√5"; a number without fraction gives its decimal root.
std::string RootText(const ExactNumber& square);
// RootText and, unless the root is rational, " ≈ 1.871".
std::string RootWithApprox(const ExactNumber& square);
// True when the exact number is a whole number.
bool IsInteger(const ExactNumber& x);
// Small exact helpers on the number API.
ExactNumber WayNumber(int32_t value);
ExactNumber WaySum(const ExactNumber& a, const ExactNumber& b);
ExactNumber WayDifference(const ExactNumber& a, const ExactNumber& b);
ExactNumber WayProduct(const ExactNumber& a, const ExactNumber& b);
// a / b; b must not be zero.
ExactNumber WayQuotient(const ExactNumber& a, const ExactNumber& b);
bool IsNegative(const ExactNumber& x);

// ---- Vectors ----

// "(1 │ -2 │ 3/4)" of components 1 to n, exact.
std::string VectorText(const Vector& v, int n);
// "(1 │ -2 │ 3/4)" of components 1 to n as the result screen shows them.
std::string ShownVectorText(const Vector& v, int n);
// "1∙4 + 2∙(-5) + 3∙6" of components 1 to n.
std::string DotTermsText(const Vector& a, const Vector& b, int n);
// a∙b of components 1 to n, exact.
ExactNumber WayDot(const Vector& a, const Vector& b, int n);
// The cross product with its components as products put in:
// "(2∙6 - 3∙5 │ 3∙4 - 1∙6 │ 1∙5 - 2∙4) = (-3 │ 6 │ -3)".
Vector WayCross(const Vector& a, const Vector& b);
std::string CrossTermsText(const Vector& a, const Vector& b);
// A term of a combination: "2∙a", "-1/2∙b"; after the first, the sign
// stands apart: " + 2∙a", " - 1/2∙b". `explicit_one` keeps "1∙a".
std::string TermText(const ExactNumber& coefficient, std::string_view name, bool first, bool explicit_one);

// ---- Linear equation systems ----

// Rows of coefficients of the unknowns, then the right side. The rows are
// named I, II, III, … by their place.
struct WaySystem {
  std::vector<std::string> unknowns;  // cp437 names: "r", "s", "t"
  std::vector<std::vector<ExactNumber>> rows;
};

// The system of a vector equation r∙v1 + s∙v2 + … = right, one row per
// coordinate 1 to n: the columns are the vectors, named by `unknowns`.
WaySystem ColumnSystem(const std::vector<Vector>& columns, const Vector& right, int n,
                       const std::vector<std::string>& unknowns);
// "r∙(1 │ 2) + s∙(3 │ 4)": the combination with the vectors written out.
std::string CombinationOfVectors(const std::vector<std::string>& coefficients, const std::vector<Vector>& vectors,
                                 int n);
// The vector c1∙v1 + c2∙v2 + … (components 1 to n).
Vector LinearCombination(const std::vector<ExactNumber>& coefficients, const std::vector<Vector>& vectors, int n);

// "I", "II", … "VI" for place 0, 1, …
std::string RowName(size_t place);

// The system in aligned columns, each row "  I    2∙r - s = 3", after the
// rows that changed the row operation that made them: "│ II - 2∙I". A row
// too wide for the way is split between its terms into a second block of
// rows below (the same row names, the first block without "=").
// `notes` has one text per row or is empty.
void AddSystem(Way& way, const WaySystem& system, const std::vector<std::string>& notes = {});

// The system in row echelon form after a school elimination.
struct Elimination {
  WaySystem last;
  std::vector<int> pivot_column;  // per row: the column of its first non-zero coefficient, or -1
  bool contradiction = false;     // a row 0 = c with c ≠ 0
  int rank = 0;
};

// Eliminates column by column, showing each system after its step with
// its row operations ("II - 2∙I", "3∙III - 2∙I", "I ↔ II"); rows of whole
// numbers are combined with whole factors.
Elimination AddElimination(Way& way, const WaySystem& system);

// The unknowns after an elimination without contradiction: the free ones
// (columns without pivot) take `free_values` in order, the others follow
// from the rows from the bottom up, each written "Aus II: -3∙s + 1 = 0
// ⇒ s = 1/3". Returns one value per unknown.
std::vector<ExactNumber> AddBackSubstitution(Way& way, const Elimination& elimination,
                                             const std::vector<ExactNumber>& free_values);
// The columns without a pivot.
std::vector<int> FreeColumns(const Elimination& elimination);

}  // namespace tasks
