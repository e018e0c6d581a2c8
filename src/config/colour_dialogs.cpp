// The colour dialogs: the text colour roles with their palette picker, and the
// graphics colour roles.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "config/config_dialogs.h"
#include "config/dialog_screen.h"
#include "graphics/driver.h"
#include "graphics/modes.h"
#include "platform/cp437.h"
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

// ---- Text colours ----

enum class SampleKind : uint8_t { BlankLines, Frame, MiddleOnly };

// One row per text colour role; `kind` selects what DrawRoleSample puts above and below the middle
// row.
struct TextRoleDialog {
  std::string_view name;  // menu entry and picker title
  SampleKind kind;
  std::string_view sample;  // the sample's middle row
};

// The order must match screen::TextColours, because TextColoursDialog uses one menu choice,
// counted from 1, to index both this table and its working copy of the colours. The samples are 20
// characters long, as wide as the frame rows below.
const std::array<TextRoleDialog, screen::kTextRoleCount> kTextRoles = {{
    {"       Standardfarbe       "_cp437, SampleKind::BlankLines, "   Standard-Farbe   "_cp437},
    {"     Hinweisfarbe  - 1     "_cp437, SampleKind::BlankLines, "   Hinweis-Farbe-1   "_cp437},
    {"     Hinweisfarbe  - 2     "_cp437, SampleKind::BlankLines, "   Hinweis-Farbe-2   "_cp437},
    {"     Hinweisfarbe  - 3     "_cp437, SampleKind::BlankLines, "   Hinweis-Farbe-3   "_cp437},
    {"   Fensterrahmen - Farbe   "_cp437, SampleKind::Frame, "║                  ║"_cp437},
    {"   Hilfsfenster  - Farbe   "_cp437, SampleKind::Frame, "║   Hilfs-Fenster  ║"_cp437},
    {"         Menufarbe         "_cp437, SampleKind::MiddleOnly, "     Menu-Farbe     "_cp437},
    {"        Fehlerfarbe        "_cp437, SampleKind::MiddleOnly, "    Fehler-Farbe    "_cp437},
    {"         Infofarbe         "_cp437, SampleKind::MiddleOnly, "     Info-Farbe     "_cp437},
    {"         Editfarbe         "_cp437, SampleKind::MiddleOnly, "     Edit-Farbe     "_cp437},
    {"    Dateinamen - Farbe     "_cp437, SampleKind::BlankLines, "  Dateinamen-Farbe  "_cp437},
}};

constexpr std::string_view kFrameSampleTop = "╔══════════════════╗"_cp437;
constexpr std::string_view kFrameSampleBottom = "╚══════════════════╝"_cp437;
// The sample takes rows 20 to 22. The last palette row is 18 and the box around it ends on row 19,
// so the two never overlap.
constexpr uint8_t kSampleColumn = 30, kSampleTop = 20;
// The hidden attribute is black on black: drawing a box with it erases that box.
constexpr uint8_t kCursorAttribute = 0x07, kHiddenAttribute = 0x00;
constexpr int kHighestForeground = 15, kHighestBackground = 7;
constexpr uint8_t kRoleMenuFirstRow = 3;
constexpr uint8_t kTakeOverQuestionRow = 22;

// A position in the palette grid, with the foreground across and the background down. Foreground
// 14 on background 1 gives attribute 14 + 16 * 1 = 30 (0x1E). With foregrounds up to 15 and
// backgrounds up to 7 the result stays within 0 to 127.
struct PaletteCell {
  int foreground;
  int background;
  uint8_t Attribute() const { return static_cast<uint8_t>(foreground + 16 * background); }
  friend bool operator==(const PaletteCell&, const PaletteCell&) = default;
};

// Cells are three characters wide but four columns and two rows apart. The free column and row
// between them are where DrawPaletteBox puts its lines, so moving the box never damages a cell.
void DrawPalette() {
  for (int b = 0; b <= kHighestBackground; ++b) {
    for (int f = 0; f <= kHighestForeground; ++f) {
      screen::PushAttribute(PaletteCell{f, b}.Attribute());
      screen::WriteAt(static_cast<uint8_t>(4 * f + 10), static_cast<uint8_t>(2 * b + 4), " x ");
      screen::PopColour();
    }
  }
}

