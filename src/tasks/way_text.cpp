/*
 * Writes a calculation out as lines of text: numbers, roots, vectors, and systems of linear
 * equations with their elimination. The Add functions append to a Way and keep its lines within
 * kWayWidth, while the Text functions only return strings. For a system, AddElimination brings a
 * copy to row echelon form and notes the pivot column of each row, and AddBackSubstitution then
 * reads the values from that result, bottom row first. The right side of a row follows its
 * unknowns, at index unknowns.size().
 */
#include "tasks/way_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "exact/number_text.h"
#include "platform/cp437.h"
#include "tasks/intersection_common.h"

namespace tasks {
namespace {

using exact::WideInt;

// Two of these are also looked for in finished texts: RootWithApprox finds an unresolved root by
// kRoot, and AddBackSubstitution finds a value put in by kDot.
constexpr std::string_view kDot = "∙"_cp437;
constexpr std::string_view kBar = " │ "_cp437;
constexpr std::string_view kRoot = "√"_cp437;

// ---- Lines ----

// Breaks `text` at the last blank before `width`, or hard at `width`: a
// line broken at a blank is always shorter than one cut in a word.
size_t BreakPlace(std::string_view text, size_t width) {
  if (text.size() <= width) return text.size();
  // Position `width` itself is not searched, so a line broken at a blank has at most `width` - 1
  // characters. A blank at 0 does not count: a cut of 0 would take nothing off, and the loops in
  // AddLine and AddText would never end.
  const size_t blank = text.rfind(' ', width - 1);
  return blank == std::string_view::npos || blank == 0 ? width : blank;
}

// ---- Whole numbers of any size ----

std::string WideText(WideInt value) {
  const bool negative = value < WideInt(0);
  if (negative) value = -value;
  // Digits come out last first and are turned round at the end, the sign with them: -120 collects
  // "021-". The loop runs at least once, so 0 gives "0".
  std::string digits;
  const WideInt ten(10);
  do {
    digits.push_back(static_cast<char>('0' + static_cast<int>(exact::IntRem(value, ten))));
    value = exact::IntQuot(value, ten);
  } while (value != WideInt(0));
  if (negative) digits.push_back('-');
  std::reverse(digits.begin(), digits.end());
  return digits;
}

ExactNumber FromWide(const WideInt& value) { return exact::MakeFraction(value, WideInt(1)); }

// The largest k with k² dividing n (trial division by small factors) and n / k².
struct SquarePart {
  WideInt outside = 1;
  WideInt inside = 1;
};

WideInt WideProduct(const WideInt& a, const WideInt& b) { return WayProduct(FromWide(a), FromWide(b)).numerator; }

// Takes out each square as often as it divides: 72 / 4 = 18 with factor 2, then 18 / 9 = 2 with
// factor 3, so outside is 6 and inside 2, or √72 = 6∙√2. Primes above 1000 are not tried, and
// their squares stay inside. `n` must not be 0, since every square divides it and the inner loop
// would not end; RootText settles 0 through WholeRoot before it gets here.
SquarePart SplitSquare(WideInt n) {
  SquarePart part;
  constexpr int kLastFactor = 1000;
  for (int p = 2; p <= kLastFactor && n != WideInt(1); ++p) {
    const WideInt square(p * p);
    while (exact::IntRem(n, square) == WideInt(0)) {
      n = exact::IntQuot(n, square);
      part.outside = WideProduct(part.outside, WideInt(p));
    }
  }
  part.inside = n;
  return part;
}

// The whole number whose square is n, if n is one (n below 2^100).
bool WholeRoot(const WideInt& n, const double approx, WideInt& root) {
  if (approx > 1e30 || approx < 0) return false;
  // The floating root is only a guess. Up to 1e30 it is at most about 1e15, where a double still
  // holds whole numbers exactly, and the guess and its neighbours are checked by exact
  // multiplication.
  const auto guess = static_cast<int64_t>(std::llround(std::sqrt(approx)));
  for (int64_t candidate = std::max<int64_t>(0, guess - 1); candidate <= guess + 1; ++candidate) {
    const WideInt c(candidate);
    if (WideProduct(c, c) == n) {
      root = c;
      return true;
    }
  }
  return false;
}

}  // namespace

// ---- Lines ----

void AddLine(Way& way, std::string_view line) {
  std::string_view rest = line;
  bool first = true;
  while (first || !rest.empty()) {
    const size_t room = first ? kWayWidth : kWayWidth - 4;
    const size_t cut = BreakPlace(rest, room);
    std::string piece = first ? std::string() : std::string(4, ' ');
    piece += rest.substr(0, cut);
    while (!piece.empty() && piece.back() == ' ') piece.pop_back();
    way.lines.push_back(std::move(piece));
    rest.remove_prefix(cut);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    first = false;
  }
}

void AddBlank(Way& way) { way.lines.emplace_back(); }

// No second blank line after an empty one, and none at the top of the way.
void AddHeading(Way& way, std::string_view heading) {
  if (!way.lines.empty() && !way.lines.back().empty()) AddBlank(way);
  AddLine(way, heading);
}

void AddText(Way& way, std::string_view text, int indent) {
  std::string_view rest = text;
  bool first = true;
  while (first || !rest.empty()) {
    const size_t lead = first ? 0 : static_cast<size_t>(indent);
    const size_t cut = BreakPlace(rest, kWayWidth - lead);
    way.lines.push_back(std::string(lead, ' ') + std::string(rest.substr(0, cut)));
    rest.remove_prefix(cut);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    first = false;
  }
}

// ---- Numbers ----

std::string ShownNumber(const ExactNumber& x) {
  ExactNumber copy = x;
  return exact::FormatNumber(copy);
}

std::string ExactText(const ExactNumber& x) {
  if (exact::DecimalDisplay() || !exact::HasFraction(x)) return ShownNumber(x);
  std::string text = WideText(x.numerator);
  if (x.denominator != WideInt(1)) text += "/" + WideText(x.denominator);
  return text;
}

std::string FactorText(const ExactNumber& x) {
  std::string text = ExactText(x);
  return !text.empty() && text.front() == '-' ? "(" + text + ")" : text;
}

std::string ApproxText(double value) { return std::string("≈ "_cp437) + exact::FixedText(value, 0, 3); }

std::string RootText(const ExactNumber& square) {
  // Without a fraction, or below zero, there is nothing to split, so the root of the magnitude is
  // given as a decimal.
  if (!exact::HasFraction(square) || IsNegative(square))
    return exact::FixedText(std::sqrt(std::fabs(square.approx)), 0, 3);
  // √(p/q) = √(p∙q) / q, and √(p∙q) = k∙√m.
  const ExactNumber pq = WayProduct(FromWide(square.numerator), FromWide(square.denominator));
  // For 8/3, pq is 24, which is no square; SplitSquare gives 2 outside and 6 inside, and dividing
  // by q = 3 makes 2/3∙√6. For 1/2, pq is 2 and the text is √2/2.
  WideInt whole;
  SquarePart part;
  if (WholeRoot(pq.numerator, pq.approx, whole)) {
    part.outside = whole;
  } else {
    part = SplitSquare(pq.numerator);
    WideInt rest_root;
    // This second try helps when pq was over WholeRoot's limit of 1e30 and taking out the small
    // squares has brought the rest below it. If pq was within the limit and no square, the rest is
    // none either.
    if (WholeRoot(part.inside, pq.approx / std::pow(FromWide(part.outside).approx, 2.0), rest_root)) {
      part.outside = WideProduct(part.outside, rest_root);
      part.inside = 1;
    }
  }
  const ExactNumber factor = exact::MakeFraction(part.outside, square.denominator);
  if (part.inside == WideInt(1)) return ExactText(factor);
  std::string root = std::string(kRoot) + WideText(part.inside);
  if (factor.numerator == WideInt(1) && factor.denominator == WideInt(1)) return root;
  if (factor.numerator == WideInt(1)) return root + "/" + WideText(factor.denominator);
  return ExactText(factor) + std::string(kDot) + root;
}

// A text without a root sign is already a rational number or a decimal, so no approximation is
// added.
std::string RootWithApprox(const ExactNumber& square) {
  std::string root = RootText(square);
  if (root.find(kRoot) == std::string::npos) return root;
  return root + " " + ApproxText(std::sqrt(std::fabs(square.approx)));
}

bool IsInteger(const ExactNumber& x) { return exact::HasFraction(x) && x.denominator == WideInt(1); }

ExactNumber WayNumber(int32_t value) {
  ExactNumber x;
  exact::SetExactInteger(x, value);
  return x;
}

ExactNumber WaySum(const ExactNumber& a, const ExactNumber& b) { return Sum(a, b); }

ExactNumber WayDifference(const ExactNumber& a, const ExactNumber& b) { return Difference(a, b); }

ExactNumber WayProduct(const ExactNumber& a, const ExactNumber& b) { return Product(a, b); }

ExactNumber WayQuotient(const ExactNumber& a, const ExactNumber& b) {
  ExactNumber out;
  exact::MulDiv(a, b, out, '/');
  return out;
}

// With a fraction the numerator carries the sign. Without one, a tiny negative rest that IsZero
// takes for zero does not count as negative, so it gets no minus sign in TermText.
bool IsNegative(const ExactNumber& x) {
  if (exact::HasFraction(x)) return x.numerator < WideInt(0);
  return !exact::IsZero(x) && x.approx < 0;
}

// ---- Vectors ----

std::string VectorText(const Vector& v, int n) {
  std::string text = "(";
  for (int i = 0; i < n; ++i) {
    if (i > 0) text += kBar;
    text += ExactText(v[static_cast<size_t>(i)]);
  }
  return text + ")";
}

std::string ShownVectorText(const Vector& v, int n) {
  std::string text = "(";
  for (int i = 0; i < n; ++i) {
    if (i > 0) text += kBar;
    text += ShownNumber(v[static_cast<size_t>(i)]);
  }
  return text + ")";
}

std::string DotTermsText(const Vector& a, const Vector& b, int n) {
  std::string text;
  for (int i = 0; i < n; ++i) {
    if (i > 0) text += " + ";
    text += FactorText(a[static_cast<size_t>(i)]) + std::string(kDot) + FactorText(b[static_cast<size_t>(i)]);
  }
  return text;
}

ExactNumber WayDot(const Vector& a, const Vector& b, int n) {
  ExactNumber sum = WayNumber(0);
  for (int i = 0; i < n; ++i) sum = WaySum(sum, WayProduct(a[static_cast<size_t>(i)], b[static_cast<size_t>(i)]));
  return sum;
}

namespace {
// Component k of a cross product is a_i∙b_j - a_j∙b_i with the pair at place k. WayCross and
// CrossTermsText share the table, so the written terms match the computed value.
constexpr std::array<std::pair<size_t, size_t>, 3> kCrossPairs = {{{1, 2}, {2, 0}, {0, 1}}};
}  // namespace

Vector WayCross(const Vector& a, const Vector& b) {
  Vector out{};
  for (size_t k = 0; k < 3; ++k) {
    const auto [i, j] = kCrossPairs[k];
    out[k] = WayDifference(WayProduct(a[i], b[j]), WayProduct(a[j], b[i]));
  }
  return out;
}

std::string CrossTermsText(const Vector& a, const Vector& b) {
  std::string text = "(";
  for (size_t k = 0; k < 3; ++k) {
    const auto [i, j] = kCrossPairs[k];
    if (k > 0) text += kBar;
    text += FactorText(a[i]) + std::string(kDot) + FactorText(b[j]) + " - " + FactorText(a[j]) + std::string(kDot) +
            FactorText(b[i]);
  }
  return text + ") = " + VectorText(WayCross(a, b), 3);
}

// The sign is taken off the number and written as the joint to the term before: -3 with "s" gives
// "-3∙s" as the first term and " - 3∙s" later. A factor of exactly 1 is dropped, so -1 gives " -
// s", unless `explicit_one` is set; that is needed when `name` is itself a number. A zero
// coefficient is written like any other, so RowCells and AddBackSubstitution leave such terms out
// beforehand.
std::string TermText(const ExactNumber& coefficient, std::string_view name, bool first, bool explicit_one) {
  const bool negative = IsNegative(coefficient);
  const ExactNumber magnitude = negative ? exact::Negated(coefficient) : coefficient;
  std::string text;
  if (first) {
    text = negative ? "-" : "";
  } else {
    text = negative ? " - " : " + ";
  }
  const bool one =
      exact::HasFraction(magnitude) && magnitude.numerator == WideInt(1) && magnitude.denominator == WideInt(1);
  if (!one || explicit_one) text += ExactText(magnitude) + std::string(kDot);
  return text + std::string(name);
}

// ---- Systems ----

WaySystem ColumnSystem(const std::vector<Vector>& columns, const Vector& right, int n,
                       const std::vector<std::string>& unknowns) {
  // Row i gathers component i of each column, then of the right side. `unknowns` must have one
  // name per column, because the right side is later looked up at index unknowns.size().
  WaySystem system;
  system.unknowns = unknowns;
  for (int i = 0; i < n; ++i) {
    std::vector<ExactNumber> row;
    row.reserve(columns.size() + 1);
    for (const Vector& column : columns) row.push_back(column[static_cast<size_t>(i)]);
    row.push_back(right[static_cast<size_t>(i)]);
    system.rows.push_back(std::move(row));
  }
  return system;
}

std::string CombinationOfVectors(const std::vector<std::string>& coefficients, const std::vector<Vector>& vectors,
                                 int n) {
  std::string text;
  for (size_t j = 0; j < vectors.size() && j < coefficients.size(); ++j) {
    if (j > 0) text += " + ";
    text += coefficients[j] + std::string(kDot) + VectorText(vectors[j], n);
  }
  return text;
}

Vector LinearCombination(const std::vector<ExactNumber>& coefficients, const std::vector<Vector>& vectors, int n) {
  Vector sum{};
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<size_t>(i);
    sum[k] = WayNumber(0);
    for (size_t j = 0; j < vectors.size() && j < coefficients.size(); ++j) {
      sum[k] = WaySum(sum[k], WayProduct(coefficients[j], vectors[j][k]));
    }
  }
  return sum;
}

