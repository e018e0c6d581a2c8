// The mouse, the wheel and touch in the window, handed to the emulated mouse
// in pixels of the display as the window shows it; a pinch turns the wheel.
// The pointer is the system's arrow, hidden while the user types.
#pragma once
#include <SDL_events.h>

#include "platform/hosts/sdl/sdl_paint.h"

namespace platform::sdl {

struct PinchState {
  float distance = 0;  // spread of the fingers not yet turned into wheel steps
};

// True when the event was one of the mouse's, the wheel's or a pinch.
bool TakeMouseEvent(SDL_Window* window, const SDL_Event& event, const WindowPainting& painting, PinchState& pinch);
// A key was pressed: the pointer hides until the mouse moves again.
void HidePointerWhileTyping();

}  // namespace platform::sdl
