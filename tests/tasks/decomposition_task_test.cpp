/*
 * Types two basis vectors and a third vector into the decomposition task and checks the sign shown
 * before the second coefficient.
 */
#include "tasks/decomposition_task.h"

#include <gtest/gtest.h>

#include "exact/number_text.h"
#include "linalg/matrix.h"
#include "tasks/task_state.h"
#include "test_support.h"

namespace {

using testing_support::MachineTest;
using testing_support::RunUntilScriptUsedUp;

class DecompositionTaskTest : public MachineTest {
 protected:
  // Start comes first, as it sets up the machine; the dimension, its successor and the matrix rows
  // must agree for a problem in the plane.
  void StartTask(const std::string& script) {
    Start(script);
    tasks::Task.Dimension = 2;
    tasks::Task.DimensionPlusOne = 3;
    linalg::SharedMatrix().kind = linalg::kAugmentedMatrix;
    linalg::SharedMatrix().rows = 2;
  }
};

TEST_F(DecompositionTaskTest, SignOfTheSecondCoefficient) {
  struct Case {
    const char* vector;      // the vector to decompose along (1, 0), (0, 1), as typed
    const char* middle_row;  // row 17, between the two components
  };
  // Only a coefficient above zero gets a plus; zero is shown with a minus, and a negative one as a
  // minus and its absolute value.
  const Case cases[] = {
      {"3{Down}1", "│       │ = 3∙│       │+ 1∙│       │"},
      {"3{Down}-1", "│       │ = 3∙│       │- 1∙│       │"},
      {"3{Down}0", "│       │ = 3∙│       │- 0∙│       │"},
      // Too small for a zero test to see, but positive all the same.
      {"1{Down}1/100000000", "│           │ = 1∙│       │+ 1/100000000∙│       │"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vector);
    // Down leaves the cursor on the second component and Tab keeps that row, so Up is needed
    // before the next vector.
    StartTask(std::string("1{Down}0{Tab}{Up}0{Down}1{Tab}{Up}") + c.vector + "{Enter}");
    RunUntilScriptUsedUp([] { tasks::RunDecompositionTask(); });
    EXPECT_EQ(Row(17).substr(0, std::string(c.middle_row).size()), c.middle_row);
  }
}

}  // namespace
