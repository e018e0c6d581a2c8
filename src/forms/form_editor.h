// The form editor: moves the input cursor through the vector and scalar fields
// of one or two objects, edits each field as a term, and returns the key with
// which the user left the form.
#pragma once
#include <string_view>

#include "exact/vector.h"
#include "forms/form_layout.h"
#include "screen/keyboard.h"

namespace forms {

// Codes passed between the editor's levels, never typed.
constexpr screen::KeyCode kPastLastField = 21;
constexpr screen::KeyCode kBeforeFirstField = 22;

// One object of m vectors (linear dependence, decomposition). The form starts
// on the first field; `component` holds the last edited component on return.
screen::KeyCode EditVectorForm(exact::VectorBlock& values, int m, int& component, bool show_values,
                               const screen::CharSet& form_exit_keys);
// Two vector objects, the first in the left half, the second in the right.
screen::KeyCode EditTwoVectorForms(exact::VectorBlock& values1, exact::VectorBlock& values2, int m1, int m2,
                                   bool show_values, const screen::CharSet& form_exit_keys);
// Two coordinate forms.
screen::KeyCode EditTwoScalarRows(exact::Vector& values1, exact::Vector& values2, bool show_values,
                                  const screen::CharSet& form_exit_keys);
// A coordinate form (left) and an object of two vectors (right).
screen::KeyCode EditScalarRowAndVectorForm(exact::Vector& values1, exact::VectorBlock& values2, bool show_values,
                                           const screen::CharSet& form_exit_keys);

// The editing help; `offers_forms` adds the forms that "F" switches between.
void ShowEditHelp(bool offers_forms = false);
// The key legend of rows 24 and 25.
void DrawEditHelpLine();
// "<F>" and the name of the current form (at most 15 characters) on row 25.
void DrawFormKeyHint(std::string_view text);

}  // namespace forms
