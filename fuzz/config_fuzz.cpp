// libFuzzer target: any byte string as the configuration file, loaded at
// start-up on one of the five adapters, its colour roles used in text and in
// graphics mode (windows, text, lines, the blinking cursor), and the screen
// printed with its printer settings. Besides the sanitizers it checks that
// the settings read back from their own record unchanged and that the heap
// is given back.
#include <cstddef>
#include <cstdint>

#include "config/config_file.h"
#include "fuzz_machine.h"
#include "graphics/draw_state.h"
#include "graphics/modes.h"
#include "graphics/primitives.h"
#include "print/printing.h"
#include "screen/messages.h"
#include "screen/text_screen.h"

namespace {

using fuzz_machine::Check;

void CheckRecordReadsBack() {
  config::ConfigRecord filled{};
  config::FillConfigRecord(filled);
  config::ApplyConfigRecord(filled);
  config::ConfigRecord again{};
  config::FillConfigRecord(again);
  Check(filled == again);
}

void UseTextRoles() {
  for (int role = 0; role < screen::kTextRoleCount; ++role) {
    screen::PushAttribute(screen::Colour(static_cast<screen::TextRole>(role)));
    screen::WriteAt(1, static_cast<uint8_t>(3 + role), "Farbe 1/2 + x^2");
    screen::PopColour();
  }
  screen::PushAttribute(screen::Colour(screen::TextRole::HelpWindowColour));
  screen::OpenWindow(10, 5, 40, 9);
  screen::WriteText("Hilfe");
  screen::CloseWindow();
  screen::PopColour();
  screen::ShowErrorMessage(40, 20, screen::ErrorCode{21});
  while (screen::WindowDepth() > 0) screen::CloseWindow();
}

void UseGraphicsRoles() {
  screen::EnterGraphicsMode();
  for (int role = 0; role < screen::kGraphicsRoleCount; ++role) {
    graphics::PushDrawColour(screen::Colour(static_cast<screen::GraphicsRole>(role)));
    graphics::DrawLine(0, static_cast<int16_t>(10 * role), 300, static_cast<int16_t>(100 + 10 * role));
    graphics::PopDrawColour();
  }
  screen::WriteAt(2, 2, "Bild");
  screen::GetKey(true);  // the graphics cursor blinks at the stored rate
  screen::LeaveGraphicsMode();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_machine::ClearDirectory();
  fuzz_machine::WriteFile("VEKRAUM.CFG", data, size);
  // A short file asks for Enter after its message.
  fuzz_machine::Start(fuzz_machine::kAdapters[size % fuzz_machine::kAdapters.size()], platform::kDefaultHeapBytes,
                      "{Enter}");
  const uint32_t free_bytes = platform::LargestFreeBlock();
  fuzz_machine::Run([] { config::LoadConfiguration(); });
  Check(platform::LargestFreeBlock() == free_bytes);
  CheckRecordReadsBack();

  fuzz_machine::TypeKeys("xxxx");
  fuzz_machine::Run(UseTextRoles);
  fuzz_machine::TypeKeys("xxxx");
  fuzz_machine::Run(UseGraphicsRoles);
  // "I" ignores a printer error; the heading is typed and Enter prints.
  fuzz_machine::TypeKeys("IKopf{Enter}");
  fuzz_machine::Run([] { print::PrintScreen(); });
  Check(platform::LargestFreeBlock() == free_bytes);
  return 0;
}
