// The browser host: the program as a static web page. The display is drawn on
// the page's canvas at each animation frame that has something new, keys come
// from the page's keyboard events, tones sound through WebAudio, and the
// working directory is kept in the browser's IndexedDB. Every wait of the
// program (a key, a delay) hands control back to the browser. This header
// needs no emscripten: other builds have a stand-in that opens no host.
#pragma once
#include <memory>
#include <string>

#include "platform/host.h"

namespace platform::web {

// The host, or nullptr with the reason in `error`.
std::unique_ptr<Host> OpenWebHost(std::string& error);

}  // namespace platform::web
