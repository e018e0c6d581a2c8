/*
 * Checks how stores to visible video memory are slowed so that a picture takes about a third of a
 * second to build up on the host's clock. The first fixture measures single byte stores on the
 * headless host; the second brackets a picture with BeginPicture and EndPicture on a host that
 * records frames and delivers keys at set times. Both install their host, reset the machine, set
 * the video mode and then switch pacing on. Machine and pacing are global state, so each teardown
 * resets the pacing.
 */
#include "platform/pacing.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "platform/hosts/headless/headless_host.h"
#include "platform/machine/bios_keyboard.h"
#include "platform/machine/bios_video.h"
#include "platform/machine/ega.h"
#include "platform/machine/hercules.h"
#include "platform/machine/machine.h"
#include "platform/machine/memory.h"
#include "platform/machine/ports.h"
#include "platform/machine/timer.h"

namespace {

using platform::DisplayAdapter;
using platform::FarPtr;
namespace hercules = platform::hercules;

// The Hercules 720 x 348 graphics registers.
constexpr std::array<uint8_t, 12> kHerculesGraphicsCrtc = {0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02,
                                                           0x57, 0x57, 0x02, 0x03, 0x00, 0x00};

class PacingTest : public ::testing::Test {
 protected:
  // May be called several times in one test: each call replaces the host and zeroes the present
  // count, so one adapter's figures do not run into the next.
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
  // Runs before the fixture's members are destroyed, so pacing is reset while host_ still exists.
  void TearDown() override { platform::ResetPacing(); }

  static void HerculesGraphicsOnPage0() {
    // Page 1 is enabled in the configuration although page 0 is displayed, so that the test can
    // store to both pages and compare their cost.
    platform::PortOut(hercules::kConfigurationPort, hercules::kConfigAllowGraphics | hercules::kConfigEnablePage1);
    for (uint8_t r = 0; r < kHerculesGraphicsCrtc.size(); ++r) {
      // The index port selects the register that the next data write goes to, so the two writes
      // must stay in this order.
      platform::PortOut(hercules::kCrtcIndexPort, r);
      platform::PortOut(hercules::kCrtcDataPort, kHerculesGraphicsCrtc[r]);
    }
    platform::PortOut(hercules::kModeControlPort, hercules::kModeGraphics | hercules::kModeDisplayOn);
  }

