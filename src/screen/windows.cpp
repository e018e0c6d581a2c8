/*
 * Keeps two stacks of open windows, one for text mode and one for graphics mode, and picks between
 * them by GraphicsActive. Opening saves the text window, the cursor and the covered part of the
 * screen, then draws the frame and makes the inside the text window; closing puts these back from
 * the top record. Both ways switch to the whole screen before drawing, because frame coordinates
 * are absolute. An opening that runs out of memory leaves graphics::OutOfMemory set, and the next
 * CloseWindow consumes that flag instead of popping a record. Callers therefore pair each opening
 * with a close, even a failed one.
 */
#include "screen/windows.h"

#include <algorithm>
#include <array>
#include <string>

#include "graphics/draw_state.h"
#include "graphics/driver.h"
#include "graphics/graphics_text.h"
#include "platform/cp437.h"
#include "platform/machine/heap.h"
#include "platform/machine/memory.h"
#include "screen/text_screen.h"

namespace screen {
namespace {

using platform::kDoubleBottomLeft;
using platform::kDoubleBottomRight;
using platform::kDoubleHorizontal;
using platform::kDoubleTopLeft;
using platform::kDoubleTopRight;
using platform::kDoubleVertical;

// One open text-mode window, kept on the heap with its saved cells.
struct WindowRecord {
  FrameRect frame;
  TextWindow saved_window;
  uint8_t saved_column, saved_row;
  // The covered character and attribute words, row after row without gaps.
  platform::FarPtr saved_area;
  // Kept because Free needs the same size that was allocated.
  uint16_t area_bytes;
};

// Index 0 stays unused, so the depth is also the index of the top record.
std::array<platform::FarPtr, kMaxWindowDepth + 1> text_records{};  // entries 1 to 10
int text_depth = 0;

// One open graphics-mode window: the covered pixel rows of every plane.
struct GraphicsWindowRecord {
  FrameRect frame;
  TextWindow saved_window;
  uint8_t saved_column, saved_row;
  // One buffer for each plane in use; the others stay null.
  std::array<platform::FarPtr, graphics::kMaxPlanes> planes;
};

std::array<GraphicsWindowRecord, kMaxWindowDepth + 1> graphics_records{};  // entries 1 to 10
int graphics_depth = 0;

// Where a graphics window's frame lies in video memory.
struct AreaGeometry {
  int first_byte;
  int bytes_per_row;
  uint16_t top_row, bottom_row;  // pixel rows
  int planes;
  // Both pixel rows count, hence the + 1: 10 bytes per row over rows 0 to 15 need 160 bytes. This
  // is the size of one plane.
  uint32_t BufferBytes() const { return uint32_t(bytes_per_row) * (bottom_row - top_row + 1u); }
};

// Turns character cells into bytes and pixel rows for the current adapter, one byte per cell
// unless a case below says otherwise. Opening and closing both call it, so the adapter must stay
// the same in between or the sizes passed to Free no longer match.
AreaGeometry AreaOf(const FrameRect& f) {
  const int w = f.right - f.left + 1;
  AreaGeometry g{f.left - 1, w, 0, 0, graphics::PlaneCount()};
  switch (graphics::CurrentAdapter) {
    case graphics::AdapterKind::CgaMedium:
      g.first_byte = 2 * (f.left - 1);
      g.bytes_per_row = 2 * w;
      break;
    case graphics::AdapterKind::Hercules:
      // Cells are 9 pixels wide here, so a frame may start inside a byte. Both divisions round
      // down, and the 2 extra bytes make up for it: columns 5 to 14 start in byte 4 and take 90 /
      // 8 + 2 = 13 bytes, which covers their last pixel in byte 15.
      g.first_byte = 9 * (f.left - 1) / 8;
      g.bytes_per_row = 9 * w / 8 + 2;
      break;
    default: break;
  }
  graphics::PixelRows rows;
  graphics::TextRowsToPixels(static_cast<int16_t>(graphics::CurrentAdapter), f.top, f.bottom, rows);
  g.top_row = rows.top;
  g.bottom_row = rows.bottom;
  return g;
}

platform::FarPtr AreaRowAddress(const AreaGeometry& g, int y) {
  return platform::FarPtr{graphics::DisplayGeometry.VideoSegment,
                          static_cast<uint16_t>(graphics::ScanLineOffset[static_cast<size_t>(y)] + g.first_byte)};
}

// Copies the area's rows of the visible plane between video memory and a buffer.
void CopyAreaRows(const AreaGeometry& g, platform::FarPtr buffer, bool save) {
  // Goes row by row because the start of each scan line comes from a table, while the buffer holds
  // the rows back to back.
  for (int y = g.top_row; y <= g.bottom_row; ++y) {
    const platform::FarPtr row_buffer =
        platform::AddOffset(buffer, uint32_t(y - g.top_row) * uint32_t(g.bytes_per_row));
    if (save) {
      platform::CopyBytes(AreaRowAddress(g, y), row_buffer, uint32_t(g.bytes_per_row));
    } else {
      platform::CopyBytes(row_buffer, AreaRowAddress(g, y), uint32_t(g.bytes_per_row));
    }
  }
}

void OpenGraphicsWindow(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  if (graphics_depth >= kMaxWindowDepth) return;
  // Taken before the first plane, so that one release gives back however many planes were already
  // allocated.
  const platform::HeapMark mark = platform::MarkHeap();
  GraphicsWindowRecord& record = graphics_records[static_cast<size_t>(++graphics_depth)];
  // Window and cursor are read before the switch to the whole screen, which would replace the
  // values to be saved.
  record.saved_window = CurrentTextWindow();
  record.saved_column = CursorColumn();
  record.saved_row = CursorRow();
  SetTextWindow(1, 1, 80, 25);
  // The frame is cut at the screen's edges.
  record.frame =
      FrameRect{static_cast<uint8_t>(std::max(left - 1, 1)), static_cast<uint8_t>(std::max(top - 1, 1)),
                static_cast<uint8_t>(std::min(right + 1, 80)), static_cast<uint8_t>(std::min(bottom + 1, 25))};
  const AreaGeometry area = AreaOf(record.frame);
  // The slot may hold pointers from an earlier window at this depth.
  record.planes.fill(platform::FarPtr{});
  for (int p = 0; p < area.planes; ++p) {
    const platform::FarPtr buffer = platform::Allocate(area.BufferBytes());
    if (buffer.IsNull()) {
      // The allocation failure handler has beeped and set OutOfMemory.
      --graphics_depth;
      platform::ReleaseHeap(mark);
      return;
    }
    record.planes[static_cast<size_t>(p)] = buffer;
    // Reads from video memory deliver the selected plane, so the choice must come before the copy.
    graphics::SelectReadPlane(static_cast<uint8_t>(p));
    CopyAreaRows(area, buffer, true);
  }
  const FrameRect f = record.frame;
  ClearCellRect(f.left, f.top, f.right, f.bottom);
  DrawFrame(f.left, f.top, f.right, f.bottom);
  // Comes last, as the frame had to be drawn with the whole screen as text window.
  SetTextWindow(left, top, right, bottom);
}

void CloseGraphicsWindow() {
  if (graphics_depth == 0) return;
  const GraphicsWindowRecord& record = graphics_records[static_cast<size_t>(graphics_depth)];
  // Saves the caller's draw colour, which the plane loop overwrites; the pop below restores it.
  graphics::PushDrawColour(15);
  const AreaGeometry area = AreaOf(record.frame);
  // Whole bytes are copied back, so no bit may be masked out.
  graphics::SetBitMask(0xFF);
  for (int p = 0; p < area.planes; ++p) {
    // A colour with only bit p set directs the copy to plane p: plane 2 is written under colour 4.
    graphics::SetDrawColour(static_cast<uint8_t>(1 << p));
    CopyAreaRows(area, record.planes[static_cast<size_t>(p)], false);
    platform::Free(record.planes[static_cast<size_t>(p)], area.BufferBytes());
  }
  SetTextWindow(record.saved_window.left, record.saved_window.top, record.saved_window.right,
                record.saved_window.bottom);
  MoveCursor(record.saved_column, record.saved_row);
  graphics::PopDrawColour();
  --graphics_depth;
}

// Columns and rows count from 1, with 2 bytes per cell and 160 per row: cell (80, 25) lies at 158
// + 3840 = 3998.
platform::FarPtr CellAddress(int column, int row) {
  return platform::FarPtr{TextSegment, static_cast<uint16_t>((column - 1) * 2 + (row - 1) * 160)};
}

void WriteChar(uint8_t c) {
  const char ch = static_cast<char>(c);
  WriteText(std::string_view(&ch, 1));
}

uint8_t FrameWidth(const FrameRect& f) { return static_cast<uint8_t>(f.right - f.left + 1); }

// Moves the frame's cells between screen and buffer by absolute address, so the text window in
// force does not matter.
void CopyArea(const WindowRecord& r, bool save) {
  const uint8_t width = FrameWidth(r.frame);
  for (int row = r.frame.top; row <= r.frame.bottom; ++row) {
    const platform::FarPtr buffer = platform::AddOffset(r.saved_area, uint32_t(row - r.frame.top) * width * 2);
    if (save) {
      CopyVideoWords(CellAddress(r.frame.left, row), buffer, width);
    } else {
      CopyVideoWords(buffer, CellAddress(r.frame.left, row), width);
    }
  }
}

}  // namespace

// Expects absolute coordinates with the whole screen as text window, and right greater than left,
// since the edge has right - left - 1 characters: columns 10 and 21 give 10 of them.
void DrawFrame(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  const std::string horizontal(static_cast<size_t>(right - left - 1), static_cast<char>(kDoubleHorizontal));
  MoveCursor(left, top);
  WriteChar(kDoubleTopLeft);
  WriteText(horizontal);
  WriteChar(kDoubleTopRight);
  for (int row = top + 1; row < bottom; ++row) {
    MoveCursor(left, static_cast<uint8_t>(row));
    WriteChar(kDoubleVertical);
  }
  for (int row = top + 1; row < bottom; ++row) {
    MoveCursor(right, static_cast<uint8_t>(row));
    WriteChar(kDoubleVertical);
  }
  MoveCursor(left, bottom);
  WriteChar(kDoubleBottomLeft);
  WriteText(horizontal);
  // Written as a cell so that the cursor does not move past the screen's last cell.
  if (GraphicsActive) {
    WriteChar(kDoubleBottomRight);
  } else {
    PutCell(right, bottom, kDoubleBottomRight);
  }
}

void OpenWindow(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  if (GraphicsActive) return OpenGraphicsWindow(left, top, right, bottom);
  if (text_depth >= kMaxWindowDepth) return;
  const platform::HeapMark mark = platform::MarkHeap();
  const platform::FarPtr record_ptr = platform::Allocate(sizeof(WindowRecord));
  WindowRecord record{};
  // The frame is not cut in text mode, so the inside must stay within columns 2 to 79 and rows 2
  // to 24.
  record.frame = FrameRect{static_cast<uint8_t>(left - 1), static_cast<uint8_t>(top - 1),
                           static_cast<uint8_t>(right + 1), static_cast<uint8_t>(bottom + 1)};
  // An inside of columns 10 to 30 and rows 5 to 12 has a frame of 23 by 10 cells, which is 460
  // bytes.
  record.area_bytes =
      static_cast<uint16_t>(FrameWidth(record.frame) * (record.frame.bottom - record.frame.top + 1) * 2);
  record.saved_area = record_ptr.IsNull() ? platform::FarPtr{} : platform::Allocate(record.area_bytes);
  if (record.saved_area.IsNull()) {
    // No memory: the handler has told the user and set OutOfMemory; nothing is
    // opened, and the caller's close only clears the flag (as in graphics mode).
    platform::ReleaseHeap(mark);
    return;
  }
  // Text-mode cursor values are relative to the window, so they are read while the old window
  // still holds.
  record.saved_window = CurrentTextWindow();
  record.saved_column = CursorColumn();
  record.saved_row = CursorRow();
  SetTextWindow(1, 1, 80, 25);
  CopyArea(record, true);
  platform::Store(record_ptr, record);
  // The depth grows only once the record is complete, so a failed opening leaves the stack as it
  // was.
  text_records[static_cast<size_t>(++text_depth)] = record_ptr;
  DrawFrame(record.frame.left, record.frame.top, record.frame.right, record.frame.bottom);
  SetTextWindow(left, top, right, bottom);
  ClearWindow();
}

// Reads the flag that CloseWindow clears, so ask between the opening and its close.
bool LastWindowOpened() { return !graphics::OutOfMemory; }

void CloseWindow() {
  // Tested before either stack is touched, or the window beneath would be closed in place of the
  // failed one.
  if (graphics::OutOfMemory) {
    // The last opening failed for lack of memory: nothing was opened.
    SetTextWindow(1, 1, 80, 25);
    graphics::OutOfMemory = false;
    return;
  }
  if (GraphicsActive) return CloseGraphicsWindow();
  if (text_depth == 0) return;
  const platform::FarPtr record_ptr = text_records[static_cast<size_t>(text_depth)];
  // A local copy, which stays usable until the heap record itself is freed at the end.
  const auto record = platform::Load<WindowRecord>(record_ptr);
  CopyArea(record, false);
  platform::Free(record.saved_area, record.area_bytes);
  SetTextWindow(record.saved_window.left, record.saved_window.top, record.saved_window.right,
                record.saved_window.bottom);
  // Must follow SetTextWindow, because the saved position is relative to the restored window.
  MoveCursor(record.saved_column, record.saved_row);
  platform::Free(record_ptr, sizeof(WindowRecord));
  --text_depth;
}

int WindowDepth() { return GraphicsActive ? graphics_depth : text_depth; }

// Only forgets the records: no cells are put back and no heap blocks are freed here.
void ResetWindows() {
  text_records.fill(platform::FarPtr{});
  text_depth = 0;
  graphics_records.fill(GraphicsWindowRecord{});
  graphics_depth = 0;
}

}  // namespace screen
