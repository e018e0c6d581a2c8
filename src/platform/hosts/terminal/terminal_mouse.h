// The mouse in a terminal: xterm's SGR reports (ESC [ < b ; column ; row M,
// m for a release), which the terminal host asks for with button-event
// tracking (modes 1000, 1002 and 1006) as it starts and switches off on every
// way out, and where a cell falls on the display as the host shows it.
#pragma once
#include <optional>
#include <string_view>

namespace platform::terminal {

struct MouseReport {
  enum class Kind { Press, Release, Motion, WheelUp, WheelDown };
  Kind kind = Kind::Motion;
  bool left = false;  // the left button (presses and releases of others are reported too)
  int column = 1;     // from 1
  int row = 1;
};

// The report in the parameters ("<0;12;5") and final byte ('M' or 'm') of a CSI sequence.
std::optional<MouseReport> ParseMouseReport(std::string_view parameters, char final);

// Where the display (picture_width x picture_height pixels) stands on the
// terminal: its first cell (from 0) and how many cells it covers.
struct ShownPicture {
  int picture_width = 0;
  int picture_height = 0;
  double left = 0, top = 0;
  double columns = 0, rows = 0;
};

struct PixelPoint {
  int x = 0;
  int y = 0;
};

// The display pixel under the middle of cell (column, row), from 1; the
// nearest edge when the cell is beside the picture.
std::optional<PixelPoint> PixelUnderCell(const ShownPicture& shown, int column, int row);

// Hands a report to the emulated mouse.
void TakeMouseReport(const MouseReport& report, const ShownPicture& shown);

}  // namespace platform::terminal
