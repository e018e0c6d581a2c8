/*
 * Runs the two rows of choices under a result and tells the caller which key ended them.
 * RunResultMenu draws the items and then loops: a key, or a click turned into one, moves the
 * highlight through Move, Enter is replaced by the current item's letter, and Act carries out what
 * belongs to the key before the end keys are tested. ItemText answers an item that is not offered
 * with an empty text, and drawing, moving and clicking all go by that. Item numbers count from 1.
 */
#include "tasks/result_menu.h"

#include <array>
#include <string_view>

#include "exact/number_text.h"
#include "files/data_files.h"
#include "forms/form_editor.h"
#include "platform/cp437.h"
#include "platform/one_based.h"
#include "print/printing.h"
#include "screen/colours.h"
#include "screen/menus.h"
#include "screen/pointer.h"
#include "screen/text_screen.h"
#include "screen/windows.h"
#include "tasks/task_state.h"
#include "tasks/way.h"
#include "tasks/way_viewer.h"

using platform::Nth;

namespace tasks {
namespace {

using screen::KeyCode;
using screen::TextRole;
namespace keys = screen::keys;

struct ItemPlace {
  std::string_view text;
  uint8_t column, row;
};

// Four items to a row, so the item below has a number 4 higher, which Move counts on for Up and
// Down. The first letter of a text is also its key and all that Act sees of the item, so the
// letters must differ from one another and from 'R', which belongs to the label above the menu.
constexpr std::array<ItemPlace, kResultMenuItemCount> kItems = {{
    {"Korrigieren"_cp437, 3, 24},
    {"Zahldarstellung ändern"_cp437, 20, 24},
    {"Drucken"_cp437, 50, 24},
    {"Speichern"_cp437, 64, 24},
    {"Neue  Werte"_cp437, 3, 25},
    {"Grafische  Darstellung"_cp437, 20, 25},
    {"Löschen"_cp437, 50, 25},
    {"Abbruch <Esc>"_cp437, 64, 25},
}};

constexpr int kNumberDisplayItem = 2;
constexpr int kGraphicsItem = 6;

std::string_view ItemText(const ResultMenuItems& items, int item) {
  if (item == kNumberDisplayItem && !items.offer_number_display) return {};
  if (item == kGraphicsItem && !items.offer_graphics) return {};
  return Nth(kItems, item).text;
}

bool IsEmpty(const ResultMenuItems& items, int item) { return ItemText(items, item).empty(); }

// 0 for an item not offered, which no letter from 'A' to 'Z' can match, so NextItemWithLetter
// passes it over.
KeyCode Letter(const ResultMenuItems& items, int item) {
  const std::string_view text = ItemText(items, item);
  return text.empty() ? 0 : static_cast<KeyCode>(text[0]);
}

// Stops at both ends instead of wrapping. One extra step is enough to pass a gap, because only
// items 2 and 6 can be missing and they are neither at an end nor side by side: from 3, Left goes
// to 2 and, if that is empty, on to 1. Up and Down stay put when the target is empty.
void Move(const ResultMenuItems& items, KeyCode key, int& current) {
  if (key == keys::Left || key == keys::ShiftTab) {
    if (current > 1 && IsEmpty(items, --current)) --current;
  } else if (key == keys::Right || key == keys::Tab) {
    if (current < kResultMenuItemCount && IsEmpty(items, ++current)) ++current;
  } else if (key == keys::Up) {
    if (current >= 5 && !IsEmpty(items, current - 4)) current -= 4;
  } else if (key == keys::Down) {
    if (current <= 4 && !IsEmpty(items, current + 4)) current += 4;
  } else if (key >= 'A' && key <= 'Z') {
    NextItemWithLetter(items, key, current);
  }
}

// "Rechenweg" in the divider above the menu, under the right-hand items.
constexpr uint8_t kWayLabelColumn = 64;
constexpr uint8_t kWayLabelRow = 23;
constexpr std::string_view kWayLabel = "Rechenweg"_cp437;

void DrawWayLabel(bool shown) {
  screen::PushAttribute(screen::Colour(TextRole::FrameColour));
  // 9 letters, a blank on each side and the two end pieces make 13 cells, columns 64 to 76. Both
  // forms have this width, so the hidden one closes the divider exactly.
  const auto width = static_cast<int>(kWayLabel.size()) + 4;
  screen::WriteAt(kWayLabelColumn, kWayLabelRow,
                  shown ? std::string("┤"_cp437) + std::string(width - 2, ' ') + std::string("├"_cp437)
                        : screen::RepeatChar(static_cast<char>(platform::kSingleHorizontal), width));
  screen::PopColour();
  if (!shown) return;
  screen::PushAttribute(screen::Colour(TextRole::StandardColour));
  screen::WriteAt(kWayLabelColumn + 2, kWayLabelRow, kWayLabel.substr(0, 1));
  screen::PopColour();
  screen::PushAttribute(screen::Colour(TextRole::HintColour2));
  screen::WriteText(kWayLabel.substr(1));
  screen::PopColour();
}

// The request the task handed over for this result; without one (or one of
// another task), what Task itself says.
WayRequest RequestOfResult() {
  const WayRequest& request = CurrentWayRequest();
  // A request left by another task would show the wrong way, so it counts only when its kind
  // equals the current task's number.
  if (static_cast<uint8_t>(request.kind) == Task.TaskKindCopy) return request;
  WayRequest fallback;
  fallback.kind = static_cast<WayTask>(Task.TaskKindCopy);
  fallback.task = Task;
  return fallback;
}

// F1: every key of the menu, with its name.
void ShowMenuHelp() {
  constexpr std::array<std::string_view, 10> kHelpLines = {
      "<K>    Korrigieren"_cp437,
      "<N>    Neue  Werte"_cp437,
      "<Z>    Zahldarstellung ändern"_cp437,
      "<G>    Grafische  Darstellung"_cp437,
      "<D>    Drucken"_cp437,
      "<S>    Speichern"_cp437,
      "<L>    Löschen"_cp437,
      "<R>    Rechenweg: wie das Ergebnis entsteht"_cp437,
      "<Esc>  Abbruch"_cp437,
      "<←><→><↑><↓> Punkt wählen, <CR> ausführen"_cp437,
  };
  screen::PushAttribute(screen::Colour(TextRole::HelpWindowColour));
  screen::OpenWindow(17, 6, 63, 17);
  if (screen::LastWindowOpened()) {
    screen::SetTextWindow(17, 5, 63, 18);
    screen::WriteCentred(" Ergebnis-Menü "_cp437, 1);
    for (size_t k = 0; k < kHelpLines.size(); ++k) screen::WriteAt(3, static_cast<uint8_t>(3 + k), kHelpLines[k]);
    screen::WriteCentred(" Beliebige Taste drücken "_cp437, 14);
    screen::GetKey(false);
  }
  screen::CloseWindow();
  screen::PopColour();
}

screen::CharSet MenuEndKeys(const ResultMenuItems& items) {
  screen::CharSet end_keys{keys::Esc, 'K', 'N'};
  if (items.offer_number_display) end_keys.Add('Z');
  if (items.offer_graphics) end_keys.Add('G');
  return end_keys;
}

// Printing, saving and deleting act inside the menu, which then goes on.
void Act(KeyCode& key, ResultMenuChoice& choice) {
  switch (key) {
    case 'D':
    case keys::F7: print::PrintScreen(); break;
    case 'S':
    case keys::F2: files::SaveTaskData(Task.FirstObject, Task.SecondObject, Task.ResultA, Task.ResultB); break;
    case 'L': files::DeleteChosenFile(files::ChooserKind::DeleteDataFile); break;
    case 'N': choice.keep_values = false; break;
    case 'Z': exact::SetDecimalDisplay(!exact::DecimalDisplay()); break;
    case 'R': ShowWay(BuildWay(RequestOfResult())); break;
    case keys::F1: ShowMenuHelp(); break;
    // Rewritten to Esc, since 'A' itself is not an end key; this is why `key` is a reference and
    // the loop tests it after Act.
    case 'A': key = keys::Esc; break;
    default: break;
  }
}

}  // namespace

// Both looks put a blank before and after the text, so one exactly covers the other and moving the
// highlight needs no clearing.
void DrawResultMenuItem(const ResultMenuItems& items, int item, bool highlighted) {
  const std::string_view text = ItemText(items, item);
  if (text.empty()) return;
  const ItemPlace& place = Nth(kItems, item);
  screen::MoveCursor(place.column, place.row);
  if (highlighted) {
    screen::PushAttribute(screen::Colour(TextRole::MenuColour));
    screen::WriteText(" " + std::string(text) + " ");
    screen::PopColour();
    return;
  }
  screen::PushAttribute(screen::Colour(TextRole::StandardColour));
  screen::WriteText(" " + std::string(text.substr(0, 1)));
  screen::PopColour();
  screen::PushAttribute(screen::Colour(TextRole::HintColour2));
  screen::WriteText(std::string(text.substr(1, 30)) + " ");
  screen::PopColour();
}

// Searches from the item after `current` round to the one before it, and leaves `current` alone
// when nothing matches. From 7, step 2 gives (7 - 1 + 2) % 8 + 1 = 1.
void NextItemWithLetter(const ResultMenuItems& items, KeyCode letter, int& current) {
  for (int step = 1; step < kResultMenuItemCount; ++step) {
    const int candidate = (current - 1 + step) % kResultMenuItemCount + 1;
    if (Letter(items, candidate) == letter) {
      current = candidate;
      return;
    }
  }
}

ResultMenuChoice RunResultMenu(bool offer_number_display, bool offer_graphics) {
  const ResultMenuItems items{offer_number_display, offer_graphics};
  ResultMenuChoice choice;
  screen::ClearRect(1, 24, 80, 25);
  const screen::CharSet end_keys = MenuEndKeys(items);
  for (int item = 1; item <= kResultMenuItemCount; ++item) DrawResultMenuItem(items, item, false);
  DrawWayLabel(true);
  int current = 1;
  DrawResultMenuItem(items, current, true);
  // A click on an item chooses it as its letter does.
  const screen::ClickKeysScope clicks([&items](uint8_t column, uint8_t row) {
    for (int item = 1; item <= kResultMenuItemCount; ++item) {
      const ItemPlace& place = Nth(kItems, item);
      // The text and its two blanks, as drawn: "Drucken" at column 50 takes 50 to 58. A width of 2
      // means the item is not offered.
      const int width = static_cast<int>(ItemText(items, item).size()) + 2;
      if (width > 2 && row == place.row && column >= place.column && column < place.column + width) {
        return std::string(1, static_cast<char>(Letter(items, item)));
      }
    }
    if (row == kWayLabelRow && column >= kWayLabelColumn && column < kWayLabelColumn + kWayLabel.size() + 4) {
      return std::string("R");
    }
    return std::string();
  });
  KeyCode key;
  do {
    key = screen::UpCase(screen::GetKey(false));
    // The old item has to lose its highlight before Move changes `current`, which is the only
    // record of where it was.
    DrawResultMenuItem(items, current, false);
    Move(items, key, current);
    // Move never leaves `current` on an item that is not offered, so there is a letter here.
    if (key == keys::Enter) key = Letter(items, current);
    DrawResultMenuItem(items, current, true);
    Act(key, choice);
  } while (!end_keys.Contains(key));
  DrawWayLabel(false);
  if (key == 'K' || key == 'N') forms::DrawEditHelpLine();
  choice.task_key = key;
  return choice;
}

}  // namespace tasks
