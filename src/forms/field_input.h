// The input of one numeric form field: the term is edited, replaced by its
// reduced fraction and evaluated; an error is shown three rows below the field
// and the cursor goes back to the offending character.
#pragma once
#include <cstdint>
#include <string>

#include "exact/exact_number.h"
#include "screen/keyboard.h"

namespace forms {

constexpr size_t kMaxFieldTextLength = 80;
constexpr int kMaxFieldInputLength = 24;

// Edits `text` in the field at (column, row) of `width` cells until a key of
// `exit_keys` ends the input with a valid term; `number` receives its value.
screen::KeyCode EditNumberField(std::string& text, exact::ExactNumber& number, uint8_t column, uint8_t row, int width,
                                const screen::CharSet& exit_keys);

}  // namespace forms
