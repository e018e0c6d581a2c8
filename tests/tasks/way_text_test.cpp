/*
 * Tests how ways, terms and equation systems are written as text. The program fills a tasks::Way
 * with CP437 lines; Utf8Lines turns them into UTF-8, which is compared with literals or read back
 * by way_check. That reader computes on its own GMP rationals, so an arithmetic error in the
 * program can't confirm itself. The last tests turn to the reader: it must join broken lines as
 * they were and reject a wrong step.
 */
#include "tasks/way_text.h"

#include <gtest/gtest.h>

#include "exact/number_text.h"
#include "platform/cp437.h"
#include "tasks/way_system_parser.h"

namespace {

using exact::ExactNumber;
using tasks::WayNumber;

ExactNumber Q(int32_t numerator, int32_t denominator = 1) { return exact::MakeFraction(numerator, denominator); }

std::vector<std::string> Utf8Lines(const tasks::Way& way) {
  std::vector<std::string> lines;
  for (const auto& line : way.lines) lines.push_back(platform::Cp437ToUtf8(line));
  return lines;
}

TEST(WayText, RootsAreSimplified) {
  // Exact roots carry no "≈". 14/4 is reduced to 7/2 and written √14/2; 20/9 gives the factor 2/3
  // before √5, while 5/9 puts the 3 behind the root. 46340 is the largest integer whose square
  // fits in int32_t. √1000003 is 1000.00149…, just below the half, so it rounds down.
  const struct {
    ExactNumber square;
    const char* root;
    const char* with_approx;
  } cases[] = {
      {Q(14, 4), "√14/2", "√14/2 ≈ 1.871"},
      {Q(18), "3∙√2", "3∙√2 ≈ 4.243"},
      {Q(4, 9), "2/3", "2/3"},
      {Q(5, 9), "√5/3", "√5/3 ≈ 0.745"},
      {Q(20, 9), "2/3∙√5", "2/3∙√5 ≈ 1.491"},
      {Q(0), "0", "0"},
      {Q(1, 2), "√2/2", "√2/2 ≈ 0.707"},
      {Q(2147395600), "46340", "46340"},
      {Q(1000003), "√1000003", "√1000003 ≈ 1000.001"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::Cp437ToUtf8(tasks::RootText(c.square)), c.root);
    EXPECT_EQ(platform::Cp437ToUtf8(tasks::RootWithApprox(c.square)), c.with_approx);
  }
}

TEST(WayText, NumbersAndTermsAsATeacherWritesThem) {
  exact::ResetNumberText();
  EXPECT_EQ(tasks::FactorText(Q(-3, 4)), "(-3/4)");
  EXPECT_EQ(platform::Cp437ToUtf8(tasks::TermText(Q(1), "a", true, false)), "a");
  EXPECT_EQ(platform::Cp437ToUtf8(tasks::TermText(Q(-1), "a", true, true)), "-1∙a");
  EXPECT_EQ(platform::Cp437ToUtf8(tasks::TermText(Q(-1, 2), "b", false, false)), " - 1/2∙b");
  tasks::Vector a{Q(1), Q(2), Q(3)};
  tasks::Vector b{Q(4), Q(-5), Q(6)};
  EXPECT_EQ(platform::Cp437ToUtf8(tasks::DotTermsText(a, b, 3)), "1∙4 + 2∙(-5) + 3∙6");
  // Components in cyclic order: 12 + 15 = 27, 12 - 6 = 6, -5 - 8 = -13.
  EXPECT_EQ(platform::Cp437ToUtf8(tasks::CrossTermsText(a, b)),
            "(2∙6 - 3∙(-5) │ 3∙4 - 1∙6 │ 1∙(-5) - 2∙4) = (27 │ 6 │ -13)");
  EXPECT_EQ(platform::Cp437ToUtf8(tasks::VectorText(a, 3)), "(1 │ 2 │ 3)");
}

// Each row needs four numbers: the coefficients of r, s and t, then the right side.
tasks::WaySystem System(std::vector<std::vector<ExactNumber>> rows) {
  tasks::WaySystem system;
  system.unknowns = {"r", "s", "t"};
  system.rows = std::move(rows);
  return system;
}

TEST(WayText, SystemsStandInAlignedColumnsAndReadBack) {
  tasks::Way way;
  // Zero coefficients leave their column blank, so like unknowns stand below each other. The note
  // is plain text here: no step is checked.
  tasks::AddSystem(way, System({{Q(1), Q(2), Q(0), Q(3)}, {Q(-2), Q(0), Q(1, 2), Q(0)}}),
                   {"", std::string("II + 2∙I"_cp437)});
  EXPECT_EQ(Utf8Lines(way),
            (std::vector<std::string>{"  I       r + 2∙s         = 3", "  II   -2∙r       + 1/2∙t = 0 │ II + 2∙I"}));
  const auto systems = way_check::ParseSystems(Utf8Lines(way));
  ASSERT_EQ(systems.size(), 1u);
  EXPECT_EQ(systems[0].rows[1].coefficients.at("t"), mpq_class(1, 2));
  EXPECT_EQ(systems[0].rows[1].note, "II + 2∙I");
}

TEST(WayText, AWideSystemGoesOnInASecondBlock) {
  tasks::Way way;
  // Neighbouring integers have no common factor, so the fraction keeps all its 21 characters, and
  // three such terms with the right side overflow one line.
  const ExactNumber big = Q(2147483647, 2147483646);
  tasks::AddSystem(way, System({{big, big, big, Q(1)}, {Q(1), big, Q(-1), big}}));
  // Measured on the CP437 lines, where a character is one byte; in UTF-8 "∙" alone would count as
  // three.
  for (const auto& line : way.lines) EXPECT_LE(line.size(), static_cast<size_t>(tasks::kWayWidth));
  const auto systems = way_check::ParseSystems(Utf8Lines(way));
  ASSERT_EQ(systems.size(), 1u);
  EXPECT_EQ(systems[0].rows[1].coefficients.at("t"), -1);
  EXPECT_EQ(systems[0].rows[1].right, mpq_class(2147483647, 2147483646));
}

TEST(WayText, EliminationStepsAreRowOperationsAndSolve) {
  const struct {
    std::vector<std::vector<ExactNumber>> rows;
    bool contradiction;
    int rank;
  } cases[] = {
      {{{Q(1), Q(2), Q(3), Q(6)}, {Q(2), Q(3), Q(1), Q(6)}, {Q(3), Q(1), Q(2), Q(6)}}, false, 3},
      {{{Q(0), Q(2), Q(3), Q(5)}, {Q(2), Q(0), Q(1), Q(3)}, {Q(4), Q(2), Q(5), Q(11)}}, false, 2},
      {{{Q(1, 2), Q(1, 3), Q(1), Q(1)}, {Q(2, 3), Q(3, 4), Q(0), Q(2)}, {Q(1), Q(1), Q(1), Q(3)}}, false, 3},
      {{{Q(1), Q(1), Q(0), Q(1)}, {Q(2), Q(2), Q(0), Q(3)}, {Q(0), Q(0), Q(1), Q(0)}}, true, 2},
  };
  for (const auto& c : cases) {
    tasks::Way way;
    const tasks::WaySystem start = System(c.rows);
    tasks::AddSystem(way, start);
    const tasks::Elimination elimination = tasks::AddElimination(way, start);
    EXPECT_EQ(elimination.contradiction, c.contradiction);
    EXPECT_EQ(elimination.rank, c.rank);
    const auto systems = way_check::ParseSystems(Utf8Lines(way));
    ASSERT_GE(systems.size(), 2u);
    for (size_t i = 1; i < systems.size(); ++i) {
      // Each step is held against its predecessor, the solutions against the start: a step may
      // follow its note and still lose an equation, as a multiplication by 0 would.
      EXPECT_EQ(way_check::CheckStep(systems[i - 1], systems[i]), "") << i;
      EXPECT_EQ(way_check::CheckSameSolutions(systems[0], systems[i]), "") << i;
    }
    if (c.contradiction) continue;
    // Of the cases left, only the second has a free unknown (three unknowns, rank 2), so one given
    // value is enough.
    const auto values = tasks::AddBackSubstitution(way, elimination, {WayNumber(1)});
    for (const auto& row : c.rows) {
      ExactNumber sum = WayNumber(0);
      // The values go into the original rows, not the eliminated ones, so a mistake anywhere on
      // the way shows up.
      for (size_t j = 0; j < 3; ++j) sum = tasks::WaySum(sum, tasks::WayProduct(row[j], values[j]));
      EXPECT_TRUE(exact::IsZero(tasks::WayDifference(sum, row[3])));
    }
  }
}

}  // namespace

