// BIOS keyboard services 00h (read), 01h (key waiting) and 02h (shift flags).
#pragma once
#include <cstdint>

namespace platform {

struct BiosKey {
  uint8_t character = 0;
  uint8_t scan = 0;
};

constexpr uint8_t kShiftFlagRight = 0x01;
constexpr uint8_t kShiftFlagLeft = 0x02;

BiosKey BiosReadKey();
bool BiosKeyWaiting();
// Whether a key is waiting, taking one from the host into the buffer if
// there is; the display is not presented (the pacing asks between frames).
bool KeyArrived();
uint8_t BiosShiftFlags();
// Returns once a key is waiting (true) or the mouse has an event to read.
bool WaitKeyOrMouse();
void ResetKeyboard();

}  // namespace platform
