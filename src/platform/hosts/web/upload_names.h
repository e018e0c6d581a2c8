// The name a file brought into the browser page (uploaded or dropped) gets in
// the working directory: one the program can open by typing it and the file
// chooser can list and show. Plain C++, built in every build.
#pragma once
#include <string>
#include <string_view>

namespace platform::web {

// The name (UTF-8, NFC) with every character that code page 437 lacks, that
// shows as a control code, or that a DOS path reads as a separator, drive or
// wildcard (/ \ : * ?) replaced by '_', and a leading '.' (a hidden name) too.
// Empty when nothing usable is left: "", "." and "..".
std::string UploadName(std::string_view name);

}  // namespace platform::web
