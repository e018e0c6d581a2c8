// Drawing paced as on the machines of the time: while a graphics mode is
// shown, every byte the program stores into the shown picture costs a share of
// a third of a second per picture's worth of bytes, and the display is shown
// while it builds up. Drawing off screen (into memory or the page not shown)
// and the block copies that show a finished picture cost nothing. Off unless
// a host that shows the display switches it on.
#pragma once
#include <cstdint>

namespace platform {

void SetDrawingPaced(bool on);
// Called by the memory for every single byte the program stores at a video address.
void NoteVideoStore(uint32_t linear);
// The same for `count` single bytes stored at linear, linear + 1, ...
void NoteVideoStores(uint32_t linear, uint32_t count);
void ResetPacing();

}  // namespace platform