// Draws only the border around a cell. For foreground 2 on background 1 the cell text is at
// columns 18 to 20 of row 6, and the box has its sides in columns 17 and 21 and its lines on rows
// 5 and 7. The spacing must stay in step with DrawPalette.
void DrawPaletteBox(PaletteCell cell, uint8_t attribute) {
  const auto left = static_cast<uint8_t>(4 * cell.foreground + 9);
  const auto middle = static_cast<uint8_t>(2 * cell.background + 4);
  screen::PushAttribute(attribute);
  screen::WriteAt(left, static_cast<uint8_t>(middle - 1), "┌───┐"_cp437);
  screen::WriteAt(left, middle, "│"_cp437);
  screen::WriteAt(static_cast<uint8_t>(left + 4), middle, "│"_cp437);
  screen::WriteAt(left, static_cast<uint8_t>(middle + 1), "└───┘"_cp437);
  screen::PopColour();
}

// Shows the role as it would look in `attribute`. A MiddleOnly role writes just the middle row and
// leaves the rows around it as they are; the kind never changes within one picker, so no stale
// rows build up.
void DrawRoleSample(const TextRoleDialog& role, uint8_t attribute) {
  screen::PushAttribute(attribute);
  const std::string blank = screen::RepeatChar(' ', static_cast<int>(role.sample.size()));
  switch (role.kind) {
    case SampleKind::BlankLines:
      screen::WriteAt(kSampleColumn, kSampleTop, blank);
      screen::WriteAt(kSampleColumn, kSampleTop + 2, blank);
      break;
    case SampleKind::Frame:
      screen::WriteAt(kSampleColumn, kSampleTop, kFrameSampleTop);
      screen::WriteAt(kSampleColumn, kSampleTop + 2, kFrameSampleBottom);
      break;
    case SampleKind::MiddleOnly: break;
  }
  screen::WriteAt(kSampleColumn, kSampleTop + 1, role.sample);
  screen::PopColour();
}

// Movement stops at the edges instead of wrapping, and Home, PgUp, End and PgDn jump to the four
// corners. A key without effect returns the same cell, which PickTextColour takes as "nothing to
// redraw".
PaletteCell MovePaletteCursor(PaletteCell cell, KeyCode key) {
  switch (key) {
    case keys::Right: cell.foreground = std::min(cell.foreground + 1, kHighestForeground); break;
    case keys::Left: cell.foreground = std::max(cell.foreground - 1, 0); break;
    case keys::Down: cell.background = std::min(cell.background + 1, kHighestBackground); break;
    case keys::Up: cell.background = std::max(cell.background - 1, 0); break;
    case keys::Home: cell = {0, 0}; break;
    case keys::PgUp: cell = {kHighestForeground, 0}; break;
    case keys::End: cell = {0, kHighestBackground}; break;
    case keys::PgDn: cell = {kHighestForeground, kHighestBackground}; break;
    default: break;
  }
  return cell;
}

// The palette of all 128 attributes; true when Enter stored one in `colour`.
bool PickTextColour(const TextRoleDialog& role, uint8_t& colour) {
  DrawDialogScreen(role.name, 24, 25, kChooseLegend);
  DrawPalette();
  // Splits the stored attribute: 0x1E opens on foreground 14, background 1. The mask 0x07 drops
  // the top bit, so 0x9E opens on the same cell and Enter then stores 0x1E.
  PaletteCell cell{colour & 0x0F, (colour >> 4) & 0x07};
  DrawPaletteBox(cell, kCursorAttribute);
  DrawRoleSample(role, cell.Attribute());
  for (;;) {
    const KeyCode key = screen::GetKey(false);
    if (key == keys::Enter) {
      colour = cell.Attribute();
      return true;
    }
    if (key == keys::Esc) return false;
    const PaletteCell moved = MovePaletteCursor(cell, key);
    if (moved == cell) continue;
    // Neighbouring boxes share a border line, so the old box has to be erased before the new one
    // is drawn; the other order would wipe out the shared side.
    DrawPaletteBox(cell, kHiddenAttribute);
    cell = moved;
    DrawPaletteBox(cell, kCursorAttribute);
    DrawRoleSample(role, cell.Attribute());
  }
}

