/*
 * Checks text drawn in graphics modes, and the row arithmetic that goes with it, by writing
 * through screen::WriteText and reading pixels back. Expected shapes come from the loaded font by
 * way of GlyphBit, so the tests hold no glyph images of their own. Text goes to the cell device,
 * which counts in columns and rows, or to the pixel device, which takes MoveCursor as pixel
 * coordinates. StartAdapter has to run before anything is drawn or looked up, since font, cell
 * size and text device are global state.
 */
#include "graphics/graphics_text.h"
#include "graphics/draw_state.h"

#include <gtest/gtest.h>

#include "graphics/driver.h"
#include "graphics/graphics_fixture.h"
#include "graphics/primitives.h"
#include "platform/render/graphics_text_overlay.h"
#include "screen/text_screen.h"

namespace {

using graphics::AdapterKind;
using graphics_testing::GraphicsTest;
using graphics_testing::kAdapters;

class GraphicsTextTest : public GraphicsTest {};

// Pixel i (0 = leftmost) of glyph row `row` in the loaded font.
bool GlyphBit(uint8_t code, int row, int i) {
  // The CGA font has two bits per pixel: 16 bytes per glyph, two per row. Pixel 5 of row 3 is in
  // byte 16 * code + 7, shifted down by 4. A glyph pixel has both bits on, hence the comparison
  // with 3.
  if (graphics::CurrentAdapter == AdapterKind::CgaMedium) {
    const uint8_t byte = graphics::FontBuffer[size_t(16 * code + 2 * row + i / 4)];
    return ((byte >> (6 - 2 * (i % 4))) & 3) == 3;
  }
  // Elsewhere a glyph row is one byte with the leftmost pixel in bit 7. i must stay within 0 to 7,
  // or the shift count goes negative.
  return (graphics::FontBuffer[size_t(graphics::DisplayGeometry.GlyphHeight * code + row)] >> (7 - i)) & 1;
}

void WriteCharAt(uint8_t column, uint8_t row, uint8_t code) {
  screen::MoveCursor(column, row);
  const char c = static_cast<char>(code);
  // The explicit length of 1 lets code 0 through as well, where a C string would end.
  screen::WriteText(std::string_view(&c, 1));
}

TEST_F(GraphicsTextTest, VgaLineCharactersFillAllNineteenLines) {
  StartAdapter(AdapterKind::Vga);
  // Foreground 14 on background 1, the two colours expected below.
  screen::SetAttribute(0x1E);
  WriteCharAt(5, 3, 0xB3);
  WriteCharAt(6, 3, 'A');
  const int top = 2 * 19 + 3;
  for (int line = 0; line < 19; ++line) {
    // B3h: lines 0 and 1 repeat glyph row 0, line 18 repeats row 15.
    const int b3_row = line < 2 ? 0 : line == 18 ? 15 : line - 2;
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(Pixel(32 + i, top + line), GlyphBit(0xB3, b3_row, i) ? 14 : 1) << line << " " << i;
      const bool a_bit = line >= 2 && line <= 17 && GlyphBit('A', line - 2, i);
      EXPECT_EQ(Pixel(40 + i, top + line), a_bit ? 14 : 1) << line << " " << i;
    }
  }
  // The cells above and below stay untouched.
  EXPECT_EQ(Pixel(35, top - 1), 0);
  EXPECT_EQ(Pixel(35, top + 19), 0);
  // With a blank glyph the loop above would compare background with background and still pass.
  ASSERT_TRUE(GlyphBit(0xB3, 0, 3) || GlyphBit(0xB3, 0, 4));  // the line is in the font at all
}

