// The browser host of a build that is not the browser page.
#include "platform/hosts/web/web_host.h"

namespace platform::web {

std::unique_ptr<Host> OpenWebHost(std::string& error) {
  error = "this build has no browser host (the browser page is built by scripts/build-web.sh)";
  return nullptr;
}

}  // namespace platform::web
