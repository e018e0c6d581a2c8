// Text mode: 80 x 25 cells in the adapter's character cell, blink attribute
// and the BIOS cursor.
#pragma once
#include "platform/render/renderer.h"

namespace platform::render {

// The built-in glyphs for a cell height (8, 14 or 16 rows).
const uint8_t* GlyphsForHeight(int height);
void RenderText(const DisplayLayout& layout, BlinkPhase phase, Picture& picture);

}  // namespace platform::render
