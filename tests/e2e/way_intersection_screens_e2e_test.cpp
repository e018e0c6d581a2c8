// The ways of two lines, of a line and a plane and of two planes as a user
// sees them: the way of every case of each task, in every form the objects
// can be entered in, as golden text (its pages put together).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "e2e/e2e_support.h"
#include "e2e/way_checker.h"
#include "form_keys.h"

namespace {

using e2e::CompareGolden;
// References to the key builders, to keep the tables below short. Each call types one group of
// fields, and the calls are joined in the order in which the form asks for them.
const auto& Vec = testing_support::VectorKeys;
// The coefficients come first and the right side last: {"1", "1", "2"} is x + y = 2.
const auto& Equation = testing_support::EquationKeys;

// From the task menu into each task's first field; "f" switches the form.
const std::string kLinesInSpace = "{Enter}s{Enter}{Enter}";
// Differs from kLinesInSpace only in the last key, which chooses the plane and so two coordinates
// per vector instead of three.
const std::string kLinesInPlane = "{Enter}s{Enter}2";
const std::string kLineAndPlane = "{Enter}ss{Enter}";
const std::string kTwoPlanes = "{Enter}sss{Enter}";
// The number of "f" presses counts from the form shown first, so these strings are alternatives
// and are not to be joined.
const std::string kCoordinateForm = "f";
const std::string kNormalForm = "ff";

constexpr int kPages = 6;

// The title is part of the golden text. The problem field is not, so ExpectWays checks it
// separately.
std::string WayText(const way_check::ShownWay& way) {
  std::string text = way.title + "\n";
  for (const std::string& line : way.lines) text += line + "\n";
  return text;
}

// Each entry is a golden file's name and the keys up to the last field; the Enter added here
// brings up the result screen that the way is opened from. The checks do not abort, so one
// differing way does not hide the others.
void ExpectWays(const std::vector<std::pair<std::string, std::string>>& cases) {
  for (const auto& [golden, keys] : cases) {
    SCOPED_TRACE(golden);
    const way_check::ShownWay way = way_check::RunAndReadWay(keys + "{Enter}", kPages);
    EXPECT_EQ(way.problem, "");
    EXPECT_EQ(CompareGolden(golden, WayText(way)), "");
  }
}

TEST(WayIntersectionScreensE2E, EveryCaseOfTwoLinesInSpaceHasItsWay) {
  // Differs from the intersecting case in one number: the second point ends in 5, not 4. The first
  // two coordinates force s = 1 and t = 0, and the third then reads 4 = 5.
  const std::string skew =
      kLinesInSpace + Vec({"1", "2", "3"}) + Vec({"1", "0", "1"}) + Vec({"2", "2", "5"}) + Vec({"0", "1", "1"});
  // A zero direction is tried in both places because the results differ: as the second line it
  // leaves a point whose distance can be found, as the first it leaves no line to work with.
  ExpectWays({
      {"way_lines_space_intersecting.txt",
       kLinesInSpace + Vec({"1", "2", "3"}) + Vec({"1", "0", "1"}) + Vec({"2", "2", "4"}) + Vec({"0", "1", "1"})},
      {"way_lines_space_skew.txt", skew},
      {"way_lines_space_parallel.txt",
       kLinesInSpace + Vec({"0", "0", "0"}) + Vec({"1", "1", "0"}) + Vec({"0", "1", "0"}) + Vec({"2", "2", "0"})},
      {"way_lines_space_identical.txt",
       kLinesInSpace + Vec({"1", "2", "3"}) + Vec({"1", "2", "3"}) + Vec({"2", "4", "6"}) + Vec({"-1", "-2", "-3"})},
      {"way_lines_space_point.txt",
       kLinesInSpace + Vec({"1", "2", "3"}) + Vec({"1", "0", "1"}) + Vec({"3", "1", "0"}) + Vec({"0", "0", "0"})},
      {"way_lines_space_no_direction.txt",
       kLinesInSpace + Vec({"1", "2", "3"}) + Vec({"0", "0", "0"}) + Vec({"2", "2", "4"}) + Vec({"0", "1", "1"})},
  });
  // After "Z" the way shows the decimals of the result screen.
  const way_check::ShownWay way = way_check::RunAndReadWay(skew + "{Enter}z", kPages);
  // The same keys as the skew case above with "z" pressed on the result, so the two golden files
  // show one task in both notations.
  EXPECT_EQ(CompareGolden("way_lines_space_skew_decimals.txt", WayText(way)), "");
}

// Lines through two points and planes through three: the vector form from the points first.
TEST(WayIntersectionScreensE2E, ObjectsEnteredByTheirPointsHaveTheirWays) {
  // How often "f" is pressed depends on the task: the points form is one step away for lines in
  // space and three for planes.
  const std::string kSpacePoints = "f";
  const std::string kPoints = "fff";
  // The first entry gives the lines of way_lines_space_intersecting.txt by points: (2, 2, 4) - (1,
  // 2, 3) = (1, 0, 1) and (2, 3, 5) - (2, 2, 4) = (0, 1, 1). The failing inputs are a line whose
  // two points are equal, so that its direction is zero, and a plane whose points (1, 1, 1), (2,
  // 2, 2), (3, 3, 3) lie on one line.
  ExpectWays({
      {"way_points_lines_space_intersecting.txt", kLinesInSpace + kSpacePoints + Vec({"1", "2", "3"}) +
                                                      Vec({"2", "2", "4"}) + Vec({"2", "2", "4"}) +
                                                      Vec({"2", "3", "5"})},
      {"way_points_lines_space_equal_points.txt", kLinesInSpace + kSpacePoints + Vec({"1", "2", "3"}) +
                                                      Vec({"2", "2", "4"}) + Vec({"2", "3", "5"}) +
                                                      Vec({"2", "3", "5"})},
      {"way_points_line_plane_piercing.txt", kLineAndPlane + kPoints + Vec({"1", "0", "0"}) + Vec({"0", "1", "0"}) +
                                                 Vec({"0", "0", "1"}) + Vec({"0", "0", "0"}) + Vec({"1", "1", "1"})},
      {"way_points_planes_collinear.txt", kTwoPlanes + kPoints + Vec({"1", "0", "0"}) + Vec({"0", "1", "0"}) +
                                              Vec({"0", "0", "1"}) + Vec({"1", "1", "1"}) + Vec({"2", "2", "2"}) +
                                              Vec({"3", "3", "3"})},
  });
}

TEST(WayIntersectionScreensE2E, EveryCaseOfTwoLinesInThePlaneHasItsWay) {
  // The forms are mixed so that each is covered. A zero normal still leaves the point it was
  // entered with, which makes the point case; the equation 0 = 6 leaves nothing, which is why it
  // has a golden file of its own.
  ExpectWays({
      {"way_lines_plane_intersecting.txt",
       kLinesInPlane + kCoordinateForm + Equation({"1", "1", "2"}) + Equation({"1", "-1", "0"})},
      {"way_lines_plane_parallel.txt",
       kLinesInPlane + Vec({"1", "1"}) + Vec({"2", "4"}) + Vec({"0", "0"}) + Vec({"1", "2"})},
      {"way_lines_plane_identical.txt",
       kLinesInPlane + kCoordinateForm + Equation({"1", "2", "3"}) + Equation({"2", "4", "6"})},
      {"way_lines_plane_point.txt",
       kLinesInPlane + kNormalForm + Vec({"1", "1"}) + Vec({"2", "-1"}) + Vec({"3", "0"}) + Vec({"0", "0"})},
      {"way_lines_plane_no_direction.txt",
       kLinesInPlane + kCoordinateForm + Equation({"0", "0", "3"}) + Equation({"2", "4", "6"})},
      {"way_lines_plane_second_without_coefficients.txt",
       kLinesInPlane + kCoordinateForm + Equation({"1", "2", "3"}) + Equation({"0", "0", "6"})},
  });
}

TEST(WayIntersectionScreensE2E, EveryCaseOfALineAndAPlaneHasItsWay) {
  // The piercing case has the normal (2, -1, 1) and the plane 2x - y + z = 2; the line gives 5 +
  // 2t = 2, so t = -3/2. In the contained case 1 + 1 + 1 = 3 and the direction is perpendicular to
  // the normal. In the dependent case (2, 4, 0) is twice (1, 2, 0), so the two directions span no
  // plane.
  ExpectWays({
      {"way_line_plane_piercing.txt", kLineAndPlane + Vec({"1", "0", "0"}) + Vec({"1", "2", "0"}) +
                                          Vec({"0", "1", "1"}) + Vec({"0", "0", "5"}) + Vec({"1", "1", "1"})},
      {"way_line_plane_contained.txt",
       kLineAndPlane + kCoordinateForm + Equation({"1", "1", "1", "3"}) + Vec({"1", "1", "1"}) + Vec({"1", "-1", "0"})},
      {"way_line_plane_parallel.txt", kLineAndPlane + kNormalForm + Vec({"0", "0", "0"}) + Vec({"0", "0", "2"}) +
                                          Vec({"1", "2", "5"}) + Vec({"1", "1", "0"})},
      {"way_line_plane_point.txt", kLineAndPlane + kNormalForm + Vec({"1", "2", "3"}) + Vec({"1", "2", "2"}) +
                                       Vec({"3", "3", "3"}) + Vec({"0", "0", "0"})},
      {"way_line_plane_dependent.txt", kLineAndPlane + Vec({"1", "0", "0"}) + Vec({"1", "2", "0"}) +
                                           Vec({"2", "4", "0"}) + Vec({"0", "0", "5"}) + Vec({"1", "1", "1"})},
  });
}

TEST(WayIntersectionScreensE2E, EveryCaseOfTwoPlanesHasItsWay) {
  // Identical planes are typed as an equation and its double; the parallel ones are z = 0 and 2z =
  // 6. Unusable planes come first and second, by dependent directions such as (1, 1, 1) and (2, 2,
  // 2) or by an equation without coefficients.
  ExpectWays({
      {"way_planes_intersecting.txt", kTwoPlanes + Vec({"1", "0", "0"}) + Vec({"1", "2", "0"}) + Vec({"0", "1", "1"}) +
                                          Vec({"0", "0", "5"}) + Vec({"1", "1", "1"}) + Vec({"1", "0", "2"})},
      {"way_planes_identical.txt",
       kTwoPlanes + kCoordinateForm + Equation({"1", "1", "1", "1"}) + Equation({"2", "2", "2", "2"})},
      {"way_planes_parallel.txt",
       kTwoPlanes + kCoordinateForm + Equation({"0", "0", "1", "0"}) + Equation({"0", "0", "2", "6"})},
      {"way_planes_point.txt", kTwoPlanes + kNormalForm + Vec({"1", "2", "3"}) + Vec({"1", "2", "2"}) +
                                   Vec({"3", "3", "3"}) + Vec({"0", "0", "0"})},
      {"way_planes_first_dependent.txt",
       kTwoPlanes + kCoordinateForm + Equation({"0", "0", "0", "1"}) + Equation({"1", "1", "1", "1"})},
      {"way_planes_second_dependent.txt", kTwoPlanes + Vec({"1", "0", "0"}) + Vec({"1", "2", "0"}) +
                                              Vec({"0", "1", "1"}) + Vec({"0", "0", "5"}) + Vec({"1", "1", "1"}) +
                                              Vec({"2", "2", "2"})},
      {"way_planes_second_without_coefficients.txt",
       kTwoPlanes + kCoordinateForm + Equation({"1", "1", "1", "1"}) + Equation({"0", "0", "0", "2"})},
      // Numbers too long for one row: the systems go on in further blocks, nothing is cut.
      {"way_planes_large.txt", kTwoPlanes + Vec({"-669/16", "-536/33", "30"}) + Vec({"-281/53", "10/7", "-413"}) +
                                   Vec({"680", "620", "-67/7"}) + Vec({"51", "0", "911"}) +
                                   Vec({"-62/39", "-809", "-105/62"}) + Vec({"678", "684", "-974/45"})},
  });
}

}  // namespace
