/*
 * Reads the text screen cell by cell from video memory and writes it out row by row, the
 * characters as UTF-8 and the attributes in hex.
 */
#include "platform/hosts/headless/screen_dump.h"

#include <cstdio>

#include "platform/cp437.h"
#include "platform/machine/bios_video.h"
#include "platform/machine/memory.h"

namespace platform::headless {
namespace {

uint8_t CellByte(int column, int row, int which) {
  // Two bytes per cell, the character (which = 0) before the attribute (which = 1): with 80
  // columns, column 3 of row 2 has its character at 326 and its attribute at 327.
  const auto offset = static_cast<uint16_t>((row * kTextColumns + column) * 2 + which);
  return PeekByte(FarPtr{BiosTextSegment(), offset});
}

}  // namespace

std::string DumpText() {
  std::string out;
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      AppendUtf8(out, kCp437ToUnicode[CellByte(column, row, 0)]);
    }
    out += '\n';
  }
  return out;
}

std::string DumpAttributes() {
  std::string out;
  char hex[4];
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      std::snprintf(hex, sizeof hex, "%02X", CellByte(column, row, 1));
      if (column > 0) out += ' ';
      out += hex;
    }
    out += '\n';
  }
  return out;
}

}  // namespace platform::headless
