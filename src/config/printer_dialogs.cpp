// The printer dialogs: port, type, control codes, left margin and the
// character table.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "config/config_dialogs.h"
#include "config/dialog_screen.h"
#include "config/settings.h"
#include "platform/cp437.h"
#include "platform/machine/console.h"
#include "platform/machine/timer.h"
#include "platform/one_based.h"
#include "screen/colours.h"
#include "screen/menus.h"
#include "screen/text_screen.h"

using platform::Nth;

namespace config {
namespace {

using screen::KeyCode;
using screen::TextRole;
namespace keys = screen::keys;

constexpr uint8_t kChoiceFirstRow = 9;

// Runs a choice among `texts` for `setting` (0-based); true when it changed.
template <class Setting, size_t N>
bool ChooseSetting(std::string_view title, const std::array<std::string_view, N>& texts, Setting& setting) {
  DrawDialogScreen(title, 21, 22, kChooseLegend);
  screen::MenuEntries entries;
  for (const std::string_view text : texts) entries.Add(text);
  // SelectFromMenu counts from 1, the setting from 0. The min keeps a setting beyond the texts on
  // the last entry: with three texts a stored 7 gives min(7, 2) + 1 = 3, and Enter then stores 2.
  int selected = static_cast<int>(std::min<size_t>(setting, N - 1)) + 1;
  screen::PushAttribute(screen::Colour(TextRole::StandardColour));
  const KeyCode key = screen::SelectFromMenu(selected, entries, kChoiceFirstRow, true);
  screen::PopColour();
  const auto chosen = static_cast<Setting>(selected - 1);
  if (key != keys::Enter || chosen == setting) return false;
  setting = chosen;
  return true;
}

// ---- Control codes ----

constexpr int kCodeBytes = static_cast<int>(kMaxControlCodeLength);
// Entries count from 1 here and are read through Nth. Only 9 to 12 are drawn and can be reached by
// the keys, though the tables hold all 14.
constexpr int kFirstShownCode = 9;  // "Kleiner Zeichenabstand"
constexpr int kLastShownCode = 12;  // "Unidirektionaler Druck"
constexpr uint8_t kDotsEndColumn = 40;

constexpr std::array<std::string_view, kControlCodeCount> kControlCodeLabels = {
    "Fettdruck"_cp437,
    "Normale Druckstärke"_cp437,
    "Exponent"_cp437,
    "Index"_cp437,
    "Exponent rücksetzen"_cp437,
    "Index rücksetzen"_cp437,
    "Halbe Zeichenhöhe"_cp437,
    "Normale Zeichenhöhe"_cp437,
    "Kleiner Zeichenabstand"_cp437,
    "Normaler Zeichenabstand"_cp437,
    "Bidirektionaler Druck"_cp437,
    "Unidirektionaler Druck"_cp437,
    "Zeilenabstand 1/6 Zoll"_cp437,
    "Zeilenabstand 1/9 Zoll"_cp437,
};

using CodeBytes = std::array<uint8_t, kCodeBytes>;
using CodeTable = std::array<CodeBytes, kControlCodeCount>;

// Positions past the end of the code hold kNoByteValue, which is drawn as an empty field. A code
// longer than kCodeBytes is cut, and a code byte equal to kNoByteValue can't be told from an empty
// field.
CodeBytes SplitCode(const std::string& code) {
  CodeBytes bytes;
  bytes.fill(kNoByteValue);
  for (size_t i = 0; i < code.size() && i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(code[i]);
  return bytes;
}

// The code up to its first empty byte.
std::string JoinCode(const CodeBytes& bytes) {
  std::string code;
  for (const uint8_t byte : bytes) {
    // What follows a gap is dropped: the fields 27, empty, 65 join to the single byte 27.
    if (byte == kNoByteValue) break;
    code += static_cast<char>(byte);
  }
  return code;
}

uint8_t CodeRow(int entry) { return static_cast<uint8_t>(entry + 1); }
// Bytes 1 to 7 start at columns 39, 45 and so on up to 75. A field is five columns wide and its
// number begins one column in, where ControlCodesDialog also places the editor.
uint8_t FieldColumn(int byte) { return static_cast<uint8_t>(6 * byte + 33); }

// Draws in whatever attribute is current, so callers push the edit colour first. The five blanks
// come before the number because a shorter one would leave old digits behind, as 7 written over
// 255 would.
void DrawCodeField(const CodeTable& table, int entry, int byte) {
  const uint8_t value = Nth(Nth(table, entry), byte);
  screen::WriteAt(FieldColumn(byte), CodeRow(entry), screen::RepeatChar(' ', 5));
  if (value != kNoByteValue)
    screen::WriteAt(static_cast<uint8_t>(FieldColumn(byte) + 1), CodeRow(entry), DecimalText(value));
}

void DrawCodeEntry(const CodeTable& table, int entry) {
  const std::string_view label = Nth(kControlCodeLabels, entry);
  // Label and dots together fill 39 characters, columns 2 to 40, whatever the label's length.
  WriteStandardAt(2, CodeRow(entry),
                  std::string(label) + screen::RepeatChar('.', kDotsEndColumn - 1 - static_cast<int>(label.size())));
  screen::PushAttribute(screen::Colour(TextRole::EditColour));
  for (int byte = 1; byte <= kCodeBytes; ++byte) DrawCodeField(table, entry, byte);
  screen::PopColour();
}

// Moves between the bytes and entries of the dialog; keys without a move leave them.
void MoveInCodes(KeyCode key, int& entry, int& byte) {
  // Moves stop at the edges and don't wrap: Tab on byte 7 stays there, and Down on entry 12 too.
  // Enter and Esc fall to the default, as the loop in ControlCodesDialog tests them itself.
  switch (key) {
    case keys::Tab: byte = std::min(byte + 1, kCodeBytes); break;
    case keys::ShiftTab: byte = std::max(byte - 1, 1); break;
    case keys::Up: entry = std::max(entry - 1, kFirstShownCode); break;
    case keys::Down: entry = std::min(entry + 1, kLastShownCode); break;
    case keys::Home:
    case keys::PgUp: entry = kFirstShownCode; break;
    case keys::End:
    case keys::PgDn: entry = kLastShownCode; break;
    default: break;
  }
}

// ---- Printer character table ----

constexpr uint8_t kListLeft = 25, kListTop = 3, kListRight = 55, kListBottom = 23;
constexpr uint8_t kCurrentRow = 11;  // the code being edited, in the list window
constexpr uint8_t kLastListRow = 21;
constexpr int kFirstCharCode = 91;
constexpr uint32_t kScrollStepMs = 10;

// PrinterCharsDialog edits the number in place at column 27 of this line, so the length of the
// arrow text and that column must be changed together.
void WriteCharLine(const std::array<uint8_t, 256>& table, int code, uint8_t row) {
  std::string line(1, static_cast<char>(code));
  line += "  -------------------->  ";
  line += DecimalText(table[static_cast<size_t>(code)]);
  line += ' ';
  WriteStandardAt(1, row, line);
}

// Shows eleven codes on every second row, current - 5 on row 1 up to current + 5 on row 21. The
// table is indexed without a check, so current must lie between 5 and 250; MoveInCharList redraws
// only with 37 to 249, which shows codes 32 to 254.
void DrawCharList(const std::array<uint8_t, 256>& table, int current) {
  screen::PushAttribute(screen::Colour(TextRole::StandardColour));
  screen::ClearWindow();
  screen::PopColour();
  for (int k = -5; k <= 5; ++k) WriteCharLine(table, current + k, static_cast<uint8_t>(kCurrentRow + 2 * k));
}

// Two rows at a time, deleted or inserted at the top of the list window.
void ScrollCharList(bool up) {
  // A move by one code is two rows, because the codes stand on every second row. The pause falls
  // between the two steps, so the scroll is seen as a movement.
  for (int step = 0; step < 2; ++step) {
    if (step > 0) platform::Delay(kScrollStepMs);
    screen::MoveCursor(1, 1);
    if (up) {
      platform::ConsoleDeleteLine(screen::Colour(TextRole::StandardColour));
    } else {
      platform::ConsoleInsertLine(screen::Colour(TextRole::StandardColour));
    }
  }
}

// Keeps current within 32 to 254. For a single step the list is scrolled first and then only the
// row that came free is written, still counted from the old current.
void MoveInCharList(KeyCode key, const std::array<uint8_t, 256>& table, int& current) {
  switch (key) {
    case keys::Down:
      if (current >= 254) return;
      ScrollCharList(true);
      // Down from 91 makes 92 the middle, so the bottom row needs 92 + 5 = 97, which is the old
      // current + 6. Past 248 that would go beyond 254, and the row stays blank.
      if (current <= 248) WriteCharLine(table, current + 6, kLastListRow);
      ++current;
      return;
    case keys::Up:
      if (current <= 32) return;
      ScrollCharList(false);
      // Up from 38 brings 38 - 6 = 32 to the top row. From 37 on there is no lower code to list,
      // and the row stays blank.
      if (current > 37) WriteCharLine(table, current - 6, 1);
      --current;
      return;
    case keys::PgDn: current = std::min(current + 11, 249); return DrawCharList(table, current);
    case keys::PgUp: current = std::max(current - 11, 37); return DrawCharList(table, current);
    default: return;
  }
}

}  // namespace

// Like the other dialogs here, this one sets `changed` but doesn't clear it, so one flag can be
// passed through several dialogs.
void PrinterNumberDialog(bool& changed) {
  // clang-format off
  constexpr std::array<std::string_view, 3> kTexts = {
      "     Drucker - Nummer 1    "_cp437, "     Drucker - Nummer 2    "_cp437, "     Drucker - Nummer 3    "_cp437};
  if (ChooseSetting("Drucker - Nummer wählen"_cp437, kTexts, PrinterNumber)) changed = true;
}

void PrinterTypeDialog(bool& changed) {
  constexpr std::array<std::string_view, 2> kTexts = {"           Nadel - Drucker           "_cp437,
                                                      "   Tintenstrahl / Laser -  Drucker   "_cp437};
  if (!ChooseSetting("Drucker - Typ wählen"_cp437, kTexts, PrinterType)) return;
  // The codes that printing sends belong to the chosen type.
  SelectActiveControlCodes();
  changed = true;
}

// Edits a split copy of the codes for the current printer type. Esc drops the copy; Enter joins
// the altered entries and stores them.
void ControlCodesDialog(bool& changed) {
  DrawDialogScreen("Text - Steuerzeichen für Drucker ändern  (Angaben in Dezimalwerten !)"_cp437, 22, 23,
                   "Wählen ←↑↓→       Editieren: Del,←,^Y       Bestätigen <CR>      Abbruch <Esc>"_cp437);
  // Must pick the same set as SelectActiveControlCodes: type 1 the second, any other value the
  // first.
  ControlCodeSet& codes = ControlCodes[PrinterType == 1 ? 1 : 0];
  CodeTable table;
  for (size_t entry = 0; entry < table.size(); ++entry) table[entry] = SplitCode(codes[entry]);
  const CodeTable start = table;
  for (int entry = kFirstShownCode; entry <= kLastShownCode; ++entry) DrawCodeEntry(table, entry);

  int entry = kFirstShownCode;
  int byte = 1;
  KeyCode key;
  screen::PushAttribute(screen::Colour(TextRole::EditColour));
  do {
    // The key that ends the input is returned after the value is stored. The redraw must come
    // before MoveInCodes, which changes entry and byte to the next field.
    key = EditByteValue(Nth(Nth(table, entry), byte),
                        static_cast<uint8_t>(FieldColumn(byte) + 1), CodeRow(entry), 3);
    // The field shows what was stored (300 is kept as 44).
    DrawCodeField(table, entry, byte);
    MoveInCodes(key, entry, byte);
  } while (key != keys::Enter && key != keys::Esc);
  screen::PopColour();
  if (key != keys::Enter) return;

  // Splitting and joining can lose bytes, after a gap or beyond kCodeBytes, so only entries whose
  // fields differ from the start are joined again.
  ControlCodeSet edited = codes;
  for (size_t k = 0; k < table.size(); ++k) {
    // An entry left as it was keeps its bytes exactly.
    if (table[k] != start[k]) edited[k] = JoinCode(table[k]);
  }
  // The fields can differ while the codes don't: a 65 typed behind an empty field is dropped by
  // JoinCode. Such input doesn't count as a change.
  if (edited == codes) return;
  codes = edited;
  // ActiveControlCodes is a copy, so without this call it would keep the codes from before the
  // edit.
  SelectActiveControlCodes();
  changed = true;
}

void LeftMarginDialog(bool& changed) {
  constexpr uint8_t kHighest = 60;
  constexpr uint8_t kColumn = 54, kRow = 12;
  constexpr int kWidth = 2;
  DrawDialogScreen("Linken Rand bei Druck ändern  (Angaben in Dezimalwerten !)"_cp437, 22, 23,
                   "Wählen ↑↓      Editieren mit Del,←,^Y       Bestätigen <CR>      Beenden <Esc>"_cp437);
  WriteStandardCentred("Bereich zwischen 0 und 60"_cp437, 20);
  WriteStandardCentred("Bei Bereichsüberschreitung gilt der Anfangswert"_cp437, 21);
  WriteStandardAt(12, kRow, "Linker Rand.............................."_cp437);
  const uint8_t start = LeftMargin;
  uint8_t value = start;
  auto show = [&] {
    const std::string text = value == kNoByteValue ? std::string() : DecimalText(value);
    screen::WriteAt(kColumn, kRow, text + screen::RepeatChar(' ', kWidth - static_cast<int>(text.size())));
  };
  // clang-format on
  KeyCode key;
  screen::PushAttribute(screen::Colour(TextRole::EditColour));
  show();
  do {
    key = EditByteValue(value, kColumn, kRow, kWidth);
    // A value such as 75 is put back to the start value whichever key ended the input. If that key
    // was Enter, the loop still ends, and the comparison below finds nothing to store.
    if (value > kHighest) {
      screen::Beep(screen::kChoiceBeepHz);
      value = start;
      show();
    }
  } while (key != keys::Enter && key != keys::Esc);
  screen::PopColour();
  if (key == keys::Enter && value != start) {
    LeftMargin = value;
    changed = true;
  }
}

void PrinterCharsDialog(bool& changed) {
  DrawDialogScreen("Zeichensatz für Drucker ändern  (Angaben in Dezimalwerten !)"_cp437, 24, 25,
                   "Zeichen wählen ↑↓,PgUp,PgDn  Nummer ggf. ändern  Bestätigen <CR>  Abbruch <Esc>"_cp437);
  WriteStandardAt(1, 13, "Bildschirmzeichen"_cp437);
  WriteStandardAt(63, 12, "Zeichennummer"_cp437);
  WriteStandardAt(63, 14, "für   Drucker"_cp437);
  // Until the window is reset below, coordinates count from the list's corner. Its row 11 is
  // screen row 13, level with the label written at the left.
  screen::SetTextWindow(kListLeft, kListTop, kListRight, kListBottom);
  std::array<uint8_t, 256> table = PrinterCharTable;
  int current = kFirstCharCode;
  DrawCharList(table, current);
  KeyCode key;
  do {
    // Bound anew in each round, since MoveInCharList changes current at the end of the round.
    uint8_t& entry = table[static_cast<size_t>(current)];
    screen::PushAttribute(screen::Colour(TextRole::EditColour));
    screen::WriteAt(26, kCurrentRow, screen::RepeatChar(' ', 5));
    key = EditByteValue(entry, 27, kCurrentRow, 3);
    screen::PopColour();
    // The number goes back to the standard colour before the list scrolls; otherwise the edit
    // colour would move along with the line.
    WriteStandardAt(26, kCurrentRow, " " + DecimalText(entry) + "  ");
    MoveInCharList(key, table, current);
  } while (key != keys::Enter && key != keys::Esc);
  // Done on Enter and Esc alike, so that later output has the full 80 by 25 screen again.
  screen::SetTextWindow(1, 1, 80, 25);
  if (key == keys::Enter && table != PrinterCharTable) {
    PrinterCharTable = table;
    changed = true;
  }
}

}  // namespace config
