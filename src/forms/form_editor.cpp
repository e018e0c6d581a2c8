/*
 * Draws an input form of one or two objects, lets the user move through its fields and returns the
 * key that ended it. Control nests in three loops: the form picks an object, the object picks a
 * vector or scalar field, and the vector loop picks a component; each passes on the keys it can't
 * handle. Leaving an object at either end becomes kPastLastField or kBeforeFirstField, which also
 * tells the next object at which end to start. Edited numbers go straight into the caller's
 * vectors, and the texts beside them hold what the fields show. BindFormFrame has to run before
 * any of this, as dimension and positions come from there.
 */
#include "forms/form_editor.h"

#include <array>
#include <string>

#include "exact/number_text.h"
#include "forms/field_input.h"
#include "forms/form_clicks.h"
#include "platform/cp437.h"
#include "platform/one_based.h"
#include "screen/colours.h"
#include "screen/menus.h"
#include "screen/text_screen.h"
#include "screen/windows.h"

using platform::Nth;

namespace forms {
namespace {

using screen::CharSet;
using screen::KeyCode;
using screen::TextRole;
namespace keys = screen::keys;

constexpr int kFieldWidth = 7;
// Longer than the visible width: a field keeps up to 24 characters for editing but shows 7 when
// drawn.
constexpr size_t kMaxFieldText = 24;
using platform::kSingleVertical;

using FieldTexts = std::array<std::string, exact::kVectorSize>;
using BlockTexts = std::array<FieldTexts, exact::kBlockSize>;

// The key sets of vector fields, vectors and scalar fields; "F" joins them
// when the form offers switching its kind.
struct KeySets {
  // F1 ends a single field but is absent from vector_exit, so EditVector shows the help itself and
  // carries on in the same component. The same goes for the four keys that change the component.
  CharSet field_exit{keys::Home,  keys::PgDn, keys::Up,   keys::Tab, keys::ShiftTab,
                     keys::Enter, keys::PgUp, keys::Down, keys::End, keys::Esc,
                     keys::F3,    'L',        'l',        keys::F1};
  CharSet vector_exit{keys::Home, keys::Tab, keys::ShiftTab, keys::Enter, keys::End, keys::Esc, keys::F3, 'L', 'l'};
  // A scalar row has no inner loop, so F1 has to reach EditScalarRow; the arrow and page keys are
  // left out because its fields have no components.
  CharSet scalar_exit{keys::Home, keys::Tab, keys::ShiftTab, keys::Enter, keys::End, keys::Esc, keys::F3,
                      'L',        'l',       keys::F1};
  CharSet form_exit;
  bool offers_forms = false;  // "F" switches the form
};

// Every letter the form ends on ("F", and "K" in the dependence task) reaches
// the form from any field, in either case.
KeySets MakeKeySets(const CharSet& form_exit_keys) {
  KeySets sets;
  sets.form_exit = form_exit_keys;
  sets.offers_forms = form_exit_keys.Contains('F');
  // Only letters are copied. Another key in form_exit_keys ends the form only if the sets above
  // already hold it.
  for (uint8_t letter = 'A'; letter <= 'Z'; ++letter) {
    if (!form_exit_keys.Contains(letter)) continue;
    for (CharSet* set : {&sets.field_exit, &sets.vector_exit, &sets.scalar_exit}) {
      set->Add(letter);
      // Adding 32 gives the lower-case letter, 'F' (70) to 'f' (102).
      set->Add(static_cast<uint8_t>(letter + 32));
    }
  }
  return sets;
}

// Pointers and not copies, so a dimension changed after binding counts at the next call. They stay
// null until BindFormFrame sets them.
const uint8_t* bound_dimension = nullptr;
const FormLayout* bound_layout = nullptr;

int Dimension() { return *bound_dimension; }
const FormLayout& Layout() { return *bound_layout; }

// Components stand on every second row: with a top row of 8, component 3 is on row 12.
uint8_t ComponentRow(int component) { return static_cast<uint8_t>(Layout().VectorTopRow + 2 * (component - 1)); }

uint8_t VectorColumn(int object, int j) {
  return Nth(object == 1 ? Layout().VectorColumn1 : Layout().VectorColumn2, j);
}

uint8_t FieldColumn(int object, int i) { return Nth(object == 1 ? Layout().FieldColumn1 : Layout().FieldColumn2, i); }

// Both objects share this table. Its five entries must cover the Dimension() + 1 fields of a
// scalar row, which limits the dimension to 4 there.
uint8_t FieldRow(int i) { return Nth(Layout().FieldRow, i); }

// Clears the whole array first, also past `count`, so no old text survives. Values that are all
// zero leave the fields blank instead of showing zeros; if one differs from zero, the zeros beside
// it are written too.
void FillFieldTexts(exact::Vector& values, FieldTexts& texts, int count, bool show_values) {
  for (std::string& text : texts) text.clear();
  if (!show_values || exact::AllZero(values, count)) return;
  for (int i = 0; i < count; ++i) {
    texts[static_cast<size_t>(i)] = exact::FormatNumber(values[static_cast<size_t>(i)]).substr(0, kMaxFieldText);
  }
}

// Pads to the full width so that a short text wipes out a longer one: "3/4" is followed by four
// blanks.
void WriteFieldText(const std::string& text, uint8_t column, uint8_t row) {
  const std::string visible = text.substr(0, kFieldWidth);
  screen::WriteAt(column, row, visible + screen::RepeatChar(' ', kFieldWidth - static_cast<int>(visible.size())));
}

void DrawVector(const FieldTexts& texts, uint8_t bar_column) {
  screen::PushAttribute(screen::Colour(TextRole::EditColour));
  for (int i = 1; i <= Dimension(); ++i) WriteFieldText(Nth(texts, i), bar_column + 1, ComponentRow(i));
  screen::PopColour();
  // The bars also cover the blank rows between components: dimension 3 gives five rows. The right
  // bar is 8 columns on, just past the 7 cells of the field.
  for (int row = Layout().VectorTopRow; row <= Layout().VectorTopRow + 2 * Dimension() - 2; ++row) {
    screen::PutCell(bar_column, static_cast<uint8_t>(row), kSingleVertical);
    screen::PutCell(static_cast<uint8_t>(bar_column + 8), static_cast<uint8_t>(row), kSingleVertical);
  }
}

void DrawScalarRow(const FieldTexts& texts, int object) {
  screen::PushAttribute(screen::Colour(TextRole::EditColour));
  for (int i = 1; i <= Dimension() + 1; ++i) WriteFieldText(Nth(texts, i), FieldColumn(object, i), FieldRow(i));
  screen::PopColour();
}

// One object of the form: a group of vectors or a row of scalar fields.
struct FormObject {
  // Exactly one of `block` and `row` is set, and `row` decides which kind the object is. Both
  // point to the caller's numbers; no copy is kept from which an edit could be undone.
  int number;                           // 1 left, 2 right
  exact::VectorBlock* block = nullptr;  // a vector group, or
  exact::Vector* row = nullptr;         // a scalar row
  int m = 0;
  // Indexed by vector, then component; a scalar row uses texts[0] alone.
  BlockTexts texts;