// ---- Graphics colours ----

constexpr int kSampleLength = 20;
constexpr uint8_t kSampleCharacter = platform::kFullBlock;

// Positions and colours of the graphics screen that depend on its width and number of colours.
struct GraphicsLayout {
  uint8_t name_column;
  uint8_t sample_column;
  uint8_t highest_colour;
  uint8_t name_foreground;
  uint8_t selected_background;
  std::string_view legend;
};

// This layout fits 40 columns: a padded name takes columns 1 to 16, the sample columns 19 to 38,
// and the legend is exactly 40 characters long. Colours go up to 3 here and up to 15 in the wide
// layout.
constexpr GraphicsLayout kCgaLayout{1, 19, 3, 3, 2, "Wählen ←↑↓→   Bestätigen<CR>   Abbr<Esc>"_cp437};
constexpr GraphicsLayout kEgaVgaLayout{
    18, 42, 15, 15, 1, "Wählen ←↑↓→                Bestätigen <CR>                Abbruch <Esc>"_cp437};

// In the order of screen::GraphicsColours, as both are indexed by the same role number. The names
// have equal lengths, so the highlighted bars are equally wide.
constexpr std::array<std::string_view, screen::kGraphicsRoleCount> kGraphicsRoleNames = {
    "Objekt-Farbe-1", "Spur - Farbe-1", "Objekt-Farbe-2", "Spur - Farbe-2", "Punkt - Farbe ", "Achsen- Farbe ",
};

using GraphicsColourSet = std::array<uint8_t, screen::kGraphicsRoleCount>;

// Roles 1 to 6 land on rows 6, 9, 12, 15, 18 and 21, between the separators on rows 2 and 24.
uint8_t GraphicsRoleRow(int role) { return static_cast<uint8_t>(3 * role + 3); }

void DrawGraphicsRoleName(const GraphicsLayout& layout, int role, bool selected) {
  screen::PushColour(layout.name_foreground, selected ? layout.selected_background : 0);
  screen::WriteAt(layout.name_column, GraphicsRoleRow(role), " " + std::string(Nth(kGraphicsRoleNames, role)) + " ");
  screen::PopColour();
}

void DrawGraphicsSample(const GraphicsLayout& layout, int role, uint8_t colour) {
  screen::PushColour(colour, 0);
  screen::WriteAt(layout.sample_column, GraphicsRoleRow(role),
                  screen::RepeatChar(static_cast<char>(kSampleCharacter), kSampleLength));
  screen::PopColour();
}

// Steps through 1 to `highest` and wraps, leaving out 0. A stored colour above the range also goes
// to 1: with `highest` 3, both 3 and 12 give 1.
uint8_t NextGraphicsColour(uint8_t colour, uint8_t highest) {
  return colour >= highest ? 1 : static_cast<uint8_t>(colour + 1);
}

// The counterpart of NextGraphicsColour: with `highest` 3, 3 gives 2, while 1, 0 and an
// out-of-range 12 all give 3.
uint8_t PreviousGraphicsColour(uint8_t colour, uint8_t highest) {
  return colour <= 1 || colour > highest ? highest : static_cast<uint8_t>(colour - 1);
}

bool IsMonochromeAdapter() {
  return graphics::CurrentAdapter == graphics::AdapterKind::Hercules ||
         graphics::CurrentAdapter == graphics::AdapterKind::Olivetti;
}

void ShowNoColoursOnMonochrome() {
  WriteStandardCentred("Monochrom-Karte"_cp437, 12);
  WriteStandardCentred("Farb - Anpassung nicht möglich"_cp437, 15);
  WriteStandardCentred("beliebige Taste drücken"_cp437, 18);
  screen::GetKey(false);
}

