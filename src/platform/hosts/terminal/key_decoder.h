// Keys from a terminal's input bytes: xterm/VT220 escape sequences become PC
// scan codes, UTF-8 becomes code page 437, and a lone Esc is told from the
// start of a sequence by a short timeout that the caller keeps.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/hosts/terminal/terminal_mouse.h"

namespace platform::terminal {

// How long the bytes after an Esc may take to arrive before it counts as the Esc key.
constexpr int kEscTimeoutMs = 50;

// The longest escape sequence decoded; terminals send a few dozen bytes at
// most, so anything longer (a paste of parameter bytes) is dropped.
constexpr size_t kMaxSequenceBytes = 64;

// F12 (with the shift flag: Shift+F12) is decoded for the host, which copies
// the display with it; the program never sees it.
constexpr uint8_t kF12Scan = 134;

struct KeyDecoder {
  std::string pending;             // the start of a sequence or character not yet complete
  bool skipping = false;           // dropping the rest of an overlong sequence up to its final byte
  std::vector<MouseReport> mouse;  // mouse reports decoded, for the host to take
};

// True while bytes wait for more input or for the Esc timeout.
bool AwaitsMore(const KeyDecoder& decoder);

// Decodes `bytes` after whatever was pending; an incomplete end stays pending.
std::vector<KeyStroke> DecodeKeys(KeyDecoder& decoder, std::string_view bytes);
// No more bytes came within the timeout: a lone Esc is the Esc key, anything
// else still pending, or an overlong sequence being dropped, ends unfinished.
std::vector<KeyStroke> FlushKeys(KeyDecoder& decoder);

}  // namespace platform::terminal
