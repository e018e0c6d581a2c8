/*
 * Checks the drawing primitives by reading pixels back and comparing them with lists, rectangles
 * or formulas worked out beforehand. Many cases repeat over kAdapters, with Shown giving the value
 * a drawing colour has on the running adapter. StartAdapter comes first and again wherever a case
 * needs an empty screen; drawing colour, clip rectangle and fill pattern are global and are set
 * after it. One test compares planes and registers after fast planar drawing with those after
 * drawing pixel by pixel. Polygon corners count from 1, since FillPolygon writes to entry 0
 * itself.
 */
#include "graphics/primitives.h"
#include "graphics/draw_state.h"

#include <gtest/gtest.h>

#include <functional>

#include "graphics/driver.h"
#include "graphics/graphics_fixture.h"
#include "platform/machine/ega.h"
#include "screen/text_screen.h"

namespace {

using graphics::AdapterKind;
using graphics_testing::GraphicsTest;
using graphics_testing::kAdapters;
using Pixels = std::vector<std::string>;

class PrimitivesTest : public GraphicsTest {};

// Reads memory as the processor sees it. On EGA and VGA that view does not show the four planes
// side by side, so planar cases use PlaneByte instead.
uint8_t VideoByte(uint16_t segment, uint32_t offset) {
  return platform::PeekByte(platform::FarPtr{segment, static_cast<uint16_t>(offset)});
}

TEST_F(PrimitivesTest, PutPixelRawAddressesAndBits) {
  // VGA (9, 2) is byte 2 * 80 + 9 / 8 = 161, bit 0x80 >> 1 = 0x40. Hercules and Olivetti spread
  // their rows over four banks of 8192 bytes: Hercules (10, 5) is in bank 5 % 4 = 1, row 5 / 4 =
  // 1, byte 10 / 8 = 1, so 8192 + 90 + 1. CGA has two banks and four pixels per byte: (5, 3) is
  // 8192 + 80 + 1, and colour 2 in the second pixel gives 0x20.
  const struct {
    AdapterKind kind;
    int16_t x, y;
    uint8_t colour;
    uint16_t segment;
    uint16_t offset;
    uint8_t byte;  // the byte (of each plane of the colour) after the write
  } cases[] = {
      {AdapterKind::Vga, 9, 2, 5, 0xA000, 161, 0x40},
      {AdapterKind::Vga, 639, 479, 8, 0xA000, 38399, 0x01},
      {AdapterKind::Ega, 639, 349, 12, 0xA000, 27999, 0x01},
      {AdapterKind::Hercules, 10, 5, 1, 0xB000, 8192 + 90 + 1, 0x20},
      {AdapterKind::Hercules, 719, 349, 1, 0xB000, 8192 + 90 * 87 + 89, 0x01},
      {AdapterKind::Olivetti, 639, 399, 1, 0xB800, 3 * 8192 + 80 * 99 + 79, 0x01},
      {AdapterKind::Olivetti, 0, 4, 1, 0xB800, 80, 0x80},
      {AdapterKind::CgaMedium, 5, 3, 2, 0xB800, 8192 + 80 + 1, 0x20},
      {AdapterKind::CgaMedium, 319, 199, 3, 0xB800, 8192 + 80 * 99 + 79, 0x03},
      {AdapterKind::CgaMedium, 4, 0, 7, 0xB800, 1, 0xC0},  // colour mod 4
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " (" << c.x << "," << c.y << ")");
    StartAdapter(c.kind);
    graphics::SetDrawColour(c.colour);
    graphics::PutPixelRaw(c.x, c.y);
    if (graphics::IsPlanar()) {
      for (int p = 0; p < 4; ++p) {
        // A plane holds the byte if its bit is set in the colour, and 0 otherwise: colour 5 gives
        // 0x40 in planes 0 and 2.
        EXPECT_EQ(platform::ega::PlaneByte(p, c.offset), (c.colour >> p) & 1 ? c.byte : 0) << "plane " << p;
      }
    } else {
      EXPECT_EQ(VideoByte(c.segment, c.offset), c.byte);
    }
  }
}

