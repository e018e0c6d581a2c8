/*
 * Decodes a mouse report into an event on a terminal cell, maps that cell to a pixel of the shown
 * picture, and passes position, button and wheel on to the emulated mouse. Parsing and mapping
 * keep no state and return nothing for a malformed report or an empty picture.
 */
#include "platform/hosts/terminal/terminal_mouse.h"

#include <algorithm>
#include <array>

#include "platform/machine/mouse.h"

namespace platform::terminal {
namespace {

// The button number's bits: 0-1 the button (3: none), 32 motion, 64 the wheel.
constexpr int kButtonBits = 3;
constexpr int kMotionBit = 32;
constexpr int kWheelBit = 64;
// Capping after each digit keeps the next step, at most 100000 * 10 + 9, well inside an int
// however long the number is.
constexpr int kLargestNumber = 100000;

}  // namespace

std::optional<MouseReport> ParseMouseReport(std::string_view parameters, char final) {
  if (parameters.empty() || parameters[0] != '<' || (final != 'M' && final != 'm')) return std::nullopt;
  std::array<int, 3> numbers{};
  size_t index = 0;
  bool digit_seen = false;
  for (const char c : parameters.substr(1)) {
    if (c == ';') {
      // Each number needs a digit before its semicolon, and a third semicolon would step past the
      // array: "<0;;5" and "<0;1;2;3" are both refused.
      if (!digit_seen || ++index >= numbers.size()) return std::nullopt;
      digit_seen = false;
    } else if (c >= '0' && c <= '9') {
      numbers[index] = std::min(numbers[index] * 10 + (c - '0'), kLargestNumber);
      digit_seen = true;
    } else {
      return std::nullopt;
    }
  }
  // The last number has no semicolon after it, so its digit is checked here: "<0;12;" fails.
  if (index != 2 || !digit_seen || numbers[1] < 1 || numbers[2] < 1) return std::nullopt;
  MouseReport report;
  report.column = numbers[1];
  report.row = numbers[2];
  const int button = numbers[0];
  // For motion this tells a drag from a bare move: 32 has the left button held, 35 has none.
  report.left = (button & kButtonBits) == 0;
  // The wheel is tested first because its low bits give the direction, not a button: 64 is up, 65
  // down. Without the reset below, 64 would pass as the left button.
  if ((button & kWheelBit) != 0) {
    report.kind = (button & 1) == 0 ? MouseReport::Kind::WheelUp : MouseReport::Kind::WheelDown;
    report.left = false;
  } else if ((button & kMotionBit) != 0) {
    report.kind = MouseReport::Kind::Motion;
  } else {
    report.kind = final == 'M' ? MouseReport::Kind::Press : MouseReport::Kind::Release;
  }
  return report;
}

std::optional<PixelPoint> PixelUnderCell(const ShownPicture& shown, int column, int row) {
  if (shown.picture_width <= 0 || shown.picture_height <= 0 || shown.columns <= 0 || shown.rows <= 0) {
    return std::nullopt;
  }
  // Cells count from 1, so minus 0.5 gives the middle of the cell: with 640 pixels over 80 columns
  // from 0, column 1 gives 0.5 * 8 = pixel 4.
  const double x = (column - 0.5 - shown.left) * shown.picture_width / shown.columns;
  const double y = (row - 0.5 - shown.top) * shown.picture_height / shown.rows;
  return PixelPoint{std::clamp(static_cast<int>(x), 0, shown.picture_width - 1),
                    std::clamp(static_cast<int>(y), 0, shown.picture_height - 1)};
}

void TakeMouseReport(const MouseReport& report, const ShownPicture& shown) {
  switch (report.kind) {
    case MouseReport::Kind::WheelUp: HostMouseWheel(1); return;
    case MouseReport::Kind::WheelDown: HostMouseWheel(-1); return;
    default: break;
  }
  // The position goes first, so that a press takes effect where it happened.
  if (const std::optional<PixelPoint> at = PixelUnderCell(shown, report.column, report.row)) HostMouseAt(at->x, at->y);
  if (report.kind == MouseReport::Kind::Press && report.left) HostMouseButton(true);
  if (report.kind == MouseReport::Kind::Release) HostMouseButton(false);
}

}  // namespace platform::terminal
