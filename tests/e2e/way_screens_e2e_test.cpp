// The way ("Rechenweg") as a user sees it: the way of each case of linear
// dependence and decomposition as golden text (its pages put together), the
// viewer's keys as golden screens, Esc back to the very same result screen,
// and "D" printing the whole way.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "e2e/e2e_support.h"
#include "e2e/way_checker.h"
#include "form_keys.h"
#include "platform/cp437.h"

namespace {

using e2e::CompareGolden;
using e2e::RunProgram;
// A reference to the function itself, so Vec({...}) returns the keys that type one vector's
// components. The cases below join these pieces with + in typing order.
const auto& Vec = testing_support::VectorKeys;

// The plane scripts end by typing the dimension 2, the space scripts with a further Enter instead.
// Dependence in space also needs the number of vectors, so its cases add "2" or "3" before the
// first vector; in the plane no count is typed. Keep these strings above kThreeDependent: strings
// at namespace scope are built in order of definition, and it is joined from one of them.
const std::string kDependencePlane = "{Enter}{Enter}2";
const std::string kDependenceSpace = "{Enter}{Enter}{Enter}";
const std::string kDecompositionPlane = "{Enter}k{Enter}2";
const std::string kDecompositionSpace = "{Enter}k{Enter}{Enter}";

// c = -1∙a + 2∙b.
const std::string kThreeDependent =
    kDependenceSpace + "3" + Vec({"1", "2", "3"}) + Vec({"4", "5", "6"}) + Vec({"7", "8", "9"}) + "{Enter}";

// Leaves out way.problem, so a caller has to check that field itself; a failed read would
// otherwise show up only as a golden text that differs.
std::string WayText(const way_check::ShownWay& way) {
  std::string text = way.title + "\n";
  for (const std::string& line : way.lines) text += line + "\n";
  return text;
}

// The inputs are chosen by outcome. In the collinear case (-3/2, 3) is -3/2 times (1, -2); in the
// plane decomposition (3, 1) = 2∙(1, 1) + 1∙(1, -1). Vectors starting with 0, such as (0, 1, 2),
// leave the first unknown out of the first equation. The decimals case has the coefficients 3/2
// and -1/2 and presses "z" on the result before the way is read.
TEST(WayScreensE2E, EveryCaseOfTheVectorTasksHasItsWay) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"way_dependence_plane_independent.txt", kDependencePlane + Vec({"1", "2"}) + Vec({"3", "-1"}) + "{Enter}"},
      {"way_dependence_plane_collinear.txt", kDependencePlane + Vec({"1", "-2"}) + Vec({"-3/2", "3"}) + "{Enter}"},
      {"way_dependence_plane_zero.txt", kDependencePlane + Vec({"0", "0"}) + Vec({"2", "5"}) + "{Enter}"},
      {"way_dependence_space_two.txt",
       kDependenceSpace + "2" + Vec({"1", "0", "2"}) + Vec({"2", "0", "4"}) + "{Enter}"},
      {"way_dependence_space_independent.txt",
       kDependenceSpace + "3" + Vec({"0", "1", "2"}) + Vec({"1", "1", "0"}) + Vec({"2", "0", "1"}) + "{Enter}"},
      {"way_dependence_space_dependent.txt", kThreeDependent},
      {"way_dependence_space_fractions.txt",
       kDependenceSpace + "3" + Vec({"1/2", "1", "0"}) + Vec({"0", "1/3", "1"}) + Vec({"1", "4", "3"}) + "{Enter}"},
      {"way_decomposition_plane.txt",
       kDecompositionPlane + Vec({"1", "1"}) + Vec({"1", "-1"}) + Vec({"3", "1"}) + "{Enter}"},
      {"way_decomposition_space.txt", kDecompositionSpace + Vec({"0", "1", "2"}) + Vec({"1", "0", "1"}) +
                                          Vec({"2", "1", "0"}) + Vec({"3", "2", "1/2"}) + "{Enter}"},
      // Numbers too long for one row: the systems go on in a second block, nothing is cut.
      {"way_decomposition_large.txt", kDecompositionSpace + Vec({"99999989/97", "-88888887/89", "77777777/7"}) +
                                          Vec({"-66666661/61", "55555553/53", "44444443/43"}) +
                                          Vec({"33333331/31", "-22222223/23", "11111113/13"}) +
                                          Vec({"12345678/9", "-98765432/7", "1/99999999"}) + "{Enter}"},
      {"way_decomposition_decimals.txt",
       kDecompositionPlane + Vec({"1", "1"}) + Vec({"1", "-1"}) + Vec({"1", "2"}) + "{Enter}z"},
  };
  for (const auto& [golden, keys] : cases) {
    SCOPED_TRACE(golden);
    const way_check::ShownWay way = way_check::RunAndReadWay(keys, 5);
    // An EXPECT, not an ASSERT: after a failed read the text is still compared and the remaining
    // cases still run.
    EXPECT_EQ(way.problem, "");
    EXPECT_EQ(CompareGolden(golden, WayText(way)), "");
  }
}

