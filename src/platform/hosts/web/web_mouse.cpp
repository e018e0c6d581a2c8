// The page's mouse, pen and fingers, handed to the emulated mouse; the page
// calls these (also while the program waits) and then wakes the program.
#include <emscripten.h>

#include "platform/machine/mouse.h"

extern "C" {

// (x, y) in pixels of the picture the canvas shows.
EMSCRIPTEN_KEEPALIVE void WebMouseAt(int x, int y) { platform::HostMouseAt(x, y); }

EMSCRIPTEN_KEEPALIVE void WebMouseButton(int down) { platform::HostMouseButton(down != 0); }

// Steps away from the user (a wheel turned up, fingers spread) count positive.
EMSCRIPTEN_KEEPALIVE void WebMouseWheel(int steps) { platform::HostMouseWheel(steps); }

}  // extern "C"
