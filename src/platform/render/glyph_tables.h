// The glyphs of the font files, built into the program for the text modes:
// 256 glyphs each, one byte a row, bit 7 the leftmost pixel.
#pragma once
#include <array>
#include <cstdint>

namespace platform::render {

extern const std::array<uint8_t, 256 * 16> kGlyphs16;  // data/VGA.FON
extern const std::array<uint8_t, 256 * 14> kGlyphs14;  // data/Herc.FON
extern const std::array<uint8_t, 256 * 8> kGlyphs8;    // data/CGAMed.FON, one bit a pixel

}  // namespace platform::render
