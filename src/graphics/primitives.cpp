/*
 * Draws points, lines, rectangles, polygons and arrows into the video memory of the current
 * adapter, or notes the calls while a drawing record is open. Shapes are reduced to spans and
 * pixels, which are cut to ClipRect and the screen and then written singly through
 * DisplayGeometry.PutPixelRaw or as whole bytes. On a solid planar display a line gathers its
 * pixels in a shared batch, which must be written out before other writes and before DrawColour
 * changes. Addresses come from ScanLineOffset, so that table must be filled first.
 */
#include "graphics/primitives.h"

#include "graphics/drawing_record.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "graphics/draw_state.h"
#include "graphics/driver.h"
#include "graphics/video_access.h"

namespace graphics {

// All four edges belong to the rectangle; it has no effect until ClippingOn is set.
ClipRectangle ClipRect;
bool ClippingOn = false;
// The pattern of the last FillPolygon call stays here afterwards, and PatternPixel and
// PatternHorizontalLine read it.
FillPatternBytes FillPattern = FillPatterns[kSolidPattern];

namespace {

// Spans at least this wide write their whole bytes at once.
constexpr int kByteSpanPixels = 16;
// Rectangles at least this much wider than one pixel take the byte path.
constexpr int kByteRectPixels = 8;
// Room for the crossings of a row: every edge of the largest polygon.
constexpr size_t kMaxCrossings = 256;

// The two-bit colour repeated for the four pixels of a byte: colour 2 is binary 10, giving 0xAA.
constexpr std::array<uint8_t, 4> kCgaFillBytes = {0x00, 0x55, 0xAA, 0xFF};

using PlotRoutine = void (*)(int16_t x, int16_t y);

bool OnScreen(int x, int y) {
  // The last test protects the index into ScanLineOffset.
  return x >= 0 && y >= 0 && x <= DisplayGeometry.MaxX && y <= DisplayGeometry.MaxY && y < kMaxScanLines;
}

uint16_t RowOffset(int y) { return ScanLineOffset[static_cast<size_t>(y)]; }

uint16_t ByteAt(int y, int byte_index) { return static_cast<uint16_t>(RowOffset(y) + byte_index); }

int LastRow() { return std::min<int>(DisplayGeometry.MaxY, kMaxScanLines - 1); }

bool InsideClip(int x, int y) {
  return x >= ClipRect.x_min && x <= ClipRect.x_max && y >= ClipRect.y_min && y <= ClipRect.y_max;
}

// Cuts an ordered span to ClipRect (when clipping is on) and to the screen;
// false when nothing of it remains.
bool CutSpan(int& x1, int& x2, int y) {
  // Expects x1 <= x2 and changes both in place. The clip rectangle may reach beyond the screen, so
  // the screen limits are applied after it: with MaxX 639, a span from -5 to 700 becomes 0 to 639.
  if (ClippingOn) {
    if (y < ClipRect.y_min || y > ClipRect.y_max || x2 < ClipRect.x_min || x1 > ClipRect.x_max) return false;
    x1 = std::max<int>(x1, ClipRect.x_min);
    x2 = std::min<int>(x2, ClipRect.x_max);
  }
  // Nothing is ever written beside the picture, whatever the caller passes.
  if (y < 0 || y > LastRow() || x2 < 0 || x1 > DisplayGeometry.MaxX) return false;
  x1 = std::max(x1, 0);
  x2 = std::min<int>(x2, DisplayGeometry.MaxX);
  return true;
}

// The pixels of one solid line or span on EGA/VGA, gathered by byte while
// active: each byte's pixels are set with one write, the last pixel alone
// once no more follow, so the adapter ends as pixel-by-pixel drawing leaves
// it. All of them have DrawColour, so the order of the bytes does not matter.
// A few bytes are kept at once: a thick line's rows overlap from step to step.
constexpr size_t kBatchedBytes = 4;

struct BatchedByte {
  uint16_t offset = 0;
  uint8_t mask = 0;  // its pixels; 0 for an unused entry
};

struct PixelBatch {
  bool active = false;
  std::array<BatchedByte, kBatchedBytes> bytes{};
  // Entries are replaced in turn, whether or not they were used recently.
  size_t oldest = 0;
  // The newest pixel is held apart from the bytes, so that it can be written last and by itself.
  bool has_last = false;
  int16_t last_x = 0, last_y = 0;
};
PixelBatch batch;

void FlushBatchedByte(BatchedByte& entry) {
  // Uses the DrawColour of this moment, not that of the time the pixel was added, so the colour
  // must not change while pixels are waiting.
  if (entry.mask != 0) PutPlanarBits(entry.offset, entry.mask, DrawColour, 0xFF);
  // An empty mask marks the entry as free, so flushing it again writes nothing.
  entry.mask = 0;
}

void AddToBatch(int x, int y) {
  const uint16_t offset = ByteAt(y, x / 8);
  const auto bit = static_cast<uint8_t>(0x80 >> (x % 8));
  for (BatchedByte& entry : batch.bytes) {
    if (entry.mask != 0 && entry.offset == offset) {
      entry.mask = static_cast<uint8_t>(entry.mask | bit);
      return;
    }
  }
  // No entry covers this byte, so the next one in turn is written out to make room. Eight
  // neighbouring pixels of one byte thus end up as one mask of 0xFF.
  BatchedByte& entry = batch.bytes[batch.oldest];
  batch.oldest = (batch.oldest + 1) % kBatchedBytes;
  FlushBatchedByte(entry);
  entry = BatchedByte{offset, bit};
}

// A pixel on screen and inside the clip rectangle; the one before it joins its byte.
void BatchPixel(int16_t x, int16_t y) {
  if (batch.has_last) AddToBatch(batch.last_x, batch.last_y);
  batch.last_x = x;
  batch.last_y = y;
  batch.has_last = true;
}

// Writes what is gathered, the last pixel last.
void SettleBatch() {
  if (!batch.active) return;
  for (BatchedByte& entry : batch.bytes) FlushBatchedByte(entry);
  // Goes straight to the planar routine, since PutPixel would put the pixel back into the batch.
  if (batch.has_last) PutPixelPlanar(batch.last_x, batch.last_y);
  batch.has_last = false;
}

// Starts gathering for a solid planar display unless it runs already; true
// when this call started it and so ends it.
bool BeginBatch() {
  // A nested call gets false and joins the running batch: the three HorizontalLine calls of a flat
  // ThickLine share one.
  if (batch.active || DisplayGeometry.PutPixelRaw != PutPixelPlanar) return false;
  batch = PixelBatch{};
  batch.active = true;
  return true;
}

void EndBatch(bool started) {
  // Lets the outermost caller alone finish the batch, so an inner line does not end it early.
  if (!started) return;
  SettleBatch();
  batch.active = false;
}

// Whole bytes of row y: inside them the pixels become `bits` in DrawColour
// and 0 elsewhere.
void WriteWholeBytes(int y, int first_byte, int count, uint8_t bits) {
  if (count <= 0) return;
  SettleBatch();  // the pixels gathered so far come first
  const uint8_t colour = DrawColour;
  if (PlanarOffscreen()) {
    for (int p = 0; p < 4; ++p) {
      // Planes without the colour's bit are written with 0, which also clears what was there
      // before.
      const uint8_t plane_bits = (colour >> p) & 1 ? bits : 0;
      SetPlaneBufferRun(p, ByteAt(y, first_byte), plane_bits, count);
    }
    return;
  }
  if (IsPlanar()) {
    SetBitMask(0xFF);
    SetMapMask(0x0F);
    // Clears the four planes first, because the second write reaches just the planes of the
    // colour. With colour 4 and bits 0xAA, plane 2 gets 0xAA and the others stay 0.
    WriteVideoRun(ByteAt(y, first_byte), 0x00, count);
    SetMapMask(colour);
    WriteVideoRun(ByteAt(y, first_byte), bits, count);
    return;
  }
  // On one-bit displays any colour but 0 sets the pixels. CGA does not come this way, as both
  // callers handle it separately.
  const uint8_t value = colour != 0 ? bits : uint8_t{0};
  WriteVideoRun(ByteAt(y, first_byte), value, count);
}

void PlotPixels(int x1, int x2, int y, PlotRoutine plot) {
  // Draws nothing when x2 is below x1, which DrawSpan relies on when an end already lies on a byte
  // border.
  for (int x = x1; x <= x2; ++x) plot(static_cast<int16_t>(x), static_cast<int16_t>(y));
}

// A span already cut: single pixels at the ends, whole bytes between them.
void DrawSpan(int x1, int x2, int y, PlotRoutine plot, uint8_t middle_bits) {
  if (x2 - x1 < kByteSpanPixels || CurrentAdapter == AdapterKind::CgaMedium) return PlotPixels(x1, x2, y, plot);
  // For x 5 to 30 this gives 8 and 24: pixels 5 to 7 singly, bytes 1 and 2 whole, pixels 24 to 30
  // singly. The minimum width leaves at least one whole byte.
  const int first_whole = (x1 + 7) / 8 * 8;
  const int end_whole = (x2 + 1) / 8 * 8;  // exclusive
  PlotPixels(x1, first_whole - 1, y, plot);
  WriteWholeBytes(y, first_whole / 8, (end_whole - first_whole) / 8, middle_bits);
  PlotPixels(end_whole, x2, y, plot);
}

// The stepping of DrawLine between two points that differ in x and in y.
void StepLine(int x1, int y1, int x2, int y2, PlotRoutine plot) {
  int x = x1;
  int y = y1;
  const int dx = std::abs(x2 - x1);
  const int dy = std::abs(y2 - y1);
  const int sx = x2 > x1 ? 1 : -1;
  const int sy = y2 > y1 ? 1 : -1;
  // The error starts at half the longer distance, rounded up, and the other axis moves when it
  // exceeds that distance. From (0,0) to (4,2) it starts at 2 and visits (1,0), (2,1), (3,1),
  // (4,2). It is back at its starting value after the last step, so the walk meets the end point
  // exactly.
  int e = (std::max(dx, dy) + 1) / 2;
  while (x != x2 || y != y2) {
    plot(static_cast<int16_t>(x), static_cast<int16_t>(y));
    if (dx > dy) {
      x += sx;
      e += dy;
      if (e > dx) {
        e -= dx;
        y += sy;
      }
    } else {
      y += sy;
      e += dx;
      if (e > dy) {
        e -= dy;
        x += sx;
      }
    }
  }
  // The loop stops before drawing the end point, so it is plotted here, once.
  plot(static_cast<int16_t>(x2), static_cast<int16_t>(y2));
}

// One row of a rectangle on the byte path.
struct RectBytes {
  int left_byte = 0;
  uint8_t left_mask = 0;
  int middle_count = 0;
  int right_byte = 0;
  uint8_t right_mask = 0;  // 0: no right byte
  uint8_t fill = 0xFF;
};

RectBytes RectBytesOf(int x1, int x2) {
  RectBytes r;
  // Works in bit positions with an exclusive end. For x 5 to 20 the left byte is 0 with mask 0x07,
  // one whole byte follows, and the right byte is 2 with mask 0xF8.
  int start = x1;
  int end = x2 + 1;
  if (CurrentAdapter == AdapterKind::CgaMedium) {
    // CGA pixels take two bits, so doubling the positions lets the same arithmetic serve.
    start *= 2;
    end *= 2;
    r.fill = kCgaFillBytes[DrawColour % 4];
  }
  r.left_byte = start / 8;
  // The mask runs to the end of the byte, so the row must reach at least that far. FillRect
  // ensures this by sending rows of 8 pixels or fewer to HorizontalLine.
  r.left_mask = static_cast<uint8_t>(0xFF >> (start % 8));
  r.right_byte = end / 8;
  r.right_mask = static_cast<uint8_t>((0xFF << (8 - end % 8)) & 0xFF);
  if (end % 8 == 0) r.right_mask = 0;
  r.middle_count = std::max(0, end / 8 - start / 8 - 1);
  return r;
}

void WriteEdgeByte(uint16_t offset, uint8_t mask, uint8_t fill) {
  if (IsPlanar()) {
    PutPlanarBits(offset, mask, DrawColour, fill);
  } else if (CurrentAdapter == AdapterKind::CgaMedium) {
    // The fill byte already carries the colour, so the bits under the mask are simply exchanged.
    WriteVideo(offset, static_cast<uint8_t>((ReadVideo(offset) & ~mask) | (fill & mask)));
  } else {
    PutOneBitBits(offset, mask, DrawColour, fill);
  }
}

void FillRectBytes(int x1, int y1, int x2, int y2) {
  const RectBytes r = RectBytesOf(x1, x2);
  for (int y = y1; y <= y2; ++y) {
    WriteEdgeByte(ByteAt(y, r.left_byte), r.left_mask, r.fill);
    if (CurrentAdapter == AdapterKind::CgaMedium) {
      WriteVideoRun(ByteAt(y, r.left_byte + 1), r.fill, r.middle_count);
    } else {
      WriteWholeBytes(y, r.left_byte + 1, r.middle_count, r.fill);
    }
    if (r.right_mask != 0) WriteEdgeByte(ByteAt(y, r.right_byte), r.right_mask, r.fill);
  }
}

// The 8 by 8 pattern is anchored to the screen and not to the shape, so adjoining areas match. Bit
// 7 is the leftmost pixel: x 10 tests bit 5.
bool InPattern(int x, int y) { return (FillPattern[static_cast<size_t>(y & 7)] >> (7 - (x & 7))) & 1; }

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int16_t RoundAway(double value) { return static_cast<int16_t>(std::lround(value)); }

}  // namespace

// Takes the edges unsorted and unchecked: a minimum above its maximum leaves no pixel inside.
// ClippingOn is not touched.
void SetClipRect(int16_t x_min, int16_t y_min, int16_t x_max, int16_t y_max) {
  ClipRect = ClipRectangle{x_min, y_min, x_max, y_max};
}

void PutPixelOneBit(int16_t x, int16_t y) {
  if (!OnScreen(x, y)) return;
  const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
  PutOneBitBits(ByteAt(y, x / 8), bit, DrawColour, 0xFF);
}

void PutPixelTwoBit(int16_t x, int16_t y) {
  if (!OnScreen(x, y)) return;
  const uint16_t offset = ByteAt(y, x / 4);
  // The leftmost of the four pixels has the top two bits: x 5 is in byte 1 at shift 4.
  const int shift = 2 * (3 - x % 4);
  const uint8_t kept = static_cast<uint8_t>(ReadVideo(offset) & ~(0x03 << shift));
  WriteVideo(offset, static_cast<uint8_t>(kept | ((DrawColour % 4) << shift)));
}

void PutPixelPlanar(int16_t x, int16_t y) {
  if (!OnScreen(x, y)) return;
  PutPlanarBits(ByteAt(y, x / 8), static_cast<uint8_t>(0x80 >> (x % 8)), DrawColour, 0xFF);
}

void PutPixelRaw(int16_t x, int16_t y) { DisplayGeometry.PutPixelRaw(x, y); }

void PutPixel(int16_t x, int16_t y) {
  // The record comes before clipping, so it holds the points as the caller gave them.
  if (DrawingRecordOpen()) return RecordDrawn({DrawnKind::Pixel, {{x, y}}, DrawColour});
  if (ClippingOn && !InsideClip(x, y)) return;
  if (!batch.active) return PutPixelRaw(x, y);
  // The batch computes the byte address directly, so pixels off the screen have to be rejected
  // here.
  if (OnScreen(x, y)) BatchPixel(x, y);
}

void HorizontalLine(int16_t x1, int16_t x2, int16_t y) {
  if (DrawingRecordOpen()) return RecordDrawn({DrawnKind::Line, {{x1, y}, {x2, y}}, DrawColour});
  int left = std::min(x1, x2);
  int right = std::max(x1, x2);
  if (!CutSpan(left, right, y)) return;
  // Started after the cut, so a span that is wholly outside leaves the batch alone.
  const bool batched = BeginBatch();
  DrawSpan(left, right, y, PutPixel, 0xFF);
  EndBatch(batched);
}

void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  if (DrawingRecordOpen()) return RecordDrawn({DrawnKind::Line, {{x1, y1}, {x2, y2}}, DrawColour});
  // Handed over before a batch begins; HorizontalLine starts its own or joins one already running.
  if (y1 == y2) return HorizontalLine(x1, x2, y1);
  const bool batched = BeginBatch();
  if (x1 == x2) {
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) PutPixel(x1, static_cast<int16_t>(y));
  } else {
    StepLine(x1, y1, x2, y2, PutPixel);
  }
  EndBatch(batched);
}

