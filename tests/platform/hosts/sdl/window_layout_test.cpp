#include "platform/hosts/sdl/window_layout.h"

#include <gtest/gtest.h>

namespace {

using platform::sdl::DefaultWindowSize;
using platform::sdl::PlacePicture;
using platform::sdl::WindowSize;

struct PlaceCase {
  const char* what;
  int output_width, output_height, picture_width, picture_height;
  int x, y, width, height, scale_x, scale_y;
};

TEST(WindowLayout, PicturesGetWholeFactorsNearFourToThree) {
  const PlaceCase cases[] = {
      {"VGA graphics", 1440, 1080, 640, 480, 80, 60, 1280, 960, 2, 2},
      {"VGA graphics, small window", 1024, 768, 640, 480, 192, 144, 640, 480, 1, 1},
      {"VGA graphics, wide full screen", 1920, 1080, 640, 480, 320, 60, 1280, 960, 2, 2},
      {"EGA graphics: taller pixels", 1440, 1080, 640, 350, 80, 15, 1280, 1050, 2, 3},
      {"CGA graphics", 1440, 1080, 320, 200, 80, 40, 1280, 1000, 4, 5},
      {"Hercules graphics", 1440, 1080, 720, 348, 0, 18, 1440, 1044, 2, 3},
      {"Olivetti graphics", 1440, 1080, 640, 400, 80, 140, 1280, 800, 2, 2},
      {"VGA text, large window", 1920, 1440, 720, 400, 240, 120, 1440, 1200, 2, 3},
      // No pair of whole factors comes near 4:3: the same factor on both axes.
      {"VGA text", 1440, 1080, 720, 400, 0, 140, 1440, 800, 2, 2},
      {"VGA text, first window", 720, 540, 720, 400, 0, 70, 720, 400, 1, 1},
      // Too small for the picture: shrunk into the largest 4:3 area.
      {"VGA text, tiny window", 640, 480, 720, 400, 0, 0, 640, 480, 0, 0},
      {"tiny and wide", 700, 300, 720, 400, 150, 0, 400, 300, 0, 0},
      {"no window", 0, 0, 720, 400, 0, 0, 0, 0, 0, 0},
  };
  for (const PlaceCase& c : cases) {
    const auto place = PlacePicture(c.output_width, c.output_height, c.picture_width, c.picture_height);
    EXPECT_EQ(place.x, c.x) << c.what;
    EXPECT_EQ(place.y, c.y) << c.what;
    EXPECT_EQ(place.width, c.width) << c.what;
    EXPECT_EQ(place.height, c.height) << c.what;
    EXPECT_EQ(place.scale_x, c.scale_x) << c.what;
    EXPECT_EQ(place.scale_y, c.scale_y) << c.what;
  }
}

TEST(WindowLayout, PlacedSpansRepeatOrDropPicturePixels) {
  struct SpanCase {
    int placed_size, size, first, end;
    platform::sdl::Span span;
  };
  // clang-format off
  const SpanCase cases[] = {
      {1440, 720, 0, 1, {0, 2}},      // a factor of 2
      {1440, 720, 10, 12, {20, 24}},
      {1200, 400, 399, 400, {1197, 1200}},
      {400, 400, 5, 6, {5, 6}},
      {640, 720, 0, 720, {0, 640}},   // shrunk: every pixel of the window used once
      {640, 720, 8, 9, {8, 8}},       // ... and picture pixel 8 not shown at all
      {640, 720, 9, 10, {8, 9}},
      {0, 720, 0, 1, {0, 0}},
  };
  // clang-format on
  for (const SpanCase& c : cases) {
    EXPECT_EQ(platform::sdl::PlacedSpan(c.placed_size, c.size, c.first, c.end), c.span)
        << c.placed_size << " for " << c.size << ", pixels " << c.first << ".." << c.end;
  }
}

TEST(WindowLayout, FirstWindowHoldsTheLargestPictureInNineTenthsOfTheDesktop) {
  struct SizeCase {
    int usable_width, usable_height, picture_width, picture_height;
    WindowSize size;
  };
  const SizeCase cases[] = {
      // The text screen at 2 x 2, in a box as high as 9/10 of the desktop allows.
      {1920, 1080, 720, 400, {1440, 972}},
      {1600, 1200, 720, 400, {1440, 1080}},
      {1024, 768, 720, 400, {720, 540}},
      // 2 x 3 keeps the text screen near 4:3.
      {2560, 1440, 720, 400, {1600, 1200}},
      {3840, 2160, 640, 480, {2560, 1920}},
      {1024, 768, 640, 350, {640, 480}},
      // Too small for the picture: the largest 4:3 area, the picture shrunk into it.
      {600, 400, 720, 400, {448, 336}},
      {1024, 768, 0, 0, {640, 480}},
  };
  for (const SizeCase& c : cases) {
    const WindowSize size = DefaultWindowSize(c.usable_width, c.usable_height, c.picture_width, c.picture_height);
    EXPECT_EQ(size, c.size) << c.usable_width << "x" << c.usable_height << " for " << c.picture_width << "x"
                            << c.picture_height << ": " << size.width << "x" << size.height;
  }
}

}  // namespace
