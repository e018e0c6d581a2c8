#include "tasks/task_state.h"

namespace tasks {

TaskState Task;

void ResetTaskState() { Task = TaskState{}; }

}  // namespace tasks
