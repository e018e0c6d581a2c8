// The graphics modes: EGA/VGA planes, CGA four colours, Olivetti and Hercules.
#pragma once
#include <array>
#include <cstdint>

#include "platform/render/renderer.h"

namespace platform::render {

// The Hercules picture as its CRT controller is programmed.
struct HerculesGeometry {
  int bytes_per_row = 90;
  int banks = 4;  // rows interleave over this many 8 KB banks
  int height = 348;
  uint32_t page_start = 0;  // linear address of the page shown
};
HerculesGeometry CurrentHerculesGeometry();

// Colours 0-3 of the four-colour mode for a colour select value.
std::array<uint8_t, 4> CgaPaletteColours(uint8_t colour_select);

void RenderPlanar(Picture& picture);
void RenderCga4(Picture& picture);
void RenderOlivetti(Picture& picture);
void RenderHercules(Picture& picture);

}  // namespace platform::render
