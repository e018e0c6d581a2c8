// The three intersection tasks as a user meets them: objects typed into the
// forms, switched between vector, coordinate and normal form, and the result
// screen of every case compared as text.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "e2e/e2e_support.h"
#include "exact/exact_number.h"
#include "files/data_files.h"
#include "form_keys.h"

namespace {

using e2e::CompareGolden;
using e2e::RunProgram;

// The scripts stop in a form or at a result without quitting, so running out of keys is the
// expected end.
constexpr int kScriptUsedUp = 3;

// From the task menu into each task's first field.
const std::string kLinesInSpace = "{Enter}s{Enter}{Enter}";
// The 2 takes the place of the {Enter} that chooses space. The two tasks below exist in space only
// and have no such choice, so their keys are one shorter.
const std::string kLinesInPlane = "{Enter}s{Enter}2";
const std::string kLineAndPlane = "{Enter}ss{Enter}";
const std::string kTwoPlanes = "{Enter}sss{Enter}";

const auto& Vec = testing_support::VectorKeys;
// The coefficients come first and the constant last: {"1", "1", "2"} is x + y = 2 in the plane,
// and {"0", "0", "1", "3"} is z = 3 in space.
const auto& Equation = testing_support::EquationKeys;

// The bytes of a data file holding the vectors, three components each.
std::string DataFile(std::initializer_list<std::initializer_list<int32_t>> vectors) {
  std::string bytes;
  for (const auto& components : vectors) {
    // Zeroed for each vector, so components that a list leaves out are saved as 0.
    exact::Vector v{};
    size_t i = 0;
    // i is not checked, so a list may not have more entries than exact::Vector has components.
    for (int32_t c : components) exact::SetExactInteger(v[i++], c);
    // Uses the program's own record conversion, so the test does not have to spell out the byte
    // layout.
    const files::VectorRecord record = files::VectorToRecord(v);
    bytes.append(record.begin(), record.end());
  }
  return bytes;
}

struct ScreenCase {
  const char* golden;
  std::string keys;
};

// Each case runs in a fresh program and goes on after a failure, with the golden name as its
// trace. Screens with a wanted beep cannot be tested through this helper.
void ExpectScreens(std::initializer_list<ScreenCase> cases) {
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.golden);
    const e2e::RunResult result = RunProgram(c.keys);
    EXPECT_EQ(result.exit_code, kScriptUsedUp);
    EXPECT_EQ(CompareGolden(c.golden, result.screen), "");
    // Beeps leave no mark in the text dump, so they are compared separately.
    EXPECT_EQ(result.beeps, std::vector<std::string>{});
  }
}

// Fields not typed stay zero: without its fourth vector the second line is a point, and with the
// first vector alone neither line has a direction. The intersecting lines meet at (2, 1, 0), both
// with parameter 1. The identical ones agree because (3, 4, 5) = (1, 2, 3) + 2(1, 1, 1) and the
// second direction is -2 times the first.
TEST(LinesE2E, ResultScreensInSpace) {
  ExpectScreens({
      {"lines_space_skew.txt", kLinesInSpace + Vec({"0", "0", "0"}) + Vec({"1", "0", "0"}) + Vec({"0", "1", "1"}) +
                                   Vec({"0", "0", "1"}) + "{Enter}"},
      {"lines_space_parallel.txt", kLinesInSpace + Vec({"0", "0", "0"}) + Vec({"1", "1", "0"}) + Vec({"1", "0", "0"}) +
                                       Vec({"2", "2", "0"}) + "{Enter}"},
      {"lines_space_point.txt",
       kLinesInSpace + Vec({"0", "0", "0"}) + Vec({"1", "1", "1"}) + Vec({"1", "2", "3"}) + "{Enter}"},
      {"lines_space_intersecting.txt", kLinesInSpace + Vec({"1", "0", "0"}) + Vec({"1", "1", "0"}) +
                                           Vec({"3/2", "1", "1"}) + Vec({"1/2", "0", "-1"}) + "{Enter}"},
      {"lines_space_identical.txt", kLinesInSpace + Vec({"1", "2", "3"}) + Vec({"1", "1", "1"}) + Vec({"3", "4", "5"}) +
                                        Vec({"-2", "-2", "-2"}) + "{Enter}"},
      {"lines_space_no_direction.txt", kLinesInSpace + Vec({"1", "2", "3"}) + "{Enter}"},
  });
}

