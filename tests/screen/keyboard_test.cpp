/*
 * Drives the key reading, line editing and centring routines with scripted keys and checks the
 * returned codes, the edited text, the beeps and the screen. Start or StartAdapter sets up the
 * machine before a test touches the screen, and again for each table row, so that no row inherits
 * keys or beeps from the one before. The graphics tests swap in a host that counts polls, since
 * the block cursor blinks by polls and not by time, and put the fixture's host back before reading
 * the results.
 */
#include "screen/keyboard.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "graphics/driver.h"
#include "graphics/graphics_fixture.h"
#include "graphics_cells.h"
#include "platform/host.h"
#include "platform/machine/bios_video.h"
#include "screen/text_screen.h"
#include "test_support.h"

namespace {

using testing_support::MachineTest;

class KeyboardTest : public MachineTest {};

struct KeyCase {
  const char* script;
  screen::KeyCode code;
};

// Several keys share one code: Up and Ctrl-E both give 5, F7 and Shift-Plus both give 28, while a
// plain plus stays a character. F5 and F10 give 0.
TEST_F(KeyboardTest, GetKeyTranslatesExtendedAndControlKeys) {
  // clang-format off
  const KeyCase cases[] = {
      {"{F1}", 255},     {"{F5}", 0},        {"{F10}", 0},      {"{C-E}", 5},    {"{Up}", 5},
      {"{Down}", 24},    {"{C-X}", 24},      {"{Left}", 19},    {"{Right}", 4},  {"{Home}", 2},
      {"{End}", 26},     {"{PgUp}", 23},     {"{PgDn}", 3},     {"{C-C}", 3},    {"{Ins}", 22},
      {"{Del}", 7},      {"{C-Left}", 1},    {"{C-Right}", 6},  {"{S-Tab}", 10}, {"{F2}", 31},
      {"{F3}", 30},      {"{F4}", 29},       {"{F7}", 28},      {"{S-Plus}", 28}, {"+", '+'},
      {"{S-Minus}", 29}, {"-", '-'},         {"{Enter}", 13},   {"{Esc}", 27},   {"ä", 0x84},
  };
  // clang-format on
  for (const KeyCase& c : cases) {
    Start(c.script);
    EXPECT_EQ(screen::GetKey(false), c.code) << c.script;
  }
}

TEST_F(KeyboardTest, GetKeyShowsTheCursorOnlyWhileWaiting) {
  Start("a");
  bool visible_while_waiting = false;
  // The callback runs when the screen is presented and so sees the cursor as it is during the
  // wait, a state that is gone once GetKey returns.
  Host().SetOnPresent([&] { visible_while_waiting = platform::BiosCursorShape().Visible(); });
  // Hidden beforehand, so a visible cursor can only come from GetKey, which also has to hide it
  // again.
  screen::SetCursorVisible(false);
  screen::GetKey(true);
  EXPECT_TRUE(visible_while_waiting);
  EXPECT_FALSE(platform::BiosCursorShape().Visible());
}

// The start counts the characters left of the cursor: in "abc", 0 is before the a and 3 is after
// the c.
struct EditCase {
  const char* text;
  int start;
  const char* script;
  const char* expected_text;
  screen::KeyCode expected_key;
  int expected_beeps;
};

class EditLineTest : public MachineTest {
 protected:
  // Leaves out control codes, so an editing key that is not handled cannot end up in the text.
  screen::CharSet Printable() const {
    screen::CharSet set;
    set.AddRange(32, 126);
    return set;
  }
};

// Keys that cannot act beep once, such as Left at the start, but Del at the end stays silent. In a
// full line of 10, Z typed at position 2 pushes the last character out and gives "abZcdefghi",
// while at position 10 it is refused with a beep. Ctrl-Q takes a second key: Y cuts from the
// cursor to the end, S goes to the start and D to the end. An unknown second key is swallowed with
// one beep.
TEST_F(EditLineTest, EditingKeys) {
  const EditCase cases[] = {
      {"", 0, "abc{Enter}", "abc", 13, 0},
      {"abc", 3, "{Left}{Left}X{Enter}", "aXbc", 13, 0},
      {"abc", 0, "{Left}{Enter}", "abc", 13, 1},
      {"abc", 3, "{Right}{Enter}", "abc", 13, 1},
      {"abc", 1, "{Right}X{Enter}", "abXc", 13, 0},
      {"abc", 3, "{C-Left}Z{Enter}", "Zabc", 13, 0},
      {"abc", 0, "{C-Left}{Enter}", "abc", 13, 1},
      {"abc", 0, "{C-Right}Z{Enter}", "abcZ", 13, 0},
      {"abc", 3, "{C-Right}{Enter}", "abc", 13, 1},
      {"abc", 1, "{Del}{Enter}", "ac", 13, 0},
      {"abc", 3, "{Del}{Enter}", "abc", 13, 0},
      {"abc", 2, "{BS}{Enter}", "ac", 13, 0},
      {"abc", 0, "{BS}{Enter}", "abc", 13, 1},
      {"abc", 2, "{C-Y}x{Enter}", "x", 13, 0},
      {"abcdef", 2, "{C-Q}Y{Enter}", "ab", 13, 0},
      {"abcdef", 2, "{C-Q}{C-Y}{Enter}", "ab", 13, 0},
      {"abcdef", 4, "{C-Q}S1{Enter}", "1abcdef", 13, 0},
      {"abcdef", 0, "{C-Q}D1{Enter}", "abcdef1", 13, 0},
      {"abc", 0, "{C-Q}x{Enter}", "abc", 13, 1},
      {"abc", 0, "{C-K}x{Enter}", "abc", 13, 1},
      {"abcdefghij", 2, "Z{Enter}", "abZcdefghi", 13, 0},
      {"abcdefghij", 10, "Z{Enter}", "abcdefghij", 13, 1},
      {"abc", 0, "{F5}{Up}{Enter}", "abc", 13, 2},
      {"abc", 1, "{Esc}", "abc", 27, 0},
      {"an overlong text", 99, "{Enter}", "an overlon", 13, 0},
  };
  const screen::CharSet exits{13, 27};
  for (const EditCase& c : cases) {
    Start(c.script);
    std::string text = c.text;
    // The numbers after the start are column 10, row 5, at most 10 characters and a view 5 wide.
    const screen::KeyCode key = screen::EditLine(text, c.start, 10, 5, 10, 5, false, Printable(), exits);
    EXPECT_EQ(text, c.expected_text) << c.script;
    EXPECT_EQ(key, c.expected_key) << c.script;
    EXPECT_EQ(static_cast<int>(BeepFrequencies().size()), c.expected_beeps) << c.script;
    for (uint32_t f : BeepFrequencies()) EXPECT_EQ(f, 1000u);
  }
}

// Ctrl-K followed by R returns 11 only if 11 is an exit key; without it the pair just beeps, as in
// the table above. Backspace leaves the line only at its start and deletes elsewhere. A letter
// among the exits is still entered as typed, "l", but returned as the capital.
TEST_F(EditLineTest, ExitKeysDecideForCtrlKAndBackspace) {
  struct ExitCase {
    const char* text;
    int start;
    const char* script;
    screen::CharSet exits;
    screen::KeyCode expected_key;
    const char* expected_text;
  };
  // clang-format off
  const ExitCase cases[] = {
      {"abc", 0, "{C-K}r", {13, 11}, 11, "abc"},
      {"abc", 0, "{C-K}{C-R}", {13, 11}, 11, "abc"},
      {"abc", 0, "{BS}", {13, 8}, 8, "abc"},
      {"abc", 2, "{BS}{Enter}", {13, 8}, 13, "ac"},
      {"", 0, "l", {13, 'l'}, 'L', "l"},
  };
  // clang-format on
  for (const ExitCase& c : cases) {
    Start(c.script);
    std::string text = c.text;
    EXPECT_EQ(screen::EditLine(text, c.start, 10, 5, 10, 5, false, Printable(), c.exits), c.expected_key) << c.script;
    EXPECT_EQ(text, c.expected_text) << c.script;
  }
}

TEST_F(EditLineTest, UpperCaseFlag) {
  Start("ab{Enter}");
  std::string text;
  screen::CharSet allowed;
  // Only capitals are allowed while the script types small letters, so the conversion has to come
  // before the check or both would be refused.
  allowed.AddRange('A', 'Z');
  EXPECT_EQ(screen::EditLine(text, 0, 1, 1, 10, 10, true, allowed, {13}), 13);
  EXPECT_EQ(text, "AB");
}

TEST_F(EditLineTest, ViewScrollsWithTheCursor) {
  // Width 5, maximum 10, 8 characters, cursor at the end: the view shows the
  // fourth to the eighth character; five presses of Left keep it, the sixth moves it.
  Start("{Left}{Left}{Left}{Left}{Left}{Left}{Enter}");
  std::vector<std::string> views;
  std::vector<int> cursor_columns;
  // Records the view and the cursor at each present, one for each of the seven keys awaited. The
  // BIOS column counts from 0, hence the 1 added.
  Host().SetOnPresent([&] {
    views.push_back(Text(10, 5, 5));
    cursor_columns.push_back(platform::BiosCursorColumn() + 1);
  });
  std::string text = "abcdefgh";
  // With 8 characters left of the cursor and 3 scrolled out, the cursor stands at column 10 + 8 -
  // 3 = 15, just behind the view. Five steps left bring it to column 10, and the sixth has to
  // scroll.
  screen::EditLine(text, 8, 10, 5, 10, 5, false, Printable(), {13});
  // An assertion that ends the test, because the lines below index up to views[6].
  ASSERT_EQ(views.size(), 7u);
  EXPECT_EQ(views[0], "defgh");
  EXPECT_EQ(cursor_columns[0], 15);
  EXPECT_EQ(views[5], "defgh");
  EXPECT_EQ(cursor_columns[5], 10);  // on the fourth character
  EXPECT_EQ(views[6], "cdefg");
  EXPECT_EQ(cursor_columns[6], 10);
}

TEST_F(EditLineTest, DeletionErasesTheLeftoverCharacter) {
  Start("{BS}{Enter}");
  std::string text = "abc";
  screen::EditLine(text, 3, 10, 5, 10, 5, false, Printable(), {13});
  // The shortened text no longer covers the cell of the c, so the editor must blank it.
  EXPECT_EQ(Text(10, 5, 4), "ab  ");
}

TEST_F(KeyboardTest, ReadChoiceAcceptsLowerCaseAndBeepsOnOthers) {
  Start("xj");
  const screen::CharSet allowed{27, 'J', 'N'};
  EXPECT_EQ(screen::ReadChoice(allowed, 10, 3, '?'), 'J');
  EXPECT_EQ(BeepFrequencies(), std::vector<uint32_t>{2000});
  EXPECT_EQ(Text(9, 3, 2), "J?");  // the answer goes before the shown character
}

// The expected column counts from the window's left edge. A text of 3 in columns 11 to 20 leaves 7
// free cells, half of that rounded down is 3, so it starts in column 4. A text wider than the
// window starts in column 1.
TEST_F(KeyboardTest, WriteCentred) {
  struct Case {
    int length;
    int window_left, window_right;
    int expected_column;
  };
  const Case cases[] = {{20, 1, 80, 31}, {80, 1, 80, 1}, {90, 1, 80, 1}, {3, 11, 20, 4}, {10, 11, 20, 1}};
  for (const Case& c : cases) {
    Start("");
    screen::SetTextWindow(static_cast<uint8_t>(c.window_left), 1, static_cast<uint8_t>(c.window_right), 25);
    screen::WriteCentred(std::string(static_cast<size_t>(c.length), 'x'), 2);
    // Turns the window column into a screen column, for example 11 + 4 - 1 = 14.
    const int first = c.window_left + c.expected_column - 1;
    EXPECT_EQ(CharAt(first, 2), 'x') << c.length;
    EXPECT_NE(CharAt(first - 1, 2), 'x') << c.length;
  }
}

TEST(RepeatChar, CountsFromZeroTo255) {
  EXPECT_EQ(screen::RepeatChar('-', 0), "");
  EXPECT_EQ(screen::RepeatChar('-', 3), "---");
  // The count stops at 255; cut to a byte, 300 would give 44.
  EXPECT_EQ(screen::RepeatChar('-', 300).size(), 255u);
}

}  // namespace

