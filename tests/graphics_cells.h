// Reads text drawn in graphics mode back from the rendered picture: whether a
// cell shows a given character in given colours.
#pragma once
#include <cstdint>
#include <string>

namespace testing_support {

// Colours are colour numbers of the adapter (0-15 on EGA/VGA, 0-3 on the CGA).
bool GraphicsCellShows(int column, int row, uint8_t code, uint8_t foreground, uint8_t background);
// The same for a run of cells; `text` in code page 437.
bool GraphicsTextShows(int column, int row, const std::string& text, uint8_t foreground, uint8_t background);
// The first column (from 1) where `text` stands on the row, or 0.
int FindGraphicsText(int row, const std::string& text, uint8_t foreground, uint8_t background);

}  // namespace testing_support
