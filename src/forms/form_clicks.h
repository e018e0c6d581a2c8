// Clicks in an input form: a click on a field moves the input cursor there
// with the keys that would (Tab and Shift+Tab between vectors and objects,
// the arrows between components), so the field left is taken as when a key
// leaves it.
#pragma once
#include <array>
#include <cstdint>

#include "screen/pointer.h"

namespace forms {

// One object of a form: `count` vectors, or a row of scalar fields.
struct FormPart {
  int number = 1;  // 1 left, 2 right
  bool scalar_row = false;
  int count = 0;
};

struct FieldCell {
  uint8_t column = 0;
  uint8_t row = 0;
};

// The keys that take the cursor from the field it is on to the one clicked.
screen::ClickTranslation FormClicks(std::array<FormPart, 2> parts, int part_count);

// In form_editor.cpp: where a field stands (index: the vector or the scalar
// field, from 1), the form's dimension and the fields' width.
FieldCell FormFieldCell(const FormPart& part, int index, int component);
int FormDimension();
int FormFieldWidth();

}  // namespace forms
