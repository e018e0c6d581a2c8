/*
 * Draws text in graphics mode by copying font rows into video memory. Selecting a device binds its
 * transfer routine as the text output and its cursor hook, and the two devices keep separate
 * cursors. A transferred string goes character by character through the function pointers in
 * DisplayGeometry to the glyph routine of the adapter, which reads FontBuffer, finds its rows
 * through ScanLineOffset and then reports the glyph to the platform. The geometry, the font and
 * the scan-line table must therefore be filled before text is drawn. Pixel text goes into the
 * drawing record instead while one is open.
 */
#include "graphics/graphics_text.h"

#include "graphics/drawing_record.h"

#include <algorithm>

#include "graphics/draw_state.h"
#include "graphics/driver.h"
#include "graphics/primitives.h"
#include "graphics/text_device.h"
#include "graphics/video_access.h"
#include "platform/machine/console.h"
#include "platform/machine/graphics_text_cells.h"

namespace graphics {

PixelPosition PixelCursor;
// Counted from 1, so the value (0, 0) lies off the grid and draws nothing.
CellPosition CellCursor;

namespace {

constexpr uint8_t kBackspace = 8;
constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kCarriageReturn = 13;
// VGA: the box- and line-drawing characters fill all 19 lines of their cell.
constexpr uint8_t kFirstLineCharacter = 0xB3;
constexpr uint8_t kLastLineCharacter = 0xDF;
// Hercules: the ninth pixel column repeats the eighth for these.
constexpr uint8_t kFirstNinthColumnCharacter = 0xC0;
constexpr uint8_t kLastNinthColumnCharacter = 0xDF;
constexpr int kEgaCellLines = 14;
constexpr int kVgaCellLines = 19;
// 25 rows of 19 lines take 475 pixel rows; starting at row 3 they end at row 477, inside the 480
// entries of ScanLineOffset.
constexpr int kVgaFirstCellRow = 3;
// Two bytes for each of the 8 rows; 256 glyphs of 16 bytes fill the 4096 bytes of FontBuffer
// exactly.
constexpr int kCgaGlyphBytes = 16;

// One glyph row drawn onto one line of a VGA or EGA cell.
struct GlyphLine {
  int glyph_row;
  int cell_line;
};

// The last row that may be written, inclusive. The cap keeps row numbers inside ScanLineOffset
// even if MaxY is larger.
int LastRow() { return std::min<int>(DisplayGeometry.MaxY, kMaxScanLines - 1); }

int CellColumns() { return CurrentAdapter == AdapterKind::CgaMedium ? 40 : 80; }

// Guards the address arithmetic of the cell routines, which have no other bounds check.
bool CellOnScreen(int column, int row) { return column >= 1 && column <= CellColumns() && row >= 1 && row <= 25; }

// Glyphs lie one after another, GlyphHeight bytes each: with height 16, row 2 of code 65 is byte
// 1042. CGA glyphs have two bytes a row and go through CgaGlyphRow.
uint8_t GlyphRow(uint8_t code, int row) {
  return FontBuffer[size_t{DisplayGeometry.GlyphHeight} * code + static_cast<size_t>(row)];
}

uint16_t CgaGlyphRow(uint8_t code, int row) {
  // The first font byte, which holds the four left pixels, becomes the low half. Writing the low
  // byte first therefore puts the pixels back in screen order.
  const size_t at = static_cast<size_t>(kCgaGlyphBytes) * code + 2 * static_cast<size_t>(row);
  return static_cast<uint16_t>(FontBuffer[at] | FontBuffer[at + 1] << 8);
}

uint16_t RowOffset(int y) { return ScanLineOffset[static_cast<size_t>(y)]; }

// The 8 pixels of a CGA glyph row (two bits each, left pixel in the low
// byte's top bits) as one bit each.
uint16_t CgaGlyphBits(uint16_t pairs) {
  uint16_t bits = 0;
  for (int k = 0; k < 8; ++k) {
    // Pixels 0 to 3 sit at shifts 6, 4, 2, 0 and pixels 4 to 7 at 14, 12, 10, 8.
    const int shift = 8 * (k / 4) + 6 - 2 * (k % 4);
    if (((pairs >> shift) & 3) != 0) bits |= static_cast<uint16_t>(0x80 >> k);
  }
  return bits;
}

// Tells the platform which character now stands in the box; `row` gives the
// glyph's bits of each pixel row.
template <typename RowBits>
void NoteGlyph(int x, int y, int width, int height, uint8_t code, RowBits row) {
  platform::GraphicsGlyph glyph;
  glyph.x = x;
  glyph.y = y;
  glyph.width = width;
  // Rows below the screen are not reported: with LastRow 479 a glyph at y 470 has 10 rows left.
  // The same bound keeps the loop inside the platform's row array.
  glyph.height = std::min(height, std::min(platform::kMaxGlyphRows, LastRow() + 1 - y));
  glyph.character = code;
  for (int i = 0; i < glyph.height; ++i) glyph.rows[static_cast<size_t>(i)] = row(i);
  platform::NoteGraphicsGlyph(glyph);
}

// The 8 pixels as PutGlyphByte writes them; the byte after `address` only
// when it still lies in the same pixel row.
void WriteGlyphBits(uint16_t address, uint8_t s, uint8_t value, bool next_in_row) {
  // Colour 0 clears the whole box, so the glyph's shape does not show.
  if (GraphicsTextColour == 0) value = 0;
  // Marks the pixels from s to the end of the byte. With s 3 it is 0x1F: the top three pixels stay
  // and value >> 3 fills the other five.
  const uint8_t low_mask = static_cast<uint8_t>(0xFF >> s);
  WriteVideo(address, static_cast<uint8_t>((ReadVideo(address) & ~low_mask) | (value >> s)));
  // With s 0 the first byte has taken all 8 pixels. At the end of a row the rest is dropped,
  // because the following address need not belong to the same picture row.
  if (s == 0 || !next_in_row) return;
  const auto next = static_cast<uint16_t>(address + 1);
  // With s 3 the three leftover bits, value << 5, go to the top of the next byte, and the same
  // mask 0x1F now selects the five pixels to keep.
  WriteVideo(next, static_cast<uint8_t>((ReadVideo(next) & low_mask) | ((value << (8 - s)) & 0xFF)));
}

// The glyph row pairs of a planar cell.
int PlanarGlyphLines(uint8_t code, std::array<GlyphLine, 19>& lines) {
  int count = 0;
  if (CurrentAdapter == AdapterKind::Ega) {
    for (int i = 0; i < kEgaCellLines; ++i) lines[static_cast<size_t>(count++)] = GlyphLine{i, i};
    return count;
  }
  const bool line_character = code >= kFirstLineCharacter && code <= kLastLineCharacter;
  if (line_character) {
    lines[static_cast<size_t>(count++)] = GlyphLine{0, 0};
    lines[static_cast<size_t>(count++)] = GlyphLine{0, 1};
  }
  for (int i = 0; i < 16; ++i) lines[static_cast<size_t>(count++)] = GlyphLine{i, i + 2};
  if (line_character) lines[static_cast<size_t>(count++)] = GlyphLine{15, 18};
  return count;
}

// Where a cell lies in planar memory: its top pixel row, its height, and the one byte it occupies
// in each row.
struct PlanarCell {
  int first_row;
  int lines;
  int byte_index;
};

// Takes a column and row counted from 1 that CellOnScreen has accepted. Row 25 starts at pixel row
// 336 on EGA and at 24 * 19 + 3 = 459 on VGA.
PlanarCell PlanarCellOf(int column, int row) {
  if (CurrentAdapter == AdapterKind::Ega) return PlanarCell{(row - 1) * kEgaCellLines, kEgaCellLines, column - 1};
  return PlanarCell{(row - 1) * kVgaCellLines + kVgaFirstCellRow, kVgaCellLines, column - 1};
}

uint16_t CellLineAddress(const PlanarCell& cell, int line) {
  return static_cast<uint16_t>(RowOffset(cell.first_row + line) + cell.byte_index);
}

// Off-screen: each plane buffer gets its bit of the foreground colour where
// the glyph is set and of the background colour elsewhere.
void DrawPlanarCellOffscreen(uint8_t code, uint8_t attribute, const PlanarCell& cell) {
  std::array<GlyphLine, 19> pairs{};
  const int count = PlanarGlyphLines(code, pairs);
  // Lines without a glyph row stay 0 and so become plain background below.
  std::array<uint8_t, 19> glyph_lines{};
  for (int k = 0; k < count; ++k) {
    glyph_lines[static_cast<size_t>(pairs[static_cast<size_t>(k)].cell_line)] =
        GlyphRow(code, pairs[static_cast<size_t>(k)].glyph_row);
  }
  const uint8_t foreground = attribute & 0x0F;
  const uint8_t background = attribute >> 4;
  for (int p = 0; p < 4; ++p) {
    for (int line = 0; line < cell.lines; ++line) {
      const uint8_t glyph = glyph_lines[static_cast<size_t>(line)];
      // With attribute 0x1F plane 0 is set in both colours and gets 0xFF, while planes 1 to 3 get
      // the glyph's bits alone.
      const uint8_t value = static_cast<uint8_t>(((foreground >> p) & 1 ? glyph : 0) |
                                                 ((background >> p) & 1 ? static_cast<uint8_t>(~glyph) : 0));
      SetPlaneBufferByte(p, CellLineAddress(cell, line), value);
    }
  }
}

// Works in three passes: the cell is cleared, the background is painted, and then the foreground
// goes on through the glyph's bits.
void DrawPlanarCellOnScreen(uint8_t code, uint8_t attribute, const PlanarCell& cell) {
  SetBitMask(0xFF);
  PushDrawColour(15);
  for (int line = 0; line < cell.lines; ++line) {
    ReadVideo(CellLineAddress(cell, line));
    WriteVideo(CellLineAddress(cell, line), 0x00);
  }
  PopDrawColour();
  // Attributes up to 15 have background 0, which the clearing has already left behind.
  if (attribute > 15) {
    // The blink bit acts as the intensity of the background.
    PushDrawColour(static_cast<uint8_t>(attribute >> 4));
    for (int line = 0; line < cell.lines; ++line) WriteVideo(CellLineAddress(cell, line), 0xFF);
    PopDrawColour();
  }
  PushDrawColour(attribute & 0x0F);
  std::array<GlyphLine, 19> pairs{};
  const int count = PlanarGlyphLines(code, pairs);
  for (int k = 0; k < count; ++k) {
    const GlyphLine pair = pairs[static_cast<size_t>(k)];
    const uint16_t address = CellLineAddress(cell, pair.cell_line);
    // The glyph row serves as the bit mask, so just its set pixels change. They are cleared in the
    // four planes first; otherwise colour 14 on background 1 would keep plane 0 set and show as
    // 15.
    SetBitMask(GlyphRow(code, pair.glyph_row));
    PushDrawColour(15);
    // The read loads the adapter's latches, which supply the pixels outside the bit mask when the
    // byte is written.
    ReadVideo(address);
    WriteVideo(address, 0x00);
    PopDrawColour();
    WriteVideo(address, 0xFF);
  }
  PopDrawColour();
}

// EGA/VGA pixel text on the screen: the box becomes DrawColour where the
// glyph is set and 0 elsewhere, merged through the latches.
void PutPlanarGlyphPart(uint16_t address, uint8_t mask, uint8_t bits) {
  SetBitMask(mask);
  PushDrawColour(15);
  ReadVideo(address);
  WriteVideo(address, 0x00);
  PopDrawColour();
  // Reads again after the clearing, so the pixels under the mask are 0 and take exactly `bits`;
  // the fresh latches preserve the neighbours.
  const uint8_t value = ReadVideo(address);
  WriteVideo(address, static_cast<uint8_t>(value | bits));
}

// Control codes in the text move the cursor here, because WriteCellChar handles them; the pixel
// device draws the same codes as glyphs.
void CellTransfer(std::string_view text, uint8_t attribute) {
  PushDrawColour(attribute);
  for (const char c : text) WriteCellChar(static_cast<uint8_t>(c), attribute);
  PopDrawColour();
}

void PixelTransfer(std::string_view text, uint8_t /*attribute*/) {
  // The string is noted as one item at the cursor, before any clipping or cutting at the screen
  // edge.
  if (DrawingRecordOpen()) {
    RecordDrawn({DrawnKind::Text,
                 {{PixelCursor.x, PixelCursor.y}},
                 GraphicsTextColour,
                 0,
                 0,
                 false,
                 std::string(text),
                 DisplayGeometry.GlyphHeight});
    // Moves the cursor as far as drawing would, so 5 characters advance it by 40 and text that
    // follows lands in the same place either way.
    PixelCursor.x = static_cast<int16_t>(PixelCursor.x + 8 * static_cast<int>(text.size()));
    return;
  }
  // The CGA and planar glyph routines take their colour from DrawColour, while WriteGlyphBits
  // tests GraphicsTextColour; pushing it here makes the two agree.
  PushDrawColour(GraphicsTextColour);
  for (const char c : text) {
    DrawGlyphAtPixel(static_cast<uint8_t>(c));
    PixelCursor.x = static_cast<int16_t>(PixelCursor.x + 8);
  }
  PopDrawColour();
}

}  // namespace

void TextRowsToPixels(int16_t kind, uint8_t first_row, uint8_t last_row, PixelRows& rows) {
  // Rows count from 1. A first row of 0 would make the top negative and wrap to a large unsigned
  // value.
  const int r1 = first_row, r2 = last_row;
  switch (kind) {
    case 11: rows = PixelRows{static_cast<uint16_t>((r1 - 1) * 8), static_cast<uint16_t>(r2 * 8 - 1)}; break;
    case 3:
    case 7: rows = PixelRows{static_cast<uint16_t>((r1 - 1) * 14), static_cast<uint16_t>(r2 * 14 - 1)}; break;
    case 8: rows = PixelRows{static_cast<uint16_t>((r1 - 1) * 16), static_cast<uint16_t>(r2 * 16 - 1)}; break;
    // VGA rows begin 3 pixels down: text rows 2 to 3 cover pixel rows 22 to 59.
    case 9: rows = PixelRows{static_cast<uint16_t>((r1 - 1) * 19 + 3), static_cast<uint16_t>(r2 * 19 + 2)}; break;
    default: break;
  }
}

uint16_t TextRowCentre(uint8_t row) {
  const int r = row;
  switch (CurrentAdapter) {
    case AdapterKind::CgaMedium: return static_cast<uint16_t>((r - 1) * 8 + 4);
    case AdapterKind::Ega:
    case AdapterKind::Hercules: return static_cast<uint16_t>((r - 1) * 14 + 7);
    case AdapterKind::Olivetti: return static_cast<uint16_t>((r - 1) * 16 + 8);
    // Row 1 covers pixel rows 3 to 21, and its middle is 12.
    case AdapterKind::Vga: return static_cast<uint16_t>((r - 1) * 19 + 12);
  }
  return 0;
}

// The cursor starts off the grid, so it has to be moved into a cell before characters become
// visible.
void SelectCellTextDevice() {
  BindTextOutput(CellTransfer);
  SetCursorHook(MoveCellCursor);
  CellCursor = CellPosition{0, 0};
}

void SelectPixelTextDevice() {
  BindTextOutput(PixelTransfer);
  SetCursorHook(MovePixelCursor);
  PixelCursor = PixelPosition{0, 0};
}

// Clamps just the starting position. The glyph routines cut at the screen edges, not at ClipRect,
// so a character may extend past the rectangle.
void MovePixelCursor(int16_t x, int16_t y) {
  if (ClippingOn) {
    if (x < ClipRect.x_min) x = ClipRect.x_min;
    // Beyond the 8 pixel allowance x falls back to the edge itself: with x_max 100, 108 stays and
    // 109 becomes 100.
    if (x > ClipRect.x_max + 8) x = ClipRect.x_max;
    if (y < ClipRect.y_min) y = ClipRect.y_min;
    if (y > ClipRect.y_max) y = ClipRect.y_max;
  }
  PixelCursor = PixelPosition{x, y};
}

void MoveCellCursor(int16_t column, int16_t row) {
  const platform::ConsoleWindow w = platform::ConsoleGetWindow();
  const int width = w.right - w.left + 1;
  const int height = w.bottom - w.top + 1;
  // The inner maximum keeps the upper bound at 1 or more, since std::clamp needs its bounds in
  // order even for an empty window.
  const int c = std::clamp<int>(column, 1, std::max(width, 1));
  const int r = std::clamp<int>(row, 1, std::max(height, 1));
  // Turns a window position into a screen position: with the left edge at 11, column 3 is screen
  // column 13.
  CellCursor = CellPosition{static_cast<uint16_t>(w.left - 1 + c), static_cast<uint16_t>(w.top - 1 + r)};
}

void WriteCellChar(uint8_t code, uint8_t attribute) {
  const platform::ConsoleWindow window = platform::ConsoleGetWindow();
  CellPosition& cursor = CellCursor;
  switch (code) {
    case kBackspace:
      // Backspace moves without erasing, and it stops at the left edge of the window.
      if (cursor.column > window.left) --cursor.column;
      return;
    case kLineFeed:
      if (cursor.row < window.bottom) ++cursor.row;
      return;
    case kCarriageReturn: cursor.column = window.left; return;
    default: break;
  }
  DrawGlyphAtCell(code, attribute);
  if (cursor.column < window.right) {
    ++cursor.column;
  } else {
    // Wraps as soon as the last column is written. On the bottom row the row stays, so further
    // text overwrites that same row.
    cursor.column = window.left;
    if (cursor.row < window.bottom) ++cursor.row;
  }
}

// The pointers come from the adapter's geometry row and are null by default, so the geometry must
// be set before either dispatcher is called.
void DrawGlyphAtCell(uint8_t code, uint8_t attribute) { DisplayGeometry.DrawGlyphAtCell(code, attribute); }
void DrawGlyphAtPixel(uint8_t code) { DisplayGeometry.DrawGlyphAtPixel(code); }

void DrawGlyphAtCellCga(uint8_t code, uint8_t attribute) {
  const int column = CellCursor.column, row = CellCursor.row;
  if (!CellOnScreen(column, row)) return;
  // A pattern repeats its colour in all 8 two-bit pixels. Glyph pixels are masks of two bits each,
  // so a simple AND colours them: colour 2 is 0xAAAA.
  const uint16_t foreground = CharPattern[attribute & 3];
  const uint16_t background = CharPattern[(attribute >> 4) & 3];
  for (int i = 0; i < 8; ++i) {
    const uint16_t glyph = CgaGlyphRow(code, i);
    const auto w = static_cast<uint16_t>((glyph & foreground) | (~glyph & background));
    // 8 pixels of two bits take two bytes, so column 3 starts at byte 4 of the row.
    const auto address = static_cast<uint16_t>(RowOffset((row - 1) * 8 + i) + 2 * (column - 1));
    WriteVideo(address, static_cast<uint8_t>(w & 0xFF));
    WriteVideo(static_cast<uint16_t>(address + 1), static_cast<uint8_t>(w >> 8));
  }
  NoteGlyph((column - 1) * 8, (row - 1) * 8, 8, 8, code, [&](int i) { return CgaGlyphBits(CgaGlyphRow(code, i)); });
}

void DrawGlyphAtCellPlanar(uint8_t code, uint8_t attribute) {
  const int column = CellCursor.column, row = CellCursor.row;
  if (!CellOnScreen(column, row)) return;
  const PlanarCell cell = PlanarCellOf(column, row);
  if (PlanarOffscreen()) {
    DrawPlanarCellOffscreen(code, attribute, cell);
  } else {
    DrawPlanarCellOnScreen(code, attribute, cell);
  }
  // Rebuilds the cell as it appears, including the repeated rows of line characters, because the
  // platform is told about cell lines and not font rows.
  std::array<GlyphLine, 19> pairs{};
  const int count = PlanarGlyphLines(code, pairs);
  std::array<uint16_t, 19> lines{};
  for (int k = 0; k < count; ++k) {
    lines[static_cast<size_t>(pairs[static_cast<size_t>(k)].cell_line)] =
        GlyphRow(code, pairs[static_cast<size_t>(k)].glyph_row);
  }
  NoteGlyph((column - 1) * 8, cell.first_row, 8, cell.lines, code,
            [&](int i) { return lines[static_cast<size_t>(i)]; });
}

void DrawGlyphAtCellHercules(uint8_t code, uint8_t attribute) {
  const int column = CellCursor.column, row = CellCursor.row;
  if (!CellOnScreen(column, row)) return;
  const int x0 = 9 * (column - 1);
  const int byte_index = x0 / 8;
  // Cells are 9 pixels wide and drift across byte borders: column 2 starts at pixel 9, which is
  // byte 1 with s 1. Since s is at most 7, the 9 pixels fit into two bytes.
  const int s = x0 % 8;
  const bool ninth_repeats = code >= kFirstNinthColumnCharacter && code <= kLastNinthColumnCharacter;
  const auto field = static_cast<uint16_t>(0x1FF << (7 - s));
  for (int i = 0; i < 14; ++i) {
    const uint8_t glyph = GlyphRow(code, i);
    unsigned p = static_cast<unsigned>(glyph) << 1;
    if (ninth_repeats) p |= glyph & 1u;
    // There are two colours, so an attribute with background bits is shown inverted. The mask
    // confines the inversion to the 9 pixels of the cell.
    if (attribute >= 0x10) p = ~p & 0x1FFu;
    const auto address = static_cast<uint16_t>(RowOffset((row - 1) * 14 + i) + byte_index);
    const auto next = static_cast<uint16_t>(address + 1);
    // Joins both bytes with the left pixel on top, so one mask can replace the cell and keep its
    // neighbours.
    uint16_t v = static_cast<uint16_t>(ReadVideo(address) << 8 | ReadVideo(next));
    v = static_cast<uint16_t>((v & ~field) | (p << (7 - s)));
    WriteVideo(address, static_cast<uint8_t>(v >> 8));
    WriteVideo(next, static_cast<uint8_t>(v & 0xFF));
  }
  NoteGlyph(x0, (row - 1) * 14, 9, 14, code, [&](int i) {
    const uint8_t glyph = GlyphRow(code, i);
    return static_cast<uint16_t>(glyph << 1 | (ninth_repeats ? glyph & 1 : 0));
  });
}

void DrawGlyphAtCellOlivetti(uint8_t code, uint8_t attribute) {
  const int column = CellCursor.column, row = CellCursor.row;
  if (!CellOnScreen(column, row)) return;
  for (int i = 0; i < 16; ++i) {
    uint8_t glyph = GlyphRow(code, i);
    if (attribute > 15) glyph = static_cast<uint8_t>(~glyph);
    // A cell is exactly one byte here, so it is overwritten without reading the old pixels.
    WriteVideo(static_cast<uint16_t>(RowOffset((row - 1) * 16 + i) + column - 1), glyph);
  }
  NoteGlyph((column - 1) * 8, (row - 1) * 16, 8, 16, code, [&](int i) { return GlyphRow(code, i); });
}

void DrawGlyphAtPixelOneBit(uint8_t code) {
  const int x = PixelCursor.x, y = PixelCursor.y;
  // A glyph that starts left of or above the screen is dropped whole; one that crosses the right
  // or bottom edge is cut.
  if (x < 0 || y < 0 || x / 8 >= BytesPerRow()) return;
  const bool next_in_row = x / 8 + 1 < BytesPerRow();
  for (int i = 0; i < DisplayGeometry.GlyphHeight && y + i <= LastRow(); ++i) {
    WriteGlyphBits(static_cast<uint16_t>(RowOffset(y + i) + x / 8), static_cast<uint8_t>(x % 8), GlyphRow(code, i),
                   next_in_row);
  }
  NoteGlyph(x, y, 8, DisplayGeometry.GlyphHeight, code, [&](int i) { return GlyphRow(code, i); });
}

void DrawGlyphAtPixelCga(uint8_t code) {
  const int x = PixelCursor.x, y = PixelCursor.y;
  constexpr int kBytes = 80;
  if (x < 0 || y < 0 || x / 4 >= kBytes) return;
  const uint16_t colour = CharPattern[DrawColour & 3];
  // The shift counts bits, two to a pixel: x 5 lies in byte 1 with s 2. A shifted row of 16 bits
  // can touch three bytes.
  const auto s = static_cast<uint8_t>((2 * x) % 8);
  for (int i = 0; i < 8 && y + i <= LastRow(); ++i) {
    const auto d = static_cast<uint16_t>(colour & CgaGlyphRow(code, i));
    const auto address = static_cast<uint16_t>(RowOffset(y + i) + x / 4);
    WriteGlyphBits(address, s, static_cast<uint8_t>(d & 0xFF), x / 4 + 1 < kBytes);
    if (x / 4 + 1 < kBytes) {
      // The second half keeps the top s bits of its byte, where the first call has just put its
      // overflow.
      WriteGlyphBits(static_cast<uint16_t>(address + 1), s, static_cast<uint8_t>(d >> 8), x / 4 + 2 < kBytes);
    }
  }
  NoteGlyph(x, y, 8, 8, code, [&](int i) { return CgaGlyphBits(CgaGlyphRow(code, i)); });
}

void DrawGlyphAtPixelPlanar(uint8_t code) {
  const int x = PixelCursor.x, y = PixelCursor.y;
  constexpr int kBytes = 80;
  if (x < 0 || y < 0 || x / 8 >= kBytes) return;
  const auto s = static_cast<uint8_t>(x % 8);
  const bool next_in_row = x / 8 + 1 < kBytes;
  const int rows = DisplayGeometry.GlyphHeight;
  if (PlanarOffscreen()) {
    const uint16_t saved = DisplayGeometry.VideoSegment;
    for (int p = 0; p < 4; ++p) {
      // Points the ordinary byte writes at one plane buffer at a time. Planes outside the colour
      // are written with 0, so the box is opaque.
      DisplayGeometry.VideoSegment = OffscreenPlaneSegment(p);
      const bool in_plane = (DrawColour >> p) & 1;
      for (int i = 0; i < rows && y + i <= LastRow(); ++i) {
        WriteGlyphBits(static_cast<uint16_t>(RowOffset(y + i) + x / 8), s, in_plane ? GlyphRow(code, i) : 0,
                       next_in_row);
      }
    }
    // Without this, later drawing would go on into the last plane's buffer.
    DisplayGeometry.VideoSegment = saved;
    NoteGlyph(x, y, 8, rows, code, [&](int i) { return GlyphRow(code, i); });
    return;
  }
  NoteGlyph(x, y, 8, rows, code, [&](int i) { return GlyphRow(code, i); });
  for (int i = 0; i < rows && y + i <= LastRow(); ++i) {
    const uint8_t glyph = GlyphRow(code, i);
    const auto address = static_cast<uint16_t>(RowOffset(y + i) + x / 8);
    // Splits the row at the byte border: with s 3 the masks are 0x1F here and 0xE0 for the next
    // byte. With s 0 the second mask is 0 and changes no pixel.
    PutPlanarGlyphPart(address, static_cast<uint8_t>(0xFF >> s), static_cast<uint8_t>(glyph >> s));
    if (!next_in_row) continue;
    PutPlanarGlyphPart(static_cast<uint16_t>(address + 1), static_cast<uint8_t>((0xFF << (8 - s)) & 0xFF),
                       static_cast<uint8_t>((glyph << (8 - s)) & 0xFF));
  }
}

// Assumes the next byte belongs to the same row, so a caller at the end of a row must pass s 0.
void PutGlyphByte(uint16_t address, uint8_t s, uint8_t value) { WriteGlyphBits(address, s, value, true); }

// Resets the cursors alone; the bound text output and cursor hook stay as they are.
void ResetGraphicsText() {
  PixelCursor = PixelPosition{};
  CellCursor = CellPosition{};
}

}  // namespace graphics
