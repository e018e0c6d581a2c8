// The drawing primitives on the emulated adapters, and one VGA frame through
// the renderer that every host uses.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "frame/program_state.h"
#include "graphics/draw_state.h"
#include "graphics/driver.h"
#include "graphics/modes.h"
#include "graphics/primitives.h"
#include "platform/host.h"
#include "platform/hosts/headless/headless_host.h"
#include "platform/machine/machine.h"
#include "platform/render/renderer.h"
#include "screen/text_screen.h"

namespace {

// Times line, rectangle and polygon drawing on emulated display cards, and the rendering of a
// finished VGA screen into a host picture. Each benchmark first calls EnterGraphics, which resets
// the machine and sets the global adapter and geometry that Right and Bottom read. Setup stays
// outside the timed loops, apart from the polygon's corner list.
struct AdapterSetUp {
  graphics::AdapterKind kind;
  platform::DisplayAdapter card;
};

// The benchmarks pass positions in this table: DenseRange(0, 4) covers these five rows, and the
// polygon and frame benchmarks rely on row 0 being VGA.
constexpr AdapterSetUp kSetUps[] = {
    {graphics::AdapterKind::Vga, platform::DisplayAdapter::Vga},
    {graphics::AdapterKind::Ega, platform::DisplayAdapter::Ega},
    {graphics::AdapterKind::Hercules, platform::DisplayAdapter::Hercules},
    {graphics::AdapterKind::Olivetti, platform::DisplayAdapter::Olivetti},
    {graphics::AdapterKind::CgaMedium, platform::DisplayAdapter::Cga},
};

// Graphics mode on the adapter of `index` in kSetUps (no font needed here).
void EnterGraphics(int64_t index) {
  // Static because InstallHost receives its address and the host must outlive this call; later
  // calls install the same object again.
  static platform::headless::HeadlessHost host(platform::headless::HeadlessOptions{});
  platform::InstallHost(&host);
  const AdapterSetUp& setup = kSetUps[index];
  platform::MachineOptions options;
  options.adapter = setup.card;
  frame::ResetProgramState(options);
  graphics::CurrentAdapter = setup.kind;
  graphics::DisplayGeometry = *graphics::GeometryOf(static_cast<int16_t>(setup.kind));
  screen::EnterGraphicsMode();
}

int16_t Right() { return static_cast<int16_t>(graphics::DisplayGeometry.MaxX); }
int16_t Bottom() { return static_cast<int16_t>(graphics::DisplayGeometry.MaxY); }

void BM_FillRectFullScreen(benchmark::State& state) {
  EnterGraphics(state.range(0));
  uint8_t colour = 1;
  for (auto _ : state) {
    // The counter wraps from 255 to 0, and 256 is a multiple of 16, so colours keep cycling 0 to
    // 15 without a jump.
    graphics::SetDrawColour(colour++ % 16);
    graphics::FillRect(0, 0, Right(), Bottom());
  }
}
BENCHMARK(BM_FillRectFullScreen)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_TenThousandRandomLines(benchmark::State& state) {
  EnterGraphics(state.range(0));
  // The fixed seed repeats the same lines in each run, and both distributions include their upper
  // bound, so endpoints reach the last column and row but never leave the screen.
  std::mt19937 random(1);
  std::uniform_int_distribution<int> xs(0, Right());
  std::uniform_int_distribution<int> ys(0, Bottom());
  std::vector<std::array<int16_t, 4>> lines(10000);
  for (auto& line : lines) {
    line = {int16_t(xs(random)), int16_t(ys(random)), int16_t(xs(random)), int16_t(ys(random))};
  }
  for (auto _ : state) {
    for (const auto& l : lines) {
      // Gives colours 1 to 15, never 0: x = 639 leaves remainder 9 and draws in colour 10.
      graphics::SetDrawColour(static_cast<uint8_t>(l[0] % 15 + 1));
      graphics::DrawLine(l[0], l[1], l[2], l[3]);
    }
  }
}
BENCHMARK(BM_TenThousandRandomLines)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_FillPolygonWholeScreen(benchmark::State& state) {
  EnterGraphics(0);
  // Argument 1 passes 1 as the fifth value to FillPolygon; the other registered argument, 3,
  // passes 3.
  const bool solid = state.range(0) == 1;
  for (auto _ : state) {
    // A hexagon touching all four edges of the 640 x 480 screen.
    std::vector<graphics::PolygonPoint> corners = {{0, 0},     {160, 0},   {479, 0}, {639, 240},
                                                   {479, 479}, {160, 479}, {0, 240}};
    graphics::FillPolygon(6, corners, 15, 4, solid ? 1 : 3, true);
  }
}
BENCHMARK(BM_FillPolygonWholeScreen)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_RenderVgaFrame(benchmark::State& state) {
  EnterGraphics(0);
  std::mt19937 random(2);
  // The 2000 lines are drawn once, before timing, so the loop measures only RenderDisplay on an
  // unchanging screen.
  for (int i = 0; i < 2000; ++i) {
    graphics::SetDrawColour(static_cast<uint8_t>(random() % 16));
    graphics::DrawLine(int16_t(random() % 640), int16_t(random() % 480), int16_t(random() % 640),
                       int16_t(random() % 480));
  }
  platform::render::Picture picture;
  for (auto _ : state) {
    platform::render::RenderDisplay(picture);
    benchmark::DoNotOptimize(picture.rgb.data());
  }
}
BENCHMARK(BM_RenderVgaFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
