// Delays and the speaker tone.
#pragma once
#include <cstdint>

namespace platform {

void Delay(uint32_t delay_ms);
void Sound(uint32_t frequency_hz);
void NoSound();
// Shows the display if video memory changed since it was last shown.
void PresentIfChanged();
// The speaker silent, as at power-on.
void ResetTimer();

}  // namespace platform
