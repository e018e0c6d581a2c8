// Parses the host options, builds the host and runs the program.
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frame/program.h"
#include "platform/host.h"
#include "platform/hosts/headless/headless_host.h"
#include "platform/hosts/host_options.h"
#include "platform/hosts/terminal/terminal_host.h"
#include "platform/machine/dos.h"
#include "platform/machine/dos_files.h"
#include "platform/machine/machine.h"
#include "platform/machine/printer.h"

namespace {

constexpr int kUsageExitCode = 64;
// The font files of the built program; --data-dir overrides it.
constexpr const char* kDataDirectory = VEKRAUM_DATA_DIR;

int Fail(const std::string& message) {
  std::fprintf(stderr, "vekraum: %s\n", message.c_str());
  return kUsageExitCode;
}

bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

// Sets up the emulated PC as the options say and runs the program on `host`.
[[noreturn]] void RunProgram(platform::Host& host, const platform::HostOptions& options) {
  platform::InstallHost(&host);
  platform::ResetMachine(platform::MachineOptions{
      options.heap_kb * 1024, options.program_parameters,
      platform::AdapterForRun(options.program_parameters, options.detect), options.detect});
  for (const auto& [letter, directory] : options.drives) platform::MapDrive(letter, directory);
  for (uint8_t port = 0; port < platform::kPrinterPortCount; ++port) {
    if (!options.printers[port].empty()) platform::SetPrinterDestination(port, options.printers[port]);
  }
  platform::SetDataDirectory(options.data_dir.empty() ? std::string(kDataDirectory) : options.data_dir);
  frame::ProgramMain();
}

int RunHeadless(const platform::HostOptions& options) {
  std::string script = options.keys;
  if (!options.keys_file.empty() && !ReadFile(options.keys_file, script)) {
    return Fail("cannot read key script " + options.keys_file);
  }
  platform::headless::ParsedScript parsed = platform::headless::ParseKeyScript(script);
  if (!parsed.error.empty()) return Fail(parsed.error);

  platform::headless::HeadlessHost host(platform::headless::HeadlessOptions{
      std::move(parsed.items), options.dump, options.dump_attrs, options.snap, options.beeps, options.png});
  RunProgram(host, options);
}

int RunTerminal(const platform::HostOptions& options) {
  platform::terminal::TerminalHost host;
  std::string error;
  if (!host.Open(error)) return Fail(error);
  RunProgram(host, options);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const platform::HostOptions options = platform::ParseHostOptions(arguments);
  if (!options.error.empty()) return Fail(options.error);

  const std::string host = platform::ChooseHost(options, platform::terminal::TerminalAvailable());
  if (host.empty()) return Fail("no terminal to run in; for a scripted run give --host=headless --keys=SCRIPT");
  if (host == "headless") return RunHeadless(options);
  if (host == "terminal") return RunTerminal(options);
  return Fail("unknown host " + host);
}
