/*
 * Collects drawn items in one record between begin and end, together with the clipping in force at
 * the start.
 */
#include "graphics/drawing_record.h"

#include <utility>

namespace graphics {
namespace {

bool open = false;
DrawingRecord record;

}  // namespace

void BeginDrawingRecord() {
  record = DrawingRecord{ClippingOn, ClipRect, {}};
  open = true;
}

DrawingRecord EndDrawingRecord() {
  open = false;
  // Hands the items over and leaves an empty record behind.
  return std::exchange(record, DrawingRecord{});
}

bool DrawingRecordOpen() { return open; }

void RecordDrawn(DrawnItem item) { record.items.push_back(std::move(item)); }

}  // namespace graphics