TEST_F(PrimitivesTest, APixelReplacesItsColourAndLeavesItsNeighbours) {
  for (const auto& adapter : kAdapters) {
    SCOPED_TRACE(adapter.name);
    StartAdapter(adapter.kind);
    graphics::SetDrawColour(15);
    graphics::FillRect(0, 0, 15, 3);
    // Going from 15 to 6 has to clear bits as well; a pixel merely added to what is there would
    // stay 15.
    graphics::SetDrawColour(6);
    graphics::PutPixel(5, 1);
    EXPECT_EQ(Pixel(5, 1), Shown(6));
    EXPECT_EQ(Pixel(4, 1), Shown(15));
    EXPECT_EQ(Pixel(6, 1), Shown(15));
    graphics::SetDrawColour(0);
    graphics::PutPixel(6, 1);
    EXPECT_EQ(Pixel(6, 1), 0);
    EXPECT_EQ(Pixel(7, 1), Shown(15));
  }
}

TEST_F(PrimitivesTest, LinesStepAsTheyShould) {
  // A tie stays on the row of the starting point. From (0, 0) to (4, 1) the pixel at x = 2 has
  // height 0.5 and stays on row 0; drawn from the other end it stays on row 1. The lists are in
  // reading order, row by row, not in drawing order.
  const struct {
    int16_t x1, y1, x2, y2;
    Pixels pixels;
  } cases[] = {
      {0, 0, 4, 1, {"0,0", "1,0", "2,0", "3,1", "4,1"}},
      {4, 1, 0, 0, {"0,0", "1,0", "2,1", "3,1", "4,1"}},
      {3, 3, 3, 3, {"3,3"}},
      {2, 0, 2, 2, {"2,0", "2,1", "2,2"}},
      {0, 0, 1, 3, {"0,0", "0,1", "1,2", "1,3"}},
      {0, 0, 2, 2, {"0,0", "1,1", "2,2"}},
  };
  for (const auto& adapter : kAdapters) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << adapter.name << " " << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2);
      StartAdapter(adapter.kind);
      graphics::SetDrawColour(1);
      graphics::DrawLine(c.x1, c.y1, c.x2, c.y2);
      EXPECT_EQ(SetPixels(0, 0, 10, 10), c.pixels);
    }
  }
}

TEST_F(PrimitivesTest, ThickLinesAndPoints) {
  StartAdapter(AdapterKind::Vga);
  graphics::SetDrawColour(2);
  graphics::ThickPoint(5, 5);
  // A thick point is a cross of five pixels.
  EXPECT_EQ(SetPixels(0, 0, 10, 10), (Pixels{"5,4", "4,5", "5,5", "6,5", "5,6"}));
  StartAdapter(AdapterKind::Vga);
  graphics::SetDrawColour(2);
  graphics::ThickLine(2, 5, 4, 5);
  // A level thick line is three thin ones on top of each other, with nothing added at the ends:
  // columns 1 and 5 stay empty.
  EXPECT_EQ(SetPixels(0, 0, 10, 10), (Pixels{"2,4", "3,4", "4,4", "2,5", "3,5", "4,5", "2,6", "3,6", "4,6"}));
  StartAdapter(AdapterKind::Vga);
  graphics::SetDrawColour(2);
  // A sloping thick line puts the cross on each pixel of the thin one, here (5, 5), (6, 5) and (7,
  // 6), so it does stick out at the ends, to (4, 5) and (8, 6).
  graphics::ThickLine(5, 5, 7, 6);
  EXPECT_EQ(SetPixels(0, 0, 10, 10),
            (Pixels{"5,4", "6,4", "4,5", "5,5", "6,5", "7,5", "5,6", "6,6", "7,6", "8,6", "7,7"}));
}

