// Whole-screen saves and restores go through the retrace-synchronised copy,
// one word per horizontal retrace; this measures what that costs on the host.
#include <benchmark/benchmark.h>

#include "frame/program_state.h"
#include "platform/host.h"
#include "platform/hosts/headless/headless_host.h"
#include "platform/machine/machine.h"
#include "screen/text_screen.h"

namespace {

void SetUpMachine() {
  static platform::headless::HeadlessHost host(platform::headless::HeadlessOptions{});
  platform::InstallHost(&host);
  frame::ResetProgramState(platform::MachineOptions{});
  screen::InitTextScreen();
  screen::AllocSavedTextScreen();
}

void BM_SaveAndRestoreTextScreen(benchmark::State& state) {
  SetUpMachine();
  for (auto _ : state) {
    screen::SaveTextScreen();
    screen::RestoreTextScreen();
  }
}
BENCHMARK(BM_SaveAndRestoreTextScreen);

void BM_WriteFullScreenOfText(benchmark::State& state) {
  SetUpMachine();
  const std::string line(80, 'x');
  for (auto _ : state) {
    screen::SetTextWindow(1, 1, 80, 25);
    for (int row = 0; row < 25; ++row) screen::WriteText(line);
  }
}
BENCHMARK(BM_WriteFullScreenOfText);

}  // namespace
