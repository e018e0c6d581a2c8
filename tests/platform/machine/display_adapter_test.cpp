/*
 * Checks how a run chooses its display adapter and which driver number detection reports.
 * AdapterForRun gets everything it needs as arguments, while DetectGraphicsDriver answers from the
 * machine, so changed options are followed by ResetMachine before the next call.
 */
#include "platform/machine/display_adapter.h"

#include <gtest/gtest.h>

#include "platform/machine/machine.h"

namespace {

using platform::DisplayAdapter;

// A known switch wins over the detected number, in either case of letters. "/CGAMEDIUM" shrinks to
// "/CGAMED" and still means Cga, whereas "/VGAX" matches no switch, so the detected 8 decides for
// Olivetti.
TEST(DisplayAdapter, RunFollowsTheAdapterSwitchElseTheDetectedDriver) {
  const struct {
    std::vector<std::string> parameters;
    int16_t detected;
    DisplayAdapter expected;
  } cases[] = {
      {{"/EGA"}, 9, DisplayAdapter::Ega},
      {{"/herc", "/VGA"}, 9, DisplayAdapter::Hercules},  // only the first parameter counts
      {{"/cgamed"}, 9, DisplayAdapter::Cga},
      {{"/CGAMEDIUM"}, 9, DisplayAdapter::Cga},  // cut to 7 characters
      {{"/Oli"}, 9, DisplayAdapter::Olivetti},
      {{"cga"}, 3, DisplayAdapter::Ega},  // no slash: detection decides
      {{"/VGAX"}, 8, DisplayAdapter::Olivetti},
      {{}, 1, DisplayAdapter::Cga},
      {{}, 4, DisplayAdapter::Ega},
      {{}, 7, DisplayAdapter::Hercules},
      {{}, 9, DisplayAdapter::Vga},
      {{}, 0, DisplayAdapter::Vga},  // detection fails on a VGA machine
      {{}, 2, DisplayAdapter::Vga},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::AdapterForRun(c.parameters, c.detected), c.expected)
        << (c.parameters.empty() ? "" : c.parameters[0]) << " " << c.detected;
  }
}

TEST(DisplayAdapter, DetectionReportsTheMachinesDriverNumber) {
  platform::MachineOptions options;
  platform::ResetMachine(options);
  // The default options describe a machine with a VGA.
  EXPECT_EQ(platform::DetectGraphicsDriver(), platform::kDriverVga);
  options.detected_driver = platform::kDriverNotDetected;
  platform::ResetMachine(options);
  EXPECT_EQ(platform::DetectGraphicsDriver(), 0);
  options.detected_driver = platform::kDriverMcga;
  platform::ResetMachine(options);
  EXPECT_EQ(platform::DetectGraphicsDriver(), 2);
}

}  // namespace
