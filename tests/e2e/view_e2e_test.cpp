// The spatial picture as a user meets it: "Grafische  Darstellung" in the
// result menu, keys that change the view, a limit that beeps, the picture
// saved with its data, and Esc back to the result screen as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "form_keys.h"

namespace {

using e2e::CompareGolden;
using e2e::RunProgram;
using e2e::RunResult;

constexpr int kScriptUsedUp = 3;
const std::vector<std::string> kNoBeeps{};
const std::string kKeyBeep = "1000 50";

const auto& Vec = testing_support::VectorKeys;

// Result screens of the tasks, each with its golden text.
struct Task {
  const char* result_golden;
  std::string keys;
};

const Task kSkewLines{"lines_space_skew.txt", "{Enter}s{Enter}{Enter}" + Vec({"0", "0", "0"}) + Vec({"1", "0", "0"}) +
                                                  Vec({"0", "1", "1"}) + Vec({"0", "0", "1"}) + "{Enter}"};
const Task kLinesInPlane{"lines_plane_parallel.txt", "{Enter}s{Enter}2" + Vec({"0", "0"}) + Vec({"1", "2"}) +
                                                         Vec({"3", "0"}) + Vec({"-2", "-4"}) + "{Enter}"};
// Three independent vectors in space: (1, 0, 0), (0, 2, 0), (0, 0, 3).
const Task kThreeVectors{
    "dependence_space_independent.txt",
    "{Enter}{Enter}{Enter}3" + Vec({"1", "0", "0"}) + Vec({"0", "2", "0"}) + Vec({"0", "0", "3"}) + "{Enter}"};

// Line and plane: the plane through (1, 1, 1) along (1, 0, -1) and (0, 1, 0),
// the line through the origin along (1, 1, 1), piercing it in (1, 1, 1).
const std::string kPiercing = "{Enter}ss{Enter}" + Vec({"1", "1", "1"}) + Vec({"1", "0", "-1"}) + Vec({"0", "1", "0"}) +
                              Vec({"0", "0", "0"}) + Vec({"1", "1", "1"}) + "{Enter}";
// Two planes meeting in a line: x + y + z = 1 through its axis points, and z = 0.
const std::string kIntersectingPlanes = "{Enter}sss{Enter}" + Vec({"1", "0", "0"}) + Vec({"-1", "1", "0"}) +
                                        Vec({"-1", "0", "1"}) + Vec({"0", "0", "0"}) + Vec({"1", "0", "0"}) +
                                        Vec({"0", "1", "0"}) + "{Enter}";

TEST(ViewE2E, EveryKindOfSceneIsDrawn) {
  struct Case {
    const char* golden;
    std::string keys;
  };
  const Case cases[] = {
      {"view_skew_lines.png", kSkewLines.keys + "g"},
      {"view_lines_in_plane.png", kLinesInPlane.keys + "g"},
      {"view_line_and_plane.png", kPiercing + "g"},
      {"view_two_planes.png", kIntersectingPlanes + "g"},
      {"view_dependent_vectors.png", kThreeVectors.keys + "g"},
      // Turned twice, tilted once, made larger, the x origin shifted.
      {"view_turned.png", kPiercing + "gd++k+g+x-"},
      // The help window over the picture.
      {"view_help.png", kSkewLines.keys + "gh"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    const RunResult result = RunProgram(c.keys);
    EXPECT_EQ(result.exit_code, kScriptUsedUp);
    EXPECT_EQ(CompareGolden(c.golden, result.png), "");
    EXPECT_EQ(result.beeps, kNoBeeps);
  }
}

TEST(ViewE2E, OtherAdaptersDrawTheSameScene) {
  for (const char* adapter : {"/CGA", "/HERC", "/EGA", "/OLI", "/CGAMED"}) {
    SCOPED_TRACE(adapter);
    const RunResult result = RunProgram(kPiercing + "g", {adapter});
    EXPECT_EQ(result.exit_code, kScriptUsedUp);
    std::string name = std::string("view_line_and_plane_") + (adapter + 1) + ".png";
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::tolower(ch); });
    EXPECT_EQ(CompareGolden(name, result.png), "");
  }
}

