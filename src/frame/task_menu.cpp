/*
 * Shows the task menu, asks for the dimension where the task needs one, and draws the empty screen
 * of the chosen task. The menu loop is steered by menu_key: Enter ends it, and 0 keeps it open
 * after a declined quit, a cancelled question or a finished side activity. Entries 1 to 5 are
 * returned to the caller to run, 7 and 8 are carried out inside the loop, and 6 returns only with
 * a chosen file. The selected entry is kept in the global TaskKind, which the caller reads
 * afterwards.
 */
#include "frame/task_menu.h"

#include <array>

#include "config/config_dialogs.h"
#include "config/directories.h"
#include "files/data_files.h"
#include "files/file_chooser.h"
#include "forms/form_editor.h"
#include "platform/cp437.h"
#include "platform/machine/console.h"
#include "platform/machine/dos.h"
#include "platform/machine/machine.h"
#include "platform/one_based.h"
#include "screen/colours.h"
#include "screen/keyboard.h"
#include "screen/text_screen.h"

using platform::Nth;

namespace frame {

// Handed to the menu as the current selection and not reset between menus, so the last entry is
// selected again on return.
int TaskKind = 1;

namespace {

// The confirmed end: back to the start directory, the cursor shown and the
// text mode of the start.
[[noreturn]] void EndProgram() {
  platform::DosChangeDirectory(config::StartDirectory);
  screen::SetCursorVisible(true);
  platform::ConsoleTextMode(platform::ConsoleStartMode());
  platform::ExitProgram(0);
}

using screen::TextRole;

// clang-format off
constexpr std::array<std::string_view, 8> kTaskMenuTexts = {
    "       Lineare Abhängigkeit von Vektoren       "_cp437,
    "   Komponentenzerlegung nach gegebener Basis   "_cp437,
    "              Schnitt von Geraden              "_cp437,
    "         Schnitt von Gerade und Ebene          "_cp437,
    "              Schnitt von Ebenen               "_cp437,
    "          Grafik - Dateien - einlesen          "_cp437,
    "           Grafik - Datei -  löschen           "_cp437,
    "                Konfiguration                  "_cp437,
};
// clang-format on

// clang-format off
constexpr std::array<std::string_view, 5> kTaskTitles = {
    "Lineare Abhängigkeit"_cp437, "Komponentenzerlegung"_cp437, "Geraden"_cp437,
    "Ebene und Gerade"_cp437,     "Ebenen"_cp437,
};
// clang-format on

using platform::kDoubleHorizontal;
constexpr uint8_t kDimensionColumn = 26;
constexpr uint8_t kDimensionRow = 3;

// Entries 6 to 8 run inside the menu, which stays open afterwards.
void RunSideActivity(int entry, TaskMenuResult& result) {
  switch (entry) {
    case 6: {  // a chosen picture file ends the menu; the task loop shows it
      const files::ChosenFile chosen = files::ChooseFile(files::ChooserKind::PictureFiles);
      result.picture_file_name = chosen.name;
      // The caller has set the key to 0, so a cancelled choice leaves the menu open.
      if (!chosen.cancelled) result.menu_key = screen::keys::Enter;
      break;
    }
    case 7: files::DeleteChosenFile(files::ChooserKind::DeletePictureFile); break;
    case 8: config::RunConfiguration(); break;
    default: break;
  }
}

void DrawObjectDivider(uint8_t dimension) {
  // Each component takes two rows, so the lower line moves with the dimension: row 12 for 2 and
  // row 14 for 3.
  const auto bottom = static_cast<uint8_t>(2 * dimension + 8);
  for (int column = 1; column <= 80; ++column) {
    screen::PutCell(static_cast<uint8_t>(column), 3, kDoubleHorizontal);
    screen::PutCell(static_cast<uint8_t>(column), bottom, kDoubleHorizontal);
  }
  // The tees replace cells of the horizontal lines and therefore have to be drawn after them.
  screen::PutCell(39, 3, platform::kDoubleTeeDown);
  for (int row = 4; row < bottom; ++row) screen::PutCell(39, static_cast<uint8_t>(row), platform::kDoubleVertical);
  screen::PutCell(39, bottom, platform::kDoubleTeeUp);
}

}  // namespace

screen::MenuEntries FillTaskMenuEntries() {
  screen::MenuEntries entries;
  for (const std::string_view text : kTaskMenuTexts) entries.Add(text);
  return entries;
}

TaskMenuResult RunTaskMenu() {
  TaskMenuResult result;
  screen::DrawMainFrame(5, 22, 24, true);
  screen::PushAttribute(screen::Colour(TextRole::HintColour2));
  screen::WriteAt(2, 25, "Abbruch mit ESC"_cp437);
  screen::PopColour();
  screen::DrawTitleBar("VEKRAUM");
  // Stays in force for entries 4 and 5, which do not ask for a dimension and run in space.
  result.dimension = 3;
  screen::PushAttribute(screen::Colour(TextRole::InfoColour));
  screen::WriteAt(31, 5, "  Aufgabenarten  "_cp437);
  screen::PopColour();
  const screen::MenuEntries entries = FillTaskMenuEntries();
  bool first_time = true;
  do {
    result.menu_key = screen::SelectFromMenu(TaskKind, entries, kTaskMenuFirstRow, first_time);
    if (result.menu_key == screen::keys::Esc) {
      if (screen::AskQuit()) EndProgram();
      // With 0, AskDimension returns at once and the loop condition shows the menu again.
      result.menu_key = 0;
    }
    first_time = false;
    if (TaskKind >= 1 && TaskKind <= 3) AskDimension(result.dimension, result.menu_key);
    if (result.menu_key == screen::keys::Enter && TaskKind > 5) {
      // Drops the Enter that selected the entry, since it would otherwise end the menu after every
      // side activity.
      result.menu_key = 0;
      RunSideActivity(TaskKind, result);
    }
  } while (result.menu_key != screen::keys::Enter);
  return result;
}

// Changes menu_key to Enter once a dimension is accepted, or to 0 on Esc, which returns to the
// menu with `dimension` untouched.
void AskDimension(uint8_t& dimension, screen::KeyCode& menu_key) {
  if (menu_key == 0 || menu_key == screen::keys::Esc) return;
  uint8_t held = 3;
  screen::WriteAt(kDimensionColumn, kDimensionRow, "Dimension des Vektorraums : "_cp437);
  for (;;) {
    const screen::KeyCode key = screen::GetKey(true);
    if (key == screen::keys::Esc) {
      menu_key = 0;
      screen::WriteAt(kDimensionColumn, kDimensionRow, screen::RepeatChar(' ', 40));
      return;
    }
    // A key below '0', such as Enter, leaves `held` as it is, so pressing Enter straight away
    // accepts 3. The key '2' gives 50 - 48 = 2, while '7' gives 7, which only beeps.
    if (key >= '0') held = static_cast<uint8_t>(key - '0');
    if (held == 2 || held == 3) {
      const char digit = static_cast<char>('0' + held);
      screen::WriteText(std::string_view(&digit, 1));
      menu_key = screen::keys::Enter;
      dimension = held;
      return;
    }
    screen::Beep(screen::kKeyBeepHz);
  }
}

void DrawTaskScreen(int task_kind, uint8_t dimension) {
  // Keeps the title lookup within its five entries.
  if (task_kind < 1 || task_kind > 5) return;
  screen::ClearWindow();
  screen::DrawTitleBar(Nth(kTaskTitles, task_kind));
  screen::PushAttribute(screen::Colour(TextRole::FrameColour));
  screen::PutCell(1, 1, kDoubleHorizontal);
  screen::PutCell(80, 1, kDoubleHorizontal);
  // From kind 3 on the form has two objects side by side, which the divider separates.
  if (task_kind >= 3) DrawObjectDivider(dimension);
  screen::DrawSeparator(23);
  screen::PopColour();
  forms::DrawEditHelpLine();
}

}  // namespace frame