void ThickPoint(int16_t x, int16_t y) {
  if (DrawingRecordOpen()) return RecordDrawn({DrawnKind::ThickPoint, {{x, y}}, DrawColour});
  // A plus shape of five pixels. PutPixel clips them one by one, so part of the shape may remain
  // at an edge.
  PutPixel(x, y);
  PutPixel(static_cast<int16_t>(x + 1), y);
  PutPixel(static_cast<int16_t>(x - 1), y);
  PutPixel(x, static_cast<int16_t>(y + 1));
  PutPixel(x, static_cast<int16_t>(y - 1));
}

void ThickLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  if (DrawingRecordOpen()) return RecordDrawn({DrawnKind::ThickLine, {{x1, y1}, {x2, y2}}, DrawColour});
  const bool batched = BeginBatch();
  if (y1 == y2) {
    // A flat thick line is three equal spans and ends exactly at x1 and x2, whereas the other
    // directions reach one pixel further through ThickPoint.
    HorizontalLine(x1, x2, y1);
    HorizontalLine(x1, x2, static_cast<int16_t>(y1 - 1));
    HorizontalLine(x1, x2, static_cast<int16_t>(y1 + 1));
  } else if (x1 == x2) {
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) ThickPoint(x1, static_cast<int16_t>(y));
  } else {
    StepLine(x1, y1, x2, y2, ThickPoint);
  }
  EndBatch(batched);
}

void FillRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  if (DrawingRecordOpen()) return RecordDrawn({DrawnKind::Rect, {{x1, y1}, {x2, y2}}, DrawColour});
  int left = std::min(x1, x2), right = std::max(x1, x2);
  int top = std::min(y1, y2), bottom = std::max(y1, y2);
  if (ClippingOn) {
    if (left > ClipRect.x_max || right < ClipRect.x_min || top > ClipRect.y_max || bottom < ClipRect.y_min) return;
    left = std::max<int>(left, ClipRect.x_min);
    right = std::min<int>(right, ClipRect.x_max);
    top = std::max<int>(top, ClipRect.y_min);
    bottom = std::min<int>(bottom, ClipRect.y_max);
  }
  // Applied with clipping on as well, since ClipRect may extend past the screen. A rectangle
  // wholly outside ends up with crossed edges and is dropped by the test below.
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min<int>(right, DisplayGeometry.MaxX);
  bottom = std::min(bottom, LastRow());
  if (left > right || top > bottom) return;
  // Up to 8 pixels wide, a row may begin and end within one byte, which the edge masks of the byte
  // path cannot express.
  if (right - left < kByteRectPixels) {
    for (int y = top; y <= bottom; ++y) {
      HorizontalLine(static_cast<int16_t>(left), static_cast<int16_t>(right), static_cast<int16_t>(y));
    }
    return;
  }
  FillRectBytes(left, top, right, bottom);
}

