// The command line as the user reads it: every host option with one line of
// help, and the texts of --help and --version. The option parser accepts
// exactly the options of kHostOptionHelp.
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace platform {

struct OptionHelp {
  std::string_view name;      // "--host", as typed before "="
  std::string_view argument;  // "NAME"; empty for an option without a value
  std::string_view example;   // a whole argument the parser accepts
  std::string_view meaning;   // one line
};

inline constexpr std::array kHostOptionHelp = {
    OptionHelp{"--host", "NAME", "--host=headless", "sdl (a window), terminal or headless (scripted)"},
    OptionHelp{"--pace", "on|off", "--pace=off", "off: pictures at full speed, not built up as of old"},
    OptionHelp{"--scale", "HOW", "--scale=integer", "window: sharp (fills the screen, 4:3) or integer factors"},
    OptionHelp{"--graphics", "KIND", "--graphics=blocks", "terminal: pictures as sixel, kitty or blocks (else asked)"},
    OptionHelp{"--keys", "SCRIPT", "--keys={Enter}", "headless: the keys to type (see Key scripts)"},
    OptionHelp{"--keys-file", "FILE", "--keys-file=keys.txt", "headless: the keys to type, read from FILE"},
    OptionHelp{"--dump", "FILE", "--dump=screen.txt", "headless: the text screen as UTF-8 when keys are used up"},
    OptionHelp{"--dump-attrs", "FILE", "--dump-attrs=screen.attr", "headless: the text attributes beside it, in hex"},
    OptionHelp{"--png", "FILE", "--png=screen.png", "headless: the display as PNG when the keys are used up"},
    OptionHelp{"--snap", "PREFIX", "--snap=shot", "headless: PREFIX-001.txt/.attr/.png at every {snap}"},
    OptionHelp{"--beeps", "FILE", "--beeps=beeps.txt", "headless: every tone as \"frequency duration-ms\""},
    OptionHelp{"--detect", "N", "--detect=3", "adapter detection reports driver N (9 VGA; 0: none)"},
    OptionHelp{"--heap", "KB", "--heap=450", "heap capacity in KB (default 450)"},
    OptionHelp{"--drive", "L:DIR", "--drive=A:/media/stick", "drive letter L is directory DIR (A:, B: else not ready)"},
    OptionHelp{"--lpt1", "DEST", "--lpt1=out.pdf", "printer LPT1: NAME.pdf, pdf|command, a file or |command"},
    OptionHelp{"--lpt2", "DEST", "--lpt2=pdf|lp", "printer LPT2, as --lpt1 (see Printing)"},
    OptionHelp{"--lpt3", "DEST", "--lpt3=lpt3.prn", "printer LPT3, as --lpt1"},
    OptionHelp{"--data-dir", "DIR", "--data-dir=/usr/share/vekraum",
               "where the font files are (default: beside the program)"},
    OptionHelp{"--desktop", "", "--desktop", "work in ~/Vekraum (as the desktop menu starts it)"},
    OptionHelp{"--help", "", "--help", "this help, then exit"},
    OptionHelp{"--version", "", "--version", "the version, then exit"},
};

// The key names of key scripts as --help lists them.
inline constexpr std::string_view kKeyScriptNames =
    "  {Enter} {Esc} {Tab} {S-Tab} {BS} {Up} {Down} {Left} {Right} {Home} {End}\n"
    "  {PgUp} {PgDn} {Ins} {Del} {F1}..{F10} {C-A}..{C-Z} {C-Left} {C-Right}\n"
    "  {S-Plus} {S-Minus} (Shift with grey + or -), {snap} (headless: a\n"
    "  snapshot, see --snap), and {{ for a brace; the mouse:\n"
    "  {Click:COL,ROW}      a left click on a text cell (from 1, of 80x25)\n"
    "  {Drag:X1,Y1,X2,Y2}   the left button held from pixel to pixel of the\n"
    "                       display's mode (VGA 640x480); more points: a path\n"
    "  {Wheel:N}            N wheel steps, positive away from the user\n";

// The row of kHostOptionHelp for an argument beginning with "--"; null when
// the option is unknown.
const OptionHelp* FindHostOption(std::string_view argument);

// The copyright and licence lines of --version.
inline constexpr std::string_view kCopyrightLines =
    "Copyright (C) 2026-2027 the vekraum developers.\n"
    "License MIT: <https://opensource.org/license/mit>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

enum class HelpLanguage { kEnglish, kGerman };

// German when the locale of messages is German (LC_ALL, else LC_MESSAGES,
// else LANG begins with "de"), English otherwise.
HelpLanguage HelpLanguageOf(std::string_view lc_all, std::string_view lc_messages, std::string_view lang);

// True when --help has a German line for the option.
bool HasGermanLine(const OptionHelp& option);

std::string HelpText(std::string_view version, HelpLanguage language = HelpLanguage::kEnglish);
// The version, then the copyright and licence lines.
std::string VersionText(std::string_view version);

}  // namespace platform
