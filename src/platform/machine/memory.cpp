#include "platform/machine/memory.h"

#include <array>

#include "platform/machine/display_adapter.h"
#include "platform/machine/ega.h"
#include "platform/machine/hercules.h"
#include "platform/pacing.h"

namespace platform {
namespace {

std::array<uint8_t, kAddressSpaceSize> ram{};
bool video_changed = true;

constexpr uint32_t kVideoStart = 0xA0000;
constexpr uint32_t kEgaWindowEnd = 0xB0000;
constexpr uint32_t kHerculesPage1Start = 0xB8000;
constexpr uint32_t kVideoEnd = 0xC0000;

bool IsVideo(uint32_t linear) { return linear >= kVideoStart && linear < kVideoEnd; }

// A range of ordinary memory that neither wraps nor touches the video windows.
bool IsPlainRange(uint32_t base, uint32_t count) {
  if (count > kAddressSpaceSize - base) return false;
  const uint32_t end = base + count;
  return end <= kVideoStart || base >= kVideoEnd;
}

// B800h on a Hercules card answers only while the configuration enables page 1.
bool Decoded(uint32_t linear) {
  return linear < kHerculesPage1Start || CurrentDisplayAdapter() != DisplayAdapter::Hercules || hercules::Page1Mapped();
}

uint8_t PeekVideo(uint32_t linear) {
  if (linear < kEgaWindowEnd) return ega::ReadWindow(static_cast<uint16_t>(linear - kVideoStart));
  return Decoded(linear) ? ram[linear] : 0xFF;
}

void PokeVideo(uint32_t linear, uint8_t value) {
  if (linear < kEgaWindowEnd) {
    ega::WriteWindow(static_cast<uint16_t>(linear - kVideoStart), value);
  } else if (Decoded(linear)) {
    ram[linear] = value;
  } else {
    return;
  }
  video_changed = true;
}

}  // namespace

uint32_t LinearAddress(FarPtr p) { return ((uint32_t{p.segment} << 4) + p.offset) & (kAddressSpaceSize - 1); }

FarPtr AddOffset(FarPtr p, uint32_t bytes) {
  const uint32_t linear = LinearAddress(p) + bytes;
  return FarPtr{static_cast<uint16_t>((linear >> 4) & 0xFFFF), static_cast<uint16_t>(linear & 0xF)};
}

uint8_t PeekAbsolute(uint32_t linear) {
  linear &= kAddressSpaceSize - 1;
  return IsVideo(linear) ? PeekVideo(linear) : ram[linear];
}

void PokeAbsolute(uint32_t linear, uint8_t value) {
  linear &= kAddressSpaceSize - 1;
  if (IsVideo(linear)) {
    PokeVideo(linear, value);
  } else {
    ram[linear] = value;
  }
}

uint8_t PeekByte(FarPtr p) { return PeekAbsolute(LinearAddress(p)); }
// A single store is the program drawing; block copies and fills are not paced.
void PokeByte(FarPtr p, uint8_t value) {
  const uint32_t linear = LinearAddress(p);
  PokeAbsolute(linear, value);
  if (IsVideo(linear)) NoteVideoStore(linear);
}

// A range of video memory that lies inside one of the windows: the EGA
// window at A000h, or one side of B800h (which decides whether it is decoded).
bool InOneVideoWindow(uint32_t base, uint32_t count) {
  if (base < kVideoStart || count == 0 || count > kVideoEnd - base) return false;
  const uint32_t last = base + count - 1;
  if (base < kEgaWindowEnd) return last < kEgaWindowEnd;
  return (base < kHerculesPage1Start) == (last < kHerculesPage1Start);
}

void StoreBytes(FarPtr p, uint8_t value, uint32_t count) {
  const uint32_t linear = LinearAddress(p);
  const bool in_segment = p.offset + count <= 0x10000;
  if (in_segment && IsPlainRange(linear, count)) {
    std::memset(&ram[linear], value, count);
    return;
  }
  if (!in_segment || !InOneVideoWindow(linear, count)) {
    for (uint32_t i = 0; i < count; ++i) PokeByte(FarPtr{p.segment, static_cast<uint16_t>(p.offset + i)}, value);
    return;
  }
  if (linear < kEgaWindowEnd) {
    ega::WriteWindowRun(static_cast<uint16_t>(linear - kVideoStart), value, count);
  } else if (Decoded(linear)) {
    std::memset(&ram[linear], value, count);
  }
  // Stores nobody answers change nothing, as in PokeVideo, but still take their time.
  if (linear < kEgaWindowEnd || Decoded(linear)) video_changed = true;
  NoteVideoStores(linear, count);
}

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

// Byte by byte in ascending order, as a string move does, so an overlapping
// copy repeats its first bytes; video goes through its adapter.
void CopyBytes(FarPtr source, FarPtr destination, uint32_t count) {
  const uint32_t from = LinearAddress(source);
  const uint32_t to = LinearAddress(destination);
  if (IsPlainRange(from, count) && IsPlainRange(to, count) && (to + count <= from || from + count <= to)) {
    std::memcpy(&ram[to], &ram[from], count);
    return;
  }
  for (uint32_t i = 0; i < count; ++i) PokeAbsolute(to + i, PeekAbsolute(from + i));
}

void ReadBlock(FarPtr source, void* destination, uint32_t count) {
  auto* out = static_cast<uint8_t*>(destination);
  const uint32_t base = LinearAddress(source);
  if (IsPlainRange(base, count)) {
    std::memcpy(out, &ram[base], count);
    return;
  }
  for (uint32_t i = 0; i < count; ++i) out[i] = PeekAbsolute(base + i);
}

void WriteBlock(FarPtr destination, const void* source, uint32_t count) {
  const auto* in = static_cast<const uint8_t*>(source);
  const uint32_t base = LinearAddress(destination);
  if (IsPlainRange(base, count)) {
    std::memcpy(&ram[base], in, count);
    return;
  }
  for (uint32_t i = 0; i < count; ++i) PokeAbsolute(base + i, in[i]);
}

void FillBytes(FarPtr destination, uint8_t value, uint32_t count) {
  const uint32_t base = LinearAddress(destination);
  if (IsPlainRange(base, count)) {
    std::memset(&ram[base], value, count);
    return;
  }
  for (uint32_t i = 0; i < count; ++i) PokeAbsolute(base + i, value);
}

uint8_t* VideoRam(uint32_t linear) { return &ram[linear & (kAddressSpaceSize - 1)]; }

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
