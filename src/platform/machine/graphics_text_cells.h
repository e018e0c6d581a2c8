// The text a program draws in a graphics mode, kept beside the pixels as an
// emulator would: for each character its box and glyph, the last one drawn
// where boxes overlap. Whether a character is still shown is told from the
// pixels (platform/render/graphics_text_overlay.h), so that whatever
// overwrites its box takes it away without the record watching every store.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace platform {

constexpr int kMaxGlyphRows = 19;

struct GraphicsGlyph {
  int x = 0;  // top left pixel
  int y = 0;
  int width = 8;            // up to 16
  int height = 0;           // up to kMaxGlyphRows
  uint8_t character = ' ';  // code page 437
  // Bit (width - 1 - k) of rows[i] set: pixel k of row i is the glyph's.
  std::array<uint16_t, kMaxGlyphRows> rows{};
};

// A character drawn; characters whose boxes it overlaps are forgotten.
void NoteGraphicsGlyph(const GraphicsGlyph& glyph);
// A mode was set: no character is drawn.
void ClearGraphicsGlyphs();
const std::vector<GraphicsGlyph>& GraphicsGlyphs();

}  // namespace platform