TEST_F(PrimitivesTest, SpansAreClippedOnBothSides) {
  for (const auto& adapter : kAdapters) {
    for (const int16_t width : {int16_t(5), int16_t(40)}) {  // single pixels and the byte path
      SCOPED_TRACE(testing::Message() << adapter.name << " width " << width);
      StartAdapter(adapter.kind);
      // The rectangle includes its edges, so x 10 to 10 + width is left of the first span, width +
      // 1 pixels. Rows 1 and 21 and column 9 each miss the rectangle by one.
      graphics::SetClipRect(10, 2, int16_t(10 + width), 20);
      graphics::ClippingOn = true;
      graphics::SetDrawColour(3);
      graphics::HorizontalLine(int16_t(20 + width), 0, 5);    // past both sides, given right to left
      graphics::HorizontalLine(0, 9, 6);                      // left of the rectangle
      graphics::HorizontalLine(int16_t(11 + width), 300, 7);  // right of it
      graphics::HorizontalLine(0, 300, 1);                    // above it
      graphics::HorizontalLine(0, 300, 21);                   // below it
      graphics::PutPixel(9, 5);
      EXPECT_EQ(RectDifferences(10, 5, 10 + width, 5, Shown(3)), "");
    }
  }
}

// Solid lines, spans and polygons on EGA/VGA gather their pixels by byte;
// they leave the planes, the registers and the latches exactly as drawing
// them pixel by pixel does (a PutPixelRaw of its own turns the gathering off).
TEST_F(PrimitivesTest, SolidPlanarDrawingEndsAsPixelByPixelDrawing) {
  struct Case {
    const char* what;
    // std::function takes the plain lambdas as well as those made by clipped, which carry a
    // captured function.
    std::function<void()> draw;
  };
  using graphics::DrawLine;
  using graphics::HorizontalLine;
  using graphics::ThickLine;
  // Clipping is set up when the case runs, after StartAdapter, and not when the table is built.
  // draw is captured by value because the parameter is gone by the time the returned lambda is
  // called.
  auto clipped = [](std::function<void()> draw) {
    return [draw] {
      graphics::SetClipRect(100, 20, 200, 80);
      graphics::ClippingOn = true;
      draw();
    };
  };
  // Bytes start at multiples of 8, so 3 to 4 stays in one byte and 7 to 8 touches two. 3 to 40 has
  // part bytes at both ends and four whole ones between them, and 9 to 47 ends on the last pixel
  // of a byte.
  const Case cases[] = {
      {"span in one byte", [] { HorizontalLine(3, 4, 9); }},
      {"span over two bytes", [] { HorizontalLine(7, 8, 9); }},
      {"short span", [] { HorizontalLine(5, 12, 9); }},
      {"span of whole bytes", [] { HorizontalLine(8, 23, 9); }},
      {"span with both ends", [] { HorizontalLine(3, 40, 9); }},
      {"span ending on a byte boundary", [] { HorizontalLine(9, 47, 9); }},
      {"span to the right edge", [] { HorizontalLine(600, 639, 9); }},
      {"shallow line", [] { DrawLine(10, 10, 200, 30); }},
      {"steep line", [] { DrawLine(10, 10, 30, 200); }},
      {"upright line", [] { DrawLine(50, 5, 50, 90); }},
      {"line right to left", [] { DrawLine(300, 100, 10, 90); }},
      {"thick shallow line", [] { ThickLine(10, 10, 200, 30); }},
      {"thick steep line", [] { ThickLine(30, 200, 10, 10); }},
      {"thick upright line", [] { ThickLine(50, 5, 50, 90); }},
      {"thick level line", [] { ThickLine(20, 50, 300, 50); }},
      {"clipped line", clipped([] { DrawLine(50, 10, 250, 90); })},
      {"clipped thick line ending outside", clipped([] { ThickLine(150, 50, 150, 100); })},
      {"clipped span", clipped([] { HorizontalLine(90, 210, 30); })},
      {"polygon with outline",
       [] {
         // The empty first element is the slot FillPolygon fills with the last corner, so 3
         // corners take 4 elements.
         std::array<graphics::PolygonPoint, 4> corners = {{{}, {20, 10}, {300, 60}, {40, 200}}};
         graphics::FillPolygon(3, corners, 9, 5, graphics::kSolidPattern, true);
       }},
  };
  auto adapter_state = [] {
    // The latches hold the last byte read from each plane, so they reveal whether the two ways of
    // drawing end on a different read. The index registers are compared along with the data behind
    // them.
    const platform::ega::Registers& r = platform::ega::State();
    std::vector<uint8_t> state(r.sequencer.begin(), r.sequencer.end());
    state.insert(state.end(), r.graphics.begin(), r.graphics.end());
    state.insert(state.end(), r.latches.begin(), r.latches.end());
    state.push_back(r.sequencer_index);
    state.push_back(r.graphics_index);
    return state;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> planes[2], state[2];
    // by_pixel is also the array index: 0 is the normal drawing, 1 the reference.
    for (const bool by_pixel : {false, true}) {
      StartAdapter(AdapterKind::Vga);
      if (by_pixel)
        graphics::DisplayGeometry.PutPixelRaw = [](int16_t x, int16_t y) { graphics::PutPixelPlanar(x, y); };
      // Both rounds start from the same noise. On an empty screen, neighbouring pixels cleared by
      // mistake would go unnoticed.
      FillWithNoise(7);
      graphics::SetDrawColour(5);
      c.draw();
      planes[by_pixel] = PlaneContents();
      state[by_pixel] = adapter_state();
    }
    EXPECT_EQ(planes[0], planes[1]);
    EXPECT_EQ(state[0], state[1]);
  }
}

