/*
 * Resets the shared task record, then binds the form frame to its dimension and layout.
 */
#include "tasks/task_state.h"

namespace tasks {

TaskState Task;

void ResetTaskState() {
  Task = TaskState{};
  forms::BindFormFrame(Task.Dimension, Task.Layout);
}

}  // namespace tasks
