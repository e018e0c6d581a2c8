/*
 * Holds the emulated adapter and the driver number that the detection reports. InitDisplayAdapter
 * sets them together but does not compare them, so the number need not match the adapter; before
 * that call both stand for VGA. AdapterForRun neither reads nor changes this state and works out
 * its choice from its arguments alone.
 */
#include "platform/machine/display_adapter.h"

#include <array>
#include <string_view>

namespace platform {
namespace {

DisplayAdapter adapter = DisplayAdapter::Vga;
int16_t detected = kDriverVga;

struct AdapterSwitch {
  std::string_view name;
  DisplayAdapter adapter;
};

// Names are in upper case and at most 7 characters long, because SwitchName's result is compared
// with them exactly.
constexpr std::array kAdapterSwitches = {
    AdapterSwitch{"/CGA", DisplayAdapter::Cga},      AdapterSwitch{"/CGAMED", DisplayAdapter::Cga},
    AdapterSwitch{"/EGA", DisplayAdapter::Ega},      AdapterSwitch{"/HERC", DisplayAdapter::Hercules},
    AdapterSwitch{"/OLI", DisplayAdapter::Olivetti}, AdapterSwitch{"/VGA", DisplayAdapter::Vga},
};

// The parameter cut to 7 characters, all but the first upper case.
std::string SwitchName(const std::string& parameter) {
  // The cut makes "/cgamedium" match "/CGAMED", while "/vgax" becomes "/VGAX" and matches nothing.
  std::string name = parameter.substr(0, 7);
  for (size_t i = 1; i < name.size(); ++i) {
    if (name[i] >= 'a' && name[i] <= 'z') name[i] = static_cast<char>(name[i] - 'a' + 'A');
  }
  return name;
}

DisplayAdapter AdapterForDriver(int16_t driver) {
  switch (driver) {
    case kDriverCga: return DisplayAdapter::Cga;
    case kDriverEga:
    case kDriverEga64:
    case kDriverEgaMono: return DisplayAdapter::Ega;
    case kDriverHercules: return DisplayAdapter::Hercules;
    case kDriverOlivetti: return DisplayAdapter::Olivetti;
    default: return DisplayAdapter::Vga;
  }
}

}  // namespace

void InitDisplayAdapter(DisplayAdapter present, int16_t detected_driver) {
  adapter = present;
  detected = detected_driver;
}

DisplayAdapter CurrentDisplayAdapter() { return adapter; }

TextCell TextCellOf(DisplayAdapter kind) {
  switch (kind) {
    case DisplayAdapter::Cga: return TextCell{8, 8};
    case DisplayAdapter::Ega: return TextCell{8, 14};
    case DisplayAdapter::Hercules: return TextCell{9, 14};
    case DisplayAdapter::Olivetti: return TextCell{8, 16};
    case DisplayAdapter::Vga: break;
  }
  return TextCell{9, 16};
}

int16_t DetectGraphicsDriver() { return detected; }

DisplayAdapter AdapterForRun(const std::vector<std::string>& program_parameters, int16_t detected_driver) {
  // Only the first parameter counts: a switch in second place is ignored, and an unknown first one
  // falls through to the detected driver.
  if (!program_parameters.empty()) {
    const std::string name = SwitchName(program_parameters.front());
    for (const AdapterSwitch& entry : kAdapterSwitches) {
      if (name == entry.name) return entry.adapter;
    }
  }
  return AdapterForDriver(detected_driver);
}

}  // namespace platform