  // Stores `count` single bytes from segment:0 and returns the time they cost.
  uint64_t StoreMs(uint16_t segment, uint32_t count) {
    // The offset is cut to 16 bits, so a count above 65536 would start again at offset 0; the
    // largest count used here is 38400.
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
    // A VGA or EGA row of 640 pixels takes 80 bytes in each plane, so 80 * 480 = 38400. CGA packs
    // 320 pixels of two bits into the same 80 bytes.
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
    // The window is the same for all adapters, so the cost of a byte must depend on the picture
    // size: at 320 ms it is about 0.008 ms for each of VGA's 38400 bytes, but 0.02 ms for CGA's
    // 16000.
    EXPECT_GE(ms, 300u);
    EXPECT_LE(ms, 340u);
    // The display is shown while the picture builds up.
    EXPECT_GE(presents_, 15);
  }
}

TEST_F(PacingTest, HerculesPacesOnlyThePageShown) {
  Start(DisplayAdapter::Hercules, platform::kModeMonoText);
  HerculesGraphicsOnPage0();
  // 31320 bytes, 90 for each of the 348 rows.
  const uint32_t picture_bytes = 720 * 348 / 8;
  EXPECT_EQ(StoreMs(hercules::kPage1Segment, picture_bytes), 0u);  // drawing off screen
  const uint64_t ms = StoreMs(hercules::kPage0Segment, picture_bytes);
  EXPECT_GE(ms, 300u);
  EXPECT_LE(ms, 340u);
}

TEST_F(PacingTest, WhatIsNotVisibleDrawingCostsNothing) {
  Start(DisplayAdapter::Vga, platform::kModeColourText);
  // 4000 bytes are a whole text screen: 80 * 25 cells of a character and an attribute.
  EXPECT_EQ(StoreMs(0xB800, 4000), 0u) << "text";
  platform::BiosSetVideoMode(platform::kModeVga640x480);
  EXPECT_EQ(StoreMs(0x3000, 38400), 0u) << "off-screen buffer in memory";
  const uint64_t start_ms = host_->NowMs();
  // Outside BeginPicture and EndPicture, block fills and copies are free even when they write to
  // the visible segment; only single stores are paced there.
  platform::FillBytes(FarPtr{0xA000, 0}, 0xFF, 38400);
  platform::CopyBytes(FarPtr{0x3000, 0}, FarPtr{0xA000, 0}, 38400);
  EXPECT_EQ(host_->NowMs() - start_ms, 0u) << "a finished picture is shown at once";
  platform::SetDrawingPaced(false);
  EXPECT_EQ(StoreMs(0xA000, 38400), 0u) << "pacing off";
}

// A host with a clock of its own: keys arrive at given times, and every
// frame presented is noted with the share of plane 0 it shows drawn.
class ClockHost final : public platform::Host {
 public:
  struct Frame {
    uint64_t at_ms;
    size_t drawn_bytes;
  };
  // Returns an empty keystroke at once and leaves keys_at_ms alone, so the scripted keys come
  // through PollKey only.
  platform::KeyStroke WaitKey() override { return platform::KeyStroke{}; }
  std::optional<platform::KeyStroke> PollKey() override {
    // Only the front is looked at, so the times must be listed in ascending order. A key due
    // exactly now counts as arrived, which lets a key at 0 be there before the first store.
    if (keys_at_ms.empty() || keys_at_ms.front() > now_ms) return std::nullopt;
    keys_at_ms.pop_front();
    return platform::KeyStroke{'+', 0x0D};
  }
  void Present() override {
    // Counts the FFh bytes among the 640 * 480 / 8 = 38400 of a plane, so a test has to draw with
    // FFh for its strokes to be counted.
    const uint8_t* plane = platform::ega::PlaneData(0);
    frames.push_back({now_ms, static_cast<size_t>(std::count(plane, plane + 38400, uint8_t{0xFF}))});
  }
  // Nothing else moves the clock, so now_ms is the sum of the delays asked for since the last
  // restart.
  void Delay(uint32_t delay_ms) override { now_ms += delay_ms; }
  void ToneOn(uint32_t) override {}
  void ToneOff() override {}
  void Finish(int) override {}

  uint64_t now_ms = 0;
  std::deque<uint64_t> keys_at_ms;
  std::vector<Frame> frames;
};

class PacedPictureTest : public ::testing::Test {
 protected:
  void SetUp() override { Restart(); }
  void TearDown() override { platform::ResetPacing(); }

  // VGA graphics, paced, stores reaching plane 0 alone, the clock at 0.
  void Restart() {
    // Assigning a fresh host clears the clock, keys and frames but keeps the object's address, so
    // the installed pointer stays good.
    host_ = ClockHost{};
    platform::InstallHost(&host_);
    platform::MachineOptions options;
    options.adapter = DisplayAdapter::Vga;
    platform::ResetMachine(options);
    platform::BiosSetVideoMode(platform::kModeVga640x480);
    platform::SetDrawingPaced(true);
    platform::PortOut(platform::ega::kSequencerIndexPort, platform::ega::kMapMaskIndex);
    platform::PortOut(platform::ega::kSequencerDataPort, 0x01);
  }

  // One picture of `bytes` bytes set in plane 0, stored one by one and in runs.
  void DrawPicture(uint32_t bytes) {
    platform::BeginPicture();
    // The run starts where the single stores end: for 100 bytes, offsets 0 to 49 singly and 50 to
    // 99 as a run. No byte is drawn twice, so the count of drawn bytes can equal `bytes`.
    const uint32_t single = bytes / 2;
    for (uint32_t i = 0; i < single; ++i) platform::PokeByte(FarPtr{0xA000, static_cast<uint16_t>(i)}, 0xFF);
    platform::StoreBytes(FarPtr{0xA000, static_cast<uint16_t>(single)}, 0xFF, bytes - single);
    platform::EndPicture();
  }

