// The help lists exactly the options the parser accepts, and the manual page
// and key-script parser agree with it.
#include "platform/hosts/command_line_help.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "platform/hosts/headless/key_script.h"
#include "platform/hosts/host_options.h"

namespace {

using platform::kHostOptionHelp;
using platform::ParseHostOptions;

// Built once before the tests run and shared by them. The version is a fixed text, so the first
// line of the help can be compared exactly.
const std::string kHelp = platform::HelpText("1.2.3");

// A file that cannot be opened yields an empty string and no exception. The tests that look up
// each option therefore assert a non-empty page first, which turns a missing file into one failure
// and not one for each option.
std::string ManualPage(const char* file = "vekraum.1.in") {
  std::ifstream in(std::string(VEKRAUM_TEST_DIR) + "/../dist/" + file);
  std::ostringstream text;
  text << in.rdbuf();
  // roff writes a minus as "\-"; the page's text, not its markup, is compared.
  return std::regex_replace(text.str(), std::regex(R"(\\-)"), "-");
}

TEST(CommandLineHelp, EveryOptionOfTheHelpIsAcceptedAndDocumented) {
  const std::string page = ManualPage();
  ASSERT_FALSE(page.empty());
  for (const platform::OptionHelp& option : kHostOptionHelp) {
    SCOPED_TRACE(std::string(option.example));
    EXPECT_EQ(ParseHostOptions({std::string(option.example)}).error, "");
    std::string usage = std::string(option.name);
    if (!option.argument.empty()) usage += "=" + std::string(option.argument);
    // The two spaces in front and the space behind keep an option whose name begins a longer one
    // from being found in the longer one's line.
    EXPECT_NE(kHelp.find("  " + usage + " "), std::string::npos);
    EXPECT_NE(page.find(option.name), std::string::npos);
  }
}

// The flags may follow a program parameter such as /EGA, and --version does not set help. A value
// after a flag is an error and is not ignored.
TEST(CommandLineHelp, HelpAndVersionAreFlagsWithoutValue) {
  EXPECT_TRUE(ParseHostOptions({"--help"}).help);
  EXPECT_TRUE(ParseHostOptions({"/EGA", "--version"}).version);
  EXPECT_FALSE(ParseHostOptions({"--version"}).help);
  EXPECT_EQ(ParseHostOptions({"--help=all"}).error, "--help takes no value");
}

TEST(CommandLineHelp, OptionsOutsideTheHelpAreRefusedWithTheirReason) {
  struct Case {
    const char* argument;
    const char* error;
  };
  // --keysX begins with the real option --keys, so the parser has to compare whole names. The last
  // two rows leave out a required value; their error quotes the placeholder and a complete
  // example.
  const Case cases[] = {
      {"--bogus", "unknown option --bogus"},
      {"--keysX={Enter}", "unknown option --keysX={Enter}"},
      {"--lpt4=x.prn", "unknown option --lpt4=x.prn"},
      {"--host", "--host needs NAME, e.g. --host=headless"},
      {"--data-dir", "--data-dir needs DIR, e.g. --data-dir=/usr/share/vekraum"},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseHostOptions({c.argument}).error, c.error) << c.argument;
}

TEST(CommandLineHelp, EveryKeyNameOfTheHelpIsAKeyOfTheScripts) {
  const std::string page = ManualPage();
  const std::string names(platform::kKeyScriptNames);
  // Matches one braced name of letters, digits and hyphens, such as {S-Tab}. Mouse items such as
  // {Click:1,1} contain a colon and a comma, so they do not match.
  const std::regex key(R"(\{[A-Za-z0-9-]+\})");
  int count = 0;
  for (auto it = std::sregex_iterator(names.begin(), names.end(), key); it != std::sregex_iterator(); ++it, ++count) {
    const std::string name = it->str();
    EXPECT_EQ(platform::headless::ParseKeyScript(name).error, "") << name;
    EXPECT_NE(page.find(name), std::string::npos) << name << " is missing from the manual page";
  }
  // Without this the test would pass when the expression matches nothing, because the loop body
  // with its checks would not run at all.
  EXPECT_GT(count, 20);
  // The list must stand in the help word for word, line breaks included, so the help cannot wrap
  // it differently.
  EXPECT_NE(kHelp.find(names), std::string::npos);
}

// Characters, not bytes: the German help has umlauts.
size_t Width(const std::string& line) {
  // UTF-8 continuation bytes have the form 10xxxxxx, and only they give 0x80 under the mask 0xC0.
  // For ü, the bytes C3 BC, C3 gives C0 and is counted while BC gives 80 and is not, so its width
  // is 1.
  return static_cast<size_t>(
      std::count_if(line.begin(), line.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U; }));
}

