/*
 * Looks up error texts and shows them in message windows. ShowErrorMessage beeps, writes its line
 * and returns at once, while ShowOutOfMemory waits for a key and closes its window itself. Both
 * write their text only if the window could be opened, so a shortage of memory does not put it
 * over the existing screen.
 */
#include "screen/messages.h"

#include <array>
#include <string>

#include "graphics/driver.h"
#include "platform/cp437.h"
#include "screen/colours.h"
#include "screen/keyboard.h"
#include "screen/text_screen.h"
#include "screen/windows.h"

namespace screen {
namespace {

// The error code is the index, so the order is fixed. The last entry is the fallback for codes
// without a text of their own and has to stay last.
constexpr std::array<std::string_view, 24> kErrorMessages = {
    "kein Fehler"_cp437,
    "Klammer '(' erwartet"_cp437,
    "')' oder Rechenzeichen erwartet"_cp437,
    "Operand vergessen"_cp437,
    "Klammer ')' zu viel"_cp437,
    "Koeffizienten dürfen keine Potenzen sein"_cp437,
    "Unerlaubtes Zeichen"_cp437,
    "Fehler beim Berechnen der Werte"_cp437,
    "Exponenten dürfen keine Dezimalzahlen sein"_cp437,
    "Exponenten dürfen nicht größer als 255 sein"_cp437,
    "Exponenten müssen positive ganze Zahlen sein"_cp437,
    "Datei existiert nicht"_cp437,
    "Division durch Null ist nicht möglich"_cp437,
    "Fehler bei BerechneWert"_cp437,
    "Zahlbereich überschritten"_cp437,
    "Fehler in Zahlenangabe"_cp437,
    "Zeichenkette zu lang"_cp437,
    "Bezeichner schon vergeben"_cp437,
    "E ist für die Einheitsmatrix reserviert"_cp437,
    "t ist für den Parameter reserviert"_cp437,
    "Exponent zu groß (maximal 255)"_cp437,
    "Ungültige Laufwerksbezeichnung oder volle Diskette"_cp437,
    "Matrixelement zu lang; bitte Taste drücken"_cp437,
    "nicht beschriebener Fehler"_cp437,
};

constexpr size_t kMaxMessageLength = 50;

}  // namespace

std::string_view ErrorMessageText(ErrorCode code) {
  const size_t index = code < kErrorMessages.size() - 1 ? code : kErrorMessages.size() - 1;
  return kErrorMessages[index].substr(0, kMaxMessageLength);
}

void ShowErrorMessage(uint8_t column, uint8_t row, ErrorCode code) {
  Beep(kErrorBeepHz);
  const uint8_t saved_column = CursorColumn();
  const uint8_t saved_row = CursorRow();
  const std::string_view text = ErrorMessageText(code);
  const int n = static_cast<int>(text.size());
  // The window is two cells wider than the text, for a blank on either side: 20 characters centred
  // on column 40 give left 29 and a right edge of 50.
  int left = column - 1 - n / 2;
  if (left < 2) {
    left = 2;
  } else if (left + n > 78) {
    // Keeps the right edge at column 79, which leaves column 80 for the wider text window set
    // below.
    left = 78 - n;
  }
  if (row > 23) row = 21;
  PushAttribute(Colour(TextRole::FrameColour));
  OpenWindow(static_cast<uint8_t>(left), row, static_cast<uint8_t>(left + n + 1), row);
  PopColour();
  if (!LastWindowOpened()) {
    // Without a window the message is not written over the screen.
    MoveCursor(saved_column, saved_row);
    return;
  }
  // One column wider, so that the last character does not wrap the line.
  SetTextWindow(static_cast<uint8_t>(left), row, static_cast<uint8_t>(left + n + 2), row);
  PushAttribute(Colour(TextRole::ErrorColour));
  WriteText(" " + std::string(text) + " ");
  PopColour();
  SetTextWindow(1, 1, 80, 25);
  MoveCursor(saved_column, saved_row);
}

void ShowOutOfMemory() {
  // HandleAllocationFailure returns early while the flag is set, so it is cleared first; the test
  // after OpenWindow then sees only a failure of that call.
  graphics::OutOfMemory = false;
  if (graphics::CurrentAdapter == graphics::AdapterKind::CgaMedium) {
    PushColour(1, 2);
  } else {
    PushAttribute(Colour(TextRole::ErrorColour));
  }
  // The right edge of 39 also fits the 40 columns of the CGA medium mode.
  OpenWindow(2, 2, 39, 3);
  if (!graphics::OutOfMemory) {
    WriteCentred(" Platz im Hauptspeicher reicht nicht"_cp437, 1);
    WriteCentred(" Taste drücken "_cp437, 2);
    GetKey(false);
    CloseWindow();
  }
  PopColour();
  // Cleared again so that the next failed allocation is signalled anew.
  graphics::OutOfMemory = false;
  SetTextWindow(1, 1, 80, 25);
}

}  // namespace screen
