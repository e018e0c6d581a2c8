// Time of one task's computation after Enter, screen output included: the
// distance and foot of a point from a plane, and two skew lines with their
// common perpendicular, each for school input, for large input with long
// fractions, and for the heaviest input the fields accept (numerators and
// denominators of 8 and 9 digits, no two alike).
#include <benchmark/benchmark.h>

#include <array>
#include <initializer_list>

#include "bench_vectors.h"
#include "frame/program_state.h"
#include "linalg/matrix.h"
#include "platform/host.h"
#include "platform/hosts/headless/headless_host.h"
#include "platform/machine/machine.h"
#include "screen/text_screen.h"
#include "tasks/intersection_common.h"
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

// Four vectors of terms: a plane's P, r, s and a point, or two lines' P, u, Q, v.
struct TaskInput {
  const char* name;
  std::array<std::array<const char*, 3>, 4> vectors;
};

constexpr std::array kPlaneInputs = {
    TaskInput{"school", {{{"-1", "0", "1/11"}, {"4/3", "5", "5/13"}, {"4/11", "1/5", "4"}, {"2", "1", "1"}}}},
    TaskInput{"large",
              {{{"148084", "-980696", "240/321+742/245"},
                {"-7149,133", "-498/773+420/708", "86,2*(0-4/26)"},
                {"-318,2", "252400", "-(29/31)^3"},
                {"(33/62)^2", "928422/8804", "115406"}}}},
    TaskInput{"heaviest",
              {{{"-99999989/999999937", "99999971/999999929", "-99999959/999999893"},
                {"99999941/999999883", "-99999931/999999797", "99999847/999999761"},
                {"-99999839/999999757", "99999827/999999739", "-99999821/999999733"},
                {"99999787/999999677", "-99999773/999999667", "99999721/999999613"}}}},
};

constexpr std::array kLinesInputs = {
    TaskInput{"school", {{{"4", "-5", "-2"}, {"-5", "-4", "2"}, {"-1", "5", "0"}, {"1", "3", "3"}}}},
    TaskInput{"large",
              {{{"43716/1844", "869485/4446", "(90/96)^3"},
                {"697732/3610", "-(6/65)^3", "-804497"},
                {"-(43/50)^2", "-825720", "-411/322+297/322"},
                {"876673", "-299/237+203/262", "930771/3200"}}}},
    kPlaneInputs[2],
};

tasks::Vector InputVector(const TaskInput& input, size_t i) {
  const auto& terms = input.vectors[i];
  return Vec({terms[0], terms[1], terms[2]});
}

void BM_PointAndPlane(benchmark::State& state) {
  StartTask();
  const TaskInput& input = kPlaneInputs[static_cast<size_t>(state.range(0))];
  state.SetLabel(input.name);
  tasks::VectorBlock plane{};
  for (size_t i = 0; i < 3; ++i) plane[i] = InputVector(input, i);
  tasks::VectorBlock point{};
  point[0] = InputVector(input, 3);
  for (auto _ : state) {
    tasks::Vector normal{};
    tasks::PlaneNormalForm(plane, normal);
    screen::MoveCursor(1, 19);
    tasks::FootAndDistance(plane, point, normal);
    tasks::WritePoint(normal, 16, 21);
    benchmark::DoNotOptimize(normal);
  }
}

void BM_SkewLines(benchmark::State& state) {
  StartTask();
  const TaskInput& input = kLinesInputs[static_cast<size_t>(state.range(0))];
  state.SetLabel(input.name);
  tasks::Task.FirstObject[0] = InputVector(input, 0);
  tasks::Task.FirstObject[1] = InputVector(input, 1);
  tasks::Task.SecondObject[0] = InputVector(input, 2);
  tasks::Task.SecondObject[1] = InputVector(input, 3);
  for (auto _ : state) {
    exact::ExactNumber s;
    exact::ExactNumber t;
    tasks::IntersectLinesInSpace(s, t);
    tasks::Vector w{};
    tasks::SkewDistance(w);
    tasks::CommonPerpendicular(w, s, t);
    tasks::PointOnLine(s, tasks::Task.FirstObject, 'P', 45, 18);
    tasks::PointOnLine(t, tasks::Task.SecondObject, 'Q', 45, 19);
    tasks::WritePoint(tasks::Task.FirstObject[4], 48, 18);
    tasks::WritePoint(tasks::Task.SecondObject[4], 48, 19);
    screen::MoveCursor(1, 21);
    tasks::WriteAngle(tasks::AngleBetweenLines(tasks::Task.FirstObject[1], tasks::Task.SecondObject[1]));
    benchmark::DoNotOptimize(s);
    benchmark::DoNotOptimize(t);
  }
}

BENCHMARK(BM_PointAndPlane)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkewLines)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
