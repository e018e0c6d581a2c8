#include "forms/form_clicks.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "screen/text_screen.h"

namespace forms {
namespace {

namespace keys = screen::keys;

// A field in the order Tab goes through the form.
struct Field {
  size_t slot = 0;    // the vector or scalar field, counted over the form
  int component = 0;  // in a vector; 0 in a scalar row
  FieldCell cell;
};

std::vector<Field> FieldsOf(const std::array<FormPart, 2>& parts, int part_count) {
  std::vector<Field> fields;
  size_t slot = 0;
  for (int p = 0; p < part_count; ++p) {
    const FormPart& part = parts[static_cast<size_t>(p)];
    const int slots = part.scalar_row ? FormDimension() + 1 : part.count;
    for (int index = 1; index <= slots; ++index, ++slot) {
      if (part.scalar_row) {
        fields.push_back(Field{slot, 0, FormFieldCell(part, index, 0)});
        continue;
      }
      for (int c = 1; c <= FormDimension(); ++c) fields.push_back(Field{slot, c, FormFieldCell(part, index, c)});
    }
  }
  return fields;
}

// The field at an absolute cell; the cursor may stand just past a full field.
const Field* FieldAt(const std::vector<Field>& fields, int column, int row, int reach) {
  const screen::TextWindow window = screen::CurrentTextWindow();
  for (const Field& field : fields) {
    const int left = window.left + field.cell.column - 1;
    if (row == window.top + field.cell.row - 1 && column >= left && column < left + reach) return &field;
  }
  return nullptr;
}

std::string Repeated(int count, screen::KeyCode forward, screen::KeyCode back) {
  return std::string(static_cast<size_t>(std::abs(count)), static_cast<char>(count > 0 ? forward : back));
}

}  // namespace

screen::ClickTranslation FormClicks(std::array<FormPart, 2> parts, int part_count) {
  return [parts, part_count](uint8_t column, uint8_t row) {
    const std::vector<Field> fields = FieldsOf(parts, part_count);
    const screen::TextWindow window = screen::CurrentTextWindow();
    const Field* from = FieldAt(fields, window.left + screen::CursorColumn() - 1, window.top + screen::CursorRow() - 1,
                                FormFieldWidth() + 1);
    const Field* to = FieldAt(fields, column, row, FormFieldWidth());
    if (from == nullptr || to == nullptr || from == to) return std::string();
    std::string typed = Repeated(static_cast<int>(to->slot) - static_cast<int>(from->slot), keys::Tab, keys::ShiftTab);
    if (to->component == 0) return typed;
    // A scalar row does not tell the component a vector comes back to: from the first.
    if (from->component == 0) return typed + static_cast<char>(keys::PgUp) + Repeated(to->component - 1, keys::Down, 0);
    return typed + Repeated(to->component - from->component, keys::Down, keys::Up);
  };
}

}  // namespace forms
