/*
 * Checks the pixels that the renderer makes from the emulated machine's video memory and
 * registers, in the text and graphics modes of several adapters. A test resets the machine to an
 * adapter, sets a mode if it needs graphics, stores bytes through memory and ports as a program
 * would, and then renders a picture and compares single pixels with the colour table. The machine
 * is global, so the reset has to come first; a rendered picture is a snapshot and must be taken
 * again after a change.
 */
#include "platform/render/renderer.h"

#include <gtest/gtest.h>

#include "platform/machine/bios_video.h"
#include "platform/machine/ega.h"
#include "platform/machine/hercules.h"
#include "platform/machine/machine.h"
#include "platform/machine/memory.h"
#include "platform/machine/ports.h"

namespace {

using platform::DisplayAdapter;
using platform::FarPtr;
using platform::PokeByte;
using platform::PortOut;
using platform::render::BlinkPhase;
using platform::render::DisplayMode;
using platform::render::kColours;
using platform::render::Picture;
using platform::render::RenderDisplay;
namespace hercules = platform::hercules;

void Reset(DisplayAdapter adapter) {
  platform::MachineOptions options;
  options.adapter = adapter;
  platform::ResetMachine(options);
}

// The default phase shows the cursor; the first flag of BlinkPhase governs the cursor, the second
// the blinking characters.
Picture Render(BlinkPhase phase = {}) {
  Picture picture;
  RenderDisplay(picture, phase);
  return picture;
}

void PutCell(int column, int row, uint8_t character, uint8_t attribute) {
  // Two bytes per cell, character then attribute: column 79 of row 24 is cell 1999, at offsets
  // 3998 and 3999.
  const auto offset = static_cast<uint16_t>((row * 80 + column) * 2);
  PokeByte(FarPtr{platform::BiosTextSegment(), offset}, character);
  PokeByte(FarPtr{platform::BiosTextSegment(), static_cast<uint16_t>(offset + 1)}, attribute);
}

// A start line below the end line (17 after 16) hides the cursor, which could otherwise cover the
// pixels a test looks at.
void HideCursor() { platform::BiosSetCursorShape(17, 16); }

TEST(RenderText, EachAdapterHasItsCellAndPictureSize) {
  const struct {
    DisplayAdapter adapter;
    int cell_width, cell_height;
  } cases[] = {{DisplayAdapter::Vga, 9, 16},
               {DisplayAdapter::Ega, 8, 14},
               {DisplayAdapter::Cga, 8, 8},
               {DisplayAdapter::Hercules, 9, 14},
               {DisplayAdapter::Olivetti, 8, 16}};
  for (const auto& c : cases) {
    Reset(c.adapter);
    HideCursor();
    PutCell(79, 24, 0xDB, 0x0E);  // a yellow block in the last cell
    const Picture picture = Render();
    EXPECT_EQ(picture.width, 80 * c.cell_width) << int(c.adapter);
    EXPECT_EQ(picture.height, 25 * c.cell_height) << int(c.adapter);
    // The monochrome adapter has no yellow: the intensity bit in attribute 0Eh makes the block
    // bright white.
    const auto expected = c.adapter == DisplayAdapter::Hercules ? kColours[15] : kColours[14];
    EXPECT_EQ(picture.At(picture.width - 1, picture.height - 1), expected) << int(c.adapter);
    // The pixel just left of the block belongs to the blank cell before it, so a cell drawn too
    // wide would show here; for VGA that is x = 720 - 9 - 1 = 710.
    EXPECT_EQ(picture.At(picture.width - c.cell_width - 1, picture.height - 1), kColours[0]) << int(c.adapter);
  }
}

TEST(RenderText, NinthColumnRepeatsTheEighthOnlyForLineGraphics) {
  Reset(DisplayAdapter::Vga);
  HideCursor();
  PutCell(0, 0, 0xC4, 0x1F);  // ─ joins its neighbours
  PutCell(1, 0, 0xB3, 0x1F);  // │ is not in C0h-DFh
  PutCell(2, 0, 0xDB, 0x1F);  // █ is
  const Picture picture = Render();
  // Searches for the glyph's line, so the test does not depend on the row the font puts it in.
  int line = 0;
  while (line < 16 && picture.At(0, line) != kColours[15]) ++line;  // the row of ─
  ASSERT_LT(line, 16);
  EXPECT_EQ(picture.At(8, line), kColours[15]);
  // The attribute 1Fh has blue as its background, so a ninth column that is not repeated shows
  // colour 1.
  EXPECT_EQ(picture.At(9 + 8, 0), kColours[1]);
  EXPECT_EQ(picture.At(18 + 8, 0), kColours[15]);
}

TEST(RenderText, BlinkingCharactersVanishInTheOffPhase) {
  Reset(DisplayAdapter::Ega);
  HideCursor();
  // CEh splits into the blink bit 80h, background 4 and foreground 14. In the off phase the block
  // must give way to its red background, not to black.
  PutCell(0, 0, 0xDB, 0xCE);  // blinking yellow on red
  EXPECT_EQ(Render(BlinkPhase{true, true}).At(3, 3), kColours[14]);
  EXPECT_EQ(Render(BlinkPhase{true, false}).At(3, 3), kColours[4]);
}

TEST(RenderText, CursorCoversItsLinesOfTheCellInTheForegroundColour) {
  Reset(DisplayAdapter::Vga);
  PutCell(5, 3, ' ', 0x1E);
  platform::BiosSetCursorPosition(5, 3);
  platform::BiosSetCursorShape(0, 16);  // a full block
  // x = 49 lies inside column 5, and row 3 starts at y = 48. The cell holds a blank, so yellow
  // there can only come from the cursor.
  const int x = 5 * 9 + 4;
  EXPECT_EQ(Render().At(x, 3 * 16), kColours[14]);
  EXPECT_EQ(Render().At(x, 3 * 16 + 15), kColours[14]);
  EXPECT_EQ(Render(BlinkPhase{false, true}).At(x, 3 * 16), kColours[1]);
  platform::BiosSetCursorShape(14, 15);
  EXPECT_EQ(Render().At(x, 3 * 16 + 13), kColours[1]);
  EXPECT_EQ(Render().At(x, 3 * 16 + 14), kColours[14]);
  platform::BiosSetCursorShape(17, 16);  // hidden
  EXPECT_EQ(Render().At(x, 3 * 16 + 15), kColours[1]);
}

TEST(RenderText, MonochromeAttributes) {
  Reset(DisplayAdapter::Hercules);
  HideCursor();
  PutCell(0, 0, ' ', 0x70);   // inverse
  PutCell(1, 0, ' ', 0x01);   // underline
  PutCell(2, 0, 0xDB, 0x07);  // normal
  PutCell(3, 0, 0xDB, 0x0F);  // bright
  PutCell(4, 0, 0xDB, 0x00);  // invisible
  const Picture picture = Render();
  EXPECT_EQ(picture.At(4, 4), kColours[7]);
  EXPECT_EQ(picture.At(9 + 4, 12), kColours[7]);
  EXPECT_EQ(picture.At(9 + 4, 11), kColours[0]);
  EXPECT_EQ(picture.At(18 + 4, 4), kColours[7]);
  EXPECT_EQ(picture.At(27 + 4, 4), kColours[15]);
  EXPECT_EQ(picture.At(36 + 4, 4), kColours[0]);
}

TEST(RenderGraphics, PlanarPixelsTakeTheirColourFromTheFourPlanes) {
  Reset(DisplayAdapter::Vga);
  platform::BiosSetVideoMode(platform::kModeVga640x480);
  // Pixel (9, 2) in colour 5 = planes 0 and 2; pixel (639, 479) colour 8.
  PortOut(platform::ega::kSequencerIndexPort, platform::ega::kMapMaskIndex);
  // Mask 05h opens planes 0 and 2, so one store sets colour bits 1 + 4 = 5.
  PortOut(platform::ega::kSequencerDataPort, 0x05);
  // Byte 1 of row 2 holds pixels 8 to 15 with the leftmost in bit 7, so 40h is pixel 9.
  PokeByte(FarPtr{0xA000, 80 * 2 + 1}, 0x40);
  // The sequencer index still points at the map mask, so a write to the data port is enough.
  PortOut(platform::ega::kSequencerDataPort, 0x08);
  PokeByte(FarPtr{0xA000, 80 * 479 + 79}, 0x01);
  const Picture picture = Render();
  EXPECT_EQ(picture.width, 640);
  EXPECT_EQ(picture.height, 480);
  EXPECT_EQ(picture.At(9, 2), kColours[5]);
  EXPECT_EQ(picture.At(8, 2), kColours[0]);
  EXPECT_EQ(picture.At(639, 479), kColours[8]);
  platform::BiosSetVideoMode(platform::kModeEga640x350);
  // The layout follows the mode by itself, without a picture being rendered.
  EXPECT_EQ(platform::render::CurrentLayout().height, 350);
}

TEST(RenderGraphics, EveryColourShowsAtEveryPixelOfAPlanarByte) {
  Reset(DisplayAdapter::Vga);
  platform::BiosSetVideoMode(platform::kModeVga640x480);
  // Row 3: pixel x in colour (x + x / 8) % 16, so each colour falls on each bit.
  auto colour = [](int x) { return (x + x / 8) % 16; };
  PortOut(platform::ega::kSequencerIndexPort, platform::ega::kMapMaskIndex);
  for (int p = 0; p < 4; ++p) {
    PortOut(platform::ega::kSequencerDataPort, static_cast<uint8_t>(1 << p));
    // 16 bytes give 128 pixels, one for each pairing of 16 colours with 8 bit positions. Bit
    // position i of byte b has colour (9 * b + i) % 16, and as 9 is odd, the 16 bytes bring 16
    // different colours to each position.
    for (int b = 0; b < 16; ++b) {
      uint8_t bits = 0;
      // Takes bit p of each pixel's colour. Pixel 9 has colour 10 (1010b), so its bit is set in
      // planes 1 and 3 only.
      for (int i = 0; i < 8; ++i) bits |= static_cast<uint8_t>(((colour(8 * b + i) >> p) & 1) << (7 - i));
      PokeByte(FarPtr{0xA000, static_cast<uint16_t>(80 * 3 + b)}, bits);
    }
  }
  const Picture picture = Render();
  for (int x = 0; x < 128; ++x) EXPECT_EQ(picture.At(x, 3), kColours[static_cast<size_t>(colour(x))]) << x;
  // The first pixel after the 16 stored bytes, still untouched.
  EXPECT_EQ(picture.At(128, 3), kColours[0]);
}

TEST(RenderGraphics, CgaFourColoursFollowThePaletteAndInterleave) {
  Reset(DisplayAdapter::Cga);
  platform::BiosSetVideoMode(platform::kModeCga320x200);
  platform::BiosSetPalette(1, 2);
  platform::BiosSetPalette(0, 16);                            // palette 2: black, light green, light red, yellow
  // Two bits per pixel, the leftmost in the top pair: 00, 01, 10, 11.
  PokeByte(FarPtr{0xB800, 0}, 0b00011011);                    // row 0: colours 0 1 2 3
  PokeByte(FarPtr{0xB800, 0x2000 + 80 * 2 + 1}, 0b11000000);  // row 5, pixel 4: colour 3
  Picture picture = Render();
  EXPECT_EQ(picture.width, 320);
  EXPECT_EQ(picture.height, 200);
  EXPECT_EQ(picture.At(0, 0), kColours[0]);
  EXPECT_EQ(picture.At(1, 0), kColours[10]);
  EXPECT_EQ(picture.At(2, 0), kColours[12]);
  EXPECT_EQ(picture.At(3, 0), kColours[14]);
  EXPECT_EQ(picture.At(4, 5), kColours[14]);
  // Keeps the 16 and adds colour 1, which replaces black as colour 0 and so shows wherever no
  // pixel is set.
  platform::BiosSetPalette(0, 1 + 16);  // blue background
  picture = Render();
  EXPECT_EQ(picture.At(0, 0), kColours[1]);
}

TEST(RenderGraphics, OlivettiRowsInterleaveOverFourBanks) {
  Reset(DisplayAdapter::Olivetti);
  platform::BiosSetVideoMode(platform::kModeOlivetti640x400);
  PokeByte(FarPtr{0xB800, 3 * 0x2000 + 80 * 99 + 79}, 0x01);  // row 399, pixel 639
  const Picture picture = Render();
  EXPECT_EQ(picture.width, 640);
  EXPECT_EQ(picture.height, 400);
  EXPECT_EQ(picture.At(639, 399), kColours[15]);
  EXPECT_EQ(picture.At(638, 399), kColours[0]);
}

TEST(RenderGraphics, HerculesShowsWhatTheCrtcAndModeControlSay) {
  Reset(DisplayAdapter::Hercules);
  const uint8_t graphics[12] = {0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02, 0x58, 0x58, 0x02, 0x03, 0x00, 0x00};
  PortOut(hercules::kConfigurationPort, hercules::kConfigAllowGraphics);
  PortOut(hercules::kModeControlPort, hercules::kModeGraphics);  // display off while programming
  for (uint8_t r = 0; r < 12; ++r) {
    PortOut(hercules::kCrtcIndexPort, r);
    PortOut(hercules::kCrtcDataPort, graphics[r]);
  }
  // Graphics mode is set but the display-on bit is not, so the layout is blank whatever the CRTC
  // registers hold.
  EXPECT_EQ(platform::render::CurrentLayout().mode, DisplayMode::Blank);
  PortOut(hercules::kModeControlPort, hercules::kModeGraphics | hercules::kModeDisplayOn);
  // Page 1 has to be enabled before the store to B800h below is meant to reach it.
  PortOut(hercules::kConfigurationPort, hercules::kConfigAllowGraphics | hercules::kConfigEnablePage1);
  PokeByte(FarPtr{0xB000, 2 * 0x2000 + 90 * 87 + 89}, 0x01);  // row 350, pixel 719
  PokeByte(FarPtr{0xB800, 0}, 0x80);                          // page 1, pixel (0, 0)
  Picture picture = Render();
  EXPECT_EQ(picture.width, 720);
  EXPECT_EQ(picture.height, 352);
  EXPECT_EQ(picture.At(719, 350), kColours[15]);
  EXPECT_EQ(picture.At(0, 0), kColours[0]);
  // Only the page bit changes: the two pixels swap between lit and black with no further store.
  PortOut(hercules::kModeControlPort, hercules::kModeGraphics | hercules::kModeDisplayOn | hercules::kModeShowPage1);
  picture = Render();
  EXPECT_EQ(picture.At(0, 0), kColours[15]);
  EXPECT_EQ(picture.At(719, 350), kColours[0]);
}

}  // namespace
