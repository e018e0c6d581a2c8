/*
 * Runs the coordinate form editor against scripted key strokes and checks the key that ended the
 * form, the numbers stored, the screen cells and the beeps. Each test first calls StartForm, which
 * starts the machine with the script and binds a fresh layout, and then calls a forms function
 * that uses that frame. The script has to hold a key from the exit set, because the edit calls
 * return on such a key. Tests that need the screen while the form is still open capture it in a
 * present callback set before the edit call.
 */
#include "forms/form_editor.h"

#include <gtest/gtest.h>

#include "exact/number_text.h"
#include "platform/cp437.h"
#include "platform/one_based.h"
#include "screen/windows.h"
#include "test_support.h"

using platform::Nth;

namespace {

using testing_support::MachineTest;

// Keys that end a form: 13 is Enter, 27 is Esc, 30 is what the editor returns for F3, and the
// letter is matched in either case.
const screen::CharSet kFormExit{13, 27, 30, 'L'};
const screen::CharSet kFormExitWithF{13, 27, 30, 'F', 'L'};

// Keeps the dimension and layout as members because BindFormFrame is given both and the form calls
// that follow take neither as an argument. The members outlive those calls.
class FormEditorTest : public MachineTest {
 protected:
  uint8_t dimension_ = 3;
  forms::FormLayout layout_;
  // The machine comes first, then the dimension, then an empty layout, so that nothing from an
  // earlier pass of a case loop remains when the frame is bound. The positions are filled in after
  // the binding and before any form is drawn.
  void StartForm(const std::string& script, int dimension) {
    Start(script);
    dimension_ = static_cast<uint8_t>(dimension);
    layout_ = forms::FormLayout{};
    forms::BindFormFrame(dimension_, layout_);
    forms::FormLayout& layout = layout_;
    layout.VectorTopRow = 6;
    // A column here is that of the field's left bar. The seven text cells start one further right,
    // so vector 1 of the first object is read at column 3 and vector 2 at column 13.
    layout.VectorColumn1 = {2, 12, 22};
    layout.VectorColumn2 = {42, 52, 62};
    layout.FieldRow = {6, 6, 6, 6};
    layout.FieldColumn1 = {2, 11, 20, 29};
    layout.FieldColumn2 = {42, 51, 60, 69};
  }
  // Vector and component count from 1, so Value(block, 1, 1) reads block[0][0]. Only the numerator
  // is returned, which is enough for whole numbers but would not tell 1/2 from 1.
  static int32_t Value(const exact::VectorBlock& block, int vector, int component) {
    return static_cast<int32_t>(Nth(Nth(block, vector), component).numerator);
  }
};

// With a single object the cursor moves in a ring both ways: Tab and Shift-Tab across the vectors,
// Up and Down across the components.
TEST_F(FormEditorTest, MovingInsideOneObjectWraps) {
  struct Case {
    const char* script;
    // Number of vectors in the form, and also the number of entries in expected.
    int m;
    std::vector<std::array<int32_t, 2>> expected;  // (component 1, component 2) of each vector
  };
  // In the first case 1 goes to component 1 and 2 to component 2. The second Down wraps back to
  // component 1, where 3 lands behind the 1 and makes 13, and Tab then takes 4 to vector 2. The
  // second case shows that Tab keeps the row: after Down, two Tabs come back to vector 1, still on
  // component 2.
  const Case cases[] = {
      {"1{Down}2{Down}3{Tab}4{Enter}", 2, {{13, 2}, {4, 0}}},
      {"{Down}{Tab}{Tab}7{Enter}", 2, {{0, 7}, {0, 0}}},
      {"{S-Tab}5{Enter}", 2, {{0, 0}, {5, 0}}},
      {"{Up}6{Enter}", 2, {{0, 6}, {0, 0}}},
      {"{PgDn}1{PgUp}2{Enter}", 1, {{2, 1}}},
      {"{Tab}{Tab}{Home}8{End}9{Enter}", 3, {{8, 0}, {0, 0}, {9, 0}}},
  };
  for (const Case& c : cases) {
    StartForm(c.script, 2);
    exact::VectorBlock values{};
    int component = 1;
    EXPECT_EQ(forms::EditVectorForm(values, c.m, component, true, kFormExit), 13) << c.script;
    for (size_t j = 0; j < c.expected.size(); ++j) {
      EXPECT_EQ(Value(values, int(j) + 1, 1), c.expected[j][0]) << c.script << " vector " << j + 1;
      EXPECT_EQ(Value(values, int(j) + 1, 2), c.expected[j][1]) << c.script << " vector " << j + 1;
    }
  }
}

// Two objects of two vectors each form one ring of four, so four Tabs lead back to the start and
// Home and End reach across both objects.
TEST_F(FormEditorTest, MovingBetweenTwoObjects) {
  struct Case {
    const char* script;
    // Component 1 is enough here, since none of the scripts leaves the first row.
    int32_t first_v1c1, first_v2c1, second_v1c1, second_v2c1;
  };
  // clang-format off
  const Case cases[] = {
      {"{Tab}{Tab}1{Enter}", 0, 0, 1, 0},        // past the first object's last vector
      {"{S-Tab}2{Enter}", 0, 0, 0, 2},           // before its first: the second's last
      {"{End}3{Home}4{Enter}", 4, 0, 0, 3},      // End: last of the second, Home: first of the first
      {"{Tab}{Tab}{Tab}{Tab}5{Enter}", 5, 0, 0, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    StartForm(c.script, 2);
    exact::VectorBlock first{}, second{};
    EXPECT_EQ(forms::EditTwoVectorForms(first, second, 2, 2, true, kFormExit), 13) << c.script;
    EXPECT_EQ(Value(first, 1, 1), c.first_v1c1) << c.script;
    EXPECT_EQ(Value(first, 2, 1), c.first_v2c1) << c.script;
    EXPECT_EQ(Value(second, 1, 1), c.second_v1c1) << c.script;
    EXPECT_EQ(Value(second, 2, 1), c.second_v2c1) << c.script;
  }
}

TEST_F(FormEditorTest, ScalarRowsAndMixedForms) {
  // In dimension 3 a scalar row has four fields, so the fourth Tab leaves row 1 and the 5 lands in
  // the first field of row 2.
  StartForm("1{Tab}2{Tab}3{Tab}4{Tab}5{Enter}", 3);
  exact::Vector row1{}, row2{};
  EXPECT_EQ(forms::EditTwoScalarRows(row1, row2, true, kFormExit), 13);
  EXPECT_EQ(row1[3].numerator, 4);  // the constant is field n + 1
  EXPECT_EQ(row2[0].numerator, 5);

  // Going back from the row's first field wraps to the last vector of the block, which is vector 2
  // here.
  StartForm("{S-Tab}7{Enter}", 3);
  exact::Vector row{};
  exact::VectorBlock block{};
  EXPECT_EQ(forms::EditScalarRowAndVectorForm(row, block, true, kFormExit), 13);
  EXPECT_EQ(Value(block, 2, 1), 7);

  // The vertical keys mean nothing in a row of scalar fields; F1 helps there too.
  StartForm("{Up}{Down}{PgUp}{PgDn}{F1}{Esc}1{Enter}", 2);
  exact::Vector row3{}, row4{};
  EXPECT_EQ(forms::EditTwoScalarRows(row3, row4, true, kFormExit), 13);
  EXPECT_EQ(row3[0].numerator, 1);
  EXPECT_EQ(BeepFrequencies(), std::vector<uint32_t>(4, 1000));
}

// A letter ends the form only if it is in the exit set passed in, and it is returned as a capital
// even when typed small. Otherwise it beeps and the form stays open, which is why the script with
// the refused f needs Esc to finish.
TEST_F(FormEditorTest, LetterKeysEndTheFormOnlyWhereOffered) {
  struct Case {
    const char* script;
    const screen::CharSet* exits;
    screen::KeyCode key;
    size_t beeps;
  };
  // clang-format off
  const Case cases[] = {
      {"l", &kFormExit, 'L', 0},           {"L", &kFormExit, 'L', 0},  {"{F3}", &kFormExit, 30, 0},
      {"f{Esc}", &kFormExit, 27, 1},       {"f", &kFormExitWithF, 'F', 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    StartForm(c.script, 2);
    exact::VectorBlock first{}, second{};
    EXPECT_EQ(forms::EditTwoVectorForms(first, second, 2, 1, true, *c.exits), c.key) << c.script;
    EXPECT_EQ(BeepFrequencies().size(), c.beeps) << c.script;
  }
}

TEST_F(FormEditorTest, EnterRedrawsFormattedValuesAndZeroVectorsEmpty) {
  // The fraction is reduced when Enter redraws the form, so 2/4 comes back as 1/2. The typed 0
  // disappears because vector 2 is zero throughout.
  StartForm("2/4{Tab}0{Enter}", 2);
  exact::VectorBlock values{};
  int component = 1;
  forms::EditVectorForm(values, 2, component, true, kFormExit);
  EXPECT_EQ(Text(3, 6, 7), "1/2    ");
  EXPECT_EQ(Text(13, 6, 7), "       ");  // an all-zero vector shows empty fields
  // The bars on both sides of the seven text cells must survive the redraw.
  EXPECT_EQ(Text(2, 6, 1), "│");
  EXPECT_EQ(Text(10, 8, 1), "│");
}

// The component passed in does not choose the starting row. With 3 passed in, the 5 must still
// land in component 1 and component 3 must stay 0.
TEST_F(FormEditorTest, EveryPassStartsOnTheFirstField) {
  StartForm("5{Enter}", 3);
  exact::VectorBlock values{};
  int component = 3;  // left on the last row by an earlier pass
  forms::EditVectorForm(values, 2, component, true, kFormExit);
  EXPECT_EQ(Value(values, 1, 1), 5);
  EXPECT_EQ(Value(values, 1, 3), 0);
}

// Enter replaces the typed text by the formatted value, while Esc leaves the characters alone.
// With decimals on, 1/3 therefore becomes 0.333 after Enter but still reads 1/3 after Esc.
TEST_F(FormEditorTest, OnlyEnterRedrawsATwoObjectForm) {
  struct Case {
    const char* script;
    bool decimals;
    const char* first_field;  // vector 1, component 1 of the first object afterwards
  };
  const Case cases[] = {
      {"0{Enter}", false, "       "},  // all zero: redrawn empty
      {"0{Esc}", false, "0      "},    // left as typed
      {"1/3{Enter}", true, "0.333  "},
      {"1/3{Esc}", true, "1/3    "},
  };
  for (const Case& c : cases) {
    StartForm(c.script, 2);
    // Set for each case, false included, so that no case depends on the mode the one before it
    // used.
    exact::SetDecimalDisplay(c.decimals);
    exact::VectorBlock first{}, second{};
    forms::EditTwoVectorForms(first, second, 2, 2, true, kFormExit);
    EXPECT_EQ(Text(3, 6, 7), c.first_field) << c.script;
  }
}

// With the flag off the stored 3 is not shown, and Enter then reads the blank field as 0 and
// overwrites the 3.
TEST_F(FormEditorTest, ShowValuesFlag) {
  for (const bool show : {true, false}) {
    StartForm("{Enter}", 2);
    exact::VectorBlock values{};
    exact::SetExactInteger(values[0][0], 3);
    std::string first_frame;
    Host().SetOnPresent([&] {
      // Seven blanks are not an empty string, so a blank first frame is kept too and later frames
      // do not replace it.
      if (first_frame.empty()) first_frame = Text(3, 6, 7);
    });
    int component = 1;
    forms::EditVectorForm(values, 1, component, show, kFormExit);
    EXPECT_EQ(first_frame, show ? "3      " : "       ");
    EXPECT_EQ(values[0][0].numerator, show ? 3 : 0);  // an empty field counts as 0
  }
}

TEST_F(FormEditorTest, HelpWindowThenTheSameField) {
  // The x closes the help window and is swallowed; if it reached the field, the value would not be
  // a plain 5.
  StartForm("{F1}x5{Enter}", 2);
  exact::VectorBlock values{};
  std::string help;
  Host().SetOnPresent([&] {
    // Depth 1 means that the help window is open. Its rows must be taken now, because the window
    // is gone by the time the edit call returns.
    if (screen::WindowDepth() == 1 && help.empty()) help = Row(1) + Row(3) + Row(24);
  });
  int component = 1;
  forms::EditVectorForm(values, 1, component, true, kFormExit);
  EXPECT_NE(help.find(" Edit-Hilfe "), std::string::npos);
  EXPECT_NE(help.find("Felder anwählen"), std::string::npos);
  EXPECT_NE(help.find(" Beliebige Taste drücken "), std::string::npos);
  EXPECT_EQ(values[0][0].numerator, 5);
  EXPECT_EQ(screen::WindowDepth(), 0);
}

TEST_F(FormEditorTest, HelpWindowLayout) {
  struct Line {
    int column, row;
    std::string text;
  };
  const Line lines[] = {
      {1, 1, "╔════════════════ Edit-Hilfe ═════════════════╗"},
      {4, 3, "Felder anwählen"},
      {6, 4, "<Tab>        ein Feld nach rechts"},
      {6, 5, "<Shift><Tab> ein Feld nach links "},
      {6, 6, "<↑>          ein Feld nach oben"},
      {6, 7, "<↓>          ein Feld nach unten"},
      {6, 8, "<Bild↑>      Feld ganz oben"},
      {6, 9, "<Bild↓>      Feld ganz unten"},
      {6, 10, "<Pos1>       Feld ganz links"},
      {6, 11, "<Ende>       Feld ganz rechts"},
      {4, 13, "Felder editieren"},
      {6, 14, "<→>          ein Zeichen nach rechts"},
      {6, 15, "<←>          ein Zeichen nach links"},
      {6, 16, "<Ctrl><←>    an den Feldanfang"},
      {6, 17, "<Ctrl><→>    an das Feldende"},
      {6, 18, "<Entf>       Zeichen unter Cursor löschen"},
      {6, 19, "<Ctrl><Y>    ganzes Feld löschen"},
      {6, 20, "<Ctrl><Q><Y> ab Cursorposition löschen"},
      {10, 22, "Die Zeichen werden eingefügt."},
      {1, 24, "╚══════════ Beliebige Taste drücken ══════════╝"},
  };
  // The first Enter closes the help window and the second ends the form.
  StartForm("{F1}{Enter}{Enter}", 2);
  std::vector<std::string> shown;
  uint8_t attribute = 0;
  Host().SetOnPresent([&] {
    if (screen::WindowDepth() != 1 || !shown.empty()) return;
    for (const Line& line : lines) {
      // Text counts screen cells, not bytes. An arrow takes three bytes in UTF-8 but one cell, so
      // the length is taken from the CP437 form of the line.
      const int cells = static_cast<int>(platform::Utf8ToCp437(line.text).size());
      shown.push_back(Text(line.column, line.row, cells));
    }
    attribute = AttrAt(10, 10);
  });
  exact::VectorBlock values{};
  int component = 1;
  forms::EditVectorForm(values, 1, component, true, kFormExit);
  // Stops here if the window was never presented: shown would be empty and the loop below would
  // compare nothing.
  ASSERT_EQ(shown.size(), std::size(lines));
  for (size_t k = 0; k < shown.size(); ++k) EXPECT_EQ(shown[k], lines[k].text);
  EXPECT_EQ(attribute, 0x71);
}

TEST_F(FormEditorTest, KeyHint) {
  StartForm("", 2);
  forms::DrawFormKeyHint("Koordinatenform");
  // Four cells for the key and its space, fifteen for the label and one blank behind it make
  // twenty; the label therefore starts at column 5, where its own colour is checked.
  EXPECT_EQ(Text(1, 25, 20), "<F> Koordinatenform ");
  EXPECT_EQ(AttrAt(1, 25), 0x0E);
  EXPECT_EQ(AttrAt(5, 25), 0x07);
}

}  // namespace