namespace {

// A long line goes on in lines of its own; read back, the pieces join to
// the line again: without a blank where a word was cut, with one where a word
// that filled its line exactly was followed by a blank.
TEST(WaySystemParser, LinesBrokenForTheirLengthJoinAsTheyWere) {
  const std::string fills(74, '7');  // exactly the room of a continuation line
  // Too long for any line, so it is cut inside and its pieces must join without a blank.
  const std::string longer(80, '8');
  const std::vector<std::string> cases = {
      "  Abstand d = " + fills + " ≈ 151.984",
      "  Abstand d = " + longer + " ≈ 1.5",
      "  d = " + fills + " = " + fills + " - 3",
      "  short words only, " + std::string(60, 'x') + " and more words after them",
  };
  for (const std::string& line : cases) {
    tasks::Way way;
    tasks::AddLine(way, platform::Utf8ToCp437(line));
    const std::vector<std::string> lines = Utf8Lines(way);
    ASSERT_GT(lines.size(), 1u) << line;
    std::string joined = lines[0];
    for (size_t i = 1; i < lines.size(); ++i) {
      // Takes off the four blanks of the indent, as ContinuationGap expects.
      const std::string rest = lines[i].substr(4);
      joined += way_check::ContinuationGap(lines[i - 1], rest) + rest;
    }
    EXPECT_EQ(joined, line);
  }
}

TEST(WaySystemParser, AWrongStepIsFound) {
  const std::vector<std::string> lines = {
      "  I      r + 2∙s = 3",
      "  II   2∙r -   s = 1",
      "",
      "  I      r + 2∙s = 3",
      "  II       - 5∙s = -5 │ II - 2∙I",
      "",
      "  I      r + 2∙s = 3",
      "  II       - 5∙s = -4 │ II - 2∙I",
  };
  const auto systems = way_check::ParseSystems(lines);
  ASSERT_EQ(systems.size(), 3u);
  EXPECT_EQ(way_check::CheckStep(systems[0], systems[1]), "");
  EXPECT_NE(way_check::CheckStep(systems[0], systems[2]), "");
  // The start has r = 1, s = 1; the wrong system has s = 4/5, r = 7/5.
  EXPECT_NE(way_check::CheckSameSolutions(systems[0], systems[2]), "");
}

}  // namespace
