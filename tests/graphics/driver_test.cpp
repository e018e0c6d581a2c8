/*
 * Checks how the graphics driver picks an adapter, what it sets up for it, which font files it
 * accepts and what a failed allocation does. The tests start a machine with chosen parameters,
 * card or heap size, call the driver and then read its global state. Values outside the font and
 * allocation tests come from the real data directory next to the tests, where the driver finds its
 * fonts.
 */
#include "graphics/driver.h"

#include <gtest/gtest.h>

#include "graphics/graphics_fixture.h"
#include "graphics/primitives.h"
#include "platform/machine/dos_files.h"
#include "platform/machine/heap.h"
#include "platform/temp_directory.h"
#include "screen/keyboard.h"
#include "screen/text_screen.h"

namespace {

using graphics::AdapterKind;
using graphics_testing::GraphicsTest;

class DriverTest : public GraphicsTest {};

TEST_F(DriverTest, AdapterSelection) {
  // Case does not matter, but the slash does: cga without it leaves the detected driver in force.
  // /CGAMEDIUM is accepted as /CGAMED, whereas /HERCULES is not taken for /HERC. With no match the
  // detected number is returned unchanged, and /VGA wins over the /EGA behind it.
  const struct {
    std::vector<std::string> parameters;
    int16_t detected;
    int16_t kind;
  } cases[] = {
      {{"/cgamed"}, 9, 11},
      {{"/CGAMEDIUM"}, 9, 11},
      {{"/CGAMed"}, 9, 11},
      {{"/CGA"}, 9, 1},
      {{"/cga"}, 9, 1},
      {{"cga"}, 9, 9},
      {{"cga"}, 3, 3},
      {{"/HERC"}, 9, 7},
      {{"/herc"}, 9, 7},
      {{"/HERCULES"}, 9, 9},
      {{"/Oli"}, 9, 8},
      {{"/ega"}, 7, 3},
      {{"/VGA", "/EGA"}, 3, 9},
      {{"-VGA"}, 8, 8},
      {{}, 7, 7},
      {{}, 2, 2},
      {{""}, 4, 4},
  };
  for (const auto& c : cases) {
    platform::MachineOptions options;
    options.parameters = c.parameters;
    options.detected_driver = c.detected;
    StartMachine("", options);
    EXPECT_EQ(graphics::SelectAdapter(), c.kind)
        << (c.parameters.empty() ? "(none)" : c.parameters.front()) << " detected " << c.detected;
  }
}

TEST_F(DriverTest, StartUpSetsTheAdapterFacts) {
  const struct {
    AdapterKind kind;
    uint16_t max_x, max_y;
    uint16_t blink_count;
    bool monochrome;  // the machine's own text display
  } cases[] = {
      {AdapterKind::Ega, 639, 349, 2500, false},       {AdapterKind::Hercules, 719, 349, 1500, true},
      {AdapterKind::Olivetti, 639, 399, 2500, false},  {AdapterKind::Vga, 639, 479, 2500, false},
      {AdapterKind::CgaMedium, 319, 199, 1500, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.kind));
    StartDriver(c.kind);
    EXPECT_EQ(graphics::CurrentAdapter, c.kind);
    EXPECT_EQ(graphics::DisplayGeometry.MaxX, c.max_x);
    EXPECT_EQ(graphics::DisplayGeometry.MaxY, c.max_y);
    EXPECT_EQ(screen::BlinkCount, c.blink_count);
    // The clip rectangle covers the whole screen from the start, although clipping itself is off.
    EXPECT_EQ(graphics::ClipRect.x_max, c.max_x);
    EXPECT_EQ(graphics::ClipRect.y_max, c.max_y);
    EXPECT_FALSE(graphics::ClippingOn);
    EXPECT_EQ(screen::IsMonochrome, c.monochrome);
    EXPECT_EQ(screen::CurrentAttribute, 0x07);
    EXPECT_FALSE(screen::SavedTextScreen.IsNull());
    // A row in the middle of the letter A is not blank.
    const int glyph_bytes = c.kind == AdapterKind::CgaMedium ? 16 : graphics::DisplayGeometry.GlyphHeight;
    // Glyphs lie one after another by character code. With 16 bytes each, A (65) starts at byte
    // 1040 and the byte tested is 1048.
    EXPECT_NE(graphics::FontBuffer[size_t('A' * glyph_bytes + glyph_bytes / 2)], 0);
  }
}

// SelectAdapter returns 1 for one parameter and 11 for the other, yet starting the driver must end
// in the same adapter and font for both.
TEST_F(DriverTest, CgaAndCgaMediumAreOneAndTheSame) {
  for (const char* parameter : {"/CGA", "/CGAMED"}) {
    platform::MachineOptions options;
    options.parameters = {parameter};
    options.adapter = platform::DisplayAdapter::Cga;
    StartMachine("", options);
    platform::SetDataDirectory(std::string(VEKRAUM_TEST_DIR) + "/../data");
    graphics::StartGraphicsDriver();
    screen::StartTextScreen();
    EXPECT_EQ(graphics::CurrentAdapter, AdapterKind::CgaMedium) << parameter;
    EXPECT_EQ(graphics::DisplayGeometry.FontFile, "CGAMed.FON") << parameter;
  }
}

TEST_F(DriverTest, OnlyFontFilesOfTheThreeSizesAreRead) {
  testing_support::TempDirectory directory;
  // The accepted sizes are 256 glyphs of 16, 14 and 8 bytes. The others are a size in between, one
  // byte too many and an empty file.
  for (const uint32_t size : {4096u, 3584u, 2048u, 4000u, 4097u, 0u}) {
    SCOPED_TRACE(size);
    Start("");
    std::string content(size, '\0');
    // Runs from 1 to 251 and is never 0, so a byte that was read cannot be mistaken for a cleared
    // one.
    for (uint32_t i = 0; i < size; ++i) content[i] = static_cast<char>(i % 251 + 1);
    testing_support::WriteHostFile(directory / "TEST.FON", content);
    platform::SetDataDirectory(directory.path().string());
    graphics::FontBuffer.fill(0xEE);  // what an earlier font left
    graphics::LoadFont("TEST.FON");
    const bool read = size == 4096 || size == 3584 || size == 2048;
    for (uint32_t i = 0; i < graphics::kFontBufferBytes; ++i) {
      // A refused file leaves the whole buffer zero, and a short font clears the rest: after 2048
      // bytes, byte 2048 onwards must be 0 and not the old 0xEE.
      const uint8_t expected = read && i < size ? static_cast<uint8_t>(i % 251 + 1) : 0;
      ASSERT_EQ(graphics::FontBuffer[i], expected) << i;
    }
  }
}

TEST_F(DriverTest, AllocationFailureBeepsOnceAndResetsTheWindow) {
  // The heap is half the size of the block requested below, so both requests fail.
  Start("", 4096);
  // A small window, so that the reset to the full screen can be seen.
  screen::SetTextWindow(10, 10, 20, 20);
  EXPECT_TRUE(platform::Allocate(8192).IsNull());
  EXPECT_TRUE(graphics::OutOfMemory);
  EXPECT_EQ(screen::CurrentTextWindow().left, 1);
  EXPECT_EQ(screen::CurrentTextWindow().bottom, 25);
  EXPECT_TRUE(platform::Allocate(8192).IsNull());
  // Two failures but one beep: the second request fails silently.
  EXPECT_EQ(Host().Beeps(), (std::vector<platform::headless::Beep>{{2000, 500}}));
}

}  // namespace
