/*
 * Keeps the colour that drawing uses and, on EGA and VGA, the plane registers in step with it, and
 * copies the whole graphics screen to and from memory plane by plane. Kept pictures and off-screen
 * drawing share the same allocate and copy helpers, each with its own set of segments. Off-screen
 * drawing works by swapping DisplayGeometry.VideoSegment, so routines that address memory through
 * it follow without knowing. AllocPictureCopy has to succeed before a picture is saved or
 * restored, and the picture's memory stays allocated after a restore.
 */
#include "graphics/draw_state.h"

#include <array>
#include <bit>

#include "graphics/driver.h"
#include "platform/machine/ega.h"
#include "platform/machine/heap.h"
#include "platform/machine/memory.h"
#include "platform/machine/ports.h"

namespace graphics {

uint8_t DrawColour = 11;
bool OffscreenActive = false;

namespace {

constexpr uint16_t kHerculesSecondPage = 0xB800;

std::array<uint8_t, kDrawColourStackSize> draw_colour_stack{};
int draw_colour_depth = 0;
std::array<uint16_t, kMaxPlanes> picture_segments{};
std::array<uint16_t, kMaxPlanes> offscreen_segments{};
uint16_t onscreen_video_segment = 0;

// An index/data register pair: the index goes to the port, the value to the port after it, in that
// order.
void WriteRegister(uint16_t index_port, uint8_t index, uint8_t value) {
  platform::PortOut(index_port, index);
  platform::PortOut(static_cast<uint16_t>(index_port + 1), value);
}

// One paragraph-aligned buffer of PlaneSize bytes per plane; on failure
// everything allocated for them is released again.
bool AllocPlaneBuffers(std::array<uint16_t, kMaxPlanes>& segments) {
  const platform::HeapMark mark = platform::MarkHeap();
  const uint32_t size = DisplayGeometry.PlaneSize;
  for (int p = 0; p < PlaneCount(); ++p) {
    platform::FarPtr block = platform::Allocate(size);
    // Callers keep just the segment and address the buffer from offset 0, so a block that starts
    // inside a paragraph cannot be used.
    while (!block.IsNull() && block.offset != 0) {
      // Not addressable like a video segment: move the heap on and try again.
      platform::Free(block, size);
      platform::Allocate(2);
      block = platform::Allocate(size);
    }
    if (block.IsNull()) {
      // Going back to the mark also drops the planes already allocated and the 2-byte fillers.
      platform::ReleaseHeap(mark);
      return false;
    }
    segments[static_cast<size_t>(p)] = block.segment;
  }
  return true;
}

platform::FarPtr VideoStart() { return platform::FarPtr{DisplayGeometry.VideoSegment, 0}; }

// Every plane of the graphics screen into the buffers.
void CopyScreenToBuffers(const std::array<uint16_t, kMaxPlanes>& segments) {
  for (int p = 0; p < PlaneCount(); ++p) {
    // The planes share one address range, so the read map select decides which of them the copy
    // sees.
    SelectReadPlane(static_cast<uint8_t>(p));
    platform::CopyBytes(VideoStart(), platform::FarPtr{segments[static_cast<size_t>(p)], 0}, DisplayGeometry.PlaneSize);
  }
}

// The buffers back into their planes; optionally released afterwards.
void CopyBuffersToScreen(const std::array<uint16_t, kMaxPlanes>& segments, bool release) {
  // The loop below changes the drawing colour to steer the map mask; the push and pop give the
  // caller its colour back. The bit mask stays at 0xFF.
  PushDrawColour(15);
  for (int p = 0; p < PlaneCount(); ++p) {
    SetBitMask(0xFF);
    // As a colour, 1 << p sets a single map mask bit: for p = 2 the colour is 4 and the bytes
    // reach plane 2 alone.
    SetDrawColour(static_cast<uint8_t>(1 << p));
    const platform::FarPtr buffer{segments[static_cast<size_t>(p)], 0};
    platform::CopyBytes(buffer, VideoStart(), DisplayGeometry.PlaneSize);
    if (release) platform::Free(buffer, DisplayGeometry.PlaneSize);
  }
  PopDrawColour();
}

}  // namespace

void SetDrawColour(uint8_t colour) {
  DrawColour = colour;
  if (!IsPlanar()) return;
  WriteRegister(platform::ega::kSequencerIndexPort, platform::ega::kMapMaskIndex, colour);
  // Colour 12 (binary 1100) writes planes 2 and 3 and reads plane 2. Colour 0 has no lowest bit,
  // so plane 0 is read.
  const auto lowest_plane = static_cast<uint8_t>(colour == 0 ? 0 : std::countr_zero(colour));
  WriteRegister(platform::ega::kGraphicsIndexPort, platform::ega::kReadMapSelectIndex, lowest_plane);
}

void PushDrawColour(uint8_t colour) {
  // With 11 colours held, a push changes neither the stack nor the current colour.
  if (draw_colour_depth > kDrawColourStackSize - 1) return;
  draw_colour_stack[static_cast<size_t>(draw_colour_depth)] = DrawColour;
  SetDrawColour(colour);
  ++draw_colour_depth;
}

void PopDrawColour() {
  if (draw_colour_depth <= 0) return;
  // Going through SetDrawColour restores the plane registers together with the variable.
  SetDrawColour(draw_colour_stack[static_cast<size_t>(--draw_colour_depth)]);
}

void SetBitMask(uint8_t mask) {
  if (IsPlanar()) WriteRegister(platform::ega::kGraphicsIndexPort, platform::ega::kBitMaskIndex, mask);
}

void SelectReadPlane(uint8_t plane) {
  if (IsPlanar()) WriteRegister(platform::ega::kGraphicsIndexPort, platform::ega::kReadMapSelectIndex, plane);
}

bool AllocPictureCopy() { return AllocPlaneBuffers(picture_segments); }
void SavePictureCopy() { CopyScreenToBuffers(picture_segments); }
void RestorePictureCopy() { CopyBuffersToScreen(picture_segments, false); }

void BeginOffscreenDrawing() {
  if (OffscreenActive) return;
  if (CurrentAdapter == AdapterKind::Hercules) {
    offscreen_segments[0] = kHerculesSecondPage;  // no memory needed: the second video page
  } else {
    // A failure here is not reported: drawing stays on the screen.
    const platform::AllocationFailureHandler handler = platform::SetAllocationFailureHandler(nullptr);
    const bool allocated = AllocPlaneBuffers(offscreen_segments);
    platform::SetAllocationFailureHandler(handler);
    if (!allocated) return;
  }
  OffscreenActive = true;
  // The copy must come before the swap below, while VideoSegment still names the screen; the
  // buffers then start with the current picture.
  CopyScreenToBuffers(offscreen_segments);
  onscreen_video_segment = DisplayGeometry.VideoSegment;
  DisplayGeometry.VideoSegment = offscreen_segments[0];
}

void EndOffscreenDrawing() {
  if (!OffscreenActive) return;
  // The screen segment has to be back before the copy, because VideoStart takes its target from
  // it.
  DisplayGeometry.VideoSegment = onscreen_video_segment;
  OffscreenActive = false;
  // The second Hercules page is video memory, not a heap block, so it is not freed.
  CopyBuffersToScreen(offscreen_segments, CurrentAdapter != AdapterKind::Hercules);
}

uint16_t OffscreenPlaneSegment(int plane) { return offscreen_segments[static_cast<size_t>(plane & 3)]; }

// Resets variables alone: no heap block is freed, no register written, and
// DisplayGeometry.VideoSegment keeps its value.
void ResetDrawState() {
  DrawColour = 11;
  draw_colour_depth = 0;
  OffscreenActive = false;
  picture_segments.fill(0);
  offscreen_segments.fill(0);
  onscreen_video_segment = 0;
}

}  // namespace graphics
