// Key scripts of the headless host: characters stand for themselves, named
// keys in braces ({Enter}, {F1}, {C-A}, {S-Plus} ...), {snap} takes a snapshot
// and "{{" types a brace.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

namespace platform::headless {

struct ScriptItem {
  bool snap = false;  // take a snapshot instead of typing a key
  KeyStroke key;
};

struct ParsedScript {
  std::vector<ScriptItem> items;
  std::string error;  // empty when the script is valid
};

ParsedScript ParseKeyScript(std::string_view utf8_script);

}  // namespace platform::headless
