/*
 * Feeds terminal input bytes to the key decoder and compares the resulting PC key strokes as text.
 * The decoder keeps unfinished sequences between calls, and a flush stands for the timeout that
 * settles them: a lone Esc becomes a key, a partial sequence is dropped. Besides the tables of
 * known and unknown sequences, the tests split the input at different places and overrun the
 * length limit, because neither may turn sequence bytes into typed keys.
 */
#include "platform/hosts/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using platform::KeyStroke;
using platform::terminal::DecodeKeys;
using platform::terminal::FlushKeys;
using platform::terminal::KeyDecoder;

// A short form of KeyStroke for the tables. Plain text has scan 0, and cursor and function keys
// have character 0.
struct Key {
  uint8_t character, scan;
  bool shift = false;
};

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::vector<Key> keys;  // after the bytes and the Esc timeout
};

// Both overloads end in the same text, so a mismatch prints the full key lists: Shift-Up reads as
// (0,72,shift).
std::string Describe(const std::vector<KeyStroke>& keys) {
  std::string out;
  for (const KeyStroke& key : keys) {
    out += "(" + std::to_string(key.character) + "," + std::to_string(key.scan) + (key.shift ? ",shift" : "") + ")";
  }
  return out;
}

std::string Describe(const std::vector<Key>& keys) {
  std::vector<KeyStroke> strokes;
  for (const Key& key : keys) strokes.push_back(KeyStroke{key.character, key.scan, key.shift});
  return Describe(strokes);
}

// Each call starts with a fresh decoder, so no case can inherit bytes held back by the one before.
std::vector<KeyStroke> DecodeAndFlush(const std::string& bytes) {
  KeyDecoder decoder;
  std::vector<KeyStroke> keys = DecodeKeys(decoder, bytes);
  for (const KeyStroke& key : FlushKeys(decoder)) keys.push_back(key);
  return keys;
}

