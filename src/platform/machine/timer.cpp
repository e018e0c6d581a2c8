/*
 * A delay first brings the display up to date and then waits on the host; a flag remembers a
 * sounding tone, so that Sound ends it before starting the next.
 */
#include "platform/machine/timer.h"

#include "platform/host.h"
#include "platform/machine/memory.h"
#include "platform/pacing.h"

namespace platform {
namespace {
bool tone_on = false;
}

void PresentIfChanged() {
  ShowPictureSoFar();
  if (TakeVideoChanged()) CurrentHost().Present();
}

void Delay(uint32_t delay_ms) {
  PresentIfChanged();
  CurrentHost().Delay(delay_ms);
}

void Sound(uint32_t frequency_hz) {
  if (tone_on) CurrentHost().ToneOff();
  CurrentHost().ToneOn(frequency_hz);
  tone_on = true;
}

void NoSound() {
  if (!tone_on) return;
  CurrentHost().ToneOff();
  tone_on = false;
}

void ResetTimer() { tone_on = false; }

}  // namespace platform
