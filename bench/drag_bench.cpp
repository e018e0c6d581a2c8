// Dragging the spatial picture at VGA: each move of the pointer that reaches a
// new key step works the view out again from where the drag began and draws
// it off screen, shown whole; items per second are pictures per second.
#include <benchmark/benchmark.h>

#include <initializer_list>

#include "frame/program_state.h"
#include "graphics/driver.h"
#include "graphics/primitives.h"
#include "platform/hosts/headless/headless_host.h"
#include "platform/machine/dos_files.h"
#include "platform/machine/machine.h"
#include "platform/machine/mouse.h"
#include "platform/render/renderer.h"
#include "screen/colours.h"
#include "screen/text_screen.h"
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

// The planes x + y + z = 1 and z = 0 with their common line.
const view::SceneVectors kTwoPlanes{Vec({1, 1, 1, 1}), Vec({0, 0, 1, 0}), Vec({1, 0, 0}), Vec({-1, 1, 0})};
constexpr view::SceneCode kTwoPlanesCode = 9;

void StartView() {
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
  view::BuildScene(kTwoPlanesCode, kTwoPlanes);
  view::LoadViewColours();
  screen::EnterGraphicsMode();
  graphics::ClippingOn = true;
  view::BuildViewMenu(3);
  view::LayoutMenuBar(1);
}

// A drag to and fro across the picture, a new turning and tilting step each
// move; `render` adds the frame a host shows of each picture.
void BM_Drag(benchmark::State& state, bool render) {
  StartView();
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
