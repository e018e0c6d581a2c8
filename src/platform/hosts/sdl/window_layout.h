// Where the window host puts the emulated picture: whole factors per axis,
// chosen so that the picture comes as close to the 4:3 screen of the time as
// whole factors allow, centred on black. No SDL here: the layout is plain
// arithmetic, shared with the tests that compare window and picture.
#pragma once

namespace platform::sdl {

struct WindowSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

struct PicturePlacement {
  int x = 0;  // top left corner in the window's pixels
  int y = 0;
  int width = 0;
  int height = 0;
  // Window pixels per picture pixel; 0 when the window is too small for the
  // picture and it is shrunk to the largest 4:3 area instead.
  int scale_x = 0;
  int scale_y = 0;
};

PicturePlacement PlacePicture(int output_width, int output_height, int picture_width, int picture_height);

// Window pixel i of a placed picture `size` pixels long along one axis shows
// picture pixel i * size / placed_size: a whole factor repeats every pixel
// that often, a shrunk picture drops some. These are the window pixels
// (from the placement's start) that show picture pixels first .. end - 1.
struct Span {
  int first = 0;
  int end = 0;
  friend bool operator==(const Span&, const Span&) = default;
};
Span PlacedSpan(int placed_size, int size, int first, int end);

// The picture pixel that window pixel `window` shows along one axis of a
// placement starting at `placed_start`: the inverse of PlacedSpan, so the
// pointer means what the window shows under it; off the picture, its edge.
int PicturePixelAt(int window, int placed_start, int placed_size, int size);

// The room a first window may take: about 90 % of the usable desktop, less
// room for the window frame.
WindowSize WindowRoom(int usable_width, int usable_height);

// The window a run opens with: the picture at the largest whole factors that
// PlacePicture finds in about 90 % of the usable desktop (less room for the
// window frame), in a 4:3 box as far as that room allows.
WindowSize DefaultWindowSize(int usable_width, int usable_height, int picture_width, int picture_height);

}  // namespace platform::sdl
