/*
 * Runs the dependence task on three independent vectors, opens its picture from the keyboard and
 * checks the scene the task hands over.
 */
#include "tasks/dependence_task.h"

#include <gtest/gtest.h>

#include "exact/number_text.h"
#include "linalg/matrix.h"
#include "tasks/task_state.h"
#include "tasks/vector_ops.h"
#include "test_support.h"

namespace {

using testing_support::MachineTest;

class DependenceTaskTest : public MachineTest {
 protected:
  // The shared matrix must be set up for three rows before the task runs.
  void StartTask(const char* script) {
    Start(script);
    linalg::SharedMatrix().kind = linalg::kAugmentedMatrix;
    linalg::SharedMatrix().rows = 3;
  }
};

// Compares the first three numerators only; denominators are ignored and the fourth component is
// checked separately.
std::vector<int32_t> Numerators(const exact::Vector& v) {
  return {static_cast<int32_t>(v[0].numerator), static_cast<int32_t>(v[1].numerator),
          static_cast<int32_t>(v[2].numerator)};
}

TEST_F(DependenceTaskTest, PictureOfThreeVectorsHandsOverSceneTenWithTheNormal) {
  // (1, 0, 0), (0, 2, 0) and (0, 0, 3): the plane of the first two has the normal (0, 0, 1).
  // G opens the spatial view, the first Esc leaves it and the second ends the task.
  StartTask("31{Tab}{Down}2{Tab}{Down}3{Enter}g{Esc}{Esc}");
  tasks::RunDependenceTask();
  const tasks::SceneRequest& scene = tasks::LastSceneRequest();
  EXPECT_EQ(scene.scene_code, 10);
  // The third vector comes first, then the two that span the plane. Their cross product (0, 0, 2)
  // is handed over reduced to (0, 0, 1), with a fourth component of 0.
  EXPECT_EQ(Numerators(scene.vectors[0]), (std::vector<int32_t>{0, 0, 3}));
  EXPECT_EQ(Numerators(scene.vectors[1]), (std::vector<int32_t>{1, 0, 0}));
  EXPECT_EQ(Numerators(scene.vectors[2]), (std::vector<int32_t>{0, 2, 0}));
  EXPECT_EQ(Numerators(scene.vectors[3]), (std::vector<int32_t>{0, 0, 1}));
  EXPECT_EQ(scene.vectors[3][3].numerator, 0);
  EXPECT_EQ(Numerators(scene.vectors[4]), (std::vector<int32_t>{1, 0, 0}));
  EXPECT_EQ(Numerators(scene.vectors[5]), (std::vector<int32_t>{1, 0, 0}));
}

}  // namespace
