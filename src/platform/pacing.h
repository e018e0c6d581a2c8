// Drawing paced as on the machines of the time, while a graphics mode is
// shown. A picture (BeginPicture to EndPicture) is drawn at full speed and
// then shown building up stroke by stroke over about a third of a second,
// whatever it holds; keys waiting cut the build-up short. Other bytes the
// program stores into the shown picture cost a share of a third of a second
// per picture's worth of bytes. Drawing off screen (into memory or the page
// not shown) and the block copies that show a finished picture cost nothing.
// Off unless a host that shows the display switches it on.
#pragma once
#include <cstdint>

namespace platform {

void SetDrawingPaced(bool on);
// Called by the memory for every single byte the program stores at a video address.
void NoteVideoStore(uint32_t linear);
// The same for `count` single bytes stored at linear, linear + 1, ...
void NoteVideoStores(uint32_t linear, uint32_t count);
// The strokes of one picture: stores between these two are shown building up
// after EndPicture, which returns once the picture is shown whole.
void BeginPicture();
void EndPicture();
// The program waits for something: what a picture has drawn so far is shown at once.
void ShowPictureSoFar();
void ResetPacing();

}  // namespace platform
