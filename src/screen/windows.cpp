#include "screen/windows.h"

#include <array>
#include <string>

#include "graphics/driver.h"
#include "platform/machine/heap.h"
#include "platform/machine/memory.h"
#include "screen/text_screen.h"

namespace screen {
namespace {

constexpr uint8_t kTopLeft = 201, kTopRight = 187, kBottomLeft = 200, kBottomRight = 188;
constexpr uint8_t kHorizontal = 205, kVertical = 186;

// One open text-mode window, kept on the heap with its saved cells.
struct WindowRecord {
  FrameRect frame;
  TextWindow saved_window;
  uint8_t saved_column, saved_row;
  platform::FarPtr saved_area;
  uint16_t area_bytes;
};

std::array<platform::FarPtr, kMaxWindowDepth + 1> text_records{};  // entries 1 to 10
int text_depth = 0;

platform::FarPtr CellAddress(int column, int row) {
  return platform::FarPtr{TextSegment, static_cast<uint16_t>((column - 1) * 2 + (row - 1) * 160)};
}

void WriteChar(uint8_t c) {
  const char ch = static_cast<char>(c);
  WriteText(std::string_view(&ch, 1));
}

uint8_t FrameWidth(const FrameRect& f) { return static_cast<uint8_t>(f.right - f.left + 1); }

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

void DrawFrame(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  const std::string horizontal(static_cast<size_t>(right - left - 1), static_cast<char>(kHorizontal));
  MoveCursor(left, top);
  WriteChar(kTopLeft);
  WriteText(horizontal);
  WriteChar(kTopRight);
  for (int row = top + 1; row < bottom; ++row) {
    MoveCursor(left, static_cast<uint8_t>(row));
    WriteChar(kVertical);
  }
  for (int row = top + 1; row < bottom; ++row) {
    MoveCursor(right, static_cast<uint8_t>(row));
    WriteChar(kVertical);
  }
  MoveCursor(left, bottom);
  WriteChar(kBottomLeft);
  WriteText(horizontal);
  // Written as a cell so that the cursor does not move past the screen's last cell.
  if (GraphicsActive) {
    WriteChar(kBottomRight);
  } else {
    PutCell(right, bottom, kBottomRight);
  }
}

void OpenWindow(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  // The graphics-mode stack (pixel rows per plane) comes with the graphics text device.
  if (text_depth >= kMaxWindowDepth) return;
  const platform::HeapMark mark = platform::MarkHeap();
  const platform::FarPtr record_ptr = platform::Allocate(sizeof(WindowRecord));
  WindowRecord record{};
  record.frame = FrameRect{static_cast<uint8_t>(left - 1), static_cast<uint8_t>(top - 1),
                           static_cast<uint8_t>(right + 1), static_cast<uint8_t>(bottom + 1)};
  record.area_bytes = static_cast<uint16_t>(FrameWidth(record.frame) * (record.frame.bottom - record.frame.top + 1) * 2);
  record.saved_area = record_ptr.IsNull() ? platform::FarPtr{} : platform::Allocate(record.area_bytes);
  if (record.saved_area.IsNull()) {
    // No memory: the handler has told the user and set OutOfMemory; nothing is
    // opened, and the caller's close only clears the flag (as in graphics mode).
    platform::ReleaseHeap(mark);
    return;
  }
  record.saved_window = CurrentTextWindow();
  record.saved_column = CursorColumn();
  record.saved_row = CursorRow();
  SetTextWindow(1, 1, 80, 25);
  CopyArea(record, true);
  platform::Store(record_ptr, record);
  text_records[static_cast<size_t>(++text_depth)] = record_ptr;
  DrawFrame(record.frame.left, record.frame.top, record.frame.right, record.frame.bottom);
  SetTextWindow(left, top, right, bottom);
  ClearWindow();
}

void CloseWindow() {
  if (graphics::OutOfMemory) {
    // The last opening failed for lack of memory: nothing was opened.
    SetTextWindow(1, 1, 80, 25);
    graphics::OutOfMemory = false;
    return;
  }
  if (text_depth == 0) return;
  const platform::FarPtr record_ptr = text_records[static_cast<size_t>(text_depth)];
  const auto record = platform::Load<WindowRecord>(record_ptr);
  CopyArea(record, false);
  platform::Free(record.saved_area, record.area_bytes);
  SetTextWindow(record.saved_window.left, record.saved_window.top, record.saved_window.right,
                record.saved_window.bottom);
  MoveCursor(record.saved_column, record.saved_row);
  platform::Free(record_ptr, sizeof(WindowRecord));
  --text_depth;
}

int WindowDepth() { return text_depth; }

void ResetWindows() {
  text_records.fill(platform::FarPtr{});
  text_depth = 0;
}

}  // namespace screen
