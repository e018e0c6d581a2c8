/*
 * Runs the dependence task on scripted keys and checks the text offered for copying: the whole way
 * while it is shown, the screen after Esc. The run ends when the program waits for a key beyond
 * the script, so the checks see the state at that moment.
 */
#include "tasks/way_viewer.h"

#include <gtest/gtest.h>

#include "platform/hosts/screen_copy.h"
#include "tasks/dependence_task.h"
#include "tasks/way.h"
#include "test_support.h"

namespace {

class WayViewerTest : public testing_support::MachineTest {
 protected:
  // The copy text is platform-wide, and the first test ends with the way still shown.
  void TearDown() override { platform::SetCopyText({}); }
};

// c = -1∙a + 2∙b; the way is longer than one page.
constexpr const char* kThreeDependent =
    "3{PgUp}1{Down}2{Down}3{Tab}{PgUp}4{Down}5{Down}6{Tab}{PgUp}7{Down}8{Down}9{Tab}{Enter}";

TEST_F(WayViewerTest, TheTextCopyTakesTheWholeWayWhileItIsShown) {
  Start(std::string(kThreeDependent) + "r");
  // Set after Start, which resets every module.
  tasks::Task.Dimension = 3;
  tasks::Task.TaskKindCopy = 1;
  testing_support::RunUntilScriptUsedUp([] { tasks::RunDependenceTask(); });
  const tasks::Way way = tasks::BuildWay(tasks::CurrentWayRequest());
  // Otherwise a copy of just the visible page could pass.
  ASSERT_GT(way.lines.size(), static_cast<size_t>(tasks::kWayPageRows));
  const std::string copied = platform::CopyText();
  EXPECT_EQ(copied, tasks::WayAsUtf8(way));
  EXPECT_NE(copied.find("Rechenweg: Lineare Abhängigkeit von Vektoren\n"), std::string::npos);
  EXPECT_NE(copied.find("  c = -1∙a + 2∙b\n"), std::string::npos);
  EXPECT_NE(copied.find("Die Vektoren sind linear abhängig."), std::string::npos);
}

TEST_F(WayViewerTest, AfterEscTheTextCopyIsTheScreenAgain) {
  Start(std::string(kThreeDependent) + "r{End}{Esc}");
  tasks::Task.Dimension = 3;
  tasks::Task.TaskKindCopy = 1;
  testing_support::RunUntilScriptUsedUp([] { tasks::RunDependenceTask(); });
  EXPECT_EQ(platform::CopyText(), platform::ScreenText());
  EXPECT_NE(platform::CopyText().find("Die Vektoren sind linear abhängig"), std::string::npos);
}

}  // namespace
