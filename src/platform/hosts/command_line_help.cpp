/*
 * Builds the texts of --help and --version in English or German and looks up host options by name.
 * HelpText joins fixed blocks around a list it generates from kHostOptionHelp, so the table that
 * describes the options also sets which ones are listed and in what order. The German side
 * supplies translated rows matched by option name, and an option without such a row shows its
 * English one. All blocks and rows are views of string literals, so they stay valid for the whole
 * run and can be passed around by value.
 */
#include "platform/hosts/command_line_help.h"

#include <algorithm>

namespace platform {
namespace {

// Ends with the heading of the options, because HelpText puts the generated option lines directly
// after it. Nothing wraps these texts later, so each line needs its own break.
constexpr std::string_view kIntroduction =
    "Usage: vekraum [OPTION]... [/VGA|/EGA|/HERC|/OLI|/CGA|/CGAMED]\n"
    "\n"
    "Analytic geometry for school, exact on fractions: linear dependence,\n"
    "decomposition along a basis, lines and planes with their intersections,\n"
    "distances, angles and feet of perpendiculars, and a spatial picture.\n"
    "The program speaks German and is driven by the keyboard; the bottom rows\n"
    "of its screen always name the keys that work. In the window, the browser\n"
    "and terminals that report the mouse, a drag turns and tilts the spatial\n"
    "picture, the wheel or a pinch sizes it, and a click chooses what the keys\n"
    "would choose: menu entries, answers, form fields, words of the bar.\n"
    "\n"
    "Keys on a result: K corrects, N new values, Z fractions or decimals,\n"
    "G the spatial picture, D prints, S saves, L deletes a file, R the way the\n"
    "result was found (Rechenweg: the system, each elimination step in exact\n"
    "fractions, the case decision; up/down, PgUp/PgDn, Home/End page through\n"
    "it, D prints it whole, Shift+F12 copies it whole, Esc returns), F1 lists\n"
    "them, Esc ends the task.\n"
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

// Ends in "named keys:" so that the list of key names, a separate block, can follow without a gap.
// The leading newline separates it from the last option line.
constexpr std::string_view kKeyScripts =
    "\n"
    "Key scripts: characters stand for themselves (UTF-8, so ä types ä);\n"
    "named keys:\n";

// The file names, defaults and exit codes are plain text here. No code in this file ties them to
// what the program does, so a change of behaviour needs an edit in this block and in the German
// one.
constexpr std::string_view kFilesAndExit =
    "\n"
    "Printing (\"D\" on a result or in its way, \"P\" in the spatial picture):\n"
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
    "  Started from the desktop menu (--desktop), the program works in the\n"
    "  folder Vekraum of the documents (else ~/Vekraum), from a terminal where\n"
    "  it is started.\n"
    "\n"
    "Exit status:\n"
    "  0   normal end\n"
    "  1   no usable display adapter, or no memory to read the settings; a\n"
    "      terminal that cannot show the screens (TERM dumb or not set); an\n"
    "      output that cannot be written (headless files, the help)\n"
    "  2   adapter not supported or font file missing\n"
    "  3   headless: the key script was used up while the program waited\n"
    "  64  a bad command line, or the host could not start\n";

// A text of its own, not a line-for-line translation, so an edit to the English block does not
// reach it. It must still end with the options heading, since HelpText joins both languages in the
// same way. The umlauts stay UTF-8: the literal has no _cp437 suffix.
constexpr std::string_view kIntroductionGerman =
    "Aufruf: vekraum [OPTION]... [/VGA|/EGA|/HERC|/OLI|/CGA|/CGAMED]\n"
    "\n"
    "Analytische Geometrie für die Schule, exakt mit Brüchen: lineare\n"
    "Abhängigkeit, Zerlegung nach einer Basis, Geraden und Ebenen mit ihren\n"
    "Schnitten, Abständen, Winkeln und Lotfußpunkten, dazu ein räumliches Bild.\n"
    "Das Programm spricht Deutsch und wird ganz mit der Tastatur bedient; die\n"
    "unteren Zeilen des Bildschirms nennen immer die Tasten, die gerade gehen.\n"
    "\n"
    "Grafikkarte (groß oder klein geschrieben; ohne Angabe wird sie erkannt):\n"
    "  /VGA          VGA, 640x480 in 16 Farben (was die Erkennung sonst findet)\n"
    "  /EGA          EGA, 640x350 in 16 Farben\n"
    "  /HERC         Hercules, 720x350 einfarbig\n"
    "  /OLI          Olivetti (AT&T 6300), 640x400 einfarbig\n"
    "  /CGA, /CGAMED CGA, 320x200 in 4 Farben\n"
    "\n"
    "Anzeigen (wo der nachgebildete PC erscheint):\n"
    "  sdl       ein Fenster: in der Größe veränderbar, Alt+Enter für Vollbild,\n"
    "            F12 schreibt VEKRAUM-NNN.png, Umschalt+F12 kopiert den\n"
    "            Textbildschirm (Standard, wenn eine grafische Oberfläche da ist)\n"
    "  terminal  dieses Terminal, in 16 Farben; Bilder in voller Auflösung, wo\n"
    "            es Sixel oder das Grafikprotokoll von kitty kann, sonst in\n"
    "            Halbblöcken mit dem Text als Zeichen; ohne Töne; F12 und\n"
    "            Umschalt+F12 wie im Fenster (Standard ohne grafische\n"
    "            Oberfläche, wenn Ein- und Ausgabe ein Terminal sind)\n"
    "  headless  ohne Bildschirm: Tasten aus einem Skript, Abzüge, wenn sie\n"
    "            verbraucht sind (Standard, wenn ein Tastenskript da ist)\n"
    "\n"
    "Optionen (alle beginnen mit --; das Programm selbst sieht sie nie):\n";

// Same shape as the English block: a blank line first, then an open heading that the key names
// complete.
constexpr std::string_view kKeyScriptsGerman =
    "\n"
    "Tastenskripte: Zeichen stehen für sich selbst (UTF-8, ä tippt also ä);\n"
    "benannte Tasten:\n";

// Last block of the German help. Its final newline ends the whole text, as HelpText adds nothing
// after it.
constexpr std::string_view kFilesAndExitGerman =
    "\n"
    "Drucken (\"D\" bei einem Ergebnis oder in seinem Rechenweg, \"P\" im Bild):\n"
    "  --lpt1=NAME.pdf      die Seiten als PDF: jede Seite dieses Laufs\n"
    "  --lpt1='pdf|lp'      jeder Auftrag als PDF an die Eingabe eines Befehls,\n"
    "                       hier an CUPS für Papier\n"
    "  --lpt1=NAME          die Bytes des Druckers (Steuercodes), angehängt\n"
    "  --lpt1='|lp -o raw'  die Bytes des Druckers an die Eingabe eines Befehls\n"
    "  --lpt2=, --lpt3=     ebenso für LPT2 und LPT3 (sonst LPT2-001.PDF, ...)\n"
    "  Auf einen Ausdruck wird gewartet, bis sein Befehl endet (Esc gibt ihn auf);\n"
    "  einer, der misslingt, zeigt \"Drucker - Fehler\" mit dem Grund, einer, der\n"
    "  ankommt, sagt, wohin er ging; was der Befehl\n"
    "  gemeldet hat, steht am Ende des Programms in der Standardfehlerausgabe.\n"
    "\n"
    "Dateien:\n"
    "  VEKRAUM.CFG   die Einstellungen, gelesen aus dem und geschrieben in das\n"
    "                Verzeichnis, in dem das Programm startet\n"
    "  NAME.VEK, NAME.ERG, NAME.GRF, NAME.SVG\n"
    "                Vektoren, Ergebnisse und Bilder (das Bild auch als SVG)\n"
    "                einer Aufgabe, im\n"
    "                aktuellen Verzeichnis, wenn der Name keinen Pfad hat\n"
    "  LPT1-001.PDF, LPT1-002.PDF, ...\n"
    "                jeder Ausdruck als PDF-Seiten, im Startverzeichnis, wenn\n"
    "                --lpt1 nichts anderes sagt; nie wird eine Datei ersetzt\n"
    "  VGA.FON, Herc.FON, CGAMed.FON\n"
    "                die Schriften, aus dem aktuellen Verzeichnis, sonst aus\n"
    "                --data-dir, sonst aus ../share/vekraum neben dem Programm\n"
    "  Aus dem Menü des Desktops gestartet (--desktop), arbeitet das Programm\n"
    "  im Ordner Vekraum der Dokumente (sonst ~/Vekraum), aus einem Terminal\n"
    "  dort, wo es gestartet wird.\n"
    "\n"
    "Rückgabewert:\n"
    "  0   normales Ende\n"
    "  1   keine brauchbare Grafikkarte, oder kein Speicher für die\n"
    "      Einstellungen; ein Terminal, das die Bildschirme nicht zeigen kann\n"
    "      (TERM dumb oder nicht gesetzt); eine Ausgabe, die sich nicht\n"
    "      schreiben lässt (headless-Dateien, die Hilfe)\n"
    "  2   Grafikkarte nicht unterstützt oder Schriftdatei fehlt\n"
    "  3   headless: das Tastenskript war verbraucht, als das Programm wartete\n"
    "  64  eine falsche Befehlszeile, oder die Anzeige konnte nicht starten\n";

// The German lines of the options, by name.
struct OptionMeaning {
  // Compared whole with OptionHelp::name, so it needs the leading dashes and the exact spelling.
  std::string_view name;
  // Replaces the English placeholder, as DATEI does for FILE. Empty for an option without a value,
  // which makes HelpText leave out the "=".
  std::string_view argument;
  // Holds no newline, because HelpText ends each option line itself.
  std::string_view meaning;
};

// The order of these rows has no effect on the help, since they are found by name and printed in
// the order of kHostOptionHelp. A row whose name is not in that table would never be printed. The
// array takes its size from the rows, so adding one needs no count changed.
constexpr std::array kOptionMeaningsGerman = {
    OptionMeaning{"--host", "NAME", "sdl (Fenster), terminal oder headless (Skript)"},
    OptionMeaning{"--pace", "on|off", "off: Bilder sofort, nicht aufgebaut wie damals"},
    OptionMeaning{"--scale", "ART", "Fenster: sharp (füllt, 4:3) oder integer (ganze Faktoren)"},
    OptionMeaning{"--graphics", "ART", "Terminal: Bilder als sixel, kitty, blocks (sonst erfragt)"},
    OptionMeaning{"--keys", "SKRIPT", "headless: die Tasten (siehe Tastenskripte)"},
    OptionMeaning{"--keys-file", "DATEI", "headless: die Tasten, aus DATEI gelesen"},
    OptionMeaning{"--dump", "DATEI", "headless: der Textbildschirm als UTF-8 am Ende der Tasten"},
    OptionMeaning{"--dump-attrs", "DATEI", "headless: die Textattribute dazu, hexadezimal"},
    OptionMeaning{"--png", "DATEI", "headless: die Anzeige als PNG am Ende der Tasten"},
    OptionMeaning{"--snap", "PRÄFIX", "headless: PRÄFIX-001.txt/.attr/.png bei jedem {snap}"},
    OptionMeaning{"--beeps", "DATEI", "headless: jeder Ton als \"Frequenz Dauer-ms\""},
    OptionMeaning{"--detect", "N", "die Kartenerkennung meldet Treiber N (9 VGA; 0: keiner)"},
    OptionMeaning{"--heap", "KB", "Größe des Heaps in KB (Standard 450)"},
    OptionMeaning{"--drive", "L:VERZ", "Laufwerk L ist VERZ (A:, B: sonst nicht bereit)"},
    OptionMeaning{"--lpt1", "ZIEL", "Drucker LPT1: NAME.pdf, pdf|Befehl, Datei oder |Befehl"},
    OptionMeaning{"--lpt2", "ZIEL", "Drucker LPT2, wie --lpt1 (siehe Drucken)"},
    OptionMeaning{"--lpt3", "ZIEL", "Drucker LPT3, wie --lpt1"},
    OptionMeaning{"--data-dir", "VERZ", "wo die Schriftdateien sind (Standard: neben dem Programm)"},
    OptionMeaning{"--desktop", "", "in ~/Vekraum arbeiten (so startet das Desktop-Menü)"},
    OptionMeaning{"--help", "", "diese Hilfe, dann Ende"},
    OptionMeaning{"--version", "", "die Version, dann Ende"},
};

// The key names with German words around them.
constexpr std::string_view kKeyScriptNamesGerman =
    "  {Enter} {Esc} {Tab} {S-Tab} {BS} {Up} {Down} {Left} {Right} {Home} {End}\n"
    "  {PgUp} {PgDn} {Ins} {Del} {F1}..{F10} {C-A}..{C-Z} {C-Left} {C-Right}\n"
    "  {S-Plus} {S-Minus} (Umschalt mit grauem + oder -), {snap} (headless:\n"
    "  ein Abzug, siehe --snap) und {{ für eine Klammer\n";

// What --help says, in one language.
struct HelpTexts {
  // The members stand in the order in which they are printed; the generated option lines come
  // between this one and the next.
  std::string_view introduction;
  std::string_view key_scripts;
  std::string_view key_names;
  std::string_view files_and_exit;
};

// The members are filled by position and all have the same type, so the compiler would not notice
// two blocks swapped. The key names come from the header's list.
constexpr HelpTexts kEnglishHelp{kIntroduction, kKeyScripts, kKeyScriptNames, kFilesAndExit};
// Takes its own key names block, so a name added to the header's list reaches the English help
// alone.
constexpr HelpTexts kGermanHelp{kIntroductionGerman, kKeyScriptsGerman, kKeyScriptNamesGerman, kFilesAndExitGerman};

// An option's argument and line in the language of the help.
OptionMeaning MeaningOf(const OptionHelp& option, HelpLanguage language) {
  // English needs no search, as the host option row already holds its text.
  if (language == HelpLanguage::kGerman) {
    for (const OptionMeaning& german : kOptionMeaningsGerman) {
      // Returns a copy of three views, which is cheap and leaves the characters where they are.
      if (german.name == option.name) return german;
    }
  }
  // Serves English and also any option that has no German row, so a new option still appears in
  // the German help. The example of the row is dropped, as the help does not show it.
  return OptionMeaning{option.name, option.argument, option.meaning};
}

// The display width of a UTF-8 text: its bytes less the continuation bytes.
size_t DisplayWidth(std::string_view text) {
  // Continuation bytes have the bits 10 at the top, so masking with 0xC0 gives 0x80 for them and
  // something else for the first byte of a character. "PRÄFIX" has 7 bytes, one of them a
  // continuation byte, and counts as 6. This takes each code point as one column, which fits the
  // letters used in these tables.
  return static_cast<size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U; }));
}

}  // namespace

