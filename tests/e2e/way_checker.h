// Reading a way ("Rechenweg") from the screens a whole-program run leaves
// and checking its systems on GMP rationals: the shared part of the
// independent checker of every task's way.
#pragma once
#include <gmpxx.h>

#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "tasks/way_system_parser.h"

namespace way_check {

// The way as the screen showed it, page by page put together.
struct ShownWay {
  std::string result_screen;       // the result screen before "R"
  std::string title;               // row 1 of the way's screen
  std::vector<std::string> lines;  // every line of the way, UTF-8, without the margin
  std::string problem;             // "" when the pages fit together
};

// Appended to a script that ends on a result screen: a snapshot of it, "R",
// and a snapshot of each of `pages` pages (PgDn between them).
std::string WayPagesScript(int pages);
// Runs the program with --snap and reads what WayPagesScript left.
ShownWay RunAndReadWay(const std::string& keys, int pages);

// The line that begins with `start` (after blanks), or "".
std::string LineStartingWith(const std::vector<std::string>& lines, const std::string& start);
// "r = 1, s = -2" (after `label`) as names and number texts.
std::vector<std::pair<std::string, std::string>> Assignments(const std::string& text);

// "" when every system after the first follows from the one before by its
// row operations and keeps the solution set, else what is wrong.
std::string CheckSteps(const std::vector<ParsedSystem>& systems);
// "" when the system has exactly these rows (coefficients of `unknowns`, then the right side).
std::string CheckRows(const ParsedSystem& system, const std::vector<std::string>& unknowns,
                      const std::vector<std::vector<mpq_class>>& rows);

}  // namespace way_check
