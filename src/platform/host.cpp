/*
 * Keeps a borrowed pointer to the current host and aborts when it is asked for while null.
 */
#include "platform/host.h"

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {
Host* installed = nullptr;
}

void InstallHost(Host* host) { installed = host; }

Host& CurrentHost() {
  if (installed == nullptr) {
    std::fputs("vekraum: no host installed\n", stderr);
    std::abort();
  }
  return *installed;
}

}  // namespace platform
