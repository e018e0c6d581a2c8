// Olivetti (AT&T 6300 type) 640 x 400 monochrome graphics at B800h: rows
// interleave over four banks of 8 KB, 80 bytes a row, bit 7 the leftmost pixel.
#pragma once
#include <cstdint>

namespace platform::olivetti {

constexpr uint16_t kGraphicsSegment = 0xB800;
constexpr uint32_t kBankBytes = 0x2000;
constexpr int kBanks = 4;
constexpr int kBytesPerRow = 80;
constexpr uint32_t kMemoryBytes = 0x8000;
constexpr int kWidth = 640;
constexpr int kHeight = 400;

}  // namespace platform::olivetti
