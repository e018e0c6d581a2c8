// The window host in this process on a virtual X display: every display
// mode of every adapter appears in the window exactly as the renderer draws
// it, with its palette and scaled by whole factors.
#include "platform/hosts/sdl/sdl_host.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "e2e/virtual_display.h"
#include "platform/machine/bios_video.h"
#include "platform/machine/ega.h"
#include "platform/machine/hercules.h"
#include "platform/machine/machine.h"
#include "platform/machine/memory.h"
#include "platform/machine/ports.h"
#include "platform/render/renderer.h"

// In a sanitizer build the leak check passes over what D-Bus, loaded by SDL,
// keeps to the end of the process (SDL 2.26 does not shut it down).
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

namespace fs = std::filesystem;
using platform::DisplayAdapter;
using platform::FarPtr;
namespace hercules = platform::hercules;
namespace ega = platform::ega;

// The Hercules 720 x 348 graphics registers.
constexpr std::array<uint8_t, 12> kHerculesGraphicsCrtc = {0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02,
                                                           0x57, 0x57, 0x02, 0x03, 0x00, 0x00};

// State of a linear congruential generator. It starts at a fixed value, so runs repeat, and it is
// never reset between fills, so planes and modes get different bytes.
uint32_t noise = 1;
uint8_t NoiseByte() {
  // Unsigned arithmetic wraps at 32 bits. Bits 16 to 23 are taken because the low bits of such a
  // generator repeat after short periods. The first step gives 0x41C67EA6 and so the byte 0xC6.
  noise = noise * 1103515245u + 12345u;
  return static_cast<uint8_t>(noise >> 16);
}

// The offset is cut to 16 bits, so a count above 65536 would wrap round and overwrite the start of
// the segment.
void FillNoise(uint16_t segment, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) platform::PokeByte(FarPtr{segment, static_cast<uint16_t>(i)}, NoiseByte());
}

// Every character in every colour, without the blink attribute; no cursor.
void FillText() {
  // A text cell is two bytes, the character at the even offset and its attribute at the odd one.
  // The segment is asked for because this filler also serves the monochrome mode.
  for (uint16_t offset = 0; offset < 80 * 25 * 2; offset += 2) {
    platform::PokeByte(FarPtr{platform::BiosTextSegment(), offset}, NoiseByte());
    platform::PokeByte(FarPtr{platform::BiosTextSegment(), static_cast<uint16_t>(offset + 1)}, NoiseByte() & 0x7F);
  }
  // Blinking depends on the moment of drawing, and the window and the expected picture are drawn
  // at different moments, so cursor and blink attribute both stay out.
  platform::BiosSetCursorShape(0x20, 0);
}

// The planes share one address range, and the map mask chooses which of them a write reaches:
// plane 2 needs the mask 4. One bit a pixel makes 80 bytes a line, so 80 * 480 bytes fill the
// taller mode and run past the visible part of the 350 line one.
void FillPlanes() {
  for (uint8_t plane = 0; plane < ega::kPlaneCount; ++plane) {
    platform::PortOut(ega::kSequencerIndexPort, ega::kMapMaskIndex);
    platform::PortOut(ega::kSequencerDataPort, static_cast<uint8_t>(1 << plane));
    FillNoise(platform::kEgaWindowSegment, 80 * 480);
  }
}

void FillCga() {
  platform::BiosSetPalette(1, 1);     // cyan, magenta, white
  platform::BiosSetPalette(0, 0x11);  // blue background, bright
  FillNoise(0xB800, 0x4000);
}

// 400 lines of 80 bytes are 32000 bytes, which the 0x8000 bytes written here cover.
void FillOlivetti() { FillNoise(0xB800, 0x8000); }

// The BIOS has no mode number for Hercules graphics, so the case starts in monochrome text and the
// registers are set by hand. The configuration port comes first, because the card ignores the
// graphics bit until it is allowed.
void FillHercules() {
  platform::PortOut(hercules::kConfigurationPort, hercules::kConfigAllowGraphics);
  for (uint8_t r = 0; r < kHerculesGraphicsCrtc.size(); ++r) {
    platform::PortOut(hercules::kCrtcIndexPort, r);
    platform::PortOut(hercules::kCrtcDataPort, kHerculesGraphicsCrtc[r]);
  }
  platform::PortOut(hercules::kModeControlPort, hercules::kModeGraphics | hercules::kModeDisplayOn);
  FillNoise(hercules::kPage0Segment, hercules::kPageBytes);
}

