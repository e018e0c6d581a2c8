/*
 * Sorts the command line into host options and program parameters, and picks the host to run.
 * ParseHostOptions hands each argument that begins with "--" to ParseOption, which finds its row
 * in the help table and then either sets a switch or passes the text after the prefix to the
 * setter listed in kValueOptions. Setters return false for a value they refuse, and ParseOption
 * turns that into the error text. ChooseHost works on the finished options, so it comes after
 * parsing.
 */
#include "platform/hosts/host_options.h"

#include <array>
#include <string_view>

#include "platform/hosts/command_line_help.h"

namespace platform {
namespace {

bool ParseNumber(std::string_view text, uint32_t& value) {
  // Nine digits reach at most 999999999, which fits in 32 bits, so the multiplication cannot
  // overflow. A refused text may leave value at zero or at the digits read so far.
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
  // Clearing bit 0x20 turns a lower-case letter into upper case: 'a' (0x61) becomes 'A' (0x41).
  // Whatever is not a letter then falls outside A to Z.
  const char letter = static_cast<char>(text[0] & ~0x20);
  if (letter < 'A' || letter > 'Z') return false;
  // Drives are appended in the order given, and a letter named twice gets two entries. "a:/mnt" is
  // stored as 'A' with "/mnt".
  options.drives.emplace_back(letter, std::string(text.substr(2)));
  return true;
}

// The field is a template argument so that each instance is a plain function that fits
// ValueOption::parse. Any text is accepted, even an empty one, and a repeated option replaces the
// earlier value.
template <std::string HostOptions::*Field>
bool SetText(std::string_view value, HostOptions& options) {
  options.*Field = std::string(value);
  return true;
}

bool SetKeys(std::string_view value, HostOptions& options) {
  options.keys = std::string(value);
  // The flag tells an empty --keys= from no --keys at all; ChooseHost picks the headless host for
  // both an empty and a filled script.
  options.keys_given = true;
  return true;
}

bool SetHeap(std::string_view value, HostOptions& options) {
  // Zero is refused because heap_kb holds 0 when no size was given.
  return ParseNumber(value, options.heap_kb) && options.heap_kb > 0;
}

template <size_t Port>
bool SetPrinter(std::string_view value, HostOptions& options) {
  options.printers[Port] = std::string(value);
  // "|" and "pdf|" announce a command but name none. The text is stored before this check, so
  // after a failure the field holds the refused value; the same goes for SetGraphics and SetScale.
  return !value.empty() && value != "|" && value != "pdf|";
}

bool SetDetect(std::string_view value, HostOptions& options) {
  uint32_t driver = 0;
  // 0x7FFF is the largest int16_t, so the cast below keeps the value. Zero is valid here, unlike
  // in SetHeap.
  if (!ParseNumber(value, driver) || driver > 0x7FFF) return false;
  options.detect = static_cast<int16_t>(driver);
  return true;
}

bool SetGraphics(std::string_view value, HostOptions& options) {
  options.graphics = std::string(value);
  return value == "sixel" || value == "kitty" || value == "blocks";
}

bool SetScale(std::string_view value, HostOptions& options) {
  options.scale = std::string(value);
  return value == "sharp" || value == "integer";
}

bool SetPace(std::string_view value, HostOptions& options) {
  options.pace = value == "on";
  return value == "on" || value == "off";
}

// One option that takes a value: its prefix, what it does with the value
// (false when the value is not valid), and what to say then.
struct ValueOption {
  std::string_view prefix;
  bool (*parse)(std::string_view value, HostOptions& options);
  // Empty for setters that accept every value.
  std::string_view invalid;
};

// Prefixes include the '=', so --dump= does not match --dump-attrs=... and the order of the rows
// does not matter.
constexpr std::array kValueOptions = {
    ValueOption{"--host=", SetText<&HostOptions::host>, ""},
    ValueOption{"--keys=", SetKeys, ""},
    ValueOption{"--keys-file=", SetText<&HostOptions::keys_file>, ""},
    ValueOption{"--dump=", SetText<&HostOptions::dump>, ""},
    ValueOption{"--dump-attrs=", SetText<&HostOptions::dump_attrs>, ""},
    ValueOption{"--snap=", SetText<&HostOptions::snap>, ""},
    ValueOption{"--beeps=", SetText<&HostOptions::beeps>, ""},
    ValueOption{"--data-dir=", SetText<&HostOptions::data_dir>, ""},
    ValueOption{"--png=", SetText<&HostOptions::png>, ""},
    ValueOption{"--heap=", SetHeap, "--heap needs a size in KB, e.g. --heap=450"},
    ValueOption{"--lpt1=", SetPrinter<0>,
                "--lpt1 needs NAME.pdf, pdf|command, a file or |command, e.g. --lpt1=out.pdf"},
    ValueOption{"--lpt2=", SetPrinter<1>,
                "--lpt2 needs NAME.pdf, pdf|command, a file or |command, e.g. --lpt1=out.pdf"},
    ValueOption{"--lpt3=", SetPrinter<2>,
                "--lpt3 needs NAME.pdf, pdf|command, a file or |command, e.g. --lpt1=out.pdf"},
    ValueOption{"--detect=", SetDetect, "--detect needs a driver number, e.g. --detect=9 (0: no adapter found)"},
    ValueOption{"--pace=", SetPace, "--pace needs on or off, e.g. --pace=off"},
    ValueOption{"--graphics=", SetGraphics, "--graphics needs sixel, kitty or blocks, e.g. --graphics=blocks"},
    ValueOption{"--scale=", SetScale, "--scale needs sharp or integer, e.g. --scale=integer"},
    ValueOption{"--drive=", ParseDrive, "--drive needs a letter and a directory, e.g. --drive=A:/media/stick"},
};

// The switch an option without a value sets.
bool& FlagOf(std::string_view name, HostOptions& options) {
  if (name == "--help") return options.help;
  if (name == "--desktop") return options.desktop;
  // Every other name ends up here, so a new option without a value needs its own branch above, or
  // it would set version.
  return options.version;
}

// One argument that begins with "--"; false with the error set when it is
// not understood.
bool ParseOption(const std::string& argument, HostOptions& options) {
  const std::string_view arg = argument;
  // The help table decides which options exist and whether they take a value; one that does also
  // needs a row in kValueOptions, or it is reported as unknown at the end.
  const OptionHelp* const row = FindHostOption(arg);
  if (row == nullptr) {
    options.error = "unknown option " + argument;
    return false;
  }
  if (row->argument.empty()) {
    if (arg != row->name) {
      options.error = std::string(row->name) + " takes no value";
      return false;
    }
    FlagOf(row->name, options) = true;
    return true;
  }
  // The name stands alone, without '=' and a value. "--dump" fails here, while "--dump=" goes on
  // to its setter with an empty value.
  if (arg.size() == row->name.size()) {
    options.error =
        std::string(row->name) + " needs " + std::string(row->argument) + ", e.g. " + std::string(row->example);
    return false;
  }
  for (const ValueOption& option : kValueOptions) {
    if (!arg.starts_with(option.prefix)) continue;
    if (option.parse(arg.substr(option.prefix.size()), options)) return true;
    options.error = option.invalid.empty() ? "unknown option " + argument : std::string(option.invalid);
    return false;
  }
  options.error = "unknown option " + argument;
  return false;
}

}  // namespace

HostOptions ParseHostOptions(const std::vector<std::string>& arguments) {
  HostOptions options;
  for (const std::string& argument : arguments) {
    if (!argument.starts_with("--")) {
      options.program_parameters.push_back(argument);
    } else if (!ParseOption(argument, options)) {
      // The first error ends parsing: settings made before it stay, and later arguments reach
      // neither the options nor program_parameters. Callers must check error first.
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
  // A named host wins even over a key script, and its name is not checked here.
  if (!options.host.empty()) return options.host;
  if (options.keys_given || !options.keys_file.empty()) return "headless";
  return DefaultHost(probe());
}

}  // namespace platform