// x + y = 2 and x - y = 0 meet at (1, 1). The parallel lines have directions with the factor -2,
// and (3, 0) is no multiple of (1, 2), so they stay 6 / √5 = 2.683 apart. The identical ones share
// (2, 3), reached from (0, 1) with parameter 2.
TEST(LinesE2E, ResultScreensInThePlane) {
  ExpectScreens({
      {"lines_plane_coordinate_intersecting.txt",
       kLinesInPlane + "f" + Equation({"1", "1", "2"}) + Equation({"1", "-1", "0"}) + "{Enter}"},
      {"lines_plane_parallel.txt",
       kLinesInPlane + Vec({"0", "0"}) + Vec({"1", "2"}) + Vec({"3", "0"}) + Vec({"-2", "-4"}) + "{Enter}"},
      {"lines_plane_point.txt", kLinesInPlane + Vec({"0", "0"}) + Vec({"1", "1"}) + Vec({"2", "0"}) + "{Enter}"},
      {"lines_plane_identical.txt",
       kLinesInPlane + Vec({"0", "1"}) + Vec({"1", "1"}) + Vec({"2", "3"}) + Vec({"3", "3"}) + "{Enter}"},
      {"lines_plane_no_direction.txt", kLinesInPlane + Vec({"1", "1"}) + "{Enter}"},
      // An all-zero equation has no direction either.
      {"lines_plane_no_direction_coordinate.txt", kLinesInPlane + "f{Enter}"},
  });
}

// Both runs are held against one golden file: the key Z must redraw the result without changing or
// losing the distance.
TEST(LinesE2E, SwitchingTheNumberDisplayShowsTheSameDistanceAgain) {
  const std::string parallel =
      kLinesInPlane + Vec({"0", "0"}) + Vec({"1", "2"}) + Vec({"3", "0"}) + Vec({"-2", "-4"}) + "{Enter}";
  const e2e::RunResult before = RunProgram(parallel);
  const e2e::RunResult after = RunProgram(parallel + "Z");
  EXPECT_EQ(CompareGolden("lines_plane_parallel.txt", before.screen), "");
  EXPECT_EQ(CompareGolden("lines_plane_parallel.txt", after.screen), "");
}

TEST(LinesE2E, NumberDisplayOfTheResultPoints) {
  // Chosen so that the end points are not whole: u × v = (2, -1, 1) has the squared length 6, and
  // the shortest segment runs from (-1/3, -2/3, 0) to (0, -5/6, 1/6). Whole points would not tell
  // fractions from decimals. The second Z has to lead back to the first screen.
  const std::string skew = kLinesInSpace + Vec({"0", "0", "0"}) + Vec({"1", "2", "0"}) + Vec({"0", "0", "1"}) +
                           Vec({"0", "1", "1"}) + "{Enter}";
  ExpectScreens({
      {"lines_space_skew_fractions.txt", skew},
      {"lines_space_skew_decimals.txt", skew + "Z"},
      {"lines_space_skew_fractions.txt", skew + "ZZ"},
  });
}

// The piercing line meets z = 0 at (1, 2, 0), the parallel one stays 5 above it. The dependent
// plane has the directions (1, 0, 0) and (2, 0, 0). The oblique line leaves the origin along (1,
// 0, 1) and reaches the plane z = 1 at (1, 0, 1) under 45°.
TEST(LineAndPlaneE2E, ResultScreens) {
  const std::string z_plane = kLineAndPlane + "f" + Equation({"0", "0", "1", "0"});
  ExpectScreens({
      {"line_plane_piercing.txt", z_plane + Vec({"1", "2", "3"}) + Vec({"0", "0", "1"}) + "{Enter}"},
      {"line_plane_parallel.txt", z_plane + Vec({"0", "0", "5"}) + Vec({"1", "1", "0"}) + "{Enter}"},
      {"line_plane_contained.txt", z_plane + Vec({"0", "0", "0"}) + Vec({"1", "0", "0"}) + "{Enter}"},
      {"line_plane_point.txt", z_plane + Vec({"1", "2", "3"}) + "{Enter}"},
      {"line_plane_dependent.txt", kLineAndPlane + Vec({"0", "0", "0"}) + Vec({"1", "0", "0"}) + Vec({"2", "0", "0"}) +
                                       Vec({"1", "1", "1"}) + Vec({"0", "0", "1"}) + "{Enter}"},
      {"line_plane_oblique.txt", kLineAndPlane + Vec({"0", "0", "1"}) + Vec({"1", "0", "0"}) + Vec({"0", "1", "0"}) +
                                     Vec({"0", "0", "0"}) + Vec({"1", "0", "1"}) + "{Enter}"},
  });
}

