#include "view/view_pointer.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <optional>
#include <utility>

#include "graphics/draw_state.h"
#include "graphics/driver.h"
#include "platform/machine/bios_keyboard.h"
#include "platform/machine/mouse.h"
#include "screen/pointer.h"
#include "view/interactive_view.h"
#include "view/scene.h"
#include "view/scene_drawing.h"

namespace view {
namespace {

using platform::MouseEventKind;
using screen::KeyCode;

constexpr uint8_t kMenuRow = 25;
// A horizontal drag over a 32nd of the width is one step of "Drehen", a
// vertical one over a 20th of the picture's height one step of "Kippen".
constexpr int kTurnStepsAcross = 32;
constexpr int kTiltStepsDown = 20;
// Moving the origin in the plane follows the pointer, but never less than this a step.
constexpr double kSmallestOriginStep = 2;

// One word that the pointer moves by whole key steps from where it began.
struct Axis {
  KeyCode letter = 0;
  double pixels = 1;  // per step
  int sign = 1;       // +1: moving right or down is "+"
  int wanted = 0;     // steps the pointer asks for
  int low = INT_MIN;  // steps beyond these change nothing (a limit)
  int high = INT_MAX;
};

struct Gesture {
  bool dragging = false;
  bool wheeling = false;
  ViewStateRecord start;
  int x0 = 0, y0 = 0;
  Axis across, down, size;
};

Gesture gesture;

std::array<double, 6> Values() {
  const ViewStateRecord& v = ViewState;
  return {v.Rotation, v.Tilt, v.SizeFactor, v.OriginShift[0], v.OriginShift[1], v.OriginShift[2]};
}

// The view `axis.wanted` steps on from what it is, as far as a limit lets it; true when it stopped at one.
bool ApplyAxis(Axis& axis, int dimension) {
  if (axis.letter == 0) return false;
  const int wanted = std::clamp(axis.wanted, axis.low, axis.high);
  KeyCode key = wanted > 0 ? '+' : '-';
  for (int k = 0; k < std::abs(wanted); ++k) {
    const std::array<double, 6> before = Values();
    ApplyWordStep(axis.letter, key, dimension);
    if (Values() == before) {
      (wanted > 0 ? axis.high : axis.low) = wanted > 0 ? k : -k;
      return true;
    }
  }
  return wanted != axis.wanted;
}

// The view worked out again from the start of the gesture, so that any way
// back to the start gives it exactly; a beep, as for a key, when a word
// reached its limit.
void ApplyGesture(int dimension, const std::array<bool, 3>& changed) {
  ViewState = gesture.start;
  screen::MuteBeeps(true);
  std::array<bool, 3> at_limit{};
  size_t k = 0;
  for (Axis* axis : {&gesture.across, &gesture.down, &gesture.size}) at_limit[k++] = ApplyAxis(*axis, dimension);
  screen::MuteBeeps(false);
  for (size_t i = 0; i < at_limit.size(); ++i) {
    if (at_limit[i] && changed[i]) screen::Beep(screen::kKeyBeepHz);
  }
}

// Drawn off screen and shown whole: a drag shows each picture at once.
void DrawFollowing(uint8_t type) {
  ComputeStretch();
  graphics::BeginOffscreenDrawing();
  ClearPicture();
  DrawScene(type);
  graphics::EndOffscreenDrawing();
  WriteScaleLabel();
}

void BeginGesture() {
  gesture = Gesture{};
  gesture.start = ViewState;
}

void BeginDrag(const screen::PointerEvent& event, int dimension) {
  BeginGesture();
  gesture.dragging = true;
  gesture.x0 = event.x;
  gesture.y0 = event.y;
  const graphics::DisplayGeometryRecord& g = graphics::DisplayGeometry;
  if (dimension == 3) {
    gesture.across = Axis{'D', (g.MaxX + 1.0) / kTurnStepsAcross};
    gesture.down = Axis{'K', std::max(PictureBottom - PictureTop, kTiltStepsDown) / double{kTiltStepsDown}};
  } else {
    const double origin_step = ViewState.SizeFactor;
    gesture.across = Axis{'X', std::max(g.UnitPixelsX * origin_step, kSmallestOriginStep)};
    gesture.down = Axis{'Y', std::max(g.UnitPixelsY * origin_step, kSmallestOriginStep), -1};
  }
}

int StepsFor(const Axis& axis, int pixels) { return static_cast<int>(axis.sign * pixels / axis.pixels); }

// The word of the bar at the cell, or 0; the arrows stand for the word beyond them.
KeyCode BarLetter(uint8_t column) {
  const ViewMenuRecord& m = ViewMenu;
  auto letter = [&](int index) { return static_cast<KeyCode>(m.words[static_cast<size_t>(index - 1)].front()); };
  for (int i = m.first_visible; i <= m.last_visible; ++i) {
    const int start = m.columns[static_cast<size_t>(i - 1)];
    const int length = static_cast<int>(m.words[static_cast<size_t>(i - 1)].size());
    if (column >= start && column < start + length) return letter(i);
  }
  if (column == 1 && m.first_visible > 1) return letter(m.first_visible - 1);
  const bool right_arrow = column >= m.columns[static_cast<size_t>(m.last_visible - 1)] +
                                         m.words[static_cast<size_t>(m.last_visible - 1)].size() + 1;
  if (right_arrow && m.last_visible < m.count) return letter(m.last_visible + 1);
  return 0;
}

// The word the keys go on with after a drag: the one moved furthest.
void SelectDragged() {
  const Axis& a = gesture.across;
  const Axis& d = gesture.down;
  if (a.wanted == 0 && d.wanted == 0) return;
  SelectWord(std::abs(a.wanted) >= std::abs(d.wanted) ? a.letter : d.letter);
}

// What a mouse event does; a letter when it stands for one.
std::optional<KeyCode> HandleEvent(const screen::PointerEvent& event, int dimension, bool& redraw) {
  std::array<bool, 3> changed{};
  switch (event.kind) {
    case MouseEventKind::LeftPressed:
      if (event.row != kMenuRow) BeginDrag(event, dimension);
      return std::nullopt;
    case MouseEventKind::Moved:
      if (!gesture.dragging || !event.left_down) return std::nullopt;
      changed[0] =
          std::exchange(gesture.across.wanted, StepsFor(gesture.across, event.x - gesture.x0)) != gesture.across.wanted;
      changed[1] =
          std::exchange(gesture.down.wanted, StepsFor(gesture.down, event.y - gesture.y0)) != gesture.down.wanted;
      break;
    case MouseEventKind::LeftReleased: {
      const bool dragged = gesture.dragging;
      if (dragged) SelectDragged();
      gesture.dragging = false;
      if (!dragged && screen::IsClick(event) && event.row == kMenuRow) {
        if (const KeyCode letter = BarLetter(event.column)) return letter;
      }
      return std::nullopt;
    }
    case MouseEventKind::Wheel:
      if (gesture.dragging) return std::nullopt;
      if (!gesture.wheeling) {
        BeginGesture();
        gesture.wheeling = true;
        gesture.size = Axis{'G'};
        SelectWord('G');
      }
      gesture.size.wanted += event.wheel;
      changed[2] = true;
      break;
  }
  if (changed[0] || changed[1] || changed[2]) {
    ApplyGesture(dimension, changed);
    redraw = true;
  }
  return std::nullopt;
}

}  // namespace

std::optional<KeyCode> FollowMouse(uint8_t type, int dimension) {
  bool redraw = false;
  std::optional<KeyCode> letter;
  while (!letter) {
    const std::optional<screen::PointerEvent> event = screen::NextPointerEvent();
    if (!event) break;
    letter = HandleEvent(*event, dimension, redraw);
  }
  if (redraw) DrawFollowing(type);
  if (letter) gesture = Gesture{};
  return letter;
}

KeyCode ReadViewKey(uint8_t type, int dimension) {
  for (;;) {
    if (platform::WaitKeyOrMouse()) {
      if (!gesture.dragging) gesture = Gesture{};
      return screen::GetKey(false);
    }
    if (const std::optional<KeyCode> letter = FollowMouse(type, dimension)) return *letter;
  }
}

void ResetViewPointer() { gesture = Gesture{}; }

}  // namespace view
