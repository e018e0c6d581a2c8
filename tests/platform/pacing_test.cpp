#include "platform/pacing.h"

#include <gtest/gtest.h>

#include "platform/hosts/headless/headless_host.h"
#include "platform/machine/bios_video.h"
#include "platform/machine/hercules.h"
#include "platform/machine/machine.h"
#include "platform/machine/memory.h"
#include "platform/machine/ports.h"

namespace {

using platform::DisplayAdapter;
using platform::FarPtr;
namespace hercules = platform::hercules;

// The Hercules 720 x 348 graphics registers.
constexpr std::array<uint8_t, 12> kHerculesGraphicsCrtc = {0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02,
                                                           0x57, 0x57, 0x02, 0x03, 0x00, 0x00};

class PacingTest : public ::testing::Test {
 protected:
  void Start(DisplayAdapter adapter, uint8_t mode) {
    host_ = std::make_unique<platform::headless::HeadlessHost>(platform::headless::HeadlessOptions{});
    presents_ = 0;
    host_->SetOnPresent([this] { ++presents_; });
    platform::InstallHost(host_.get());
    platform::MachineOptions options;
    options.adapter = adapter;
    platform::ResetMachine(options);
    platform::BiosSetVideoMode(mode);
    platform::SetDrawingPaced(true);
  }
  void TearDown() override { platform::ResetPacing(); }

  static void HerculesGraphicsOnPage0() {
    platform::PortOut(hercules::kConfigurationPort, hercules::kConfigAllowGraphics | hercules::kConfigEnablePage1);
    for (uint8_t r = 0; r < kHerculesGraphicsCrtc.size(); ++r) {
      platform::PortOut(hercules::kCrtcIndexPort, r);
      platform::PortOut(hercules::kCrtcDataPort, kHerculesGraphicsCrtc[r]);
    }
    platform::PortOut(hercules::kModeControlPort, hercules::kModeGraphics | hercules::kModeDisplayOn);
  }

  // Stores `count` single bytes from segment:0 and returns the time they cost.
  uint64_t StoreMs(uint16_t segment, uint32_t count) {
    const uint64_t start_ms = host_->NowMs();
    for (uint32_t i = 0; i < count; ++i) {
      platform::PokeByte(FarPtr{segment, static_cast<uint16_t>(i)}, 0x55);
    }
    return host_->NowMs() - start_ms;
  }

  std::unique_ptr<platform::headless::HeadlessHost> host_;
  int presents_ = 0;
};

TEST_F(PacingTest, APictureWorthOfStoresTakesAboutAThirdOfASecond) {
  struct Case {
    const char* what;
    DisplayAdapter adapter;
    uint8_t mode;
    uint16_t segment;
    uint32_t picture_bytes;
  };
  const Case cases[] = {
      {"VGA", DisplayAdapter::Vga, platform::kModeVga640x480, 0xA000, 80 * 480},
      {"EGA", DisplayAdapter::Ega, platform::kModeEga640x350, 0xA000, 80 * 350},
      {"CGA", DisplayAdapter::Cga, platform::kModeCga320x200, 0xB800, 80 * 200},
      {"Olivetti", DisplayAdapter::Olivetti, platform::kModeOlivetti640x400, 0xB800, 80 * 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.adapter, c.mode);
    const uint64_t ms = StoreMs(c.segment, c.picture_bytes);
    EXPECT_GE(ms, 300u);
    EXPECT_LE(ms, 340u);
    // The display is shown while the picture builds up.
    EXPECT_GE(presents_, 15);
  }
}

TEST_F(PacingTest, HerculesPacesOnlyThePageShown) {
  Start(DisplayAdapter::Hercules, platform::kModeMonoText);
  HerculesGraphicsOnPage0();
  const uint32_t picture_bytes = 720 * 348 / 8;
  EXPECT_EQ(StoreMs(hercules::kPage1Segment, picture_bytes), 0u);  // drawing off screen
  const uint64_t ms = StoreMs(hercules::kPage0Segment, picture_bytes);
  EXPECT_GE(ms, 300u);
  EXPECT_LE(ms, 340u);
}

TEST_F(PacingTest, WhatIsNotVisibleDrawingCostsNothing) {
  Start(DisplayAdapter::Vga, platform::kModeColourText);
  EXPECT_EQ(StoreMs(0xB800, 4000), 0u) << "text";
  platform::BiosSetVideoMode(platform::kModeVga640x480);
  EXPECT_EQ(StoreMs(0x3000, 38400), 0u) << "off-screen buffer in memory";
  const uint64_t start_ms = host_->NowMs();
  platform::FillBytes(FarPtr{0xA000, 0}, 0xFF, 38400);
  platform::CopyBytes(FarPtr{0x3000, 0}, FarPtr{0xA000, 0}, 38400);
  EXPECT_EQ(host_->NowMs() - start_ms, 0u) << "a finished picture is shown at once";
  platform::SetDrawingPaced(false);
  EXPECT_EQ(StoreMs(0xA000, 38400), 0u) << "pacing off";
}

}  // namespace