// The identical planes differ by the factor 2 in all four numbers; the parallel ones, z = 0 and z
// = 3, are 3 apart. A second plane without any direction counts as a point, but with just one
// direction it is neither plane nor point and is reported as dependent.
TEST(TwoPlanesE2E, ResultScreens) {
  ExpectScreens({
      {"planes_intersecting.txt",
       kTwoPlanes + "f" + Equation({"0", "0", "1", "0"}) + Equation({"1", "0", "0", "0"}) + "{Enter}"},
      {"planes_identical.txt",
       kTwoPlanes + "f" + Equation({"1", "1", "1", "1"}) + Equation({"2", "2", "2", "2"}) + "{Enter}"},
      {"planes_parallel.txt",
       kTwoPlanes + "f" + Equation({"0", "0", "1", "0"}) + Equation({"0", "0", "1", "3"}) + "{Enter}"},
      {"planes_point.txt", kTwoPlanes + Vec({"0", "0", "0"}) + Vec({"1", "0", "0"}) + Vec({"0", "1", "0"}) +
                               Vec({"1", "2", "3"}) + "{Enter}"},
      {"planes_second_dependent.txt", kTwoPlanes + Vec({"0", "0", "0"}) + Vec({"1", "0", "0"}) + Vec({"0", "1", "0"}) +
                                          Vec({"1", "2", "3"}) + Vec({"1", "0", "0"}) + "{Enter}"},
      {"planes_first_dependent.txt", kTwoPlanes + "f{Enter}"},
  });
}

TEST(TwoPlanesE2E, IntersectionLineInBothNumberDisplays) {
  // The line runs along (1, 1, 1) × (2, -1, 0) = (1, 2, -3). Since 2x - y = 1/2 holds on it, no
  // point of it has only whole coordinates, so the two displays must differ.
  const std::string planes =
      kTwoPlanes + "f" + Equation({"1", "1", "1", "1"}) + Equation({"2", "-1", "0", "1/2"}) + "{Enter}";
  ExpectScreens({
      {"planes_line_fractions.txt", planes},
      {"planes_line_decimals.txt", planes + "Z"},
  });
}

TEST(ObjectFormsE2E, SwitchingFormsOfALineInThePlane) {
  // Its coordinate form reads 2x - y = 1, and the edits below count on that text: one {BS} clears
  // the 2 or the 1, two clear the -1. With the constant 3 the point (1, 1) fails, as 2 - 1 = 1.
  // Four presses of f pass through all forms back to the vector form.
  const std::string line = kLinesInPlane + Vec({"1", "1"}) + Vec({"2", "4"});
  ExpectScreens({
      {"forms_line_coordinate.txt", line + "f"},
      {"forms_line_normal.txt", line + "ff"},
      // The constant changed to 3: (1, 1) is off the line, the point is computed anew.
      {"forms_line_new_point.txt", line + "f{Tab}{Tab}{BS}3f"},
      // 3x - 2y = 1 still holds at (1, 1): the point stays.
      {"forms_line_kept_point.txt", line + "f{BS}3{Tab}{BS}{BS}-2f"},
      {"forms_line_round_trip.txt", kLinesInPlane + Vec({"1", "1"}) + Vec({"1", "2"}) + "ffff"},
  });
}