TEST(CommandLineHelp, TheHelpFitsAnEightyColumnTerminalInBothLanguages) {
  for (const std::string& help : {kHelp, platform::HelpText("1.2.3", platform::HelpLanguage::kGerman)}) {
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(Width(line), 79u) << line;
    // Searching backwards from position 0 can match only at the very start, so 0 means that the
    // help begins with this line.
    EXPECT_EQ(help.rfind("vekraum 1.2.3\n", 0), 0u);
  }
}

TEST(CommandLineHelp, TheVersionNamesTheCopyrightAndLicence) {
  const std::string version = platform::VersionText("1.2.3");
  EXPECT_EQ(version.rfind("vekraum 1.2.3\nCopyright (C) ", 0), 0u);
  EXPECT_NE(version.find("the vekraum developers"), std::string::npos);
  EXPECT_NE(version.find("License MIT"), std::string::npos);
}

TEST(CommandLineHelp, TheGermanHelpHasALineForEveryOption) {
  const std::string german = platform::HelpText("1.2.3", platform::HelpLanguage::kGerman);
  EXPECT_NE(german.find("Aufruf: vekraum"), std::string::npos);
  EXPECT_NE(german.find("Rückgabewert:"), std::string::npos);
  for (const platform::OptionHelp& option : kHostOptionHelp) {
    EXPECT_TRUE(platform::HasGermanLine(option)) << option.name << " has no German line";
    EXPECT_NE(german.find("  " + std::string(option.name)), std::string::npos) << option.name;
  }
}

TEST(CommandLineHelp, TheGermanManualPageNamesEveryOptionAndKey) {
  const std::string page = ManualPage("vekraum.de.1.in");
  ASSERT_FALSE(page.empty());
  for (const platform::OptionHelp& option : kHostOptionHelp) {
    EXPECT_NE(page.find(option.name), std::string::npos) << option.name << " is missing from the German page";
  }
  // The regex iterator keeps pointing into this string, so it has to be a named object that
  // outlives the loop, not a temporary.
  const std::string names(platform::kKeyScriptNames);
  const std::regex key(R"(\{[A-Za-z0-9-]+\})");
  for (auto it = std::sregex_iterator(names.begin(), names.end(), key); it != std::sregex_iterator(); ++it) {
    EXPECT_NE(page.find(it->str()), std::string::npos) << it->str() << " is missing from the German page";
  }
}

TEST(CommandLineHelp, TheLocaleOfMessagesChoosesTheLanguage) {
  using platform::HelpLanguage;
  struct Case {
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    HelpLanguage expected;
  };
  // The first variable that is not empty decides alone, in the order LC_ALL, LC_MESSAGES, LANG.
  // With LC_MESSAGES C and LANG de_DE.UTF-8 the result is English, because LANG is no longer
  // consulted. German needs no particular country or encoding: de_AT.UTF-8 and a bare de_DE both
  // select it.
  const Case cases[] = {
      {"", "", "", HelpLanguage::kEnglish},
      {"", "", "de_DE.UTF-8", HelpLanguage::kGerman},
      {"", "", "de_AT.UTF-8", HelpLanguage::kGerman},
      {"", "", "en_GB.UTF-8", HelpLanguage::kEnglish},
      {"", "de_CH.UTF-8", "en_US.UTF-8", HelpLanguage::kGerman},
      {"", "C", "de_DE.UTF-8", HelpLanguage::kEnglish},
      {"C.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8", HelpLanguage::kEnglish},
      {"de_DE", "", "en_US.UTF-8", HelpLanguage::kGerman},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::HelpLanguageOf(c.lc_all, c.lc_messages, c.lang), c.expected)
        << c.lc_all << " / " << c.lc_messages << " / " << c.lang;
  }
}

}  // namespace
