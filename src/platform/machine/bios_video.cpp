#include "platform/machine/bios_video.h"

#include <algorithm>

#include "platform/machine/memory.h"

namespace platform {
namespace {

constexpr uint16_t kBlankCell = 0x0720;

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

struct Rect {
  int top, left, bottom, right;
};

Rect ClampRect(uint8_t top, uint8_t left, uint8_t bottom, uint8_t right) {
  return Rect{std::min<int>(top, kTextRows - 1), std::min<int>(left, kTextColumns - 1),
              std::min<int>(bottom, kTextRows - 1), std::min<int>(right, kTextColumns - 1)};
}

}  // namespace

uint16_t BiosTextSegment() {
  return PeekAbsolute(kVideoModeAddress) == kModeMonoText ? kMonoTextSegment : kColourTextSegment;
}

void BiosSetVideoMode(uint8_t mode) {
  PokeAbsolute(kVideoModeAddress, mode & 0x7F);
  if (mode == kModeMonoText || mode <= kModeColourText) {
    if ((mode & 0x80) == 0) ClearTextMemory(BiosTextSegment());
    BiosSetCursorPosition(0, 0);
    if (mode == kModeMonoText) {
      BiosSetCursorShape(11, 12);
    } else {
      BiosSetCursorShape(6, 7);
    }
  }
  MarkVideoChanged();
}

uint8_t BiosCurrentVideoMode() { return PeekAbsolute(kVideoModeAddress); }

void BiosSetCursorShape(uint8_t start_line, uint8_t end_line) {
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

uint8_t BiosCursorColumn() { return PeekAbsolute(kCursorPositionAddress); }
uint8_t BiosCursorRow() { return PeekAbsolute(kCursorPositionAddress + 1); }

void BiosScrollUp(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left, uint8_t bottom,
                  uint8_t right) {
  const Rect r = ClampRect(top, left, bottom, right);
  if (r.top > r.bottom || r.left > r.right) return;
  const int height = r.bottom - r.top + 1;
  const int shift = (lines == 0 || lines >= height) ? height : lines;
  for (int row = r.top; row <= r.bottom - shift; ++row) CopyRow(row + shift, row, r.left, r.right);
  for (int row = r.bottom - shift + 1; row <= r.bottom; ++row) BlankRow(row, r.left, r.right, attribute);
}

void BiosScrollDown(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left, uint8_t bottom,
                    uint8_t right) {
  const Rect r = ClampRect(top, left, bottom, right);
  if (r.top > r.bottom || r.left > r.right) return;
  const int height = r.bottom - r.top + 1;
  const int shift = (lines == 0 || lines >= height) ? height : lines;
  for (int row = r.bottom; row >= r.top + shift; --row) CopyRow(row - shift, row, r.left, r.right);
  for (int row = r.top; row < r.top + shift; ++row) BlankRow(row, r.left, r.right, attribute);
}

}  // namespace platform