const OptionHelp* FindHostOption(std::string_view argument) {
  // Cuts at the first "=", so "--drive=A:/x=y" looks for "--drive". Without "=", find gives npos
  // and substr keeps the whole argument.
  const std::string_view name = argument.substr(0, argument.find('='));
  for (const OptionHelp& option : kHostOptionHelp) {
    // Whole names are compared, so "--keys" does not match the row of "--keys-file". The loop
    // variable is a reference, so the address is that of the table's own row and stays valid after
    // the return.
    if (option.name == name) return &option;
  }
  return nullptr;
}

// The caller passes the values in, and an empty one stands for a variable that is not set. Nothing
// is read from the environment here.
HelpLanguage HelpLanguageOf(std::string_view lc_all, std::string_view lc_messages, std::string_view lang) {
  // The first of the three that is set decides, as for every program's messages.
  std::string_view locale = !lc_all.empty() ? lc_all : !lc_messages.empty() ? lc_messages : lang;
  // "de", "de_DE.UTF-8" and "de_AT" all give German; "C" or three empty values give English. With
  // LC_ALL "C" and LANG "de_DE" the result is English, because LANG is no longer looked at.
  return locale.starts_with("de") ? HelpLanguage::kGerman : HelpLanguage::kEnglish;
}

// Makes visible what MeaningOf hides: there a missing row quietly becomes the English line.
bool HasGermanLine(const OptionHelp& option) {
  return std::any_of(kOptionMeaningsGerman.begin(), kOptionMeaningsGerman.end(),
                     [&](const OptionMeaning& german) { return german.name == option.name; });
}

