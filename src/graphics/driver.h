// The display adapter facts the rest of the program reads, and the handler the
// heap calls when a request cannot be satisfied.
#pragma once
#include <cstdint>

namespace graphics {

enum class AdapterKind : uint8_t {
  Ega = 3,
  Hercules = 7,
  Olivetti = 8,
  Vga = 9,
  CgaMedium = 11,  // CGA 320 x 200, four colours
};

// The adapter of this run; VGA until adapter selection sets it at start-up.
extern AdapterKind CurrentAdapter;
// Set when an allocation failed; callers read and clear it.
extern bool OutOfMemory;

// Beeps (2000 Hz, 500 ms) once, sets OutOfMemory and makes the whole screen the
// text window; the failed request then returns a null pointer.
void HandleAllocationFailure();
// Start-up of the driver: installs the handler and sets up the text screen;
// ends the program when there is no memory for the text-screen copy.
void StartGraphicsDriver();
void ResetGraphicsDriver();

}  // namespace graphics
