// What the three intersection tasks (two lines, line and plane, two planes)
// share: the cases a pass can end in, exact vector steps, angle and distance
// output, and the result menu that repeats after "Z" and "G".
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "exact/exact_number.h"
#include "tasks/result_menu.h"
#include "tasks/task_state.h"
#include "tasks/vector_ops.h"

namespace tasks {

// The case of one pass, with the code the task dispatches on.
enum class IntersectionCase : uint8_t {
  Invalid = 14,        // a direction vector is missing or dependent
  Point = 15,          // the second object is a single point
  TwoObjects = 13,     // both objects valid; the intersection step refines it
  Intersecting = 'S',  // one common point or line
  Identical = 'E',     // the objects coincide, or the line lies in the plane
  Parallel = 'P',
  Skew = 'W',  // lines in space only
};

// The row of the case sentence; results follow below it.
constexpr uint8_t kCaseRow = 17;

// The pairs of objects whose intersection a pass solves for.
enum class Intersection : uint8_t { LinesInSpace, LinesInPlane, LineAndPlane, TwoPlanes };

// One way the system of an intersection can come out: the solver's count of
// free unknowns (linalg::kNoSolution: no solution), the case it stands for
// and the sentence on the case row.
struct IntersectionOutcome {
  Intersection objects;
  uint8_t free_count;
  IntersectionCase found;
  std::string_view sentence;
};

// The case of a solved system of `objects` by its free count; Invalid for a
// count no outcome names.
IntersectionCase CaseOfSolution(Intersection objects, uint8_t free_count);
// The sentence of `found` at the start of the case row, the rest of the row
// cleared (only cleared for a case without a sentence).
void WriteCaseSentence(Intersection objects, IntersectionCase found);

// Pi as the 6-byte real the angles are computed with: 3.1415926535883.
double Pi();
// The acute angle in degrees whose cosine is `cosine`: arctan(sqrt(1/c^2 - 1)).
double AngleFromCosine(double cosine);
// The cosine of the angle between a and b, from their real halves.
double CosineBetween(const Vector& a, const Vector& b);
// The exact dot product of a and b is zero.
bool ArePerpendicular(const Vector& a, const Vector& b);
// The exact cross product of a and b (components 1 to 3) is zero.
bool AreParallel(const Vector& a, const Vector& b);
// An angle by the exact squares of the two sides of its right triangle:
// atan2(sqrt(opposite), sqrt(adjacent)).
struct AngleSquares {
  exact::ExactNumber opposite;
  exact::ExactNumber adjacent;
};
// The acute angle between lines of the directions a and b (or planes of the
// normals a and b): opposite |a|²|b|² - (a∙b)², adjacent (a∙b)².
AngleSquares AngleBetweenLines(const Vector& a, const Vector& b);
// The angle as a real of width 5 with 3 decimals and "°", at the cursor.
void WriteAngle(double degrees);
// The same, correctly rounded from the exact squares.
void WriteAngle(const AngleSquares& angle);
// A distance as a real of width 7 with 3 decimals, at the cursor.
void WriteDistance(double distance);
// The same, correctly rounded from the distance's exact square.
void WriteDistance(const exact::ExactNumber& squared);

exact::ExactNumber Sum(const exact::ExactNumber& a, const exact::ExactNumber& b);
exact::ExactNumber Difference(const exact::ExactNumber& a, const exact::ExactNumber& b);
exact::ExactNumber Product(const exact::ExactNumber& a, const exact::ExactNumber& b);
// -a in components 1 to 3.
Vector NegatedVector(const Vector& a);
// p + lambda * d in components 1 to n.
Vector PointAlong(const Vector& p, const exact::ExactNumber& lambda, const Vector& d);
// A block holding a and b as its vectors 1 and 2 (for independence tests).
VectorBlock PairBlock(const Vector& a, const Vector& b);

// The result menu of one result: `show` writes the results (again after
// "Z"), "G" hands the scene to the spatial view; the menu comes back after
// both. Returns the menu's last answer.
ResultMenuChoice RunResultsWithScene(bool offer_number_display, bool offer_graphics, const std::function<void()>& show,
                                     const SceneVectors& scene, uint8_t scene_code);

}  // namespace tasks
