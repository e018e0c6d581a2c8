// Text in graphics mode: the cell text device (characters on the grid of
// character cells, in the colours of the attribute they are written in) and the pixel text
// device (characters at any pixel position, in GraphicsTextColour), the glyph
// routines of each adapter, and the conversions between text rows and pixel rows.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace graphics {

struct PixelPosition {
  int16_t x = 0, y = 0;
};

// The graphics-mode cell cursor: absolute column and row, from 1.
struct CellPosition {
  uint16_t column = 0, row = 0;
};

struct PixelRows {
  uint16_t top = 0, bottom = 0;
};

// Kind 11: the 16-bit pattern of each colour number 0 to 3.
inline constexpr std::array<uint16_t, 4> CharPattern = {0x0000, 0x5555, 0xAAAA, 0xFFFF};

// Top left pixel of the next character of the pixel device.
extern PixelPosition PixelCursor;
extern CellPosition CellCursor;

// Pixel rows covered by text rows first..last for an adapter kind; `rows`
// stays as it is for kinds without a cell table.
void TextRowsToPixels(int16_t kind, uint8_t first_row, uint8_t last_row, PixelRows& rows);
// Middle pixel row of a text row on the current adapter (0 for other kinds).
uint16_t TextRowCentre(uint8_t row);

// Bind the standard text output to a device; each resets its cursor to (0, 0).
void SelectCellTextDevice();
void SelectPixelTextDevice();
// The pixel device's cursor, clamped to ClipRect while clipping is on (x may
// lie up to 8 pixels right of its right edge).
void MovePixelCursor(int16_t x, int16_t y);
// The cell device's cursor positioning: clamped into the text window, stored
// as CellCursor.
void MoveCellCursor(int16_t column, int16_t row);
// One character at the cell cursor in the colours of `attribute`, or
// backspace, line feed and carriage return; the cursor moves on inside the
// text window without scrolling.
void WriteCellChar(uint8_t code, uint8_t attribute);

// The per-adapter glyph routines behind DrawGlyphAtCell and DrawGlyphAtPixel.
void DrawGlyphAtCellCga(uint8_t code, uint8_t attribute);
void DrawGlyphAtCellPlanar(uint8_t code, uint8_t attribute);
void DrawGlyphAtCellHercules(uint8_t code, uint8_t attribute);
void DrawGlyphAtCellOlivetti(uint8_t code, uint8_t attribute);
void DrawGlyphAtPixelOneBit(uint8_t code);
void DrawGlyphAtPixelCga(uint8_t code);
void DrawGlyphAtPixelPlanar(uint8_t code);
void DrawGlyphAtCell(uint8_t code, uint8_t attribute);
void DrawGlyphAtPixel(uint8_t code);

// Replaces the 8 pixels from bit 7 - s of the byte at `address` (in
// VideoSegment) onwards by the bits of `value`; with GraphicsTextColour 0 they
// are cleared.
void PutGlyphByte(uint16_t address, uint8_t s, uint8_t value);

void ResetGraphicsText();

}  // namespace graphics
