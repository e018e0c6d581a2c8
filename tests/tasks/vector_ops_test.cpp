/*
 * Checks the vector helpers with small hand-computed cases: scaling to whole numbers, converting
 * equations of lines and planes, independence, the foot of a perpendicular, and writing numbers to
 * the screen. Inputs are built with Q and V, results are turned into strings by Fractions or read
 * back from text memory, and both are compared with literals. StartTask sets the dimension and the
 * shared matrix the helpers work with, so it comes before the calls under test.
 */
#include "tasks/vector_ops.h"

#include <gtest/gtest.h>

#include "exact/number_text.h"
#include "linalg/matrix.h"
#include "screen/text_screen.h"
#include "test_support.h"

namespace {

using exact::ExactNumber;
using exact::Vector;
using exact::VectorBlock;
using testing_support::MachineTest;

// Keeps the fraction exactly as given, without reducing it or moving the sign, so a case can pass
// in 6/4. approx is set to match, as decimal output needs it.
ExactNumber Q(int32_t numerator, int32_t denominator = 1) {
  ExactNumber x;
  x.numerator = numerator;
  x.denominator = denominator;
  x.approx = static_cast<double>(numerator) / denominator;
  return x;
}

// Components beyond the list keep their value-initialised state. The list must not be longer than
// a Vector.
Vector V(std::initializer_list<ExactNumber> components) {
  Vector v{};
  size_t i = 0;
  for (const ExactNumber& c : components) v[i++] = c;
  return v;
}

// Leaves out a denominator of 1 but prints any other, including 0, so a given-up fraction shows as
// "0/0" instead of passing for a whole number.
std::string Fractions(const Vector& v, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    const ExactNumber& x = v[static_cast<size_t>(i)];
    out += (i ? " " : "") + std::to_string(static_cast<int64_t>(x.numerator)) +
           (x.denominator != 1 ? "/" + std::to_string(static_cast<int64_t>(x.denominator)) : "");
  }
  return out;
}

class VectorOpsTest : public MachineTest {
 protected:
  void StartTask(int dimension) {
    Start("");
    // Set after Start, which resets the program state and would undo these values.
    tasks::Task.Dimension = static_cast<uint8_t>(dimension);
    linalg::SharedMatrix().kind = linalg::kAugmentedMatrix;
    linalg::SharedMatrix().rows = static_cast<uint8_t>(dimension);
  }
};

// The result has no common factor and its first nonzero component is positive. For example 6/4,
// 9/4, 0 becomes 6, 9, 0 and then 2, 3, 0, while -4, 6, 2 is divided by -2 to give 2, -3, -1. A
// zero vector stays as it is.
TEST_F(VectorOpsTest, MakePrimitiveAfterClearingDenominators) {
  struct Case {
    Vector input;
    const char* expected;
  };
  // clang-format off
  const Case cases[] = {
      {V({Q(1, 2), Q(-1, 3), Q(0)}), "3 -2 0"},
      {V({Q(-4), Q(6), Q(2)}), "2 -3 -1"},
      {V({Q(0), Q(-2), Q(4)}), "0 1 -2"},
      {V({Q(0), Q(0), Q(0)}), "0 0 0"},
      {V({Q(0), Q(-2), Q(0)}), "0 1 0"},
      {V({Q(6, 4), Q(9, 4), Q(0)}), "2 3 0"},
  };
  // clang-format on
  for (const Case& c : cases) {
    StartTask(3);
    Vector v = c.input;
    tasks::ClearDenominators(v, 3);
    tasks::MakePrimitive(v, 3);
    EXPECT_EQ(Fractions(v, 3), c.expected) << Fractions(c.input, 3);
  }
}

TEST_F(VectorOpsTest, UnusableFractionsAreLeftAlone) {
  StartTask(3);
  Vector v = V({Q(2), Q(4), Q(6)});
  // One component with denominator 0 stops both steps for the whole vector: 2 and 6 keep their
  // common factor 2.
  v[1] = exact::ExactNumber{0, 0, 4.0, 4.0};  // the fraction was given up
  tasks::ClearDenominators(v, 3);
  tasks::MakePrimitive(v, 3);
  EXPECT_EQ(Fractions(v, 3), "2 0/0 6");
}

TEST_F(VectorOpsTest, CoordinateToVectorForm) {
  struct Case {
    int n;
    Vector equation;
    const char* position;
    const char* directions;  // vectors 2 .. n
  };
  // The last component of each equation is its right-hand side. For 2x - 3y = 6 the position (0,
  // -2) solves it and the direction (3, 2) gives 6 - 6 = 0. When all coefficients are zero,
  // position and directions come out as zero vectors.
  const Case cases[] = {
      {2, V({Q(2), Q(-3), Q(6)}), "0 -2", "3 2"},
      {2, V({Q(0), Q(0), Q(5)}), "0 0", "0 0"},
      {2, V({Q(1), Q(0), Q(4)}), "4 0", "0 1"},
      {3, V({Q(1), Q(2), Q(2), Q(4)}), "0 2 0", "2 -1 0|0 1 -1"},
      {3, V({Q(0), Q(0), Q(-2), Q(4)}), "0 0 -2", "1 0 0|0 1 0"},
  };
  for (const Case& c : cases) {
    StartTask(c.n);
    VectorBlock block{};
    tasks::CoordinateToVectorForm(c.equation, block);
    EXPECT_EQ(Fractions(block[0], c.n), c.position) << Fractions(c.equation, c.n + 1);
    std::string directions;
    for (int m = 1; m < c.n; ++m) directions += (m > 1 ? "|" : "") + Fractions(block[static_cast<size_t>(m)], c.n);
    EXPECT_EQ(directions, c.directions) << Fractions(c.equation, c.n + 1);
  }
}

