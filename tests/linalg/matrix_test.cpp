/*
 * Tests the linear system solver on a table of hand-worked systems, on thousands of random ones
 * and on fractions too large for 32 bits. LoadSystem writes an augmented matrix into the one
 * shared record, SolveSystem replaces it there by the solution, and ResultColumn reads that back
 * as reduced fractions. Column 1 of a result is a particular solution and the later columns are
 * the directions of the solution space. Since the system is overwritten, the checks substitute
 * results into the caller's own RationalMatrix.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "frame/program_state.h"
#include "linalg/matrix.h"
#include "linalg/rational.h"

namespace {

using exact::ExactNumber;
using linalg::Element;
using linalg::MatrixRecord;
using linalg_test::FromExact;
using linalg_test::Rational;
using linalg_test::RationalMatrix;

// The tests work on the record behind linalg::SharedMatrix(), so each one begins with a reset of
// the program state.
class SolveSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { frame::ResetProgramState(); }
};

// Fills the shared system as a task does: kind and rows, InitMatrix, then the
// coefficients and the right-hand side column by column.
MatrixRecord& LoadSystem(const RationalMatrix& augmented) {
  MatrixRecord& matrix = linalg::SharedMatrix();
  const int n = static_cast<int>(augmented.size());
  matrix.kind = linalg::kAugmentedMatrix;
  matrix.rows = static_cast<uint8_t>(n);
  // InitMatrix clears the columns in use, so it has to run before the coefficients are put in. It
  // keeps kind and rows, which are set first.
  linalg::InitMatrix(matrix);
  for (int column = 1; column <= n + 1; ++column) {
    // The vector has five entries whatever n is; those from n on keep their default value. Rows
    // and columns of the record count from 1, the vectors here from 0.
    std::vector<ExactNumber> vector(5);
    for (int i = 0; i < n; ++i) vector[i] = linalg_test::ToExact(augmented[i][column - 1]);
    linalg::PutColumn(matrix, column, vector);
  }
  return matrix;
}

// Results are compared as text so that a failure shows readable fractions: 3/2 gives "3/2" and 2/1
// gives "2". This relies on both sides being reduced.
std::string Text(Rational value) {
  return value.den == 1 ? std::to_string(value.num) : std::to_string(value.num) + "/" + std::to_string(value.den);
}

// Column `column` of the result as exact fractions; also checks that the real
// half of each element agrees with its fraction.
std::vector<Rational> ResultColumn(const MatrixRecord& matrix, int column) {
  std::vector<Rational> values;
  for (int i = 1; i <= matrix.rows; ++i) {
    // The expectations here don't stop the loop, so the returned vector has one value per row even
    // after a failure.
    const ExactNumber& element = Element(matrix, i, column);
    EXPECT_GT(element.denominator, 0) << "row " << i << " column " << column;
    EXPECT_FALSE(exact::FractionUnusable(element)) << "row " << i << " column " << column;
    values.push_back(FromExact(element));
  }
  return values;
}

std::string Text(const std::vector<Rational>& values) {
  std::string text = "(";
  for (size_t i = 0; i < values.size(); ++i) text += (i ? ", " : "") + Text(values[i]);
  return text + ")";
}

// Both parts fit the 32-bit fields that ToExact fills, so this tiny pivot reaches the solver as an
// exact fraction.
constexpr Rational kTenMillionth{1, 10000000};

struct SolveCase {
  const char* what;
  RationalMatrix augmented;  // one equation per row, the right-hand side last
  // 255 stands for a system without solution, which has 0 columns; otherwise columns is free_count
  // + 1.
  int free_count;
  int columns;
  std::vector<std::vector<Rational>> result;  // the particular solution, then the directions
};

// The result columns are compared literally, so the table also fixes which unknowns become free
// and the order of the directions, not just the solution set. For x + y = 2 given twice, y is
// free: the columns (2, 0) and (-1, 1) mean x = 2 - t, y = t.
TEST_F(SolveSystemTest, SolvesTheSystemsOfTheTable) {
  const SolveCase cases[] = {
      {"x + y = 3, x - y = 1", {{{1}, {1}, {3}}, {{1}, {-1}, {1}}}, 0, 1, {{{2}, {1}}}},
      {"first pivot zero: y = 1, x + y = 2 (row swap)", {{{0}, {1}, {1}}, {{1}, {1}, {2}}}, 0, 1, {{{1}, {1}}}},
      {"x + y = 2 twice", {{{1}, {1}, {2}}, {{1}, {1}, {2}}}, 1, 2, {{{2}, {0}}, {{-1}, {1}}}},
      {"x + y = 1, x + y = 2", {{{1}, {1}, {1}}, {{1}, {1}, {2}}}, 255, 0, {}},
      {"first column zero: y = 1, 2y = 2 (column swap)",
       {{{0}, {1}, {1}}, {{0}, {2}, {2}}},
       1,
       2,
       {{{0}, {1}}, {{1}, {0}}}},
      // Zero tests are exact: a tiny pivot is a pivot.
      {"pivot 1e-7: 1e-7 x = 1, y = 1", {{kTenMillionth, {0}, {1}}, {{0}, {1}, {1}}}, 0, 1, {{{10000000}, {1}}}},
      {"pivot 1e-7: 1e-7 x + y = 1, y = 1", {{kTenMillionth, {1}, {1}}, {{0}, {1}, {1}}}, 0, 1, {{{0}, {1}}}},
      {"0 = 0 in the plane", {{{0}, {0}, {0}}, {{0}, {0}, {0}}}, 2, 3, {{{0}, {0}}, {{1}, {0}}, {{0}, {1}}}},
      {"3x = 1, 2y = 3 with the rows swapped", {{{0}, {2}, {3}}, {{3}, {0}, {1}}}, 0, 1, {{{1, 3}, {3, 2}}}},
      {"y = 1, z = 2, x = 3: rows move through the pivot row",
       {{{0}, {1}, {0}, {1}}, {{0}, {0}, {1}, {2}}, {{1}, {0}, {0}, {3}}},
       0,
       1,
       {{{3}, {1}, {2}}}},
      {"two lines in space: s u - t v = Q - P with a zero third column",
       {{{1}, {0}, {0}, {1}}, {{0}, {-1}, {0}, {1}}, {{0}, {0}, {0}, {0}}},
       1,
       2,
       {{{1}, {-1}, {0}}, {{0}, {0}, {1}}}},
      {"two planes x + y + z = 1, x - y = 0",
       {{{1}, {1}, {1}, {1}}, {{1}, {-1}, {0}, {0}}, {{0}, {0}, {0}, {0}}},
       1,
       2,
       {{{1, 2}, {1, 2}, {0}}, {{-1, 2}, {-1, 2}, {1}}}},
      {"one plane x + y + z = 1: y and z free after a column swap",
       {{{1}, {1}, {1}, {1}}, {{0}, {0}, {0}, {0}}, {{0}, {0}, {0}, {0}}},
       2,
       3,
       {{{1}, {0}, {0}}, {{-1}, {1}, {0}}, {{-1}, {0}, {1}}}},
      {"0 = 0 in space: the rotating column swaps give x, y, z in turn",
       {{{0}, {0}, {0}, {0}}, {{0}, {0}, {0}, {0}}, {{0}, {0}, {0}, {0}}},
       3,
       4,
       {{{0}, {0}, {0}}, {{1}, {0}, {0}}, {{0}, {1}, {0}}, {{0}, {0}, {1}}}},
      {"z = 1 three times: x and y free",
       {{{0}, {0}, {1}, {1}}, {{0}, {0}, {1}, {1}}, {{0}, {0}, {1}, {1}}},
       2,
       3,
       {{{0}, {0}, {1}}, {{1}, {0}, {0}}, {{0}, {1}, {0}}}},
      {"parallel planes x + y + z = 1, 2x + 2y + 2z = 3",
       {{{1}, {1}, {1}, {1}}, {{2}, {2}, {2}, {3}}, {{0}, {0}, {0}, {0}}},
       255,
       0,
       {}},
  };
  for (const SolveCase& c : cases) {
    SCOPED_TRACE(c.what);
    MatrixRecord& matrix = LoadSystem(c.augmented);
    linalg::SolveSystem(matrix);
    EXPECT_EQ(matrix.free_count, c.free_count);
    EXPECT_EQ(matrix.columns, c.columns);
    EXPECT_EQ(matrix.kind, linalg::kAugmentedMatrix);
    EXPECT_EQ(matrix.rows, c.augmented.size());
    // Bounded by both counts, so a wrong column count is reported above without reading columns
    // the result doesn't have.
    for (size_t j = 0; j < c.result.size() && j < matrix.columns; ++j) {
      EXPECT_EQ(Text(ResultColumn(matrix, static_cast<int>(j + 1))), Text(c.result[j])) << "column " << j + 1;
    }
  }
}

// A random system with small integer entries; some rows or columns are made
// dependent on purpose, and then the right-hand side sometimes disturbed, so
// that every outcome turns up often.
RationalMatrix RandomSystem(std::mt19937& random, int n) {
  std::uniform_int_distribution<int> entry(-3, 3);
  std::uniform_int_distribution<int> choice(0, 9);
  RationalMatrix rows(n, std::vector<Rational>(n + 1));
  for (auto& row : rows) {
    for (auto& value : row) value = Rational{entry(random)};
  }
  // Shapes 0 to 3 make a row dependent, 4 and 5 a column, 6 makes all rows multiples of the first,
  // and 7 to 9 leave the random entries as they are.
  const int shape = choice(random);
  const int target = std::uniform_int_distribution<int>(0, n - 1)(random);
  if (shape <= 3) {
    // Row target := a combination of the other rows (right-hand side included).
    for (int j = 0; j <= n; ++j) rows[target][j] = Rational{0};
    for (int i = 0; i < n; ++i) {
      if (i == target) continue;
      const Rational factor{entry(random)};
      for (int j = 0; j <= n; ++j) rows[target][j] = rows[target][j] + factor * rows[i][j];
    }
    // The left side is still a combination of the other rows but the right side is now off by one,
    // so this system has no solution.
    if (shape == 3) rows[target][n] = rows[target][n] + Rational{1};
  } else if (shape <= 5) {
    // Coefficient column target := a multiple of another column.
    const int source = (target + 1) % n;
    // With n at least 2 the source differs from the target. The factor may be 0, which gives a
    // zero column and forces the solver to look for its pivot elsewhere.
    const Rational factor{entry(random)};
    for (int i = 0; i < n; ++i) rows[i][target] = factor * rows[i][source];
  } else if (shape == 6) {
    // Every equation a multiple of the first.
    for (int i = 1; i < n; ++i) {
      // A factor of 0 turns the equation into 0 = 0.
      const Rational factor{entry(random)};
      for (int j = 0; j <= n; ++j) rows[i][j] = factor * rows[0][j];
    }
  }
  return rows;
}

// Left-hand side of equation i for the values x.
Rational Substitute(const RationalMatrix& system, int i, const std::vector<Rational>& x) {
  Rational sum{0};
  // x has one value per unknown, so the sum stops before the right-hand side in the row's last
  // entry.
  for (size_t j = 0; j < x.size(); ++j) sum = sum + system[i][j] * x[j];
  return sum;
}

// Judges the solver by ranks: a system is solvable exactly when the coefficients and the augmented
// matrix have equal rank, and then n - rank unknowns are free. With n = 3 and both ranks 1, the
// result must have two directions and three columns.
void CheckAgainstExactArithmetic(const RationalMatrix& system) {
  const int n = static_cast<int>(system.size());
  const int rank = linalg_test::Rank(system, n);
  const int augmented_rank = linalg_test::Rank(system, n + 1);
  MatrixRecord& matrix = LoadSystem(system);
  linalg::SolveSystem(matrix);
  if (matrix.free_count == linalg::kNoSolution) {
    EXPECT_LT(rank, augmented_rank) << "reported without solution but consistent";
    EXPECT_EQ(matrix.columns, 0);
    return;
  }
  // The assertions leave this function at once, because the column reads below depend on these
  // counts being right.
  ASSERT_EQ(rank, augmented_rank) << "reported solvable but inconsistent";
  ASSERT_EQ(matrix.free_count, n - rank);
  ASSERT_EQ(matrix.columns, matrix.free_count + 1);
  const std::vector<Rational> particular = ResultColumn(matrix, 1);
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(Text(Substitute(system, i, particular)), Text(system[i][n])) << "equation " << i + 1;
  }
  RationalMatrix directions;
  for (int column = 2; column <= matrix.columns; ++column) {
    directions.push_back(ResultColumn(matrix, column));
    for (int i = 0; i < n; ++i) {
      // A direction must solve the system with zero right-hand sides, so that adding a multiple of
      // it to the particular solution gives another solution.
      EXPECT_EQ(Text(Substitute(system, i, directions.back())), "0")
          << "direction " << column - 1 << ", equation " << i + 1;
    }
  }
  // Independent directions, n - rank in number, span the whole solution space, so none is missing.
  // With a unique solution the list is empty and its rank is 0.
  EXPECT_EQ(linalg_test::Rank(directions, n), matrix.free_count) << "directions are dependent";
}

TEST_F(SolveSystemTest, RandomSystemsAgreeWithExactArithmetic) {
  // The fixed seed repeats the same systems on each run, so a failure can be reproduced.
  std::mt19937 random(20240611);
  for (int n = 2; n <= 3; ++n) {
    for (int trial = 0; trial < 3000; ++trial) {
      const RationalMatrix system = RandomSystem(random, n);
      std::string text;
      for (const auto& row : system) text += Text(row);
      SCOPED_TRACE(text);
      CheckAgainstExactArithmetic(system);
      // A failed assertion in the helper returns only from the helper. Stopping here keeps the
      // report to the first bad system, whose rows the trace prints.
      if (HasFailure()) return;
    }
  }
}

TEST_F(SolveSystemTest, FractionsBeyond32BitsAreSolvedExactly) {
  // Large coprime entries: the exact solution needs denominators beyond 32
  // bits; it is found exactly and shown from its real halves.
  const RationalMatrix system = {
      {{99991}, {65537}, {46349}, {1}}, {{70001}, {-99989}, {31337}, {2}}, {{-54323}, {88883}, {77777}, {3}}};
  MatrixRecord& matrix = LoadSystem(system);
  linalg::SolveSystem(matrix);
  ASSERT_EQ(matrix.free_count, 0);
  ASSERT_EQ(matrix.columns, 1);
  bool any_unusable = false;
  for (int i = 0; i < 3; ++i) {
    // Substitutes the real halves, since a fraction that doesn't fit its 32-bit fields can't be
    // used; ResultColumn would report it as a failure.
    double sum = 0;
    for (int j = 0; j < 3; ++j) sum += static_cast<double>(system[i][j].num) * Element(matrix, j + 1, 1).approx;
    EXPECT_NEAR(sum, static_cast<double>(system[i][3].num), 1e-6) << "equation " << i + 1;
  }
  for (int i = 1; i <= 3; ++i) any_unusable = any_unusable || exact::FractionUnusable(Element(matrix, i, 1));
  // Makes sure the entries really are large enough: if each fraction fitted, this test would no
  // longer cover the case it is for.
  EXPECT_TRUE(any_unusable);
}

TEST_F(SolveSystemTest, SharedSystemKeepsKindRowsAndResultUntilTheNextInit) {
  MatrixRecord& matrix = LoadSystem({{{1}, {1}, {2}}, {{1}, {1}, {2}}});
  EXPECT_EQ(&matrix, &linalg::SharedMatrix());
  linalg::SolveSystem(matrix);
  EXPECT_EQ(linalg::SharedMatrix().free_count, 1);
  EXPECT_EQ(Text(ResultColumn(linalg::SharedMatrix(), 2)), "(-1, 1)");

  // InitMatrix clears the columns in use again, keeps kind and rows.
  linalg::InitMatrix(matrix);
  // The solved system had two columns, a solution and one direction. InitMatrix goes back to
  // three, two coefficient columns and the right-hand side.
  EXPECT_EQ(matrix.columns, 3);
  EXPECT_EQ(matrix.kind, linalg::kAugmentedMatrix);
  EXPECT_EQ(matrix.rows, 2);
  for (int column = 1; column <= 3; ++column) EXPECT_EQ(Text(ResultColumn(matrix, column)), "(0, 0)");

  // Unlike InitMatrix, this clears kind and rows too.
  linalg::ResetMatrix();
  EXPECT_EQ(linalg::SharedMatrix().kind, 0);
  EXPECT_EQ(linalg::SharedMatrix().rows, 0);
}

}  // namespace
