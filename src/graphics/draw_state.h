// The drawing state of graphics mode that every drawing routine and the text
// layer share: the drawing colour and its stack, the EGA/VGA plane registers
// (map mask, bit mask, read map select), kept picture copies and off-screen
// drawing.
#pragma once
#include <cstdint>

namespace graphics {

constexpr int kDrawColourStackSize = 11;
constexpr int kMaxPlanes = 4;

extern uint8_t DrawColour;
extern bool OffscreenActive;

// On EGA and VGA also the map mask (the planes written) and the read map
// select (the lowest of them).
void SetDrawColour(uint8_t colour);
void PushDrawColour(uint8_t colour);
void PopDrawColour();
// EGA/VGA only: graphics controller bit mask and read map select.
void SetBitMask(uint8_t mask);
void SelectReadPlane(uint8_t plane);

// A kept copy of the graphics screen: the caller releases it through its own heap mark.
bool AllocPictureCopy();
void SavePictureCopy();
void RestorePictureCopy();
// Drawing goes to buffers until the end shows them at once; without memory
// for the buffers drawing simply stays on the screen.
void BeginOffscreenDrawing();
void EndOffscreenDrawing();
// The segment of off-screen plane buffer p.
uint16_t OffscreenPlaneSegment(int plane);

void ResetDrawState();

}  // namespace graphics
