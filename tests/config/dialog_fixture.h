// A machine with every setting at its default, ready to run the configuration
// dialogs from key scripts.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "config/settings.h"
#include "graphics/driver.h"
#include "graphics/graphics_fixture.h"
#include "platform/machine/dos_files.h"
#include "screen/colours.h"
#include "screen/keyboard.h"
#include "screen/text_screen.h"
#include "test_support.h"

namespace config_testing {

class DialogTest : public testing_support::MachineTest {
 protected:
  // The whole start-up of the graphics driver for the adapter, as the program
  // does it, so that the graphics colour dialog can enter graphics mode.
  void StartDialog(const std::string& script, graphics::AdapterKind adapter = graphics::AdapterKind::Vga) {
    const graphics_testing::Adapter& card = graphics_testing::AdapterOf(adapter);
    platform::MachineOptions options;
    options.parameters = {card.parameter};
    options.adapter = card.card;
    StartMachine(script, options);
    platform::SetDataDirectory(std::string(VEKRAUM_TEST_DIR) + "/../data");
    graphics::StartGraphicsDriver();
    screen::StartTextScreen();
    screen::SetDefaultColours();
    screen::SetAttribute(screen::Colour(screen::TextRole::StandardColour));
    config::SetDefaultPrinterSettings();
    ASSERT_TRUE(screen::AllocSavedTextScreen());
  }
};

}  // namespace config_testing
