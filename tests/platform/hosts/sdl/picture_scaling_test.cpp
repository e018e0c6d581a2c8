/*
 * Checks how a picture is fitted to an output of another size and how its pixels are blended
 * there. PlaceScaled gives the target rectangle, AxisTaps gives the two picture pixels and their
 * mix for each output pixel along one axis, and ScaleOntoOutput returns the finished picture. The
 * size of the first window is tested on its own, from the room available.
 */
#include "platform/hosts/sdl/picture_scaling.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using platform::sdl::AxisTap;
using platform::sdl::ScaleMode;

TEST(PictureScaling, SharpFillsTheLargestFourToThreeAreaForEveryPicture) {
  struct Case {
    const char* what;
    int output_width, output_height, picture_width, picture_height;
    int x, y, width, height, scale_x, scale_y;
  };
  // Sharp centres a 4:3 area whatever the picture's shape. On 1366 x 768 the height is the limit:
  // 768 * 4 / 3 = 1024 wide, and (1366 - 1024) / 2 = 171 is left at the side. A scale is 0 when
  // the axis has no whole factor: 1440 / 720 is 2, but 1080 / 400 is 2.7.
  const Case cases[] = {
      {"1024 x 768, text", 1024, 768, 720, 400, 0, 0, 1024, 768, 0, 0},
      {"1366 x 768, VGA graphics", 1366, 768, 640, 480, 171, 0, 1024, 768, 0, 0},
      {"1600 x 900, text", 1600, 900, 720, 400, 200, 0, 1200, 900, 0, 0},
      {"1920 x 1080, EGA graphics", 1920, 1080, 640, 350, 240, 0, 1440, 1080, 0, 0},
      {"whole factors where they fit", 1280, 960, 640, 480, 0, 0, 1280, 960, 2, 2},
      {"one axis whole", 1440, 1200, 720, 400, 0, 60, 1440, 1080, 2, 0},
      {"tall window", 800, 1000, 640, 480, 0, 200, 800, 600, 0, 0},
      {"no window", 0, 0, 720, 400, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const auto place =
        PlaceScaled(ScaleMode::Sharp, c.output_width, c.output_height, c.picture_width, c.picture_height);
    EXPECT_EQ(std::tuple(place.x, place.y, place.width, place.height, place.scale_x, place.scale_y),
              std::tuple(c.x, c.y, c.width, c.height, c.scale_x, c.scale_y))
        << c.what;
  }
  // Integer keeps whole factors: the text screen twice its size in 1440 x 1080.
  const auto whole = PlaceScaled(ScaleMode::Integer, 1440, 1080, 720, 400);
  EXPECT_EQ(whole.width, 1440);
  // A third step would need 1200 rows of the 1080, and Integer does not stretch to 4:3.
  EXPECT_EQ(whole.height, 800);
}

TEST(PictureScaling, TapsBlendOnlyAtTheEdgesOfPicturePixels) {
  struct Case {
    const char* what;
    int placed, size;
    bool smooth;
    std::vector<AxisTap> taps;
  };
  // A tap is first pixel, second pixel and weight of the second, with 128 for half. With 3 on 2,
  // each output pixel covers 2/3 of a picture pixel; the middle one spans 2/3 to 4/3, half on
  // either side of the edge.
  const Case cases[] = {
      {"whole factor: nearest", 4, 2, true, {{0, 0, 0}, {0, 0, 0}, {1, 1, 0}, {1, 1, 0}}},
      {"one and a half: the middle pixel halves", 3, 2, true, {{0, 0, 0}, {0, 1, 128}, {1, 1, 0}}},
      {"nearest neighbour", 3, 2, false, {{0, 0, 0}, {0, 0, 0}, {1, 1, 0}}},
      {"shrinking blends neighbours", 2, 4, true, {{0, 1, 128}, {2, 3, 128}}},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::sdl::AxisTaps(c.placed, c.size, c.smooth), c.taps) << c.what;
  // 640 pixels on 1024: at most one blended pixel at each edge between two
  // picture pixels, and it blends those two.
  const std::vector<AxisTap> taps = platform::sdl::AxisTaps(1024, 640, true);
  int blended = 0;
  for (const AxisTap& tap : taps) {
    if (tap.weight == 0) continue;
    ++blended;
    EXPECT_EQ(tap.second, tap.first + 1);
  }
  EXPECT_LE(blended, 639);
  // The last output pixel has to show the last picture pixel, index 639, without running past it.
  EXPECT_EQ(taps.back().first, 639);
}

TEST(PictureScaling, APictureOnTheOutputIsBlendedAtTheEdgeAndBlackAround) {
  // Two rows, black over white, on 6 x 3: the 4 x 3 area in the middle, its
  // middle row half way between them.
  platform::render::Picture picture{2, 2, std::vector<uint8_t>(12, 0)};
  picture.Set(0, 1, {255, 255, 255});
  picture.Set(1, 1, {255, 255, 255});
  const platform::render::Picture out = platform::sdl::ScaleOntoOutput(ScaleMode::Sharp, picture, 6, 3);
  for (int x = 0; x < 6; ++x) {
    // The area is 4 wide on 6 columns, which leaves (6 - 4) / 2 = 1 black column on each side.
    const bool inside = x >= 1 && x < 5;
    EXPECT_EQ(out.At(x, 0), (platform::render::Rgb{0, 0, 0})) << x;
    // Half way between 0 and 255 is 127.5, which is rounded up.
    EXPECT_EQ(out.At(x, 1).red, inside ? 128 : 0) << x;
    EXPECT_EQ(out.At(x, 2).red, inside ? 255 : 0) << x;
  }
}

TEST(PictureScaling, TheFirstWindowIsTheLargestFourToThreeBoxInItsRoom) {
  EXPECT_EQ(platform::sdl::FirstWindowSize(ScaleMode::Sharp, 1600, 1200, 720, 400),
            (platform::sdl::WindowSize{1440, 1080}));
  // The height follows from the width, cut to a whole number: 921 * 3 / 4 = 690.75 becomes 690.
  EXPECT_EQ(platform::sdl::FirstWindowSize(ScaleMode::Sharp, 1366, 768, 720, 400),
            (platform::sdl::WindowSize{921, 690}));
  EXPECT_EQ(platform::sdl::FirstWindowSize(ScaleMode::Integer, 1600, 1200, 720, 400),
            platform::sdl::DefaultWindowSize(1600, 1200, 720, 400));
}

}  // namespace
