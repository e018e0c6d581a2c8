// The mouse as a user meets it: in the spatial view a drag turns, tilts or
// moves the picture by whole key steps, the wheel sizes it and a click on
// the bar selects a word; in the text screens a click chooses a menu entry,
// answers a J/N question or moves to a form field. Each leaves the screen
// its keys would leave.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "form_keys.h"

namespace {

using e2e::RunProgram;
using e2e::RunResult;

// The exit code of a run whose script is exhausted while the program still waits for input. A run
// that ends by itself or breaks off is expected to give another code.
constexpr int kScriptUsedUp = 3;
const std::string kKeyBeep = "1000 50";

// A second name for the helper that turns a vector's components, given as strings, into the keys
// that fill its form fields. The scene strings below are built with it.
const auto& Vec = testing_support::VectorKeys;

// Two planes meeting in a line, in their spatial view.
const std::string kTwoPlanes = "{Enter}sss{Enter}" + Vec({"1", "0", "0"}) + Vec({"-1", "1", "0"}) +
                               Vec({"-1", "0", "1"}) + Vec({"0", "0", "0"}) + Vec({"1", "0", "0"}) +
                               Vec({"0", "1", "0"}) + "{Enter}g";
// Two parallel lines in the plane, in their view.
const std::string kPlaneLines =
    "{Enter}s{Enter}2" + Vec({"0", "0"}) + Vec({"1", "2"}) + Vec({"3", "0"}) + Vec({"-2", "-4"}) + "{Enter}g";

// Each case runs the program twice from the same scene, once with the mouse and once with keys,
// and the final pictures must match exactly. Only whole steps count: the drag from 300,200 to
// 360,260 goes 60 right, 60 / 20 = 3 steps of "d", and 60 down, 60 / 21 = 2 steps of "k" with 18
// pixels left over, hence "k++d+++". On CGA 30 pixels already make three steps.
TEST(MouseE2E, TheViewByMouseIsTheViewByKeys) {
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    // Both scripts begin with scene, so mouse and keys hold only what follows it. Empty keys mean
    // that the mouse must leave the scene's picture as it was.
    std::string scene, mouse, keys;
  };
  // VGA: 20 pixels across are a step of "Drehen", 21 down one of "Kippen".
  const Case cases[] = {
      {"a drag right and down turns and tilts", {}, kTwoPlanes, "{Drag:300,200,360,260}", "k++d+++"},
      {"a drag left and up", {}, kTwoPlanes, "{Drag:300,200,259,150}", "k--d--"},
      {"a drag there and back", {}, kTwoPlanes, "{Drag:300,200,600,400,10,10,300,200}", ""},
      {"a drag past the tilt limit and back", {}, kTwoPlanes, "{Drag:300,200,300,470,300,200}", ""},
      {"a drag that ends past the limit", {}, kTwoPlanes, "{Drag:300,100,300,470}", "kk++++++++++"},
      {"a drag on EGA", {"/EGA"}, kTwoPlanes, "{Drag:100,100,140,100}", "dd++"},
      {"a drag on CGA", {"/CGAMED"}, kTwoPlanes, "{Drag:100,100,70,100}", "dd---"},
      {"the wheel sizes", {}, kTwoPlanes, "{Wheel:3}", "g+++"},
      {"the wheel down", {}, kTwoPlanes, "{Wheel:-1}", "g-"},
      {"the wheel up and down", {}, kTwoPlanes, "{Wheel:2}{Wheel:-1}{Wheel:-1}", "g"},
      {"in the plane a drag moves the origin", {}, kPlaneLines, "{Drag:300,200,360,140}", "y++x++"},
      {"a click on a word of the bar", {}, kTwoPlanes, "{Click:52,25}", "y"},
      {"a click on the bar's help", {}, kTwoPlanes, "{Click:2,25}", "h"},
      {"a click between words", {}, kTwoPlanes, "{Click:50,25}", ""},
      {"a click in the picture", {}, kTwoPlanes, "{Click:40,12}", ""},
      {"after a drag the keys go on", {}, kTwoPlanes, "{Drag:300,200,340,200}+", "d+++"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RunResult by_mouse = RunProgram(c.scene + c.mouse, c.arguments);
    const RunResult by_keys = RunProgram(c.scene + c.keys, c.arguments);
    // Equal pictures alone would not do: two runs that failed alike, or gave no picture at all,
    // would compare equal too.
    EXPECT_EQ(by_mouse.exit_code, kScriptUsedUp);
    EXPECT_FALSE(by_mouse.png.empty());
    // Compared inside EXPECT_TRUE so that a mismatch does not print the bytes of both PNG files.
    EXPECT_TRUE(by_mouse.png == by_keys.png);
  }
}

TEST(MouseE2E, AClickInTheTextScreensIsTheKeysThatWouldDoTheSame) {
  struct Case {
    const char* what;
    // Complete scripts from the program's start, as these cases share no scene.
    std::string mouse, keys;
  };
  // The two planes' form: vectors at columns 7, 19, 31 (left) and 48, 60, 72
  // (right), components on rows 7, 9 and 11.
  const std::string form = "{Enter}sss{Enter}";
  // A digit typed after a click shows which field took it. Column 74, row 11 is the third
  // component of the sixth vector: five tabs lead from the first vector to it, two downs from row
  // 7 to row 11. The substr calls cut the final "g" off the scene, so the script stops at the
  // result menu instead of opening the view.
  const Case cases[] = {
      {"a task-menu entry starts", "{Enter}{Click:40,15}", "{Enter}{Down}{Down}{Down}{Down}{Enter}"},
      {"the first entry starts", "{Enter}{Down}{Click:30,7}", "{Enter}{Down}{Up}{Enter}"},
      {"a click beside the entries does nothing", "{Enter}{Click:40,14}{Click:11,15}", "{Enter}"},
      {"a click on the splash does nothing", "{Click:40,12}", ""},
      {"J of the exit question ends", "{Enter}{Esc}{Click:74,25}", "{Enter}{Esc}j"},
      {"N of the exit question goes on", "{Enter}{Esc}{Click:76,25}", "{Enter}{Esc}n"},
      {"beside the answers nothing", "{Enter}{Esc}{Click:60,25}", "{Enter}{Esc}"},
      {"a field in the same vector", form + "1{Click:8,11}2", form + "1{Down}{Down}2"},
      {"a field of the other object", form + "{Click:74,11}4", form + "{Tab}{Tab}{Tab}{Tab}{Tab}{Down}{Down}4"},
      {"and back", form + "{Click:74,11}4{Click:8,7}5",
       form + "{Tab}{Tab}{Tab}{Tab}{Tab}{Down}{Down}4{S-Tab}{S-Tab}{S-Tab}{S-Tab}{S-Tab}{Up}{Up}5"},
      {"a field left with a wrong term shows the error and stays", form + "1+{Click:20,9}4", form + "1+{Tab}4"},
      {"a click beside the fields does nothing", form + "{Click:30,13}{Click:38,7}4", form + "4"},
      {"a result-menu item", kPlaneLines.substr(0, kPlaneLines.size() - 1) + "{Click:25,25}",
       kPlaneLines.substr(0, kPlaneLines.size() - 1) + "g"},
      {"the correction item", kPlaneLines.substr(0, kPlaneLines.size() - 1) + "{Click:5,24}",
       kPlaneLines.substr(0, kPlaneLines.size() - 1) + "k"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RunResult by_mouse = RunProgram(c.mouse);
    const RunResult by_keys = RunProgram(c.keys);
    // Compared with each other and not with kScriptUsedUp, since the J case ends the program.
    EXPECT_EQ(by_mouse.exit_code, by_keys.exit_code);
    EXPECT_EQ(by_mouse.screen, by_keys.screen);
    EXPECT_TRUE(by_mouse.png == by_keys.png);
  }
}

// The first drag goes 40 down, one step of 21, and stays within the limit. The second goes 370
// down, 17 whole steps, though the view test above finds its picture equal to that of ten key
// steps.
TEST(MouseE2E, ADragPastALimitBeepsAsAKeyWould) {
  const RunResult within = RunProgram(kTwoPlanes + "{Drag:300,200,300,240}");
  EXPECT_TRUE(within.beeps.empty());
  const RunResult past = RunProgram(kTwoPlanes + "{Drag:300,100,300,470}");
  // Needed before the loop, which would pass on an empty list without checking a beep.
  EXPECT_FALSE(past.beeps.empty());
  for (const std::string& beep : past.beeps) EXPECT_EQ(beep, kKeyBeep);
}

TEST(MouseE2E, AnyMouseUseInTheViewLeavesTheProgramWaitingForMore) {
  const std::array<std::string, 2> scenes = {kTwoPlanes, kPlaneLines};
  const std::array<const char*, 4> adapters = {"/VGA", "/CGAMED", "/HERC", "/OLI"};
  // The fixed seed brings a failing script back on the next run. An added or removed draw changes
  // all scripts after it.
  std::mt19937 random(20270102);
  for (int run = 0; run < 8; ++run) {
    std::string script = scenes[random() % scenes.size()];
    for (int i = 0; i < 12; ++i) {
      switch (random() % 4) {
        case 0:
          // Clicks go by text cell, counted from 1: columns 1 to 80, rows 1 to 25.
          script += "{Click:" + std::to_string(1 + random() % 80) + "," + std::to_string(1 + random() % 25) + "}";
          break;
        case 1:
          // Drags go by pixel from 0, up to 799 and 499, so some start or end outside a 640 pixel
          // wide screen.
          script += "{Drag:" + std::to_string(random() % 800) + "," + std::to_string(random() % 500) + "," +
                    std::to_string(random() % 800) + "," + std::to_string(random() % 500) + "}";
          break;
        case 2:
          // One to five notches either way, never zero.
          script += std::string("{Wheel:") + (random() % 2 == 0 ? "-" : "") + std::to_string(1 + random() % 5) + "}";
          break;
        default: script += "+"; break;
      }
    }
    const char* adapter = adapters[random() % adapters.size()];
    SCOPED_TRACE(std::string(adapter) + " " + script);
    // There is no key script to compare with here, so only the exit code is checked: the program
    // must have taken the whole script and still be waiting.
    EXPECT_EQ(RunProgram(script, {adapter}).exit_code, kScriptUsedUp);
  }
}

}  // namespace
