#include "forms/form_editor.h"

#include "platform/cp437.h"
#include "screen/colours.h"
#include "screen/menus.h"
#include "screen/text_screen.h"

namespace forms {

using screen::TextRole;

void DrawEditHelpLine() {
  screen::ClearRect(1, 24, 80, 25);
  screen::PushAttribute(screen::Colour(TextRole::HintColour2));
  screen::WriteAt(1, 24, "Editieren mit Cursortasten                     Berechnen                 Abbruch"_cp437);
  screen::WriteAt(48, 25, "Laden (von Datei)"_cp437);
  screen::WriteAt(73, 25, "Hilfe"_cp437);
  screen::PopColour();
  screen::PushAttribute(screen::Colour(TextRole::StandardColour));
  screen::WriteAt(43, 24, "<CR>"_cp437);
  screen::WriteAt(68, 24, "<Esc>"_cp437);
  screen::WriteAt(43, 25, "<L>"_cp437);
  screen::WriteAt(68, 25, "<F1>"_cp437);
  screen::PopColour();
}

}  // namespace forms
