// Task 2: a vector as a combination of n basis vectors.
#pragma once

namespace tasks {

void RunDecompositionTask();

}  // namespace tasks
