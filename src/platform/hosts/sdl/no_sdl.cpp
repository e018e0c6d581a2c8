// The window host of a build without SDL2: no window can be opened.
#include "platform/hosts/sdl/sdl_host.h"

namespace platform::sdl {

bool SdlDisplayAvailable() { return false; }

std::unique_ptr<Host> OpenWindowHost(std::string& error, ScaleMode /*mode*/) {
  error = "this build has no window host (SDL2 was not found when it was built; install libsdl2-dev)";
  return nullptr;
}

}  // namespace platform::sdl
