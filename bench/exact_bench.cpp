// Speed of the term handling that runs each time the user leaves a field.
#include <benchmark/benchmark.h>

#include "exact/evaluate_term.h"
#include "exact/exact_term_text.h"
#include "exact/term_parser.h"
#include "platform/machine/heap.h"

namespace {

// Each benchmark sets up the heap once, then repeatedly times one entry point on the same
// expression, so parsing alone can be compared with evaluating the term and with producing its
// text.
constexpr const char* kTerm = "2(1/3-1/4)+(1/2)^3*0,5-7:(3,25+1)";

void BM_ParseTerm(benchmark::State& state) {
  platform::InitHeap(platform::kDefaultHeapBytes);
  for (auto _ : state) {
    // Going back to this mark after each parse keeps whatever the parser takes from this heap from
    // piling up over the iterations.
    const platform::HeapMark mark = platform::MarkHeap();
    benchmark::DoNotOptimize(exact::ParseTerm(kTerm));
    platform::ReleaseHeap(mark);
  }
}
BENCHMARK(BM_ParseTerm);

void BM_EvaluateTerm(benchmark::State& state) {
  platform::InitHeap(platform::kDefaultHeapBytes);
  for (auto _ : state) benchmark::DoNotOptimize(exact::EvaluateTerm(kTerm));
}
BENCHMARK(BM_EvaluateTerm);

void BM_ExactTermText(benchmark::State& state) {
  platform::InitHeap(platform::kDefaultHeapBytes);
  for (auto _ : state) benchmark::DoNotOptimize(exact::ExactTermText(kTerm));
}
BENCHMARK(BM_ExactTermText);

}  // namespace