// The first plane has the normal (1, 1, 0) × (0, 1, 1) = (1, -1, 1), so its equation is x - y + z
// = 1. In the first three cases the second plane gets no directions, so the conversion also meets
// an object that has no normal.
TEST(ObjectFormsE2E, SwitchingFormsOfPlanes) {
  ExpectScreens({
      {"forms_planes_coordinate.txt",
       kTwoPlanes + Vec({"1", "0", "0"}) + Vec({"1", "1", "0"}) + Vec({"0", "1", "1"}) + Vec({"0", "0", "3"}) + "f"},
      {"forms_planes_normal.txt",
       kTwoPlanes + Vec({"1", "0", "0"}) + Vec({"1", "1", "0"}) + Vec({"0", "1", "1"}) + Vec({"0", "0", "3"}) + "ff"},
      // Back in vector form after all four: the form names leave nothing behind on row 4.
      {"forms_planes_round_trip.txt",
       kTwoPlanes + Vec({"1", "0", "0"}) + Vec({"0", "1", "0"}) + Vec({"0", "0", "1"}) + "ffff"},
      // The normal form (x - (0, 0, 1))∙(0, 0, 2) = 0 keeps its point in the points form and the vector form.
      {"forms_plane_from_normal.txt", kLineAndPlane + "ff" + Vec({"0", "0", "1"}) + Vec({"0", "0", "2"}) + "ff"},
  });
}

// K and N are typed at the result menu: K goes back to the typed values, N asks for new ones.
TEST(ObjectFormsE2E, CorrectingKeepsTheFormAndItsValues) {
  ExpectScreens({
      {"forms_planes_corrected.txt",
       kTwoPlanes + "f" + Equation({"1", "1", "1", "1"}) + Equation({"2", "-1", "0", "1/2"}) + "{Enter}K"},
      {"forms_planes_new_values.txt",
       kTwoPlanes + "f" + Equation({"1", "1", "1", "1"}) + Equation({"2", "-1", "0", "1/2"}) + "{Enter}N"},
  });
}

// The points form of each task: "F" once in space, three times where the
// coordinate and normal forms come first.
const std::string kLinesInSpacePoints = kLinesInSpace + "f";
const std::string kLinesInPlanePoints = kLinesInPlane + "fff";
const std::string kLineAndPlanePoints = kLineAndPlane + "fff";
const std::string kTwoPlanesPoints = kTwoPlanes + "fff";

// Rows 15 to 22 of a screen: the results.
std::string ResultRows(const std::string& screen) {
  // The rows above hold the input form, which differs between vector and points form, so whole
  // screens could not be compared.
  std::string rows;
  size_t at = 0;
  for (int row = 1; row <= 22 && at != std::string::npos; ++row) {
    const size_t end = screen.find('\n', at);
    // For a last line without a newline end is npos; substr then cuts the oversized length at the
    // end of the text, and the next line ends the loop.
    if (row >= 15) rows += screen.substr(at, end - at) + "\n";
    at = end == std::string::npos ? end : end + 1;
  }
  return rows;
}

