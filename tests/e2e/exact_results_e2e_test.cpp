// Results that must be right and whole: fractional and large input, long
// numbers near the right edge, terms with large intermediate values, and a
// second object that is no object at all. Each case types a task and names
// screen rows as they must read.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace {

// No script here quits the program, so a run must end because its keys ran out.
constexpr int kScriptUsedUp = 3;

// One vector from its first component; Tab moves on.
std::string Vec(const std::string& a, const std::string& b, const std::string& c) {
  // {PgUp} comes first so that typing starts at the top component wherever the cursor stood. Calls
  // can be joined: Vec("1", "0", "400") becomes {PgUp}1{Down}0{Down}400{Tab}.
  return "{PgUp}" + a + "{Down}" + b + "{Down}" + c + "{Tab}";
}

// The plane x = (-1, 0, 1/11) + r(4/3, 5, 5/13) + s(4/11, 1/5, 4) and the point (2, 1, 1).
const std::string kFractionalPlaneAndPoint =
    Vec("-1", "0", "1/11") + Vec("4/3", "5", "5/13") + Vec("4/11", "1/5", "4") + Vec("2", "1", "1") + "{Enter}";
// Ends without {Enter}, because the vectors of the line or of the second plane still have to
// follow.
const std::string kPlaneZ0 = Vec("0", "0", "0") + Vec("1", "0", "0") + Vec("0", "1", "0");

struct Row {
  int number;
  const char* text;  // the row without its trailing blanks
};

// Rows that a case does not name are not checked, so a row that must stay blank has to be listed
// too.
struct ResultCase {
  const char* what;
  std::string keys;
  std::vector<Row> rows;
};

std::string ScreenRow(const std::string& screen, int number) {
  std::istringstream in(screen);
  std::string line;
  for (int i = 0; i < number && std::getline(in, line); ++i) {
  }
  // For a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is "".
  // Cases that demand a blank row rely on this.
  return line.substr(0, line.find_last_not_of(' ') + 1);
}

// Starts the program anew for each case, so none sees the fields of another. EXPECT lets the
// remaining rows be compared after a wrong one.
void ExpectRows(const std::vector<ResultCase>& cases) {
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(c.what);
    const e2e::RunResult result = e2e::RunProgram(c.keys);
    EXPECT_EQ(result.exit_code, kScriptUsedUp);
    for (const Row& row : c.rows) EXPECT_EQ(ScreenRow(result.screen, row.number), row.text) << "row " << row.number;
  }
}

// The second object has a position but no direction and so counts as a point. The normal r × s is
// about (19.923, -5.193, -1.552), of length 20.647; its product with (2, 1, 1) - (-1, 0, 1/11) is
// 53.165, and 53.165 / 20.647 gives 2.575.
TEST(ExactResultsE2E, FractionalPlanesGiveTheRightDistanceAndFoot) {
  ExpectRows({
      {"line and plane: the point",
       "{Enter}ss{Enter}" + kFractionalPlaneAndPoint,
       {{19, "Abstand des Punktes von der Ebene: d =  2.575"},
        {21, "Lotfußpunkt Q( -950569157/1961455409 │ 1.648 │ 1.193 )"}}},
      {"two planes: the second one a point",
       "{Enter}sss{Enter}" + kFractionalPlaneAndPoint,
       {{19, "Abstand des Punktes von 1. Ebene: d =  2.575"},
        {21, "Lotfußpunkt Q( -950569157/1961455409 │ 1.648 │ 1.193 )"}}},
  });
}

