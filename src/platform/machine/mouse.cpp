/*
 * Turns the host's pointer, button and wheel reports into the driver state and event queue that
 * the emulated program reads. The Host functions change the shared registers first and queue a
 * copy afterwards, so an event carries the state after its change. Status reads use up the wheel
 * count, press counts restart when read, and events leave oldest first.
 */
#include "platform/machine/mouse.h"

#include <algorithm>
#include <deque>

#include "platform/render/renderer.h"

namespace platform {
namespace {

// A text cell is eight driver units wide and high, as in the drivers of the time.
constexpr int kTextUnitsPerCell = 8;
// Events a program leaves unread are kept up to this many; once half of them
// wait, moves in a row merge into the last.
constexpr size_t kQueueLength = 256;

struct MouseState {
  MouseRegisters registers;
  uint16_t left_presses = 0;
  std::deque<MouseEvent> queue;
};

MouseState mouse;

void Queue(MouseEventKind kind, int wheel) {
  const MouseEvent event{kind, mouse.registers.buttons, mouse.registers.x, mouse.registers.y, wheel};
  auto& queue = mouse.queue;
  const bool crowded = queue.size() >= kQueueLength / 2;
  // A crowded queue holds at least 128 events, so back() has an element to look at.
  if (kind == MouseEventKind::Moved && crowded && queue.back().kind == MouseEventKind::Moved) {
    queue.back() = event;
    return;
  }
  if (queue.size() >= kQueueLength) queue.pop_front();
  queue.push_back(event);
}

// The upper bound stays at 0 or more even for a size of 0, because std::clamp needs ordered
// bounds.
int16_t Clamp(int value, int size) { return static_cast<int16_t>(std::clamp(value, 0, std::max(size - 1, 0))); }

}  // namespace

bool MouseReset(uint8_t* buttons) {
  // Position and buttons survive a reset: with a held button forgotten, its release would look
  // like no change and queue nothing.
  mouse.left_presses = 0;
  mouse.queue.clear();
  if (buttons != nullptr) *buttons = 2;
  return true;
}

MouseRegisters MouseStatus() {
  const MouseRegisters status = mouse.registers;
  mouse.registers.wheel = 0;
  return status;
}

uint16_t MousePressCount(uint16_t button) {
  if (button != kMouseLeftButton) return 0;
  const uint16_t count = mouse.left_presses;
  mouse.left_presses = 0;
  return count;
}

std::optional<MouseEvent> MouseReadEvent() {
  if (mouse.queue.empty()) return std::nullopt;
  const MouseEvent event = mouse.queue.front();
  mouse.queue.pop_front();
  return event;
}

bool MouseEventWaiting() { return !mouse.queue.empty(); }

void MouseDiscardEvents() { mouse.queue.clear(); }

void HostMouseAt(int x, int y) {
  const render::DisplayLayout layout = render::CurrentLayout();
  int16_t driver_x = Clamp(x, layout.width);
  int16_t driver_y = Clamp(y, layout.height);
  if (layout.mode == render::DisplayMode::Text && layout.width > 0 && layout.height > 0) {
    // Dividing before scaling snaps to the cell's left edge: x 325 of 640 pixels with 80 columns
    // gives cell 40, driver x 320.
    driver_x = static_cast<int16_t>(Clamp(x * layout.columns / layout.width, layout.columns) * kTextUnitsPerCell);
    driver_y = static_cast<int16_t>(Clamp(y * layout.rows / layout.height, layout.rows) * kTextUnitsPerCell);
  }
  // In text mode, movement within one cell ends here without an event.
  if (driver_x == mouse.registers.x && driver_y == mouse.registers.y) return;
  mouse.registers.x = driver_x;
  mouse.registers.y = driver_y;
  Queue(MouseEventKind::Moved, 0);
}

void HostMouseButton(bool left_down) {
  const bool was_down = (mouse.registers.buttons & kMouseLeftButton) != 0;
  if (left_down == was_down) return;
  mouse.registers.buttons = static_cast<uint16_t>(mouse.registers.buttons ^ kMouseLeftButton);
  if (left_down) ++mouse.left_presses;
  Queue(left_down ? MouseEventKind::LeftPressed : MouseEventKind::LeftReleased, 0);
}

void HostMouseWheel(int steps) {
  if (steps == 0) return;
  // The counter saturates, while the event keeps the full step count.
  mouse.registers.wheel = static_cast<int8_t>(std::clamp(mouse.registers.wheel + steps, -128, 127));
  Queue(MouseEventKind::Wheel, steps);
}

void ResetMouse() { mouse = MouseState{}; }

}  // namespace platform
