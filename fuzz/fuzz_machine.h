// A fresh emulated PC on the headless host for the fuzz targets: one of the
// five adapters, a heap of the given size, keys from a script, and drive A:
// a private host directory that is also current.
#pragma once
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "config/directories.h"
#include "config/settings.h"
#include "frame/program_state.h"
#include "graphics/driver.h"
#include "platform/host.h"
#include "platform/hosts/headless/headless_host.h"
#include "platform/hosts/headless/key_script.h"
#include "platform/machine/dos.h"
#include "platform/machine/dos_files.h"
#include "platform/machine/heap.h"
#include "platform/machine/machine.h"
#include "platform/machine/printer.h"
#include "screen/colours.h"
#include "screen/keyboard.h"
#include "screen/text_screen.h"
#include "screen/windows.h"

namespace fuzz_machine {

// Thrown when the program waits for a key after the script: the run is over.
struct ScriptUsedUp {};

struct Adapter {
  platform::DisplayAdapter card;
  const char* parameter;
};

inline constexpr std::array<Adapter, 5> kAdapters = {{
    {platform::DisplayAdapter::Ega, "/EGA"},
    {platform::DisplayAdapter::Hercules, "/HERC"},
    {platform::DisplayAdapter::Olivetti, "/OLI"},
    {platform::DisplayAdapter::Vga, "/VGA"},
    {platform::DisplayAdapter::Cga, "/CGAMED"},
}};

inline void Check(bool condition) {
  if (!condition) std::abort();
}

// The directory behind drive A:, made once per process under $TMPDIR and
// removed at a normal exit (libFuzzer ends some runs without one).
inline const std::filesystem::path& Directory() {
  static const std::filesystem::path directory = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "vekraum-fuzz-XXXXXX").string();
    Check(mkdtemp(pattern.data()) != nullptr);
    std::atexit([] { std::filesystem::remove_all(Directory()); });
    return std::filesystem::path(pattern);
  }();
  return directory;
}

inline void WriteFile(const std::string& name, const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen((Directory() / name).c_str(), "wb");
  Check(file != nullptr);
  Check(size == 0 || std::fwrite(data, 1, size, file) == size);
  std::fclose(file);
}

// Removes whatever the last run left in the directory.
inline void ClearDirectory() {
  for (const auto& entry : std::filesystem::directory_iterator(Directory())) std::filesystem::remove_all(entry.path());
}

// A new headless host that types `script` from now on; the machine stays as it is.
inline void TypeKeys(std::string_view script) {
  static std::unique_ptr<platform::headless::HeadlessHost> host;
  platform::headless::ParsedScript parsed = platform::headless::ParseKeyScript(script);
  Check(parsed.error.empty());
  platform::headless::HeadlessOptions options;
  options.script = std::move(parsed.items);
  auto next = std::make_unique<platform::headless::HeadlessHost>(std::move(options));
  next->SetOnScriptUsedUp([] { throw ScriptUsedUp{}; });
  platform::InstallHost(next.get());
  host = std::move(next);
}

// Resets all program state, then starts up as the program does.
inline void Start(const Adapter& adapter, uint32_t heap_bytes, std::string_view script) {
  TypeKeys(script);
  platform::MachineOptions machine;
  machine.heap_bytes = heap_bytes;
  machine.parameters = {adapter.parameter};
  machine.adapter = adapter.card;
  frame::ResetProgramState(machine);
  for (uint8_t port = 0; port < platform::kPrinterPortCount; ++port) {
    platform::SetPrinterDestination(port, (Directory() / ("LPT" + std::to_string(port + 1) + ".PRN")).string());
  }
  platform::SetDataDirectory(VEKRAUM_DATA_DIR);
  platform::MapDrive('A', Directory().string());
  Check(platform::DosChangeDirectory("A:\\") == platform::DosError::kNone);
  graphics::StartGraphicsDriver();
  screen::StartTextScreen();
  screen::SetDefaultColours();
  config::RecordDirectories();
  config::DriveCount = 3;
  config::SetDefaultPrinterSettings();
}

// Runs `action` until it returns or the script is used up.
template <class Action>
void Run(Action action) {
  try {
    action();
  } catch (const ScriptUsedUp&) {
  }
}

}  // namespace fuzz_machine
