// Where the fields of a task's input form stand on the screen.
#pragma once
#include <array>
#include <cstdint>

namespace forms {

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

// The dimension and layout the form editor works with: those of the running
// task, bound once (the task's record lives for the whole run).
void BindFormFrame(const uint8_t& dimension, const FormLayout& layout);

}  // namespace forms