TEST_F(GraphicsTextTest, CellGlyphsTakeForegroundAndBackgroundOfTheAttribute) {
  for (const AdapterKind kind : {AdapterKind::Ega, AdapterKind::Vga}) {
    // 0x9A is foreground 10 on background 9, so the top bit counts towards the background colour.
    // 0x00 must still paint its cell, black over the colour 9 laid down first.
    for (const uint8_t attribute : {uint8_t(0x07), uint8_t(0x4E), uint8_t(0x9A), uint8_t(0x00)}) {
      SCOPED_TRACE(testing::Message() << int(kind) << " attribute " << int(attribute));
      StartAdapter(kind);
      graphics::SetDrawColour(9);
      graphics::FillRect(0, 0, 100, 60);
      screen::SetAttribute(attribute);
      WriteCharAt(2, 2, 'W');
      // Row 2 starts at 19 + 3 = 22 on VGA and at 14 on EGA. The two extra lines above a VGA glyph
      // are skipped by first.
      const int top = kind == AdapterKind::Vga ? 22 : 14;
      const int first = kind == AdapterKind::Vga ? 2 : 0;
      const int glyph_rows = kind == AdapterKind::Vga ? 16 : 14;
      for (int row = 0; row < glyph_rows; ++row) {
        for (int i = 0; i < 8; ++i) {
          const int expected = GlyphBit('W', row, i) ? attribute & 15 : attribute >> 4;
          ASSERT_EQ(Pixel(8 + i, top + first + row), expected) << row << " " << i;
        }
      }
      EXPECT_EQ(Pixel(7, top + 5), 9);  // the neighbours keep their colour
      EXPECT_EQ(Pixel(16, top + 5), 9);
      // Writing text must not leave its own colour behind as the drawing colour.
      EXPECT_EQ(graphics::DrawColour, 9);
    }
  }
}

TEST_F(GraphicsTextTest, HerculesNinthColumnJoinsOnlyLineCharacters) {
  StartAdapter(AdapterKind::Hercules);
  screen::SetAttribute(0x07);
  // Hercules cells are 9 pixels wide, so columns 1 to 3 cover x 0 to 26 and column 4 starts at 27.
  // The font has 8 pixels per row; the ninth is made up when the character is drawn.
  for (uint8_t column = 1; column <= 3; ++column) WriteCharAt(column, 1, 0xC4);
  WriteCharAt(4, 1, 'A');
  int line_row = -1;
  for (int row = 0; row < 14 && line_row < 0; ++row) {
    // The row of the stroke is looked up, not assumed: it is the first one whose rightmost pixel
    // is set, the pixel that the ninth column continues.
    if (GlyphBit(0xC4, row, 7)) line_row = row;
  }
  ASSERT_GE(line_row, 0);
  for (int x = 0; x < 27; ++x) EXPECT_EQ(Pixel(x, line_row), 1) << x;  // three cells without a gap
  for (int row = 0; row < 14; ++row) {
    EXPECT_EQ(Pixel(27 + 8, row), 0) << row;  // the ninth column of A
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Pixel(27 + i, row), GlyphBit('A', row, i) ? 1 : 0) << row;
  }
}

TEST_F(GraphicsTextTest, OneBitAdaptersShowBackgroundsAsInverseCells) {
  const struct {
    AdapterKind kind;
    int cell_width;
    int rows;
  } adapters[] = {{AdapterKind::Hercules, 9, 14}, {AdapterKind::Olivetti, 8, 16}};
  for (const auto& a : adapters) {
    for (const uint8_t attribute : {uint8_t(0x70), uint8_t(0x07), uint8_t(0x0F), uint8_t(0x1F)}) {
      SCOPED_TRACE(testing::Message() << int(a.kind) << " attribute " << int(attribute));
      StartAdapter(a.kind);
      screen::SetAttribute(attribute);
      WriteCharAt(2, 2, 'A');
      // One bit per pixel cannot show the colours, so a background other than 0 turns the cell
      // around: lit ground, dark glyph. 0x1F is inverse too, although its foreground is 15.
      const bool inverse = attribute >= 0x10;
      for (int row = 0; row < a.rows; ++row) {
        for (int i = 0; i < a.cell_width; ++i) {
          // The ninth Hercules column is outside the glyph and takes the background, so it is lit
          // in an inverse cell. The i < 8 test also keeps the shift in GlyphBit valid.
          const bool glyph = i < 8 && GlyphBit('A', row, i);
          ASSERT_EQ(Pixel(a.cell_width + i, a.rows + row), glyph != inverse ? 1 : 0) << row << " " << i;
        }
      }
    }
  }
}

