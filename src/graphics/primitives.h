// Pixels, spans, lines, thick lines, rectangles, pattern-filled polygons and
// arrows, drawn in DrawColour straight into video memory (or into the plane
// buffers while off-screen drawing is active), clipped to ClipRect while
// ClippingOn.
#pragma once
#include <array>
#include <cstdint>
#include <span>

namespace graphics {

struct ClipRectangle {
  int16_t x_min = 0, y_min = 0, x_max = 0, y_max = 0;  // inclusive
};

// 8 x 8 pattern: byte r is row r, bit 7 the leftmost column.
using FillPatternBytes = std::array<uint8_t, 8>;
constexpr int kPatternCount = 16;
constexpr uint8_t kSolidPattern = 1;

inline constexpr std::array<FillPatternBytes, kPatternCount> FillPatterns = {{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},
    {0x11, 0x44, 0x11, 0x44, 0x11, 0x44, 0x11, 0x44},
    {0x01, 0x00, 0x10, 0x00, 0x01, 0x00, 0x10, 0x00},
    {0x01, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00},
    {0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88},
    {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11},
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},
    {0x07, 0x0E, 0x1C, 0x38, 0x70, 0xE0, 0xC1, 0x83},
    {0x83, 0xC1, 0xE0, 0x70, 0x38, 0x1C, 0x0E, 0x07},
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},
    {0xFF, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01},
    {0xFF, 0x11, 0x11, 0x11, 0xFF, 0x11, 0x11, 0x11},
    {0x81, 0x81, 0x42, 0x42, 0x24, 0x24, 0x18, 0x18},
}};

// A corner of a polygon; the corner arrays of FillPolygon and PolygonOutline
// hold n + 1 points, entry 0 being working space.
struct PolygonPoint {
  int16_t x = 0, y = 0;
};

extern ClipRectangle ClipRect;
extern bool ClippingOn;
// The pattern of PatternPixel and PatternHorizontalLine (the last polygon's).
extern FillPatternBytes FillPattern;

void SetClipRect(int16_t x_min, int16_t y_min, int16_t x_max, int16_t y_max);

// The per-adapter pixel routines behind PutPixelRaw (no clipping; points off
// the screen are left out).
void PutPixelOneBit(int16_t x, int16_t y);
void PutPixelTwoBit(int16_t x, int16_t y);
void PutPixelPlanar(int16_t x, int16_t y);
void PutPixelRaw(int16_t x, int16_t y);

void PutPixel(int16_t x, int16_t y);
void HorizontalLine(int16_t x1, int16_t x2, int16_t y);
void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void ThickPoint(int16_t x, int16_t y);
void ThickLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void FillRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void PatternPixel(int16_t x, int16_t y);
void PatternHorizontalLine(int16_t x1, int16_t x2, int16_t y);
// points.size() must be at least n + 1; a pattern above 15 fills solid.
void FillPolygon(uint8_t n, std::span<PolygonPoint> points, uint8_t outline_colour, uint8_t fill_colour,
                 uint8_t pattern, bool with_outline);
void PolygonOutline(uint8_t n, std::span<PolygonPoint> points);
// A line with a filled head whose tip is (x2, y2); size scales the head.
void DrawArrow(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t size);

void ResetPrimitives();

}  // namespace graphics
