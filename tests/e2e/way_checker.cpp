/*
 * Runs the program with a key script that takes snapshots, puts the numbered lines of a paged text
 * back together from the page dumps, and checks parsed equation systems. Script and reader depend
 * on the same snapshot order: the result screen first, then the pages from the top. The checks
 * compare the first system with given rows and each later one with its predecessor, and return an
 * empty string when nothing is wrong.
 */
#include "e2e/way_checker.h"

#include <regex>

#include "e2e/random_tasks_screen.h"

namespace way_check {
namespace {

constexpr int kFirstWayRow = 3;

std::string RightTrimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Row (1-based) of a screen dump as UTF-8, without its first column.
std::string WayRow(const random_tasks::Screen& screen, int row) {
  const std::u32string text = random_tasks::Row(screen, row);
  return RightTrimmed(random_tasks::ToUtf8(text.size() > 1 ? text.substr(1) : std::u32string()));
}

}  // namespace

// Takes pages + 1 snapshots: for 2 pages the script is {snap}r{snap}{PgDn}{snap}.
std::string WayPagesScript(int pages) {
  std::string keys = "{snap}r{snap}";
  for (int page = 1; page < pages; ++page) keys += "{PgDn}{snap}";
  return keys;
}

ShownWay RunAndReadWay(const std::string& keys, int pages) {
  ShownWay way;
  const e2e::RunResult run = e2e::RunProgram(keys + WayPagesScript(pages), {"--snap=page"});
  auto snap = [&](int number) {
    char name[32];
    std::snprintf(name, sizeof name, "page-%03d.txt", number);
    const auto it = run.files.find(name);
    return it == run.files.end() ? std::string() : it->second;
  };
  way.result_screen = snap(1);
  static const std::regex kPlace("Zeile ([0-9]+)-([0-9]+) von ([0-9]+)");
  for (int page = 0; page < pages; ++page) {
    // Snapshot 1 is the result screen, so page 0 is in page-002.txt.
    const random_tasks::Screen screen = random_tasks::ReadScreen(snap(page + 2));
    if (page == 0) way.title = random_tasks::ToUtf8(random_tasks::Trim(random_tasks::Row(screen, 1)));
    const std::string place_row = WayRow(screen, 2);
    std::smatch match;
    if (!std::regex_search(place_row, match, kPlace)) {
      way.problem = "page " + std::to_string(page + 1) + " has no line numbers";
      return way;
    }
    const size_t first = std::stoul(match[1]);
    const size_t last = std::stoul(match[2]);
    way.lines.resize(std::stoul(match[3]));
    // Lines are placed by their printed number, so pages may overlap: "Zeile 20-38 von 45" puts
    // screen row 3 into lines[19] and row 4 into lines[20]. The second bound keeps a range beyond
    // the total from writing past the end.
    for (size_t line = first; line <= last && line <= way.lines.size(); ++line) {
      way.lines[line - 1] = WayRow(screen, kFirstWayRow + static_cast<int>(line - first));
    }
    // The last line has been reached; snapshots from further {PgDn} keys are ignored.
    if (last == way.lines.size()) return way;
  }
  way.problem = "the way is longer than " + std::to_string(pages) + " pages";
  return way;
}

// Indentation is skipped for the comparison and cut from the result, so a start that begins with a
// space never matches.
std::string LineStartingWith(const std::vector<std::string>& lines, const std::string& start) {
  for (const std::string& line : lines) {
    const size_t begin = line.find_first_not_of(' ');
    if (begin != std::string::npos && line.compare(begin, start.size(), start) == 0) return line.substr(begin);
  }
  return "";
}

std::vector<std::pair<std::string, std::string>> Assignments(const std::string& text) {
  // Values stay text, fractions included: "x = -3/2, y = 4" gives (x, -3/2) and (y, 4).
  static const std::regex kAssignment("([A-Za-z]+) = ([-0-9./]+)");
  std::vector<std::pair<std::string, std::string>> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kAssignment); it != std::sregex_iterator(); ++it) {
    out.emplace_back((*it)[1], (*it)[2]);
  }
  return out;
}

std::string CheckSteps(const std::vector<ParsedSystem>& systems) {
  // Fewer than two systems leave nothing to compare and pass. The number in a message is that of
  // the later system, counted from 1.
  for (size_t i = 1; i < systems.size(); ++i) {
    std::string problem = CheckStep(systems[i - 1], systems[i]);
    if (problem.empty()) problem = CheckSameSolutions(systems[i - 1], systems[i]);
    if (!problem.empty()) return "system " + std::to_string(i + 1) + ": " + problem;
  }
  return "";
}

std::string CheckRows(const ParsedSystem& system, const std::vector<std::string>& unknowns,
                      const std::vector<std::vector<mpq_class>>& rows) {
  if (system.rows.size() != rows.size()) return "the first system has " + std::to_string(system.rows.size()) + " rows";
  for (size_t i = 0; i < rows.size(); ++i) {
    // The comparison is exact and in the order of `unknowns`, so a multiple of the expected row
    // counts as different.
    if (RowVector(system.rows[i], unknowns) != rows[i]) return "row " + std::to_string(i + 1) + " of the first system";
  }
  for (const std::string& name : Unknowns(system)) {
    if (std::find(unknowns.begin(), unknowns.end(), name) == unknowns.end()) return "an unknown " + name;
  }
  return "";
}

}  // namespace way_check
