// The characters of a graphics screen as the pixels still show them: the
// glyphs the program drew (platform/machine/graphics_text_cells.h) whose boxes
// show the glyph in two colours. Hosts that cannot show the pixels sharply
// (half blocks in a terminal) show these characters instead, and the text
// copy of a graphics screen is made of them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/renderer.h"

namespace platform::render {

struct ShownCharacter {
  int x = 0, y = 0, width = 0, height = 0;  // its box in pixels
  uint8_t character = ' ';                  // code page 437
  Rgb foreground;
  Rgb background;
};

// The characters `picture` (the display rendered) still shows, in its colours.
std::vector<ShownCharacter> ShownGraphicsText(const Picture& picture);

// The characters shown as lines of UTF-8 text, one for each of the 25 text
// rows that shows any, blanks at the ends left off; empty without characters.
std::string GraphicsTextLines(const Picture& picture);

}  // namespace platform::render
