// Time of one solve of the 3x3 systems the tasks set up: a regular one, and a
// rank-one one that goes through every column swap and repeated elimination.
#include <benchmark/benchmark.h>

#include <array>

#include "linalg/matrix.h"

namespace {

using Rows = std::array<std::array<int, 4>, 3>;

void Load(linalg::MatrixRecord& matrix, const Rows& rows) {
  matrix.rows = 3;
  linalg::InitMatrix(matrix);
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 4; ++j) exact::SetExactInteger(linalg::Element(matrix, i, j), rows[i - 1][j - 1]);
  }
}

void Solve(benchmark::State& state, const Rows& rows) {
  linalg::MatrixRecord matrix;
  for (auto _ : state) {
    Load(matrix, rows);
    linalg::SolveSystem(matrix);
    benchmark::DoNotOptimize(matrix);
  }
}

void BM_SolveRegular(benchmark::State& state) { Solve(state, {{{2, -1, 3, 5}, {1, 4, -2, 1}, {-3, 2, 1, 7}}}); }
void BM_SolveRankOne(benchmark::State& state) { Solve(state, {{{0, 0, 3, 6}, {0, 0, 1, 2}, {0, 0, -2, -4}}}); }

BENCHMARK(BM_SolveRegular);
BENCHMARK(BM_SolveRankOne);

}  // namespace
