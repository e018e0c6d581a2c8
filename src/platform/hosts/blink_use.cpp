/*
 * Finds which blinking parts a text display has from its cursor and the attribute bytes in video
 * memory, then compares blink phases on those parts alone.
 */
#include "platform/hosts/blink_use.h"

#include "platform/machine/memory.h"

namespace platform {

BlinkUse BlinkUseOf(const render::DisplayLayout& layout) {
  BlinkUse use;
  if (layout.mode != render::DisplayMode::Text) return use;
  use.cursor = render::CurrentTextCursor(layout).visible;
  // Each cell is a character byte followed by its attribute: segment 0xB800 gives 0xB8001 for the
  // first cell, then 0xB8003.
  const uint32_t attributes = (uint32_t{layout.text_segment} << 4) + 1;
  for (int cell = 0; cell < layout.columns * layout.rows && !use.characters; ++cell) {
    use.characters = (PeekAbsolute(attributes + 2 * static_cast<uint32_t>(cell)) & 0x80) != 0;
  }
  return use;
}

bool PhaseDiffers(BlinkUse use, render::BlinkPhase a, render::BlinkPhase b) {
  return (use.cursor && a.cursor_on != b.cursor_on) || (use.characters && a.characters_on != b.characters_on);
}

uint64_t MsUntilPhaseDiffers(BlinkUse use, render::BlinkPhase drawn, uint64_t now_ms, uint64_t limit_ms) {
  uint64_t ms = 0;
  while (ms < limit_ms && !PhaseDiffers(use, render::BlinkPhaseAt(now_ms + ms), drawn)) ++ms;
  return ms;
}

}  // namespace platform
