// Draws the emulated text screen on an ANSI terminal: code page 437 shown as
// Unicode, attributes as 16 colours (blink as blink), only the cells that
// changed since the last frame.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/machine/bios_video.h"

namespace platform::terminal {

struct TextCell {
  uint8_t character = ' ';
  uint8_t attribute = 0x07;
  friend bool operator==(const TextCell&, const TextCell&) = default;
};

struct TextScreen {
  std::array<TextCell, size_t{kTextColumns} * kTextRows> cells{};
  bool mono = false;  // monochrome attributes: underline, intensity, reverse
  bool cursor_visible = false;
  uint8_t cursor_column = 0;  // 0-based
  uint8_t cursor_row = 0;
};

// True for the BIOS video modes that show text memory.
bool IsTextMode(uint8_t mode);
// The text screen as the BIOS video mode, text memory and cursor show it now.
TextScreen CaptureTextScreen();
// The bytes that turn a terminal showing `shown` into `next`: changed cells
// only, or, without `shown`, a cleared terminal with every cell. Empty when
// nothing changed. The screen sits in the terminal's top left corner.
std::string RenderTextScreen(const TextScreen& next, const TextScreen* shown);
// The screen's characters as plain UTF-8 lines, blanks at the ends of lines
// and blank lines at the end left off.
std::string ScreenText(const TextScreen& screen);
// The OSC 52 sequence that asks the terminal to put `utf8_text` on the clipboard.
std::string ClipboardSequence(std::string_view utf8_text);
// A cleared terminal with `utf8_text` on its first line, cut to `columns`.
std::string RenderNotice(std::string_view utf8_text, int columns);

}  // namespace platform::terminal
