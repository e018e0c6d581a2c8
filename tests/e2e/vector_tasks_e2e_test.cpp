// Linear dependence and decomposition from input to result, as a user runs them.
#include <gtest/gtest.h>

#include "e2e/e2e_support.h"

namespace {

using e2e::CompareGolden;
using e2e::RunProgram;

// One row of the table in ResultScreens; the key script is kept beside it as the second half of a
// pair.
struct TaskRun {
  const char* name;  // golden screen
  // Compared as a whole list, so an empty one demands that the run sounds no tone at all.
  std::vector<std::string> beeps;
};

// Splash, then task 1 or 2 from the menu with the dimension typed.
constexpr const char* kDependencePlane = "{Enter}{Enter}2";
// Nothing is typed at the dimension prompt here: the third Enter accepts its preset, which is
// space. A script appended to this starts at the question for the number of vectors, so "31" means
// three vectors, then 1 as the first component.
constexpr const char* kDependenceSpace = "{Enter}{Enter}{Enter}";
// In the menu k moves the bar to the decomposition entry; after a result the same key means going
// back to correct the input.
constexpr const char* kDecompositionPlane = "{Enter}k{Enter}2";

TEST(VectorTasksE2E, ResultScreens) {
  const std::string plane = kDependencePlane;
  const std::string space = kDependenceSpace;
  const std::string basis = kDecompositionPlane;
  const std::vector<std::pair<TaskRun, std::string>> runs = {
      {{"dependence_plane_dependent.txt", {}}, plane + "1{Down}2{Tab}{Up}2{Down}4{Enter}"},
      {{"dependence_plane_independent.txt", {}}, plane + "1{Tab}{Down}1{Enter}"},
      {{"dependence_space_count.txt", {"1000 50"}}, space + "5"},
      {{"dependence_space_zero_third.txt", {}}, space + "31{Tab}{Down}1{Enter}g"},
      // A key after the message goes back to the form with the values.
      {{"dependence_message_back_to_form.txt", {}}, space + "31{Tab}{Down}1{Enter}g "},
      // The picture needs the first two vectors to span a plane: the message
      // names the vector or the pair that does not.
      {{"dependence_space_collinear.txt", {}}, space + "31{Tab}2{Tab}{Down}{Down}1{Enter}g"},
      {{"dependence_space_zero_first.txt", {}}, space + "3{Tab}{Down}1{Tab}{Down}{Down}1{Enter}g"},
      {{"dependence_space_zero_second.txt", {}}, space + "31{Tab}{Tab}{Down}{Down}1{Enter}g"},
      {{"dependence_space_two.txt", {}}, space + "21{Tab}{Down}1{Enter}"},
      {{"dependence_correct_keeps_values.txt", {}}, plane + "1{Tab}{Down}1{Enter}k"},
      {{"dependence_new_values.txt", {}}, plane + "1{Tab}{Down}1{Enter}n"},
      {{"dependence_form_k_asks_again.txt", {}}, space + "21k"},
      {{"decomposition_plane.txt", {}}, basis + "1{Down}1{Tab}{Up}1{Down}-1{Tab}{Up}3{Down}1{Enter}"},
      // A cancelled F3 keeps the typed vector to decompose.
      {{"decomposition_plane.txt", {}}, basis + "1{Down}1{Tab}{Up}1{Down}-1{Tab}{Up}3{Down}1{F3}{Esc}{Enter}"},
      {{"decomposition_negative.txt", {}}, basis + "1{Down}1{Tab}{Up}-1{Down}1{Tab}{Up}3{Down}1{Enter}"},
      {{"decomposition_decimals.txt", {}}, basis + "1{Down}1{Tab}{Up}1{Down}-1{Tab}{Up}1{Down}2{Enter}z"},
      {{"decomposition_fractions_again.txt", {}}, basis + "1{Down}1{Tab}{Up}1{Down}-1{Tab}{Up}1{Down}2{Enter}zz"},
      // Decimals chosen in one task do not carry over into the next one.
      {{"decomposition_fractions_again.txt", {}},
       basis + "1{Down}1{Tab}{Up}1{Down}-1{Tab}{Up}1{Down}2{Enter}z{Esc}{Enter}2" +
           "1{Down}1{Tab}{Up}1{Down}-1{Tab}{Up}1{Down}2{Enter}"},
      {{"decomposition_dependent_basis.txt", {}}, basis + "1{Down}1{Tab}{Up}2{Down}2{Tab}{Up}3{Down}1{Enter}"},
      {{"decomposition_space.txt", {}},
       "{Enter}k{Enter}{Enter}1{Tab}{Down}1{Tab}{Down}1{Tab}{Up}{Up}2{Down}3{Down}4{Enter}"},
  };
  for (const auto& [run, keys] : runs) {
    SCOPED_TRACE(keys);
    const e2e::RunResult result = RunProgram(keys);
    EXPECT_EQ(result.exit_code, 3);
    EXPECT_EQ(CompareGolden(run.name, result.screen), "");
    EXPECT_EQ(result.beeps, run.beeps);
  }
}

// A field passed once shows 0; a term typed there afterwards is the term,
// not 0 times it.
TEST(VectorTasksE2E, ATermTypedIntoAPassedFieldIsTakenAsTyped) {
  const std::string space = kDependenceSpace;
  const e2e::RunResult passed = RunProgram(space + "2{Down}{Up}(1+2)^2{Tab}{Down}1{Enter}");
  const e2e::RunResult typed = RunProgram(space + "29{Tab}{Down}1{Enter}");
  EXPECT_EQ(passed.exit_code, 3);
  EXPECT_NE(typed.screen.find("│   9   │"), std::string::npos);
  EXPECT_EQ(passed.screen, typed.screen);
  EXPECT_EQ(passed.beeps, std::vector<std::string>{});
}

// Covers leaving after Enter in the form, by Esc or by a, and leaving an untouched form by Esc.
// Only the menu's text is compared, not which entry is highlighted.
TEST(VectorTasksE2E, EscapeLeavesTheTaskForTheMenu) {
  const std::vector<std::string> scripts = {
      std::string(kDependencePlane) + "1{Enter}{Esc}",
      std::string(kDependencePlane) + "1{Enter}a",
      std::string(kDependenceSpace) + "{Esc}",
      std::string(kDecompositionPlane) + "{Esc}",
  };
  for (const std::string& keys : scripts) {
    const e2e::RunResult result = RunProgram(keys);
    EXPECT_EQ(CompareGolden("task_menu.txt", result.screen), "") << keys;
  }
}

}  // namespace