void PatternPixel(int16_t x, int16_t y) {
  if (InPattern(x, y)) return PutPixel(x, y);
  // Pixels outside the pattern are painted in colour 0, so a patterned area covers what lies
  // beneath it.
  PushDrawColour(0);
  PutPixel(x, y);
  PopDrawColour();
}

void PatternHorizontalLine(int16_t x1, int16_t x2, int16_t y) {
  int left = std::min(x1, x2);
  int right = std::max(x1, x2);
  if (!CutSpan(left, right, y)) return;
  // Starts no batch, because PatternPixel switches DrawColour between pixels and waiting pixels
  // would be written in the wrong colour. The pattern row fits whole bytes directly, as both are
  // aligned to multiples of 8.
  DrawSpan(left, right, y, PatternPixel, FillPattern[static_cast<size_t>(y & 7)]);
}

void FillPolygon(uint8_t n, std::span<PolygonPoint> points, uint8_t outline_colour, uint8_t fill_colour,
                 uint8_t pattern, bool with_outline) {
  if (DrawingRecordOpen() && n >= 3 && points.size() > n) {
    // The corners are entries 1 to n of the span; entry 0 is working space and is left out of the
    // record.
    return RecordDrawn({DrawnKind::Polygon,
                        {points.begin() + 1, points.begin() + n + 1},
                        fill_colour,
                        outline_colour,
                        pattern,
                        with_outline});
  }
  if (n < 3 || points.size() <= n) return;
  // Closes the polygon by putting the last corner before the first, so edge i joins entries i and
  // i + 1. This writes to the caller's span, which needs n + 1 entries.
  points[0] = points[n];
  int top = points[0].y, bottom = points[0].y;
  for (int i = 1; i <= n; ++i) {
    top = std::min<int>(top, points[static_cast<size_t>(i)].y);
    bottom = std::max<int>(bottom, points[static_cast<size_t>(i)].y);
  }
  top = std::max(top, 0);
  bottom = std::min(bottom, LastRow());
  PushDrawColour(fill_colour);
  FillPattern = FillPatterns[pattern > 15 ? kSolidPattern : pattern];
  // A row crosses at most n edges, and n is at most 255, so the array cannot overflow.
  std::array<int16_t, kMaxCrossings> crossings{};
  for (int y = top; y <= bottom; ++y) {
    size_t count = 0;
    for (int i = 0; i < n; ++i) {
      const PolygonPoint a = points[static_cast<size_t>(i)];
      const PolygonPoint b = points[static_cast<size_t>(i) + 1];
      // An edge includes its upper row but not its lower one. Where edges from 10 to 20 and from
      // 20 to 30 meet, row 20 counts once, which keeps the crossings in pairs. Level edges add
      // none, and the lowest row of the polygon is left to the outline.
      if (a.y == b.y || y < std::min(a.y, b.y) || y >= std::max(a.y, b.y)) continue;
      // The edge from (0,0) to (10,4) crosses row 1 at 2.5, which rounds to 3.
      const double x = a.x + static_cast<double>(b.x - a.x) * (y - a.y) / (b.y - a.y);
      const int16_t crossing = RoundAway(x);
      size_t at = count++;
      // Shifts larger crossings up while inserting, so the row is sorted when the edges are done.
      while (at > 0 && crossings[at - 1] > crossing) {
        crossings[at] = crossings[at - 1];
        --at;
      }
      crossings[at] = crossing;
    }
    // Pairs from the largest crossing downwards.
    for (size_t k = count; k >= 2; k -= 2) {
      const int16_t x1 = crossings[k - 2], x2 = crossings[k - 1];
      if (pattern == kSolidPattern || pattern > 15) {
        HorizontalLine(x1, x2, static_cast<int16_t>(y));
      } else {
        PatternHorizontalLine(x1, x2, static_cast<int16_t>(y));
      }
    }
  }
  PopDrawColour();
  // Drawn after the fill, so the outline lies over its border.
  if (with_outline) {
    PushDrawColour(outline_colour);
    PolygonOutline(n, points);
    PopDrawColour();
  }
}

