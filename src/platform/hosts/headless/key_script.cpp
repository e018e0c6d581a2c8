/*
 * Turns the text of a key script into the items a scripted run replays: key strokes, mouse actions
 * and snapshots. ParseKeyScript walks the UTF-8 text once; a name in braces goes to LookUp, which
 * tries mouse actions, then the snapshot, the table of named keys, Ctrl-letters and function keys,
 * while other text becomes code page 437 characters. Parsing stops at the first mistake and
 * returns the items read so far together with an error, so a caller has to look at the error
 * before it uses the items.
 */
#include "platform/hosts/headless/key_script.h"

#include <algorithm>
#include <array>

#include "platform/cp437.h"

namespace platform::headless {
namespace {

struct NamedKey {
  std::string_view name;
  KeyStroke key;
};

// Each stroke is a character, a scan code and a shift flag; keys that type no text have character
// 0. S-Plus and S-Minus need entries because a '+' or '-' written as plain text gets scan code 0.
constexpr std::array kNamedKeys = {
    NamedKey{"Enter", {13, 0x1C, false}},   NamedKey{"Esc", {27, 0x01, false}},   NamedKey{"Tab", {9, 0x0F, false}},
    NamedKey{"S-Tab", {0, 15, true}},       NamedKey{"BS", {8, 0x0E, false}},     NamedKey{"Up", {0, 72, false}},
    NamedKey{"Down", {0, 80, false}},       NamedKey{"Left", {0, 75, false}},     NamedKey{"Right", {0, 77, false}},
    NamedKey{"Home", {0, 71, false}},       NamedKey{"End", {0, 79, false}},      NamedKey{"PgUp", {0, 73, false}},
    NamedKey{"PgDn", {0, 81, false}},       NamedKey{"Ins", {0, 82, false}},      NamedKey{"Del", {0, 83, false}},
    NamedKey{"C-Left", {0, 115, false}},    NamedKey{"C-Right", {0, 116, false}}, NamedKey{"S-Plus", {'+', 0x4E, true}},
    NamedKey{"S-Minus", {'-', 0x4A, true}},
};

// Scan codes of the letter keys A..Z, for Ctrl-letters.
constexpr std::array<uint8_t, 26> kLetterScan = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                                 0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                                 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

struct MouseName {
  std::string_view name;
  ScriptMouse mouse;
  size_t count;   // numbers after the colon; a drag takes any even number from 4 on
  int low, high;  // each number's range
};

constexpr int kLargestPixel = 4095;
constexpr int kLargestWheel = 100;
constexpr std::array kMouseNames = {
    MouseName{"Click", ScriptMouse::Click, 2, 1, 80},
    MouseName{"Drag", ScriptMouse::Drag, 4, 0, kLargestPixel},
    MouseName{"Wheel", ScriptMouse::Wheel, 1, -kLargestWheel, kLargestWheel},
};

// "12,-3": the numbers into `values`; false for more than fit or a malformed one.
bool ParseNumbers(std::string_view text, std::array<int, kMaxMouseValues>& values, size_t& count) {
  size_t n = 0;
  // Running up to and including text.size() lets an empty text or a trailing comma yield one more,
  // empty number, which is then refused. For "12,-3" the passes start at 0 and 3, and i ends at 6
  // with n = 2.
  for (size_t i = 0; i <= text.size(); ++n) {
    const size_t comma = std::min(text.find(',', i), text.size());
    const std::string_view number = text.substr(i, comma - i);
    const bool negative = !number.empty() && number[0] == '-';
    const std::string_view digits = number.substr(negative ? 1 : 0);
    // Five digits limit a number to 99999, so the sum below cannot overflow; the real range is
    // checked by LookUpMouse.
    if (n >= values.size() || digits.empty() || digits.size() > 5) return false;
    int value = 0;
    for (const char digit : digits) {
      if (digit < '0' || digit > '9') return false;
      value = value * 10 + digit - '0';
    }
    values[n] = negative ? -value : value;
    i = comma + 1;
  }
  count = n;
  return true;
}

// On failure the item may already hold some numbers, but its mouse field stays None;
// ParseKeyScript drops such an item.
bool LookUpMouse(std::string_view name, ScriptItem& item) {
  const size_t colon = name.find(':');
  if (colon == std::string_view::npos) return false;
  for (const MouseName& mouse : kMouseNames) {
    if (mouse.name != name.substr(0, colon)) continue;
    if (!ParseNumbers(name.substr(colon + 1), item.values, item.count)) return false;
    // A drag with more than two points needs complete pairs: 6 numbers pass, 5 or 7 do not.
    // ParseNumbers has already capped the count at kMaxMouseValues.
    const bool path = mouse.mouse == ScriptMouse::Drag && item.count > mouse.count && item.count % 2 == 0;
    if (item.count != mouse.count && !path) return false;
    for (size_t k = 0; k < item.count; ++k) {
      if (item.values[k] < mouse.low || item.values[k] > mouse.high) return false;
    }
    // The table has one range for both numbers of a click, 1 to 80, which suits the column; the
    // row needs this tighter limit, so {Click:80,26} is refused.
    if (mouse.mouse == ScriptMouse::Click && item.values[1] > 25) return false;
    if (mouse.mouse == ScriptMouse::Wheel && item.values[0] == 0) return false;
    item.mouse = mouse.mouse;
    return true;
  }
  return false;
}

bool LookUp(std::string_view name, ScriptItem& item) {
  if (LookUpMouse(name, item)) return true;
  if (name == "snap") {
    item.snap = true;
    return true;
  }
  for (const NamedKey& named : kNamedKeys) {
    if (named.name == name) {
      item.key = named.key;
      return true;
    }
  }
  if (name.size() == 3 && name.substr(0, 2) == "C-" && name[2] >= 'A' && name[2] <= 'Z') {
    const int letter = name[2] - 'A';
    // The character is the control code: C-A gives 1 with scan code 0x1E, C-Z gives 26 with 0x2C.
    item.key = KeyStroke{static_cast<uint8_t>(letter + 1), kLetterScan[static_cast<size_t>(letter)], false};
    return true;
  }
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
    int n = 0;
    // A character that is not a digit makes n negative, and a digit after it cannot bring it back:
    // "Fx1" gives -100, then -999.
    for (const char digit : name.substr(1)) n = (digit >= '0' && digit <= '9') ? n * 10 + digit - '0' : -100;
    // Comparing with the number written back refuses a leading zero, as in F01. Scan codes run on
    // from 59 for F1 to 68 for F10.
    if (n >= 1 && n <= 10 && std::to_string(n) == name.substr(1)) {
      item.key = KeyStroke{0, static_cast<uint8_t>(58 + n), false};
      return true;
    }
  }
  return false;
}

}  // namespace

