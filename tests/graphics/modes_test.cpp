/*
 * Checks the switch between text and graphics modes on the emulated adapters, together with the
 * CGA palette and the picture a headless host writes. The mode tests call StartDriver and then
 * enter and leave graphics mode themselves, looking at the BIOS mode, the display layout and the
 * registers in between. Tests that draw straight away call StartAdapter instead. The picture test
 * goes through a PNG file and compares it with the video memory pixel by pixel.
 */
#include "graphics/modes.h"
#include "graphics/draw_state.h"
#include "graphics/graphics_text.h"

#include <gtest/gtest.h>

#include "graphics/driver.h"
#include "graphics/graphics_fixture.h"
#include "graphics/primitives.h"
#include "platform/host.h"
#include "platform/hosts/headless/png_file.h"
#include "platform/machine/bios_video.h"
#include "platform/machine/cga.h"
#include "platform/machine/hercules.h"
#include "platform/render/graphics_modes.h"
#include "platform/render/renderer.h"
#include "platform/temp_directory.h"
#include "screen/text_screen.h"

namespace {

using graphics::AdapterKind;
using graphics_testing::GraphicsTest;
using graphics_testing::kAdapters;
namespace render = platform::render;

class ModesTest : public GraphicsTest {};

TEST_F(ModesTest, EachAdapterEntersAndLeavesItsGraphicsMode) {
  // Hercules has BIOS mode 7 in both states, so there it is the layout that tells graphics from
  // text.
  const struct {
    AdapterKind kind;
    uint8_t graphics_mode;  // BIOS mode while in graphics (Hercules: none)
    uint8_t text_mode;      // after leaving
    render::DisplayMode shown;
  } cases[] = {
      {AdapterKind::Ega, 0x10, 0x03, render::DisplayMode::Planar},
      {AdapterKind::Vga, 0x12, 0x03, render::DisplayMode::Planar},
      {AdapterKind::Olivetti, 0x40, 0x03, render::DisplayMode::Olivetti},
      {AdapterKind::CgaMedium, 0x04, 0x03, render::DisplayMode::Cga4},
      {AdapterKind::Hercules, 0x07, 0x07, render::DisplayMode::Hercules},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.kind));
    StartDriver(c.kind);
    screen::EnterGraphicsMode();
    EXPECT_EQ(platform::BiosCurrentVideoMode(), c.graphics_mode);
    EXPECT_EQ(render::CurrentLayout().mode, c.shown);
    EXPECT_TRUE(screen::GraphicsActive);
    EXPECT_EQ(graphics::CellCursor.column, 1);
    EXPECT_EQ(graphics::CellCursor.row, 1);
    // This leaves something on the screen for the second entry to clear; (50, 50) lies inside it.
    graphics::SetDrawColour(1);
    graphics::FillRect(0, 0, 100, 100);
    screen::LeaveGraphicsMode();
    EXPECT_FALSE(screen::GraphicsActive);
    EXPECT_EQ(platform::BiosCurrentVideoMode(), c.text_mode);
    EXPECT_EQ(render::CurrentLayout().mode, render::DisplayMode::Text);
    // Text goes to the console again.
    screen::SetTextWindow(1, 1, 80, 25);
    screen::WriteAt(3, 2, "Hallo");
    EXPECT_EQ(Text(3, 2, 5), "Hallo");
    // Five letters from column 3 on leave the cursor in column 8.
    EXPECT_EQ(screen::CursorColumn(), 8);
    // Every entry starts from a cleared screen.
    screen::EnterGraphicsMode();
    EXPECT_EQ(Pixel(50, 50), 0);
    screen::LeaveGraphicsMode();
  }
}

TEST_F(ModesTest, EgaAndVgaReturnToTheTextModeOfTheFirstEntry) {
  for (const AdapterKind kind : {AdapterKind::Ega, AdapterKind::Vga}) {
    StartDriver(kind);
    // Mode 2 is not the 3 seen in the test above, so a fixed return to 3 would show up. The second
    // round checks that entering again still leads back to mode 2.
    platform::BiosSetVideoMode(0x02);
    screen::EnterGraphicsMode();
    screen::LeaveGraphicsMode();
    EXPECT_EQ(platform::BiosCurrentVideoMode(), 0x02);
    screen::EnterGraphicsMode();
    screen::LeaveGraphicsMode();
    EXPECT_EQ(platform::BiosCurrentVideoMode(), 0x02);
    EXPECT_EQ(graphics::SavedVideoMode, 0x02);
  }
}

TEST_F(ModesTest, PlanarEntryAppliesTheDrawingColourAndTextColour) {
  StartDriver(AdapterKind::Vga);
  // The variables are set directly in text mode, so the entry itself has to bring the registers
  // into line. Colour 6 is binary 0110: the map mask enables planes 1 and 2, and the read map is
  // plane 1, the lower of the two. The text colour 3 gives way to 7.
  graphics::DrawColour = 6;
  graphics::GraphicsTextColour = 3;
  screen::EnterGraphicsMode();
  EXPECT_EQ(platform::ega::State().sequencer[platform::ega::kMapMaskIndex], 6);
  EXPECT_EQ(platform::ega::State().graphics[platform::ega::kReadMapSelectIndex], 1);
  EXPECT_EQ(graphics::GraphicsTextColour, 7);
}