// The blinking block cursor of graphics mode, timed by keyboard polls.
namespace {

using graphics::AdapterKind;
using graphics_testing::GraphicsTest;

// Delivers one key at a chosen poll and notes, at every poll, whether the
// block cursor is shown in its cell.
class PollCountingHost final : public platform::Host {
 public:
  // The x and y name a pixel, not a cell. It should be one that only the block lights, or the
  // phases would show the character instead.
  PollCountingHost(platform::KeyStroke key, int key_at_poll, int x, int y)
      : key_(key), key_at_poll_(key_at_poll), x_(x), y_(y) {}
  // Leaves no mark in the phases, so a reader that waited here instead of polling would fail the
  // comparison.
  platform::KeyStroke WaitKey() override { return key_; }
  // The phase is noted before the key is considered, so the poll that delivers the key counts too:
  // a key at poll 8 leaves 8 letters.
  std::optional<platform::KeyStroke> PollKey() override {
    phases_ += graphics_testing::ReadPixel(x_, y_) != 0 ? 'B' : '-';
    if (static_cast<int>(phases_.size()) < key_at_poll_) return std::nullopt;
    return key_;
  }
  void Present() override {}
  void Delay(uint32_t) override {}
  void ToneOn(uint32_t) override {}
  void ToneOff() override {}
  void Finish(int) override {}
  const std::string& Phases() const { return phases_; }

