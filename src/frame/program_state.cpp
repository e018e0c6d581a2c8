/*
 * Puts the global state of the modules back to its starting values by calling their resets one
 * after another, the machine first and the task layer last.
 */
#include "frame/program_state.h"

#include "config/directories.h"
#include "config/settings.h"
#include "exact/number_text.h"
#include "exact/term_parser.h"
#include "files/data_files.h"
#include "frame/task_loop.h"
#include "frame/task_menu.h"
#include "graphics/draw_state.h"
#include "graphics/driver.h"
#include "graphics/graphics_text.h"
#include "graphics/modes.h"
#include "graphics/primitives.h"
#include "graphics/text_device.h"
#include "linalg/matrix.h"
#include "print/printing.h"
#include "screen/colours.h"
#include "screen/keyboard.h"
#include "screen/pointer.h"
#include "screen/text_screen.h"
#include "screen/windows.h"
#include "tasks/task_state.h"
#include "tasks/vector_ops.h"
#include "view/interactive_view.h"

namespace frame {

// A module that gains global state needs its reset called here, or a test would see what the one
// before it left behind.
void ResetProgramState(const platform::MachineOptions& machine) {
  platform::ResetMachine(machine);
  exact::ResetNumberText();
  exact::ResetTermParser();
  linalg::ResetMatrix();
  graphics::ResetGraphicsDriver();
  graphics::ResetModes();
  graphics::ResetPrimitives();
  graphics::ResetGraphicsText();
  graphics::ResetDrawState();
  graphics::ResetTextDevice();
  screen::ResetTextScreen();
  screen::ResetWindows();
  screen::ResetColours();
  screen::ResetKeyboard();
  screen::ResetPointer();
  config::ResetSettings();
  config::ResetDirectories();
  print::ResetPrinting();
  files::ResetDataFiles();
  view::ResetSpatialView();
  tasks::ResetTaskState();  // binds the form editor to the task's dimension and layout
  tasks::ResetLastSceneRequest();
  // These two variables are set directly: the menu stands on its first entry, and 0 means no key
  // has left it.
  TaskKind = 1;
  MenuKey = 0;
}

}  // namespace frame