TEST_F(PrimitivesTest, WithoutClippingNothingIsWrittenBesideTheScreen) {
  for (const auto& adapter : kAdapters) {
    SCOPED_TRACE(adapter.name);
    StartAdapter(adapter.kind);
    graphics::SetDrawColour(1);
    // Clipping is not switched on here, so the primitives themselves have to stop at the screen's
    // edges.
    const int16_t right = static_cast<int16_t>(graphics::DisplayGeometry.MaxX);
    const int16_t bottom = static_cast<int16_t>(graphics::DisplayGeometry.MaxY);
    graphics::HorizontalLine(-50, int16_t(right + 50), int16_t(bottom + 1));
    graphics::HorizontalLine(-50, int16_t(right + 50), -1);
    // Columns -20 to -1 lie wholly to the left of the screen and must leave no trace.
    graphics::DrawLine(-20, 3, -1, 30);
    // A corner of 4 by 3 pixels is on the screen, and it is the one thing expected to remain at
    // the end.
    graphics::FillRect(int16_t(right - 3), int16_t(bottom - 2), int16_t(right + 30), int16_t(bottom + 30));
    EXPECT_EQ(RectDifferences(right - 3, bottom - 2, right, bottom, 1), "");
  }
}

TEST_F(PrimitivesTest, RectanglesFillExactlyOnBothPaths) {
  const struct {
    int16_t x1, y1, x2, y2;
  } rects[] = {
      {3, 2, 9, 4},    // 7 pixels wide: row by row
      {3, 2, 10, 4},   // 8 pixels wide (x2 - x1 = 7): still row by row
      {3, 2, 11, 4},   // 9 pixels wide: the byte path, edge bytes only
      {16, 1, 23, 2},  // 8 wide on byte boundaries
      {45, 7, 5, 3},   // corners in either order, several middle bytes
      {0, 0, 63, 0},
  };
  for (const auto& adapter : kAdapters) {
    for (const auto& r : rects) {
      SCOPED_TRACE(testing::Message() << adapter.name << " " << r.x1 << "-" << r.x2);
      StartAdapter(adapter.kind);
      graphics::SetDrawColour(13);
      graphics::FillRect(r.x1, r.y1, r.x2, r.y2);
      // One case gives its corners from bottom right to top left, so they are sorted for the
      // comparison.
      const int x1 = std::min(r.x1, r.x2), x2 = std::max(r.x1, r.x2);
      const int y1 = std::min(r.y1, r.y2), y2 = std::max(r.y1, r.y2);
      EXPECT_EQ(RectDifferences(x1, y1, x2, y2, Shown(13)), "");
      // Colour 0 clears the same rectangle out of a filled area again.
      graphics::SetDrawColour(13);
      graphics::FillRect(0, 0, 70, 10);
      // Clearing shows what the first pass cannot: pixels wrongly set to 0 beside the rectangle
      // are invisible on an empty screen. The filled area contains every rectangle of the table.
      graphics::SetDrawColour(0);
      graphics::FillRect(r.x1, r.y1, r.x2, r.y2);
      for (int y = 0; y <= 10; ++y) {
        for (int x = 0; x <= 70; ++x) {
          const bool inside = x >= x1 && x <= x2 && y >= y1 && y <= y2;
          ASSERT_EQ(Pixel(x, y), inside ? 0 : Shown(13)) << x << "," << y;
        }
      }
    }
  }
}

