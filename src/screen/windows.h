// Framed pop-up windows over the screen, nested up to ten deep: opening saves
// the covered cells and makes the inside the text window; closing puts them back.
#pragma once
#include <cstdint>

namespace screen {

constexpr int kMaxWindowDepth = 10;

struct FrameRect {
  uint8_t left, top, right, bottom;
};

// The window's inside, on the whole screen; the frame lies one cell outside.
void OpenWindow(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom);
void CloseWindow();
// False when the last OpenWindow found no memory: nothing was opened, and the
// caller writes nothing into it (its CloseWindow only clears the failure).
bool LastWindowOpened();
void DrawFrame(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom);
int WindowDepth();
void ResetWindows();

}  // namespace screen
