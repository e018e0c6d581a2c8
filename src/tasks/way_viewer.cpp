/*
 * Shows a way on the 80 by 25 text screen and lets the reader scroll and print it until Esc.
 * ShowWay saves the screen state, draws frame and first page, then loops on keys; Scrolled turns a
 * key into a new top row and DrawPage draws from there. The top row is the only scroll state, a
 * 0-based index into the lines kept between 0 and LastTop. Clicks on the key row come in as keys
 * through KeyOfClick.
 */
#include "tasks/way_viewer.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/cp437.h"
#include "platform/hosts/screen_copy.h"
#include "print/printing.h"
#include "screen/colours.h"
#include "screen/keyboard.h"
#include "screen/menus.h"
#include "screen/pointer.h"
#include "screen/text_screen.h"

namespace tasks {
namespace {

using screen::KeyCode;
using screen::TextRole;
namespace keys = screen::keys;

// With kWayPageRows at 21 the way fills rows 3 to 23, leaving row 24 for the rule and 25 for the
// keys; change these together.
constexpr uint8_t kFirstWayRow = 3;
constexpr uint8_t kWayColumn = 2;
constexpr uint8_t kKeyRow = 25;

constexpr std::string_view kKeyLine =
    " <↑><↓> Zeile  <Bild↑><Bild↓> Seite  <Pos1><Ende>  <D> Drucken  <Esc> zurück"_cp437;

// The keys of the key row, by the text that names them there.
struct KeyName {
  std::string_view text;
  KeyCode key;
};
// Each text must stand in kKeyLine exactly as here, or a click on it finds nothing.
constexpr std::array<KeyName, 8> kKeyNames = {{
    {"<↑>"_cp437, keys::Up},
    {"<↓>"_cp437, keys::Down},
    {"<Bild↑>"_cp437, keys::PgUp},
    {"<Bild↓>"_cp437, keys::PgDn},
    {"<Pos1>"_cp437, keys::Home},
    {"<Ende>"_cp437, keys::End},
    {"<D> Drucken"_cp437, 'D'},
    {"<Esc> zurück"_cp437, keys::Esc},
}};

// A click on a key's name in the key row stands for the key.
std::string KeyOfClick(uint8_t column, uint8_t row) {
  if (row != kKeyRow) return {};
  for (const KeyName& name : kKeyNames) {
    const size_t start = kKeyLine.find(name.text);
    // The found start counts from 0, screen columns from 1: "<↑>" starts at index 1 and so covers
    // columns 2 to 4. This holds because the key line is written from column 1, one byte a cell.
    if (start != std::string_view::npos && column > start && column <= start + name.text.size()) {
      return std::string(1, static_cast<char>(name.key));
    }
  }
  return {};
}

int LastTop(const Way& way) { return std::max(0, static_cast<int>(way.lines.size()) - kWayPageRows); }

void DrawFrame(const Way& way) {
  screen::PushAttribute(screen::Colour(TextRole::StandardColour));
  screen::ClearRect(1, 1, 80, 25);
  screen::PopColour();
  screen::DrawTitleBar(way.title);
  screen::PushAttribute(screen::Colour(TextRole::FrameColour));
  for (uint8_t column = 1; column <= 80; ++column) screen::PutCell(column, 24, platform::kSingleHorizontal);
  screen::PopColour();
  screen::PushAttribute(screen::Colour(TextRole::HintColour2));
  screen::WriteAt(1, kKeyRow, kKeyLine);
  screen::PopColour();
}

void DrawPage(const Way& way, int top) {
  screen::PushAttribute(screen::Colour(TextRole::StandardColour));
  // Clearing starts at row 2 so that a longer old line count leaves no remains beside a shorter
  // one.
  screen::ClearRect(1, 2, 80, static_cast<uint8_t>(kFirstWayRow + kWayPageRows - 1));
  for (int row = 0; row < kWayPageRows; ++row) {
    const size_t index = static_cast<size_t>(top) + static_cast<size_t>(row);
    if (index >= way.lines.size()) break;
    screen::WriteAt(kWayColumn, static_cast<uint8_t>(kFirstWayRow + row),
                    std::string_view(way.lines[index]).substr(0, kWayWidth));
  }
  screen::PopColour();
  const int count = static_cast<int>(way.lines.size());
  const int last = std::min(count, top + kWayPageRows);
  const std::string place =
      count == 0 ? std::string()
                 : "Zeile " + std::to_string(top + 1) + "-" + std::to_string(last) + " von " + std::to_string(count);
  screen::PushAttribute(screen::Colour(TextRole::InfoColour));
  // Right-aligned to end in column 79: "Zeile 1-21 von 50" has 17 characters and starts in column
  // 63.
  screen::WriteAt(static_cast<uint8_t>(80 - place.size()), 2, place);
  screen::PopColour();
}

// The new first row after a key, or -1 for a key that leaves.
int Scrolled(const Way& way, KeyCode key, int top) {
  switch (key) {
    case keys::Up: return std::max(0, top - 1);
    case keys::Down: return std::min(LastTop(way), top + 1);
    case keys::PgUp: return std::max(0, top - kWayPageRows);
    case keys::PgDn: return std::min(LastTop(way), top + kWayPageRows);
    case keys::Home: return 0;
    case keys::End: return LastTop(way);
    // An unchanged top row tells ShowWay that nothing needs drawing.
    default: return top;
  }
}

// What the result screen had besides its cells.
struct ScreenPlace {
  uint8_t attribute;
  screen::TextWindow window;
  uint8_t column, row;
};

ScreenPlace SavePlace() {
  screen::SaveTextScreen();
  return {screen::CurrentAttribute, screen::CurrentTextWindow(), screen::CursorColumn(), screen::CursorRow()};
}

void RestorePlace(const ScreenPlace& place) {
  screen::RestoreTextScreen();
  screen::SetTextWindow(place.window.left, place.window.top, place.window.right, place.window.bottom);
  screen::MoveCursor(place.column, place.row);
  screen::SetAttribute(place.attribute);
}

}  // namespace

std::string WayAsUtf8(const Way& way) {
  std::string text = platform::Cp437ToUtf8(way.title) + "\n\n";
  for (const std::string& line : way.lines) text += platform::Cp437ToUtf8(line) + "\n";
  return text;
}

void ShowWay(const Way& way) {
  // Must come before the window is set to the full screen, since it records the caller's window,
  // cursor and attribute.
  const ScreenPlace place = SavePlace();
  screen::SetTextWindow(1, 1, 80, 25);
  platform::SetCopyText(WayAsUtf8(way));
  DrawFrame(way);
  int top = 0;
  DrawPage(way, top);
  const screen::ClickKeysScope clicks(KeyOfClick);
  for (;;) {
    const KeyCode key = screen::UpCase(screen::GetKey(false));
    if (key == keys::Esc) break;
    if (key == 'D' || key == keys::F7) {
      print::PrintText(way.title, way.lines);
      // After printing, the screen is drawn afresh with the same top row, so the reader keeps the
      // place.
      DrawFrame(way);
      DrawPage(way, top);
      continue;
    }
    const int next = Scrolled(way, key, top);
    if (next != top) {
      top = next;
      DrawPage(way, top);
    }
  }
  platform::SetCopyText({});
  RestorePlace(place);
}

}  // namespace tasks
