/*
 * Keeps a list of drawn characters in drawing order, in which no two boxes overlap.
 */
#include "platform/machine/graphics_text_cells.h"

#include <algorithm>

namespace platform {
namespace {

// A full screen of characters several times over; the oldest go first.
constexpr size_t kMaxGlyphs = 4096;

std::vector<GraphicsGlyph> glyphs;

// Edges are half-open: boxes 8 wide at x = 0 and x = 8 only touch, so both stay.
bool Overlap(const GraphicsGlyph& a, const GraphicsGlyph& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

void NoteGraphicsGlyph(const GraphicsGlyph& glyph) {
  if (glyph.height <= 0 || glyph.height > kMaxGlyphRows || glyph.width <= 0 || glyph.width > 16) return;
  std::erase_if(glyphs, [&](const GraphicsGlyph& old) { return Overlap(old, glyph); });
  // New glyphs go to the back, so the front one is the oldest.
  if (glyphs.size() == kMaxGlyphs) glyphs.erase(glyphs.begin());
  glyphs.push_back(glyph);
}

void ClearGraphicsGlyphs() { glyphs.clear(); }

const std::vector<GraphicsGlyph>& GraphicsGlyphs() { return glyphs; }

}  // namespace platform
