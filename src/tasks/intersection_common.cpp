/*
 * Holds the case lookup, vector arithmetic and output helpers that the intersection tasks share. A
 * solver's free count becomes a case through kOutcomes, and the same table later supplies the
 * sentence for that case. The tests for perpendicular and parallel directions and the squares
 * behind an angle are computed in ExactNumber and compared with zero, without a tolerance, while
 * the overloads taking a double start from values that are already rounded. RunResultsWithScene
 * closes a pass by calling back into the task to write its results before each menu.
 */
#include "tasks/intersection_common.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "exact/number_text.h"
#include "exact/real48.h"
#include "exact/root_text.h"
#include "linalg/matrix.h"
#include "platform/cp437.h"
#include "screen/text_screen.h"

namespace tasks {
namespace {

// Pi as the program has always held it, exponent byte first.
constexpr exact::Real48 kPiReal48 = {0x82, 0x21, 0xA2, 0xDA, 0x0F, 0x49};

using enum Intersection;
using enum IntersectionCase;
// Takes the place of a free count in the table, so solvable and unsolvable systems share one
// lookup.
constexpr uint8_t kNone = linalg::kNoSolution;

// Lines in space are solved with a third unknown that is always free. A
// count takes its first row: lines in space without a solution are parallel
// unless their own test of the directions finds them skew.
constexpr std::array kOutcomes = {
    IntersectionOutcome{LinesInSpace, 1, Intersecting, "Die Geraden schneiden sich in Punkt "_cp437},
    IntersectionOutcome{LinesInSpace, 2, Identical, "Die Geraden fallen zusammen"_cp437},
    IntersectionOutcome{LinesInSpace, 3, Identical, "Die Geraden fallen zusammen"_cp437},
    IntersectionOutcome{LinesInSpace, kNone, Parallel, "Die Geraden sind parallel"_cp437},
    IntersectionOutcome{LinesInSpace, kNone, Skew, "Die Geraden sind windschief;"_cp437},
    IntersectionOutcome{LinesInPlane, 0, Intersecting, "Schnittpunkt: "_cp437},
    IntersectionOutcome{LinesInPlane, 1, Identical, "Die Geraden fallen zusammen"_cp437},
    IntersectionOutcome{LinesInPlane, 2, Identical, "Die Geraden fallen zusammen"_cp437},
    IntersectionOutcome{LinesInPlane, kNone, Parallel, "Die Geraden sind parallel"_cp437},
    IntersectionOutcome{LineAndPlane, 0, Intersecting, "Durchstoßpunkt"_cp437},
    IntersectionOutcome{LineAndPlane, 1, Identical, "Die Ebene enthält die Gerade"_cp437},
    IntersectionOutcome{LineAndPlane, 2, Identical, "Die Ebene enthält die Gerade"_cp437},
    IntersectionOutcome{LineAndPlane, kNone, Parallel, "Die Gerade ist parallel zur Ebene"_cp437},
    IntersectionOutcome{TwoPlanes, 1, Intersecting, "Schnittgerade: "_cp437},
    IntersectionOutcome{TwoPlanes, 2, Identical, "Die Ebenen fallen zusammen"_cp437},
    IntersectionOutcome{TwoPlanes, 3, Identical, "Die Ebenen fallen zusammen"_cp437},
    IntersectionOutcome{TwoPlanes, kNone, Parallel, "Die Ebenen sind parallel"_cp437},
};

}  // namespace

// The first matching row wins. LinesInSpace without a solution therefore gives Parallel, whose row
// stands before Skew, and the caller has to test the directions itself to arrive at Skew.
// LinesInPlane with 0 gives Intersecting; LinesInSpace with 0 matches no row and gives Invalid.
IntersectionCase CaseOfSolution(Intersection objects, uint8_t free_count) {
  const auto row = std::ranges::find_if(kOutcomes, [&](const IntersectionOutcome& outcome) {
    return outcome.objects == objects && outcome.free_count == free_count;
  });
  return row == kOutcomes.end() ? Invalid : row->found;
}

// Searches by case instead of by count, which is how the Skew row is reached. Identical has two
// rows for each pair of objects, but both carry the same sentence, so taking the first is enough.
void WriteCaseSentence(Intersection objects, IntersectionCase found) {
  screen::MoveCursor(1, kCaseRow);
  const auto row = std::ranges::find_if(kOutcomes, [&](const IntersectionOutcome& outcome) {
    return outcome.objects == objects && outcome.found == found;
  });
  if (row != kOutcomes.end()) screen::WriteText(row->sentence);
  // Runs after the sentence and also without one, so the tail of a longer earlier sentence does
  // not stay on the row.
  screen::ClearToEndOfLine();
}

double Pi() { return exact::FromReal48(kPiReal48); }

// Squaring drops the sign, which makes the angle acute: 0.5 and -0.5 both give 1/0.25 - 1 = 3, and
// arctan(sqrt(3)) is 60 degrees.
double AngleFromCosine(double cosine) {
  // Rounding may take 1/c^2 - 1 a hair below zero for nearly parallel
  // directions; the angle is then 0.
  const double tangent_squared = std::max(0.0, 1.0 / (cosine * cosine) - 1.0);
  return std::atan(std::sqrt(tangent_squared)) * 180.0 / Pi();
}

// Both vectors need a length other than zero, since the lengths form the divisor.
double CosineBetween(const Vector& a, const Vector& b) {
  exact::ExactNumber dot;
  DotProduct(a, b, dot);
  return dot.approx / (VectorLength(a) * VectorLength(b));
}

bool ArePerpendicular(const Vector& a, const Vector& b) {
  exact::ExactNumber dot;
  DotProduct(a, b, dot);
  return exact::IsZero(dot);
}

// The cyclic indices yield one cross product component per pass: for (1, 2, 3) and (2, 4, 6) the
// first is 2*6 - 3*4 = 0. A zero vector counts as parallel to every vector. Component 3 is read
// for plane vectors too, so it must be set there, for instance to 0.
bool AreParallel(const Vector& a, const Vector& b) {
  for (size_t i = 0; i < 3; ++i) {
    const size_t j = (i + 1) % 3;
    const size_t k = (i + 2) % 3;
    if (!exact::IsZero(Difference(Product(a[j], b[k]), Product(a[k], b[j])))) return false;
  }
  return true;
}

void WriteAngle(double degrees) {
  screen::WriteText(exact::FixedText(degrees, 5, 3));
  screen::WriteText("°"_cp437);
}

void WriteAngle(const AngleSquares& angle) {
  screen::WriteText(exact::AngleText(angle.opposite, angle.adjacent, 5));
  screen::WriteText("°"_cp437);
}

// The opposite side is |a x b|² by Lagrange's identity, and no root is needed before output. For
// (1, 0, 0) and (1, 1, 0) the result is 1*2 - 1 = 1 and 1, which is 45 degrees.
AngleSquares AngleBetweenLines(const Vector& a, const Vector& b) {
  exact::ExactNumber dot;
  exact::ExactNumber a_squared;
  exact::ExactNumber b_squared;
  DotProduct(a, b, dot);
  DotProduct(a, a, a_squared);
  DotProduct(b, b, b_squared);
  const exact::ExactNumber adjacent = Product(dot, dot);
  return {Difference(Product(a_squared, b_squared), adjacent), adjacent};
}

void WriteDistance(double distance) { screen::WriteText(exact::FixedText(distance, 7, 3)); }

// Expects the square, unlike the overload above: 9 is written as the distance 3.
void WriteDistance(const exact::ExactNumber& squared) { screen::WriteText(exact::SquareRootText(squared, 7)); }

exact::ExactNumber Sum(const exact::ExactNumber& a, const exact::ExactNumber& b) {
  exact::ExactNumber r;
  exact::AddSub(a, b, r, '+');
  return r;
}

exact::ExactNumber Difference(const exact::ExactNumber& a, const exact::ExactNumber& b) {
  exact::ExactNumber r;
  exact::AddSub(a, b, r, '-');
  return r;
}

exact::ExactNumber Product(const exact::ExactNumber& a, const exact::ExactNumber& b) {
  exact::ExactNumber r;
  exact::MulDiv(a, b, r, '*');
  return r;
}

Vector NegatedVector(const Vector& a) {
  Vector out{};
  exact::ExactNumber zero;
  exact::SetExactInteger(zero, 0);
  for (size_t i = 0; i < 3; ++i) out[i] = Difference(zero, a[i]);
  return out;
}

// Starts from a copy of p, so components beyond Task.Dimension keep p's values. With p = (1, 2),
// lambda = 2 and d = (3, 4) the point is (7, 10).
Vector PointAlong(const Vector& p, const exact::ExactNumber& lambda, const Vector& d) {
  Vector out = p;
  for (size_t i = 0; i < static_cast<size_t>(Task.Dimension); ++i) out[i] = Sum(p[i], Product(lambda, d[i]));
  return out;
}

VectorBlock PairBlock(const Vector& a, const Vector& b) {
  VectorBlock block{};
  block[0] = a;
  block[1] = b;
  return block;
}

ResultMenuChoice RunResultsWithScene(bool offer_number_display, bool offer_graphics, const std::function<void()>& show,
                                     const SceneVectors& scene, uint8_t scene_code) {
  ResultMenuChoice choice;
  do {
    // An empty std::function throws when called, so a task without results to write may pass none.
    if (show) show();
    choice = RunResultMenu(offer_number_display, offer_graphics);
    if (choice.task_key == 'G') ShowSceneAndSave(scene, scene_code);
  } while (choice.task_key == 'Z' || choice.task_key == 'G');
  return choice;
}

}  // namespace tasks
