// The one record all geometry tasks share: dimension, entered objects, result
// vectors and the screen layout of the input form.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "exact/exact_number.h"

namespace tasks {

constexpr int kVectorSize = 5;
constexpr int kBlockSize = 5;

// Components 1 to 5 at indices 0 to 4: coordinates in 1 to n, a coordinate
// equation's constant in n + 1.
using Vector = std::array<exact::ExactNumber, kVectorSize>;
// An object in vector form: position, directions, and in vector 5 a point
// computed on the object.
using VectorBlock = std::array<Vector, kBlockSize>;

// Screen positions of the input form (columns and rows are screen cells);
// entry k of a table at index k - 1.
struct FormLayout {
  std::array<uint8_t, 5> FieldRow{};
  uint8_t VectorTopRow = 0;
  std::array<uint8_t, 10> FieldColumn1{};
  std::array<uint8_t, 10> FieldColumn2{};
  std::array<uint8_t, 10> VectorColumn1{};
  std::array<uint8_t, 10> VectorColumn2{};
};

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
