/*
 * Checks the emulated Hercules adapter: its state after a reset, its two graphics pages, and the
 * registers behind its ports. The configuration register decides which mode bits take effect and
 * whether the second page answers at all, so tests write it before or after the mode register to
 * see both outcomes. A BIOS mode set then has to restore text without touching that configuration.
 * The last test resets the machine with another adapter, where these rules must not apply.
 */
#include "platform/machine/hercules.h"

#include <gtest/gtest.h>

#include "platform/machine/bios_video.h"
#include "platform/machine/machine.h"
#include "platform/machine/memory.h"
#include "platform/machine/ports.h"

namespace {

using platform::FarPtr;
using platform::PeekByte;
using platform::PokeByte;
using platform::PortOut;
namespace hercules = platform::hercules;

platform::MachineOptions WithAdapter(platform::DisplayAdapter adapter) {
  platform::MachineOptions options;
  options.adapter = adapter;
  return options;
}

class HerculesTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::ResetMachine(WithAdapter(platform::DisplayAdapter::Hercules)); }
};

TEST_F(HerculesTest, StartsAsAMonochromeTextDisplay) {
  // Bits 4 and 5 of the BIOS equipment byte, both set, stand for a monochrome display.
  EXPECT_EQ(platform::PeekAbsolute(platform::kEquipmentByteAddress) & 0x30, 0x30);
  EXPECT_EQ(platform::BiosCurrentVideoMode(), platform::kModeMonoText);
  EXPECT_EQ(platform::BiosTextSegment(), platform::kMonoTextSegment);
  EXPECT_FALSE(hercules::GraphicsShown());
}

TEST_F(HerculesTest, SecondPageAnswersOnlyWhileTheConfigurationEnablesIt) {
  const FarPtr page1{hercules::kPage1Segment, 0x1234};
  const FarPtr page0{hercules::kPage0Segment, 0x1234};
  // The second page is not mapped after a reset, so this store is lost and the read below gives
  // 0xFF.
  PokeByte(page1, 0x5A);
  PokeByte(page0, 0x33);
  EXPECT_EQ(PeekByte(page1), 0xFF);  // not decoded
  EXPECT_EQ(PeekByte(page0), 0x33);

  PortOut(hercules::kConfigurationPort, hercules::kConfigAllowGraphics);  // one page
  PokeByte(page1, 0x5A);
  EXPECT_EQ(PeekByte(page1), 0xFF);

  PortOut(hercules::kConfigurationPort, hercules::kConfigAllowGraphics | hercules::kConfigEnablePage1);
  PokeByte(page1, 0x5A);
  EXPECT_EQ(PeekByte(page1), 0x5A);
  EXPECT_EQ(PeekByte(page0), 0x33);  // the pages are separate memory
}

TEST_F(HerculesTest, ConfigurationGatesTheGraphicsAndPageBits) {
  const uint8_t graphics_page1 = hercules::kModeGraphics | hercules::kModeDisplayOn | hercules::kModeShowPage1;
  // Mode control is written just once. The bits that are not allowed yet are held back rather than
  // lost, and they appear as soon as the configuration permits them.
  PortOut(hercules::kModeControlPort, graphics_page1);
  EXPECT_EQ(hercules::State().mode_control, hercules::kModeDisplayOn);
  PortOut(hercules::kConfigurationPort, hercules::kConfigAllowGraphics);
  EXPECT_EQ(hercules::State().mode_control, hercules::kModeGraphics | hercules::kModeDisplayOn);
  PortOut(hercules::kConfigurationPort, hercules::kConfigAllowGraphics | hercules::kConfigEnablePage1);
  EXPECT_EQ(hercules::State().mode_control, graphics_page1);
  EXPECT_TRUE(hercules::GraphicsShown());
}

TEST_F(HerculesTest, CrtcRegistersAreWrittenThroughIndexAndData) {
  const uint8_t table[12] = {0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02, 0x58, 0x58, 0x02, 0x03, 0x00, 0x00};
  for (uint8_t r = 0; r < 12; ++r) {
    PortOut(hercules::kCrtcIndexPort, r);
    PortOut(hercules::kCrtcDataPort, table[r]);
  }
  // Read back in a second loop, so a write that landed in another register shows up as well.
  for (uint8_t r = 0; r < 12; ++r) EXPECT_EQ(hercules::State().crtc[r], table[r]) << int{r};
}

TEST_F(HerculesTest, BiosTextModeRestoresTextButKeepsTheConfiguration) {
  PortOut(hercules::kConfigurationPort, 3);
  PortOut(hercules::kModeControlPort, hercules::kModeGraphics | hercules::kModeDisplayOn);
  // The mode set resets mode control and the CRTC but leaves the configuration alone, so page 1
  // stays mapped afterwards.
  platform::BiosSetVideoMode(platform::kModeMonoText);
  EXPECT_FALSE(hercules::GraphicsShown());
  EXPECT_EQ(hercules::State().mode_control, hercules::kModeText);
  EXPECT_EQ(hercules::State().crtc[hercules::kCrtcMaxScanLine], 0x0D);
  EXPECT_TRUE(hercules::Page1Mapped());
}

TEST(HerculesOnOtherAdapters, ColourTextMemoryStaysOrdinaryMemory) {
  platform::ResetMachine(WithAdapter(platform::DisplayAdapter::Vga));
  // On a Hercules this segment is page 1 and reads 0xFF until it is enabled; here the byte must
  // simply be kept.
  PokeByte(FarPtr{0xB800, 2}, 0x41);
  EXPECT_EQ(PeekByte(FarPtr{0xB800, 2}), 0x41);
}

}  // namespace
