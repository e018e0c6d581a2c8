// A picture as the drawing primitives were asked to draw it, for paper and
// vector files: while a record is open the primitives note each call, in
// pixel coordinates and colour numbers, instead of drawing it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/primitives.h"

namespace graphics {

enum class DrawnKind : uint8_t { Pixel, ThickPoint, Line, ThickLine, Rect, Polygon, Text };

struct DrawnItem {
  DrawnKind kind = DrawnKind::Pixel;
  // Pixel, ThickPoint, Text (its top left corner): one; Line, ThickLine and
  // Rect (two corners): two; Polygon: its corners.
  std::vector<PolygonPoint> points;
  uint8_t colour = 0;  // DrawColour; a polygon's fill colour
  uint8_t outline_colour = 0;
  uint8_t pattern = 0;
  bool with_outline = false;
  std::string text{};        // code page 437, 8 pixels a character
  uint8_t glyph_height = 0;  // pixels
};

struct DrawingRecord {
  bool clipped = false;  // ClippingOn when the record began
  ClipRectangle clip;
  std::vector<DrawnItem> items;
};

void BeginDrawingRecord();
DrawingRecord EndDrawingRecord();
bool DrawingRecordOpen();
void RecordDrawn(DrawnItem item);

}  // namespace graphics
