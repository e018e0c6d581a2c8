// In the page a saved file is safe once the browser has stored it. A save
// calls fsync before it puts the new file in place of the old one, so fsync
// stores the working directory in the browser and fails with ENOSPC when the
// browser refuses (storage full, site data cleared): the save then fails with
// its message, its temporary file is removed and the old file stays.
// This definition takes the place of the C library's fsync in the page.
// Uploaded files get names the program can open.
#include <emscripten.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/hosts/web/upload_names.h"

// clang-format off
EM_ASYNC_JS(int, PageStoreFiles, (), { return (await vekraumPage.storeFiles()) ? 1 : 0; });
// clang-format on

extern "C" int fsync(int /*fd*/) {
  if (PageStoreFiles() != 0) return 0;
  errno = ENOSPC;
  return -1;
}

// The name an uploaded file gets (see UploadName), empty when it is refused;
// valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* WebUploadName(const char* name) {
  static std::string mapped;
  mapped = platform::web::UploadName(name);
  return mapped.c_str();
}
