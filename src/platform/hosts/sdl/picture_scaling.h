// Scaling the emulated picture onto the screen's pixels. "Sharp" scaling
// fills the largest 4:3 area: each axis is enlarged by nearest neighbour to
// the next whole factor and then brought down to the placed size in one
// linear step, so that a pixel's edge blurs across one screen pixel at most
// and whole factors stay exact. "Integer" scaling uses whole factors only.
// Plain arithmetic on RGB rows: the window host paints with it, the browser
// page follows the same layout, and the window tests compare against it.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/hosts/sdl/window_layout.h"
#include "platform/render/renderer.h"

namespace platform::sdl {

enum class ScaleMode { Sharp, Integer };

// "sharp" or "integer"; nothing for another word.
std::optional<ScaleMode> ParseScaleMode(std::string_view text);

// Where the picture goes: for Sharp the largest 4:3 area of the output (the
// same for every mode of the display, text or graphics), for Integer as
// PlacePicture says.
PicturePlacement PlaceScaled(ScaleMode mode, int output_width, int output_height, int picture_width,
                             int picture_height);

// The window a run opens with: for Sharp the largest 4:3 box in the room
// WindowRoom leaves, for Integer as DefaultWindowSize says.
WindowSize FirstWindowSize(ScaleMode mode, int usable_width, int usable_height, int picture_width, int picture_height);

// What one placed pixel along an axis shows: picture pixel `first`, blended
// with `second` by weight / 256.
struct AxisTap {
  int first = 0;
  int second = 0;
  int weight = 0;
  friend bool operator==(const AxisTap&, const AxisTap&) = default;
};
inline constexpr int kFullWeight = 256;

// The taps of `placed_size` pixels showing `size` picture pixels: nearest
// neighbour when not `smooth`, else sharp (which is nearest neighbour too
// where the factor is whole).
std::vector<AxisTap> AxisTaps(int placed_size, int size, bool smooth);

// One RGB row through the column taps (3 bytes a pixel each).
void ScaleRow(const uint8_t* row, const std::vector<AxisTap>& columns, uint8_t* out);
// Two rows blended by weight / 256.
void BlendRows(const uint8_t* first, const uint8_t* second, int weight, size_t bytes, uint8_t* out);

// The picture as an output of `output_width` x `output_height` shows it,
// black around it.
render::Picture ScaleOntoOutput(ScaleMode mode, const render::Picture& picture, int output_width, int output_height);

}  // namespace platform::sdl
