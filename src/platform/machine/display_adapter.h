// Which display adapter the emulated PC has, its text-mode character cell, and
// the graphics-adapter detection that reports a driver number.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class DisplayAdapter : uint8_t { Cga, Ega, Vga, Hercules, Olivetti };

// Driver numbers of the detection (0: no adapter detected).
constexpr int16_t kDriverNotDetected = 0;
constexpr int16_t kDriverCga = 1;
constexpr int16_t kDriverMcga = 2;
constexpr int16_t kDriverEga = 3;
constexpr int16_t kDriverEga64 = 4;
constexpr int16_t kDriverEgaMono = 5;
constexpr int16_t kDriverHercules = 7;
constexpr int16_t kDriverOlivetti = 8;
constexpr int16_t kDriverVga = 9;

struct TextCell {
  int width = 8;  // pixels, 9 where the ninth column is generated
  int height = 16;
};

// Set by ResetMachine.
void InitDisplayAdapter(DisplayAdapter adapter, int16_t detected_driver);
DisplayAdapter CurrentDisplayAdapter();
TextCell TextCellOf(DisplayAdapter adapter);

// The graphics-adapter detection: the driver number it reports, or
// kDriverNotDetected when it finds none.
int16_t DetectGraphicsDriver();

// The adapter a run emulates: the one named by the program's first parameter
// ("/EGA", "/HERC", "/cgamed", ... as the program compares it), else the one
// behind the detected driver number (VGA for numbers without an adapter).
DisplayAdapter AdapterForRun(const std::vector<std::string>& program_parameters, int16_t detected_driver);

}  // namespace platform
