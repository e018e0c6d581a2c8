// Task 1: are two or three entered vectors linearly dependent?
#pragma once

namespace tasks {

void RunDependenceTask();

}  // namespace tasks
