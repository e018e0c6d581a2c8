#include "frame/program.h"

#include "config/config_file.h"
#include "config/directories.h"
#include "config/settings.h"
#include "frame/splash.h"
#include "frame/task_loop.h"
#include "graphics/driver.h"
#include "platform/machine/console.h"
#include "print/printing.h"
#include "screen/colours.h"
#include "screen/keyboard.h"
#include "screen/text_screen.h"
#include "view/scene.h"

namespace frame {

void ProgramMain() {
  // 1-2. The run-time library and the platform's console and keyboard are ready.
  // 3. The platform's adapter detection is used by the graphics driver.
  // 4. Graphics driver: adapter, geometry and font file, clipping, handler for
  //    failed allocations, text screen set-up.
  graphics::StartGraphicsDriver();
  screen::StartTextScreen();
  // 5. Colour roles.
  screen::SetDefaultColours();
  // 6. The window stacks start empty.
  // 7. Keyboard layer: the cursor stays hidden except while a key is awaited.
  screen::SetCursorVisible(false);
  // 8. Start and working directory, drive count, the printer's character table
  //    and control codes, the printer's output channel; the screen is cleared.
  config::RecordDirectories();
  config::SetDefaultPrinterSettings();
  print::OpenPrinterChannel();
  screen::SetAttribute(screen::Colour(screen::TextRole::StandardColour));
  screen::ClearWindow();
  // 9. The configuration file.
  config::LoadConfiguration();
  // 10. The spatial view's constants: picture band, clipping, arrows, plane pattern.
  view::InitSpatialView();
  // 11. Ctrl-Break never ends the program.
  platform::ConsoleSetBreakCheck(false);
  ShowSplashScreen();
  RunTaskLoop();
}

}  // namespace frame
