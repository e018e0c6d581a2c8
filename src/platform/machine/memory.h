// The emulated PC's 1 MiB real-mode address space.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace platform {

struct FarPtr {
  uint16_t segment = 0;
  uint16_t offset = 0;
  bool IsNull() const { return segment == 0 && offset == 0; }
  friend bool operator==(FarPtr, FarPtr) = default;
};

constexpr uint32_t kAddressSpaceSize = 0x100000;
constexpr uint16_t kMonoTextSegment = 0xB000;
constexpr uint16_t kColourTextSegment = 0xB800;
constexpr uint16_t kEgaWindowSegment = 0xA000;
// BIOS data area: equipment word, video mode, cursor position and shape.
constexpr uint32_t kEquipmentByteAddress = 0x410;
constexpr uint32_t kVideoModeAddress = 0x449;
constexpr uint32_t kCursorPositionAddress = 0x450;  // column, row of page 0
constexpr uint32_t kCursorShapeAddress = 0x460;     // end line, start line

uint32_t LinearAddress(FarPtr p);
FarPtr AddOffset(FarPtr p, uint32_t bytes);  // normalised: may change the segment

uint8_t PeekByte(FarPtr p);
void PokeByte(FarPtr p, uint8_t value);
// `count` single stores of one value at p, p + 1, ... inside p's segment: the
// same as PokeByte for each, paced alike, in one pass on the EGA window.
void StoreBytes(FarPtr p, uint8_t value, uint32_t count);
uint16_t PeekWord(FarPtr p);
void PokeWord(FarPtr p, uint16_t value);
uint8_t PeekAbsolute(uint32_t linear);
void PokeAbsolute(uint32_t linear, uint8_t value);

// Byte copies between any two addresses; video windows go through their adapters.
void CopyBytes(FarPtr source, FarPtr destination, uint32_t count);
void ReadBlock(FarPtr source, void* destination, uint32_t count);
void WriteBlock(FarPtr destination, const void* source, uint32_t count);
void FillBytes(FarPtr destination, uint8_t value, uint32_t count);

// Records placed in emulated memory (heap blocks) are trivially copyable structs.
template <class T>
T Load(FarPtr p) {
  static_assert(std::is_trivially_copyable_v<T>);
  T value;
  ReadBlock(p, &value, sizeof(T));
  return value;
}
template <class T>
void Store(FarPtr p, const T& value) {
  static_assert(std::is_trivially_copyable_v<T>);
  WriteBlock(p, &value, sizeof(T));
}

// The bytes at B0000h..BFFFFh themselves, whether or not the adapter decodes
// them, for the pacing that shows a picture's earlier states.
uint8_t* VideoRam(uint32_t linear);

// True once after any write to A000h..BFFFFh: the display needs presenting.
bool TakeVideoChanged();
void MarkVideoChanged();

void ResetMemory();

}  // namespace platform
