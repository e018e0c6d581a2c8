// Time of one task's computation after Enter, screen output included: the
// distance and foot of a point from a plane of fractional input, and two skew
// lines with their common perpendicular.
#include <benchmark/benchmark.h>

#include <initializer_list>

#include "bench_vectors.h"
#include "frame/program_state.h"
#include "linalg/matrix.h"
#include "platform/host.h"
#include "platform/hosts/headless/headless_host.h"
#include "platform/machine/machine.h"
#include "screen/text_screen.h"
#include "tasks/lines_task.h"
#include "tasks/task_state.h"
#include "tasks/vector_ops.h"

namespace {

using bench_support::Vec;

// A machine with the headless host and a task in space.
platform::headless::HeadlessHost& StartTask() {
  static platform::headless::HeadlessHost host{platform::headless::HeadlessOptions{}};
  platform::InstallHost(&host);
  frame::ResetProgramState(platform::MachineOptions{});
  tasks::Task.Dimension = 3;
  linalg::SharedMatrix().kind = linalg::kAugmentedMatrix;
  linalg::SharedMatrix().rows = 3;
  return host;
}

void BM_PointAndFractionalPlane(benchmark::State& state) {
  StartTask();
  tasks::VectorBlock plane{};
  plane[0] = Vec({"-1", "0", "1/11"});
  plane[1] = Vec({"4/3", "5", "5/13"});
  plane[2] = Vec({"4/11", "1/5", "4"});
  tasks::VectorBlock point{};
  point[0] = Vec({"2", "1", "1"});
  for (auto _ : state) {
    tasks::Vector normal{};
    tasks::PlaneNormalForm(plane, normal);
    screen::MoveCursor(1, 19);
    tasks::FootAndDistance(plane, point, normal);
    benchmark::DoNotOptimize(normal);
  }
}

void BM_SkewLines(benchmark::State& state) {
  StartTask();
  tasks::Task.FirstObject[0] = Vec({"4", "-5", "-2"});
  tasks::Task.FirstObject[1] = Vec({"-5", "-4", "2"});
  tasks::Task.SecondObject[0] = Vec({"-1", "5", "0"});
  tasks::Task.SecondObject[1] = Vec({"1", "3", "3"});
  for (auto _ : state) {
    exact::ExactNumber s;
    exact::ExactNumber t;
    tasks::IntersectLinesInSpace(s, t);
    tasks::Vector w{};
    tasks::SkewDistance(w);
    tasks::CommonPerpendicular(w, s, t);
    benchmark::DoNotOptimize(s);
    benchmark::DoNotOptimize(t);
  }
}

BENCHMARK(BM_PointAndFractionalPlane);
BENCHMARK(BM_SkewLines);

}  // namespace
