// A machine with every setting at its default, ready to run the configuration
// dialogs from key scripts.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "config/settings.h"
#include "graphics/driver.h"
#include "screen/colours.h"
#include "screen/keyboard.h"
#include "screen/text_screen.h"
#include "test_support.h"

namespace config_testing {

class DialogTest : public testing_support::MachineTest {
 protected:
  void StartDialog(const std::string& script, graphics::AdapterKind adapter = graphics::AdapterKind::Vga) {
    Start(script);
    graphics::CurrentAdapter = adapter;
    screen::SetDefaultColours();
    screen::SetAttribute(screen::Colour(screen::TextRole::StandardColour));
    config::SetDefaultPrinterSettings();
    ASSERT_TRUE(screen::AllocSavedTextScreen());
  }
};

}  // namespace config_testing
