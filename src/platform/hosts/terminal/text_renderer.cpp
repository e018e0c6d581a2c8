/*
 * Takes snapshots of the emulated text screen and turns the difference between two of them into
 * escape sequences. The caller keeps the snapshot it last sent and passes it back as the shown
 * one; the result is right only while the terminal still shows exactly that, and null forces a
 * full redraw. A snapshot can also be turned into plain text. Everything is returned as strings,
 * and writing them out is left to the caller.
 */
#include "platform/hosts/terminal/text_renderer.h"

#include "platform/cp437.h"
#include "platform/hosts/terminal/escape_sequences.h"
#include "platform/machine/memory.h"

namespace platform::terminal {
namespace {

constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";
constexpr std::string_view kResetAttributes = "\x1b[0m";

void AppendNumber(std::string& out, int number) { out += std::to_string(number); }

// Colour attribute: foreground in the low nibble (bit 3 bright), background
// in bits 4-6, blink in bit 7.
void AppendColourAttribute(std::string& out, uint8_t attribute) {
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  if ((attribute & 0x80) != 0) out += "5;";
  // Codes from 30 are the normal colours, from 90 the bright ones. Attribute 0x1E has foreground
  // 14, giving 90 + kAnsiColour[6], and background 1, giving 40 + kAnsiColour[1].
  AppendNumber(out, ((foreground & 0x08) != 0 ? 90 : 30) + kAnsiColour[foreground & 0x07]);
  out += ';';
  AppendNumber(out, 40 + kAnsiColour[background]);
}

// Monochrome attribute: 0x70 reverse, 0x00 invisible, foreground 1 underlined,
// bit 3 bright, bit 7 blink.
void AppendMonoAttribute(std::string& out, uint8_t attribute) {
  if ((attribute & 0x80) != 0) out += "5;";
  // The mask drops blink and bright, so 0xF0 and 0x78 are reverse as well.
  if ((attribute & 0x77) == 0x70) {
    out += "30;47";
  } else if ((attribute & 0x77) == 0x00) {
    // Black on black: the cell is still written, which wipes what stood there before.
    out += "30;40";
  } else {
    if ((attribute & 0x07) == 0x01) out += "4;";
    out += (attribute & 0x08) != 0 ? "97;40" : "37;40";
  }
}

void AppendAttribute(std::string& out, uint8_t attribute, bool mono) {
  // The leading 0 clears the previous attribute, so underline or blink cannot leak into this one
  // and needs no code to switch it off.
  out += "\x1b[0;";
  if (mono) {
    AppendMonoAttribute(out, attribute);
  } else {
    AppendColourAttribute(out, attribute);
  }
  out += 'm';
}

// The changed cells (all of them when `shown` is null), a cursor move before
// each run of them.
std::string RenderCells(const TextScreen& next, const TextScreen* shown) {
  std::string out;
  // No attribute byte equals -1, so the first cell drawn sets its attribute in any case.
  int current_attribute = -1;
  for (int row = 0; row < kTextRows; ++row) {
    // Runs end with the row, so nothing depends on how the terminal wraps after the last column.
    bool in_run = false;
    for (int column = 0; column < kTextColumns; ++column) {
      const size_t index = static_cast<size_t>(row) * kTextColumns + static_cast<size_t>(column);
      const TextCell& cell = next.cells[index];
      if (shown != nullptr && shown->cells[index] == cell) {
        in_run = false;
        continue;
      }
      // Inside a run the terminal's own cursor advance is enough. If only columns 3 and 5 changed,
      // column 4 ends the run and 5 gets a move of its own.
      if (!in_run) out += CursorTo(column, row);
      in_run = true;
      if (cell.attribute != current_attribute) {
        AppendAttribute(out, cell.attribute, next.mono);
        current_attribute = cell.attribute;
      }
      AppendUtf8(out, kCp437ToUnicode[cell.character]);
    }
  }
  // Leaves default attributes behind, so that a later clear or notice is not drawn in the last
  // cell's colours.
  if (!out.empty()) out += kResetAttributes;
  return out;
}

}  // namespace

bool IsTextMode(uint8_t mode) { return mode <= kModeColourText || mode == kModeMonoText; }

TextScreen CaptureTextScreen() {
  TextScreen screen;
  std::array<uint8_t, size_t{kTextColumns} * kTextRows * 2> bytes{};
  ReadBlock(FarPtr{BiosTextSegment(), 0}, bytes.data(), static_cast<uint32_t>(bytes.size()));
  // Text memory alternates character and attribute: cell 1 is bytes 2 and 3.
  for (size_t i = 0; i < screen.cells.size(); ++i) screen.cells[i] = TextCell{bytes[2 * i], bytes[2 * i + 1]};
  screen.mono = BiosCurrentVideoMode() == kModeMonoText;
  screen.cursor_column = BiosCursorColumn();
  screen.cursor_row = BiosCursorRow();
  // A cursor placed outside the screen counts as hidden, so no move is ever made to a cell that
  // does not exist.
  screen.cursor_visible =
      BiosCursorShape().Visible() && screen.cursor_column < kTextColumns && screen.cursor_row < kTextRows;
  return screen;
}

std::string RenderTextScreen(const TextScreen& next, const TextScreen* shown) {
  // The same attribute byte looks different in monochrome and in colour, so comparing cells would
  // miss the change; everything is redrawn.
  if (shown != nullptr && shown->mono != next.mono) shown = nullptr;
  // Rendered before anything is put out, because whether the cursor must be hidden depends on
  // whether any cell changed.
  const std::string cells = RenderCells(next, shown);
  std::string out;
  // The terminal cursor is hidden while cells are drawn.
  if (shown == nullptr) {
    out += kHideCursor;
    out += kClearTerminal;
  } else if (!cells.empty() && shown->cursor_visible) {
    out += kHideCursor;
  }
  out += cells;
  // True when the terminal's cursor is off at this point, from this frame or an earlier one. With
  // no cell changed and the cursor unmoved, nothing is appended and the result stays empty.
  const bool hidden = shown == nullptr || !cells.empty() || !shown->cursor_visible;
  if (next.cursor_visible) {
    const bool moved =
        shown == nullptr || shown->cursor_column != next.cursor_column || shown->cursor_row != next.cursor_row;
    if (hidden || moved) {
      out += CursorTo(next.cursor_column, next.cursor_row);
      out += kShowCursor;
    }
  } else if (!hidden) {
    out += kHideCursor;
  }
  return out;
}

// Base64 keeps control characters in the text from ending the sequence before its closing BEL.
std::string ClipboardSequence(std::string_view utf8_text) { return "\x1b]52;c;" + Base64(utf8_text) + "\x07"; }

std::string RenderNotice(std::string_view utf8_text, int columns) {
  std::string out(kHideCursor);
  out += kClearTerminal;
  out += "\x1b[1;1H";
  int shown = 0;
  for (const char c : utf8_text) {
    // UTF-8 continuation bytes (binary 10xxxxxx) are not counted, so a two-byte umlaut takes one
    // column and the cut falls between characters, not inside one.
    const bool starts_character = (static_cast<uint8_t>(c) & 0xC0) != 0x80;
    if (starts_character && ++shown > columns) break;
    out += c;
  }
  return out;
}

std::string ScreenText(const TextScreen& screen) {
  std::string text;
  size_t kept = 0;
  for (int row = 0; row < kTextRows; ++row) {
    std::string line;
    for (int column = 0; column < kTextColumns; ++column) {
      AppendUtf8(line,
                 kCp437ToUnicode[screen.cells[static_cast<size_t>(row) * kTextColumns + static_cast<size_t>(column)]
                                     .character]);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line + '\n';
    // Remembers the length up to the last line with text. Blank lines between lines of text
    // survive, those after them are cut off below, and a blank screen gives an empty string.
    if (!line.empty()) kept = text.size();
  }
  text.resize(kept);
  return text;
}

}  // namespace platform::terminal
