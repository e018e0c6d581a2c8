/*
 * Draws the parts the configuration screens share, each piece between a push and a pop of its
 * colour, so the caller's attribute is the same afterwards.
 */
#include "config/dialog_screen.h"

#include "screen/colours.h"
#include "screen/keyboard.h"
#include "screen/menus.h"
#include "screen/text_screen.h"

namespace config {

using screen::TextRole;

// Has to come before a dialog's own output, because it clears the window. The lower rows vary by
// screen: 21 and 22 for the main menu, 24 and 25 for the colour dialogs.
void DrawDialogScreen(std::string_view title, uint8_t lower_separator, uint8_t legend_row, std::string_view legend) {
  screen::PushAttribute(screen::Colour(TextRole::StandardColour));
  screen::ClearWindow();
  screen::WriteCentred(title, 1);
  screen::PopColour();
  screen::PushAttribute(screen::Colour(TextRole::FrameColour));
  screen::DrawSeparator(2);
  screen::DrawSeparator(lower_separator);
  screen::PopColour();
  screen::PushAttribute(screen::Colour(TextRole::HintColour2));
  screen::WriteCentred(legend, legend_row);
  screen::PopColour();
}

void WriteStandardAt(uint8_t column, uint8_t row, std::string_view text) {
  screen::PushAttribute(screen::Colour(TextRole::StandardColour));
  screen::WriteAt(column, row, text);
  screen::PopColour();
}

void WriteStandardCentred(std::string_view text, uint8_t row) {
  screen::PushAttribute(screen::Colour(TextRole::StandardColour));
  screen::WriteCentred(text, row);
  screen::PopColour();
}

std::string DecimalText(unsigned value) { return std::to_string(value); }

}  // namespace config
