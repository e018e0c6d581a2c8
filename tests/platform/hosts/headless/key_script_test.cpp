/*
 * Feeds key scripts and command lines to their parsers and compares the items, options and errors
 * that come back. A script becomes a list of items in the order written, each a key, a snap mark
 * or a mouse action with its numbers. The command line is split into host options and the
 * program's own parameters, and the parsed options then go on to the choice of host. Both parsers
 * report failure through an error text, where empty means success.
 */
#include "platform/hosts/headless/key_script.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/hosts/host_options.h"

namespace {

using platform::headless::ParseKeyScript;

// The one key a script must give. Cursor and function keys have character 0 and are told apart by
// scan code; a plain letter has scan code 0. Characters beyond ASCII are code page 437 bytes, so ä
// is 0x84 and not its two UTF-8 bytes.
struct ScriptCase {
  const char* script;
  uint8_t character, scan;
  bool shift;
};

// Ctrl with a letter gives the letter's place in the alphabet, so {C-Z} is 26. {S-Tab} keeps the
// scan code of {Tab}, 0x0F or 15, but has character 0 and the shift flag.
TEST(KeyScript, NamedKeysAndCharacters) {
  // clang-format off
  const ScriptCase cases[] = {
      {"a", 'a', 0, false},           {"ä", 0x84, 0, false},          {"ß", 0xE1, 0, false},
      {"{{", '{', 0x1A, false},       {"{Enter}", 13, 0x1C, false},   {"{Esc}", 27, 1, false},
      {"{Tab}", 9, 0x0F, false},      {"{S-Tab}", 0, 15, true},       {"{BS}", 8, 0x0E, false},
      {"{Up}", 0, 72, false},         {"{Down}", 0, 80, false},       {"{Left}", 0, 75, false},
      {"{Right}", 0, 77, false},      {"{Home}", 0, 71, false},       {"{End}", 0, 79, false},
      {"{PgUp}", 0, 73, false},       {"{PgDn}", 0, 81, false},       {"{Ins}", 0, 82, false},
      {"{Del}", 0, 83, false},        {"{F1}", 0, 59, false},         {"{F10}", 0, 68, false},
      {"{C-A}", 1, 0x1E, false},      {"{C-Z}", 26, 0x2C, false},     {"{C-Left}", 0, 115, false},
      {"{C-Right}", 0, 116, false},   {"{S-Plus}", '+', 0x4E, true},  {"{S-Minus}", '-', 0x4A, true},
  };
  // clang-format on
  for (const ScriptCase& c : cases) {
    const auto parsed = ParseKeyScript(c.script);
    ASSERT_EQ(parsed.error, "") << c.script;
    // The checks below read items[0], so a wrong count has to end the test here; EXPECT would
    // carry on into an empty list.
    ASSERT_EQ(parsed.items.size(), 1u) << c.script;
    EXPECT_FALSE(parsed.items[0].snap);
    EXPECT_EQ(parsed.items[0].key.character, c.character) << c.script;
    EXPECT_EQ(parsed.items[0].key.scan, c.scan) << c.script;
    EXPECT_EQ(parsed.items[0].key.shift, c.shift) << c.script;
  }
}

TEST(KeyScript, SnapAndSequences) {
  const auto parsed = ParseKeyScript("ab{snap}{Enter}");
  ASSERT_EQ(parsed.items.size(), 4u);
  // A snap takes a place of its own among the keys: a and b are items 0 and 1, the snap is 2 and
  // Enter is 3.
  EXPECT_TRUE(parsed.items[2].snap);
  EXPECT_EQ(parsed.items[3].key.character, 13);
}

TEST(KeyScript, MouseItems) {
  using platform::headless::ScriptMouse;
  struct MouseCase {
    const char* script;
    ScriptMouse mouse;
    std::vector<int> values;
  };
  // Click takes a column and a row counted from 1, Drag takes pairs counted from 0, and Wheel
  // takes one number that may be negative.
  const MouseCase cases[] = {
      {"{Click:1,1}", ScriptMouse::Click, {1, 1}},
      {"{Click:80,25}", ScriptMouse::Click, {80, 25}},
      {"{Drag:0,479,639,0}", ScriptMouse::Drag, {0, 479, 639, 0}},
      {"{Drag:1,2,3,4,5,6}", ScriptMouse::Drag, {1, 2, 3, 4, 5, 6}},
      {"{Wheel:-3}", ScriptMouse::Wheel, {-3}},
  };
  for (const MouseCase& c : cases) {
    const auto parsed = ParseKeyScript(c.script);
    ASSERT_EQ(parsed.error, "") << c.script;
    ASSERT_EQ(parsed.items.size(), 1u) << c.script;
    const auto& item = parsed.items[0];
    EXPECT_EQ(item.mouse, c.mouse) << c.script;
    // Only the first count entries of values belong to the item, so just those are copied:
    // {Wheel:-3} has count 1 and compares as {-3}.
    EXPECT_EQ(std::vector<int>(item.values.begin(), item.values.begin() + static_cast<long>(item.count)), c.values)
        << c.script;
  }
}

TEST(KeyScript, ErrorsAreReported) {
  // Function keys run from 1 to 10, a Ctrl letter must be a capital, and € has no place in code
  // page 437. A click has to lie within 80 by 25, and a drag needs complete pairs. A missing
  // number, as in {Click:1,,2}, is refused and not read as 0.
  for (const char* bad : {"{Enter",
                          "{F11}",
                          "{F0}",
                          "{Foo}",
                          "{C-a}",
                          "{}",
                          "€",
                          "{Click:0,1}",
                          "{Click:81,1}",
                          "{Click:1,26}",
                          "{Click:1}",
                          "{Click:1,2,3}",
                          "{Click:a,b}",
                          "{Drag:1,2,3}",
                          "{Drag:1,2,3,4,5}",
                          "{Drag:-1,0,0,0}",
                          "{Wheel:0}",
                          "{Wheel:}",
                          "{Wheel:1,}",
                          "{Click:1,,2}"}) {
    EXPECT_NE(ParseKeyScript(bad).error, "") << bad;
  }
}

TEST(HostOptions, HostOptionsAreRemovedFromTheCommandLine) {
  const auto options = platform::ParseHostOptions(
      {"/EGA", "--host=headless", "--keys={Enter}", "--dump=a.txt", "--heap=100", "--drive=a:/media/stick", "x"});
  EXPECT_EQ(options.error, "");
  // What is not a host option stays in its order, even when host options stand between.
  EXPECT_EQ(options.program_parameters, (std::vector<std::string>{"/EGA", "x"}));
  EXPECT_EQ(options.host, "headless");
  EXPECT_TRUE(options.keys_given);
  EXPECT_EQ(options.keys, "{Enter}");
  EXPECT_EQ(options.dump, "a.txt");
  EXPECT_EQ(options.heap_kb, 100u);
  ASSERT_EQ(options.drives.size(), 1u);
  // The drive letter is stored as a capital, and the path is what follows the colon.
  EXPECT_EQ(options.drives[0].first, 'A');
  EXPECT_EQ(options.drives[0].second, "/media/stick");
}

TEST(HostOptions, BadOptionsAreErrors) {
  for (const char* bad : {"--nonsense", "--heap=", "--heap=abc", "--heap=0", "--drive=/x", "--drive=1:/x"}) {
    EXPECT_NE(platform::ParseHostOptions({bad}).error, "") << bad;
  }
}

TEST(HostOptions, HostChoice) {
  struct ChoiceCase {
    std::vector<std::string> arguments;
    bool display_available;
    bool terminal_available;
    const char* host;  // "": none can run
  };
  // An explicit --host wins even over a host that is not available. Without one, a key script
  // selects headless, and an empty --keys= still counts as given. After that the display goes
  // before the terminal.
  const ChoiceCase cases[] = {
      {{}, false, true, "terminal"},
      {{}, true, true, "sdl"},
      {{}, true, false, "sdl"},
      {{}, false, false, ""},
      {{"/EGA", "--heap=100"}, false, false, ""},
      {{"--host=headless"}, false, false, "headless"},
      {{"--host=terminal"}, true, false, "terminal"},
      {{"--host=headless"}, true, true, "headless"},
      {{"--keys={Enter}"}, true, true, "headless"},
      {{"--keys="}, false, false, "headless"},
      {{"--keys-file=keys.txt"}, false, false, "headless"},
      {{"--host=sdl"}, false, true, "sdl"},
  };
  for (const ChoiceCase& c : cases) {
    const auto options = platform::ParseHostOptions(c.arguments);
    ASSERT_EQ(options.error, "");
    EXPECT_EQ(platform::ChooseHost(options,
                                   [&] {
                                     return platform::HostAvailability{c.display_available, c.terminal_available};
                                   }),
              c.host)
        << testing::PrintToString(c.arguments) << " display " << c.display_available << " terminal "
        << c.terminal_available;
  }
}

}  // namespace