// Edits `colours` until Enter (true) or Esc (false).
bool EditGraphicsColours(const GraphicsLayout& layout, GraphicsColourSet& colours) {
  // The whole screen is drawn once, with role 1 highlighted to match the starting `role`; the key
  // loop then redraws only what a key altered.
  for (int role = 1; role <= screen::kGraphicsRoleCount; ++role) {
    DrawGraphicsRoleName(layout, role, role == 1);
    DrawGraphicsSample(layout, role, Nth(colours, role));
  }
  int role = 1;
  for (;;) {
    const KeyCode key = screen::GetKey(false);
    if (key == keys::Enter) return true;
    // Edits made so far remain in `colours` after Esc, so the caller must pass a copy and drop it
    // on false.
    if (key == keys::Esc) return false;
    // Bound to the role that was selected before the key. One key alters either the colour or the
    // role, never both, so `role` still names the right sample when the colour differs below.
    uint8_t& colour = Nth(colours, role);
    const uint8_t old_colour = colour;
    const int old_role = role;
    switch (key) {
      case keys::Up: role = std::max(role - 1, 1); break;
      case keys::Down: role = std::min(role + 1, screen::kGraphicsRoleCount); break;
      case keys::PgUp: role = 1; break;
      case keys::PgDn: role = screen::kGraphicsRoleCount; break;
      case keys::Right: colour = NextGraphicsColour(colour, layout.highest_colour); break;
      case keys::Left: colour = PreviousGraphicsColour(colour, layout.highest_colour); break;
      case keys::Home: colour = 1; break;
      case keys::End: colour = layout.highest_colour; break;
      default: break;
    }
    if (colour != old_colour) DrawGraphicsSample(layout, role, colour);
    if (role != old_role) {
      DrawGraphicsRoleName(layout, old_role, false);
      DrawGraphicsRoleName(layout, role, true);
    }
  }
}

}  // namespace

void TextColoursDialog(bool& changed) {
  // Picks go into this copy, and the settings stay untouched until the question at the end is
  // answered with yes.
  std::array<uint8_t, screen::kTextRoleCount> working = screen::TextColours;
  screen::MenuEntries entries;
  for (const TextRoleDialog& role : kTextRoles) entries.Add(role.name);
  bool stored = false;
  // Declared outside the loop so that the menu reopens on the role edited last.
  int role = 1;
  for (;;) {
    DrawDialogScreen("Text - Farben ändern"_cp437, 24, 25, kChooseLegend);
    screen::PushAttribute(screen::Colour(TextRole::StandardColour));
    const KeyCode key = screen::SelectFromMenu(role, entries, kRoleMenuFirstRow, true);
    screen::PopColour();
    if (key == keys::Esc) break;
    if (PickTextColour(Nth(kTextRoles, role), Nth(working, role))) {
      stored = true;
    }
  }
  // Picking the old colour again, or changing one and changing it back, counts as no change and
  // skips the question.
  if (!stored || working == screen::TextColours) return;
  if (!screen::AskYesNo(" Änderungen übernehmen (J/N) "_cp437, kTakeOverQuestionRow)) return;
  screen::TextColours = working;
  // Runs after the copy, so that further output uses the standard colour just taken over.
  screen::SetAttribute(screen::Colour(TextRole::StandardColour));
  changed = true;
}

void GraphicsColoursDialog(bool& changed) {
  // Remembered before the mode switch and set again after leaving graphics mode.
  const uint8_t attribute = screen::CurrentAttribute;
  screen::EnterGraphicsMode();
  const bool cga = graphics::CurrentAdapter == graphics::AdapterKind::CgaMedium;
  const GraphicsLayout& layout = cga ? kCgaLayout : kEgaVgaLayout;
  // Adapters other than CgaMedium get the wide layout. The monochrome ones show no legend, since
  // there is nothing to edit and any key ends the notice.
  DrawDialogScreen("Grafik - Farben ändern"_cp437, 24, 25, IsMonochromeAdapter() ? std::string_view() : layout.legend);
  GraphicsColourSet colours = screen::GraphicsColours;
  if (IsMonochromeAdapter()) {
    ShowNoColoursOnMonochrome();
  } else if (EditGraphicsColours(layout, colours) && colours != screen::GraphicsColours) {
    // Reached only after Enter with a real difference. Unlike the text colours, these are taken
    // over without a further question.
    screen::GraphicsColours = colours;
    changed = true;
  }
  screen::LeaveGraphicsMode();
  screen::SetAttribute(attribute);
  screen::SetCursorVisible(false);
}

}  // namespace config