// Objects given by their points give the results of the same objects typed
// in vector form (P = A, u = B - A, v = C - A), and the same data file.
TEST(PointsFormE2E, PointsGiveTheResultsOfTheirVectorForm) {
  struct Case {
    const char* name;
    std::string vector_form;
    std::string points;
  };
  // The points are worked out by hand from the vector form. For the parallel lines in the plane, Q
  // = (3, 0) and v = (-2, -4) give the second point (1, -4); for the upper parallel plane, (0, 0,
  // 3) and (2, 0, 0) give (2, 0, 3).
  const Case cases[] = {
      {"skew lines in space",
       kLinesInSpace + Vec({"0", "0", "0"}) + Vec({"1", "0", "0"}) + Vec({"0", "1", "1"}) + Vec({"0", "0", "1"}),
       kLinesInSpacePoints + Vec({"0", "0", "0"}) + Vec({"1", "0", "0"}) + Vec({"0", "1", "1"}) + Vec({"0", "1", "2"})},
      {"intersecting lines in space",
       kLinesInSpace + Vec({"1", "0", "0"}) + Vec({"1", "1", "0"}) + Vec({"3/2", "1", "1"}) + Vec({"1/2", "0", "-1"}),
       kLinesInSpacePoints + Vec({"1", "0", "0"}) + Vec({"2", "1", "0"}) + Vec({"3/2", "1", "1"}) +
           Vec({"2", "1", "0"})},
      {"intersecting lines in the plane",
       kLinesInPlane + Vec({"0", "2"}) + Vec({"2", "-2"}) + Vec({"0", "0"}) + Vec({"1", "1"}),
       kLinesInPlanePoints + Vec({"0", "2"}) + Vec({"2", "0"}) + Vec({"0", "0"}) + Vec({"1", "1"})},
      {"parallel lines in the plane",
       kLinesInPlane + Vec({"0", "0"}) + Vec({"1", "2"}) + Vec({"3", "0"}) + Vec({"-2", "-4"}),
       kLinesInPlanePoints + Vec({"0", "0"}) + Vec({"1", "2"}) + Vec({"3", "0"}) + Vec({"1", "-4"})},
      {"line piercing a plane",
       kLineAndPlane + Vec({"0", "0", "0"}) + Vec({"1", "0", "0"}) + Vec({"0", "1", "0"}) + Vec({"1", "2", "3"}) +
           Vec({"1", "1", "1"}),
       kLineAndPlanePoints + Vec({"0", "0", "0"}) + Vec({"1", "0", "0"}) + Vec({"0", "1", "0"}) + Vec({"1", "2", "3"}) +
           Vec({"2", "3", "4"})},
      {"line parallel to a plane",
       kLineAndPlane + Vec({"0", "0", "1"}) + Vec({"1", "0", "0"}) + Vec({"0", "1", "0"}) + Vec({"0", "0", "5"}) +
           Vec({"1", "1", "0"}),
       kLineAndPlanePoints + Vec({"0", "0", "1"}) + Vec({"1", "0", "1"}) + Vec({"0", "1", "1"}) + Vec({"0", "0", "5"}) +
           Vec({"1", "1", "5"})},
      {"intersecting planes",
       kTwoPlanes + Vec({"1", "0", "0"}) + Vec({"-1", "1", "0"}) + Vec({"-1", "0", "1"}) + Vec({"0", "0", "0"}) +
           Vec({"1", "0", "0"}) + Vec({"0", "1", "0"}),
       kTwoPlanesPoints + Vec({"1", "0", "0"}) + Vec({"0", "1", "0"}) + Vec({"0", "0", "1"}) + Vec({"0", "0", "0"}) +
           Vec({"1", "0", "0"}) + Vec({"0", "1", "0"})},
      {"parallel planes",
       kTwoPlanes + Vec({"0", "0", "0"}) + Vec({"1", "0", "0"}) + Vec({"0", "1", "0"}) + Vec({"0", "0", "3"}) +
           Vec({"2", "0", "0"}) + Vec({"0", "2", "0"}),
       kTwoPlanesPoints + Vec({"0", "0", "0"}) + Vec({"1", "0", "0"}) + Vec({"0", "1", "0"}) + Vec({"0", "0", "3"}) +
           Vec({"2", "0", "3"}) + Vec({"0", "2", "3"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Saving comes after the result, so one run yields both the result rows and DATEN.VEK.
    const e2e::RunResult typed = RunProgram(c.vector_form + "{Enter}sDATEN{Enter}");
    const e2e::RunResult points = RunProgram(c.points + "{Enter}sDATEN{Enter}");
    EXPECT_EQ(points.exit_code, kScriptUsedUp);
    EXPECT_EQ(ResultRows(points.screen), ResultRows(typed.screen));
    // Two blank results would also be equal, so the rows must show something.
    EXPECT_NE(ResultRows(points.screen).find_first_not_of(" \n"), std::string::npos);
    EXPECT_EQ(points.beeps, std::vector<std::string>{});
    // ASSERT, because map::at below throws when the file is absent. It also ends the test for the
    // remaining cases.
    ASSERT_EQ(points.files.count("DATEN.VEK"), 1U);
    // Equal bytes show that the directions B - A and C - A were saved and not the points
    // themselves.
    EXPECT_EQ(points.files.at("DATEN.VEK"), typed.files.at("DATEN.VEK"));
  }
}

// Points that fix no line or plane get the message of a missing or dependent
// direction, and the result menu without number display and picture.
TEST(PointsFormE2E, PointsThatFixNoObjectAreNamed) {
  struct Case {
    std::string keys;
    // Searched for as part of the rows, so the ending counts: for lines in space a blank follows
    // "definiert", in the other cases a full stop ends the sentence.
    const char* message;
  };
  // Equal points give a zero direction, and (0, 0, 0), (1, 1, 1), (2, 2, 2) give the directions
  // (1, 1, 1) and (2, 2, 2), which are dependent. Unlike in the vector form, a second object whose
  // typed points all coincide is not taken as a point but reported.
  const Case cases[] = {
      {kLinesInSpacePoints + Vec({"1", "2", "3"}) + Vec({"1", "2", "3"}) + Vec({"0", "0", "0"}) + Vec({"1", "0", "0"}),
       "Der Richtungsvektor der ersten Geraden ist nicht definiert "},
      {kLinesInSpacePoints + Vec({"0", "0", "0"}) + Vec({"1", "0", "0"}) + Vec({"1", "1", "1"}) + Vec({"1", "1", "1"}),
       "Der Richtungsvektor der zweiten Geraden ist nicht definiert "},
      {kLinesInPlanePoints + Vec({"0", "0"}) + Vec({"1", "0"}) + Vec({"2", "2"}) + Vec({"2", "2"}),
       "Der Richtungsvektor der zweiten Geraden ist nicht definiert."},
      {kLineAndPlanePoints + Vec({"0", "0", "0"}) + Vec({"1", "1", "1"}) + Vec({"2", "2", "2"}) + Vec({"1", "0", "0"}) +
           Vec({"0", "1", "0"}),
       "Die Richtungsvektoren der Ebene sind linear abhängig."},
      {kLineAndPlanePoints + Vec({"0", "0", "0"}) + Vec({"1", "0", "0"}) + Vec({"0", "1", "0"}) + Vec({"1", "2", "3"}) +
           Vec({"1", "2", "3"}),
       "Der Richtungsvektor der Geraden ist nicht definiert."},
      {kTwoPlanesPoints + Vec({"1", "0", "0"}) + Vec({"2", "0", "0"}) + Vec({"3", "0", "0"}) + Vec({"0", "0", "0"}) +
           Vec({"1", "0", "0"}) + Vec({"0", "1", "0"}),
       "Die Richtungsvektoren der ersten Ebene sind linear abhängig."},
      {kTwoPlanesPoints + Vec({"0", "0", "0"}) + Vec({"1", "0", "0"}) + Vec({"0", "1", "0"}) + Vec({"1", "1", "1"}) +
           Vec({"1", "1", "1"}) + Vec({"1", "1", "1"}),
       "Die Richtungsvektoren der zweiten Ebene sind linear abhängig."},
      {kTwoPlanesPoints + Vec({"0", "0", "0"}) + Vec({"1", "0", "0"}) + Vec({"0", "1", "0"}) + Vec({"1", "1", "1"}) +
           Vec({"1", "1", "1"}) + Vec({"2", "2", "2"}),
       "Die Richtungsvektoren der zweiten Ebene sind linear abhängig."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const e2e::RunResult result = RunProgram(c.keys + "{Enter}");
    EXPECT_EQ(result.exit_code, kScriptUsedUp);
    const std::string rows = ResultRows(result.screen);
    EXPECT_NE(rows.find(c.message), std::string::npos) << rows;
    // The whole screen is searched here, because the menu lies below the rows that ResultRows
    // returns.
    EXPECT_EQ(result.screen.find("Zahldarstellung"), std::string::npos);
    EXPECT_EQ(result.beeps, std::vector<std::string>{});
  }
}

// P = (1, 1) and u = (2, 4) must appear as A = (1, 1) and B = (3, 5). In the other direction, A =
// (1, 2, 3) and B = (1, 2, 5) become u = (0, 0, 2), and the three unit points become r = (-1, 1,
// 0) and s = (-1, 0, 1).
TEST(PointsFormE2E, FormScreens) {
  ExpectScreens({
      {"points_lines_space.txt", kLinesInSpacePoints + Vec({"1", "2", "3"}) + Vec({"1", "2", "5"})},
      // Switched from the vector form: A = P and B = P + u.
      {"points_lines_plane.txt", kLinesInPlane + Vec({"1", "1"}) + Vec({"2", "4"}) + "fff"},
      {"points_line_plane.txt", kLineAndPlanePoints + Vec({"0", "0", "1"}) + Vec({"1", "0", "1"}) +
                                    Vec({"0", "1", "1"}) + Vec({"1", "2", "3"}) + Vec({"1", "2", "4"})},
      // Corrected after a result: the points form comes back with its points.
      {"points_planes_corrected.txt",
       kTwoPlanesPoints + Vec({"1", "0", "0"}) + Vec({"0", "1", "0"}) + Vec({"0", "0", "1"}) + "{Enter}K"},
      // And on to the vector form: the same plane, P = A, r = B - A, s = C - A.
      {"points_planes_to_vector.txt",
       kTwoPlanesPoints + Vec({"1", "0", "0"}) + Vec({"0", "1", "0"}) + Vec({"0", "0", "1"}) + "f"},
      {"points_lines_space_to_vector.txt", kLinesInSpacePoints + Vec({"1", "2", "3"}) + Vec({"1", "2", "5"}) + "f"},
      // F1 in a form with "F": the editing help and the forms beside it.
      {"forms_help.txt", kTwoPlanes + "{F1}"},
  });
}

TEST(IntersectionE2E, TheFormsLoadSavedData) {
  struct Case {
    const char* golden;
    std::string keys;
    std::string file;
  };
  // A file has three vectors for each object, so a line leaves its third one zero and the second
  // object starts at the fourth. The golden files are those of the typed cases, so loading must
  // lead to the same result as typing.
  const Case cases[] = {
      // The skew lines of P = (0, 0, 0), u = (1, 0, 0), Q = (0, 1, 1), v = (0, 0, 1).
      {"lines_space_skew.txt", kLinesInSpace + "l{Enter}{Enter}",
       DataFile({{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 1}, {0, 0, 1}, {0, 0, 0}})},
      // Loaded in the coordinate form: the form goes back to the vector form with the loaded planes.
      {"planes_point.txt", kTwoPlanes + "fl{Enter}{Enter}",
       DataFile({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 2, 3}, {0, 0, 0}, {0, 0, 0}})},
      // Loaded in the points form: both halves go back to the vector form.
      {"line_plane_oblique.txt", kLineAndPlanePoints + "l{Enter}{Enter}",
       DataFile({{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {1, 0, 1}, {0, 0, 0}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    // DATEN.VEK is the only file in the scratch directory, so the first {Enter} after l picks it
    // and the second one computes.
    const e2e::RunResult result = RunProgram(c.keys, {}, {{"DATEN.VEK", c.file}});
    EXPECT_EQ(result.exit_code, kScriptUsedUp);
    EXPECT_EQ(CompareGolden(c.golden, result.screen), "");
  }
}

TEST(IntersectionE2E, ACancelledLoadKeepsTheFormAndItsValues) {
  const std::string equation = kLinesInPlane + "f" + Equation({"1", "1", "2"});
  // The values differ from the typed equation, so a load that went through in spite of {Esc} would
  // change the screen.
  const std::vector<e2e::ScratchFile> file = {{"DATEN.VEK", DataFile({{5, 5, 5}, {6, 6, 6}})}};
  const e2e::RunResult before = RunProgram(equation, {}, file);
  const e2e::RunResult after = RunProgram(equation + "l{Esc}", {}, file);
  EXPECT_EQ(after.exit_code, kScriptUsedUp);
  // Makes sure that the comparison starts from the coordinate form, which a completed load would
  // have left for the vector form.
  EXPECT_NE(before.screen.find("in Koordinatenform"), std::string::npos);
  EXPECT_EQ(after.screen, before.screen);
}

// Tries three ways out: {Esc} in the form, {Esc} at the result and A at the result. With all
// fields empty {Enter} still leads to a result screen with its menu.
TEST(IntersectionE2E, EscapeLeavesEachTaskForTheMenu) {
  for (const std::string& task : {kLinesInSpace, kLinesInPlane, kLineAndPlane, kTwoPlanes}) {
    const e2e::RunResult from_form = RunProgram(task + "{Esc}");
    // The frame corner takes three bytes in UTF-8, so this compares exactly the first character,
    // which belongs to the frame of the task menu.
    EXPECT_EQ(from_form.screen.substr(0, 3), "╔") << task;
    const e2e::RunResult from_menu = RunProgram(task + "{Enter}{Esc}");
    EXPECT_EQ(from_menu.screen.substr(0, 3), "╔") << task;
    const e2e::RunResult from_abort = RunProgram(task + "{Enter}A");
    EXPECT_EQ(from_abort.screen.substr(0, 3), "╔") << task;
  }
}

}  // namespace
