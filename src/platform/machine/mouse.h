// A two-button PC mouse and its driver as a DOS program of the time sees it
// (the services of interrupt 33h): reset, position and buttons, button press
// and release counts, the wheel of the later drivers, and the event queue a
// handler installed with service 0Ch would fill. Coordinates are the
// driver's: pixels of the graphics mode, or eight per text cell in a text
// mode. Hosts report the pointer in pixels of the display as rendered
// (platform/render/renderer.h, CurrentLayout) and the driver converts.
#pragma once
#include <cstdint>
#include <optional>

namespace platform {

// Service 03h: BX button bits, CX and DX the position, BH the wheel counter.
struct MouseRegisters {
  uint16_t buttons = 0;  // BX bits 0-2
  int16_t x = 0;         // CX
  int16_t y = 0;         // DX
  int8_t wheel = 0;      // BH: steps since the last read, positive away from the user
};

constexpr uint16_t kMouseLeftButton = 0x01;
constexpr uint16_t kMouseRightButton = 0x02;

// The event mask bits of service 0Ch, one per queued event.
enum class MouseEventKind : uint8_t {
  Moved = 0x01,
  LeftPressed = 0x02,
  LeftReleased = 0x04,
  Wheel = 0x80,
};

struct MouseEvent {
  MouseEventKind kind = MouseEventKind::Moved;
  uint16_t buttons = 0;  // after the event
  int16_t x = 0;
  int16_t y = 0;
  int wheel = 0;  // Wheel: steps, positive away from the user
};

// Service 00h: true and the number of buttons when a mouse is installed.
bool MouseReset(uint8_t* buttons);
MouseRegisters MouseStatus();
// Service 05h: presses of a button since the last call.
uint16_t MousePressCount(uint16_t button);
// The oldest event not yet read.
std::optional<MouseEvent> MouseReadEvent();
bool MouseEventWaiting();
// Events nobody read are forgotten (the program waited for a key only).
void MouseDiscardEvents();

// Hosts: the pointer is at (x, y) in pixels of the rendered display, the
// left button down or up, the wheel turned by `steps`.
void HostMouseAt(int x, int y);
void HostMouseButton(bool left_down);
void HostMouseWheel(int steps);

void ResetMouse();

}  // namespace platform
