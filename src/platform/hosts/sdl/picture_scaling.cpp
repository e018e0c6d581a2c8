/*
 * Works out where the picture sits on the output and fills that area from RGB rows. Placement
 * comes first; its width and height then give one list of taps per axis, each tap naming the one
 * or two picture pixels behind a placed pixel. Columns are applied within a row, and two such rows
 * are then blended into the output row. Integer mode leaves placement and window size to the
 * window layout functions.
 */
#include "platform/hosts/sdl/picture_scaling.h"

#include <algorithm>
#include <cstring>

namespace platform::sdl {
namespace {

constexpr size_t kRgbBytes = 3;

uint8_t Blend(uint8_t first, uint8_t second, int weight) {
  // Half the divisor is added so that the division rounds to nearest: 0 and 255 at weight 128 give
  // 32768 / 256 = 128.
  return static_cast<uint8_t>((first * (kFullWeight - weight) + second * weight + kFullWeight / 2) / kFullWeight);
}

// Placed pixel i sits at (i + 1/2) * prescaled / placed - 1/2 in the picture
// enlarged by the whole factor k: between two enlarged pixels, which belong
// to the same picture pixel except at its edges.
AxisTap SharpTap(int i, int placed_size, int size) {
  const long factor = std::max(1L, (static_cast<long>(placed_size) + size - 1) / size);
  const long prescaled = factor * size;
  const long twice_placed = 2L * placed_size;
  // Counted in units of 1 / twice_placed of an enlarged pixel, which keeps it whole. For 2 pixels
  // on 3: factor 2, prescaled 4, positions 1, 9 and 17 over 6, so only the middle one straddles an
  // edge and mixes pixels 0 and 1 at weight 128.
  const long position = (2L * i + 1) * prescaled - placed_size;
  if (position <= 0) return AxisTap{0, 0, 0};
  const long left = position / twice_placed;
  // With a whole factor the last position falls exactly on the last enlarged pixel, whose right
  // neighbour would lie outside the picture.
  const long right = std::min(left + 1, prescaled - 1);
  AxisTap tap{static_cast<int>(left / factor), static_cast<int>(right / factor), 0};
  if (tap.first != tap.second) {
    tap.weight = static_cast<int>((position % twice_placed * kFullWeight + placed_size) / twice_placed);
  }
  if (tap.weight == 0) tap.second = tap.first;
  // Rounding can reach 256 just before the next pixel; that becomes a plain tap on it, so a weight
  // above 0 always means two different pixels.
  if (tap.weight == kFullWeight) tap = AxisTap{tap.second, tap.second, 0};
  return tap;
}

}  // namespace

std::optional<ScaleMode> ParseScaleMode(std::string_view text) {
  if (text == "sharp") return ScaleMode::Sharp;
  if (text == "integer") return ScaleMode::Integer;
  return std::nullopt;
}

PicturePlacement PlaceScaled(ScaleMode mode, int output_width, int output_height, int picture_width,
                             int picture_height) {
  if (mode == ScaleMode::Integer) return PlacePicture(output_width, output_height, picture_width, picture_height);
  if (output_width <= 0 || output_height <= 0 || picture_width <= 0 || picture_height <= 0) return {};
  const int width = std::min(output_width, output_height * 4 / 3);
  // Taking the height from the width already limited covers tall outputs too: 1000 x 1000 gives
  // 1000 x 750, while 1920 x 1080 gives 1440 x 1080.
  const int height = std::min(output_height, width * 3 / 4);
  return PicturePlacement{(output_width - width) / 2,
                          (output_height - height) / 2,
                          width,
                          height,
                          width % picture_width == 0 ? width / picture_width : 0,
                          height % picture_height == 0 ? height / picture_height : 0};
}

WindowSize FirstWindowSize(ScaleMode mode, int usable_width, int usable_height, int picture_width, int picture_height) {
  if (mode == ScaleMode::Integer) return DefaultWindowSize(usable_width, usable_height, picture_width, picture_height);
  const WindowSize room = WindowRoom(usable_width, usable_height);
  // The picture size passed, 4 by 3, influences only the whole factors of the placement, which are
  // not used here.
  const PicturePlacement place = PlaceScaled(mode, room.width, room.height, 4, 3);
  return WindowSize{place.width, place.height};
}

std::vector<AxisTap> AxisTaps(int placed_size, int size, bool smooth) {
  std::vector<AxisTap> taps(static_cast<size_t>(std::max(0, placed_size)));
  if (size <= 0) return taps;
  for (int i = 0; i < placed_size; ++i) {
    if (smooth) {
      taps[static_cast<size_t>(i)] = SharpTap(i, placed_size, size);
    } else {
      const int pixel = static_cast<int>(static_cast<long>(i) * size / placed_size);
      taps[static_cast<size_t>(i)] = AxisTap{pixel, pixel, 0};
    }
  }
  return taps;
}

void ScaleRow(const uint8_t* row, const std::vector<AxisTap>& columns, uint8_t* out) {
  for (const AxisTap& tap : columns) {
    const uint8_t* first = row + static_cast<size_t>(tap.first) * kRgbBytes;
    if (tap.weight == 0) {
      std::memcpy(out, first, kRgbBytes);
    } else {
      const uint8_t* second = row + static_cast<size_t>(tap.second) * kRgbBytes;
      for (size_t c = 0; c < kRgbBytes; ++c) out[c] = Blend(first[c], second[c], tap.weight);
    }
    out += kRgbBytes;
  }
}

void BlendRows(const uint8_t* first, const uint8_t* second, int weight, size_t bytes, uint8_t* out) {
  if (weight == 0) {
    std::memmove(out, first, bytes);
    return;
  }
  for (size_t i = 0; i < bytes; ++i) out[i] = Blend(first[i], second[i], weight);
}

render::Picture ScaleOntoOutput(ScaleMode mode, const render::Picture& picture, int output_width, int output_height) {
  render::Picture out{output_width, output_height,
                      std::vector<uint8_t>(static_cast<size_t>(output_width) * output_height * kRgbBytes, 0)};
  const PicturePlacement place = PlaceScaled(mode, output_width, output_height, picture.width, picture.height);
  if (place.width <= 0 || place.height <= 0) return out;
  const bool smooth = mode == ScaleMode::Sharp;
  const std::vector<AxisTap> columns = AxisTaps(place.width, picture.width, smooth);
  const std::vector<AxisTap> rows = AxisTaps(place.height, picture.height, smooth);
  const size_t row_bytes = static_cast<size_t>(place.width) * kRgbBytes;
  std::vector<uint8_t> first(row_bytes);
  std::vector<uint8_t> second(row_bytes);
  const auto source_row = [&](int y) {
    return picture.rgb.data() + static_cast<size_t>(y) * picture.width * kRgbBytes;
  };
  for (int y = 0; y < place.height; ++y) {
    const AxisTap& tap = rows[static_cast<size_t>(y)];
    ScaleRow(source_row(tap.first), columns, first.data());
    ScaleRow(source_row(tap.second), columns, second.data());
    // Output rows lie output_width pixels apart, but only place.width of them are written; the
    // rest keeps its initial black.
    uint8_t* target = out.rgb.data() + (static_cast<size_t>(place.y + y) * output_width + place.x) * kRgbBytes;
    BlendRows(first.data(), second.data(), tap.weight, row_bytes, target);
  }
  return out;
}

}  // namespace platform::sdl
