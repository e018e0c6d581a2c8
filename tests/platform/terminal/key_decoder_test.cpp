/*
 * Feeds terminal byte strings to the key decoder and compares the resulting strokes, each a
 * character with a PC scan code, with tables of expected keys. DecodeAndFlush gives each table row
 * a fresh decoder and ends with the flush that stands for the Esc timeout. Both sides then pass
 * through Describe, so they are compared as text. The last test keeps one decoder over several
 * calls, because unfinished bytes wait in it until the rest arrives or the flush settles them.
 */
#include "platform/hosts/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::KeyStroke;
using platform::terminal::DecodeKeys;
using platform::terminal::FlushKeys;
using platform::terminal::KeyDecoder;

struct Key {
  uint8_t character, scan;
  bool shift = false;
};

// The bytes are a std::string because one case is a single zero byte, which a C string would take
// for its end.
struct DecodeCase {
  const char* name;
  std::string bytes;
  std::vector<Key> keys;  // after the bytes and the Esc timeout
};

// Comparing text makes a failed check print both key lists in readable form. A shifted key with
// character 0 and scan code 15 becomes "(0,15,shift)", and no keys at all give an empty string.
std::string Describe(const std::vector<KeyStroke>& keys) {
  std::string out;
  for (const KeyStroke& key : keys) {
    out += "(" + std::to_string(key.character) + "," + std::to_string(key.scan) + (key.shift ? ",shift" : "") + ")";
  }
  return out;
}

// Converts to KeyStroke first, so expected and actual keys are formatted by the same code.
std::string Describe(const std::vector<Key>& keys) {
  std::vector<KeyStroke> strokes;
  for (const Key& key : keys) strokes.push_back(KeyStroke{key.character, key.scan, key.shift});
  return Describe(strokes);
}

std::vector<KeyStroke> DecodeAndFlush(const std::string& bytes) {
  KeyDecoder decoder;
  std::vector<KeyStroke> keys = DecodeKeys(decoder, bytes);
  // The flush has to follow the decoding: only then is an Esc with nothing after it known to be a
  // key of its own.
  for (const KeyStroke& key : FlushKeys(decoder)) keys.push_back(key);
  return keys;
}

// Different encodings of one key must meet in the same stroke: Home comes as ESC [ H, ESC O H, ESC
// [ 1 ~ and ESC [ 7 ~, and each gives scan code 71. Ctrl with Left or Right has its own scan code,
// while Shift keeps the plain code and sets the flag. Umlauts arrive as UTF-8 and leave as code
// page 437, so ä becomes 0x84.
TEST(KeyDecoder, BytesBecomePcKeys) {
  const DecodeCase cases[] = {
      {"letter", "a", {{'a', 0}}},
      {"digits and signs", "1+-", {{'1', 0}, {'+', 0}, {'-', 0}}},
      {"Enter", "\r", {{13, 0x1C}}},
      {"Tab", "\t", {{9, 0x0F}}},
      {"Backspace as DEL", "\x7f", {{8, 0x0E}}},
      {"Backspace as Ctrl-H", "\x08", {{8, 0x0E}}},
      {"Ctrl-A", "\x01", {{1, 0x1E}}},
      {"Ctrl-C is PgDn's code, not a signal", "\x03", {{3, 0x2E}}},
      {"Ctrl-J", "\n", {{10, 0x24}}},
      {"Ctrl-Z", "\x1a", {{26, 0x2C}}},
      {"Ctrl-Space has no code", std::string(1, '\0'), {}},
      {"up", "\x1b[A", {{0, 72}}},
      {"down", "\x1b[B", {{0, 80}}},
      {"right", "\x1b[C", {{0, 77}}},
      {"left", "\x1b[D", {{0, 75}}},
      {"up in application mode", "\x1bOA", {{0, 72}}},
      {"Home", "\x1b[H", {{0, 71}}},
      {"End", "\x1b[F", {{0, 79}}},
      {"Home in application mode", "\x1bOH", {{0, 71}}},
      {"Home VT220", "\x1b[1~", {{0, 71}}},
      {"End VT220", "\x1b[4~", {{0, 79}}},
      {"Home rxvt", "\x1b[7~", {{0, 71}}},
      {"End rxvt", "\x1b[8~", {{0, 79}}},
      {"Ins", "\x1b[2~", {{0, 82}}},
      {"Del", "\x1b[3~", {{0, 83}}},
      {"PgUp", "\x1b[5~", {{0, 73}}},
      {"PgDn", "\x1b[6~", {{0, 81}}},
      {"F1", "\x1bOP", {{0, 59}}},
      {"F4", "\x1bOS", {{0, 62}}},
      {"F1 VT220", "\x1b[11~", {{0, 59}}},
      {"F5", "\x1b[15~", {{0, 63}}},
      {"F6", "\x1b[17~", {{0, 64}}},
      {"F10", "\x1b[21~", {{0, 68}}},
      {"F1 Linux console", "\x1b[[A", {{0, 59}}},
      {"F5 Linux console", "\x1b[[E", {{0, 63}}},
      {"Shift-Tab", "\x1b[Z", {{0, 15, true}}},
      {"Ctrl-Left", "\x1b[1;5D", {{0, 115}}},
      {"Ctrl-Right", "\x1b[1;5C", {{0, 116}}},
      {"Ctrl-Left rxvt", "\x1bOd", {{0, 115}}},
      {"Ctrl-Right rxvt", "\x1bOc", {{0, 116}}},
      {"Shift-Up keeps the key", "\x1b[1;2A", {{0, 72, true}}},
      {"Shift-Del keeps the key", "\x1b[3;2~", {{0, 83, true}}},
      {"keypad plus in application mode", "\x1bOk", {{'+', 0}}},
      {"keypad Enter in application mode", "\x1bOM", {{13, 0x1C}}},
      {"umlauts", "äöüÄÖÜß", {{0x84, 0}, {0x94, 0}, {0x81, 0}, {0x8E, 0}, {0x99, 0}, {0x9A, 0}, {0xE1, 0}}},
      {"lone Esc after the timeout", "\x1b", {{27, 1}}},
      {"Esc Esc", "\x1b\x1b", {{27, 1}, {27, 1}}},
      {"Esc typed before a letter", "\x1bj", {{27, 1}, {'j', 0}}},
      {"keys in a row", "a\x1b[Ab\r", {{'a', 0}, {0, 72}, {'b', 0}, {13, 0x1C}}},
  };
  for (const DecodeCase& c : cases) {
    EXPECT_EQ(Describe(DecodeAndFlush(c.bytes)), Describe(c.keys)) << c.name;
  }
}