 private:
  platform::KeyStroke key_;
  int key_at_poll_;
  int x_, y_;
  // Its length also serves as the number of polls so far.
  std::string phases_;
};

class GraphicsCursorTest : public GraphicsTest {};

// The block is shown first, then hidden, for blink_count polls each: a count of 3 with the key at
// poll 8 gives "BBB---BB".
TEST_F(GraphicsCursorTest, EachPhaseLastsBlinkCountPolls) {
  const struct {
    uint16_t blink_count;
    int key_at_poll;
    const char* phases;
  } cases[] = {
      {3, 8, "BBB---BB"}, {3, 1, "B"}, {1, 4, "B-B-"}, {0, 3, "B-B"},  // a blink count of 0 still polls once per phase
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phases);
    StartAdapter(AdapterKind::Vga);
    screen::BlinkCount = c.blink_count;
    // The top line of cell (5, 2) is lit only by the block character.
    PollCountingHost host(platform::KeyStroke{'a', 0x1E, false}, c.key_at_poll, 4 * 8 + 3, 19 + 3);
    // The watched pixel (35, 22) lies in cell (5, 2), which begins at x = 32 and y = 19.
    platform::InstallHost(&host);
    EXPECT_EQ(screen::ReadKeyAt(5, 2, 'x'), 'a');
    // The counting host is local to this pass, so the fixture's host must be back before it goes
    // out of scope.
    platform::InstallHost(&Host());
    EXPECT_EQ(host.Phases(), c.phases);
    // The key is echoed in the cell and the cursor stands after it.
    EXPECT_EQ(screen::CursorColumn(), 6);
    EXPECT_EQ(screen::CursorRow(), 2);
  }
}

