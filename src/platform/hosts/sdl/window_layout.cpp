#include "platform/hosts/sdl/window_layout.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {
namespace {

constexpr double kScreenAspect = 4.0 / 3.0;
// A pair of factors counts as 4:3 when its picture is at most this much too
// wide or too tall.
constexpr double kAspectTolerance = 1.25;
// Room left for the title bar and the frame the window manager adds.
constexpr int kDecorationAllowance = 64;
constexpr int kFallbackWidth = 640;
// The first window takes at most this share of the usable desktop.
constexpr int kRoomPercent = 90;

double AspectError(int width, int height) {
  return std::abs(std::log(static_cast<double>(width) / height / kScreenAspect));
}

PicturePlacement Centred(int output_width, int output_height, int width, int height, int scale_x, int scale_y) {
  return PicturePlacement{(output_width - width) / 2, (output_height - height) / 2, width, height, scale_x, scale_y};
}

}  // namespace

PicturePlacement PlacePicture(int output_width, int output_height, int picture_width, int picture_height) {
  if (output_width <= 0 || output_height <= 0 || picture_width <= 0 || picture_height <= 0) return {};
  const int most_x = output_width / picture_width;
  const int most_y = output_height / picture_height;
  // The largest picture among the factor pairs that keep it near 4:3.
  int best_x = 0;
  int best_y = 0;
  long best_area = 0;
  double best_error = 0;
  for (int scale_x = 1; scale_x <= most_x; ++scale_x) {
    for (int scale_y = 1; scale_y <= most_y; ++scale_y) {
      const int width = scale_x * picture_width;
      const int height = scale_y * picture_height;
      const double error = AspectError(width, height);
      if (error > std::log(kAspectTolerance)) continue;
      const long area = static_cast<long>(width) * height;
      if (area > best_area || (area == best_area && error < best_error)) {
        best_x = scale_x;
        best_y = scale_y;
        best_area = area;
        best_error = error;
      }
    }
  }
  if (best_area == 0) {
    // No pair comes near 4:3 (the 720 x 400 text screen in most windows):
    // the same factor on both axes, as large as fits.
    best_x = best_y = std::min(most_x, most_y);
  }
  if (best_x > 0) {
    return Centred(output_width, output_height, best_x * picture_width, best_y * picture_height, best_x, best_y);
  }
  const int width = std::min(output_width, output_height * 4 / 3);
  const int height = std::min(output_height, width * 3 / 4);
  return Centred(output_width, output_height, width, height, 0, 0);
}

Span PlacedSpan(int placed_size, int size, int first, int end) {
  if (placed_size <= 0 || size <= 0) return {};
  // The first window pixel i with i * size / placed_size >= picture pixel p.
  const auto start_of = [&](int p) { return static_cast<int>((static_cast<long>(p) * placed_size + size - 1) / size); };
  return Span{start_of(first), start_of(end)};
}

int PicturePixelAt(int window, int placed_start, int placed_size, int size) {
  if (placed_size <= 0 || size <= 0) return 0;
  const int inside = std::clamp(window - placed_start, 0, placed_size - 1);
  return static_cast<int>(static_cast<long>(inside) * size / placed_size);
}

WindowSize WindowRoom(int usable_width, int usable_height) {
  return WindowSize{std::max(1, usable_width * kRoomPercent / 100),
                    std::max(1, std::min(usable_height * kRoomPercent / 100, usable_height - kDecorationAllowance))};
}

WindowSize DefaultWindowSize(int usable_width, int usable_height, int picture_width, int picture_height) {
  if (picture_width <= 0 || picture_height <= 0) {
    picture_width = kFallbackWidth;
    picture_height = kFallbackWidth * 3 / 4;
  }
  const auto [room_width, room_height] = WindowRoom(usable_width, usable_height);
  const PicturePlacement place = PlacePicture(room_width, room_height, picture_width, picture_height);
  if (place.scale_x == 0) {
    const int width = std::min(room_width, room_height * 4 / 3);
    return WindowSize{width, width * 3 / 4};
  }
  // The 4:3 box around the picture at the factors chosen for it, as far as
  // the room allows: later pictures of other modes find room in it too.
  const int width = std::min(room_width, std::max(place.width, place.height * 4 / 3));
  const int height = std::min(room_height, std::max(place.height, width * 3 / 4));
  return WindowSize{width, height};
}

}  // namespace platform::sdl
