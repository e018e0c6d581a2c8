/*
 * Draws the frames and title bar of an 80-column menu screen and runs the selection menu and the
 * yes/no questions. Entries are numbered from 1 and stand centred on every second row.
 * SelectFromMenu marks the current entry by drawing it in the menu colour and unmarks it by
 * drawing it again in the surrounding one, so each colour push must be matched by its pop. Clicks
 * are translated into the arrow keys and Enter that would reach the entry, and so pass through the
 * same loop as typed keys.
 */
#include "screen/menus.h"

#include "platform/cp437.h"
#include "platform/machine/bios_video.h"
#include "platform/machine/console.h"
#include "platform/machine/dos.h"
#include "platform/machine/machine.h"
#include "platform/one_based.h"
#include "screen/colours.h"
#include "screen/pointer.h"
#include "screen/text_screen.h"

using platform::Nth;

namespace screen {
namespace {

using platform::kDoubleBottomLeft;
using platform::kDoubleBottomRight;
using platform::kDoubleHorizontal;
using platform::kDoubleTopLeft;
using platform::kDoubleTopRight;
using platform::kDoubleVertical;
using platform::kSingleBottomLeft;
using platform::kSingleBottomRight;
using platform::kSingleHorizontal;
using platform::kSingleTopLeft;
using platform::kSingleTopRight;
using platform::kSingleVertical;
constexpr uint8_t kTitleWidth = 50;

void DrawOuterFrame(uint8_t frame_bottom) {
  PutCell(1, 1, kDoubleTopLeft);
  PutCell(80, 1, kDoubleTopRight);
  for (int row = 2; row < frame_bottom; ++row) {
    PutCell(1, static_cast<uint8_t>(row), kDoubleVertical);
    PutCell(80, static_cast<uint8_t>(row), kDoubleVertical);
  }
  PutCell(1, frame_bottom, kDoubleBottomLeft);
  for (int column = 2; column <= 79; ++column) PutCell(static_cast<uint8_t>(column), frame_bottom, kDoubleHorizontal);
  PutCell(80, frame_bottom, kDoubleBottomRight);
}

// Columns 10 and 71 enclose 60 cells, so the 30 steps from both ends meet at columns 40 and 41.
// Another box width needs another loop count.
void DrawInnerBox(uint8_t box_top, uint8_t box_bottom) {
  PutCell(10, box_top, kSingleTopLeft);
  for (int column = 11; column <= 70; ++column) PutCell(static_cast<uint8_t>(column), box_top, kSingleHorizontal);
  PutCell(71, box_top, kSingleTopRight);
  for (int row = box_top + 1; row < box_bottom; ++row) {
    PutCell(10, static_cast<uint8_t>(row), kSingleVertical);
    PutCell(71, static_cast<uint8_t>(row), kSingleVertical);
  }
  PutCell(10, box_bottom, kSingleBottomLeft);
  PutCell(71, box_bottom, kSingleBottomRight);
  // The bottom edge grows from both ends towards the middle.
  for (int k = 0; k < 30; ++k) {
    PutCell(static_cast<uint8_t>(11 + k), box_bottom, kSingleHorizontal);
    PutCell(static_cast<uint8_t>(70 - k), box_bottom, kSingleHorizontal);
  }
}

// Skips leading blanks; an empty or blank entry gives 0, which matches no letter. The comparison
// is by exact byte, so an entry must start with a capital to be found by its letter.
uint8_t InitialLetter(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? 0 : static_cast<uint8_t>(text[first]);
}

// Entry 1 stands on first_row, entry 3 four rows lower.
uint8_t EntryRow(uint8_t first_row, int entry) { return static_cast<uint8_t>(first_row + 2 * (entry - 1)); }

// Searches from the entry after the selected one and wraps round: with 5 entries and 4 selected it
// tries 5, 1, 2, 3, 4. Repeating a letter thus steps through the entries sharing it, and without a
// match the selection stays.
int NextWithLetter(const MenuEntries& entries, int selected, KeyCode letter) {
  const int count = static_cast<int>(entries.texts.size());
  for (int step = 1; step <= count; ++step) {
    const int candidate = (selected - 1 + step) % count + 1;
    if (InitialLetter(Nth(entries.texts, candidate)) == letter) return candidate;
  }
  return selected;
}

// A click on an entry's text goes there with the arrows and starts it with Enter.
std::string EntryClickKeys(const MenuEntries& entries, uint8_t first_row, int selected, uint8_t column, uint8_t row) {
  const TextWindow window = CurrentTextWindow();
  const int width = WindowWidth();
  for (int i = 1; i <= static_cast<int>(entries.texts.size()); ++i) {
    const int length = static_cast<int>(Nth(entries.texts, i).size());
    // Must agree with the centring in WriteCentred, here in screen columns: the 1 added there
    // cancels against the 1-based window edge. In a window from column 1 with width 80, a text of
    // 20 covers columns 31 to 50.
    const int start = window.left + (length < width ? (width - length) / 2 : 0);
    const bool on_entry = row == window.top + EntryRow(first_row, i) - 1 && column >= start && column < start + length;
    if (on_entry) return KeysToEntry(selected, i, keys::Down, keys::Up);
  }
  return {};
}

}  // namespace

void MenuEntries::Add(std::string_view text) {
  // Entries beyond the limit are dropped silently, longer texts are cut.
  if (texts.size() < kMaxMenuEntries) texts.emplace_back(text.substr(0, kMaxEntryLength));
}

void DrawMainFrame(uint8_t box_top, uint8_t box_bottom, uint8_t frame_bottom, bool show_help_line) {
  PushAttribute(Colour(TextRole::FrameColour));
  ClearWindow();
  DrawOuterFrame(frame_bottom);
  DrawInnerBox(box_top, box_bottom);
  PopColour();
  PushAttribute(Colour(TextRole::HintColour2));
  if (show_help_line) {
    MoveCursor(11, 23);
    WriteText("Wählen mit "_cp437);
    WriteText("↑↓"_cp437);
    WriteText(" (oder Anfangsbuchstabe)"_cp437);
    WriteAt(57, 23, "Starten mit CR "_cp437);
  }
  PopColour();
}

void DrawTitleBar(std::string_view title) {
  PushAttribute(Colour(TextRole::FrameColour));
  // Drawing the top edge anew wipes an earlier title; the corners at columns 1 and 80 stay. The
  // two pointers enclose the 50 cells from 16 to 65.
  for (int column = 2; column <= 79; ++column) PutCell(static_cast<uint8_t>(column), 1, kDoubleHorizontal);
  PutCell(15, 1, platform::kLeftPointer);
  PutCell(66, 1, platform::kRightPointer);
  PopColour();
  title = title.substr(0, kTitleWidth);
  const uint8_t frame = Colour(TextRole::FrameColour);
  // Swaps foreground and background: 0x0B becomes 0x30. The intensity bit is masked off, as it
  // would otherwise land in bit 7, the blink bit.
  PushAttribute(static_cast<uint8_t>((frame & 7) * 16 + ((frame >> 4) & 7)));
  const int n = static_cast<int>(title.size());
  // A title of 21 characters gets 14 blanks on the left and 15 on the right, so the bar is 50 wide
  // whatever the length.
  std::string bar = RepeatChar(' ', (kTitleWidth - n) / 2);
  bar += title;
  bar += RepeatChar(' ', kTitleWidth - static_cast<int>(bar.size()));
  WriteAt(16, 1, bar);
  PopColour();
}

void DrawSeparator(uint8_t row) {
  MoveCursor(1, row);
  WriteText(RepeatChar(static_cast<char>(kSingleHorizontal), WindowWidth()));
}

// selected is both input and result, and is clamped to the entries there are. Without draw_all
// only the selected entry is drawn, so the others must already be on the screen.
KeyCode SelectFromMenu(int& selected, const MenuEntries& entries, uint8_t first_row, bool draw_all) {
  const int count = static_cast<int>(entries.texts.size());
  // Has to come before the clamp, whose upper bound must not be below 1.
  if (count == 0) return keys::Esc;
  selected = std::clamp(selected, 1, count);
  auto show = [&](int entry) { WriteCentred(Nth(entries.texts, entry), EntryRow(first_row, entry)); };
  if (draw_all) {
    for (int i = 1; i <= count; ++i) show(i);
  }
  // selected is captured by reference, so a click counts its arrows from the entry marked at that
  // moment.
  const ClickKeysScope clicks(
      [&](uint8_t column, uint8_t row) { return EntryClickKeys(entries, first_row, selected, column, row); });
  KeyCode key;
  do {
    PushAttribute(Colour(TextRole::MenuColour));
    show(selected);
    PopColour();
    key = UpCase(GetKey(false));
    // The mark is removed before selected changes, or the old entry would stay highlighted. After
    // Enter the chosen entry keeps its mark.
    if (key != keys::Enter) show(selected);
    if (key >= 'A' && key <= 'Z') {
      selected = NextWithLetter(entries, selected, key);
    } else if (key == keys::Down) {
      selected = selected == count ? 1 : selected + 1;
    } else if (key == keys::Up) {
      selected = selected == 1 ? count : selected - 1;
    } else if (key == keys::PgUp || key == keys::Home) {
      selected = 1;
    } else if (key == keys::PgDn || key == keys::End) {
      selected = count;
    } else if (key != keys::Enter && key != keys::Esc) {
      Beep(kMenuBeepHz);
    }
  } while (key != keys::Enter && key != keys::Esc);
  return key;
}

// Esc counts as no. The question stays on the screen, and the answer is read at the cell where the
// cursor stands after it.
bool AskYesNo(std::string_view question, uint8_t row) {
  PushAttribute(Colour(TextRole::EditColour));
  WriteCentred(question.substr(0, kMaxEntryLength), row);
  PopColour();
  const CharSet answers{keys::Esc, 'J', 'N'};
  return ReadChoice(answers, CursorColumn(), row, '?') == 'J';
}

bool AskQuit() {
  // Bit 7 of a text attribute makes the characters blink.
  PushAttribute(static_cast<uint8_t>(Colour(TextRole::ErrorColour) | 0x80));
  WriteAt(56, 25, " Wirklich Ende ? (J/N) "_cp437);
  PopColour();
  const ClickKeysScope clicks(AnswerClicks(25, "JN"));
  // One key decides: anything but J means no, without a beep or a second try.
  const KeyCode key = GetKey(false);
  if (key == 'J' || key == 'j') return true;
  // Runs after PopColour, so the cells are cleared outside the blinking error colour. After J the
  // question stays.
  MoveCursor(56, 25);
  ClearToEndOfLine();
  return false;
}

// Scrolling by 0 lines makes the BIOS blank the whole rectangle in the given attribute. Its
// coordinates count from 0 and ours from 1, so 1, 1, 80, 25 becomes rows 0 to 24 and columns 0 to
// 79.
void ClearRect(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  platform::BiosScrollUp(0, CurrentAttribute, static_cast<uint8_t>(top - 1), static_cast<uint8_t>(left - 1),
                         static_cast<uint8_t>(bottom - 1), static_cast<uint8_t>(right - 1));
}

}  // namespace screen
