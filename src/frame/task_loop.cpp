/*
 * Alternates without end between the task menu and the task chosen there. RunTaskMenu returns the
 * dimension and a picture name, while the kind of task comes through the global TaskKind; both go
 * into the shared task record and matrix before RunTask dispatches.
 */
#include "frame/task_loop.h"

#include <string>

#include "exact/number_text.h"
#include "files/data_files.h"
#include "files/picture_files.h"
#include "forms/form_layout.h"
#include "frame/task_menu.h"
#include "linalg/matrix.h"
#include "screen/keyboard.h"
#include "screen/text_screen.h"
#include "tasks/decomposition_task.h"
#include "tasks/dependence_task.h"
#include "tasks/line_plane_task.h"
#include "tasks/lines_task.h"
#include "tasks/planes_task.h"
#include "tasks/task_state.h"

namespace frame {

uint8_t MenuKey = 0;

namespace {

void FillTaskState(int task_kind, uint8_t dimension) {
  tasks::Task.TaskKindCopy = static_cast<uint8_t>(task_kind);
  tasks::Task.ChosenDimension = dimension;
  tasks::Task.Dimension = dimension;
  tasks::Task.DimensionPlusOne = static_cast<uint8_t>(dimension + 1);
}

void RunTask(int task_kind, const std::string& picture_file_name) {
  switch (task_kind) {
    case 1: tasks::RunDependenceTask(); break;
    case 2: tasks::RunDecompositionTask(); break;
    case 3:
      if (tasks::Task.Dimension == 3) {
        tasks::RunLinesInSpaceTask();
      } else {
        tasks::RunLinesInPlaneTask();
      }
      break;
    case 4: tasks::RunLineAndPlaneTask(); break;
    case 5: tasks::RunPlanesTask(); break;
    case 6: files::ShowPictureFile(picture_file_name); break;
    default: break;
  }
}

}  // namespace

void RunTaskLoop() {
  MenuKey = 0;
  // Binding before a dimension is chosen works because the form editor reads Task.Dimension
  // through a pointer, so FillTaskState reaches it later.
  forms::BindFormFrame(tasks::Task.Dimension, tasks::Task.Layout);
  linalg::SharedMatrix().kind = linalg::kAugmentedMatrix;
  for (;;) {
    screen::ClearWindow();
    exact::SetDecimalDisplay(false);
    const TaskMenuResult chosen = RunTaskMenu();
    MenuKey = chosen.menu_key;
    if (MenuKey != 27) {
      // Otherwise SavePicture would propose the name left by the preceding task.
      files::CurrentFileName.clear();
      FillTaskState(TaskKind, chosen.dimension);
      linalg::SharedMatrix().rows = chosen.dimension;
      // Kind 6 shows a picture and has no input form, so no task screen is drawn for it.
      if (TaskKind >= 1 && TaskKind <= 5) DrawTaskScreen(TaskKind, chosen.dimension);
      RunTask(TaskKind, chosen.picture_file_name);
    }
    MenuKey = 0;
  }
}

}  // namespace frame
