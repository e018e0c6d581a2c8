/*
 * Turns emulated video memory and adapter registers into RGB pixels, with one renderer for each
 * memory layout. The CGA, Olivetti and Hercules renderers find a row's start from the interleaved
 * banks and set pixels one by one; the planar one combines four planes through lookup tables and
 * stores eight pixels at a time. Height comes from the picture passed in, and nothing is kept
 * between calls, so each call shows memory and registers as they are at that moment.
 */
#include "platform/render/graphics_modes.h"

#include <algorithm>
#include <cstring>

#include "platform/machine/cga.h"
#include "platform/machine/ega.h"
#include "platform/machine/hercules.h"
#include "platform/machine/memory.h"
#include "platform/machine/olivetti.h"

namespace platform::render {
namespace {

constexpr int kPlanarBytesPerRow = 80;
// A real-mode segment counts 16-byte paragraphs: segment 0xB800 starts at linear address 0xB8000.
constexpr uint32_t kCgaMemoryStart = uint32_t{cga::kGraphicsSegment} << 4;
constexpr uint32_t kOlivettiMemoryStart = uint32_t{olivetti::kGraphicsSegment} << 4;

// One-bit-per-pixel row: bit 7 of the first byte is the leftmost pixel.
void DrawMonoRow(uint32_t row_start, int bytes, int y, Picture& picture) {
  const Rgb on = kColours[kWhite];
  for (int b = 0; b < bytes; ++b) {
    const uint8_t value = PeekAbsolute(row_start + static_cast<uint32_t>(b));
    for (int bit = 0; bit < 8; ++bit) {
      // Clear bits write nothing, so the background is whatever the picture already holds.
      if (value & (0x80 >> bit)) picture.Set(b * 8 + bit, y, on);
    }
  }
}

}  // namespace

HerculesGeometry CurrentHerculesGeometry() {
  const hercules::Registers& registers = hercules::State();
  HerculesGeometry geometry;
  // The register counts units of two bytes: 45 gives 90 bytes, or 720 pixels. The lower limit also
  // keeps the division below from dividing by zero.
  geometry.bytes_per_row = std::clamp(2 * registers.crtc[hercules::kCrtcHorizontalDisplayed], 2, 90);
  geometry.banks = std::clamp(registers.crtc[hercules::kCrtcMaxScanLine] + 1, 1, 4);
  // Limits the rows to those that fit whole in one bank. With 87 rows in each of 4 banks the
  // height is 348.
  const int rows_per_bank = std::min<int>(registers.crtc[hercules::kCrtcVerticalDisplayed],
                                          static_cast<int>(hercules::kBankBytes) / geometry.bytes_per_row);
  geometry.height = std::max(1, rows_per_bank * geometry.banks);
  const uint16_t segment =
      (registers.mode_control & hercules::kModeShowPage1) ? hercules::kPage1Segment : hercules::kPage0Segment;
  geometry.page_start = uint32_t{segment} << 4;
  return geometry;
}

std::array<uint8_t, 4> CgaPaletteColours(uint8_t colour_select) {
  // The result is indexed by the two-bit pixel value. Intensity raises entries 1 to 3 only: with
  // both bits set they are 11, 13 and 15, with neither 2, 4 and 6. Entry 0 comes from the
  // register's background bits.
  const bool cyan_magenta_white = (colour_select & cga::kColourSelectPalette) != 0;
  const uint8_t intensity = (colour_select & cga::kColourSelectIntensity) ? 8 : 0;
  const std::array<uint8_t, 3> base =
      cyan_magenta_white ? std::array<uint8_t, 3>{3, 5, 7} : std::array<uint8_t, 3>{2, 4, 6};
  return {static_cast<uint8_t>(colour_select & cga::kColourSelectBackground), static_cast<uint8_t>(base[0] + intensity),
          static_cast<uint8_t>(base[1] + intensity), static_cast<uint8_t>(base[2] + intensity)};
}

// Each plane byte spread to eight bytes, the leftmost pixel's bit in byte 0,
// so that one OR of four shifted words yields eight colour numbers at once.
constexpr std::array<uint64_t, 256> kSpreadBits = [] {
  std::array<uint64_t, 256> table{};
  for (int value = 0; value < 256; ++value) {
    for (int bit = 0; bit < 8; ++bit) {
      // For example, 0x81 sets the lowest bit of byte 0 and of byte 7, the two outer pixels.
      if (value & (0x80 >> bit)) table[static_cast<size_t>(value)] |= uint64_t{1} << (8 * bit);
    }
  }
  return table;
}();

// Two pixels of the sixteen colours (the left one in the low four bits of the
// index) as six bytes of red, green and blue and two spare bytes that the
// next store overwrites: one eight-byte store per two pixels.
constexpr std::array<std::array<uint8_t, 8>, 256> kPixelPairs = [] {
  std::array<std::array<uint8_t, 8>, 256> pairs{};
  for (size_t i = 0; i < pairs.size(); ++i) {
    const Rgb& left = kColours[i & 0x0F];
    const Rgb& right = kColours[i >> 4];
    pairs[i] = {left.red, left.green, left.blue, right.red, right.green, right.blue, 0, 0};
  }
  return pairs;
}();

// Eight pixels of colour numbers (one a byte) from `pixel` on; `last` keeps
// the stores inside the picture's end when fewer than 26 bytes are left.
void PutEightPixels(uint64_t colours, uint8_t* pixel, bool last) {
  // Packs neighbouring pixels into one table index in each 16-bit lane, the left one low: colour
  // bytes 1 and 2 (0x0201) become 0x21.
  const uint64_t pairs = (colours & 0x000F000F000F000F) | (colours >> 4 & 0x00F000F000F000F0);
  // The order has to be left to right: each store runs two bytes into the next pair, which then
  // overwrites them.
  for (int pair = 0; pair < 3; ++pair, pixel += 6) {
    std::memcpy(pixel, kPixelPairs[(pairs >> (16 * pair)) & 0xFF].data(), 8);
  }
  if (last) {
    // The fourth pair starts at byte 18, so an eight-byte store would end at 26, two past the 24
    // bytes of these pixels.
    std::memcpy(pixel, kPixelPairs[pairs >> 48 & 0xFF].data(), 6);
  } else {
    std::memcpy(pixel, kPixelPairs[pairs >> 48 & 0xFF].data(), 8);
  }
}

void RenderPlanar(Picture& picture) {
  std::array<const uint8_t*, ega::kPlaneCount> planes{};
  for (int p = 0; p < ega::kPlaneCount; ++p) planes[static_cast<size_t>(p)] = ega::PlaneData(p);
  uint8_t* out = picture.rgb.data();
  // Stops at the end of a plane when the picture asks for more rows than it holds; pixels beyond
  // that stay as they were.
  const int bytes = std::min(kPlanarBytesPerRow * picture.height, static_cast<int>(ega::kPlaneBytes));
  // A narrower picture draws fewer bytes of each row, but rows in memory remain 80 bytes apart.
  const int row_bytes = std::min(kPlanarBytesPerRow, picture.width / 8);
  for (int y = 0; y < picture.height; ++y) {
    uint8_t* pixel = out + static_cast<size_t>(y) * static_cast<size_t>(picture.width) * 3;
    for (int b = 0; b < row_bytes; ++b, pixel += 24) {
      const int offset = y * kPlanarBytesPerRow + b;
      if (offset >= bytes) return;
      // Plane p supplies bit p of the colour number, so a pixel set in planes 0 and 2 gets colour
      // 5. Spread bytes are 0 or 1, and shifts up to 3 never reach the neighbouring byte.
      const uint64_t colours = kSpreadBits[planes[0][offset]] | kSpreadBits[planes[1][offset]] << 1 |
                               kSpreadBits[planes[2][offset]] << 2 | kSpreadBits[planes[3][offset]] << 3;
      PutEightPixels(colours, pixel, static_cast<size_t>(out + picture.rgb.size() - pixel) < 26);
    }
  }
}

void RenderCga4(Picture& picture) {
  const std::array<uint8_t, 4> colours = CgaPaletteColours(cga::State().colour_select);
  for (int y = 0; y < picture.height; ++y) {
    // Even rows lie in the first bank and odd rows in the second: row 5 is row 2 of the second.
    const uint32_t row_start = kCgaMemoryStart + static_cast<uint32_t>(y % 2) * cga::kBankBytes +
                               static_cast<uint32_t>(y / 2 * cga::kBytesPerRow);
    for (int b = 0; b < cga::kBytesPerRow; ++b) {
      const uint8_t value = PeekAbsolute(row_start + static_cast<uint32_t>(b));
      for (int pixel = 0; pixel < 4; ++pixel) {
        // The leftmost pixel is in the top two bits: 0x1B gives 0, 1, 2, 3.
        const int colour = (value >> (6 - 2 * pixel)) & 0x03;
        picture.Set(b * 4 + pixel, y, kColours[colours[static_cast<size_t>(colour)]]);
      }
    }
  }
}

void RenderOlivetti(Picture& picture) {
  for (int y = 0; y < picture.height; ++y) {
    // The remainder picks the bank and the quotient the row within it: with four banks, row 6 is
    // row 1 of bank 2.
    const uint32_t row_start = kOlivettiMemoryStart +
                               static_cast<uint32_t>(y % olivetti::kBanks) * olivetti::kBankBytes +
                               static_cast<uint32_t>(y / olivetti::kBanks * olivetti::kBytesPerRow);
    DrawMonoRow(row_start, olivetti::kBytesPerRow, y, picture);
  }
}

void RenderHercules(Picture& picture) {
  // Read once, so all rows use the same page, width and bank count.
  const HerculesGeometry geometry = CurrentHerculesGeometry();
  for (int y = 0; y < picture.height; ++y) {
    const uint32_t row_start = geometry.page_start + static_cast<uint32_t>(y % geometry.banks) * hercules::kBankBytes +
                               static_cast<uint32_t>(y / geometry.banks * geometry.bytes_per_row);
    DrawMonoRow(row_start, geometry.bytes_per_row, y, picture);
  }
}

}  // namespace platform::render