TEST(ViewE2E, EscReturnsToTheResultScreenAsItWas) {
  for (const Task& task : {kSkewLines, kLinesInPlane, kThreeVectors}) {
    SCOPED_TRACE(task.result_golden);
    for (const char* view_keys : {"g{Esc}", "gd+++k-{Esc}", "gh{Esc}", "gb{Esc}"}) {
      SCOPED_TRACE(view_keys);
      const RunResult result = RunProgram(task.keys + view_keys);
      EXPECT_EQ(result.exit_code, kScriptUsedUp);
      EXPECT_EQ(CompareGolden(task.result_golden, result.screen), "");
      EXPECT_EQ(result.files.size(), 0U);
    }
  }
}

TEST(ViewE2E, StepsPastALimitBeep) {
  struct Case {
    const char* keys;
    std::vector<std::string> beeps;
  };
  const Case cases[] = {
      // The margin opens at 0 and goes up in steps of 20.
      {"+-", {}},
      {"-", {kKeyBeep}},
      {"+--", {kKeyBeep}},
      {"--", {kKeyBeep, kKeyBeep}},
      // Tilting opens at 10 degrees and stops at 22.5 degrees: five steps fit, the sixth beeps.
      {"k+++++", {}},
      {"k++++++", {kKeyBeep}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const RunResult result = RunProgram(kSkewLines.keys + "g" + c.keys + "{Esc}");
    EXPECT_EQ(result.exit_code, kScriptUsedUp);
    EXPECT_EQ(result.beeps, c.beeps);
    EXPECT_EQ(CompareGolden(kSkewLines.result_golden, result.screen), "");
  }
}

TEST(ViewE2E, SavedPictureComesWithTheTaskData) {
  // S in the view asks for the picture's name; after Esc the task's vectors
  // are saved too, under the name proposed from the picture's.
  const RunResult result = RunProgram(kSkewLines.keys + "gsBILD{Enter}{Esc}{Enter}");
  EXPECT_EQ(result.exit_code, kScriptUsedUp);
  std::vector<std::string> names;
  for (const auto& [name, content] : result.files) names.push_back(name);
  // The results of the skew lines (the common perpendicular's ends) go with the vectors.
  EXPECT_EQ(names, (std::vector<std::string>{"BILD.ERG", "BILD.GRF", "BILD.SVG", "BILD.VEK"}));
  EXPECT_EQ(CompareGolden(kSkewLines.result_golden, result.screen), "");

  // The saved picture shown again from the task menu.
  const RunResult shown = RunProgram("{Enter}{Down}{Down}{Down}{Down}{Down}{Enter}{Enter}", {},
                                     {{"BILD.GRF", result.files.at("BILD.GRF")}});
  EXPECT_EQ(shown.exit_code, kScriptUsedUp);
  EXPECT_EQ(CompareGolden("view_saved_picture.png", shown.png), "");
}

TEST(ViewE2E, AnyKeysInTheViewLeaveTheProgramWaitingForMore) {
  // Random keys of the view's menu bar and others, on every adapter and scene:
  // the program never stops by itself, whatever they do.
  const std::array<std::string, 5> tasks = {kSkewLines.keys, kLinesInPlane.keys, kThreeVectors.keys, kPiercing,
                                            kIntersectingPlanes};
  const std::array<const char*, 6> adapters = {"/VGA", "/EGA", "/CGA", "/CGAMED", "/HERC", "/OLI"};
  const std::array<const char*, 28> keys = {"+",    "-",      "d",      "k",       "g",     "x",        "y",
                                            "z",    "r",      "h",      "b",       "o",     "{S-Plus}", "{S-Minus}",
                                            "{F7}", "{F4}",   "{Left}", "{Right}", "{Tab}", "{S-Tab}",  "{Enter}",
                                            "{F1}", "{Home}", "{End}",  "{Up}",    " ",     "q",        "7"};
  std::mt19937 random(20261223);
  for (int run = 0; run < 24; ++run) {
    std::string script = tasks[random() % tasks.size()] + "g";
    const int count = 5 + static_cast<int>(random() % 50);
    for (int i = 0; i < count; ++i) script += keys[random() % keys.size()];
    const char* adapter = adapters[random() % adapters.size()];
    SCOPED_TRACE(std::string(adapter) + " " + script);
    EXPECT_EQ(RunProgram(script, {adapter}).exit_code, kScriptUsedUp);
  }
}

}  // namespace
