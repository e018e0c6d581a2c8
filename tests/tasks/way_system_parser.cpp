/*
 * Reads linear systems back from the displayed text of a worked solution and checks them with
 * exact rationals. ParseSystems joins continued lines, collects numbered rows into groups and
 * turns each readable group into coefficients, a right side and a note. CheckStep then recomputes
 * every row of a system from the one before, following its note, while CheckSameSolutions ignores
 * the notes and compares ranks. Text that cannot be read yields no system instead of an error, and
 * both checks return an empty string on success or a message naming the difference.
 */
#include "tasks/way_system_parser.h"

#include <algorithm>
#include <array>
#include <optional>
#include <regex>
#include <set>

namespace way_check {
namespace {

// The index is the row's place counted from 0, so "IV" is 3. The patterns for row lines and notes
// spell out the same names and must change together with this list.
constexpr std::array<const char*, 6> kRowNames = {"I", "II", "III", "IV", "V", "VI"};
const std::string kTimes = "∙";
// The bar takes three bytes in UTF-8, so size() is 5; that byte count is what skips it when the
// note is cut off.
const std::string kBar = " │ ";

std::string Trim(const std::string& text) {
  const size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return "";
  return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

std::string WithoutBlanks(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c != ' ') out.push_back(c);
  }
  return out;
}

// A row line: its name, its terms (blanks removed) and its note.
struct RowLine {
  int place = -1;
  std::string terms;
  std::string note;
};

// The name stands after exactly two blanks. "  II   2∙r - s = 4 │ II - I" gives place 1, terms
// "2∙r-s=4" and note "II - I". A name alone is still a row, with empty terms.
std::optional<RowLine> ReadRowLine(const std::string& line) {
  static const std::regex kRow("^  (I|II|III|IV|V|VI)(?: +(.*))?$");
  std::smatch match;
  if (!std::regex_match(line, match, kRow)) return std::nullopt;
  RowLine row;
  row.place = RowPlace(match[1]);
  std::string body = match[2];
  const size_t bar = body.find(kBar);
  if (bar != std::string::npos) {
    row.note = Trim(body.substr(bar + kBar.size()));
    body = body.substr(0, bar);
  }
  row.terms = WithoutBlanks(body);
  return row;
}

// Adds the terms "2∙r-s+1/2∙t" (no blanks) to the row; false on a term it cannot read.
bool ReadTerms(const std::string& terms, ParsedRow& row) {
  // An empty or zero left side adds no coefficients, so a row such as 0 = 5 remains readable.
  if (terms.empty() || terms == "0") return true;
  static const std::regex kTerm("([+-]?)([0-9]+(?:/[0-9]+)?|[0-9]+\\.[0-9]+)?(?:∙)?([A-Za-zλμ][A-Za-z0-9]*)");
  size_t at = 0;
  auto begin = std::sregex_iterator(terms.begin(), terms.end(), kTerm);
  for (auto it = begin; it != std::sregex_iterator(); ++it) {
    // The iterator skips text that does not match. A match that starts after the end of the
    // previous one means unread characters lie between them.
    if (static_cast<size_t>(it->position()) != at) return false;
    at += static_cast<size_t>(it->length());
    // A term without a number counts once, so "-s" adds -1.
    mpq_class value = 1;
    if ((*it)[2].matched) {
      const auto parsed = ParseRational((*it)[2]);
      if (!parsed) return false;
      value = *parsed;
    } else if ((*it)[0].str().find(kTimes) != std::string::npos) {
      return false;
    }
    if ((*it)[1] == "-") value = -value;
    // Adding instead of assigning lets an unknown occur twice: "r+2∙r" gives 3.
    row.coefficients[(*it)[3]] += value;
  }
  // Unread characters after the last match also make the row unreadable.
  return at == terms.size();
}

// Turns the collected row texts of one system into rows; nullopt when unreadable.
std::optional<std::vector<ParsedRow>> ReadRows(const std::vector<RowLine>& lines) {
  std::vector<ParsedRow> rows;
  for (const RowLine& line : lines) {
    const size_t equals = line.terms.find('=');
    if (equals == std::string::npos) return std::nullopt;
    ParsedRow row;
    if (!ReadTerms(line.terms.substr(0, equals), row)) return std::nullopt;
    const auto right = ParseRational(line.terms.substr(equals + 1));
    if (!right) return std::nullopt;
    row.right = *right;
    row.note = line.note;
    rows.push_back(row);
  }
  return rows;
}

// An unknown the row does not mention has coefficient 0.
mpq_class Coefficient(const ParsedRow& row, const std::string& name) {
  const auto it = row.coefficients.find(name);
  return it == row.coefficients.end() ? mpq_class(0) : it->second;
}

bool SameRow(const ParsedRow& a, const ParsedRow& b, const std::vector<std::string>& unknowns) {
  return RowVector(a, unknowns) == RowVector(b, unknowns);
}

// Both systems need the same columns in the same order, even when an unknown has vanished from one
// of them; the set sorts the names and removes duplicates.
std::vector<std::string> UnknownsOfBoth(const ParsedSystem& a, const ParsedSystem& b) {
  std::set<std::string> names;
  for (const auto* system : {&a, &b}) {
    for (const auto& name : Unknowns(*system)) names.insert(name);
  }
  return {names.begin(), names.end()};
}

// Counts characters, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx): "∙" has three
// bytes and counts once.
size_t CodePoints(const std::string& text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// A row too long for the way goes on in lines indented by four blanks
// (ContinuationGap). (ParsedSystem::first_line then counts the joined lines.)
std::vector<std::string> JoinContinuations(const std::vector<std::string>& lines) {
  static const std::regex kContinuation("^    \\S.*$");
  std::vector<std::string> joined;
  bool in_row = false;    // the last joined line is a row being continued
  // Holds the displayed line, not the joined one, because its own width decides the gap. The view
  // points into the caller's lines, which do not change during the loop.
  std::string_view last;  // the line before
  for (const std::string& line : lines) {
    if (in_row && std::regex_match(line, kContinuation)) {
      joined.back() += ContinuationGap(std::string(last), line.substr(4)) + line.substr(4);
      last = line;
      continue;
    }
    in_row = ReadRowLine(line).has_value();
    last = line;
    joined.push_back(line);
  }
  return joined;
}

}  // namespace

// A line shorter than the full width was broken at a blank, which is put back. After a full line
// the text may have been cut inside a number, so "45∙s" is attached directly, while "+ 3∙s",
// starting with an operator of its own, gets the blank.
std::string ContinuationGap(const std::string& line, const std::string& next) {
  constexpr size_t kWayWidth = 78;
  if (CodePoints(line) < kWayWidth) return " ";
  static const std::regex kNewWord("^(≈|=|\\+|-|│|→)( .*)?$");
  return std::regex_match(next, kNewWord) ? " " : "";
}

// Returns -1 for an unknown name. Callers that use the result as an index pass names already
// matched by their patterns.
int RowPlace(const std::string& name) {
  for (size_t i = 0; i < kRowNames.size(); ++i) {
    if (name == kRowNames[i]) return static_cast<int>(i);
  }
  return -1;
}

std::optional<mpq_class> ParseRational(const std::string& text) {
  static const std::regex kFraction("(-?)([0-9]+)(?:/([0-9]+))?");
  static const std::regex kDecimal("(-?)([0-9]+)\\.([0-9]+)");
  std::smatch match;
  if (std::regex_match(text, match, kFraction)) {
    mpq_class value(mpz_class(match[2].str(), 10), match[3].matched ? mpz_class(match[3].str(), 10) : mpz_class(1));
    // Must come before canonicalize, which cannot handle a zero denominator.
    if (value.get_den() == 0) return std::nullopt;
    value.canonicalize();
    // Negating gives a GMP expression object; the explicit mpq_class gives both branches one type.
    return match[1] == "-" ? mpq_class(-value) : value;
  }
  if (std::regex_match(text, match, kDecimal)) {
    mpz_class scale = 1;
    for (long i = 0; i < match[3].length(); ++i) scale *= 10;
    // "0.25" becomes 025 / 100 and then 1/4. Base 10 is stated because GMP's default would read
    // the leading zero as octal.
    mpq_class value(mpz_class(match[2].str() + match[3].str(), 10), scale);
    value.canonicalize();
    return match[1] == "-" ? mpq_class(-value) : value;
  }
  return std::nullopt;
}

// A system too wide for one block is shown in several, the earlier ones without an equals sign in
// every row. Rows are joined by place: "2∙r+s" and then "-t=4" become "2∙r+s-t=4".
std::vector<ParsedSystem> ParseSystems(const std::vector<std::string>& shown_lines) {
  const std::vector<std::string> lines = JoinContinuations(shown_lines);
  std::vector<ParsedSystem> systems;
  std::vector<RowLine> pending;  // a first block waiting for its second
  std::vector<RowLine> group;
  size_t group_start = 0;
  size_t pending_start = 0;
  auto finish = [&] {
    if (group.empty()) return;
    // Judged on the new block alone, before merging. If that block is incomplete too, the merged
    // rows go back to pending and wait for the next one.
    const bool complete =
        std::all_of(group.begin(), group.end(), [](auto& r) { return r.terms.find('=') != std::string::npos; });
    if (!pending.empty() && pending.size() == group.size()) {
      for (size_t i = 0; i < group.size(); ++i) {
        pending[i].terms += group[i].terms;
        // The note of the later block replaces the earlier one.
        pending[i].note = group[i].note;
      }
      group.swap(pending);
      pending.clear();
      // The system starts where its first block did.
      group_start = pending_start;
    }
    if (!complete) {
      pending = group;
      pending_start = group_start;
    } else if (const auto rows = ReadRows(group)) {
      systems.push_back({group_start, *rows});
    }
    group.clear();
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto row = ReadRowLine(lines[i]);
    if (!row) {
      finish();
      continue;
    }
    if (group.empty()) group_start = i;
    if (row->place != static_cast<int>(group.size())) finish();
    if (group.empty()) group_start = i;
    group.push_back(*row);
  }
  // No further line closes a group that reaches the end of the text.
  finish();
  return systems;
}

std::vector<std::string> Unknowns(const ParsedSystem& system) {
  std::set<std::string> names;
  for (const auto& row : system.rows) {
    for (const auto& [name, value] : row.coefficients) names.insert(name);
  }
  return {names.begin(), names.end()};
}

// The right side is the last column, so comparisons and ranks include it.
std::vector<mpq_class> RowVector(const ParsedRow& row, const std::vector<std::string>& unknowns) {
  std::vector<mpq_class> out;
  for (const auto& name : unknowns) out.push_back(Coefficient(row, name));
  out.push_back(row.right);
  return out;
}

// Works on its own copy, which the elimination overwrites. All rows need the width of the first.
// Rows (1, 2) and (2, 4) have factor 2, the second becomes zero and the rank is 1.
int Rank(std::vector<std::vector<mpq_class>> rows) {
  int rank = 0;
  const size_t width = rows.empty() ? 0 : rows[0].size();
  for (size_t c = 0; c < width && static_cast<size_t>(rank) < rows.size(); ++c) {
    const auto r = static_cast<size_t>(rank);
    size_t p = r;
    while (p < rows.size() && rows[p][c] == 0) ++p;
    // No pivot in this column: the same row is tried with the next column.
    if (p == rows.size()) continue;
    std::swap(rows[p], rows[r]);
    for (size_t k = r + 1; k < rows.size(); ++k) {
      const mpq_class f = rows[k][c] / rows[r][c];
      for (size_t j = c; j < width; ++j) rows[k][j] -= f * rows[r][j];
    }
    ++rank;
  }
  return rank;
}

// Stacking both systems raises the rank unless each row of one is a combination of the other's
// rows. For r = 1 and r = 2 the ranks are 1 and 1 but 2 together, so they differ.
std::string CheckSameSolutions(const ParsedSystem& a, const ParsedSystem& b) {
  const auto unknowns = UnknownsOfBoth(a, b);
  std::vector<std::vector<mpq_class>> rows_a;
  std::vector<std::vector<mpq_class>> both;
  for (const auto& row : a.rows) rows_a.push_back(RowVector(row, unknowns));
  both = rows_a;
  std::vector<std::vector<mpq_class>> rows_b;
  for (const auto& row : b.rows) rows_b.push_back(RowVector(row, unknowns));
  both.insert(both.end(), rows_b.begin(), rows_b.end());
  const int rank_a = Rank(rows_a);
  const int rank_b = Rank(rows_b);
  const int rank_both = Rank(both);
  if (rank_a == rank_b && rank_a == rank_both) return "";
  return "row spaces differ (ranks " + std::to_string(rank_a) + ", " + std::to_string(rank_b) + ", together " +
         std::to_string(rank_both) + ")";
}

// Every note refers to the rows of the system before, not to rows already changed in this step. A
// swap therefore needs a note on both rows, each naming itself first.
std::string CheckStep(const ParsedSystem& before, const ParsedSystem& after) {
  if (before.rows.size() != after.rows.size()) return "the number of rows changed";
  const auto unknowns = UnknownsOfBoth(before, after);
  static const std::regex kSwap("(I|II|III|IV|V|VI) ↔ (I|II|III|IV|V|VI)");
  static const std::regex kCombine(
      "(?:([0-9]+(?:/[0-9]+)?)∙)?(I|II|III|IV|V|VI) *([+-]) *(?:([0-9]+(?:/[0-9]+)?)∙)?(I|II|III|IV|V|VI)");
  for (size_t i = 0; i < after.rows.size(); ++i) {
    const std::string& note = after.rows[i].note;
    const std::string where = "row " + std::string(kRowNames.at(i)) + " (" + note + "): ";
    std::smatch m;
    if (note.empty()) {
      if (!SameRow(before.rows[i], after.rows[i], unknowns)) return where + "changed without an operation";
    } else if (std::regex_match(note, m, kSwap)) {
      const int self = RowPlace(m[1]);
      const int other = RowPlace(m[2]);
      if (self != static_cast<int>(i)) return where + "names another row first";
      if (!SameRow(before.rows[static_cast<size_t>(other)], after.rows[i], unknowns))
        return where + "not the swapped row";
    } else if (std::regex_match(note, m, kCombine)) {
      if (RowPlace(m[2]) != static_cast<int>(i)) return where + "does not change its own row";
      // For "2∙II - 3∙I" on row II, keep is 2 and take is -3; a missing factor counts as 1.
      const mpq_class keep = m[1].matched ? *ParseRational(m[1]) : mpq_class(1);
      mpq_class take = m[4].matched ? *ParseRational(m[4]) : mpq_class(1);
      if (m[3] == "-") take = -take;
      // A factor of 0 would discard the row's own equation and could change the solutions.
      if (keep == 0) return where + "multiplies its row by 0";
      const auto self = RowVector(before.rows[i], unknowns);
      const auto other = RowVector(before.rows.at(static_cast<size_t>(RowPlace(m[5]))), unknowns);
      const auto result = RowVector(after.rows[i], unknowns);
      // Columns are the unknowns in sorted order, then the right side; the message counts them
      // from 1.
      for (size_t j = 0; j < result.size(); ++j) {
        if (result[j] != keep * self[j] + take * other[j])
          return where + "wrong result in column " + std::to_string(j + 1);
      }
    } else {
      return where + "unknown operation";
    }
  }
  return "";
}

}  // namespace way_check
