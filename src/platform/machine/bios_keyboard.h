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
uint8_t BiosShiftFlags();
void ResetKeyboard();

}  // namespace platform