// Two golden files are reached by two routes each. {End} and three {PgDn} with a {Down} must give
// the same screen, which shows that scrolling stops at the last page; {End}{Home} must give the
// first page again.
TEST(WayScreensE2E, TheViewersKeysPageAndScroll) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"way_viewer_first_page.txt", "r"},         {"way_viewer_down.txt", "r{Down}{Down}"},
      {"way_viewer_up_at_top.txt", "r{Up}"},      {"way_viewer_page_down.txt", "r{PgDn}"},
      {"way_viewer_end.txt", "r{End}"},           {"way_viewer_end.txt", "r{PgDn}{PgDn}{PgDn}{Down}"},
      {"way_viewer_page_up.txt", "r{End}{PgUp}"}, {"way_viewer_first_page.txt", "r{End}{Home}"},
  };
  for (const auto& [golden, keys] : cases) {
    SCOPED_TRACE(keys);
    const e2e::RunResult result = RunProgram(kThreeDependent + keys);
    // No script leaves the viewer or quits the program, so the keys run out while the way is still
    // open; 3 is the exit code expected then.
    EXPECT_EQ(result.exit_code, 3);
    EXPECT_EQ(CompareGolden(golden, result.screen), "");
    // Keys that can go no further, such as {Up} on the first page, must do nothing silently.
    EXPECT_TRUE(result.beeps.empty());
  }
}

// A click names column, then row, so row 25 is the bottom line with the key labels. The click on
// "<↑>" starts from the end of the way, because at the top an {Up} changes nothing and a dead
// label would pass unnoticed.
TEST(WayScreensE2E, ClicksDoWhatTheKeysDo) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"{Click:70,23}", "r"},                // the label in the divider
      {"r{Click:46,25}", "r{End}"},          // "<Ende>"
      {"r{End}{Click:3,25}", "r{End}{Up}"},  // "<↑>"
      {"r{Click:72,25}", "r{Esc}"},          // "<Esc> zurück"
      {"r{Click:40,12}{Click:40,24}", "r"},  // the way and the divider mean nothing
  };
  for (const auto& [clicks, keys] : cases) {
    SCOPED_TRACE(clicks);
    EXPECT_EQ(RunProgram(kThreeDependent + clicks).screen, RunProgram(kThreeDependent + keys).screen);
  }
}

TEST(WayScreensE2E, EscapeRestoresTheResultScreenExactly) {
  // The menu's highlight moved to "Drucken" first: it is still there afterwards.
  for (const std::string& before :
       {kThreeDependent, kThreeDependent + "{Right}{Right}",
        kDecompositionPlane + Vec({"1", "1"}) + Vec({"1", "-1"}) + Vec({"1", "2"}) + "{Enter}z{Down}"}) {
    // The third start is a result switched with "z" and with the highlight moved down, so a
    // changed display must survive the viewer too.
    SCOPED_TRACE(before);
    const e2e::RunResult plain = RunProgram(before);
    // The viewer is paged before Esc, so the result screen has to come back after its area was
    // redrawn more than once.
    const e2e::RunResult after = RunProgram(before + "r{PgDn}{End}{Esc}");
    EXPECT_EQ(after.screen, plain.screen);
    // Characters alone could match while the menu's highlight is lost, hence the second
    // comparison.
    EXPECT_EQ(after.attributes, plain.attributes);
    // The menu goes on as before: "K" still leads back to the form.
    EXPECT_EQ(RunProgram(before + "r{Esc}k").screen, RunProgram(before + "k").screen);
  }
}

