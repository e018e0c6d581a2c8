#include "frame/task_loop.h"

#include "exact/number_text.h"
#include "files/data_files.h"
#include "frame/task_menu.h"
#include "screen/keyboard.h"
#include "screen/text_screen.h"

namespace frame {

uint8_t MenuKey = 0;

namespace {

// Until the tasks exist, a task shows its screen and ends on Esc.
void RunInterimTask() {
  while (screen::GetKey(false) != screen::keys::Esc) screen::Beep(screen::kMenuBeepHz);
}

void RunTask(int task_kind, uint8_t dimension) {
  (void)dimension;
  switch (task_kind) {
    case 1:  // linear dependence of vectors comes with the vector tasks
    case 2:  // decomposition along a basis comes with the vector tasks
    case 3:  // two lines, in the plane or in space, come with the intersection tasks
    case 4:  // line and plane come with the intersection tasks
    case 5:  // two planes come with the intersection tasks
      RunInterimTask();
      break;
    case 6:  // showing the chosen picture file comes with the picture files
    default:
      break;
  }
}

}  // namespace

void RunTaskLoop() {
  MenuKey = 0;
  // The shared equation system (kind 5, the augmented matrix) is set up here with the solver.
  for (;;) {
    screen::ClearWindow();
    exact::SetDecimalDisplay(false);
    const TaskMenuResult chosen = RunTaskMenu();
    MenuKey = chosen.menu_key;
    if (MenuKey != 27) {
      files::CurrentFileName.clear();
      // The task state (dimension, objects) is filled here with the task data,
      // and the equation system gets n rows with the solver.
      if (TaskKind >= 1 && TaskKind <= 5) DrawTaskScreen(TaskKind, chosen.dimension);
      RunTask(TaskKind, chosen.dimension);
    }
    MenuKey = 0;
  }
}

}  // namespace frame
