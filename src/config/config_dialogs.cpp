/*
 * Drives the configuration menu and holds the two editors for decimal input. The menu loop turns
 * each choice into a call through a table of function pointers, and the dialogs share one
 * `changed` flag that decides, once the menu is left, whether saving is offered. Both editors let
 * the line input accept digits only, convert the text themselves, and beep and ask again when the
 * number cannot be used. An emptied field is a valid way out of either editor.
 */
#include "config/config_dialogs.h"

#include <array>
#include <charconv>
#include <limits>
#include <string>
#include <string_view>

#include "config/config_file.h"
#include "config/dialog_screen.h"
#include "platform/cp437.h"
#include "platform/one_based.h"
#include "screen/colours.h"
#include "screen/menus.h"
#include "screen/text_screen.h"

using platform::Nth;

namespace config {
namespace {

using screen::CharSet;
using screen::KeyCode;
namespace keys = screen::keys;

using Dialog = void (*)(bool& changed);

struct ConfigEntry {
  std::string_view text;
  Dialog dialog;
};

// The position in this table is the menu choice, counted from 1, so reordering the rows moves text
// and dialog together.
const std::array<ConfigEntry, 8> kConfigEntries = {{
    {"         Text -  Farben         "_cp437, TextColoursDialog},
    {"        Grafik -  Farben        "_cp437, GraphicsColoursDialog},
    {"        Drucker - Nummer        "_cp437, PrinterNumberDialog},
    {"         Drucker -  Typ         "_cp437, PrinterTypeDialog},
    {"      Druck - Steuerzeichen     "_cp437, ControlCodesDialog},
    {"     Linke Ränder  für Druck    "_cp437, LeftMarginDialog},
    {"       Druck - Zeichensatz      "_cp437, PrinterCharsDialog},
    {"   Grafik-Cursor-Blinkfrequenz  "_cp437, BlinkRateDialog},
}};

constexpr uint8_t kConfigMenuFirstRow = 4;
constexpr uint8_t kSaveQuestionRow = 20;
// Five digits are enough for 65535 but also allow 99999, so BlinkRateDialog still has to check the
// range.
constexpr int kBlinkCountDigits = 5;

constexpr CharSet Digits() {
  CharSet digits;
  digits.AddRange('0', '9');
  return digits;
}

constexpr CharSet kDigits = Digits();
// Every key with which a byte field can be left: the moves of the dialogs,
// Enter, Esc and F1.
constexpr CharSet kByteExitKeys{keys::Home, keys::PgDn, keys::Up,  keys::Tab, keys::ShiftTab, keys::Enter,
                                keys::PgUp, keys::Down, keys::End, keys::Esc, keys::F1};
constexpr CharSet kEnterOrEsc{keys::Enter, keys::Esc};

// The decimal number of an all-digit text, if it fits in `limit`.
bool ParseDecimal(const std::string& text, unsigned limit, unsigned& value) {
  // Empty text, a stray character and a number too large for `unsigned` all fail. `value` may be
  // overwritten even when the result is false: 70000 with a limit of 65535 is stored and then
  // refused.
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end && value <= limit;
}

}  // namespace

KeyCode ConfigMenu(int& choice) {
  DrawDialogScreen("Anpassung an eigene Gerätekonfiguration"_cp437, 21, 22, kChooseLegend);
  screen::MenuEntries entries;
  for (const ConfigEntry& entry : kConfigEntries) entries.Add(entry.text);
  screen::PushAttribute(screen::Colour(screen::TextRole::StandardColour));
  const KeyCode key = screen::SelectFromMenu(choice, entries, kConfigMenuFirstRow, true);
  screen::PopColour();
  // 0 is no valid table position, so a caller must test for Esc before using `choice`, as
  // RunConfiguration does.
  if (key == keys::Esc) choice = 0;
  return key;
}

void RunConfiguration() {
  screen::SaveTextScreen();
  bool changed = false;
  // `choice` lives across the rounds, so the menu reopens on the entry used last.
  int choice = 1;
  while (ConfigMenu(choice) != keys::Esc) Nth(kConfigEntries, choice).dialog(changed);
  // Answering no skips only the file; the settings already changed stay in force in memory.
  if (changed && screen::AskYesNo(" Änderungen auf Datenträger speichern (J/N) "_cp437, kSaveQuestionRow)) {
    SaveConfiguration();
  }
  screen::RestoreTextScreen();
}

KeyCode EditByteValue(uint8_t& value, uint8_t column, uint8_t row, int width) {
  std::string text = value == kNoByteValue ? std::string() : DecimalText(value);
  for (;;) {
    const KeyCode key =
        screen::EditLine(text, static_cast<int>(text.size()), column, row, width, width, false, kDigits, kByteExitKeys);
    if (text.empty()) {
      value = kNoByteValue;
      return key;
    }
    unsigned number = 0;
    // 300 is stored as 44. 255 and 511 both leave 255, which would read as the empty field, and
    // are therefore refused.
    if (ParseDecimal(text, std::numeric_limits<unsigned>::max(), number) && number % 256 != kNoByteValue) {
      value = static_cast<uint8_t>(number % 256);
      return key;
    }
    screen::Beep(screen::kKeyBeepHz);
  }
}

void BlinkRateDialog(bool& changed) {
  DrawDialogScreen("Blinkfrequenz für Grafik-Cursor ändern"_cp437, 22, 23,
                   "Wert ggf. ändern                 Bestätigen <CR>                 Abbruch <Esc>"_cp437);
  WriteStandardCentred("Die angegebene Zahl bedeutet die Anzahl von Durchläufen der Warteschleife"_cp437, 9);
  WriteStandardCentred("Größere Werte ergeben langsameres Blinken,  kleinere  schnelleres Blinken"_cp437, 11);
  const uint16_t start = screen::BlinkCount;
  std::string text = DecimalText(start);
  screen::PushAttribute(screen::Colour(screen::TextRole::EditColour));
  for (;;) {
    const KeyCode key = screen::EditLine(text, static_cast<int>(text.size()), 38, 14, kBlinkCountDigits,
                                         kBlinkCountDigits, false, kDigits, kEnterOrEsc);
    // Both exits leave the blink count as it was.
    if (key == keys::Esc || text.empty()) break;
    // A count of 0 would never poll the keyboard, so the cursor would blink
    // for ever; counts must fit the 16-bit setting.
    unsigned count = 0;
    if (ParseDecimal(text, std::numeric_limits<uint16_t>::max(), count) && count > 0) {
      screen::BlinkCount = static_cast<uint16_t>(count);
      break;
    }
    screen::Beep(screen::kKeyBeepHz);
  }
  screen::PopColour();
  // Compared with the starting value, so confirming the same number does not lead to the save
  // question.
  if (screen::BlinkCount != start) changed = true;
}

}  // namespace config