TEST_F(GraphicsTextTest, CgaCellsUseTheColourPatterns) {
  StartAdapter(AdapterKind::CgaMedium);
  // Foreground 1 and background 3 both fit into a two-bit pixel and can be compared directly.
  // Cells are 8 by 8, so column 3, row 2 starts at (16, 8).
  screen::SetAttribute(0x31);
  WriteCharAt(3, 2, 'A');
  for (int row = 0; row < 8; ++row) {
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Pixel(16 + i, 8 + row), GlyphBit('A', row, i) ? 1 : 3) << row << " " << i;
  }
}

TEST_F(GraphicsTextTest, PixelTextIsDrawnOpaquelyAtThePixelCursor) {
  for (const auto& adapter : kAdapters) {
    // In colour 0 the glyph and its ground are both 0, so the text has to wipe a black box into
    // the filled area.
    for (const uint8_t colour : {uint8_t(2), uint8_t(0)}) {
      SCOPED_TRACE(testing::Message() << adapter.name << " colour " << int(colour));
      StartAdapter(adapter.kind);
      graphics::SetDrawColour(15);
      graphics::FillRect(90, 45, 130, 70);
      graphics::SelectPixelTextDevice();
      graphics::GraphicsTextColour = colour;
      screen::MoveCursor(100, 50);
      screen::WriteText("AB");
      // The pixel cursor moves on by 8 for each character, 100 + 2 * 8 = 116, and keeps its row.
      EXPECT_EQ(graphics::PixelCursor.x, 116);
      EXPECT_EQ(graphics::PixelCursor.y, 50);
      const int rows = graphics::DisplayGeometry.GlyphHeight;
      for (int row = 0; row < rows; ++row) {
        for (int i = 0; i < 8; ++i) {
          ASSERT_EQ(Pixel(100 + i, 50 + row), GlyphBit('A', row, i) ? Shown(colour) : 0) << row << " " << i;
          ASSERT_EQ(Pixel(108 + i, 50 + row), GlyphBit('B', row, i) ? Shown(colour) : 0) << row << " " << i;
        }
      }
      EXPECT_EQ(Pixel(99, 55), Shown(15));
      EXPECT_EQ(Pixel(116, 55), Shown(15));
      EXPECT_EQ(Pixel(105, 50 + rows), Shown(15));
      EXPECT_EQ(graphics::DrawColour, 15);
      // The text device is global, so it is put back before the next round.
      graphics::SelectCellTextDevice();
    }
  }
}

TEST_F(GraphicsTextTest, PixelCursorIsClampedOnlyWhileClipping) {
  StartAdapter(AdapterKind::Vga);
  graphics::SelectPixelTextDevice();
  // Positions snap to the rectangle, except that x may stand up to 8 past the right edge: 647
  // stays, while 648 goes back to 639.
  graphics::SetClipRect(0, 10, 639, 400);
  const struct {
    int16_t x, y;
    int16_t clipped_x, clipped_y;
  } cases[] = {{-5, 5, 0, 10}, {647, 500, 647, 400}, {648, 0, 639, 10}, {300, 200, 300, 200}};
  for (const bool clipping : {true, false}) {
    // With clipping off the cursor takes the same positions unchanged, even negative ones.
    graphics::ClippingOn = clipping;
    for (const auto& c : cases) {
      screen::MoveCursor(c.x, c.y);
      EXPECT_EQ(graphics::PixelCursor.x, clipping ? c.clipped_x : c.x) << c.x;
      EXPECT_EQ(graphics::PixelCursor.y, clipping ? c.clipped_y : c.y) << c.y;
    }
  }
  // Off the screen's edge the character is cut, and nothing wraps into other rows.
  graphics::SetClipRect(0, 0, 639, 479);
  graphics::ClippingOn = true;
  graphics::GraphicsTextColour = 15;
  // The first character shows 4 of its 8 columns, 636 to 639. The second starts at 644, wholly off
  // the screen.
  screen::MoveCursor(636, 470);
  screen::WriteText("\xDB\xDB");
  EXPECT_EQ(Pixel(639, 470), 15);
  EXPECT_EQ(SetPixels(0, 0, 635, 479), std::vector<std::string>{});
}

