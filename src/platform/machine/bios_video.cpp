/*
 * Carries out the mode, cursor, palette and scroll services on the emulated PC's memory and
 * adapter registers. Mode number, cursor position and cursor shape are kept in absolute memory and
 * read back from there. The stored mode also decides which segment holds the text, so a mode set
 * has to store it before it clears the cells. Scrolling moves whole cells, words with the
 * attribute in the high byte and the character in the low byte.
 */
#include "platform/machine/bios_video.h"

#include <algorithm>

#include "platform/machine/cga.h"
#include "platform/machine/display_adapter.h"
#include "platform/machine/ega.h"
#include "platform/machine/graphics_text_cells.h"
#include "platform/machine/hercules.h"
#include "platform/machine/memory.h"
#include "platform/machine/olivetti.h"

namespace platform {
namespace {

// A space (20h) in attribute 07h, light grey on black.
constexpr uint16_t kBlankCell = 0x0720;
// CGA mode register values: 80-column text, 320 x 200 graphics, 640-pixel graphics.
constexpr uint8_t kCgaModeText = 0x29;
constexpr uint8_t kCgaModeGraphics = 0x2A;
constexpr uint8_t kCgaModeHighResolution = 0x1E;

// Column and row count from 0 and are not checked. Column 5 of row 2 is cell 165, so its offset is
// 330.
FarPtr CellAddress(int column, int row) {
  return FarPtr{BiosTextSegment(), static_cast<uint16_t>((row * kTextColumns + column) * 2)};
}

void ClearTextMemory(uint16_t segment) {
  for (uint16_t i = 0; i < kTextColumns * kTextRows; ++i) {
    PokeWord(FarPtr{segment, static_cast<uint16_t>(i * 2)}, kBlankCell);
  }
}

void BlankRow(int row, int left, int right, uint8_t attribute) {
  for (int c = left; c <= right; ++c) PokeWord(CellAddress(c, row), uint16_t(attribute << 8 | ' '));
}

void CopyRow(int from_row, int to_row, int left, int right) {
  for (int c = left; c <= right; ++c) PokeWord(CellAddress(c, to_row), PeekWord(CellAddress(c, from_row)));
}

// All four edges are inclusive and count from 0.
struct Rect {
  int top, left, bottom, right;
};

// Limits the edges from above only, as unsigned arguments cannot be negative: a bottom of 255
// becomes 24. A rectangle with its edges the wrong way round can still come out, and the scroll
// functions return early on it.
Rect ClampRect(uint8_t top, uint8_t left, uint8_t bottom, uint8_t right) {
  return Rect{std::min<int>(top, kTextRows - 1), std::min<int>(left, kTextColumns - 1),
              std::min<int>(bottom, kTextRows - 1), std::min<int>(right, kTextColumns - 1)};
}

}  // namespace

uint16_t BiosTextSegment() {
  return PeekAbsolute(kVideoModeAddress) == kModeMonoText ? kMonoTextSegment : kColourTextSegment;
}

void BiosSetVideoMode(uint8_t mode) {
  // Bit 7 is a request and not part of the mode number: 83h stores mode 03h and leaves the old
  // text in place.
  const bool keep_memory = (mode & kModeKeepMemory) != 0;
  mode &= static_cast<uint8_t>(~kModeKeepMemory);
  // Must come before the clearing below, because BiosTextSegment reads this byte to choose the
  // segment.
  PokeAbsolute(kVideoModeAddress, mode);
  switch (mode) {
    case kModeCga320x200:
      cga::SetMode(kCgaModeGraphics);
      if (!keep_memory) FillBytes(FarPtr{cga::kGraphicsSegment, 0}, 0, cga::kMemoryBytes);
      break;
    case kModeEga640x350:
    case kModeVga640x480: ega::SetGraphicsMode(keep_memory); break;
    case kModeOlivetti640x400:
      cga::SetMode(kCgaModeHighResolution);
      if (!keep_memory) FillBytes(FarPtr{olivetti::kGraphicsSegment, 0}, 0, olivetti::kMemoryBytes);
      break;
    case kModeMonoText:
      hercules::SetTextMode();
      if (!keep_memory) ClearTextMemory(BiosTextSegment());
      break;
    default:
      // Modes 00h to 03h all become 80-column text.
      if (mode > kModeColourText) break;  // no other modes exist here
      cga::SetMode(kCgaModeText);
      if (!keep_memory) ClearTextMemory(BiosTextSegment());
      break;
  }
  ClearGraphicsGlyphs();
  BiosSetCursorPosition(0, 0);
  // The underline cursor: the last two lines of an 8-line cell, else the two
  // above the cell's last line.
  const int cell_height = TextCellOf(CurrentDisplayAdapter()).height;
  const int end_line = cell_height <= 8 ? cell_height - 1 : cell_height - 2;
  BiosSetCursorShape(static_cast<uint8_t>(end_line - 1), static_cast<uint8_t>(end_line));
  MarkVideoChanged();
}

uint8_t BiosCurrentVideoMode() { return PeekAbsolute(kVideoModeAddress); }

void BiosSetCursorShape(uint8_t start_line, uint8_t end_line) {
  // The end line goes in the lower byte and the start line in the one above it; BiosCursorShape
  // reads them back in the same order.
  PokeAbsolute(kCursorShapeAddress, end_line);
  PokeAbsolute(kCursorShapeAddress + 1, start_line);
  MarkVideoChanged();
}

CursorShape BiosCursorShape() {
  return CursorShape{PeekAbsolute(kCursorShapeAddress + 1), PeekAbsolute(kCursorShapeAddress)};
}

void BiosSetCursorPosition(uint8_t column, uint8_t row) {
  PokeAbsolute(kCursorPositionAddress, column);
  PokeAbsolute(kCursorPositionAddress + 1, row);
  MarkVideoChanged();
}

void BiosSetPalette(uint8_t palette_id, uint8_t value) {
  // Starts from the present register value so that bits the call does not address survive. After a
  // mode set has left 30h, palette_id 0 with value 4 gives 24h: the palette bit stays, the
  // intensity goes off and the background becomes 4.
  uint8_t select = cga::State().colour_select;
  if (palette_id == 0) {
    select = static_cast<uint8_t>((select & ~(cga::kColourSelectBackground | cga::kColourSelectIntensity)) |
                                  (value & (cga::kColourSelectBackground | cga::kColourSelectIntensity)));
  } else if (palette_id == 1) {
    select =
        static_cast<uint8_t>((select & ~cga::kColourSelectPalette) | ((value & 1) ? cga::kColourSelectPalette : 0));
  } else {
    return;
  }
  cga::WritePort(cga::kColourSelectPort, select);
  MarkVideoChanged();
}

uint8_t BiosCursorColumn() { return PeekAbsolute(kCursorPositionAddress); }
uint8_t BiosCursorRow() { return PeekAbsolute(kCursorPositionAddress + 1); }

void BiosScrollUp(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left, uint8_t bottom, uint8_t right) {
  const Rect r = ClampRect(top, left, bottom, right);
  if (r.top > r.bottom || r.left > r.right) return;
  const int height = r.bottom - r.top + 1;
  // With shift equal to the height the copy loop does not run and every row is blanked. Otherwise,
  // scrolling rows 5 to 9 by 2 copies rows 7 to 9 onto 5 to 7 and blanks 8 and 9.
  const int shift = (lines == 0 || lines >= height) ? height : lines;
  // Goes from the top down, so each row is read before another is copied over it.
  for (int row = r.top; row <= r.bottom - shift; ++row) CopyRow(row + shift, row, r.left, r.right);
  for (int row = r.bottom - shift + 1; row <= r.bottom; ++row) BlankRow(row, r.left, r.right, attribute);
}

void BiosScrollDown(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left, uint8_t bottom, uint8_t right) {
  const Rect r = ClampRect(top, left, bottom, right);
  if (r.top > r.bottom || r.left > r.right) return;
  const int height = r.bottom - r.top + 1;
  const int shift = (lines == 0 || lines >= height) ? height : lines;
  // Goes from the bottom up, since rows move down here; the other direction would copy rows that
  // had already been overwritten.
  for (int row = r.bottom; row >= r.top + shift; --row) CopyRow(row - shift, row, r.left, r.right);
  for (int row = r.top; row < r.top + shift; ++row) BlankRow(row, r.left, r.right, attribute);
}

}  // namespace platform