// An unknown sequence must be consumed up to its last byte, or its tail would be typed: ESC [ 2 3
// ~ x gives only the x. A byte that breaks a sequence off still counts itself, so the carriage
// return after ESC [ 1 2 is Enter. The literals are split before the "a" because a hex escape
// would take that letter as another digit.
TEST(KeyDecoder, UnknownSequencesAreDroppedAndNeverTyped) {
  const DecodeCase cases[] = {
      {"F11", "\x1b[23~x", {{'x', 0}}},
      {"F12", "\x1b[24~", {}},
      {"Ctrl-Up", "\x1b[1;5A", {}},
      {"Alt-Left", "\x1b[1;3D", {}},
      {"Ctrl-Home", "\x1b[1;5H", {}},
      {"unknown tilde key", "\x1b[99~", {}},
      {"focus report", "\x1b[I", {}},
      {"private parameters", "\x1b[?1;2c", {}},
      {"intermediate byte", "\x1b[1 q", {}},
      {"unfinished sequence at the timeout", "\x1b[1;5", {}},
      {"ESC [ alone at the timeout", "\x1b[", {}},
      {"sequence cut by a control byte", "\x1b[12\r", {{13, 0x1C}}},
      {"huge parameter", "\x1b[" + std::string(40, '1') + "~z", {{'z', 0}}},
      {"character outside code page 437", "€a", {{'a', 0}}},
      {"glyph of a control code", "♥•a", {{'a', 0}}},
      {"stray continuation byte", "\x80" "a", {{'a', 0}}},
      {"broken UTF-8", "\xc3" "a", {{'a', 0}}},
      {"UTF-8 cut off at the timeout", "\xc3", {}},
  };
  for (const DecodeCase& c : cases) {
    EXPECT_EQ(Describe(DecodeAndFlush(c.bytes)), Describe(c.keys)) << c.name;
  }
}

TEST(KeyDecoder, PiecesArrivingApartJoinUntilTheTimeout) {
  KeyDecoder decoder;
  EXPECT_TRUE(DecodeKeys(decoder, "\x1b").empty());   // maybe a lone Esc, maybe a sequence
  EXPECT_TRUE(DecodeKeys(decoder, "[1;").empty());
  // The three pieces join to ESC [ 1 ; 5 C, which is Ctrl-Right with scan code 116. The x behind
  // it is a key of its own.
  EXPECT_EQ(Describe(DecodeKeys(decoder, "5Cx")), Describe(std::vector<Key>{{0, 116}, {'x', 0}}));
  EXPECT_TRUE(decoder.pending.empty());

  EXPECT_TRUE(DecodeKeys(decoder, "\xc3").empty());   // first byte of ä
  EXPECT_EQ(Describe(DecodeKeys(decoder, "\xa4")), Describe(std::vector<Key>{{0x84, 0}}));

  EXPECT_TRUE(DecodeKeys(decoder, "\x1b").empty());
  EXPECT_EQ(Describe(FlushKeys(decoder)), Describe(std::vector<Key>{{27, 1}}));
  // The first flush has used up the waiting Esc, so a second one must not report it again.
  EXPECT_TRUE(FlushKeys(decoder).empty());
}

}  // namespace