TEST_F(ModesTest, HerculesCrtcIsProgrammedFromItsTables) {
  StartDriver(AdapterKind::Hercules);
  screen::EnterGraphicsMode();
  const auto& state = platform::hercules::State();
  // The table is read one entry further on: register 0 against entry 1, register 11 against entry
  // 12.
  for (int r = 0; r < 12; ++r) EXPECT_EQ(state.crtc[size_t(r)], graphics::kHerculesGraphicsTable[size_t(r + 1)]) << r;
  EXPECT_EQ(state.mode_control, 0x0A);
  EXPECT_TRUE(platform::hercules::Page1Mapped());  // the second page for off-screen drawing
  EXPECT_EQ(render::CurrentLayout().width, 720);
  screen::LeaveGraphicsMode();
  EXPECT_FALSE(platform::hercules::GraphicsShown());
  // One entry and one exit make 2 * 100 ms, so a further mode change in this test would alter the
  // sum.
  EXPECT_EQ(Host().NowMs(), 200u);  // 100 ms before each programming
}

TEST_F(ModesTest, CgaShowsBlackLightGreenLightRedAndYellow) {
  StartAdapter(AdapterKind::CgaMedium);
  const std::array<uint8_t, 4> palette2 = {0, 10, 12, 14};
  EXPECT_EQ(render::CgaPaletteColours(platform::cga::State().colour_select), palette2);
  graphics::SetCgaBackground(17);  // mod 16, intensity kept for palette 2
  EXPECT_EQ(render::CgaPaletteColours(platform::cga::State().colour_select), (std::array<uint8_t, 4>{1, 10, 12, 14}));
  // The background is still the 1 set above, so this step depends on the one before. Without
  // intensity the palette gives 3, 5 and 7 in place of 11, 13 and 15.
  graphics::SetCgaPalette(5);  // palette 1: no intensity, background kept
  EXPECT_EQ(render::CgaPaletteColours(platform::cga::State().colour_select), (std::array<uint8_t, 4>{1, 3, 5, 7}));
  // Other adapters leave the colour-select register alone.
  StartAdapter(AdapterKind::Vga);
  // Read after the switch of adapter, so whatever the register holds at this point is what must
  // stay.
  const uint8_t before = platform::cga::State().colour_select;
  graphics::SetCgaBackground(3);
  graphics::SetCgaPalette(1);
  EXPECT_EQ(platform::cga::State().colour_select, before);
}

// The colours a picture of the plane contents shows.
render::Rgb ExpectedColour(int colour) {
  // A pixel value is a colour number on EGA and VGA, an index into the palette on CGA and just lit
  // or dark on the others. CGA value 2, for example, must appear as colour 12.
  switch (graphics::CurrentAdapter) {
    case AdapterKind::Ega:
    case AdapterKind::Vga: return render::kColours[size_t(colour)];
    case AdapterKind::CgaMedium: return render::kColours[std::array<size_t, 4>{0, 10, 12, 14}[size_t(colour)]];
    default: return colour != 0 ? render::kColours[15] : render::kColours[0];
  }
}

TEST_F(ModesTest, HeadlessPictureShowsThePlaneContents) {
  testing_support::TempDirectory directory;
  for (const auto& adapter : kAdapters) {
    SCOPED_TRACE(adapter.name);
    StartAdapter(adapter.kind);
    for (uint8_t colour = 1; colour < 16; ++colour) {
      graphics::SetDrawColour(colour);
      // Bars 11 pixels wide with a gap of one column; the last covers x 180 to 190.
      graphics::FillRect(int16_t(colour * 12), 10, int16_t(colour * 12 + 10), 60);
    }
    graphics::SetDrawColour(14);
    graphics::DrawLine(0, 0, int16_t(Width() - 1), int16_t(Height() - 1));
    screen::PushAttribute(0x1E);
    screen::WriteAt(3, 10, "Bild");
    screen::PopColour();
    const std::string path = (directory / (std::string(adapter.name) + ".png")).string();
    platform::headless::HeadlessOptions options;
    options.png_path = path;
    platform::headless::HeadlessHost host(options);
    platform::InstallHost(&host);
    host.WriteDumps();
    // The fixture's host goes back before the first ASSERT, which may leave the test early, and
    // before the local host is destroyed. Otherwise the installed pointer would dangle.
    platform::InstallHost(&Host());
    render::Picture picture;
    ASSERT_TRUE(platform::headless::ReadPng(path, picture));
    // The picture may be larger than the adapter's screen but not smaller, or the loop would ask
    // for pixels outside it.
    ASSERT_GE(picture.width, Width());
    ASSERT_GE(picture.height, Height());
    // Counting gives one failure for a wrong picture instead of a message per pixel.
    int differences = 0;
    for (int y = 0; y < Height(); ++y) {
      for (int x = 0; x < Width(); ++x) differences += picture.At(x, y) != ExpectedColour(Pixel(x, y));
    }
    EXPECT_EQ(differences, 0);
  }
}

}  // namespace