TEST_F(VectorOpsTest, PlaneNormalForm) {
  StartTask(3);
  struct Case {
    VectorBlock block;
    const char* expected;
  };
  // Each block holds a position and two directions; the result is the normal followed by its
  // product with the position. In the last case (1, -1, 0) x (0, 1, -1) = (1, 1, 1), and with the
  // position (1, 1, 1) that gives 3.
  const Case cases[] = {
      {{V({Q(1), Q(0), Q(0)}), V({Q(1), Q(0), Q(0)}), V({Q(0), Q(1), Q(0)})}, "0 0 1 0"},
      {{V({Q(0), Q(0), Q(3)}), V({Q(1), Q(0), Q(0)}), V({Q(0), Q(1), Q(0)})}, "0 0 1 3"},
      {{V({Q(1), Q(1), Q(1)}), V({Q(1), Q(-1), Q(0)}), V({Q(0), Q(1), Q(-1)})}, "1 1 1 3"},
  };
  for (const Case& c : cases) {
    Vector n{};
    tasks::PlaneNormalForm(c.block, n);
    EXPECT_EQ(Fractions(n, 4), c.expected);
  }
}

TEST_F(VectorOpsTest, AreIndependent) {
  struct Case {
    int n, count;
    VectorBlock block;
    bool expected;
  };
  // A zero vector makes a set dependent. The last two cases differ in one component: (2, 4, 6) is
  // twice (1, 2, 3), (2, 4, 7) is not.
  const Case cases[] = {
      {2, 2, {V({Q(1), Q(2)}), V({Q(2), Q(4)})}, false},
      {2, 2, {V({Q(1), Q(0)}), V({Q(0), Q(1)})}, true},
      {3, 3, {V({Q(1), Q(0), Q(0)}), V({Q(0), Q(1), Q(0)}), V({Q(0), Q(0), Q(0)})}, false},
      {3, 2, {V({Q(1), Q(2), Q(3)}), V({Q(2), Q(4), Q(6)})}, false},
      {3, 2, {V({Q(1), Q(2), Q(3)}), V({Q(2), Q(4), Q(7)})}, true},
  };
  for (const Case& c : cases) {
    StartTask(c.n);
    EXPECT_EQ(tasks::AreIndependent(c.block, c.count), c.expected);
  }
}

TEST_F(VectorOpsTest, FootAndDistance) {
  struct Case {
    VectorBlock object;  // a line in the plane: position, direction
    Vector point;
    Vector normal;
    const char* foot;
    const char* written;
  };
  const Case cases[] = {
      {{V({Q(0), Q(0)}), V({Q(1), Q(0)})}, V({Q(3), Q(4)}), V({Q(0), Q(1)}), "3 0", "d =  4.000"},
      {{V({Q(0), Q(0)}), V({Q(1), Q(1)})}, V({Q(2), Q(2)}), V({Q(1), Q(-1)}), "2 2", "d = 0"},
  };
  for (const Case& c : cases) {
    StartTask(2);
    VectorBlock point{};
    point[0] = c.point;
    // Copied because the call replaces the normal with the foot of the perpendicular. From (3, 4)
    // to the x axis that is (3, 0) at distance 4; a point on the line is its own foot and gets a
    // plain "0".
    Vector normal = c.normal;
    screen::MoveCursor(1, 1);
    tasks::FootAndDistance(c.object, point, normal);
    EXPECT_EQ(Fractions(normal, 2), c.foot);
    EXPECT_EQ(Text(1, 1, static_cast<int>(std::string(c.written).size())), c.written);
  }
}

TEST_F(VectorOpsTest, WriteNumberFieldAndPoint) {
  StartTask(3);
  // Text too long for the field is cut to width - 1 characters plus an arrow, here six and "→".
  // Shorter text is centred, so "1/2" gets two blanks on each side.
  ExactNumber long_number = Q(123456789, 2);  // 11 characters
  tasks::WriteNumberField(long_number, 10, 2, 7);
  EXPECT_EQ(Text(10, 2, 7), "123456→");
  ExactNumber half = Q(1, 2);
  tasks::WriteNumberField(half, 10, 3, 7);
  EXPECT_EQ(Text(10, 3, 7), "  1/2  ");
  Vector p = V({Q(1, 2), Q(-3), Q(0)});
  tasks::WritePoint(p, 3, 4);
  EXPECT_EQ(Text(3, 4, 20), "1/2 │ -3 │ 0 )      ");
  exact::SetDecimalDisplay(true);
  tasks::WritePoint(p, 3, 5);
  EXPECT_EQ(Text(3, 5, 24), "0.500 │ -3.000 │ 0.000 )");
}

TEST_F(VectorOpsTest, ShowVectorColumnWidensToItsLongestText) {
  StartTask(2);
  Vector v = V({Q(-10, 3), Q(7)});
  uint8_t column = 5;
  tasks::ShowVectorColumn(v, column, 10, 1, true);
  // The column moves past the bracket: a bar, the five characters of "-10/3" and a second bar take
  // it from 5 to 12. Components stand two rows apart, with an empty bracket row between them.
  EXPECT_EQ(column, 5 + 1 + 5 + 1);
  EXPECT_EQ(Text(5, 10, 7), "│-10/3│");
  EXPECT_EQ(Text(5, 11, 7), "│     │");
  EXPECT_EQ(Text(5, 12, 7), "│  7  │");
}

}  // namespace
