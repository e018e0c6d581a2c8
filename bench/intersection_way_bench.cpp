// Time of building the heaviest ways of the intersection tasks when the
// user asks for them: skew lines with fractions (two systems, the cross
// product, the distance, the ends of the common perpendicular and the
// angle) and two planes entered in vector form (two cross products, the
// elimination and the line).
#include <benchmark/benchmark.h>

#include "bench_vectors.h"
#include "tasks/intersection_common.h"
#include "tasks/task_state.h"
#include "tasks/vector_ops.h"
#include "tasks/way.h"

namespace {

using bench_support::Vec;

void BuildWayOf(benchmark::State& state, const tasks::WayRequest& request) {
  for (auto _ : state) {
    tasks::Way way = tasks::BuildWay(request);
    benchmark::DoNotOptimize(way.lines.data());
  }
}

void BM_SkewLinesWayWithFractions(benchmark::State& state) {
  tasks::WayRequest request;
  request.kind = tasks::WayTask::Lines;
  request.found_case = static_cast<uint8_t>(tasks::IntersectionCase::Skew);
  request.task.Dimension = 3;
  request.task.FirstObject[0] = Vec({"1/2", "-2/3", "3"});
  request.task.FirstObject[1] = Vec({"4/7", "1", "-5/3"});
  request.task.SecondObject[0] = Vec({"2", "5/4", "-1/9"});
  request.task.SecondObject[1] = Vec({"-3/5", "2/11", "7"});
  BuildWayOf(state, request);
}
BENCHMARK(BM_SkewLinesWayWithFractions);

void BM_IntersectingPlanesWayFromVectorForms(benchmark::State& state) {
  tasks::WayRequest request;
  request.kind = tasks::WayTask::TwoPlanes;
  request.found_case = static_cast<uint8_t>(tasks::IntersectionCase::Intersecting);
  request.has_forms = true;
  request.task.Dimension = 3;
  tasks::Task.Dimension = 3;
  tasks::VectorBlock& first = request.task.FirstObject;
  tasks::VectorBlock& second = request.task.SecondObject;
  first[0] = Vec({"1/2", "0", "3"});
  first[1] = Vec({"1", "2/3", "0"});
  first[2] = Vec({"0", "1", "-5/4"});
  second[0] = Vec({"0", "7/3", "5"});
  second[1] = Vec({"1", "1", "1/2"});
  second[2] = Vec({"-2/5", "0", "2"});
  tasks::PlaneNormalForm(first, request.forms.CoordForm1);
  tasks::PlaneNormalForm(second, request.forms.CoordForm2);
  BuildWayOf(state, request);
}
BENCHMARK(BM_IntersectingPlanesWayFromVectorForms);

}  // namespace