std::string HelpText(std::string_view version, HelpLanguage language) {
  // Both choices are constants of static storage, so the reference copies nothing and cannot
  // dangle.
  const HelpTexts& texts = language == HelpLanguage::kGerman ? kGermanHelp : kEnglishHelp;
  std::string text = "vekraum " + std::string(version) + "\n" + std::string(texts.introduction);
  // The list is generated from the table that FindHostOption searches, so an option added there
  // appears in the help without further work.
  for (const OptionHelp& option : kHostOptionHelp) {
    const OptionMeaning meaning = MeaningOf(option, language);
    // The two spaces of indent count towards the column width below.
    std::string usage = "  " + std::string(option.name);
    if (!meaning.argument.empty()) usage += "=" + std::string(meaning.argument);
    // Pads the left part to 21 columns. "  --snap=PRÄFIX" is 15 columns wide in 16 bytes and gets
    // 6 spaces; counting bytes would give 5 and shift its meaning to the left. The comparison
    // comes first because the widths are unsigned: for a part wider than 21 the subtraction would
    // wrap to a huge count.
    usage.append(DisplayWidth(usage) < 21 ? 21 - DisplayWidth(usage) : 0, ' ');
    // The extra space keeps usage and meaning apart even when the left part fills all 21 columns
    // or more.
    text += usage + " " + std::string(meaning.meaning) + "\n";
  }
  // The order matters from here on: this block closes with the heading that the key names belong
  // under.
  text += texts.key_scripts;
  text += texts.key_names;
  return text + std::string(texts.files_and_exit);
}

std::string VersionText(std::string_view version) {
  // Opens with the same line as the help. It takes no language, so the text is the same for every
  // locale.
  return "vekraum " + std::string(version) + "\n" + std::string(kCopyrightLines);
}

}  // namespace platform
