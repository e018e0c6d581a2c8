// The one record all geometry tasks share: dimension, entered objects, result
// vectors and the screen layout of the input form.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "exact/vector.h"
#include "forms/form_layout.h"

namespace tasks {

using exact::kBlockSize;
using exact::kVectorSize;
using exact::Vector;
using exact::VectorBlock;
using forms::FormLayout;

struct TaskState {
  std::string PictureFileName;
  FormLayout Layout;
  uint8_t TaskKindCopy = 0;
  uint8_t ChosenDimension = 3;
  uint8_t DimensionPlusOne = 4;
  uint8_t Dimension = 3;
  Vector ResultA{};
  Vector ResultB{};
  VectorBlock SecondObject{};
  VectorBlock FirstObject{};
};

// The task loop's record, reached by every task.
extern TaskState Task;

void ResetTaskState();

}  // namespace tasks
