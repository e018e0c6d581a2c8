// The window host: an SDL2 window that shows the emulated display, 4:3,
// resizable, the picture filling the largest 4:3 area (sharp scaling, or
// whole factors only), Alt+Enter for full screen,
// F12 and Shift+F12 copy the display to a PNG file and the clipboard; keys
// typed on any layout, tones as a square wave. Closing the window ends the
// program as the exit question answered with "J" does. This header needs
// no SDL: a build without SDL2 has the same functions, which report that no
// window can be opened.
#pragma once
#include <memory>
#include <string>

#include "platform/host.h"
#include "platform/hosts/sdl/picture_scaling.h"

namespace platform::sdl {

// True when a window can be opened on a display. What the probe opens stays
// open for OpenWindowHost.
bool SdlDisplayAvailable();

// The window host, or nullptr with the reason in `error` when no window opens.
// The window appears when the program first shows its display.
std::unique_ptr<Host> OpenWindowHost(std::string& error, ScaleMode mode = ScaleMode::Sharp);

}  // namespace platform::sdl
