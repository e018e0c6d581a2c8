// What the environment says about the terminal: whether it can show the
// screens at all, whether a multiplexer (tmux, GNU screen) sits between the
// program and the terminal, whether it is a plain one (vt100, the Linux
// console) and whether the user asked for no colour (NO_COLOR).
#pragma once
#include <string>

namespace platform::terminal {

struct TerminalKind {
  bool usable = true;        // false: TERM is dumb or not set
  bool multiplexer = false;  // tmux or GNU screen: queries would become titles
  bool plain = false;        // vt100, the Linux console: 16 colours, no pixel graphics
  bool no_colour = false;    // NO_COLOR: the screens in monochrome
  bool can_resize = false;   // may be asked to take 80 x 25 (xterm's window operation)
};

// From TERM, TMUX, STY and NO_COLOR (each null when not set).
TerminalKind TerminalKindOf(const char* term, const char* tmux, const char* sty, const char* no_colour);
// TerminalKindOf for this process's environment.
TerminalKind CurrentTerminalKind();
// Why the terminal cannot show the screens; empty when it can.
std::string UnusableTerminalMessage(const TerminalKind& kind);

}  // namespace platform::terminal
