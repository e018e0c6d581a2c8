// Parses the host options, builds the host and runs the program.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frame/program.h"
#include "platform/data_directory.h"
#include "platform/desktop_directory.h"
#include "platform/host.h"
#include "platform/hosts/command_line_help.h"
#include "platform/hosts/headless/headless_host.h"
#include "platform/hosts/host_options.h"
#include "platform/hosts/sdl/sdl_host.h"
#include "platform/hosts/terminal/terminal_host.h"
#include "platform/hosts/web/web_host.h"
#include "platform/machine/dos.h"
#include "platform/machine/dos_files.h"
#include "platform/machine/machine.h"
#include "platform/machine/printer.h"
#include "platform/pacing.h"

namespace {

constexpr int kUsageExitCode = 64;
constexpr int kWriteErrorExitCode = 1;
// The build supplies this macro; it must expand to a string literal for the constexpr pointer to
// compile.
constexpr const char* kVersion = VEKRAUM_VERSION;

// Prints to stderr, so stdout carries only requested output, and hands back the exit code so that
// main can end with `return Fail(...)`. Host failures end with this code too, not just bad
// options.
int Fail(const std::string& message) {
  std::fprintf(stderr, "vekraum: %s\n", message.c_str());
  return kUsageExitCode;
}

int FailUsage(const std::string& message) {
  Fail(message);
  std::fputs("try vekraum --help\n", stderr);
  return kUsageExitCode;
}

// Writes the help or the version; a write error (a full disk, a closed pipe)
// is told and fails the run.
int Print(const std::string& text, const char* what) {
  // The C library sets errno on some failures but does not clear it on success. Without this
  // reset, a leftover value from earlier work could be reported as the cause; if it is still 0
  // after a failure, the general text "write error" is used.
  errno = 0;
  // fputs may only fill the buffer, so a full disk often shows up first at the flush. The flush
  // therefore has to happen here, while the exit code can still change.
  const bool written = std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
  if (written) return 0;
  std::fprintf(stderr, "vekraum: cannot write %s: %s\n", what, errno != 0 ? std::strerror(errno) : "write error");
  return kWriteErrorExitCode;
}

// The font files: --data-dir, else beside the program, else the source tree
// of a program run from its build directory.
std::string DataDirectory(const platform::HostOptions& options) {
  // A directory given by the user is taken as it stands, without any search.
  if (!options.data_dir.empty()) return options.data_dir;
  return platform::FindDataDirectory(platform::DataDirectoryPlaces{platform::ExecutablePath(), VEKRAUM_DATA_FROM_BIN,
                                                                   VEKRAUM_BUILD_DIR, VEKRAUM_SOURCE_DATA_DIR});
}

// An unset variable and one set to nothing both come back empty. The view points into the
// environment itself, so it holds only while that variable is left unchanged.
std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string_view() : std::string_view(value);
}

platform::HelpLanguage HelpLanguage() {
  // Passed in the POSIX order of precedence: LC_ALL overrides LC_MESSAGES, which overrides LANG.
  return platform::HelpLanguageOf(Environment("LC_ALL"), Environment("LC_MESSAGES"), Environment("LANG"));
}

// Binary mode keeps the bytes as stored, line endings included. If the file can't be opened,
// `text` keeps its old content; an empty file succeeds with empty text.
bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

std::unique_ptr<platform::Host> MakeHeadlessHost(const platform::HostOptions& options, std::string& error) {
  std::string script = options.keys;
  // A key file replaces the keys given directly: ReadFile overwrites `script`, so with both
  // options set only the file counts.
  if (!options.keys_file.empty() && !ReadFile(options.keys_file, script)) {
    error = "cannot read key script " + options.keys_file;
    return nullptr;
  }
  platform::headless::ParsedScript parsed = platform::headless::ParseKeyScript(script);
  if (!parsed.error.empty()) {
    error = parsed.error;
    return nullptr;
  }
  return std::make_unique<platform::headless::HeadlessHost>(platform::headless::HeadlessOptions{
      std::move(parsed.items), options.dump, options.dump_attrs, options.snap, options.beeps, options.png});
}