TEST_F(PrimitivesTest, RectanglesAreClipped) {
  StartAdapter(AdapterKind::Vga);
  graphics::SetClipRect(10, 10, 100, 50);
  graphics::ClippingOn = true;
  graphics::SetDrawColour(4);
  // x and y 10 to 20 are left of this one. The next misses the right edge at 100 by a single
  // column, although its rows overlap the clip rectangle.
  graphics::FillRect(0, 0, 20, 20);
  graphics::FillRect(101, 0, 200, 200);  // outside
  EXPECT_EQ(RectDifferences(10, 10, 20, 20, 4), "");
}

TEST_F(PrimitivesTest, PatternSpansFollowThePatternAndClearTheRest) {
  for (const auto& adapter : kAdapters) {
    // Spans of 10 and 58 pixels, so that both a short and a long one are covered.
    for (const int16_t x2 : {int16_t(12), int16_t(60)}) {
      SCOPED_TRACE(testing::Message() << adapter.name << " to " << x2);
      StartAdapter(adapter.kind);
      graphics::SetDrawColour(9);
      graphics::FillRect(0, 0, 70, 3);
      graphics::FillPattern = graphics::FillPatterns[12];  // 81 42 24 18 ...
      for (int16_t y = 0; y < 3; ++y) graphics::PatternHorizontalLine(3, x2, y);
      for (int y = 0; y < 3; ++y) {
        for (int x = 0; x <= 70; ++x) {
          const bool in_span = x >= 3 && x <= x2;
          // The pattern is tied to the screen and not to the start of the span: bit 7 belongs to x
          // % 8 = 0. On row 0 the byte 81h keeps x 7 and 8 and clears 3 to 6.
          const bool in_pattern = (graphics::FillPatterns[12][size_t(y)] >> (7 - x % 8)) & 1;
          // Inside the span, pixels off the pattern become 0; outside it the old colour stays.
          ASSERT_EQ(Pixel(x, y), !in_span || in_pattern ? Shown(9) : 0) << x << "," << y;
        }
      }
    }
  }
}

graphics::PolygonPoint P(int x, int y) { return {int16_t(x), int16_t(y)}; }

TEST_F(PrimitivesTest, PolygonRowsFollowTheHalfOpenRule) {
  for (const auto& adapter : kAdapters) {
    SCOPED_TRACE(adapter.name);
    StartAdapter(adapter.kind);
    // A square 10..30 x 5..15 with a horizontal top and bottom edge.
    std::vector<graphics::PolygonPoint> square = {P(0, 0), P(10, 5), P(30, 5), P(30, 15), P(10, 15)};
    // After the corners come the outline colour, the fill colour, the pattern number and whether
    // the outline is drawn.
    graphics::FillPolygon(4, square, 0, 2, 1, false);
    EXPECT_EQ(RectDifferences(10, 5, 30, 14, Shown(2)), "");  // the lowest row stays unfilled
    EXPECT_EQ(square[0].x, 10);                               // entry 0 became corner n
    EXPECT_EQ(square[0].y, 15);
    // With the outline on, colour 3 covers the sides and also row 15, which the filling leaves
    // out.
    graphics::FillPolygon(4, square, 3, 2, 1, true);
    EXPECT_EQ(Pixel(20, 15), Shown(3));
    EXPECT_EQ(Pixel(10, 10), Shown(3));
    EXPECT_EQ(Pixel(20, 10), Shown(2));
  }
}

TEST_F(PrimitivesTest, TriangleRowsRoundTheirCrossings) {
  StartAdapter(AdapterKind::Vga);
  // The corners are (0, 0), (4, 4) and (0, 4); the lower edge on row 4 stays unfilled.
  std::vector<graphics::PolygonPoint> triangle = {P(0, 0), P(0, 0), P(4, 4), P(0, 4)};
  graphics::FillPolygon(3, triangle, 0, 1, 1, false);
  // Row y spans from x 0 to the edge's crossing x = y.
  EXPECT_EQ(SetPixels(0, 0, 6, 6), (Pixels{"0,0", "0,1", "1,1", "0,2", "1,2", "2,2", "0,3", "1,3", "2,3", "3,3"}));
  StartAdapter(AdapterKind::Vga);
  // Crossings at x = 0.5 and 1.5 round away from zero.
  std::vector<graphics::PolygonPoint> thin = {P(0, 0), P(0, 0), P(1, 0), P(2, 2), P(1, 2)};
  // On row 1 the left edge crosses at 0.5 and the right one at 1.5, which gives x 1 to 2. Rounding
  // halves to even would start the row at 0.
  graphics::FillPolygon(4, thin, 0, 1, 1, false);
  EXPECT_EQ(SetPixels(0, 0, 6, 6), (Pixels{"0,0", "1,0", "1,1", "2,1"}));
}

