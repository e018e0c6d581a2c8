#include "screen/text_screen.h"

#include <algorithm>
#include <array>
#include <bit>

#include "graphics/driver.h"
#include "graphics/graphics_text.h"
#include "graphics/primitives.h"
#include "platform/machine/console.h"
#include "platform/machine/ega.h"
#include "platform/machine/heap.h"
#include "platform/machine/ports.h"

namespace screen {

uint8_t CurrentAttribute = 0x07;
bool IsMonochrome = false;
uint16_t TextSegment = platform::kColourTextSegment;
bool GraphicsActive = false;
platform::FarPtr SavedTextScreen;
CellPosition CellCursor;
uint8_t DrawColour = 11;
bool OffscreenActive = false;

namespace {

constexpr uint16_t kStatusPort = 0x3DA;
constexpr uint16_t kColourSelectPort = 0x3D9;
constexpr uint8_t kRetraceBit = 0x01;
constexpr uint16_t kScreenWords = kScreenColumns * kScreenRows;

constexpr size_t kTransferPiece = 128;
constexpr uint8_t kCgaColumns = 40;
constexpr uint16_t kHerculesSecondPage = 0xB800;

std::array<uint8_t, kColourStackSize> colour_stack{};
int colour_depth = 0;
CursorHookFunction cursor_hook = nullptr;
TextTransfer text_transfer = nullptr;  // null: the console
std::array<uint8_t, kDrawColourStackSize> draw_colour_stack{};
int draw_colour_depth = 0;
std::array<uint16_t, kMaxPlanes> picture_segments{};
std::array<uint16_t, kMaxPlanes> offscreen_segments{};
uint16_t onscreen_video_segment = 0;

// Window-relative positions from 1; others are ignored by the console as before.
void ConsoleCursor(int16_t column, int16_t row) {
  platform::ConsoleGotoXY(static_cast<uint8_t>(column), static_cast<uint8_t>(row));
}

void WriteRegister(uint16_t index_port, uint8_t index, uint8_t value) {
  platform::PortOut(index_port, index);
  platform::PortOut(static_cast<uint16_t>(index_port + 1), value);
}

// One paragraph-aligned buffer of PlaneSize bytes per plane; on failure
// everything allocated for them is released again.
bool AllocPlaneBuffers(std::array<uint16_t, kMaxPlanes>& segments) {
  const platform::HeapMark mark = platform::MarkHeap();
  const uint32_t size = graphics::DisplayGeometry.PlaneSize;
  for (int p = 0; p < graphics::PlaneCount(); ++p) {
    platform::FarPtr block = platform::Allocate(size);
    while (!block.IsNull() && block.offset != 0) {
      // Not addressable like a video segment: move the heap on and try again.
      platform::Free(block, size);
      platform::Allocate(2);
      block = platform::Allocate(size);
    }
    if (block.IsNull()) {
      platform::ReleaseHeap(mark);
      return false;
    }
    segments[static_cast<size_t>(p)] = block.segment;
  }
  return true;
}

platform::FarPtr VideoStart() { return platform::FarPtr{graphics::DisplayGeometry.VideoSegment, 0}; }

// Every plane of the graphics screen into the buffers.
void CopyScreenToBuffers(const std::array<uint16_t, kMaxPlanes>& segments) {
  for (int p = 0; p < graphics::PlaneCount(); ++p) {
    SelectReadPlane(static_cast<uint8_t>(p));
    platform::CopyBytes(VideoStart(), platform::FarPtr{segments[static_cast<size_t>(p)], 0},
                        graphics::DisplayGeometry.PlaneSize);
  }
}

// The buffers back into their planes; optionally released afterwards.
void CopyBuffersToScreen(const std::array<uint16_t, kMaxPlanes>& segments, bool release) {
  PushDrawColour(15);
  for (int p = 0; p < graphics::PlaneCount(); ++p) {
    SetBitMask(0xFF);
    SetDrawColour(static_cast<uint8_t>(1 << p));
    const platform::FarPtr buffer{segments[static_cast<size_t>(p)], 0};
    platform::CopyBytes(buffer, VideoStart(), graphics::DisplayGeometry.PlaneSize);
    if (release) platform::Free(buffer, graphics::DisplayGeometry.PlaneSize);
  }
  PopDrawColour();
}

platform::FarPtr CellAddress(uint8_t column, uint8_t row) {
  return platform::FarPtr{TextSegment, static_cast<uint16_t>((column - 1) * 2 + (row - 1) * 160)};
}

}  // namespace

void SetAttribute(uint8_t attribute) {
  CurrentAttribute = attribute;
  // A monochrome display shows any coloured background as inverse video.
  if (IsMonochrome && (attribute & 0x70) != 0) CurrentAttribute = 0x70 | (attribute & 0x80);
}

void PushAttribute(uint8_t attribute) {
  if (colour_depth > kColourStackSize - 1) return;
  colour_stack[static_cast<size_t>(colour_depth++)] = CurrentAttribute;
  SetAttribute(attribute);
}

void PushColour(uint8_t foreground, uint8_t background) {
  PushAttribute(static_cast<uint8_t>(background * 16 + foreground));
}

void PopColour() {
  if (colour_depth <= 0) return;
  CurrentAttribute = colour_stack[static_cast<size_t>(--colour_depth)];
}

// Waits for the start of a horizontal retrace, when a CGA can be written
// without snow.
static void WaitForRetrace() {
  while (platform::PortIn(kStatusPort) & kRetraceBit) {
  }
  while (!(platform::PortIn(kStatusPort) & kRetraceBit)) {
  }
}

void CopyVideoWords(platform::FarPtr source, platform::FarPtr destination, uint16_t count) {
  if (IsMonochrome) {
    platform::CopyBytes(source, destination, uint32_t{count} * 2);
    return;
  }
  for (uint16_t i = 0; i < count; ++i) {
    WaitForRetrace();
    platform::PokeWord(destination, platform::PeekWord(source));
    source.offset = static_cast<uint16_t>(source.offset + 2);
    destination.offset = static_cast<uint16_t>(destination.offset + 2);
  }
}

void PutCell(uint8_t column, uint8_t row, uint8_t character) {
  if (!IsMonochrome) WaitForRetrace();
  platform::PokeWord(CellAddress(column, row), static_cast<uint16_t>(CurrentAttribute << 8 | character));
}

void SaveTextScreen() { CopyVideoWords(platform::FarPtr{TextSegment, 0}, SavedTextScreen, kScreenWords); }

void RestoreTextScreen() { CopyVideoWords(SavedTextScreen, platform::FarPtr{TextSegment, 0}, kScreenWords); }

void SetTextWindow(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  if (!GraphicsActive) {
    platform::ConsoleSetWindow(left, top, right, bottom);
    return;
  }
  if (graphics::CurrentAdapter == graphics::AdapterKind::CgaMedium && right > kCgaColumns) right = kCgaColumns;
  // One and the same window in both modes: the console keeps it.
  platform::ConsoleSetWindow(left, top, right, bottom);
  MoveCursor(1, 1);
}

TextWindow CurrentTextWindow() {
  const platform::ConsoleWindow w = platform::ConsoleGetWindow();
  return TextWindow{w.left, w.top, w.right, w.bottom};
}

uint8_t WindowWidth() {
  const TextWindow w = CurrentTextWindow();
  return static_cast<uint8_t>(w.right - w.left + 1);
}

void MoveCursor(int16_t column, int16_t row) {
  if (cursor_hook != nullptr) cursor_hook(column, row);
}

uint8_t CursorColumn() {
  return GraphicsActive ? static_cast<uint8_t>(CellCursor.column) : platform::ConsoleWhereX();
}

uint8_t CursorRow() { return GraphicsActive ? static_cast<uint8_t>(CellCursor.row) : platform::ConsoleWhereY(); }

void SetCursorHook(CursorHookFunction hook) { cursor_hook = hook; }
void InstallTextCursorHook() { cursor_hook = ConsoleCursor; }

void MoveCellCursor(int16_t column, int16_t row) {
  const TextWindow w = CurrentTextWindow();
  const int width = w.right - w.left + 1;
  const int height = w.bottom - w.top + 1;
  const int c = std::clamp<int>(column, 1, std::max(width, 1));
  const int r = std::clamp<int>(row, 1, std::max(height, 1));
  CellCursor = CellPosition{static_cast<uint16_t>(w.left - 1 + c), static_cast<uint16_t>(w.top - 1 + r)};
}

void WriteText(std::string_view text) {
  if (text_transfer == nullptr) return platform::ConsoleWrite(text, CurrentAttribute);
  for (size_t at = 0; at < text.size(); at += kTransferPiece) text_transfer(text.substr(at, kTransferPiece));
}

void BindTextOutput(TextTransfer transfer) { text_transfer = transfer; }

void WriteAt(uint8_t column, uint8_t row, std::string_view text) {
  MoveCursor(column, row);
  WriteText(text);
}

void ClearWindow() {
  if (!GraphicsActive) return platform::ConsoleClearWindow(CurrentAttribute);
  const TextWindow w = CurrentTextWindow();
  ClearCellRect(w.left, w.top, w.right, w.bottom);
  MoveCursor(1, 1);
}

void ClearToEndOfLine() {
  if (!GraphicsActive) return platform::ConsoleClearToEndOfLine(CurrentAttribute);
  const TextWindow w = CurrentTextWindow();
  if (CellCursor.column < 1 || CellCursor.column > w.right) return;
  ClearCellRect(static_cast<uint8_t>(CellCursor.column), static_cast<uint8_t>(CellCursor.row), w.right,
                static_cast<uint8_t>(CellCursor.row));
}

void ClearCellRect(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  const bool clipping = graphics::ClippingOn;
  graphics::ClippingOn = false;
  graphics::PixelRows rows;
  graphics::TextRowsToPixels(static_cast<int16_t>(graphics::CurrentAdapter), top, bottom, rows);
  const int cell_width = graphics::CurrentAdapter == graphics::AdapterKind::Hercules ? 9 : 8;
  PushDrawColour(static_cast<uint8_t>(CurrentAttribute >> 4));
  graphics::FillRect(static_cast<int16_t>((left - 1) * cell_width), static_cast<int16_t>(rows.top),
                     static_cast<int16_t>(right * cell_width - 1), static_cast<int16_t>(rows.bottom));
  PopDrawColour();
  graphics::ClippingOn = clipping;
}

void SetDrawColour(uint8_t colour) {
  DrawColour = colour;
  if (!graphics::IsPlanar()) return;
  WriteRegister(platform::ega::kSequencerIndexPort, platform::ega::kMapMaskIndex, colour);
  const auto lowest_plane = static_cast<uint8_t>(colour == 0 ? 0 : std::countr_zero(colour));
  WriteRegister(platform::ega::kGraphicsIndexPort, platform::ega::kReadMapSelectIndex, lowest_plane);
}

void PushDrawColour(uint8_t colour) {
  if (draw_colour_depth > kDrawColourStackSize - 1) return;
  draw_colour_stack[static_cast<size_t>(draw_colour_depth)] = DrawColour;
  SetDrawColour(colour);
  ++draw_colour_depth;
}

void PopDrawColour() {
  if (draw_colour_depth <= 0) return;
  SetDrawColour(draw_colour_stack[static_cast<size_t>(--draw_colour_depth)]);
}

void SetBitMask(uint8_t mask) {
  if (graphics::IsPlanar()) WriteRegister(platform::ega::kGraphicsIndexPort, platform::ega::kBitMaskIndex, mask);
}

void SelectReadPlane(uint8_t plane) {
  if (graphics::IsPlanar()) {
    WriteRegister(platform::ega::kGraphicsIndexPort, platform::ega::kReadMapSelectIndex, plane);
  }
}

bool AllocPictureCopy() { return AllocPlaneBuffers(picture_segments); }
void SavePictureCopy() { CopyScreenToBuffers(picture_segments); }
void RestorePictureCopy() { CopyBuffersToScreen(picture_segments, false); }

void BeginOffscreenDrawing() {
  if (OffscreenActive) return;
  if (graphics::CurrentAdapter == graphics::AdapterKind::Hercules) {
    offscreen_segments[0] = kHerculesSecondPage;  // no memory needed: the second video page
  } else {
    // A failure here is not reported: drawing stays on the screen.
    platform::SetAllocationFailureHandler(nullptr);
    const bool allocated = AllocPlaneBuffers(offscreen_segments);
    platform::SetAllocationFailureHandler(graphics::HandleAllocationFailure);
    if (!allocated) return;
  }
  OffscreenActive = true;
  CopyScreenToBuffers(offscreen_segments);
  onscreen_video_segment = graphics::DisplayGeometry.VideoSegment;
  graphics::DisplayGeometry.VideoSegment = offscreen_segments[0];
}

void EndOffscreenDrawing() {
  if (!OffscreenActive) return;
  graphics::DisplayGeometry.VideoSegment = onscreen_video_segment;
  OffscreenActive = false;
  CopyBuffersToScreen(offscreen_segments, graphics::CurrentAdapter != graphics::AdapterKind::Hercules);
}

uint16_t OffscreenPlaneSegment(int plane) { return offscreen_segments[static_cast<size_t>(plane & 3)]; }

void EnterGraphicsScreen() {
  graphics::SelectCellTextDevice();
  GraphicsActive = true;
  SetTextWindow(1, 1, 80, 25);
}

void LeaveGraphicsScreen() {
  BindTextOutput(nullptr);
  InstallTextCursorHook();
  GraphicsActive = false;
}

void InitTextScreen() {
  const uint8_t equipment = platform::PeekAbsolute(platform::kEquipmentByteAddress);
  IsMonochrome = (equipment & 0x30) == 0x30;
  TextSegment = IsMonochrome ? platform::kMonoTextSegment : platform::kColourTextSegment;
  platform::PortOut(kColourSelectPort, 8);
}

bool AllocSavedTextScreen() {
  SavedTextScreen = platform::Allocate(kScreenWords * 2);
  return !SavedTextScreen.IsNull();
}

void ResetTextScreen() {
  CurrentAttribute = 0x07;
  IsMonochrome = false;
  TextSegment = platform::kColourTextSegment;
  GraphicsActive = false;
  SavedTextScreen = platform::FarPtr{};
  colour_depth = 0;
  cursor_hook = ConsoleCursor;
  text_transfer = nullptr;
  CellCursor = CellPosition{};
  DrawColour = 11;
  draw_colour_depth = 0;
  OffscreenActive = false;
  picture_segments.fill(0);
  offscreen_segments.fill(0);
  onscreen_video_segment = 0;
}

}  // namespace screen