TEST_F(GraphicsTextTest, PixelTextAtTheScreenEdgesIsCutWithoutWrapping) {
  // On the interleaved layouts the byte after a row's last one, and the rows
  // below the last, belong to other pixel rows: nothing may land there.
  for (const auto& adapter : kAdapters) {
    SCOPED_TRACE(adapter.name);
    StartAdapter(adapter.kind);
    graphics::SelectPixelTextDevice();
    graphics::GraphicsTextColour = 15;
    const int height = graphics::DisplayGeometry.GlyphHeight;
    // Three columns fit at the right edge and three rows at the bottom; the rest of the glyph must
    // vanish.
    const struct { int x, y; } corners[] = {{Width() - 3, 40}, {100, Height() - 3}};
    for (const auto& c : corners) {
      screen::MoveCursor(int16_t(c.x), int16_t(c.y));
      screen::WriteText("\xDB");
    }
    // These two checks make sure that the block glyph has pixels at the cut edges. The scan below
    // would accept a blank glyph as well.
    EXPECT_NE(Pixel(Width() - 1, 40 + height / 2), 0);
    EXPECT_NE(Pixel(104, Height() - 1), 0);
    for (int y = 0; y < Height(); ++y) {
      for (int x = 0; x < Width(); ++x) {
        bool set = false;
        for (const auto& c : corners) {
          // The box is that of the uncut glyph; the loops stop at the screen's edge and so do the
          // cutting. It is tested first because GlyphBit uses the offsets to index the font.
          const bool in_box = x >= c.x && x < c.x + 8 && y >= c.y && y < c.y + height;
          set = set || (in_box && GlyphBit(0xDB, y - c.y, x - c.x));
        }
        ASSERT_EQ(Pixel(x, y), set ? Shown(15) : 0) << x << "," << y;
      }
    }
    graphics::SelectCellTextDevice();
  }
}

TEST_F(GraphicsTextTest, CellCursorMovesWithoutScrolling) {
  StartAdapter(AdapterKind::Vga);
  // Writing into the last cell moves the cursor to column 1 but keeps it on row 25.
  screen::MoveCursor(80, 25);
  screen::WriteText("X");
  EXPECT_EQ(screen::CursorColumn(), 1);
  EXPECT_EQ(screen::CursorRow(), 25);
  screen::WriteText("\n");
  EXPECT_EQ(screen::CursorRow(), 25);
  // Columns 10 to 20 and rows 5 to 8, with the cursor starting at the top left. From here
  // MoveCursor counts within the window, while CursorColumn and CursorRow report screen positions.
  screen::SetTextWindow(10, 5, 20, 8);
  screen::WriteText("\b");
  EXPECT_EQ(screen::CursorColumn(), 10);  // backspace at the left column does nothing
  screen::WriteText("abc\r");
  EXPECT_EQ(screen::CursorColumn(), 10);  // carriage return to the window's left column
  // Three line feeds lead from row 5 to row 8; the fourth is already on the bottom row and stays
  // there.
  screen::WriteText("\n\n\n\n");
  EXPECT_EQ(screen::CursorRow(), 8);
  // Column 11, row 4 of the window is column 20, row 8 of the screen.
  screen::MoveCursor(11, 4);
  screen::WriteText("Y");  // the window's last cell: on to the left end of its bottom row
  EXPECT_EQ(screen::CursorColumn(), 10);
  EXPECT_EQ(screen::CursorRow(), 8);
  // Bell and NUL are drawn like any character.
  screen::WriteText(std::string_view("\x07\0", 2));
  // The length of 2 is spelled out above because a plain literal would end at the NUL. Two drawn
  // characters take the cursor from 10 to 12.
  EXPECT_EQ(screen::CursorColumn(), 12);
}

