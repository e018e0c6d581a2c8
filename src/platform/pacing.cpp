#include "platform/pacing.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "platform/host.h"
#include "platform/machine/bios_keyboard.h"
#include "platform/machine/ega.h"
#include "platform/machine/memory.h"
#include "platform/machine/timer.h"
#include "platform/render/graphics_modes.h"
#include "platform/render/renderer.h"

namespace platform {
namespace {

constexpr uint64_t kPictureBuildNs = 333'000'000;  // a whole picture's worth of bytes
constexpr uint32_t kSliceMs = 16;                  // drawing shown about once a frame
constexpr uint64_t kSliceNs = uint64_t{kSliceMs} * 1'000'000;
// A picture shows in this many steps kSliceMs apart, whole after 320 ms.
constexpr int kPictureSteps = 21;

constexpr uint32_t kPlanarStart = 0xA0000;
constexpr uint32_t kColourGraphicsStart = 0xB8000;
constexpr uint32_t kCgaWindowBytes = 0x4000;
constexpr uint32_t kPageWindowBytes = 0x8000;

bool paced = false;
uint64_t owed_ns = 0;

// The memory behind the picture shown and the bytes a whole picture takes;
// no bytes in text mode.
struct ShownPicture {
  uint32_t start = 0;
  uint32_t window_bytes = 0;
  uint32_t picture_bytes = 0;
  bool planar = false;
  friend bool operator==(const ShownPicture&, const ShownPicture&) = default;
};

// True when a store at `linear` lands in the shown picture's window.
bool InWindow(const ShownPicture& shown, uint32_t linear) {
  return linear >= shown.start && linear - shown.start < shown.window_bytes;
}

ShownPicture CurrentShownPicture() {
  const render::DisplayLayout layout = render::CurrentLayout();
  const auto pixels = static_cast<uint32_t>(layout.width) * static_cast<uint32_t>(layout.height);
  switch (layout.mode) {
    case render::DisplayMode::Planar: return ShownPicture{kPlanarStart, pixels / 8, pixels / 8, true};
    case render::DisplayMode::Cga4: return ShownPicture{kColourGraphicsStart, kCgaWindowBytes, pixels / 4};
    case render::DisplayMode::Olivetti: return ShownPicture{kColourGraphicsStart, kPageWindowBytes, pixels / 8};
    case render::DisplayMode::Hercules:
      return ShownPicture{render::CurrentHerculesGeometry().page_start, kPageWindowBytes, pixels / 8};
    case render::DisplayMode::Text:
    case render::DisplayMode::Blank: break;
  }
  return {};
}

// The bytes the display shows of a picture: the four planes, or the one window.
struct ShownMemory {
  std::array<uint8_t*, ega::kPlaneCount> planes{};
  size_t plane_count = 0;
  size_t bytes = 0;  // of each plane
};

ShownMemory MemoryOf(const ShownPicture& shown) {
  ShownMemory memory;
  memory.bytes = shown.window_bytes;
  if (!shown.planar) {
    memory.planes[0] = VideoRam(shown.start);
    memory.plane_count = 1;
    return memory;
  }
  for (int p = 0; p < ega::kPlaneCount; ++p) memory.planes[static_cast<size_t>(p)] = ega::PlaneMemory(p);
  memory.plane_count = ega::kPlaneCount;
  return memory;
}

// One byte of the shown picture as a store left it, in every plane.
struct StoreRecord {
  uint32_t offset = 0;
  std::array<uint8_t, ega::kPlaneCount> bytes{};
};

// The picture being drawn: what the display showed when it began, and every
// store since, to show it building up once it is drawn.
struct PictureRecording {
  bool active = false;
  ShownPicture shown;
  ShownMemory memory;
  std::vector<uint8_t> frame;  // plane after plane, as the build-up shows it
  std::vector<StoreRecord> stores;
};
PictureRecording picture;

// Plane `p` of the frame.
std::vector<uint8_t>::iterator FramePlane(size_t p) {
  return picture.frame.begin() + static_cast<std::ptrdiff_t>(p * picture.memory.bytes);
}

void TakeFrameFromMemory() {
  const ShownMemory& m = picture.memory;
  picture.frame.resize(m.plane_count * m.bytes);
  for (size_t p = 0; p < m.plane_count; ++p) std::copy_n(m.planes[p], m.bytes, FramePlane(p));
  picture.stores.clear();
}

void RecordStore(uint32_t linear) {
  if (!InWindow(picture.shown, linear)) return;
  StoreRecord record{linear - picture.shown.start, {}};
  for (size_t p = 0; p < picture.memory.plane_count; ++p) record.bytes[p] = picture.memory.planes[p][record.offset];
  picture.stores.push_back(record);
}

void ApplyStores(size_t from, size_t to) {
  const size_t bytes = picture.memory.bytes;
  for (size_t i = from; i < to; ++i) {
    const StoreRecord& record = picture.stores[i];
    for (size_t p = 0; p < picture.memory.plane_count; ++p) picture.frame[p * bytes + record.offset] = record.bytes[p];
  }
}

// Exchanges the frame with what the display shows.
void SwapFrame() {
  const ShownMemory& m = picture.memory;
  for (size_t p = 0; p < m.plane_count; ++p) std::swap_ranges(m.planes[p], m.planes[p] + m.bytes, FramePlane(p));
}

// The recorded strokes shown in steps; the finished picture stays in video
// memory throughout, except while a step is shown, and shows at the next wait.
void BuildUp() {
  const size_t count = picture.stores.size();
  size_t shown = 0;
  for (int step = 1; step < kPictureSteps && !KeyArrived(); ++step) {
    const size_t upto = count * static_cast<size_t>(step) / kPictureSteps;
    ApplyStores(shown, upto);
    shown = upto;
    SwapFrame();
    CurrentHost().Present();
    CurrentHost().Delay(kSliceMs);
    SwapFrame();
  }
  MarkVideoChanged();
}

// A single store outside a picture: its share of a picture's time.
void ChargeStore(uint32_t linear) {
  const ShownPicture shown = CurrentShownPicture();
  if (shown.picture_bytes == 0 || !InWindow(shown, linear)) return;
  owed_ns += kPictureBuildNs / shown.picture_bytes;
  if (owed_ns < kSliceNs) return;
  owed_ns -= kSliceNs;
  Delay(kSliceMs);  // shows what is drawn so far
}

}  // namespace

void SetDrawingPaced(bool on) {
  paced = on;
  owed_ns = 0;
  picture.active = false;
}

void NoteVideoStore(uint32_t linear) {
  if (!paced) return;
  if (picture.active) return RecordStore(linear);
  ChargeStore(linear);
}

void NoteVideoStores(uint32_t linear, uint32_t count) {
  if (!paced) return;
  for (uint32_t i = 0; i < count; ++i) NoteVideoStore(linear + i);
}

void BeginPicture() {
  picture.active = false;
  if (!paced) return;
  picture.shown = CurrentShownPicture();
  if (picture.shown.picture_bytes == 0) return;
  picture.memory = MemoryOf(picture.shown);
  TakeFrameFromMemory();
  picture.active = true;
}

void EndPicture() {
  if (!picture.active) return;
  picture.active = false;
  if (picture.stores.empty() || !(picture.shown == CurrentShownPicture())) return;
  BuildUp();
}

void ShowPictureSoFar() {
  if (picture.active) TakeFrameFromMemory();
}

void ResetPacing() {
  SetDrawingPaced(false);
  picture = PictureRecording{};
}

}  // namespace platform
