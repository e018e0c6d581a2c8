// What each case of the intersection tasks hands to the spatial view on
// "Grafische  Darstellung", and the result vectors it keeps for saving.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>

#include "tasks/geometry_fixture.h"
#include "tasks/line_plane_task.h"
#include "tasks/lines_task.h"
#include "tasks/planes_task.h"

namespace {

using namespace geometry_test;
using tasks::Task;
using testing_support::RunUntilScriptUsedUp;

class IntersectionScenesTest : public TaskTest {};

// Counts whitespace-separated fields, so a fraction such as "3/2" is one word. The scene test uses
// the count to decide how many components to compare: four for "0 0 1 0", three for "1 2 3", two
// for "2 0".
int WordCount(const std::string& text) {
  std::istringstream in(text);
  int count = 0;
  for (std::string word; in >> word;) ++count;
  return count;
}

// One scripted run: the keys typed into a task and what it has to leave behind in the scene
// request and in Task. Expected vectors are texts, so fractions are compared exactly and without a
// tolerance.
struct SceneCase {
  const char* name;
  void (*task)();
  int dimension;
  std::string keys;  // the objects, Enter, and "G" in the result menu
  // Compared with scene_code of the last request. No row uses 0, because 0 is what the
  // invalid-input test expects when no scene is handed over.
  int scene;
  // Points as "x y z" (or "x y" in the plane), equations as "a b c d".
  std::array<const char*, 6> vectors;
  // Compared with Task.ResultA, and the next field with Task.ResultB, over dimension components.
  // Rows without a point or vector to save, such as parallel lines, expect zeros in both.
  const char* result_a;
  const char* result_b;
};

// Puts the key "f" in front of a first object typed as an equation. A second equation in the table
// follows through EquationKeys alone, without another "f"; the normal-form row types "ff" instead.
std::string Equation(std::initializer_list<const char*> fields) { return "f" + EquationKeys(fields); }

// The results can be checked by hand. For the point (1, 2, 3) and the line s∙(1, 1, 1), s = 6 / 3
// = 2 puts the foot at (2, 2, 2). For the planes x + y + z = 1 and 2x - y = 1/2, the cross product
// of the normals is (1, 2, -3), which is expected as ResultB.
TEST_F(IntersectionScenesTest, EveryCaseHandsOverItsSceneAndVectors) {
  const auto v = VectorKeys;
  // clang-format off
  const SceneCase cases[] = {
      {"space: point and line", tasks::RunLinesInSpaceTask, 3,
       v({"0", "0", "0"}) + v({"1", "1", "1"}) + v({"1", "2", "3"}) + "{Enter}G", 1,
       {"0 0 0", "1 1 1", "1 2 3", "2 2 2", "0 0 0", "0 0 0"}, "2 2 2", "0 0 0"},
      {"space: identical lines", tasks::RunLinesInSpaceTask, 3,
       v({"1", "2", "3"}) + v({"1", "1", "1"}) + v({"3", "4", "5"}) + v({"-2", "-2", "-2"}) + "{Enter}G", 1,
       {"1 2 3", "1 1 1", "3 4 5", "3 4 5", "1 2 3", "3 4 5"}, "0 0 0", "0 0 0"},
      {"space: skew lines", tasks::RunLinesInSpaceTask, 3,
       v({"0", "0", "0"}) + v({"1", "0", "0"}) + v({"0", "1", "1"}) + v({"0", "0", "1"}) + "{Enter}G", 2,
       {"0 0 0", "1 0 0", "0 1 1", "0 0 1", "0 0 0", "0 1 0"}, "0 0 0", "0 1 0"},
      {"space: parallel lines", tasks::RunLinesInSpaceTask, 3,
       v({"0", "0", "0"}) + v({"1", "1", "0"}) + v({"1", "0", "0"}) + v({"2", "2", "0"}) + "{Enter}G", 3,
       {"0 0 0", "1 1 0", "1 0 0", "2 2 0", "0 0 0", "0 0 0"}, "0 0 0", "0 0 0"},
      {"space: intersecting lines", tasks::RunLinesInSpaceTask, 3,
       v({"1", "0", "0"}) + v({"1", "1", "0"}) + v({"3/2", "1", "1"}) + v({"1/2", "0", "-1"}) + "{Enter}G", 4,
       {"1 0 0", "1 1 0", "3/2 1 1", "1/2 0 -1", "2 1 0", "1 0 0"}, "2 1 0", "0 0 0"},
      {"plane: point and line", tasks::RunLinesInPlaneTask, 2,
       v({"0", "0"}) + v({"1", "1"}) + v({"2", "0"}) + "{Enter}G", 11,
       {"0 0", "1 1", "2 0", "1 1", "0 0", "0 0"}, "1 1", "0 0"},
      {"plane: identical lines", tasks::RunLinesInPlaneTask, 2,
       v({"0", "1"}) + v({"1", "1"}) + v({"2", "3"}) + v({"3", "3"}) + "{Enter}G", 11,
       {"0 1", "1 1", "2 3", "2 3", "0 1", "0 1"}, "0 0", "0 0"},
      {"plane: parallel lines", tasks::RunLinesInPlaneTask, 2,
       v({"0", "0"}) + v({"1", "2"}) + v({"3", "0"}) + v({"-2", "-4"}) + "{Enter}G", 13,
       {"0 0", "1 2", "3 0", "-2 -4", "0 0", "0 0"}, "0 0", "0 0"},
      // x + y = 2 and x - y = 0 in vector form: (2, 0) + s∙(1, -1) and (0, 0) + t∙(1, 1).
      {"plane: intersecting lines", tasks::RunLinesInPlaneTask, 2,
       Equation({"1", "1", "2"}) + EquationKeys({"1", "-1", "0"}) + "{Enter}G", 14,
       {"2 0", "1 -1", "0 0", "1 1", "1 1", "2 0"}, "1 1", "0 0"},
      {"line and plane: point", tasks::RunLineAndPlaneTask, 3,
       Equation({"0", "0", "1", "0"}) + v({"1", "2", "3"}) + "{Enter}G", 5,
       {"0 0 1 0", "1 2 3", "1 2 0", "1 2 0", "1 2 0", "1 2 0"}, "1 2 0", "0 0 0"},
      {"line and plane: line in the plane", tasks::RunLineAndPlaneTask, 3,
       Equation({"0", "0", "1", "0"}) + v({"0", "0", "0"}) + v({"1", "0", "0"}) + "{Enter}G", 5,
       {"0 0 1 0", "0 0 0", "0 0 0", "0 0 1 0", "0 0 1 0", "0 0 1 0"}, "0 0 0", "0 0 0"},
      {"line and plane: parallel", tasks::RunLineAndPlaneTask, 3,
       Equation({"0", "0", "1", "0"}) + v({"0", "0", "5"}) + v({"1", "1", "0"}) + "{Enter}G", 6,
       {"0 0 1 0", "0 0 5", "1 1 0", "0 0 1 0", "0 0 1 0", "0 0 1 0"}, "0 0 0", "0 0 0"},
      {"line and plane: piercing", tasks::RunLineAndPlaneTask, 3,
       Equation({"0", "0", "1", "0"}) + v({"1", "2", "3"}) + v({"0", "0", "1"}) + "{Enter}G", 7,
       {"0 0 1 0", "1 2 3", "0 0 1", "1 2 0", "0 0 1 0", "0 0 1 0"}, "1 2 0", "0 0 0"},
      {"two planes: point", tasks::RunPlanesTask, 3,
       v({"0", "0", "0"}) + v({"1", "0", "0"}) + v({"0", "1", "0"}) + v({"1", "2", "3"}) + "{Enter}G", 5,
       {"0 0 1 0", "1 2 3", "1 2 0", "1 2 0", "1 2 0", "1 2 0"}, "1 2 0", "0 0 0"},
      {"two planes: identical", tasks::RunPlanesTask, 3,
       Equation({"1", "1", "1", "1"}) + EquationKeys({"2", "2", "2", "2"}) + "{Enter}G", 5,
       {"1 1 1 1", "0 0 0", "0 0 0", "0 0 0", "0 0 0", "0 0 0"}, "0 0 0", "0 0 0"},
      {"two planes: parallel", tasks::RunPlanesTask, 3,
       Equation({"0", "0", "1", "0"}) + EquationKeys({"0", "0", "1", "3"}) + "{Enter}G", 8,
       {"0 0 1 0", "0 0 1 3", "0 0 1 0", "0 0 1 0", "0 0 1 0", "0 0 1 0"}, "0 0 0", "0 0 0"},
      {"two planes: intersecting", tasks::RunPlanesTask, 3,
       Equation({"1", "1", "1", "1"}) + EquationKeys({"2", "-1", "0", "1/2"}) + "{Enter}G", 9,
       {"1 1 1 1", "2 -1 0 1/2", "1/2 1/2 0", "1 2 -3", "1 1 1 1", "1 1 1 1"}, "1/2 1/2 0", "1 2 -3"},
      // The normal form (x - (0, 0, 1))∙(0, 0, 2) = 0 gives the equation 0x + 0y + 2z = 2 as it stands.
      {"two planes: point, first plane in normal form", tasks::RunPlanesTask, 3,
       "ff" + v({"0", "0", "1"}) + v({"0", "0", "2"}) + v({"1", "2", "3"}) + "{Enter}G", 5,
       {"0 0 2 2", "1 2 3", "1 2 1", "1 2 1", "1 2 1", "1 2 1"}, "1 2 1", "0 0 0"},
  };
  // clang-format on
  for (const SceneCase& c : cases) {
    // Names the row in a failure message, which matters because the EXPECT checks let the loop go
    // on to later rows.
    SCOPED_TRACE(c.name);
    StartTask(c.dimension, c.keys);
    // The scripts stop at "G" and hold no keys after it, so the task runs under this helper. The
    // request and the result vectors are read only once it has returned.
    RunUntilScriptUsedUp(c.task);
    const tasks::SceneRequest& request = tasks::LastSceneRequest();
    EXPECT_EQ(request.scene_code, c.scene);
    // Slots that merely repeat an earlier vector are compared too, such as the plane equation in
    // the last three slots of "line and plane: parallel". A change in how those slots are filled
    // therefore shows up here.
    for (size_t i = 0; i < c.vectors.size(); ++i) {
      EXPECT_EQ(Components(request.vectors[i], WordCount(c.vectors[i])), c.vectors[i]) << "vector " << i + 1;
    }
    EXPECT_EQ(Components(Task.ResultA, c.dimension), c.result_a);
    EXPECT_EQ(Components(Task.ResultB, c.dimension), c.result_b);
  }
}

// No object is typed, only Enter and then "G", although the picture is not on offer. The key must
// start nothing and leave the scene code at 0 in each of the four tasks.
TEST_F(IntersectionScenesTest, InvalidInputOffersNoPicture) {
  struct Case {
    void (*task)();
    int dimension;
    std::string keys;
  };
  const Case cases[] = {
      {tasks::RunLinesInSpaceTask, 3, "{Enter}G"},
      {tasks::RunLinesInPlaneTask, 2, "{Enter}G"},
      {tasks::RunLineAndPlaneTask, 3, "{Enter}G"},
      {tasks::RunPlanesTask, 3, "{Enter}G"},
  };
  for (const Case& c : cases) {
    StartTask(c.dimension, c.keys);
    RunUntilScriptUsedUp(c.task);
    EXPECT_EQ(tasks::LastSceneRequest().scene_code, 0);
    // Only the six items that are always offered.
    EXPECT_EQ(Row(24).find("Zahldarstellung"), std::string::npos);
    EXPECT_EQ(Row(25).find("Grafische"), std::string::npos);
    // Without this positive check, an empty row 25 would satisfy the search for "Grafische" as
    // well. The two spaces are part of the searched text.
    EXPECT_NE(Row(25).find("Neue  Werte"), std::string::npos);
  }
}

}  // namespace