TEST_F(GraphicsTextTest, TextRowsAndPixelRows) {
  const struct {
    int16_t kind;
    uint8_t r1, r2;
    uint16_t top, bottom;
  } cases[] = {{11, 1, 25, 0, 199}, {3, 2, 3, 14, 41},  {7, 25, 25, 336, 349},
               {8, 1, 1, 0, 15},    {9, 1, 25, 3, 477}, {9, 24, 25, 440, 477}};
  for (const auto& c : cases) {
    graphics::PixelRows rows;
    graphics::TextRowsToPixels(c.kind, c.r1, c.r2, rows);
    EXPECT_EQ(rows.top, c.top) << c.kind;
    EXPECT_EQ(rows.bottom, c.bottom) << c.kind;
  }
  // Kind 2 has no conversion, so the caller's values must come back as they were.
  graphics::PixelRows unchanged{7, 9};
  graphics::TextRowsToPixels(2, 1, 25, unchanged);
  EXPECT_EQ(unchanged.top, 7);
  EXPECT_EQ(unchanged.bottom, 9);
  // The centre is the top of the row plus half its height, rounded down: 14 + 7 = 21 on EGA, 22 +
  // 9 = 31 on VGA.
  const struct {
    AdapterKind kind;
    uint16_t centre_of_row_2;
  } centres[] = {{AdapterKind::CgaMedium, 12},
                 {AdapterKind::Ega, 21},
                 {AdapterKind::Hercules, 21},
                 {AdapterKind::Olivetti, 24},
                 {AdapterKind::Vga, 31}};
  for (const auto& c : centres) {
    graphics::CurrentAdapter = c.kind;
    EXPECT_EQ(graphics::TextRowCentre(2), c.centre_of_row_2) << int(c.kind);
  }
}

// Both text devices on every adapter tell the platform which character
// stands where, drawn on the screen or off it; a fill over one takes it away.
TEST_F(GraphicsTextTest, EveryDrawnCharacterIsKnownWhileItsPixelsShowIt) {
  for (const auto& adapter : kAdapters) {
    for (const bool pixel_device : {false, true}) {
      for (const bool offscreen : {false, true}) {
        SCOPED_TRACE(testing::Message() << adapter.name << (pixel_device ? " pixel" : " cell")
                                        << (offscreen ? " off screen" : ""));
        StartAdapter(adapter.kind);
        screen::CurrentAttribute = 0x1E;
        if (pixel_device) {
          graphics::SelectPixelTextDevice();
          graphics::GraphicsTextColour = 2;
        }
        if (offscreen) graphics::BeginOffscreenDrawing();
        // The same call means a pixel position for one device and a column and row for the other.
        screen::MoveCursor(pixel_device ? 100 : 3, pixel_device ? 50 : 2);
        screen::WriteText("Ab");
        // Off-screen drawing ends before the picture is rendered, and the record of the characters
        // has to survive that step.
        if (offscreen) graphics::EndOffscreenDrawing();
        platform::render::Picture picture;
        platform::render::RenderDisplay(picture);
        std::vector<platform::render::ShownCharacter> shown = platform::render::ShownGraphicsText(picture);
        // A fatal check, because the lines below index the list.
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].character, 'A');
        EXPECT_EQ(shown[1].character, 'b');
        EXPECT_EQ(shown[1].x - shown[0].x, shown[0].width);
        EXPECT_FALSE(shown[0].foreground == shown[0].background);
        graphics::SetDrawColour(15);
        // A patch of 3 by 3 pixels inside the A is enough to drop the whole character, and its
        // neighbour must stay.
        graphics::FillRect(static_cast<int16_t>(shown[0].x), static_cast<int16_t>(shown[0].y + 2),
                           static_cast<int16_t>(shown[0].x + 2), static_cast<int16_t>(shown[0].y + 4));
        platform::render::RenderDisplay(picture);
        shown = platform::render::ShownGraphicsText(picture);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].character, 'b');
        graphics::SelectCellTextDevice();
      }
    }
  }
}

}  // namespace
