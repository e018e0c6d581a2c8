// The program's spine as a user meets it: splash, task menu, dimension prompt,
// the exit question and the task screens.
#include <gtest/gtest.h>

#include "e2e/e2e_support.h"

namespace {

using e2e::AttributeRow;
using e2e::CompareGolden;
using e2e::RunProgram;

constexpr int kMenuColour = 0x2F;
constexpr int kScriptUsedUp = 3;

// The screen row of task-menu entry `entry`.
int EntryRow(int entry) { return 7 + 2 * (entry - 1); }

struct ScreenRun {
  const char* name;  // golden file
  const char* keys;
  std::vector<std::string> beeps;
  int highlighted_entry;  // 0: no menu on screen
};

TEST(TaskMenuE2E, ScreensAfterScripts) {
  // clang-format off
  const ScreenRun runs[] = {
      {"splash.txt", "", {}, 0},
      {"task_menu.txt", "{Enter}", {}, 1},
      {"task_menu.txt", "{Enter}sss", {}, 5},
      {"task_menu.txt", "{Enter}ssss", {}, 3},
      {"task_menu.txt", "{Enter}{F5}1", {"500 50", "500 50"}, 1},
      {"task_menu.txt", "{Enter}{Down}{Esc}N", {}, 2},
      {"task_menu.txt", "{Enter}s{Enter}{Esc}", {}, 3},
      {"task_menu.txt", "{Enter}{C-C}", {}, 8},
      {"task_menu.txt", "{Enter}{End}{Enter}{Esc}", {}, 8},
      {"task_menu.txt", "{Enter}{Up}{Up}{Enter}{Esc}", {}, 7},  // the file chooser, left with Esc
      {"task_menu.txt", "{Enter}{Up}{Up}{Up}{Enter}{Esc}", {}, 6},  // no picture chosen: no picture shown
      {"task_menu.txt", "{Enter}ss{Enter}{Esc}", {}, 4},
      {"exit_question.txt", "{Enter}{Esc}", {}, 0},
      {"lines_plane.txt", "{Enter}s{Enter}12", {"1000 50"}, 0},
      {"lines_space.txt", "{Enter}s{Enter}{Enter}", {}, 0},
      {"dimension_prompt.txt", "{Enter}{Enter}1{Enter}", {"1000 50", "1000 50"}, 0},
      {"task_screen_dependence.txt", "{Enter}{Enter}3", {}, 0},
      {"task_screen_decomposition.txt", "{Enter}k{Enter}2", {}, 0},
      {"line_plane.txt", "{Enter}ss{Enter}", {}, 0},
      {"planes.txt", "{Enter}sss{Enter}", {}, 0},
  };
  // clang-format on
  for (const ScreenRun& run : runs) {
    SCOPED_TRACE(run.keys);
    const e2e::RunResult result = RunProgram(run.keys);
    EXPECT_EQ(result.exit_code, kScriptUsedUp);
    EXPECT_EQ(CompareGolden(run.name, result.screen), "");
    EXPECT_EQ(result.beeps, run.beeps);
    if (run.highlighted_entry == 0) continue;
    for (int entry = 1; entry <= 8; ++entry) {
      const std::vector<int> row = AttributeRow(result.attributes, EntryRow(entry));
      ASSERT_EQ(row.size(), 80u);
      EXPECT_EQ(row[20] == kMenuColour, entry == run.highlighted_entry) << "entry " << entry;
    }
  }
}

TEST(TaskMenuE2E, EscapeFromATaskReturnsToTheMenuOnTheSameEntry) {
  const e2e::RunResult result = RunProgram("{Enter}ss{Enter}{Esc}");
  EXPECT_EQ(CompareGolden("task_menu.txt", result.screen), "");
  EXPECT_EQ(AttributeRow(result.attributes, EntryRow(4))[20], kMenuColour);
}

TEST(TaskMenuE2E, ExitQuestion) {
  struct Case {
    const char* keys;
    int exit_code;
  };
  const Case cases[] = {
      {"{Enter}{Esc}J", 0},
      {"{Enter}{Esc}j", 0},
      {"{Enter}{Down}{Down}{Esc}J", 0},
      {"{Enter}{Esc}N{Esc}x{Esc}J", 0},
      {"{Enter}{Esc}n", kScriptUsedUp},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunProgram(c.keys).exit_code, c.exit_code) << c.keys;
  }
}

TEST(TaskMenuE2E, BlinkingExitQuestionInErrorColour) {
  const e2e::RunResult result = RunProgram("{Enter}{Esc}");
  const std::vector<int> row = AttributeRow(result.attributes, 25);
  ASSERT_EQ(row.size(), 80u);
  EXPECT_EQ(row[55], 0xCF);
  EXPECT_EQ(row[77], 0xCF);
}

TEST(TaskMenuE2E, TooLittleMemoryForTheScreenCopy) {
  const e2e::RunResult waiting = RunProgram("x", {"--heap=3"});
  EXPECT_EQ(waiting.exit_code, kScriptUsedUp);
  EXPECT_EQ(waiting.screen.substr(0, 30), "Speicherplatz reicht nicht aus");
  EXPECT_EQ(waiting.beeps, std::vector<std::string>{"2000 500"});
  EXPECT_EQ(RunProgram("x{Enter}", {"--heap=3"}).exit_code, 0);
}

TEST(TaskMenuE2E, WindowsWithoutMemoryLeaveTheFormAsItWas) {
  // F1 help in the dependence task's form: with memory the help window opens
  // and a key closes it again; without memory for the window the form must
  // look the same, with the out-of-memory tone and no text over it.
  const std::string form = "{Enter}{Enter}2";
  const e2e::RunResult closed = RunProgram(form + "{F1} ");
  for (const char* heap : {"--heap=5", "--heap=6"}) {
    SCOPED_TRACE(heap);
    const e2e::RunResult help = RunProgram(form + "{F1}", {heap});
    EXPECT_EQ(help.screen, closed.screen);
    EXPECT_EQ(help.beeps, std::vector<std::string>{"2000 500"});
  }
  // Too little even for the field's term: its error message finds no window either.
  const e2e::RunResult error = RunProgram(form + "{F1}", {"--heap=4"});
  EXPECT_EQ(error.screen, closed.screen);
  EXPECT_EQ(error.beeps, (std::vector<std::string>{"2000 500", "1500 50"}));
}

TEST(TaskMenuE2E, HostOptionsAreCheckedAndRemoved) {
  EXPECT_EQ(RunProgram("{Enter}", {"--bogus"}).exit_code, 64);
  EXPECT_EQ(RunProgram("{Nokey}").exit_code, 64);
  EXPECT_EQ(RunProgram("{Enter}{Esc}J", {"/VGA"}).exit_code, 0);
}

}  // namespace