// The steep line meets z = 0 at t = -1, hence x = -99999999, although its angle rounds to 0.000°
// as if it were parallel. The nearly flat plane is tilted about the x axis, so the planes share
// the direction (1, 0, 0). The last angle is arctan(400 / 1) = 89.857°.
TEST(ExactResultsE2E, LargeInputIsClassifiedExactly) {
  ExpectRows({
      {"a steep line pierces the plane z = 0",
       "{Enter}ss{Enter}" + kPlaneZ0 + Vec("0", "0", "1") + Vec("99999999", "0", "1") + "{Enter}",
       {{17, "Durchstoßpunkt  P( -99999999 │ 0 │ 0 )"}, {19, "Schnittwinkel:  α = 0.000°"}}},
      {"a plane nearly but not quite z = 0 meets it",
       "{Enter}sss{Enter}" + kPlaneZ0 + Vec("0", "0", "0") + Vec("1", "0", "0") + Vec("0", "99999999", "1") + "{Enter}",
       {{15, "                    │   0   │     │   1   │"}, {17, "Schnittgerade:  x = │   0   │+ t∙ │   0   │"}}},
      {"a line at 89.857° to the plane, not 90°",
       "{Enter}ss{Enter}" + kPlaneZ0 + Vec("0", "0", "1") + Vec("1", "0", "400") + "{Enter}",
       {{19, "Schnittwinkel:  α = 89.857°"}}},
  });
}

// In the first case u × v = (-18, 17, -11) has the squared length 734 = 2 ∙ 367, hence the
// denominators 367, and the distance is 238 / √734 = 8.785. A number too long for its column ends
// in an arrow, as 999999999 does in 999999→.
TEST(ExactResultsE2E, LongPointsStayWholeOnTheirRows) {
  ExpectRows({
      {"skew lines whose ends just fit",
       "{Enter}s{Enter}{Enter}" + Vec("4", "-5", "-2") + Vec("-5", "-4", "2") + Vec("-1", "5", "0") +
           Vec("1", "3", "3") + "{Enter}",
       {{17, "Die Geraden sind windschief;                kürzeste Strecke zwischen"},
        {18, "                                            P( 1138/367 │ -2099/367 │ -602/367 )"},
        {19, "ihr Abstand beträgt  d =  8.785             Q( -1004/367 │ -76/367 │ -1911/367 )"},
        {21, "Winkel zwischen den Richtungsvektoren α = 67.902°"}}},
      {"skew lines whose ends take decimals",
       "{Enter}s{Enter}{Enter}" + Vec("400/7", "-513/11", "22/97") + Vec("-533/13", "4/3", "917/89") +
           Vec("1", "500/3", "-2/91") + Vec("3/7", "123", "-11/5") + "{Enter}",
       {{18, "                                            P( 2.810 │ -44.869 │ 13.881 )"},
        {19, "ihr Abstand beträgt  d = 10.433             Q( 0.262 │ -45.042 │ 3.765 )"}}},
      {"a decomposition of coefficients near 10^24",
       "{Enter}k{Enter}{Enter}1/99999{Tab}1{Down}1/99999{Tab}1{Down}1/99999{Tab}999999999{Enter}",
       {{18, "│    0    │ = 9.9997E+23∙│   0   │- 9.9998E+18∙│1/99999│+ 9.9999E+13∙│   1   │"}}},
      // Five significant digits do not leave room for the widened vectors.
      {"the same in decimals",
       "{Enter}k{Enter}{Enter}1/99999{Tab}1{Down}1/99999{Tab}1{Down}1/99999{Tab}999999999{Enter}z",
       {{18, "│ 0.000 │ = 9.9997E+23∙│ 0.000 │- 9.9998E+18∙│ 0.000 │+ 9.9999E+13∙│ 1.000 │"},
        {20, "│999999→│              │ 0.000 │             │ 0.000 │             │ 0.000 │"}}},
  });
}

// The comma is the decimal sign: 1,25 + 2,5 is 15/4, and its cube is 3375/64, so the 3 typed
// before the bracket is not a factor of the term. (0,5)^10 gives 1/1024.
TEST(ExactResultsE2E, TermsWithLargeIntermediateValuesAreAccepted) {
  ExpectRows({
      {"powers of decimals and of a fraction equal to 1",
       "{Enter}{Enter}{Enter}3(1,25+2,5)^3{Down}(2/2)^31{Down}(0,5)^10{Enter}",
       {{11, "                    │3375/64│       │   0   │         │   0   │"},
        {13, "                    │   1   │       │   0   │         │   0   │"},
        {15, "                    │1/1024 │       │   0   │         │   0   │"}}},
  });
}

