// Reading the equation systems of a way from its text, on GMP rationals, and
// judging each elimination step: the test's own reading, independent of the
// program's arithmetic. Lines are UTF-8, as the screen shows them.
#pragma once
#include <gmpxx.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace way_check {

// One row: coefficient by unknown name (absent: 0) and the right side.
struct ParsedRow {
  std::map<std::string, mpq_class> coefficients;
  mpq_class right = 0;
  std::string note;  // the row operation after "│", trimmed; "" for none
};

struct ParsedSystem {
  size_t first_line = 0;  // index of its first row in the lines
  std::vector<ParsedRow> rows;
};

// "3", "-1/2", "0.250" as an exact rational (a decimal taken at its digits).
std::optional<mpq_class> ParseRational(const std::string& text);

// What joins a line of the way and the line that goes on from it (its text
// after the indent): a blank, or nothing where a word longer than a line was
// cut at the full width (kWayWidth). A full line may also end with a word
// that filled it exactly; its next line then begins with an operator or a
// relation standing alone or before a blank ("≈ 1.871"), which no cut
// word's rest does.
std::string ContinuationGap(const std::string& line, const std::string& next);

// Every system of the lines, in order: consecutive rows "  I    2∙r - s = 3
// │ II - 2∙I"; a block of rows without "=" goes on in the next block.
std::vector<ParsedSystem> ParseSystems(const std::vector<std::string>& lines);

// The unknowns a system names, sorted.
std::vector<std::string> Unknowns(const ParsedSystem& system);

// Row i of the system as coefficients of `unknowns` followed by the right side.
std::vector<mpq_class> RowVector(const ParsedRow& row, const std::vector<std::string>& unknowns);

// The rank of the rows (each a vector of equal length).
int Rank(std::vector<std::vector<mpq_class>> rows);

// "" when `after` follows from `before` by the operations its notes name
// ("II - 2∙I", "3∙II + 1/2∙I", "I ↔ II"; rows without a note unchanged),
// else what is wrong.
std::string CheckStep(const ParsedSystem& before, const ParsedSystem& after);

// "" when both systems have the same solution set (equal row spaces of the
// augmented rows), else what differs.
std::string CheckSameSolutions(const ParsedSystem& a, const ParsedSystem& b);

// "I" → 0, "II" → 1, …; -1 for no row name.
int RowPlace(const std::string& name);

}  // namespace way_check
