// One whole picture of the spatial view at VGA, unpaced: the picture band
// cleared, the axes and the scene drawn, then rendered as a host shows it.
// Two intersecting planes are the heaviest picture, skew lines a light one.
// And a drag of the picture: each move of the pointer that reaches a new key
// step works the view out again from where the drag began and draws it off
// screen, shown whole; its items per second are pictures per second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "frame/program_state.h"
#include "graphics/driver.h"
#include "graphics/graphics_text.h"
#include "graphics/modes.h"
#include "graphics/primitives.h"
#include "platform/host.h"
#include "platform/hosts/headless/headless_host.h"
#include "platform/hosts/headless/png_file.h"
#include "platform/machine/dos_files.h"
#include "platform/machine/heap.h"
#include "platform/machine/machine.h"
#include "platform/machine/mouse.h"
#include "platform/render/renderer.h"
#include "screen/colours.h"
#include "screen/text_screen.h"
#include "screen/windows.h"
#include "view/interactive_view.h"
#include "view/scene.h"
#include "view/scene_drawing.h"
#include "view/view_pointer.h"

namespace {

exact::Vector Vec(std::initializer_list<int32_t> components) {
  exact::Vector v{};
  size_t i = 0;
  for (const int32_t c : components) {
    v[i].numerator = c;
    v[i].denominator = 1;
    v[i].approx = c;
    ++i;
  }
  return v;
}

struct Picture {
  const char* name;
  view::SceneCode code;
  view::SceneVectors vectors;
};

// The planes x + y + z = 1 and z = 0 with their common line; the lines
// through the origin along x and through (0, 1, 1) along z.
const Picture kTwoPlanes{"two_planes", 9, {Vec({1, 1, 1, 1}), Vec({0, 0, 1, 0}), Vec({1, 0, 0}), Vec({-1, 1, 0})}};
const Picture kSkewLines{"skew_lines", 2, {Vec({0, 0, 0}), Vec({1, 0, 0}), Vec({0, 1, 1}), Vec({0, 0, 1})}};

// The machine with the VGA driver started and the view's scene built, in graphics mode.
void StartView(const Picture& picture) {
  static platform::headless::HeadlessHost host(platform::headless::HeadlessOptions{});
  platform::InstallHost(&host);
  platform::MachineOptions options;
  options.parameters = {"/VGA"};
  options.adapter = platform::DisplayAdapter::Vga;
  frame::ResetProgramState(options);
  platform::SetDataDirectory(VEKRAUM_DATA_DIR);
  graphics::StartGraphicsDriver();
  screen::StartTextScreen();
  screen::SetDefaultColours();
  view::InitSpatialView();
  view::BuildScene(picture.code, picture.vectors);
  view::LoadViewColours();
  screen::EnterGraphicsMode();
  graphics::ClippingOn = true;
  view::ComputeStretch();
}

void DrawPicture() {
  view::ClearPicture();
  view::DrawScene(view::ViewState.Type);
}

// VEKRAUM_BENCH_PNG=DIR writes each picture drawn here to DIR/NAME.png, to look at.
void WritePictureIfAsked(const Picture& picture) {
  const char* dir = std::getenv("VEKRAUM_BENCH_PNG");
  if (dir == nullptr) return;
  platform::render::Picture shown;
  platform::render::RenderDisplay(shown);
  platform::headless::WritePng(std::string(dir) + "/" + picture.name + ".png", shown);
}

void BM_Redraw(benchmark::State& state, const Picture& picture) {
  StartView(picture);
  DrawPicture();
  WritePictureIfAsked(picture);
  for (auto _ : state) DrawPicture();
}
BENCHMARK_CAPTURE(BM_Redraw, two_planes, kTwoPlanes)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Redraw, skew_lines, kSkewLines)->Unit(benchmark::kMicrosecond);

// The redraw and the frame a host shows of it.
void BM_RedrawAndRender(benchmark::State& state, const Picture& picture) {
  StartView(picture);
  platform::render::Picture shown;
  for (auto _ : state) {
    DrawPicture();
    platform::render::RenderDisplay(shown);
    benchmark::DoNotOptimize(shown.rgb.data());
  }
}
BENCHMARK_CAPTURE(BM_RedrawAndRender, two_planes, kTwoPlanes)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RedrawAndRender, skew_lines, kSkewLines)->Unit(benchmark::kMicrosecond);

// A drag to and fro across the picture, a new turning and tilting step each
// move; `render` adds the frame a host shows of each picture.
void BM_Drag(benchmark::State& state, bool render) {
  StartView(kTwoPlanes);
  platform::HostMouseAt(320, 240);
  platform::HostMouseButton(true);
  view::FollowMouse(view::ViewState.Type, 3);
  platform::render::Picture shown;
  int step = 0;
  for (auto _ : state) {
    step = (step + 1) % 16;
    const int offset = step < 8 ? step : 16 - step;
    platform::HostMouseAt(320 + 21 * offset, 240 + 22 * offset);
    view::FollowMouse(view::ViewState.Type, 3);
    if (render) platform::render::RenderDisplay(shown);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_Drag, two_planes, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Drag, two_planes_rendered, true)->Unit(benchmark::kMicrosecond);

}  // namespace
