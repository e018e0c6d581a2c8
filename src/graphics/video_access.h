// Access to the graphics memory through VideoSegment and the EGA/VGA write
// protocol (map mask, bit mask, latches), shared by the primitives and the
// glyph routines. While off-screen drawing is active on EGA and VGA the
// planar writes go to the four plane buffers instead.
#pragma once
#include <cstdint>

namespace graphics {

uint8_t ReadVideo(uint16_t offset);  // on EGA/VGA this loads the latches
void WriteVideo(uint16_t offset, uint8_t value);
// WriteVideo of one value at `count` offsets from `offset` on.
void WriteVideoRun(uint16_t offset, uint8_t value, int count);
void SetMapMask(uint8_t planes);

// EGA/VGA: inside `mask` the byte's pixels become `bits` in the planes of
// `colour` and 0 in the other planes; outside `mask` nothing changes. On the
// screen this leaves the map mask at `colour` and the bit mask at `mask`.
void PutPlanarBits(uint16_t offset, uint8_t mask, uint8_t colour, uint8_t bits);
// One bit per pixel: inside `mask` the pixels become `bits`, or 0 when the
// colour is 0.
void PutOneBitBits(uint16_t offset, uint8_t mask, uint8_t colour, uint8_t bits);
// Off-screen drawing on EGA/VGA: one byte of plane buffer p.
uint8_t PlaneBufferByte(int plane, uint16_t offset);
void SetPlaneBufferByte(int plane, uint16_t offset, uint8_t value);
void SetPlaneBufferRun(int plane, uint16_t offset, uint8_t value, int count);
// True while drawing goes to the four plane buffers.
bool PlanarOffscreen();

}  // namespace graphics