std::unique_ptr<platform::Host> MakeTerminalHost(const platform::HostOptions& options, std::string& error) {
  // Held by its concrete type because Open is called on it before it is returned as a plain Host;
  // when Open fails, the return destroys it.
  auto host = std::make_unique<platform::terminal::TerminalHost>();
  if (!host->Open(error, platform::terminal::ParseGraphicsProtocol(options.graphics))) return nullptr;
  return host;
}

std::unique_ptr<platform::Host> MakeHost(const std::string& host_name, const platform::HostOptions& options,
                                         std::string& error) {
  if (host_name == "headless") return MakeHeadlessHost(options, error);
  if (host_name == "terminal") return MakeTerminalHost(options, error);
  if (host_name == "sdl") {
    // A scale text that yields no mode falls back to Sharp instead of stopping the run.
    return platform::sdl::OpenWindowHost(
        error, platform::sdl::ParseScaleMode(options.scale).value_or(platform::sdl::ScaleMode::Sharp));
  }
  if (host_name == "web") return platform::web::OpenWebHost(error);
  // A null result is the failure signal; main then prints `error` and exits.
  error = "unknown host " + host_name;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const platform::HostOptions options = platform::ParseHostOptions(arguments);
  // Checked before help and version, so an error in the options wins when both are set.
  if (!options.error.empty()) return FailUsage(options.error);
  if (options.help) return Print(platform::HelpText(kVersion, HelpLanguage()), "the help");
  if (options.version) return Print(platform::VersionText(kVersion), "the version");
  std::string desktop_error;
  // Failure here is only a warning, and the run goes on.
  if (options.desktop && !platform::EnterDesktopWorkingDirectory(desktop_error)) {
    std::fprintf(stderr, "vekraum: %s; working in the current directory\n", desktop_error.c_str());
  }

  // The probes are handed over as a function, so the display and terminal are examined only if
  // ChooseHost calls it.
  const std::string host_name = platform::ChooseHost(options, [] {
    return platform::HostAvailability{platform::sdl::SdlDisplayAvailable(), platform::terminal::TerminalAvailable()};
  });
  if (host_name.empty()) {
    return Fail("no display and no terminal to run in; for a scripted run give --host=headless --keys=SCRIPT");
  }
  // Tested before MakeHost, so an unusable terminal is never opened. Fail's own return value is
  // dropped in favour of a separate exit code.
  if (host_name == "terminal") {
    const std::string unusable = platform::terminal::UnusableTerminalMessage(platform::terminal::CurrentTerminalKind());
    if (!unusable.empty()) {
      Fail(unusable);
      return platform::terminal::kUnusableTerminalExitCode;
    }
  }
  std::string error;
  const std::unique_ptr<platform::Host> host = MakeHost(host_name, options, error);
  if (host == nullptr) return Fail(error);

  // Only a raw pointer is passed; main keeps ownership, and `host` must outlive ProgramMain.
  platform::InstallHost(host.get());
  // The heap option is in kilobytes and the machine gets bytes: 512 becomes 524288.
  platform::ResetMachine(platform::MachineOptions{options.heap_kb * 1024, options.program_parameters,
                                                  platform::AdapterForRun(options.program_parameters, options.detect),
                                                  options.detect});
  for (const auto& [letter, directory] : options.drives) platform::MapDrive(letter, directory);
  for (uint8_t port = 0; port < platform::kPrinterPortCount; ++port) {
    // Ports count from 0; one without a destination is left as the machine has it.
    if (!options.printers[port].empty()) platform::SetPrinterDestination(port, options.printers[port]);
  }
  platform::SetDataDirectory(DataDirectory(options));
  // The headless host never paces: its time is virtual.
  platform::SetDrawingPaced(host_name != "headless" && options.pace);
  // Drives, printers, data directory and pacing are all set by now. When this returns, main ends
  // without a return statement, which gives exit status 0.
  frame::ProgramMain();
}
