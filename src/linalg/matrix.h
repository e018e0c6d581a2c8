// The equation system of the geometry tasks: one augmented matrix of exact
// numbers (coefficients column by column, the right-hand side last), solved
// in place by Gauss-Jordan elimination with row swaps and, when a pivot stays
// zero, column swaps. Rows and columns are numbered from 1.
#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "exact/exact_number.h"

namespace linalg {

constexpr int kMatrixColumns = 11;
// Room for up to 10 unknowns plus the right-hand side; the tasks use 2 or 3.
constexpr int kMaxMatrixRows = kMatrixColumns - 1;
// The kind of the augmented matrix that all tasks use.
constexpr uint8_t kAugmentedMatrix = 5;
// free_count when the system has no solution.
constexpr uint8_t kNoSolution = 255;

struct MatrixRecord {
  uint8_t kind = 0;
  // elements[row - 1][column - 1]; reach them through Element.
  std::array<std::array<exact::ExactNumber, kMatrixColumns>, kMaxMatrixRows> elements{};
  // After SolveSystem: 0 unique solution, k free parameters, kNoSolution.
  uint8_t free_count = 0;
  uint8_t columns = 0;  // columns in use
  uint8_t rows = 0;     // equations (= unknowns)
};

// The one system shared by all tasks; lives for the whole run.
MatrixRecord& SharedMatrix();
// Puts the shared system back to its state at program start (for tests).
void ResetMatrix();

// Element (row, column), row 1..kMaxMatrixRows, column 1..kMatrixColumns.
exact::ExactNumber& Element(MatrixRecord& matrix, int row, int column);
const exact::ExactNumber& Element(const MatrixRecord& matrix, int row, int column);

// columns := rows + 1; elements of rows 1..rows, columns 1..columns := 0.
void InitMatrix(MatrixRecord& matrix);
// Column `column`, rows 1..rows := components 1..rows of `vector`
// (vector[0] is component 1).
void PutColumn(MatrixRecord& matrix, int column, std::span<const exact::ExactNumber> vector);

// Solves the system in place. Afterwards free_count says what was found and
// columns = free_count + 1 (0 when there is no solution). Column 1 holds a
// particular solution (free unknowns 0), columns 2..free_count + 1 one
// direction per free unknown (1 at that unknown), each in the original
// numbering of the unknowns (component i in row i). The directions come in
// the order of the solver's columns after its column swaps, the last column
// first. Without a solution the elements hold intermediate values.
void SolveSystem(MatrixRecord& matrix);

// The unknown each column stands for after column swaps; entries 1..rows.
using ColumnPermutation = std::array<uint8_t, kMaxMatrixRows + 1>;

// The smaller steps of the elimination.
// Swaps rows i and k, all 11 columns.
void SwapRows(MatrixRecord& matrix, int i, int k);
// Swaps columns i and k in rows 1..rows, and entries i and k of `permutation`.
void SwapColumns(MatrixRecord& matrix, ColumnPermutation& permutation, int i, int k);
// Divides elements 1..columns of row i by `divisor` (a copy, so that the
// divisor may be an element of the row). The caller makes sure it is not zero.
void ScaleRow(MatrixRecord& matrix, int i, exact::ExactNumber divisor);

}  // namespace linalg
