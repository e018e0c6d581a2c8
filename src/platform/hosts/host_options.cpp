#include "platform/hosts/host_options.h"

#include <array>
#include <string_view>

#include "platform/hosts/command_line_help.h"

namespace platform {
namespace {

bool ParseNumber(std::string_view text, uint32_t& value) {
  if (text.empty() || text.size() > 9) return false;
  value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint32_t>(c - '0');
  }
  return true;
}

bool ParseDrive(std::string_view text, HostOptions& options) {
  if (text.size() < 3 || text[1] != ':') return false;
  const char letter = static_cast<char>(text[0] & ~0x20);
  if (letter < 'A' || letter > 'Z') return false;
  options.drives.emplace_back(letter, std::string(text.substr(2)));
  return true;
}

}  // namespace

HostOptions ParseHostOptions(const std::vector<std::string>& arguments) {
  HostOptions options;
  struct TextOption {
    std::string_view name;
    std::string HostOptions::*field;
  };
  const std::array text_options = {
      TextOption{"--host=", &HostOptions::host},         TextOption{"--keys-file=", &HostOptions::keys_file},
      TextOption{"--dump=", &HostOptions::dump},         TextOption{"--dump-attrs=", &HostOptions::dump_attrs},
      TextOption{"--snap=", &HostOptions::snap},         TextOption{"--beeps=", &HostOptions::beeps},
      TextOption{"--data-dir=", &HostOptions::data_dir}, TextOption{"--png=", &HostOptions::png},
  };
  for (const std::string& argument : arguments) {
    const std::string_view arg = argument;
    if (arg.substr(0, 2) != "--") {
      options.program_parameters.push_back(argument);
      continue;
    }
    const OptionHelp* const row = FindHostOption(arg);
    if (row == nullptr) {
      options.error = "unknown option " + argument;
      return options;
    }
    if (row->argument.empty()) {
      if (arg != row->name) {
        options.error = std::string(row->name) + " takes no value";
        return options;
      }
      (row->name == "--help" ? options.help : options.version) = true;
      continue;
    }
    if (arg.size() == row->name.size()) {
      options.error = std::string(row->name) + " needs " + std::string(row->argument) + ", e.g. " +
                      std::string(row->example);
      return options;
    }
    bool known = false;
    for (const TextOption& option : text_options) {
      if (arg.substr(0, option.name.size()) == option.name) {
        options.*option.field = std::string(arg.substr(option.name.size()));
        known = true;
      }
    }
    if (arg.substr(0, 7) == "--keys=") {
      options.keys = std::string(arg.substr(7));
      options.keys_given = true;
      known = true;
    } else if (arg.substr(0, 7) == "--heap=") {
      known = ParseNumber(arg.substr(7), options.heap_kb) && options.heap_kb > 0;
      if (!known) {
        options.error = "--heap needs a size in KB, e.g. --heap=450";
        return options;
      }
    } else if (arg.size() >= 7 && arg.substr(0, 5) == "--lpt" && arg[5] >= '1' && arg[5] <= '3' && arg[6] == '=') {
      options.printers[static_cast<size_t>(arg[5] - '1')] = std::string(arg.substr(7));
      known = arg.size() > 7 && arg.substr(7) != "|" && arg.substr(7) != "pdf|";
      if (!known) {
        options.error = "--lpt" + std::string(1, arg[5]) + " needs NAME.pdf, pdf|command, a file or |command, e.g. --lpt1=out.pdf";
        return options;
      }
    } else if (arg.substr(0, 9) == "--detect=") {
      uint32_t driver = 0;
      known = ParseNumber(arg.substr(9), driver) && driver <= 0x7FFF;
      if (!known) {
        options.error = "--detect needs a driver number, e.g. --detect=9 (0: no adapter found)";
        return options;
      }
      options.detect = static_cast<int16_t>(driver);
    } else if (arg.substr(0, 7) == "--pace=") {
      known = arg == "--pace=on" || arg == "--pace=off";
      if (!known) {
        options.error = "--pace needs on or off, e.g. --pace=off";
        return options;
      }
      options.pace = arg == "--pace=on";
    } else if (arg.substr(0, 8) == "--drive=") {
      known = ParseDrive(arg.substr(8), options);
      if (!known) {
        options.error = "--drive needs a letter and a directory, e.g. --drive=A:/media/stick";
        return options;
      }
    }
    if (!known) {
      options.error = "unknown option " + argument;
      return options;
    }
  }
  return options;
}

std::string DefaultHost(const HostAvailability& available) {
  if (available.display) return "sdl";
  return available.terminal ? "terminal" : "";
}

std::string ChooseHost(const HostOptions& options, const std::function<HostAvailability()>& probe) {
  if (!options.host.empty()) return options.host;
  if (options.keys_given || !options.keys_file.empty()) return "headless";
  return DefaultHost(probe());
}

}  // namespace platform