TEST(WayScreensE2E, ResultMenuHelpNamesTheWay) {
  const e2e::RunResult result = RunProgram(kThreeDependent + "{F1}");
  EXPECT_EQ(CompareGolden("way_result_menu_help.txt", result.screen), "");
  // The space closes the help, and the result screen must be as if F1 had never been pressed.
  EXPECT_EQ(RunProgram(kThreeDependent + "{F1} ").screen, RunProgram(kThreeDependent).screen);
}

TEST(WayScreensE2E, PrintingTheWayPrintsItWhole) {
  std::string keys = kThreeDependent + "rdWeg{Enter}";
  // Adds 80 presses of F5 after the print command; the golden check at the end shows that they
  // leave the viewer on its first page.
  for (int i = 0; i < 40; ++i) keys += "{F5}{F5}";
  const e2e::RunResult result = RunProgram(keys, {"--lpt1=weg.prn"});
  // The expected lines come from a second run without printing; an ASSERT follows, since without
  // them the loop below would check nothing.
  const way_check::ShownWay way = way_check::RunAndReadWay(kThreeDependent, 4);
  ASSERT_EQ(way.problem, "");
  ASSERT_TRUE(result.files.count("weg.prn"));
  // The printer file holds code page 437 bytes while the way's lines are UTF-8, so no umlaut would
  // be found without converting.
  const std::string printed = platform::Cp437ToUtf8(result.files.at("weg.prn"));
  // The search minds case, so the "weg" inside "Rechenweg" does not satisfy it; the typed title
  // must be there.
  EXPECT_NE(printed.find("Weg"), std::string::npos);
  EXPECT_NE(printed.find("Rechenweg: Lineare Abhängigkeit von Vektoren"), std::string::npos);
  for (const std::string& line : way.lines) {
    std::string expected = line;
    // The printout writes the arrow as "->". The loop ends because the replacement contains no
    // arrow itself, and the length is taken from the string because the arrow is several bytes in
    // UTF-8.
    for (size_t at; (at = expected.find("→")) != std::string::npos;)
      expected.replace(at, std::string("→").size(), "->");
    EXPECT_NE(printed.find(expected), std::string::npos) << line;
  }
  // The viewer is there again after printing.
  EXPECT_EQ(CompareGolden("way_viewer_first_page.txt", result.screen), "");
}

// The keys are those of the plain printout; only the name given to --lpt1 ends in .pdf. The text
// is then read back out of the pages with pdftotext.
TEST(WayScreensE2E, PrintingTheWayOntoPdfPages) {
  std::string keys = kThreeDependent + "rdWeg{Enter}";
  for (int i = 0; i < 40; ++i) keys += "{F5}{F5}";
  const e2e::RunResult result = RunProgram(keys, {"--lpt1=weg.pdf"});
  ASSERT_TRUE(result.files.count("weg.pdf"));
  // The process id keeps test programs running at the same time from overwriting each other's
  // file.
  const std::filesystem::path pdf =
      std::filesystem::temp_directory_path() / ("vekraum-way-" + std::to_string(getpid()) + ".pdf");
  {
    FILE* file = std::fopen(pdf.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(result.files.at("weg.pdf").data(), 1, result.files.at("weg.pdf").size(), file);
    std::fclose(file);
  }
  // The file has to be closed by now, or buffered bytes could be missing from what pdftotext
  // reads. Its error output is dropped, so if the tool fails the text is empty and the checks
  // below fail.
  const std::string text = e2e::CommandOutput("pdftotext -layout " + e2e::ShellQuote(pdf.string()) + " - 2>/dev/null");
  std::filesystem::remove(pdf);
  EXPECT_NE(text.find("Rechenweg: Lineare Abhängigkeit von Vektoren"), std::string::npos) << text;
  EXPECT_NE(text.find("c = -1∙a + 2∙b"), std::string::npos) << text;
  EXPECT_NE(text.find("Die Vektoren sind linear abhängig."), std::string::npos) << text;
}

}  // namespace
