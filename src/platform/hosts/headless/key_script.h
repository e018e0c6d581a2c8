// Key scripts of the headless host: characters stand for themselves, named
// keys in braces ({Enter}, {F1}, {C-A}, {S-Plus} ...), {snap} takes a snapshot,
// {Click:COL,ROW}, {Drag:X1,Y1,X2,Y2} (more points make a path) and {Wheel:N}
// use the mouse, and "{{" types a brace.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

namespace platform::headless {

// A drag may pass through up to eight points.
constexpr size_t kMaxMouseValues = 16;

enum class ScriptMouse : uint8_t {
  None,
  Click,  // a left click on text cell (values[0], values[1]), from 1
  Drag,   // the left button held along pixels (values[0], values[1]), (values[2], values[3]) ...
  Wheel,  // values[0] wheel steps, positive away from the user
};

struct ScriptItem {
  bool snap = false;  // take a snapshot instead of typing a key
  KeyStroke key;
  ScriptMouse mouse = ScriptMouse::None;  // use the mouse instead of typing a key
  std::array<int, kMaxMouseValues> values{};
  size_t count = 0;  // values used
};

struct ParsedScript {
  std::vector<ScriptItem> items;
  std::string error;  // empty when the script is valid
};

ParsedScript ParseKeyScript(std::string_view utf8_script);

}  // namespace platform::headless