void PolygonOutline(uint8_t n, std::span<PolygonPoint> points) {
  if (n < 3 || points.size() <= n) return;
  // Repeated here because the function can be called without FillPolygon.
  points[0] = points[n];
  for (int i = 1; i <= n - 1; ++i) {
    const PolygonPoint from = points[static_cast<size_t>(i)];
    const PolygonPoint to = points[static_cast<size_t>(i - 1)];
    DrawLine(from.x, from.y, to.x, to.y);
  }
  // The loop joins corners 1 to n - 1 and the pair 1 and n; this line adds the remaining edge
  // between n - 1 and n.
  DrawLine(points[n - 1u].x, points[n - 1u].y, points[n].x, points[n].y);
}

void DrawArrow(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t size) {
  const double aspect = DisplayGeometry.AspectRatio;
  double theta = 0;
  if (x1 == x2) {
    theta = y2 < y1 ? std::numbers::pi / 2 : -std::numbers::pi / 2;
  } else {
    // Screen rows grow downwards, hence y1 - y2. The arctangent covers directions to the right, so
    // half a turn is added for arrows to the left; equal x would divide by zero and is handled
    // above.
    theta = std::atan((y1 - y2) / ((x2 - x1) * aspect));
    if (x2 < x1) theta += std::numbers::pi;
  }
  const double s = CurrentAdapter == AdapterKind::CgaMedium ? size / 2.0 : size;
  // Maps a point of the arrow's own frame, with the tip at the origin and u along its direction,
  // to the screen. With theta 0, size 1 and aspect 1, (-6, 2) lands 6 pixels left of the tip and 2
  // above it.
  auto head_point = [&](double u, double v) {
    const double x = u * std::cos(theta) - v * std::sin(theta);
    const double y = u * std::sin(theta) + v * std::cos(theta);
    return PolygonPoint{static_cast<int16_t>(x2 + RoundAway(s * x)),
                        static_cast<int16_t>(y2 - RoundAway(s * aspect * y))};
  };
  const PolygonPoint a = head_point(-6, 2);
  const PolygonPoint b = head_point(-6, -2);
  // The middle of the head's base; the shaft ends here so that it does not cover the tip.
  const PolygonPoint m = head_point(-6, 0);
  if (size > 2) {
    ThickLine(x1, y1, m.x, m.y);
  } else {
    DrawLine(x1, y1, m.x, m.y);
  }
  // Entry 0 is the working space that FillPolygon overwrites with the last corner.
  std::array<PolygonPoint, 4> head = {PolygonPoint{}, PolygonPoint{x2, y2}, a, b};
  FillPolygon(3, head, DrawColour, DrawColour, kSolidPattern, true);
  // The outline drew this edge from the tip. Stepping is not symmetric, so going the other way can
  // set different pixels: (0,0) to (4,2) passes (1,0), the reverse passes (1,1).
  DrawLine(b.x, b.y, x2, y2);
}

void ResetPrimitives() {
  // Pixels still waiting in the batch are discarded, not drawn.
  batch = PixelBatch{};
  ClipRect = ClipRectangle{};
  ClippingOn = false;
  FillPattern = FillPatterns[kSolidPattern];
}

}  // namespace graphics
