// EGA/VGA planar memory behind the A000h window and the registers the program
// programs: sequencer map mask, graphics controller read map select and bit
// mask. Writes use write mode 0 (no set/reset, no rotation, data replaces);
// every read loads the four latches.
#pragma once
#include <array>
#include <cstdint>

namespace platform::ega {

constexpr uint16_t kSequencerIndexPort = 0x3C4;
constexpr uint16_t kSequencerDataPort = 0x3C5;
constexpr uint16_t kGraphicsIndexPort = 0x3CE;
constexpr uint16_t kGraphicsDataPort = 0x3CF;

constexpr uint8_t kMapMaskIndex = 2;        // sequencer: planes a write reaches
constexpr uint8_t kReadMapSelectIndex = 4;  // graphics controller: plane a read returns
constexpr uint8_t kBitMaskIndex = 8;        // graphics controller: bits a write changes

constexpr int kPlaneCount = 4;
constexpr uint32_t kPlaneBytes = 0x10000;
constexpr int kSequencerRegisters = 5;
constexpr int kGraphicsRegisters = 9;

struct Registers {
  uint8_t sequencer_index = 0;
  std::array<uint8_t, kSequencerRegisters> sequencer{0x03, 0x01, 0x0F, 0x00, 0x06};
  uint8_t graphics_index = 0;
  std::array<uint8_t, kGraphicsRegisters> graphics{0, 0, 0, 0, 0, 0, 0x05, 0x0F, 0xFF};
  std::array<uint8_t, kPlaneCount> latches{};
};

uint8_t ReadPort(uint16_t port);
void WritePort(uint16_t port, uint8_t value);

// A processor access at A000h:offset.
uint8_t ReadWindow(uint16_t offset);
void WriteWindow(uint16_t offset, uint8_t value);
// `count` processor writes of one value at offset, offset + 1, ... (no
// reads between them, so the latches stay): the same as WriteWindow for each.
void WriteWindowRun(uint16_t offset, uint8_t value, uint32_t count);

// What the display shows: one byte of one plane, without touching the latches.
uint8_t PlaneByte(int plane, uint16_t offset);
// All 64 KB of one plane, for the renderer (reading it loads no latches).
const uint8_t* PlaneData(int plane);
// The same, writable, for the pacing that shows a picture's earlier states.
uint8_t* PlaneMemory(int plane);

const Registers& State();
// BIOS mode set: registers to their defaults, planes cleared unless keep_memory.
void SetGraphicsMode(bool keep_memory);
void Reset();

}  // namespace platform::ega
