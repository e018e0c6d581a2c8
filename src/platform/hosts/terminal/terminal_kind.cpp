/*
 * Classifies a terminal purely from the text of environment variables, without sending it
 * anything. The classifier works on strings handed in, a thin wrapper feeds it this process's
 * environment, and the message for an unusable terminal is derived from the result.
 */
#include "platform/hosts/terminal/terminal_kind.h"

#include <array>
#include <cstdlib>
#include <string_view>

namespace platform::terminal {
namespace {

constexpr std::array<std::string_view, 2> kMultiplexerTerms = {"screen", "tmux"};
constexpr std::array<std::string_view, 5> kPlainTerms = {"vt100", "vt102", "vt220", "linux", "ansi"};

// A variable set to the empty string counts as not set, so an empty NO_COLOR leaves the colours
// on.
bool Given(const char* value) { return value != nullptr && *value != '\0'; }

template <size_t N>
bool StartsWithAny(std::string_view text, const std::array<std::string_view, N>& prefixes) {
  // Prefixes are compared so that variants match too: "screen-256color" counts as "screen".
  for (const std::string_view prefix : prefixes) {
    if (text.starts_with(prefix)) return true;
  }
  return false;
}

}  // namespace

TerminalKind TerminalKindOf(const char* term, const char* tmux, const char* sty, const char* no_colour) {
  // A string_view must not be built from a null pointer, hence the empty name in its place.
  const std::string_view name = Given(term) ? term : "";
  TerminalKind kind;
  kind.usable = !name.empty() && name != "dumb";
  kind.multiplexer = Given(tmux) || Given(sty) || StartsWithAny(name, kMultiplexerTerms);
  kind.plain = StartsWithAny(name, kPlainTerms);
  kind.no_colour = Given(no_colour);
  // Relies on the three flags set above, so it has to come after them.
  kind.can_resize = kind.usable && !kind.multiplexer && !kind.plain;
  return kind;
}

TerminalKind CurrentTerminalKind() {
  return TerminalKindOf(std::getenv("TERM"), std::getenv("TMUX"), std::getenv("STY"), std::getenv("NO_COLOR"));
}

std::string UnusableTerminalMessage(const TerminalKind& kind) {
  if (kind.usable) return "";
  return "this terminal cannot show the screens (TERM is dumb or not set); "
         "run in a terminal such as xterm, or give --host=sdl or --host=headless";
}

}  // namespace platform::terminal