TEST_F(PrimitivesTest, PolygonPatternsAndDegenerateCases) {
  StartAdapter(AdapterKind::Vga);
  std::vector<graphics::PolygonPoint> two = {P(0, 0), P(0, 0), P(50, 50)};
  graphics::FillPolygon(2, two, 5, 5, 1, true);
  graphics::PolygonOutline(2, two);
  EXPECT_EQ(RectDifferences(0, 0, -1, -1, 0), "");  // n = 2 draws nothing at all

  // Pattern 20 counts as solid.
  std::vector<graphics::PolygonPoint> box = {P(0, 0), P(0, 0), P(40, 0), P(40, 20), P(0, 20)};
  graphics::FillPolygon(4, box, 0, 6, 20, false);
  EXPECT_EQ(RectDifferences(0, 0, 40, 19, 6), "");
  // The fallback to entry 1 is still in FillPattern after the call.
  EXPECT_EQ(graphics::FillPattern, graphics::FillPatterns[1]);

  // Pattern 2 (a checkerboard) in colour 6, the other pixels colour 0.
  graphics::SetDrawColour(15);
  graphics::FillRect(0, 0, 60, 30);
  // Entry 0 of box holds corner 4 since the first call, which does no harm: it receives the same
  // point again.
  graphics::FillPolygon(4, box, 0, 6, 2, false);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x <= 40; ++x) ASSERT_EQ(Pixel(x, y), (x + y) % 2 == 0 ? 6 : 0) << x << "," << y;
  }
  // One pixel to the right of the box, and then its lowest row: both lie outside the fill.
  EXPECT_EQ(Pixel(41, 5), 15);
  EXPECT_EQ(Pixel(20, 20), 15);
  EXPECT_EQ(graphics::DrawColour, 15);  // the fill colour was pushed and popped
}

TEST_F(PrimitivesTest, PolygonRowsWithMoreThanAHundredCrossingsAreFilled) {
  // A comb of 60 teeth (240 corners): each row through the teeth crosses 120 edges.
  StartAdapter(AdapterKind::Vga);
  constexpr int kTeeth = 60;
  // The path goes up the left side at x 0 and then along the teeth. Tooth k covers x 4k to 4k + 2,
  // which leaves a gap of one pixel at 4k + 3. The last tooth runs down to row 60 and closes the
  // base.
  std::vector<graphics::PolygonPoint> comb = {P(0, 0), P(0, 60)};
  for (int k = 0; k < kTeeth; ++k) {
    comb.push_back(P(4 * k, 10));
    comb.push_back(P(4 * k + 2, 10));
    if (k + 1 < kTeeth) {
      comb.push_back(P(4 * k + 2, 40));
      comb.push_back(P(4 * k + 4, 40));
    } else {
      comb.push_back(P(4 * k + 2, 60));
    }
  }
  // Without entry 0 there are 1 + 59 * 4 + 3 = 240 corners, which still fit the 8-bit count with
  // its limit of 255.
  const auto n = static_cast<uint8_t>(comb.size() - 1);
  ASSERT_EQ(n, 240);
  graphics::FillPolygon(n, comb, 0, 5, 1, false);
  for (int y = 0; y <= 70; ++y) {
    for (int x = 0; x <= 250; ++x) {
      // The same comb as a formula: teeth on rows 10 to 39, the closed base on rows 40 to 59, both
      // ending at x 238. Row 60 is missing because the lowest row stays unfilled.
      const bool tooth = y >= 10 && y < 40 && x % 4 <= 2 && x <= 4 * kTeeth - 2;
      const bool base = y >= 40 && y < 60 && x <= 4 * kTeeth - 2;
      ASSERT_EQ(Pixel(x, y), tooth || base ? 5 : 0) << x << "," << y;
    }
  }
}

