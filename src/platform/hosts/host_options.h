// Host options: every argument that begins with "--" belongs to the host and
// is removed before the program sees its command line.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct HostOptions {
  std::string host;  // "headless", ... ; empty: the default
  bool keys_given = false;
  std::string keys;
  std::string keys_file;
  std::string dump;
  std::string dump_attrs;
  std::string snap;
  std::string beeps;
  std::string png;
  int16_t detect = 9;  // driver number the adapter detection reports; 0: none found
  uint32_t heap_kb = 0;
  std::vector<std::pair<char, std::string>> drives;  // --drive=A:/media/stick
  std::array<std::string, 3> printers;               // --lpt1=DEST .. --lpt3=DEST (see printer.h)
  std::string data_dir;                              // --data-dir=DIR: where the font files are
  bool pace = true;                                  // --pace=off: visible drawing at full speed
  std::string graphics;                              // --graphics=sixel|kitty|blocks; empty: ask the terminal
  std::string scale = "sharp";                       // --scale=sharp|integer: how window and page scale
  bool help = false;                                 // --help: print the help and end
  bool version = false;                              // --version: print the version and end
  bool desktop = false;                              // --desktop: started from the menu, work in ~/Vekraum
  std::vector<std::string> program_parameters;
  std::string error;  // empty when every option was understood
};

HostOptions ParseHostOptions(const std::vector<std::string>& arguments);

// Where the program can be shown on this machine.
struct HostAvailability {
  bool display = false;   // a window can open
  bool terminal = false;  // standard input and output are a terminal
};

// The host when none is named and no key script is given: the window when a
// display is there, else the terminal; empty when none can run.
std::string DefaultHost(const HostAvailability& available);
// The host to run: the one named by --host, headless for a key script, else
// the default; empty when there is none. `probe` looks for a display and a
// terminal only when the default is needed: opening the display costs time.
std::string ChooseHost(const HostOptions& options, const std::function<HostAvailability()>& probe);

}  // namespace platform
