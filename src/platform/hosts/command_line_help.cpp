#include "platform/hosts/command_line_help.h"

#include <algorithm>

namespace platform {
namespace {

constexpr std::string_view kIntroduction =
    "Usage: vekraum [OPTION]... [/VGA|/EGA|/HERC|/OLI|/CGA|/CGAMED]\n"
    "\n"
    "Analytic geometry for school, exact on fractions: linear dependence,\n"
    "decomposition along a basis, lines and planes with their intersections,\n"
    "distances, angles and feet of perpendiculars, and a spatial picture.\n"
    "The program speaks German and is driven by the keyboard alone; the bottom\n"
    "rows of its screen always name the keys that work.\n"
    "\n"
    "Display adapter (upper or lower case; without one the adapter is detected):\n"
    "  /VGA          VGA, 640x480 in 16 colours (what detection finds by default)\n"
    "  /EGA          EGA, 640x350 in 16 colours\n"
    "  /HERC         Hercules, 720x350 monochrome\n"
    "  /OLI          Olivetti (AT&T 6300), 640x400 monochrome\n"
    "  /CGA, /CGAMED CGA, 320x200 in 4 colours\n"
    "\n"
    "Hosts (where the emulated PC is shown):\n"
    "  sdl       a window: resizable, Alt+Enter for full screen, F12 writes\n"
    "            VEKRAUM-NNN.png, Shift+F12 copies the text screen (the default\n"
    "            when a display is there)\n"
    "  terminal  this terminal, in 16 colours; pictures in full resolution\n"
    "            where it speaks sixel or kitty's graphics protocol, else in\n"
    "            half blocks with its text as characters; tones are silent;\n"
    "            F12 and Shift+F12 as in the window (the default without a\n"
    "            display when input and output are a terminal)\n"
    "  headless  no screen: keys from a script, dumps when they are used up\n"
    "            (the default when a key script is given)\n"
    "\n"
    "Options (all begin with --; the program never sees them):\n";

constexpr std::string_view kKeyScripts =
    "\n"
    "Key scripts: characters stand for themselves (UTF-8, so ä types ä);\n"
    "named keys:\n";

constexpr std::string_view kFilesAndExit =
    "\n"
    "Printing (\"D\" on a result, \"P\" in the spatial picture; a job is one print):\n"
    "  --lpt1=NAME.pdf      the pages as PDF: every page printed in this run\n"
    "  --lpt1='pdf|lp'      each job as PDF on the input of a command, here to\n"
    "                       CUPS for paper\n"
    "  --lpt1=NAME          the printer's bytes (control codes), appended\n"
    "  --lpt1='|lp -o raw'  the printer's bytes on the input of a command\n"
    "  --lpt2=, --lpt3=     the same for LPT2 and LPT3 (default LPT2-001.PDF, ...)\n"
    "  A print is waited for until its command ends (Esc gives it up); one that\n"
    "  fails shows \"Drucker - Fehler\" with the reason, one that arrived says\n"
    "  where it went; what the command said is also written to standard error\n"
    "  when the program ends.\n"
    "\n"
    "Files:\n"
    "  VEKRAUM.CFG   the settings, read from and written to the directory the\n"
    "                program is started in\n"
    "  NAME.VEK, NAME.ERG, NAME.GRF, NAME.SVG\n"
    "                vectors, results and pictures (and the picture as SVG)\n"
    "                saved from a task, in the current directory unless the\n"
    "                typed name has a path\n"
    "  LPT1-001.PDF, LPT1-002.PDF, ... (LPT2-, LPT3-)\n"
    "                each print as PDF pages, in the start directory unless\n"
    "                --lpt1 says otherwise; an existing file is never replaced\n"
    "  VGA.FON, Herc.FON, CGAMed.FON\n"
    "                the fonts, from the current directory, else --data-dir,\n"
    "                else ../share/vekraum beside the program\n"
    "\n"
    "Exit status:\n"
    "  0   normal end\n"
    "  1   no usable display adapter, or no memory to read the settings\n"
    "  2   adapter not supported or font file missing\n"
    "  3   headless: the key script was used up while the program waited\n"
    "  64  a bad command line, or the host could not start\n";

}  // namespace

const OptionHelp* FindHostOption(std::string_view argument) {
  const std::string_view name = argument.substr(0, argument.find('='));
  for (const OptionHelp& option : kHostOptionHelp) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

std::string HelpText(std::string_view version) {
  std::string text = "vekraum " + std::string(version) + "\n" + std::string(kIntroduction);
  for (const OptionHelp& option : kHostOptionHelp) {
    std::string usage = "  " + std::string(option.name);
    if (!option.argument.empty()) usage += "=" + std::string(option.argument);
    usage.resize(std::max<size_t>(usage.size() + 1, 22), ' ');
    text += usage + std::string(option.meaning) + "\n";
  }
  text += kKeyScripts;
  text += kKeyScriptNames;
  return text + std::string(kFilesAndExit);
}

std::string VersionText(std::string_view version) { return "vekraum " + std::string(version) + "\n"; }

}  // namespace platform