  void Fill(bool show_values) {
    if (row != nullptr) return FillFieldTexts(*row, texts[0], Dimension() + 1, show_values);
    for (int j = 0; j < m; ++j)
      FillFieldTexts((*block)[static_cast<size_t>(j)], texts[static_cast<size_t>(j)], Dimension(), show_values);
  }
  // Describes the object to the click translation, which counts fields in the order Tab visits
  // them.
  FormPart Part() const { return FormPart{number, row != nullptr, m}; }
  void Draw() const {
    if (row != nullptr) return DrawScalarRow(texts[0], number);
    for (int j = 1; j <= m; ++j) DrawVector(Nth(texts, j), VectorColumn(number, j));
  }
};

// Edits one vector until a key leaves it. `component` belongs to the caller and is kept, so Tab
// from component 2 lands on component 2 of the next vector.
KeyCode EditVector(exact::Vector& values, FieldTexts& texts, uint8_t bar_column, int& component, const KeySets& sets) {
  const int n = Dimension();
  KeyCode key;
  do {
    key = EditNumberField(Nth(texts, component), Nth(values, component), static_cast<uint8_t>(bar_column + 1),
                          ComponentRow(component), kFieldWidth, sets.field_exit);
    if (key == keys::Up) {
      // Up and Down wrap around: with n = 3, Up on component 1 goes to 3.
      component = component == 1 ? n : component - 1;
    } else if (key == keys::Down) {
      component = component == n ? 1 : component + 1;
    } else if (key == keys::PgUp) {
      component = 1;
    } else if (key == keys::PgDn) {
      component = n;
    } else if (key == keys::F1) {
      ShowEditHelp(sets.offers_forms);
    }
  } while (!sets.vector_exit.Contains(key));
  // Upper case lets the group find 'f' in a form_exit that lists only 'F'.
  return screen::UpCase(key);
}

// Home and End count as well, since their target may lie in the other object. A key that ended a
// field but is not accepted here, such as F3 in a form without it, just opens the same field
// again.
bool EndsObject(KeyCode key, const KeySets& sets) {
  return sets.form_exit.Contains(key) || key == keys::Home || key == kPastLastField || key == kBeforeFirstField ||
         key == keys::End;
}

KeyCode EditVectorGroup(FormObject& object, int& component, KeyCode start, const KeySets& sets) {
  // `start` tells the direction of entry: coming forward begins at the first vector, coming
  // backward at the last.
  int j = start == kPastLastField ? 1 : object.m;
  KeyCode key;
  do {
    key = EditVector(Nth(*object.block, j), Nth(object.texts, j), VectorColumn(object.number, j), component, sets);
    if (key == keys::Tab) {
      // At the edge the key is replaced by a code, which EndsObject accepts; a plain Tab would
      // keep the loop running.
      if (j == object.m) {
        key = kPastLastField;
      } else {
        ++j;
      }
    } else if (key == keys::ShiftTab) {
      if (j == 1) {
        key = kBeforeFirstField;
      } else {
        --j;
      }
    }
  } while (!EndsObject(key, sets));
  return key;
}

// Works like EditVectorGroup with single fields in place of vectors: dimension 3 gives four
// fields, entered at 1 or 4 depending on `start`.
KeyCode EditScalarRow(FormObject& object, KeyCode start, const KeySets& sets) {
  const int last = Dimension() + 1;
  int i = start == kPastLastField ? 1 : last;
  KeyCode key;
  do {
    key = EditNumberField(Nth(object.texts[0], i), Nth(*object.row, i), FieldColumn(object.number, i), FieldRow(i),
                          kFieldWidth, sets.scalar_exit);
    if (key == keys::Tab) {
      if (i == last) {
        key = kPastLastField;
      } else {
        ++i;
      }
    } else if (key == keys::ShiftTab) {
      if (i == 1) {
        key = kBeforeFirstField;
      } else {
        --i;
      }
    } else if (key == keys::F1) {
      ShowEditHelp(sets.offers_forms);
    }
  } while (!EndsObject(key, sets));
  return screen::UpCase(key);
}

KeyCode EditObject(FormObject& object, int& component, KeyCode start, const KeySets& sets) {
  return object.row != nullptr ? EditScalarRow(object, start, sets) : EditVectorGroup(object, component, start, sets);
}

// Makes the form circular: Tab past the last field of the second object activates the first one
// with kPastLastField, hence at its first field. Keys not named here leave both variables alone.
void SwitchFormPart(KeyCode key, KeyCode& start, bool& first_active) {
  if (key == kPastLastField || key == kBeforeFirstField) {
    first_active = !first_active;
    start = key;
  } else if (key == keys::Home) {
    first_active = true;
    start = kPastLastField;
  } else if (key == keys::End) {
    first_active = false;
    start = kBeforeFirstField;
  }
}

KeyCode RunTwoObjectForm(FormObject& first, FormObject& second, bool show_values, const CharSet& form_exit_keys) {
  const KeySets sets = MakeKeySets(form_exit_keys);
  first.Fill(show_values);
  second.Fill(show_values);
  first.Draw();
  second.Draw();
  // The parts must be in Tab order, as a click is turned into that many Tabs: from the first left
  // vector to the first right one takes two if the left object has two vectors.
  const screen::ClickKeysScope clicks(FormClicks({first.Part(), second.Part()}, 2));
  bool first_active = true;
  KeyCode start = kPastLastField;
  int component = 1;
  KeyCode key;
  do {
    key = EditObject(first_active ? first : second, component, start, sets);
    SwitchFormPart(key, start, first_active);
  } while (!sets.form_exit.Contains(key));
  // Rebuilds the texts from the numbers even if the form began blank; only Enter puts them on the
  // screen.
  first.Fill(true);
  second.Fill(true);
  if (key == keys::Enter) {
    first.Draw();
    second.Draw();
  }
  return screen::UpCase(key);
}

}  // namespace

// Must match DrawVector and EditVector, where a field starts one column right of its bar;
// otherwise clicks miss the fields. `component` is ignored for a scalar row.
FieldCell FormFieldCell(const FormPart& part, int index, int component) {
  if (part.scalar_row) return FieldCell{FieldColumn(part.number, index), FieldRow(index)};
  return FieldCell{static_cast<uint8_t>(VectorColumn(part.number, index) + 1), ComponentRow(component)};
}

int FormDimension() { return Dimension(); }

int FormFieldWidth() { return kFieldWidth; }

// Stores the addresses, so neither argument may be a temporary.
void BindFormFrame(const uint8_t& dimension, const FormLayout& layout) {
  bound_dimension = &dimension;
  bound_layout = &layout;
}

KeyCode EditVectorForm(exact::VectorBlock& values, int m, int& component, bool show_values,
                       const CharSet& form_exit_keys) {
  const KeySets sets = MakeKeySets(form_exit_keys);
  FormObject object{1, &values, nullptr, m, {}};
  object.Fill(show_values);
  object.Draw();
  // The second part is only a filler; the count of 1 keeps it out.
  const screen::ClickKeysScope clicks(FormClicks({object.Part(), {}}, 1));
  KeyCode start = kPastLastField;
  component = 1;  // every pass through the form starts on its first field
  KeyCode key;
  do {
    key = EditVectorGroup(object, component, start, sets);
    // One object only: moving past either end comes back in at the other.
    if (key == kPastLastField || key == keys::Home) start = kPastLastField;
    // If the loop repeats, the key was one of these four, so `start` is always set anew.
    if (key == kBeforeFirstField || key == keys::End) start = kBeforeFirstField;
  } while (!sets.form_exit.Contains(key));
  // Unlike the form with two objects, this one is redrawn whatever key ended it.
  object.Fill(true);
  object.Draw();
  return screen::UpCase(key);
}

KeyCode EditTwoVectorForms(exact::VectorBlock& values1, exact::VectorBlock& values2, int m1, int m2, bool show_values,
                           const CharSet& form_exit_keys) {
  // The numbers 1 and 2 select the left and right column tables of the layout.
  FormObject first{1, &values1, nullptr, m1, {}};
  FormObject second{2, &values2, nullptr, m2, {}};
  return RunTwoObjectForm(first, second, show_values, form_exit_keys);
}

KeyCode EditTwoScalarRows(exact::Vector& values1, exact::Vector& values2, bool show_values,
                          const CharSet& form_exit_keys) {
  // The count of 0 is not used for drawing or editing here; a scalar row takes its length from the
  // dimension.
  FormObject first{1, nullptr, &values1, 0, {}};
  FormObject second{2, nullptr, &values2, 0, {}};
  return RunTwoObjectForm(first, second, show_values, form_exit_keys);
}

KeyCode EditScalarRowAndVectorForm(exact::Vector& values1, exact::VectorBlock& values2, bool show_values,
                                   const CharSet& form_exit_keys) {
  FormObject first{1, nullptr, &values1, 0, {}};
  // The count is fixed at 2, so further vectors in `values2` are neither shown nor changed.
  FormObject second{2, &values2, nullptr, 2, {}};
  return RunTwoObjectForm(first, second, show_values, form_exit_keys);
}

namespace {

// The forms "F" switches between, in a box beside the help window.
void ShowFormsHelp() {
  screen::OpenWindow(50, 2, 78, 13);
  if (!screen::LastWindowOpened()) return;
  // One row taller than the opened area at both ends, so that row 1 lies just above it and takes
  // the title.
  screen::SetTextWindow(50, 1, 78, 14);
  screen::WriteCentred(" Formen "_cp437, 1);
  constexpr std::array<std::string_view, 9> kFormLines = {
      "Mit <F> wechselt die Form:"_cp437,
      ""_cp437,
      "  Vektorform"_cp437,
      "  Koordinatenform *"_cp437,
      "  Normalenform    *"_cp437,
      "  Zweipunkteform: Gerade"_cp437,
      "    durch zwei Punkte"_cp437,
      "  Dreipunkteform: Ebene"_cp437,
      "    durch drei Punkte"_cp437,
  };
  for (size_t k = 0; k < kFormLines.size(); ++k) screen::WriteAt(2, static_cast<uint8_t>(3 + k), kFormLines[k]);
  screen::WriteAt(2, 13, "* nicht für Geraden im Raum"_cp437);
}

}  // namespace

void ShowEditHelp(bool offers_forms) {
  screen::PushAttribute(screen::Colour(TextRole::HelpWindowColour));
  screen::OpenWindow(2, 2, 46, 23);
  if (!screen::LastWindowOpened()) {
    // Without memory for the window the form stays as it is.
    screen::CloseWindow();
    // The colour was pushed before the window was opened, so this early exit must pop it too.
    screen::PopColour();
    return;
  }
  screen::SetTextWindow(2, 1, 46, 24);
  screen::WriteCentred(" Edit-Hilfe "_cp437, 1);
  screen::WriteCentred(" Beliebige Taste drücken "_cp437, 24);
  screen::WriteAt(3, 3, "Felder anwählen"_cp437);
  constexpr std::array<std::string_view, 8> kMoveLines = {
      "<Tab>        ein Feld nach rechts"_cp437, "<Shift><Tab> ein Feld nach links "_cp437,
      "<↑>          ein Feld nach oben"_cp437,   "<↓>          ein Feld nach unten"_cp437,
      "<Bild↑>      Feld ganz oben"_cp437,       "<Bild↓>      Feld ganz unten"_cp437,
      "<Pos1>       Feld ganz links"_cp437,      "<Ende>       Feld ganz rechts"_cp437,
  };
  // The eight lines fill rows 4 to 11; the next heading is on row 13, which leaves room for one
  // more.
  for (size_t k = 0; k < kMoveLines.size(); ++k) screen::WriteAt(5, static_cast<uint8_t>(4 + k), kMoveLines[k]);
  screen::WriteAt(3, 13, "Felder editieren"_cp437);
  // clang-format off
  constexpr std::array<std::string_view, 7> kEditLines = {
      "<\x1A>          ein Zeichen nach rechts"_cp437, "<←>          ein Zeichen nach links"_cp437,
      "<Ctrl><←>    an den Feldanfang"_cp437,          "<Ctrl><\x1A>    an das Feldende"_cp437,
      "<Entf>       Zeichen unter Cursor löschen"_cp437, "<Ctrl><Y>    ganzes Feld löschen"_cp437,
      "<Ctrl><Q><Y> ab Cursorposition löschen"_cp437,
  };
  // clang-format on
  for (size_t k = 0; k < kEditLines.size(); ++k) screen::WriteAt(5, static_cast<uint8_t>(14 + k), kEditLines[k]);
  screen::WriteCentred("Die Zeichen werden eingefügt."_cp437, 22);
  if (offers_forms) ShowFormsHelp();
  // The key is dropped, so it closes the help without acting on the form.
  screen::GetKey(false);
  // Without memory for the box the closing only clears the failure.
  if (offers_forms) screen::CloseWindow();
  // Windows close in reverse order, the box of forms before the help window.
  screen::CloseWindow();
  screen::PopColour();
}

void DrawEditHelpLine() {
  // Also wipes the hint of DrawFormKeyHint on row 25, which therefore has to be drawn afterwards.
  screen::ClearRect(1, 24, 80, 25);
  screen::PushAttribute(screen::Colour(TextRole::HintColour2));
  screen::WriteAt(1, 24, "Editieren mit Cursortasten                     Berechnen                 Abbruch"_cp437);
  screen::WriteAt(48, 25, "Laden (von Datei)"_cp437);
  screen::WriteAt(73, 25, "Hilfe"_cp437);
  screen::PopColour();
  screen::PushAttribute(screen::Colour(TextRole::StandardColour));
  // The key names go into the gaps left in the text above, "<CR>" at columns 43 to 46 before
  // "Berechnen" at 48, so they must be written second.
  screen::WriteAt(43, 24, "<CR>"_cp437);
  screen::WriteAt(68, 24, "<Esc>"_cp437);
  screen::WriteAt(43, 25, "<L>"_cp437);
  screen::WriteAt(68, 25, "<F1>"_cp437);
  screen::PopColour();
}

void DrawFormKeyHint(std::string_view text) {
  screen::PushAttribute(screen::Colour(TextRole::StandardColour));
  screen::WriteAt(1, 25, "<F>"_cp437);
  screen::PopColour();
  screen::PushAttribute(screen::Colour(TextRole::HintColour2));
  // The cut keeps the name within columns 5 to 19. It is not padded here, so a shorter name does
  // not cover a longer one.
  screen::WriteAt(5, 25, text.substr(0, 15));
  screen::PopColour();
}

}  // namespace forms
