#include "linalg/matrix.h"

#include <algorithm>

#include "platform/one_based.h"

using platform::Nth;

namespace linalg {
namespace {

using exact::ExactNumber;
using exact::IsZero;

MatrixRecord shared_matrix;

// Working data of one SolveSystem call.
struct SolverWork {
  ColumnPermutation permutation{};
  bool singular = false;
  // solution[slot][unknown]: slot 1 the particular solution, then the directions.
  std::array<std::array<ExactNumber, kMaxMatrixRows + 1>, kMatrixColumns + 1> solution{};
};

// The counts clipped to the table, so that a stray value never reaches
// outside it.
int RowCount(const MatrixRecord& matrix) { return std::min<int>(matrix.rows, kMaxMatrixRows); }

int ColumnCount(const MatrixRecord& matrix) { return std::min<int>(matrix.columns, kMatrixColumns); }

// Scales row i so that its entry in column k is 1 (unless it is 1 already).
void NormalizeRow(MatrixRecord& matrix, int i, int k) {
  if (exact::DiffersFromOne(Element(matrix, i, k))) ScaleRow(matrix, i, Element(matrix, i, k));
}

// Clears column k of row i with the pivot row k (whose pivot is 1): row k
// times the entry of row i is subtracted. Scaling row i to 1 first would give
// the same row up to that factor, with fractions growing far larger.
void EliminateWith(MatrixRecord& matrix, int i, int k) {
  if (IsZero(Element(matrix, i, k))) return;
  const ExactNumber factor = Element(matrix, i, k);
  for (int j = 1; j <= ColumnCount(matrix); ++j) {
    ExactNumber product;
    exact::MulDiv(factor, Element(matrix, k, j), product, '*');
    exact::AddSub(Element(matrix, i, j), product, Element(matrix, i, j), '-');
  }
}

void GaussJordan(MatrixRecord& matrix, SolverWork& work) {
  const int n = RowCount(matrix);
  for (int k = 1; k <= n - 1; ++k) {
    // The rows below move one by one through row k until one brings a
    // non-zero pivot; there is no search for the largest one.
    for (int i = k + 1; IsZero(Element(matrix, k, k)) && i <= n; ++i) SwapRows(matrix, i, k);
    if (IsZero(Element(matrix, k, k))) {
      work.singular = true;
      continue;
    }
    NormalizeRow(matrix, k, k);
    for (int i = k + 1; i <= n; ++i) EliminateWith(matrix, i, k);
  }
  for (int k = n; k >= 2; --k) {
    if (IsZero(Element(matrix, k, k))) {
      work.singular = true;
      continue;
    }
    NormalizeRow(matrix, k, k);
    for (int i = k - 1; i >= 1; --i) EliminateWith(matrix, i, k);
  }
  for (int k = 1; k <= n; ++k) {
    if (!IsZero(Element(matrix, k, k))) NormalizeRow(matrix, k, k);
  }
}

// Moves column a into the solution table. The right-hand side (a = columns)
// goes unchanged into slot 1; a free unknown a gives the direction with 1 at
// position a and the negated column entries elsewhere, in slot columns + 1 - a.
// Row i stands for the unknown permutation[i].
void BuildSolutionColumn(MatrixRecord& matrix, SolverWork& work, int a) {
  const int slot = matrix.columns + 1 - a;
  for (int i = 1; i <= RowCount(matrix); ++i) {
    ExactNumber& entry = Element(matrix, i, a);
    if (a < matrix.columns) {
      if (i == a) {
        // Exactly 1, denominator included: a near-zero pivot may carry a
        // denominator other than 1.
        exact::SetExactInteger(entry, 1);
      } else {
        entry = exact::Negated(entry);
      }
    }
    if (slot >= 1 && slot <= kMatrixColumns) work.solution[slot][work.permutation[i]] = entry;
  }
}

// Column swaps for the pivots that stayed zero, each followed by a whole new
// elimination; then the free unknowns from the bottom up, or the
// contradiction 0 = r. Returns the free count.
uint8_t ResolveSingular(MatrixRecord& matrix, SolverWork& work) {
  const int n = RowCount(matrix);
  for (int k = 1; k <= n - 1; ++k) {
    for (int i = k + 1; i <= n && IsZero(Element(matrix, k, k)); ++i) {
      SwapColumns(matrix, work.permutation, i, k);
      GaussJordan(matrix, work);
    }
  }
  int k = n;
  while (k > 0 && IsZero(Element(matrix, k, k))) {
    if (!IsZero(Element(matrix, k, n + 1))) return kNoSolution;
    BuildSolutionColumn(matrix, work, k);
    --k;
  }
  return static_cast<uint8_t>(n - k);
}

}  // namespace

MatrixRecord& SharedMatrix() { return shared_matrix; }

void ResetMatrix() { shared_matrix = MatrixRecord{}; }

ExactNumber& Element(MatrixRecord& matrix, int row, int column) { return Nth(Nth(matrix.elements, row), column); }

const ExactNumber& Element(const MatrixRecord& matrix, int row, int column) {
  return Nth(Nth(matrix.elements, row), column);
}

void InitMatrix(MatrixRecord& matrix) {
  const int n = RowCount(matrix);
  matrix.columns = static_cast<uint8_t>(n + 1);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n + 1; ++j) exact::SetExactInteger(Element(matrix, i, j), 0);
  }
}

void PutColumn(MatrixRecord& matrix, int column, std::span<const ExactNumber> vector) {
  if (column < 1 || column > kMatrixColumns) return;
  const int n = std::min<int>(RowCount(matrix), static_cast<int>(vector.size()));
  for (int i = 1; i <= n; ++i) Element(matrix, i, column) = Nth(vector, i);
}

void SolveSystem(MatrixRecord& matrix) {
  const int n = RowCount(matrix);
  SolverWork work;
  for (int i = 1; i <= n; ++i) work.permutation[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
  GaussJordan(matrix, work);
  matrix.free_count = 0;
  if (work.singular) matrix.free_count = ResolveSingular(matrix, work);
  BuildSolutionColumn(matrix, work, n + 1);
  if (matrix.free_count != kNoSolution) {
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= matrix.free_count + 1; ++j) {
        Element(matrix, i, j) = work.solution[static_cast<size_t>(j)][static_cast<size_t>(i)];
      }
    }
  }
  // 255 + 1 wraps to 0: no columns when there is no solution.
  matrix.columns = static_cast<uint8_t>(matrix.free_count + 1);
}

void SwapRows(MatrixRecord& matrix, int i, int k) { std::swap(Nth(matrix.elements, i), Nth(matrix.elements, k)); }

void SwapColumns(MatrixRecord& matrix, ColumnPermutation& permutation, int i, int k) {
  for (int row = 1; row <= RowCount(matrix); ++row) {
    std::swap(Element(matrix, row, i), Element(matrix, row, k));
  }
  std::swap(permutation[static_cast<size_t>(i)], permutation[static_cast<size_t>(k)]);
}

// A copy of the divisor, which may be an element of the row.
void ScaleRow(MatrixRecord& matrix, int i, ExactNumber divisor) {  // NOLINT(performance-unnecessary-value-param)
  for (int j = 1; j <= ColumnCount(matrix); ++j) {
    exact::MulDiv(Element(matrix, i, j), divisor, Element(matrix, i, j), '/');
  }
}

}  // namespace linalg
