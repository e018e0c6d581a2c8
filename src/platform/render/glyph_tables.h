// The glyphs of the font files, built into the program for the text modes:
// 256 glyphs each, one byte a row, bit 7 the leftmost pixel.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace platform::render {

constexpr std::size_t kGlyphCount = 256;

extern const std::array<uint8_t, kGlyphCount * 16> kGlyphs16;  // data/VGA.FON
extern const std::array<uint8_t, kGlyphCount * 14> kGlyphs14;  // data/Herc.FON
extern const std::array<uint8_t, kGlyphCount * 8> kGlyphs8;    // data/CGAMed.FON, one bit a pixel

}  // namespace platform::render
