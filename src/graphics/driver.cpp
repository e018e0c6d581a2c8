#include "graphics/driver.h"

#include "platform/cp437.h"
#include "platform/machine/console.h"
#include "platform/machine/heap.h"
#include "platform/machine/machine.h"
#include "platform/machine/timer.h"
#include "screen/text_screen.h"

namespace graphics {

AdapterKind CurrentAdapter = AdapterKind::Vga;
bool OutOfMemory = false;

namespace {

constexpr uint32_t kOutOfMemoryToneHz = 2000;
constexpr uint32_t kOutOfMemoryToneMs = 500;

// Without room for the text-screen copy nothing can work: say so, wait for
// Enter and end normally.
[[noreturn]] void StopForLackOfMemory() {
  screen::ClearWindow();
  screen::WriteText("Speicherplatz reicht nicht aus"_cp437);
  while (platform::ConsoleReadKey() != 13) {
  }
  platform::ExitProgram(0);
}

}  // namespace

void HandleAllocationFailure() {
  if (OutOfMemory) return;
  platform::Sound(kOutOfMemoryToneHz);
  platform::Delay(kOutOfMemoryToneMs);
  platform::NoSound();
  OutOfMemory = true;
  screen::SetTextWindow(1, 1, 80, 25);
}

void StartGraphicsDriver() {
  // Adapter selection from the command line or by detection, the display
  // geometry and the font file come here with the graphics driver.
  screen::InstallTextCursorHook();
  // The clipping rectangle of the drawing primitives is set here with them.
  platform::SetAllocationFailureHandler(HandleAllocationFailure);
  screen::SetAttribute(0x07);
  screen::InitTextScreen();
  if (!screen::AllocSavedTextScreen()) StopForLackOfMemory();
}

void ResetGraphicsDriver() {
  CurrentAdapter = AdapterKind::Vga;
  OutOfMemory = false;
}

}  // namespace graphics