TEST_F(PrimitivesTest, OutlineJoinsEveryCorner) {
  StartAdapter(AdapterKind::Vga);
  graphics::SetDrawColour(1);
  std::vector<graphics::PolygonPoint> box = {P(0, 0), P(1, 1), P(5, 1), P(5, 4), P(1, 4)};
  // The outline takes the current drawing colour. The side from corner 4 back to corner 1 is drawn
  // without the list naming corner 1 twice.
  graphics::PolygonOutline(4, box);
  EXPECT_EQ(SetPixels(0, 0, 6, 5),
            (Pixels{"1,1", "2,1", "3,1", "4,1", "5,1", "1,2", "5,2", "1,3", "5,3", "1,4", "2,4", "3,4", "4,4", "5,4"}));
}

TEST_F(PrimitivesTest, ArrowsPointFromTheShaftToTheTip) {
  StartAdapter(AdapterKind::Vga);
  graphics::SetDrawColour(14);
  // The head is 6 * size long and reaches 2 * size to each side of the shaft: 12 and 4 for size 2,
  // 18 and 6 for size 3 below.
  graphics::DrawArrow(100, 100, 100, 50, 2);  // straight up
  // The head: tip at (100, 50), back edge 12 pixels below from x 96 to 104.
  EXPECT_EQ(Pixel(100, 50), 14);
  EXPECT_EQ(Pixel(96, 62), 14);
  EXPECT_EQ(Pixel(104, 62), 14);
  EXPECT_EQ(Pixel(95, 62), 0);
  EXPECT_EQ(Pixel(105, 62), 0);
  EXPECT_EQ(Pixel(100, 56), 14);
  EXPECT_EQ(Pixel(100, 100), 14);  // the shaft
  EXPECT_EQ(Pixel(101, 80), 0);    // a thin shaft for size 2
  // Nothing may reach beyond the tip or behind the start of the shaft.
  EXPECT_EQ(SetPixels(0, 0, 200, 49), Pixels{});
  EXPECT_EQ(SetPixels(0, 101, 200, 200), Pixels{});

  StartAdapter(AdapterKind::Vga);
  graphics::SetDrawColour(14);
  graphics::DrawArrow(10, 20, 60, 20, 3);  // to the right, thick shaft
  EXPECT_EQ(Pixel(60, 20), 14);
  EXPECT_EQ(Pixel(42, 14), 14);  // head corner A: (60 - 18, 20 - 6)
  EXPECT_EQ(Pixel(42, 26), 14);
  EXPECT_EQ(Pixel(30, 21), 14);  // thick shaft
  EXPECT_EQ(SetPixels(61, 0, 100, 40), Pixels{});

  StartAdapter(AdapterKind::Vga);
  graphics::SetDrawColour(14);
  graphics::DrawArrow(10, 40, 10, 20, 0);  // size 0: the head collapses onto the tip
  Pixels shaft;
  // One pixel per row from the tip to the start, 21 in all, with nothing beside them.
  for (int y = 20; y <= 40; ++y) shaft.push_back("10," + std::to_string(y));
  EXPECT_EQ(SetPixels(0, 0, 30, 50), shaft);
}

TEST_F(PrimitivesTest, ArrowHeadsKeepTheirShapeWithTheAspectRatio) {
  // EGA pixels are taller than wide: the head of an arrow upwards is 0.68 as high.
  StartAdapter(AdapterKind::Ega);
  graphics::SetDrawColour(1);
  graphics::DrawArrow(100, 100, 100, 50, 2);
  // 8.16 becomes 8, so the back edge of the head is on row 50 + 8 = 58, against row 62 for the
  // same arrow on VGA.
  EXPECT_EQ(Pixel(96, 58), 1);  // 12 * 0.68 = 8.16 rows below the tip
  Pixels shaft;
  for (int y = 59; y <= 99; ++y) shaft.push_back("100," + std::to_string(y));
  // From row 59 on just the thin shaft is left, so no part of the head reaches further down.
  EXPECT_EQ(SetPixels(0, 59, 200, 99), shaft);
}

}  // namespace