class SdlHostTest : public ::testing::Test {
 protected:
  // A skip or a failed ASSERT returns from here at once. The test body then does not run but
  // TearDown still does, so it can meet members that were never filled.
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "import"}) {
      if (!e2e::ToolInstalled(tool)) GTEST_SKIP() << tool << " is not installed (scripts/packages.sh test)";
    }
    // The process id keeps test processes running side by side out of each other's directory.
    dir_ = fs::temp_directory_path() / ("vekraum-sdl-host-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    display_ = e2e::StartVirtualDisplay();
    ASSERT_NE(display_.name, "") << "Xvfb did not start";
    if (const char* old = std::getenv("DISPLAY")) old_display_ = old;
    // This has to come before the host is opened, since SDL reads DISPLAY when it connects to the
    // X server.
    setenv("DISPLAY", display_.name.c_str(), 1);
    std::string error;
    host_ = platform::sdl::OpenWindowHost(error);
    ASSERT_NE(host_, nullptr) << error;
    platform::InstallHost(host_.get());
  }

  void TearDown() override {
    // The window goes first, while the X server it is connected to is still running.
    host_.reset();
    if (old_display_.empty()) {
      unsetenv("DISPLAY");
    } else {
      setenv("DISPLAY", old_display_.c_str(), 1);
    }
    e2e::Stop(display_.server);
    // The path is empty when SetUp stopped at the tool check.
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  fs::path dir_;
  e2e::VirtualDisplay display_;
  // Stays empty when DISPLAY was not set before, and TearDown then removes the variable.
  std::string old_display_;
  std::unique_ptr<platform::Host> host_;
};

TEST_F(SdlHostTest, EveryDisplayModeAppearsAsTheRendererDrawsIt) {
  struct ModeCase {
    const char* what;
    DisplayAdapter adapter;
    uint8_t mode;
    void (*fill)();
  };
  const ModeCase cases[] = {
      {"VGA text, 9 x 16 cells", DisplayAdapter::Vga, platform::kModeColourText, FillText},
      {"EGA text, 8 x 14 cells", DisplayAdapter::Ega, platform::kModeColourText, FillText},
      {"CGA text, 8 x 8 cells", DisplayAdapter::Cga, platform::kModeColourText, FillText},
      {"Olivetti text, 8 x 16 cells", DisplayAdapter::Olivetti, platform::kModeColourText, FillText},
      {"Hercules text, 9 x 14 cells", DisplayAdapter::Hercules, platform::kModeMonoText, FillText},
      {"VGA 640 x 480", DisplayAdapter::Vga, platform::kModeVga640x480, FillPlanes},
      {"EGA 640 x 350", DisplayAdapter::Ega, platform::kModeEga640x350, FillPlanes},
      {"CGA 320 x 200", DisplayAdapter::Cga, platform::kModeCga320x200, FillCga},
      {"Olivetti 640 x 400", DisplayAdapter::Olivetti, platform::kModeOlivetti640x400, FillOlivetti},
      {"Hercules 720 x 348", DisplayAdapter::Hercules, platform::kModeMonoText, FillHercules},
  };
  // Found once and kept, so the later cases must appear in the same window even though the picture
  // size changes.
  std::string window;
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.what);
    platform::MachineOptions options;
    options.adapter = c.adapter;
    // The order matters: the mode belongs to the adapter chosen by the reset, and the fill relies
    // on the mode, for the text segment or for registers that it changes afterwards.
    platform::ResetMachine(options);
    platform::BiosSetVideoMode(c.mode);
    c.fill();
    host_->Present();
    host_->Delay(40);
    if (window.empty()) window = e2e::FindWindow(display_.name);
    ASSERT_NE(window, "") << "no window appeared";
    platform::render::Picture expected;
    // Rendered from the same machine memory that the host presents, so the test needs no stored
    // pictures.
    platform::render::RenderDisplay(expected);
    // The host lives in this process, so the callback hands it control between attempts while the
    // helper waits for the window to match.
    const e2e::Shown shown =
        e2e::AwaitWindowPicture(display_.name, window, expected, dir_ / "window.png", 0, [this] { host_->Delay(50); });
    EXPECT_EQ(shown.difference, "");
  }
}

}  // namespace
