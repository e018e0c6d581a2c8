// A drawing of printed shapes as an SVG document: white paper of the given
// size, lines, fills and text as vectors, so that office programs take it
// as a picture that stays sharp at any size.
#pragma once
#include <string>
#include <vector>

#include "platform/printer/page_layout.h"

namespace platform {

std::string DrawingAsSvg(const std::vector<PrintedShape>& shapes, float width_pt, float height_pt,
                         const std::string& title);

}  // namespace platform
