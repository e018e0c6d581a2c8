// Which parts of the blink the shown display has, so that a host that shows
// the display draws again when a blink phase turns only if the display would
// look different.
#pragma once
#include <cstdint>

#include "platform/render/renderer.h"

namespace platform {

struct BlinkUse {
  bool cursor = false;      // the text cursor is shown
  bool characters = false;  // characters with the blink attribute are on the screen
};

BlinkUse BlinkUseOf(const render::DisplayLayout& layout);

// True when the display looks different in phase a than in phase b.
bool PhaseDiffers(BlinkUse use, render::BlinkPhase a, render::BlinkPhase b);

// Milliseconds from now_ms until the display looks different than in the
// phase `drawn` (0 when it does already), at most limit_ms.
uint64_t MsUntilPhaseDiffers(BlinkUse use, render::BlinkPhase drawn, uint64_t now_ms, uint64_t limit_ms);

}  // namespace platform
