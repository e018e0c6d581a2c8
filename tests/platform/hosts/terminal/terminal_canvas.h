// A small model of a pixel terminal for the tests: plays what the terminal
// host writes (cursor moves, screen clears, sixel and kitty images) onto a
// canvas of pixels, so that the picture can be compared with the headless host's.
#pragma once
#include <string_view>

#include "platform/render/renderer.h"

namespace terminal_test {

struct Canvas {
  platform::render::Picture pixels;  // black where nothing was drawn
  int cell_width = 10;
  int cell_height = 20;
  int sixel_images = 0;
  int kitty_images = 0;
  int kitty_deletes = 0;
  int half_blocks = 0;  // "▀" written
};

Canvas MakeCanvas(int width, int height, int cell_width, int cell_height);
// Plays `bytes` onto the canvas; an image cut off at the end is left out.
void Play(std::string_view bytes, Canvas& canvas);
// The share of the pixels of `expected` that `canvas` shows from (left, top)
// at `scale` times the size, within 3 a colour channel; pixels black in both
// are left out, so that an empty canvas does not pass for a line picture.
double EqualShare(const Canvas& canvas, const platform::render::Picture& expected, int left, int top, int scale);

}  // namespace terminal_test
