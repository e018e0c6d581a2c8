#include "frame/task_loop.h"

#include "exact/number_text.h"
#include "files/data_files.h"
#include "frame/task_menu.h"
#include "linalg/matrix.h"
#include "screen/keyboard.h"
#include "screen/text_screen.h"
#include "tasks/line_plane_task.h"
#include "tasks/lines_task.h"
#include "tasks/planes_task.h"
#include "tasks/task_state.h"

namespace frame {

uint8_t MenuKey = 0;

namespace {

// Until the tasks exist, a task shows its screen and ends on Esc.
void RunInterimTask() {
  while (screen::GetKey(false) != screen::keys::Esc) screen::Beep(screen::kMenuBeepHz);
}

void RunTask(int task_kind, uint8_t dimension) {
  switch (task_kind) {
    case 1:  // linear dependence of vectors comes with the vector tasks
    case 2:  // decomposition along a basis comes with the vector tasks
      RunInterimTask();
      break;
    case 3:
      if (dimension == 3) {
        tasks::RunLinesInSpaceTask();
      } else {
        tasks::RunLinesInPlaneTask();
      }
      break;
    case 4:
      tasks::RunLineAndPlaneTask();
      break;
    case 5:
      tasks::RunPlanesTask();
      break;
    case 6:  // showing the chosen picture file comes with the picture files
    default:
      break;
  }
}

}  // namespace

void RunTaskLoop() {
  MenuKey = 0;
  linalg::SharedMatrix().kind = linalg::kAugmentedMatrix;
  for (;;) {
    screen::ClearWindow();
    exact::SetDecimalDisplay(false);
    const TaskMenuResult chosen = RunTaskMenu();
    MenuKey = chosen.menu_key;
    if (MenuKey != 27) {
      files::CurrentFileName.clear();
      tasks::Task.TaskKindCopy = TaskKind;
      tasks::Task.ChosenDimension = chosen.dimension;
      tasks::Task.Dimension = chosen.dimension;
      tasks::Task.DimensionPlusOne = static_cast<uint8_t>(chosen.dimension + 1);
      linalg::SharedMatrix().rows = chosen.dimension;
      if (TaskKind >= 1 && TaskKind <= 5) DrawTaskScreen(TaskKind, chosen.dimension);
      RunTask(TaskKind, chosen.dimension);
    }
    MenuKey = 0;
  }
}

}  // namespace frame