ParsedScript ParseKeyScript(std::string_view script) {
  ParsedScript parsed;
  for (size_t i = 0; i < script.size();) {
    if (script[i] == '{') {
      if (i + 1 < script.size() && script[i + 1] == '{') {
        parsed.items.push_back(ScriptItem{false, KeyStroke{'{', 0x1A, false}});
        i += 2;
        continue;
      }
      const size_t close = script.find('}', i);
      if (close == std::string_view::npos) {
        // The position counts bytes of the UTF-8 text from 1, not characters.
        parsed.error = "unclosed '{' at position " + std::to_string(i + 1);
        return parsed;
      }
      const std::string_view name = script.substr(i + 1, close - i - 1);
      ScriptItem item;
      if (!LookUp(name, item)) {
        parsed.error = "unknown key {" + std::string(name) + "}";
        return parsed;
      }
      parsed.items.push_back(item);
      i = close + 1;
      continue;
    }
    // The loop header has no step, so DecodeUtf8 must move i past the character it reads.
    const int byte = UnicodeToCp437(DecodeUtf8(script, i));
    if (byte < 0) {
      parsed.error = "character outside code page 437 in the key script";
      return parsed;
    }
    parsed.items.push_back(ScriptItem{false, KeyStroke{static_cast<uint8_t>(byte), 0, false}});
  }
  return parsed;
}

}  // namespace platform::headless
