#include "platform/pacing.h"

#include "platform/machine/timer.h"
#include "platform/render/graphics_modes.h"
#include "platform/render/renderer.h"

namespace platform {
namespace {

constexpr uint64_t kPictureBuildNs = 333'000'000;  // a whole picture's worth of bytes
constexpr uint32_t kSliceMs = 16;                  // drawing shown about once a frame
constexpr uint64_t kSliceNs = uint64_t{kSliceMs} * 1'000'000;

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
};

ShownPicture CurrentShownPicture() {
  const render::DisplayLayout layout = render::CurrentLayout();
  const auto pixels = static_cast<uint32_t>(layout.width) * static_cast<uint32_t>(layout.height);
  switch (layout.mode) {
    case render::DisplayMode::Planar:
      return ShownPicture{kPlanarStart, pixels / 8, pixels / 8};
    case render::DisplayMode::Cga4:
      return ShownPicture{kColourGraphicsStart, kCgaWindowBytes, pixels / 4};
    case render::DisplayMode::Olivetti:
      return ShownPicture{kColourGraphicsStart, kPageWindowBytes, pixels / 8};
    case render::DisplayMode::Hercules:
      return ShownPicture{render::CurrentHerculesGeometry().page_start, kPageWindowBytes, pixels / 8};
    case render::DisplayMode::Text:
    case render::DisplayMode::Blank:
      break;
  }
  return {};
}

}  // namespace

void SetDrawingPaced(bool on) {
  paced = on;
  owed_ns = 0;
}

void NoteVideoStore(uint32_t linear) {
  if (!paced) return;
  const ShownPicture shown = CurrentShownPicture();
  if (shown.picture_bytes == 0 || linear < shown.start || linear - shown.start >= shown.window_bytes) return;
  owed_ns += kPictureBuildNs / shown.picture_bytes;
  if (owed_ns < kSliceNs) return;
  owed_ns -= kSliceNs;
  Delay(kSliceMs);  // shows what is drawn so far
}

void NoteVideoStores(uint32_t linear, uint32_t count) {
  if (!paced) return;
  for (uint32_t i = 0; i < count; ++i) NoteVideoStore(linear + i);
}

void ResetPacing() { SetDrawingPaced(false); }

}  // namespace platform
