// Keys as text for the tests of the hosts' key tables, and the key the
// headless host types for a key script, which those tables must agree with.
#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/host.h"
#include "platform/hosts/headless/key_script.h"

namespace testing_support {

inline std::string Describe(const std::optional<platform::KeyStroke>& key) {
  if (!key) return "no key";
  return "(" + std::to_string(key->character) + ", " + std::to_string(key->scan) + (key->shift ? ", shift)" : ")");
}

// The key the headless host types for a one-key script.
inline std::optional<platform::KeyStroke> ScriptKey(const char* script) {
  if (*script == '\0') return std::nullopt;
  const auto parsed = platform::headless::ParseKeyScript(script);
  EXPECT_EQ(parsed.error, "") << script;
  if (parsed.items.size() != 1) return std::nullopt;
  return parsed.items[0].key;
}

}  // namespace testing_support
