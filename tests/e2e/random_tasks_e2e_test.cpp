// Random tasks typed into the whole program as a user would, every shown
// result compared with exact geometry on GMP rationals.
//
// Each case: a configuration (generic, or a special position built on
// purpose) → its key script → a headless run → the screen read back → the
// exact expectation → the comparison. Three ranges of numbers: "school"
// (integers -5…5, fractions with denominators 2…13), "wide" (numerators up
// to 1000, denominators up to 97) and "edge" (integers up to ±10^6,
// denominators up to 10^4, typed also as decimals with comma and as powers of
// fractions, whose results pass 32 bits), and a few large cases.
//
// VEKRAUM_RANDOM_CASES=N sets the cases per task and range (default 150),
// VEKRAUM_RANDOM_SEED=S the seed (default 1), VEKRAUM_RANDOM_SCREENS=K how many
// disagreements of each group are printed with their screen (default 1).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "e2e/e2e_support.h"
#include "e2e/random_tasks_cases.h"
#include "e2e/random_tasks_oracle.h"

namespace random_tasks {
namespace {

constexpr int kDefaultCasesPerRange = 150;
constexpr int kThreads = 2;
constexpr int kScriptUsedUp = 3;
// Disagreements of one group printed with their screen (VEKRAUM_RANDOM_SCREENS).
constexpr int kScreensPerGroup = 1;

// An unset or empty variable gives the fallback. Text that is not a number gives 0 through atoi,
// and with 0 cases per range only the large cases run.
int EnvironmentNumber(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

std::vector<Case> CasesOf(int task) {
  const int per_range = EnvironmentNumber("VEKRAUM_RANDOM_CASES", kDefaultCasesPerRange);
  const int seed = EnvironmentNumber("VEKRAUM_RANDOM_SEED", 1);
  Rng rng{std::mt19937_64(static_cast<uint64_t>(seed) * 1000003u + static_cast<uint64_t>(task))};
  std::vector<Case> cases;
  for (const RangeSpec* range : {&kSchool, &kWide, &kEdge}) {
    for (int i = 0; i < per_range; ++i) cases.push_back(RandomCase(rng, task, *range));
  }
  for (Case& c : LargeCases(task)) cases.push_back(std::move(c));
  return cases;
}

// --- Running and reporting ---

struct Outcome {
  std::string keys;
  std::string screen;
  std::string expected;
  std::vector<std::string> problems;
};

Outcome RunCase(const Case& c) {
  const Expected expected = Expect(c);
  // Decided once and used for the key script, the description and the comparison, which must agree
  // on whether the screen shows decimals.
  const bool decimals = UsesDecimals(c, expected);
  Outcome out;
  out.keys = KeyScript(c, decimals);
  const e2e::RunResult run = e2e::RunProgram(out.keys);
  out.screen = run.screen;
  out.expected = Describe(expected) + (decimals ? " (decimals after Z)" : "");
  if (run.exit_code != kScriptUsedUp) {
    out.problems.push_back("the run ended with status " + std::to_string(run.exit_code) +
                           " instead of waiting for a key");
  }
  if (!run.screen.empty()) {
    for (std::string& p : Compare(expected, ReadScreen(run.screen), decimals)) out.problems.push_back(std::move(p));
  }
  return out;
}

// Runs the cases on a small pool; each run is a program of its own.
std::vector<Outcome> RunAll(const std::vector<Case>& cases) {
  // Sized in advance so that each thread writes only to its own elements. No lock is needed, and
  // the results keep the order of the cases.
  std::vector<Outcome> outcomes(cases.size());
  std::atomic<size_t> next{0};
  const auto work = [&] {
    // The atomic increment hands each index to exactly one thread; a thread stops at the first
    // index past the end.
    for (size_t i = next++; i < cases.size(); i = next++) outcomes[i] = RunCase(cases[i]);
  };
  std::vector<std::thread> pool;
  for (int i = 0; i < kThreads; ++i) pool.emplace_back(work);
  // The workers use outcomes, next and cases by reference, so they must have finished before the
  // function returns.
  for (std::thread& t : pool) t.join();
  return outcomes;
}

std::string TaskLabel(const Case& c) {
  // Indexed by task number; the empty first entry stands for 0, as tasks start at 1.
  static const char* const kNames[] = {"", "dependence", "decomposition", "lines", "line and plane", "planes"};
  std::string label = "task " + std::to_string(c.task) + " " + kNames[c.task];
  // Tasks 4 and 5 exist only in space and need no addition.
  if (c.task <= 3) label += c.dimension == 2 ? " in the plane" : " in space";
  return label;
}

// Also the key under which RunTask counts, so every part added here splits the groups further.
std::string GroupLabel(const Case& c, bool decimals) {
  std::string label = TaskLabel(c) + " | " + c.range + " | " + c.config;
  if (HasForms(c)) label += " | " + std::string(FormName(c.form));
  if (c.switches > 0) label += " then F" + std::string(c.switches == 2 ? "F" : "");
  if (decimals) label += " | Z";
  return label;
}

// A shell command that repeats the run with the same keys, to be started from the directory that
// contains build.
std::string Replay(const std::string& keys) {
  return "build/vekraum --host=headless --dump=o.txt --keys='" + keys + "'";
}

struct GroupCount {
  int cases = 0;
  int disagreements = 0;
  // Command for the first disagreement of the group; stays empty in the counts by range.
  std::string replay;
};

struct Tally {
  std::map<std::string, GroupCount> groups;  // by task, range, configuration and form
  std::map<std::string, GroupCount> ranges;
};

// Every disagreement with its key script and what was wrong; the screen too
// for the first ones of its group.
void PrintDisagreement(std::ostream& out, const std::string& label, const Outcome& o, bool with_screen) {
  out << "\n--- disagreement: " << label << "\n" << Replay(o.keys) << "\nexpected: " << o.expected << "\n";
  for (const std::string& p : o.problems) out << "  * " << p << "\n";
  if (with_screen) out << o.screen;
}

std::string Summary(int task, const Tally& tally) {
  std::ostringstream out;
  out << "\n=== random tasks, task " << task << ", seed " << EnvironmentNumber("VEKRAUM_RANDOM_SEED", 1) << ": ";
  for (const auto& [name, count] : tally.ranges) {
    out << name << " " << count.disagreements << " of " << count.cases << " disagree; ";
  }
  out << "\n";
  for (const auto& [label, count] : tally.groups) {
    // Groups without a disagreement are left out; their cases still count in the range totals
    // above.
    if (count.disagreements == 0) continue;
    out << "  " << count.disagreements << " of " << count.cases << "  " << label << "\n    " << count.replay << "\n";
  }
  return out.str();
}

void RunTask(int task) {
  const std::vector<Case> cases = CasesOf(task);
  const std::vector<Outcome> outcomes = RunAll(cases);
  const int screens = EnvironmentNumber("VEKRAUM_RANDOM_SCREENS", kScreensPerGroup);
  Tally tally;
  std::ostringstream details;
  for (size_t i = 0; i < cases.size(); ++i) {
    const Outcome& o = outcomes[i];
    // The outcome does not store the choice of decimals, so it is read back from the script, which
    // then ends with Z.
    const std::string label = GroupLabel(cases[i], o.keys.ends_with("Z"));
    GroupCount& group = tally.groups[label];
    GroupCount& range = tally.ranges[cases[i].range];
    ++group.cases;
    ++range.cases;
    if (o.problems.empty()) continue;
    ++range.disagreements;
    // The old count is tested, so only the first disagreement sets the replay. The next line sees
    // the new count: with a limit of 1 the first disagreement gets its screen and the second does
    // not.
    if (group.disagreements++ == 0) group.replay = Replay(o.keys);
    PrintDisagreement(details, label, o, group.disagreements <= screens);
  }
  std::cout << details.str() << Summary(task, tally) << std::flush;
  for (const auto& [name, count] : tally.ranges) {
    // One check for each range, including the large cases. EXPECT lets the remaining ranges be
    // checked after a failure.
    EXPECT_EQ(count.disagreements, 0) << "range " << name << ": " << count.disagreements << " of " << count.cases
                                      << " cases disagree with the exact results (see the summary above)";
  }
}

TEST(RandomTasks, LinearDependence) { RunTask(1); }
TEST(RandomTasks, Decomposition) { RunTask(2); }
TEST(RandomTasks, TwoLinesOrLineAndPoint) { RunTask(3); }
TEST(RandomTasks, LineOrPointAndPlane) { RunTask(4); }
TEST(RandomTasks, TwoPlanesOrPlaneAndPoint) { RunTask(5); }

}  // namespace
}  // namespace random_tasks