  ClockHost host_;
};

TEST_F(PacedPictureTest, APictureBuildsUpInAThirdOfASecondWhateverItHolds) {
  // The sizes are 100, 9600 and 38400 bytes; the duration must not follow them.
  for (const uint32_t bytes : {100u, 38400u / 4, 38400u}) {
    SCOPED_TRACE(bytes);
    Restart();
    DrawPicture(bytes);
    EXPECT_GE(host_.now_ms, 300u);
    EXPECT_LE(host_.now_ms, 340u);
    // Frames one slice apart, each showing more of the picture.
    ASSERT_GE(host_.frames.size(), 15u);
    for (size_t i = 1; i < host_.frames.size(); ++i) {
      EXPECT_GT(host_.frames[i].at_ms, host_.frames[i - 1].at_ms);
      EXPECT_GE(host_.frames[i].drawn_bytes, host_.frames[i - 1].drawn_bytes);
    }
    // The last paced frame still lacks some strokes: EndPicture leaves the finished picture to be
    // shown later and the change flag set.
    EXPECT_LT(host_.frames.back().drawn_bytes, bytes);
    // The picture is whole in video memory and shows so at the next wait.
    const uint8_t* plane = platform::ega::PlaneData(0);
    EXPECT_EQ(static_cast<size_t>(std::count(plane, plane + 38400, uint8_t{0xFF})), bytes);
    EXPECT_TRUE(platform::TakeVideoChanged());
  }
}

TEST_F(PacedPictureTest, AKeyWaitingFinishesThePictureAtOnceAndIsKept) {
  struct Case {
    uint64_t key_at_ms;
    uint64_t done_by_ms;
  };
  // A key there from the start leaves no delay at all; one arriving at 100 ms has to end the
  // build-up by 112 ms.
  for (const Case c : {Case{0, 0}, Case{100, 112}}) {
    SCOPED_TRACE(c.key_at_ms);
    Restart();
    host_.keys_at_ms = {c.key_at_ms};
    DrawPicture(38400);
    EXPECT_LE(host_.now_ms, c.done_by_ms);
    const uint8_t* plane = platform::ega::PlaneData(0);
    EXPECT_EQ(std::count(plane, plane + 38400, uint8_t{0xFF}), 38400);
    // The host hands out its one key only once and WaitKey never returns '+', so this character
    // can only be the key polled during the picture and kept by the platform.
    EXPECT_EQ(platform::BiosReadKey().character, '+');
  }
}

TEST_F(PacedPictureTest, AWaitInsideAPictureShowsWhatIsDrawnSoFar) {
  platform::BeginPicture();
  platform::StoreBytes(FarPtr{0xA000, 0}, 0xFF, 1000);
  platform::Delay(50);  // a beep, say
  // Exactly one frame: the wait itself shows the picture, and the strokes before it are not spread
  // over time afterwards.
  ASSERT_EQ(host_.frames.size(), 1u);
  EXPECT_EQ(host_.frames[0].drawn_bytes, 1000u);
  platform::StoreBytes(FarPtr{0xA000, 1000}, 0xFF, 1000);
  platform::EndPicture();
  // Only the strokes after the wait build up.
  EXPECT_GE(host_.frames[1].drawn_bytes, 1000u);
}

TEST_F(PacedPictureTest, APictureWithoutVisibleStrokesCostsNothing) {
  platform::BeginPicture();
  platform::StoreBytes(FarPtr{0x3000, 0}, 0xFF, 38400);  // drawn off screen
  platform::EndPicture();
  // The clock and frames are not reset in between, so the checks at the end cover both the
  // off-screen picture and the unpaced one.
  platform::SetDrawingPaced(false);
  DrawPicture(38400);
  EXPECT_EQ(host_.now_ms, 0u);
  EXPECT_TRUE(host_.frames.empty());
}

}  // namespace
