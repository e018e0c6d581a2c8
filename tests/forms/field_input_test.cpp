/*
 * Feeds scripted keys to `forms::EditNumberField` on a simulated machine and checks the exact
 * fraction, the cells on screen and the beeps that result. The script has to be loaded with
 * `Start` before the call, because the edit takes its keys from there. Text and number go in by
 * reference: the text seeds the field, and the number receives the value of the term. Each test
 * places the field at column 10, row 5, with a width of 7 cells.
 */
#include "forms/field_input.h"

#include <gtest/gtest.h>

#include "exact/number_text.h"
#include "exact/term_parser.h"
#include "platform/cp437.h"
#include "platform/machine/bios_video.h"
#include "screen/windows.h"
#include "test_support.h"

namespace {

using testing_support::MachineTest;

class FieldInputTest : public MachineTest {
 protected:
  // Enter, Esc and Tab, by key code. A script must end with one of these on a valid term, or the
  // edit does not return.
  const screen::CharSet exits_{13, 27, 9};
};

TEST_F(FieldInputTest, TermsBecomeTheirReducedFraction) {
  struct Case {
    const char* initial;
    const char* script;
    const char* shown;  // the field's 7 cells afterwards
    int32_t numerator, denominator;
  };
  // A result wider than the field shows its first 6 characters and the arrow 1Ah in the seventh
  // cell: 333/1000 has 8 characters and becomes "333/10" plus the arrow. The number itself stays
  // complete.
  const Case cases[] = {
      {"", "2/4{Enter}", "1/2    ", 1, 2},
      {"", "0,5{Enter}", "1/2    ", 1, 2},
      {"", "{Enter}", "0      ", 0, 1},
      {"7", "{C-Y}{Enter}", "0      ", 0, 1},
      {"0.333", "{Enter}", "333/10\x1A", 333, 1000},
      {"", "2(1/3-1/4){Tab}", "1/6    ", 1, 6},
      {"", "123456789/2{Enter}", "123456\x1A", 123456789, 2},
  };
  for (const Case& c : cases) {
    Start(c.script);
    std::string text = c.initial;
    exact::ExactNumber number;
    forms::EditNumberField(text, number, 10, 5, 7, exits_);
    EXPECT_EQ(Text(10, 5, 7), platform::Cp437ToUtf8(c.shown)) << c.script;
    EXPECT_EQ(number.numerator, c.numerator) << c.script;
    EXPECT_EQ(number.denominator, c.denominator) << c.script;
    EXPECT_EQ(AttrAt(10, 5), 0x1F);
    EXPECT_TRUE(BeepFrequencies().empty()) << c.script;
  }
}

// A field showing only "0" (an empty field passed once, or a zero value)
// takes the first typed character as a new term; other texts are appended to.
TEST_F(FieldInputTest, TheFirstCharacterTypedIntoAZeroReplacesIt) {
  // "(1+2)^2" makes the replacement visible: appended to the zero it would be the product 0(1+2)^2
  // = 0 instead of 9, just as "10" followed by "(2)" gives 20.
  struct Case {
    const char* initial;
    const char* script;
    int32_t numerator, denominator;
  };
  // clang-format off
  const Case cases[] = {
      {"0", "(1+2)^2{Enter}", 9, 1},
      {"0", "5{Enter}", 5, 1},
      {"0", "-3/4{Enter}", -3, 4},
      {"0", ",5{Enter}", 1, 2},           // a decimal separator continues the 0
      {"0", ".25{Enter}", 1, 4},
      {"0", "{Left}1{Enter}", 10, 1},     // a cursor key first: the 0 is edited as text
      {"0", "{C-A}2{Enter}", 20, 1},
      {"0", "{BS}7{Enter}", 7, 1},
      {"0", "1+{Enter}2{Enter}", 3, 1},   // after the error the user's text goes on: "1+2"
      {"5", "3{Enter}", 53, 1},
      {"1/2", "+1{Enter}", 3, 2},
      {"10", "(2){Enter}", 20, 1},
  };
  // clang-format on
  for (const Case& c : cases) {
    Start(c.script);
    std::string text = c.initial;
    exact::ExactNumber number;
    forms::EditNumberField(text, number, 10, 5, 7, exits_);
    EXPECT_EQ(number.numerator, c.numerator) << c.initial << " " << c.script;
    EXPECT_EQ(number.denominator, c.denominator) << c.initial << " " << c.script;
  }
}

TEST_F(FieldInputTest, AFieldPassedUnchangedKeepsTheValueItShows) {
  struct Case {
    bool decimals;
    exact::ExactNumber value;
    const char* script;
    // 64 bits wide, since 10000000000 does not fit into 32.
    int64_t numerator, denominator;
  };
  // clang-format off
  const Case cases[] = {
      {true, exact::MakeFraction(1, 3), "{Enter}", 1, 3},        // '0.333' stands for 1/3
      {true, exact::MakeFraction(1, 3), "{BS}4{Enter}", 167, 500},  // edited: its text's value
      {false, exact::MakeFraction(10000000000, 3), "{Tab}", 10000000000, 3},  // too long to be typed
  };
  // clang-format on
  for (const Case& c : cases) {
    Start(c.script);
    // Has to precede `FormatNumber`, which then writes 1/3 as "0.333". Backspace and 4 turn that
    // into "0.334", so 334/1000 = 167/500.
    exact::SetDecimalDisplay(c.decimals);
    exact::ExactNumber number = c.value;
    std::string text = exact::FormatNumber(number);
    forms::EditNumberField(text, number, 10, 5, 7, exits_);
    EXPECT_TRUE(number.numerator == c.numerator && number.denominator == c.denominator) << c.script;
    EXPECT_TRUE(BeepFrequencies().empty()) << c.script;
  }
}

TEST_F(FieldInputTest, AnErrorStaysInTheFieldWithItsMessageBelow) {
  struct Case {
    const char* script;
    const char* message;
    // For "1/0" the cursor returns to the start, so three Del empty the field; for "3+" it stands
    // behind the plus, and typing 1 completes "3+1".
    int cursor_index;  // where the next pass puts the cursor, from the field's start
    const char* fixed;
    const char* shown;
  };
  const Case cases[] = {
      {"1/0{Enter}", " Division durch Null ist nicht möglich ", 0, "{Del}{Del}{Del}3{Enter}", "3      "},
      {"3+{Enter}", " Operand vergessen ", 2, "1{Enter}", "4      "},
  };
  for (const Case& c : cases) {
    Start(std::string(c.script) + "{snap}" + c.fixed);
    std::string text;
    exact::ExactNumber number;
    std::string message_row;
    int cursor_column = 0;
    // Keeps the first picture with the message window open; later ones are ignored because the row
    // is already filled.
    Host().SetOnPresent([&] {
      if (screen::WindowDepth() == 1 && message_row.empty()) {
        message_row = Row(8);
        // The BIOS counts columns from 0, the field position from 1.
        cursor_column = platform::BiosCursorColumn() + 1;
      }
    });
    const screen::KeyCode key = forms::EditNumberField(text, number, 10, 5, 7, exits_);
    // This is the second Enter; the first met the error and did not leave the field.
    EXPECT_EQ(key, 13);
    EXPECT_NE(message_row.find(c.message), std::string::npos) << message_row;
    EXPECT_EQ(cursor_column, 10 + c.cursor_index) << c.script;
    EXPECT_EQ(Text(10, 5, 7), c.shown);
    EXPECT_EQ(screen::WindowDepth(), 0);  // closed on the next pass
    EXPECT_EQ(Row(8), std::string(80, ' '));
    EXPECT_EQ(BeepFrequencies(), std::vector<uint32_t>{1500});
  }
}

TEST_F(FieldInputTest, OnlyFieldCharactersCanBeTyped) {
  Start("1x2{Enter}");
  std::string text;
  exact::ExactNumber number;
  forms::EditNumberField(text, number, 10, 5, 7, exits_);
  EXPECT_EQ(text, "12");
  // The rejected x costs one 1000 Hz beep, unlike the 1500 Hz of a faulty term, and editing goes
  // on with the 2.
  EXPECT_EQ(BeepFrequencies(), std::vector<uint32_t>{1000});
}

}  // namespace