// 0 = 5 has no solution, so the coordinate form leaves not even a point to measure from, and row
// 19 stays blank. The normal form still has its typed point: (2, 0) lies 2 / √2 = 1.414 from x + y
// = 0, with the foot (1, -1).
TEST(ExactResultsE2E, AnEmptySecondEquationIsNoObject) {
  ExpectRows({
      {"lines in the plane: 0x + 0y = 5",
       "{Enter}s{Enter}2f1{Tab}1{Tab}2{Tab}0{Tab}0{Tab}5{Tab}{Enter}",
       {{17, "Der Richtungsvektor der zweiten Geraden ist nicht definiert."},
        {19, ""},
        {24, "   Korrigieren                                    Drucken       Speichern"}}},
      {"two planes: 0x + 0y + 0z = 5",
       "{Enter}sss{Enter}f0{Tab}0{Tab}1{Tab}0{Tab}0{Tab}0{Tab}0{Tab}5{Tab}{Enter}",
       {{17, "Die Richtungsvektoren der zweiten Ebene sind linear abhängig."},
        {19, ""},
        {25, "   Neue  Werte                                    Löschen       Abbruch <Esc>"}}},
      {"a zero normal in normal form is still a point",
       "{Enter}s{Enter}2ff" + std::string("{PgUp}0{Down}0{Tab}{PgUp}1{Down}1{Tab}{PgUp}2{Down}0{Tab}{Enter}"),
       {{19, "Abstand des Punktes von 1. Geraden: d =  1.414"}, {21, "Lotfußpunkt Q( 1 │ -1 )"}}},
  });
}

// The mantissas of the last case have up to 19 digits, more than a double can hold, so a detour
// through double would show here. In the first case the zero direction makes the second object a
// point.
TEST(ExactResultsE2E, EdgeInputsGiveEveryShownDigitRight) {
  ExpectRows({
      // Large numbers and fractions whose intermediate values pass 254 bits.
      {"a point against a plane of large numbers and fractions",
       "{Enter}SS{Enter}148084{Down}-980696{Down}240/321+742/245{Down}{Tab}-7149,133{Down}-498/773+420/708{Down}"
       "86,2*(0-4/26){Down}{Tab}-318,2{Down}252400{Down}-(29/31)^3{Down}{Tab}(33/62)^2{Down}928422/8804{Down}"
       "115406{Down}{Tab}0{Down}0{Down}0{Down}{Enter}",
       {{19, "Abstand des Punktes von der Ebene: d =115677.605"},
        {21, "Lotfußpunkt Q( 214.863 │ 105.350 │ -271.406 )"}}},
      {"skew lines of large numbers and powers of fractions",
       "{Enter}S{Enter}{Enter}43716/1844{Down}869485/4446{Down}(90/96)^3{Down}{Tab}697732/3610{Down}-(6/65)^3{Down}"
       "-804497{Down}{Tab}-(43/50)^2{Down}-825720{Down}-411/322+297/322{Down}{Tab}876673{Down}-299/237+203/262{Down}"
       "930771/3200{Down}{Enter}",
       {{17, "Die Geraden sind windschief;                kürzeste Strecke zwischen"},
        {18, "                                            P( 23.707 │ 195.566 │ -0.347 )"},
        {19, "ihr Abstand beträgt  d =825915.566          Q( 23.249 │ -825720.000 │ -0.346 )"},
        {21, "Winkel zwischen den Richtungsvektoren α = 89.995°"}}},
      // An integer direction of 23 digits: as many digits as the field holds, each one right.
      {"an intersection line with a long direction",
       "{Enter}sss{Enter}{PgUp}-447{Down}-217{Down}-659/5{Tab}{PgUp}215/4{Down}665/59{Down}648/23{Tab}{PgUp}523/"
       "51{Down}"
       "243/88{Down}591/29{Tab}{PgUp}-427/69{Down}-654/61{Down}822{Tab}{PgUp}0{Down}-65751/667{Down}"
       "2094727/46728{Tab}{PgUp}-2094727/46728{Down}66307/306{Down}0{Tab}{Enter}",
       {{15, "                    │377.207│     │3.030917583516815496E+22│"},
        {17, "Schnittgerade:  x = │-56.391│+ t∙ │2.941479480547394138E+21│"},
        {19, "                    │   0   │     │-6.79623845873309414E+22│"}}},
  });
}

}  // namespace
