// The page has no libpng: the headless host's PNG files are not written there
// (the browser makes its own PNG of the canvas), and reading one fails.
#include "platform/hosts/headless/png_file.h"

namespace platform::headless {

bool WritePng(const std::string& /*path*/, const render::Picture& /*picture*/) { return false; }

bool ReadPng(const std::string& /*path*/, render::Picture& /*picture*/) { return false; }

}  // namespace platform::headless
