/*
 * Translates entered terms into postfix code and a list of integer operands, and checks the error
 * kind and position for terms that are refused. In the code, each A takes the next operand in
 * reading order and the other letters work on what came before. The last error is kept in shared
 * state, which the next parse overwrites, so it has to be read straight after the parse it belongs
 * to. Operands take up heap space, so a full heap can stop a parse as well.
 */
#include "exact/term_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exact/evaluate_term.h"
#include "exact/exact_fixture.h"
#include "exact/exact_term_text.h"

namespace {

using exact::TermErrorCode;
using exact_test::Operands;

class TermParserTest : public exact_test::ExactTest {};

struct ParseCase {
  const char* text;
  const char* code;
  std::vector<int32_t> operands;
};

// Subtraction becomes the addition of a negated operand: 5-2 gives AA+ with 5 and -2. A minus
// before a bracket cannot go into an operand and becomes M, which comes after the whole product in
// -(1+2)*3. A decimal becomes a quotient, so 2.25 is 225 / 100.
TEST_F(TermParserTest, TranslatesTermsToPostfixAndOperands) {
  // In 2(3-1)^2 the bracket gives 3 + -1 = 2, the power makes it 4, and the implied product comes
  // last with 2 * 4 = 8. An empty text counts as the number 0, while blanks alone are an error in
  // the next table.
  const ParseCase cases[] = {
      {"", "A", {0}},
      {"7", "A", {7}},
      {"  1 2 ", "A", {12}},
      {"-3", "A", {-3}},
      {"+3", "A", {3}},
      {"-(3)", "AM", {3}},
      {"5-2", "AA+", {5, -2}},
      {"1-2-3", "AA+A+", {1, -2, -3}},
      {"2*3+4", "AA*A+", {2, 3, 4}},
      {"2+3*4", "AAA*+", {2, 3, 4}},
      {"8/4/2", "AA/A/", {8, 4, 2}},
      {"3:4", "AA/", {3, 4}},
      {"2(3)", "AA*", {2, 3}},
      {"(2)(3)", "AA*", {2, 3}},
      {"2(3+4)", "AAA+*", {2, 3, 4}},
      {"2(3-1)^2", "AAA+A^*", {2, 3, -1, 2}},
      {"(2)^0", "AA^", {2, 0}},
      {"(1/2)^3", "AA/A^", {1, 2, 3}},
      {"(2)^255", "AA^", {2, 255}},
      {"-(1+2)*3", "AA+A*M", {1, 2, 3}},
      {"((1))", "A", {1}},
      {"123456789", "A", {123456789}},
      {"-12345678", "A", {-12345678}},
      {"2,5", "AA/", {25, 10}},
      {"2.5", "AA/", {25, 10}},
      {"2.25*4", "AA/A*", {225, 100, 4}},
      {"5.", "AA/", {5, 1}},
      {"-0,5", "AA/", {-5, 10}},
      {"1-0.5", "AAA/+", {1, -5, 10}},
      {"1.2345678", "AA/", {12345678, 10000000}},
  };
  for (const auto& c : cases) {
    // The operand list is compared as a whole, so each row starts from a reset parser.
    exact::ResetTermParser();
    EXPECT_EQ(exact::ParseTerm(c.text), c.code) << c.text;
    EXPECT_FALSE(exact::CurrentTermError().flag) << c.text;
    EXPECT_EQ(Operands(), c.operands) << c.text;
  }
}

struct ErrorCase {
  const char* text;
  TermErrorCode code;
  // Counted from 1 in the text as entered, blanks included. An error at the end of the text lies
  // one past its last character, so "3+" reports 3.
  int position;
};

TEST_F(TermParserTest, ReportsTheFirstErrorAndItsPositionInTheEnteredText) {
  // Number errors point behind the whole run of digits and points: 1..2*3 reports 5, the place of
  // the star. An exponent that is too large is reported at its first digit, leading zeros
  // included. A minus counts towards the size of a number, as 123456789 is accepted above but
  // -123456789 after the 5 is not.
  const ErrorCase cases[] = {
      {"   ", TermErrorCode::OperandMissing, 4},
      {"3+", TermErrorCode::OperandMissing, 3},
      {"1+*2", TermErrorCode::OperandMissing, 3},
      {"2*-3", TermErrorCode::OperandMissing, 3},
      {"2/-3", TermErrorCode::OperandMissing, 3},
      {"()", TermErrorCode::OperandMissing, 2},
      {".5", TermErrorCode::OperandMissing, 1},
      {"(2)3", TermErrorCode::CloseOrOperatorExpected, 4},
      {"(2).5", TermErrorCode::CloseOrOperatorExpected, 4},
      {"(1+2", TermErrorCode::CloseOrOperatorExpected, 5},
      {"((1)", TermErrorCode::CloseOrOperatorExpected, 5},
      {"(1 + 2   ", TermErrorCode::CloseOrOperatorExpected, 10},
      {"1+2)", TermErrorCode::TooManyCloseBrackets, 4},
      {"1,5+)", TermErrorCode::TooManyCloseBrackets, 5},
      {")(", TermErrorCode::TooManyCloseBrackets, 1},
      {"2^2", TermErrorCode::CoefficientPower, 2},
      {"(2)^2^2", TermErrorCode::CoefficientPower, 6},
      {"2.5^2", TermErrorCode::CoefficientPower, 4},
      {"1#2", TermErrorCode::InvalidCharacter, 2},
      {"a", TermErrorCode::InvalidCharacter, 1},
      {"1+\x84", TermErrorCode::InvalidCharacter, 3},
      {"1@2", TermErrorCode::InvalidCharacter, 2},
      {"(2)^2.5", TermErrorCode::DecimalExponent, 6},
      {"(2)^2,", TermErrorCode::DecimalExponent, 6},
      {"(2)^256", TermErrorCode::ExponentAbove255, 5},
      {"(2) ^ 0001000", TermErrorCode::ExponentAbove255, 7},
      {"(2)^(2)", TermErrorCode::ExponentNotPositiveInteger, 5},
      {"(2)^-1", TermErrorCode::ExponentNotPositiveInteger, 5},
      {"(2)^", TermErrorCode::ExponentNotPositiveInteger, 5},
      {"1234567890", TermErrorCode::NumberOutOfRange, 11},
      {"5-123456789", TermErrorCode::NumberOutOfRange, 12},
      {"0.12345678+1", TermErrorCode::NumberOutOfRange, 11},
      {"1.2.3", TermErrorCode::MalformedNumber, 6},
      {"1..2*3", TermErrorCode::MalformedNumber, 5},
  };
  for (const auto& c : cases) {
    // An empty code stands for failure, since even the empty text yields A.
    EXPECT_EQ(exact::ParseTerm(c.text), "") << c.text;
    const exact::TermError& error = exact::CurrentTermError();
    EXPECT_TRUE(error.flag) << c.text;
    EXPECT_EQ(error.error_code, c.code) << c.text;
    EXPECT_EQ(error.error_pos, c.position) << c.text;
  }
}

TEST_F(TermParserTest, InsertedCharactersNeverShiftThePosition) {
  // Each "(" after an operand gets a "*"; each decimal two operands.
  const ErrorCase cases[] = {
      {"2(3)(4)(5)#", TermErrorCode::CloseOrOperatorExpected, 11},
      {"0,5+0,25+0,125+)", TermErrorCode::TooManyCloseBrackets, 16},
      {"1,5(2)(3", TermErrorCode::CloseOrOperatorExpected, 9},
      {"3/0,5^2", TermErrorCode::CoefficientPower, 6},
  };
  for (const auto& c : cases) {
    exact::ParseTerm(c.text);
    EXPECT_EQ(exact::CurrentTermError().error_code, c.code) << c.text;
    EXPECT_EQ(exact::CurrentTermError().error_pos, c.position) << c.text;
  }
}

TEST_F(TermParserTest, TextsOf255CharactersAreTooLong) {
  const std::string text(255, '1');
  EXPECT_EQ(exact::ParseTerm(text), "");
  EXPECT_EQ(exact::CurrentTermError().error_code, TermErrorCode::TextTooLong);
  EXPECT_EQ(exact::CurrentTermError().error_pos, 255);

  // The blanks count towards the length, even though a single digit would be left without them.
  exact::ParseTerm(std::string(254, ' ') + "1");
  EXPECT_EQ(exact::CurrentTermError().error_code, TermErrorCode::TextTooLong);
}

TEST_F(TermParserTest, ImplicitProductsCanMakeTheTextTooLong) {
  // n groups "(1)" become 4n - 1 characters: 63 fit, 64 reach 255.
  std::string text;
  for (int i = 0; i < 63; ++i) text += "(1)";
  exact::ParseTerm(text);
  EXPECT_FALSE(exact::CurrentTermError().flag);
  exact::ParseTerm(text + "(1)");
  EXPECT_EQ(exact::CurrentTermError().error_code, TermErrorCode::TextTooLong);
  // The position refers to the lengthened text here: 64 groups are just 192 entered characters.
  EXPECT_EQ(exact::CurrentTermError().error_pos, 255);
}

TEST_F(TermParserTest, DeeplyNestedBracketsParse) {
  const std::string text = std::string(120, '(') + "1" + std::string(120, ')');
  EXPECT_EQ(exact::ParseTerm(text), "A");
  EXPECT_FALSE(exact::CurrentTermError().flag);

  exact::ParseTerm(std::string(120, '(') + "1" + std::string(119, ')'));
  EXPECT_EQ(exact::CurrentTermError().error_code, TermErrorCode::CloseOrOperatorExpected);
  // 120 + 1 + 119 characters were entered, so the missing bracket is reported at 241, behind the
  // last one.
  EXPECT_EQ(exact::CurrentTermError().error_pos, 241);
}

TEST_F(TermParserTest, ANewParseClearsTheLastError) {
  exact::ParseTerm("1+");
  ASSERT_TRUE(exact::CurrentTermError().flag);
  exact::ParseTerm("1");
  EXPECT_FALSE(exact::CurrentTermError().flag);
  EXPECT_EQ(exact::CurrentTermError().error_code, TermErrorCode::None);
  EXPECT_EQ(exact::CurrentTermError().error_pos, 0);
}

// A decimal is one number wherever it stands, also after a division sign.
TEST_F(TermParserTest, ADecimalActsAsOneNumber) {
  // 3/0,5 has the operands 3, 5 and 10. AAA// divides 5 by 10 first and then 3 by that half, which
  // gives 6; dividing from left to right would give 3/50. The last row is refused by the parser,
  // and ExactTermText then returns the text as entered.
  struct Case {
    const char* text;
    const char* code;
    const char* value;
  };
  // clang-format off
  const Case cases[] = {
      {"3/0,5", "AAA//", "6"},
      {"1/2.5/2", "AAA//A/", "1/5"},
      {"1:0,25", "AAA//", "4"},
      {"6/1.5(2)", "AAA//A*", "8"},
      {"2^0", "", "2^0"},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(exact::ParseTerm(c.text), c.code) << c.text;
    EXPECT_EQ(exact::ExactTermText(c.text), c.value) << c.text;
  }
  EXPECT_DOUBLE_EQ(exact::EvaluateTerm("3/0,5").approx, 6.0);
  EXPECT_DOUBLE_EQ(exact::EvaluateTerm("1/2.5/2").approx, 0.2);
}

TEST_F(TermParserTest, AFullHeapStopsTheParse) {
  platform::InitHeap(32);  // room for two operands
  EXPECT_EQ(exact::ParseTerm("1+2"), "AA+");
  // The heap is set up again because the first parse has used its two places. The third operand
  // then finds no room, and the error has position 0 as it belongs to no character.
  platform::InitHeap(32);
  EXPECT_EQ(exact::ParseTerm("1+2+3"), "");
  EXPECT_EQ(exact::CurrentTermError().error_code, TermErrorCode::CalculationFailed);
  EXPECT_EQ(exact::CurrentTermError().error_pos, 0);
}

TEST_F(TermParserTest, SurvivesEveryByte) {
  for (int b = 0; b < 256; ++b) {
    for (const char* pattern : {"1%c2", "(%c)", "%c", "2^%c", "(2)^%c"}) {
      char text[8];
      // A zero byte would end the C string early, so byte 0 is formatted as 1 and then replaced
      // inside the std::string, which keeps its length.
      std::snprintf(text, sizeof text, pattern, b == 0 ? 1 : b);
      std::string term(text);
      if (b == 0) term[term.find('\x01')] = '\0';
      exact::ParseTerm(term);
      const exact::TermError& error = exact::CurrentTermError();
      if (error.flag) {
        // One past the end is the furthest place an error may report for these short texts.
        EXPECT_LE(error.error_pos, term.size() + 1) << b;
      }
    }
  }
}

}  // namespace
