#include "platform/machine/memory.h"

#include <array>

namespace platform {
namespace {

std::array<uint8_t, kAddressSpaceSize> ram{};
bool video_changed = true;

constexpr uint32_t kVideoStart = 0xA0000;
constexpr uint32_t kVideoEnd = 0xC0000;

bool IsVideo(uint32_t linear) { return linear >= kVideoStart && linear < kVideoEnd; }

}  // namespace

uint32_t LinearAddress(FarPtr p) {
  return ((uint32_t{p.segment} << 4) + p.offset) & (kAddressSpaceSize - 1);
}

FarPtr AddOffset(FarPtr p, uint32_t bytes) {
  const uint32_t linear = LinearAddress(p) + bytes;
  return FarPtr{static_cast<uint16_t>((linear >> 4) & 0xFFFF), static_cast<uint16_t>(linear & 0xF)};
}

uint8_t PeekAbsolute(uint32_t linear) { return ram[linear & (kAddressSpaceSize - 1)]; }

void PokeAbsolute(uint32_t linear, uint8_t value) {
  linear &= kAddressSpaceSize - 1;
  if (IsVideo(linear)) video_changed = true;
  ram[linear] = value;
}

uint8_t PeekByte(FarPtr p) { return PeekAbsolute(LinearAddress(p)); }
void PokeByte(FarPtr p, uint8_t value) { PokeAbsolute(LinearAddress(p), value); }

uint16_t PeekWord(FarPtr p) {
  FarPtr high = p;
  ++high.offset;  // wraps inside the segment as on the 8086
  return static_cast<uint16_t>(PeekByte(p) | (PeekByte(high) << 8));
}

void PokeWord(FarPtr p, uint16_t value) {
  FarPtr high = p;
  ++high.offset;
  PokeByte(p, static_cast<uint8_t>(value & 0xFF));
  PokeByte(high, static_cast<uint8_t>(value >> 8));
}

void CopyBytes(FarPtr source, FarPtr destination, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    PokeAbsolute(LinearAddress(destination) + i, PeekAbsolute(LinearAddress(source) + i));
  }
}

void ReadBlock(FarPtr source, void* destination, uint32_t count) {
  auto* out = static_cast<uint8_t*>(destination);
  const uint32_t base = LinearAddress(source);
  for (uint32_t i = 0; i < count; ++i) out[i] = PeekAbsolute(base + i);
}

void WriteBlock(FarPtr destination, const void* source, uint32_t count) {
  const auto* in = static_cast<const uint8_t*>(source);
  const uint32_t base = LinearAddress(destination);
  for (uint32_t i = 0; i < count; ++i) PokeAbsolute(base + i, in[i]);
}

void FillBytes(FarPtr destination, uint8_t value, uint32_t count) {
  const uint32_t base = LinearAddress(destination);
  for (uint32_t i = 0; i < count; ++i) PokeAbsolute(base + i, value);
}

bool TakeVideoChanged() {
  const bool changed = video_changed;
  video_changed = false;
  return changed;
}

void MarkVideoChanged() { video_changed = true; }

void ResetMemory() {
  ram.fill(0);
  video_changed = true;
}

}  // namespace platform
