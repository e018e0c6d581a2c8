// The one renderer: turns the emulated display (BIOS mode, adapter registers,
// video memory, BIOS cursor) into RGB pixels. Every host shows what it draws.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/machine/display_adapter.h"

namespace platform::render {

struct Rgb {
  uint8_t red = 0, green = 0, blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The 16 colours of the CGA, EGA and VGA default palette.
inline constexpr std::array<Rgb, 16> kColours = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};
constexpr uint8_t kBlack = 0;
constexpr uint8_t kLightGrey = 7;
constexpr uint8_t kWhite = 15;

// Three bytes (red, green, blue) a pixel, rows from the top.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
  Rgb At(int x, int y) const;
  void Set(int x, int y, Rgb colour);
};

enum class DisplayMode : uint8_t {
  Text,      // 80 x 25 cells of the adapter's character cell
  Planar,    // EGA 640 x 350 or VGA 640 x 480, 16 colours
  Cga4,      // 320 x 200, four colours
  Olivetti,  // 640 x 400, white on black
  Hercules,  // 720 x 348 as the CRT controller is programmed, white on black
  Blank,     // no picture (display off or a mode that does not exist here)
};

struct DisplayLayout {
  DisplayMode mode = DisplayMode::Blank;
  int width = 0;  // pixels
  int height = 0;
  // Text mode only:
  int columns = 0;
  int rows = 0;
  TextCell cell;
  uint16_t text_segment = 0;
  bool monochrome = false;  // mode 07h: monochrome attribute rules
};

DisplayLayout CurrentLayout();

// Colours of one text cell as indices into kColours.
struct CellColours {
  uint8_t foreground = kLightGrey;
  uint8_t background = kBlack;
  bool underline = false;
};
CellColours ResolveAttribute(uint8_t attribute, bool monochrome, bool blink_visible);

// The BIOS text cursor: cell from 0 and the cell lines it covers.
struct TextCursor {
  bool visible = false;
  int column = 0;
  int row = 0;
  int first_line = 0;
  int last_line = 0;
};
TextCursor CurrentTextCursor(const DisplayLayout& layout);

// Which half of each blink period is shown; both on for still pictures.
struct BlinkPhase {
  bool cursor_on = true;
  bool characters_on = true;  // characters with the blink attribute
};
BlinkPhase BlinkPhaseAt(uint64_t time_ms);

// Draws the whole display into picture (resized as needed).
void RenderDisplay(Picture& picture, BlinkPhase phase = {});

}  // namespace platform::render