// The key comes at poll 2 of a phase of 2, while the block is still lit, so ReadKeyAt itself has
// to put the space back.
TEST_F(GraphicsCursorTest, ControlKeysAreNotEchoed) {
  for (const AdapterKind kind : {AdapterKind::Hercules, AdapterKind::CgaMedium}) {
    StartAdapter(kind);
    screen::BlinkCount = 2;
    // Inside this window, cell (2, 1) is column 4, row 3 of the screen.
    screen::SetTextWindow(3, 3, 20, 10);
    PollCountingHost host(platform::KeyStroke{13, 0x1C, false}, 2, 0, 0);  // while the block shows
    screen::SetAttribute(0x07);
    platform::InstallHost(&host);
    EXPECT_EQ(screen::ReadKeyAt(2, 1, ' '), 13);
    platform::InstallHost(&Host());
    EXPECT_EQ(screen::CursorColumn(), 4);  // back on the cell, inside the window
    EXPECT_EQ(screen::CursorRow(), 3);
    const int cell_width = kind == AdapterKind::Hercules ? 9 : 8;
    const int cell_height = kind == AdapterKind::Hercules ? 14 : 8;
    // Collects the lit pixels of that cell alone: on Hercules x 27 to 35 and y 28 to 41, on CGA x
    // 24 to 31 and y 16 to 23.
    const std::vector<std::string> lit =
        SetPixels(3 * cell_width, 2 * cell_height, 4 * cell_width - 1, 3 * cell_height - 1);
    EXPECT_EQ(lit, std::vector<std::string>{});  // the space is back, not the block
  }
}

// The echo has moved the cursor past the shown character, so the answer
// takes its cell.
TEST_F(GraphicsCursorTest, ReadChoiceAnswerReplacesTheShownCharacter) {
  StartAdapter(AdapterKind::Vga, "xj");
  screen::BlinkCount = 2;
  screen::SetAttribute(0x07);
  // The x is refused with one beep, then the j is accepted as its capital.
  EXPECT_EQ(screen::ReadChoice({27, 'J', 'N'}, 10, 3, '?'), 'J');
  EXPECT_EQ(BeepFrequencies(), std::vector<uint32_t>{2000});
  // In text mode the answer lands in column 9, before the question mark; here it covers it in
  // column 10.
  EXPECT_TRUE(testing_support::GraphicsTextShows(10, 3, "J ", 7, 0));
  EXPECT_EQ(screen::CursorColumn(), 11);
}

}  // namespace