std::string RowName(size_t place) {
  constexpr std::array<std::string_view, 6> kNames = {"I", "II", "III", "IV", "V", "VI"};
  return place < kNames.size() ? std::string(kNames[place]) : std::to_string(place + 1);
}

namespace {

constexpr size_t kLabelWidth = 7;  // "  III  "

std::string Padded(const std::string& text, size_t width) {
  // Cell widths count screen cells: each cp437 byte is one.
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// One term of a row: its sign and its magnitude "2∙s", apart so that the
// magnitudes stand right-aligned in their column.
struct TermCell {
  bool present = false;
  bool first = false;  // the row's first term: no "+", a "-" close to it
  bool negative = false;
  std::string magnitude;
};

// A zero coefficient leaves its cell absent, so the row shows a gap there and each unknown keeps
// its own column. The sign is kept out of the magnitude; CellText joins them.
std::vector<TermCell> RowCells(const WaySystem& system, const std::vector<ExactNumber>& row) {
  std::vector<TermCell> cells(system.unknowns.size());
  bool first = true;
  for (size_t j = 0; j < system.unknowns.size(); ++j) {
    if (exact::IsZero(row[j])) continue;
    TermCell& cell = cells[j];
    cell.present = true;
    cell.first = first;
    cell.negative = IsNegative(row[j]);
    cell.magnitude = TermText(cell.negative ? exact::Negated(row[j]) : row[j], system.unknowns[j], true, false);
    first = false;
  }
  return cells;
}

// Later columns need 3 cells for " + " or " - "; the first needs 1, and only if some row has a
// minus there.
size_t SignWidth(size_t column, bool any_negative) { return column > 0 ? 3 : (any_negative ? 1 : 0); }

std::string CellText(const TermCell& cell, size_t column, size_t magnitude_width, bool any_negative) {
  const size_t width = SignWidth(column, any_negative) + magnitude_width;
  if (!cell.present) return std::string(width, ' ');
  if (cell.first) return Padded(std::string(cell.negative ? "-" : "") + cell.magnitude, width);
  return std::string(cell.negative ? " - " : " + ") + Padded(cell.magnitude, magnitude_width);
}

std::string RightSide(const WaySystem& system, const std::vector<ExactNumber>& row, bool all_zero) {
  return std::string(all_zero ? "0" : "") + " = " + ExactText(row[system.unknowns.size()]);
}

// The columns of each block: as many cells as fit beside the row names.
std::vector<std::pair<size_t, size_t>> Blocks(const std::vector<size_t>& widths, size_t right_width) {
  std::vector<std::pair<size_t, size_t>> blocks;
  size_t begin = 0;
  size_t used = kLabelWidth;
  for (size_t j = 0; j < widths.size(); ++j) {
    const bool last = j + 1 == widths.size();
    const size_t need = widths[j] + (last ? right_width : 0);
    // `j > begin` gives each block at least one column, even one too wide for the line; AddLine
    // then breaks it.
    if (j > begin && used + need > kWayWidth) {
      blocks.emplace_back(begin, j);
      begin = j;
      used = kLabelWidth;
    }
    used += widths[j];
  }
  blocks.emplace_back(begin, widths.size());
  return blocks;
}

}  // namespace

namespace {

// A system's texts cell by cell, with the widths of its columns.
struct SystemLayout {
  std::vector<std::vector<std::string>> cells;  // per row, per unknown
  std::vector<std::string> rights;              // per row: " = 3" (with "0" for an empty left side)
  std::vector<size_t> widths;                   // per unknown
  size_t right_width = 0;
};

// Works in two passes, because a cell can be padded only when the widest magnitude and any minus
// of its column are known from all rows.
SystemLayout LayOutSystem(const WaySystem& system) {
  const size_t n = system.unknowns.size();
  SystemLayout layout;
  std::vector<std::vector<TermCell>> terms;
  std::vector<size_t> magnitude_widths(n, 0);
  std::vector<bool> any_negative(n, false);
  for (const auto& row : system.rows) {
    terms.push_back(RowCells(system, row));
    const bool all_zero = std::none_of(terms.back().begin(), terms.back().end(), [](auto& c) { return c.present; });
    layout.rights.push_back(RightSide(system, row, all_zero));
    layout.right_width = std::max(layout.right_width, layout.rights.back().size());
    for (size_t j = 0; j < n; ++j) {
      const TermCell& cell = terms.back()[j];
      // The leading minus of a row that starts in a later column counts as part of the magnitude,
      // which keeps the three sign cells blank in that row.
      const size_t own = cell.magnitude.size() + (cell.first && cell.negative && j > 0 ? 1 : 0);
      magnitude_widths[j] = std::max(magnitude_widths[j], own);
      any_negative[j] = any_negative[j] || cell.negative;
    }
  }
  for (const auto& row : terms) {
    std::vector<std::string> texts;
    texts.reserve(n);
    for (size_t j = 0; j < n; ++j) texts.push_back(CellText(row[j], j, magnitude_widths[j], any_negative[j]));
    layout.cells.push_back(std::move(texts));
  }
  for (size_t j = 0; j < n; ++j) layout.widths.push_back(SignWidth(j, any_negative[j]) + magnitude_widths[j]);
  return layout;
}

// Row i with the cells of columns [first, last); the right side and the
// note only in the last block.
std::string BlockRow(const SystemLayout& layout, size_t i, std::pair<size_t, size_t> columns, bool last_block,
                     const std::string& note) {
  std::string line = "  " + RowName(i);
  line.resize(kLabelWidth, ' ');
  size_t block_width = kLabelWidth;
  for (size_t j = columns.first; j < columns.second; ++j) {
    line += layout.cells[i][j];
    block_width += layout.widths[j];
  }
  if (last_block) {
    line += layout.rights[i];
    if (!note.empty()) {
      // Padding to the widest right side puts the bars before the notes in one column.
      line.resize(std::max(line.size(), block_width + layout.right_width), ' ');
      line += std::string(kBar) + note;
    }
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

}  // namespace

// Blocks that do not fit side by side come one below the other, each with all rows and their
// names, parted by a blank line. `notes` may be shorter than the rows; the remaining rows have
// none.
void AddSystem(Way& way, const WaySystem& system, const std::vector<std::string>& notes) {
  const SystemLayout layout = LayOutSystem(system);
  const auto blocks = Blocks(layout.widths, layout.right_width);
  for (size_t b = 0; b < blocks.size(); ++b) {
    const bool last_block = b + 1 == blocks.size();
    for (size_t i = 0; i < system.rows.size(); ++i) {
      AddLine(way, BlockRow(layout, i, blocks[b], last_block, i < notes.size() ? notes[i] : std::string()));
    }
    if (!last_block) AddBlank(way);
  }
}

namespace {

// row_k := keep ∙ row_k - take ∙ row_p.
void Combine(std::vector<ExactNumber>& target, const ExactNumber& keep, const std::vector<ExactNumber>& pivot_row,
             const ExactNumber& take) {
  for (size_t j = 0; j < target.size(); ++j) {
    target[j] = WayDifference(WayProduct(keep, target[j]), WayProduct(take, pivot_row[j]));
  }
}

bool AllInteger(const std::vector<ExactNumber>& row) { return std::all_of(row.begin(), row.end(), IsInteger); }

// "II - 2∙I", "3∙II + 2∙I", "II - 1/2∙I".
std::string OperationText(const ExactNumber& keep, size_t target, const ExactNumber& take, size_t pivot) {
  std::string text;
  const bool keep_one = keep.numerator == WideInt(1) && keep.denominator == WideInt(1);
  if (!keep_one) text = ExactText(keep) + std::string(kDot);
  text += RowName(target);
  // `take` is subtracted, so its negative supplies the sign: 3 gives " - 3∙I" and -2 gives " +
  // 2∙I".
  return text + TermText(exact::Negated(take), RowName(pivot), false, false);
}

// Whole factors keep ∙ row_k - take ∙ row_p that clear column c of row_k.
void Factors(const ExactNumber& pivot, const ExactNumber& value, bool whole, ExactNumber& keep, ExactNumber& take) {
  if (!whole) {
    keep = WayNumber(1);
    take = WayQuotient(value, pivot);
    return;
  }
  // Dividing both by their common divisor keeps the numbers small: pivot -4 and value 6 give keep
  // -2 and take 3. A negative keep is then turned round together with take, to 2 and -3, and 2∙6 -
  // (-3)∙(-4) = 0 still clears the column.
  const WideInt g = exact::Gcd(pivot.numerator, value.numerator);
  keep = exact::MakeFraction(exact::IntQuot(pivot.numerator, g), WideInt(1));
  take = exact::MakeFraction(exact::IntQuot(value.numerator, g), WideInt(1));
  if (IsNegative(keep)) {
    keep = exact::Negated(keep);
    take = exact::Negated(take);
  }
}

// -1 means that no unknown is left in the row; the right side is not looked at, so the caller has
// to check it.
int PivotColumn(const std::vector<ExactNumber>& row, size_t unknowns) {
  for (size_t j = 0; j < unknowns; ++j) {
    if (!exact::IsZero(row[j])) return static_cast<int>(j);
  }
  return -1;
}

}  // namespace

namespace {

bool AnyRounded(const WaySystem& s) {
  return std::any_of(s.rows.begin(), s.rows.end(), [](const auto& row) {
    return std::any_of(row.begin(), row.end(), [](const ExactNumber& x) { return !exact::HasFraction(x); });
  });
}

// The state of an elimination as it goes: the system, the steps shown,
// whether rounding was announced.
struct EliminationRun {
  Way& way;
  WaySystem& s;
  int steps = 0;
  bool rounded = false;

  // Has to be called after the rows have changed, since it searches the new numbers for rounded
  // ones. The notice comes once, ahead of the first step that shows such numbers.
  void StartStep(const std::string& text) {
    if (steps++ > 0) AddBlank(way);
    if (!rounded && AnyRounded(s)) {
      rounded = true;
      AddText(way, "Die Brüche werden zu groß für die exakte Rechnung: die Zahlen ab hier sind gerundet."_cp437);
    }
    AddText(way, text);
  }
};

// Brings a row with a non-zero entry in column c to place `top`.
void SwapIntoPlace(EliminationRun& run, size_t c, size_t top, size_t found) {
  WaySystem& s = run.s;
  std::swap(s.rows[found], s.rows[top]);
  std::vector<std::string> notes(s.rows.size());
  notes[top] = RowName(top) + std::string(" ↔ "_cp437) + RowName(found);
  notes[found] = RowName(found) + std::string(" ↔ "_cp437) + RowName(top);
  run.StartStep("Zeilen " + RowName(top) + " und " + RowName(found) + " tauschen, damit " + s.unknowns[c] +
                " in Zeile " + RowName(top) + " steht:");
  AddSystem(run.way, s, notes);
}

// Clears column c in every row below `top`.
void EliminateBelow(EliminationRun& run, size_t c, size_t top) {
  WaySystem& s = run.s;
  std::vector<std::string> notes(s.rows.size());
  bool changed = false;
  for (size_t k = top + 1; k < s.rows.size(); ++k) {
    if (exact::IsZero(s.rows[k][c])) continue;
    ExactNumber keep;
    ExactNumber take;
    // Whole factors are used only if both rows are whole throughout; the new row is then built
    // from whole products and brings in no fractions.
    Factors(s.rows[top][c], s.rows[k][c], AllInteger(s.rows[top]) && AllInteger(s.rows[k]), keep, take);
    notes[k] = OperationText(keep, k, take, top);
    Combine(s.rows[k], keep, s.rows[top], take);
    // The column is zero now; a value without fraction keeps no rounding rest.
    s.rows[k][c] = WayNumber(0);
    changed = true;
  }
  if (!changed) return;
  run.StartStep("Die Unbekannte " + s.unknowns[c] + " aus den Zeilen unter " + RowName(top) + " entfernen:");
  AddSystem(run.way, s, notes);
}

}  // namespace

// Goes through the columns from left to right with `top` as the next row to fill. A column without
// a non-zero entry from `top` down gets no pivot, and `top` stays; otherwise the first row with
// one is brought up and the rows below are cleared. r + s = 3 and 2∙r + 2∙s = 7 end with 0 = 1 in
// row II, which means rank 1 and a contradiction.
Elimination AddElimination(Way& way, const WaySystem& system) {
  Elimination result;
  WaySystem& s = result.last;
  s = system;
  const size_t n = s.unknowns.size();
  EliminationRun run{way, s};
  size_t top = 0;
  for (size_t c = 0; c < n && top < s.rows.size(); ++c) {
    size_t found = top;
    while (found < s.rows.size() && exact::IsZero(s.rows[found][c])) ++found;
    if (found == s.rows.size()) continue;
    if (found != top) SwapIntoPlace(run, c, top, found);
    EliminateBelow(run, c, top);
    ++top;
  }
  for (const auto& row : s.rows) {
    const int pivot = PivotColumn(row, n);
    result.pivot_column.push_back(pivot);
    if (pivot >= 0) {
      ++result.rank;
    } else if (!exact::IsZero(row[n])) {
      result.contradiction = true;
    }
  }
  return result;
}

std::vector<int> FreeColumns(const Elimination& elimination) {
  std::vector<int> free;
  const size_t n = elimination.last.unknowns.size();
  for (size_t j = 0; j < n; ++j) {
    if (std::find(elimination.pivot_column.begin(), elimination.pivot_column.end(), static_cast<int>(j)) ==
        elimination.pivot_column.end()) {
      free.push_back(static_cast<int>(j));
    }
  }
  return free;
}

std::vector<ExactNumber> AddBackSubstitution(Way& way, const Elimination& elimination,
                                             const std::vector<ExactNumber>& free_values) {
  const WaySystem& s = elimination.last;
  const size_t n = s.unknowns.size();
  std::vector<ExactNumber> values(n, WayNumber(0));
  const std::vector<int> free = FreeColumns(elimination);
  for (size_t f = 0; f < free.size(); ++f) {
    const auto j = static_cast<size_t>(free[f]);
    // With 1 as the default, a system that has only zeros on the right yields a solution other
    // than zero.
    values[j] = f < free_values.size() ? free_values[f] : WayNumber(1);
    AddText(way,
            s.unknowns[j] + std::string(" ist frei wählbar: "_cp437) + s.unknowns[j] + " = " + ExactText(values[j]));
  }
  // From the bottom up, because a row needs the values of the unknowns to the right of its pivot;
  // these are free or have been solved in a lower row. A row without a pivot is passed over,
  // contradiction or not, so the caller has to check for one beforehand.
  for (size_t i = s.rows.size(); i-- > 0;) {
    const int pivot = elimination.pivot_column[i];
    if (pivot < 0) continue;
    const auto p = static_cast<size_t>(pivot);
    // The row with the known values put in: a∙x + b∙(value) + … = c.
    std::string text = "Aus " + RowName(i) + ": " + TermText(s.rows[i][p], s.unknowns[p], true, false);
    ExactNumber rest = s.rows[i][n];
    for (size_t j = p + 1; j < n; ++j) {
      if (exact::IsZero(s.rows[i][j])) continue;
      // A value put in stands in brackets unless it is a whole non-negative number.
      const std::string put_in = IsInteger(values[j]) ? FactorText(values[j]) : "(" + ExactText(values[j]) + ")";
      // The last argument keeps the dot even for a factor of 1; the test for `solved` below relies
      // on it to see that a value was put in.
      text += TermText(s.rows[i][j], put_in, false, true);
      rest = WayDifference(rest, WayProduct(s.rows[i][j], values[j]));
    }
    values[p] = WayQuotient(rest, s.rows[i][p]);
    text += " = " + ExactText(s.rows[i][n]);
    // A row that already reads "t = 4" needs no second step.
    const bool solved = !exact::DiffersFromOne(s.rows[i][p]) && text.find(kDot) == std::string::npos;
    if (!solved) text += std::string("  →  "_cp437) + s.unknowns[p] + " = " + ExactText(values[p]);
    AddText(way, text, 4);
  }
  return values;
}

}  // namespace tasks