TEST(KeyDecoder, BytesBecomePcKeys) {
  // The number after the semicolon is 1 plus the modifier bits, Shift 1, Alt 2 and Ctrl 4. So 2
  // means Shift, which keeps the key and sets its flag, and 5 means Ctrl, which gives the arrows
  // scan codes of their own, such as 115 for left.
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
      {"F12", "\x1b[24~", {{0, 134}}},
      {"Shift-F12", "\x1b[24;2~", {{0, 134, true}}},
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

// Dropping must end exactly at the end of the sequence, hence the ordinary key placed after many
// of them. A carriage return that cuts a sequence short is still a key itself, and a broken UTF-8
// start must not swallow the letter behind it. The heart and the bullet have glyphs in code page
// 437, but at the positions of control codes, so typing them would look like Ctrl keys.
TEST(KeyDecoder, UnknownSequencesAreDroppedAndNeverTyped) {
  // clang-format off
  const DecodeCase cases[] = {
      {"F11", "\x1b[23~x", {{'x', 0}}},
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
  // clang-format on
  for (const DecodeCase& c : cases) {
    EXPECT_EQ(Describe(DecodeAndFlush(c.bytes)), Describe(c.keys)) << c.name;
  }
}

TEST(KeyDecoder, PiecesArrivingApartJoinUntilTheTimeout) {
  KeyDecoder decoder;
  EXPECT_TRUE(DecodeKeys(decoder, "\x1b").empty());  // maybe a lone Esc, maybe a sequence
  EXPECT_TRUE(DecodeKeys(decoder, "[1;").empty());
  // The three pieces make up ESC [1;5C, which is Ctrl-Right, and the x after it comes out in the
  // same call.
  EXPECT_EQ(Describe(DecodeKeys(decoder, "5Cx")), Describe(std::vector<Key>{{0, 116}, {'x', 0}}));
  EXPECT_TRUE(decoder.pending.empty());

  EXPECT_TRUE(DecodeKeys(decoder, "\xc3").empty());  // first byte of ä
  // The bytes C3 A4 together are ä, which is 0x84 in code page 437.
  EXPECT_EQ(Describe(DecodeKeys(decoder, "\xa4")), Describe(std::vector<Key>{{0x84, 0}}));

  EXPECT_TRUE(DecodeKeys(decoder, "\x1b").empty());
  EXPECT_EQ(Describe(FlushKeys(decoder)), Describe(std::vector<Key>{{27, 1}}));
  // The first flush used up the Esc, so a second timeout must not type it again.
  EXPECT_TRUE(FlushKeys(decoder).empty());
}

// A paste of parameter bytes never finishes its sequence: past the longest
// sequence kept it is dropped up to its final byte, whatever the pieces the
// bytes arrive in, and the keys after it come through.
TEST(KeyDecoder, OverlongSequenceIsDroppedAndTheKeysAfterItArrive) {
  const std::string paste(1 << 20, '1');
  // The last case counts 2 bytes of introducer, kMaxSequenceBytes - 2 digits and the final byte,
  // which is one more than the limit. An Esc ends the dropping and also begins a sequence that has
  // to decode normally.
  const DecodeCase cases[] = {
      {"ended by its final byte", "\x1b[" + paste + "~ab", {{'a', 0}, {'b', 0}}},
      {"with intermediate bytes", "\x1b[" + paste + "  ;1 A\r", {{13, 0x1C}}},
      {"in application mode", "\x1bO" + paste + "Px", {{'x', 0}}},
      {"ended by a control byte", "\x1b[" + paste + "\rx", {{13, 0x1C}, {'x', 0}}},
      {"ended by a new sequence", "\x1b[" + paste + "\x1b[A", {{0, 72}}},
      {"ended by the timeout", "\x1b[" + paste, {}},
      {"one byte too long", "\x1b[" + std::string(platform::terminal::kMaxSequenceBytes - 2, '1') + "~y", {{'y', 0}}},
  };
  for (const DecodeCase& c : cases) {
    EXPECT_EQ(Describe(DecodeAndFlush(c.bytes)), Describe(c.keys)) << c.name;
    // Single bytes put a break at each possible place; 7 and 256 let the limit be crossed in the
    // middle of a piece.
    for (const size_t piece : {size_t{1}, size_t{7}, size_t{256}}) {
      KeyDecoder decoder;
      std::vector<KeyStroke> keys;
      size_t longest_pending = 0;
      for (size_t at = 0; at < c.bytes.size(); at += piece) {
        // The view shortens the last piece by itself when fewer bytes are left.
        for (const KeyStroke& key : DecodeKeys(decoder, std::string_view(c.bytes).substr(at, piece)))
          keys.push_back(key);
        // Measured after each call, to show that dropped bytes are not stored: a megabyte of
        // digits must not make the buffer grow past the limit.
        longest_pending = std::max(longest_pending, decoder.pending.size());
      }
      for (const KeyStroke& key : FlushKeys(decoder)) keys.push_back(key);
      EXPECT_EQ(Describe(keys), Describe(c.keys)) << c.name << " in pieces of " << piece;
      EXPECT_LE(longest_pending, platform::terminal::kMaxSequenceBytes) << c.name;
    }
  }
  // The longest sequence kept still decodes.
  const std::string longest = "\x1b[" + std::string(platform::terminal::kMaxSequenceBytes - 4, '0') + "1~";
  EXPECT_EQ(Describe(DecodeAndFlush(longest + "z")), Describe(std::vector<Key>{{0, 71}, {'z', 0}}));
}

// The timeout ends the dropping of an overlong sequence, so a key typed
// later is not taken for its final byte.
TEST(KeyDecoder, TimeoutEndsAnOverlongSequence) {
  KeyDecoder decoder;
  EXPECT_TRUE(DecodeKeys(decoder, "\x1b[" + std::string(1000, ';')).empty());
  // Dropping counts as waiting too, although there is no key to come; the caller can tell from
  // this that a timeout is still due.
  EXPECT_TRUE(platform::terminal::AwaitsMore(decoder));
  EXPECT_TRUE(FlushKeys(decoder).empty());
  EXPECT_FALSE(platform::terminal::AwaitsMore(decoder));
  // Without the flush the A would be taken as the final byte of the sequence and only the 1 would
  // arrive.
  EXPECT_EQ(Describe(DecodeKeys(decoder, "A1")), Describe(std::vector<Key>{{'A', 0}, {'1', 0}}));
}

}  // namespace
