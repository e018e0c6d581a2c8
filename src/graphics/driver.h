// The display adapter of the run and its graphics geometry, the font of
// graphics-mode text, the flag of a failed allocation, and the driver's start-up.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace graphics {

enum class AdapterKind : uint8_t {
  Ega = 3,
  Hercules = 7,
  Olivetti = 8,
  Vga = 9,
  CgaMedium = 11,  // CGA 320 x 200, four colours
};

// Driver numbers of the adapter selection; the detection reports the same
// numbers (2 MCGA, 4 EGA with 64 KB, ... have no table row).
constexpr int16_t kKindCga = 1;  // turned into kind 11 before anything uses it

using GlyphRoutine = void (*)(uint8_t code);
using CellGlyphRoutine = void (*)(uint8_t code, uint8_t attribute);
using PixelRoutine = void (*)(int16_t x, int16_t y);

// The graphics facts of one adapter; one row per kind.
struct DisplayGeometryRecord {
  uint16_t MaxX = 0;
  uint16_t MaxY = 0;
  uint8_t UnitPixelsX = 0;
  uint8_t UnitPixelsY = 0;
  double AspectRatio = 1.0;
  // Where every drawing routine writes; off-screen drawing replaces it for a while.
  uint16_t VideoSegment = 0;
  uint16_t PlaneSize = 0;
  int16_t BlinkCount = 0;
  uint8_t GlyphHeight = 0;
  uint8_t TextRowPitch = 0;
  std::string_view FontFile;
  CellGlyphRoutine DrawGlyphAtCell = nullptr;
  GlyphRoutine DrawGlyphAtPixel = nullptr;
  PixelRoutine PutPixelRaw = nullptr;
};

constexpr int kMaxScanLines = 480;
constexpr size_t kFontBufferBytes = 4096;

// The adapter of this run; VGA until adapter selection sets it at start-up.
extern AdapterKind CurrentAdapter;
// The adapter draws its graphics in two colours (Hercules, Olivetti).
bool HasTwoColourGraphics();
extern DisplayGeometryRecord DisplayGeometry;
// Byte offset of each pixel row inside VideoSegment; filled on entering graphics mode.
extern std::array<uint16_t, kMaxScanLines> ScanLineOffset;
extern std::array<uint8_t, kFontBufferBytes> FontBuffer;
// Set when an allocation failed; callers read and clear it.
extern bool OutOfMemory;
// The colour of text drawn at pixel positions.
extern uint8_t GraphicsTextColour;

// The table row of a kind; none for kinds without support.
std::optional<DisplayGeometryRecord> GeometryOf(int16_t kind);
// Planes of the graphics memory: 4 on EGA and VGA, else 1.
int PlaneCount();
bool IsPlanar();
// Bytes of one pixel row in video memory (80, or 90 on Hercules).
int BytesPerRow();

// The kind named by the first command-line parameter, else the detected
// driver number; ends the program with exit code 1 when detection fails.
int16_t SelectAdapter();
// Reads the font into FontBuffer (blank unless the file has 4096, 3584 or
// 2048 bytes); ends the program with exit code 2 when it cannot be opened.
void LoadFont(std::string_view file_name);

// Start-up of the driver: adapter, geometry, font and clipping; ends the
// program with exit code 1 or 2 when no usable adapter or font exists. The
// text screen starts after it (screen::StartTextScreen).
void StartGraphicsDriver();
// Back to the state before start-up: VGA and its geometry (for tests).
void ResetGraphicsDriver();

}  // namespace graphics
