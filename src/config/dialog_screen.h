// The common look of the configuration screens: the screen cleared, the title
// centred on row 1, separator lines on row 2 and a lower row, and the key
// legend centred below.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/cp437.h"

namespace config {

inline constexpr std::string_view kChooseLegend =
    "Wählen ↑↓                     Bestätigen <CR>                    Abbruch <Esc>"_cp437;

void DrawDialogScreen(std::string_view title, uint8_t lower_separator, uint8_t legend_row, std::string_view legend);
// Writes `text` in the standard colour.
void WriteStandardAt(uint8_t column, uint8_t row, std::string_view text);
void WriteStandardCentred(std::string_view text, uint8_t row);
std::string DecimalText(unsigned value);

}  // namespace config
