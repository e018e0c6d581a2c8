#include "forms/field_input.h"

#include "exact/evaluate_term.h"
#include "exact/exact_term_text.h"
#include "exact/number_text.h"
#include "exact/term_parser.h"
#include "platform/cp437.h"
#include "screen/colours.h"
#include "screen/messages.h"
#include "screen/pointer.h"
#include "screen/text_screen.h"
#include "screen/windows.h"

namespace forms {

using exact::CurrentTermError;
using exact::EvaluateTerm;
using exact::ExactNumber;
using exact::ExactTermText;
using exact::FormatNumber;
using exact::kFieldCharacters;

namespace {

constexpr char kRightArrow = static_cast<char>(platform::kRightArrow);

screen::CharSet FieldCharacterSet() {
  screen::CharSet set;
  for (const char c : kFieldCharacters) set.Add(static_cast<uint8_t>(c));
  return set;
}

// The characters that, typed first into a field showing only "0", replace
// that 0: appending to it would make "0(1+2)" a product of 0. A decimal
// separator continues the 0 as the user sees it ("0,5").
screen::CharSet ZeroReplacingSet() {
  screen::CharSet set = FieldCharacterSet();
  set.Remove(',');
  set.Remove('.');
  return set;
}

// Pads to the field width so that remains of a longer text vanish. With width 7 and 9 characters,
// seven are written, then the backspace returns to the last cell and the arrow replaces the
// seventh.
void ShowFieldText(const std::string& text, uint8_t column, uint8_t row, int width) {
  screen::PushAttribute(screen::Colour(screen::TextRole::EditColour));
  const std::string visible = text.substr(0, static_cast<size_t>(width));
  screen::WriteAt(column, row, visible + screen::RepeatChar(' ', width - static_cast<int>(visible.size())));
  if (static_cast<int>(text.size()) > width) screen::WriteText(std::string("\b") + kRightArrow);
  screen::PopColour();
}

// The text is what the number display makes of the number.
bool ShowsNumber(const std::string& text, ExactNumber number) { return !text.empty() && FormatNumber(number) == text; }

}  // namespace

screen::KeyCode EditNumberField(std::string& text, ExactNumber& number, uint8_t column, uint8_t row, int width,
                                const screen::CharSet& exit_keys) {
  if (text.size() > kMaxFieldTextLength) text.resize(kMaxFieldTextLength);
  const std::string shown = text;
  const screen::CharSet allowed = FieldCharacterSet();
  // Only the first pass: after an error the text is the user's own.
  screen::CharSet first_key_replaces = text == "0" ? ZeroReplacingSet() : screen::CharSet{};
  int error_pos = static_cast<int>(text.size()) + 1;
  bool message_open = false;
  screen::KeyCode key = 0;
  for (;;) {
    if (error_pos == 0) error_pos = 1;
    screen::PushAttribute(screen::Colour(screen::TextRole::EditColour));
    key = screen::EditLine(text, error_pos - 1, column, row, kMaxFieldInputLength, width, false, allowed, exit_keys,
                           first_key_replaces);
    first_key_replaces = screen::CharSet{};
    screen::PopColour();
    if (message_open) {
      screen::CloseWindow();
      message_open = false;
    }
    // A field passed without a change keeps its value: the text of a value
    // shown as a decimal stands for it only to 3 places.
    if (text == shown && ShowsNumber(text, number)) {
      ShowFieldText(text, column, row, width);
      return key;
    }
    if (text.empty()) text = "0";
    text = ExactTermText(text);
    ShowFieldText(text, column, row, width);
    if (!CurrentTermError().flag) number = EvaluateTerm(text);
    if (!CurrentTermError().flag) return key;
    screen::DropClickKeys();  // a click's way to another field ends at the error
    screen::ShowErrorMessage(column, static_cast<uint8_t>(row + 3), ToByte(CurrentTermError().error_code));
    message_open = true;
    error_pos = CurrentTermError().error_pos;
  }
}

}  // namespace forms
