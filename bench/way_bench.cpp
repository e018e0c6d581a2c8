// Time of building a way ("Rechenweg") when the user asks for it: the
// heaviest ways of linear dependence and decomposition (three vectors in
// space, fractional input, every elimination step), the text only.
#include <benchmark/benchmark.h>

#include <initializer_list>

#include "bench_vectors.h"
#include "tasks/task_state.h"
#include "tasks/way.h"

namespace {

using bench_support::Vec;

tasks::WayRequest Request(tasks::WayTask kind, int count, std::initializer_list<tasks::Vector> vectors) {
  tasks::WayRequest request;
  request.kind = kind;
  request.count = count;
  request.task.Dimension = 3;
  size_t j = 0;
  for (const tasks::Vector& v : vectors) request.task.FirstObject[j++] = v;
  return request;
}

void BuildWayOf(benchmark::State& state, const tasks::WayRequest& request) {
  for (auto _ : state) {
    tasks::Way way = tasks::BuildWay(request);
    benchmark::DoNotOptimize(way.lines.data());
  }
}

// Dependent (c = a + 2∙b): the elimination runs to a zero row, then the relation.
void BM_DependenceWayOfThreeFractionalVectors(benchmark::State& state) {
  BuildWayOf(state, Request(tasks::WayTask::Dependence, 3,
                            {Vec({"0", "4/3", "-5/7"}), Vec({"2/9", "1/5", "3"}), Vec({"4/9", "26/15", "37/7"})}));
}
BENCHMARK(BM_DependenceWayOfThreeFractionalVectors);

// A row swap, two elimination steps and the back substitution of fractions.
void BM_DecompositionWayInSpace(benchmark::State& state) {
  BuildWayOf(state, Request(tasks::WayTask::Decomposition, 3,
                            {Vec({"0", "4/3", "-5/7"}), Vec({"2/9", "1/5", "3"}), Vec({"7/2", "-1/13", "5/11"}),
                             Vec({"12/7", "-9/4", "1/99"})}));
}
BENCHMARK(BM_DecompositionWayInSpace);

}  // namespace
