#include "platform/hosts/terminal/key_decoder.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/cp437.h"

namespace platform::terminal {
namespace {

constexpr char kEsc = '\x1B';
constexpr KeyStroke kEscKey{27, 0x01, false};

namespace scan {
constexpr uint8_t kF1 = 59, kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80,
                  kPgDn = 81, kIns = 82, kDel = 83, kCtrlLeft = 115, kCtrlRight = 116, kShiftTab = 15;
}  // namespace scan

// Scan codes of the letter keys A..Z, for Ctrl-letters (codes 1-26).
constexpr std::array<uint8_t, 26> kLetterScan = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                                 0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                                 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
// Ctrl-\ Ctrl-] Ctrl-^ Ctrl-_ (codes 28-31).
constexpr std::array<uint8_t, 4> kCtrlSymbolScan = {0x2B, 0x1B, 0x07, 0x0C};

struct FinalKey {
  char final;
  uint8_t scan;
};
// Final bytes of CSI and SS3 sequences for keys that take a modifier.
constexpr std::array kFinalKeys = {
    FinalKey{'A', scan::kUp},     FinalKey{'B', scan::kDown},   FinalKey{'C', scan::kRight},
    FinalKey{'D', scan::kLeft},   FinalKey{'H', scan::kHome},   FinalKey{'F', scan::kEnd},
    FinalKey{'P', scan::kF1},     FinalKey{'Q', scan::kF1 + 1}, FinalKey{'R', scan::kF1 + 2},
    FinalKey{'S', scan::kF1 + 3},
};

struct TildeKey {
  int number;
  uint8_t scan;
};
// VT220 keys: ESC [ number ~.
constexpr std::array kTildeKeys = {
    TildeKey{1, scan::kHome},    TildeKey{7, scan::kHome},    TildeKey{2, scan::kIns},     TildeKey{3, scan::kDel},
    TildeKey{4, scan::kEnd},     TildeKey{8, scan::kEnd},     TildeKey{5, scan::kPgUp},    TildeKey{6, scan::kPgDn},
    TildeKey{11, scan::kF1},     TildeKey{12, scan::kF1 + 1}, TildeKey{13, scan::kF1 + 2}, TildeKey{14, scan::kF1 + 3},
    TildeKey{15, scan::kF1 + 4}, TildeKey{17, scan::kF1 + 5}, TildeKey{18, scan::kF1 + 6}, TildeKey{19, scan::kF1 + 7},
    TildeKey{20, scan::kF1 + 8}, TildeKey{21, scan::kF1 + 9}, TildeKey{24, kF12Scan},
};

struct KeypadKey {
  char final;
  char character;
};
// The number pad in application mode (ESC O final) types its characters.
constexpr std::array kKeypadKeys = {
    KeypadKey{'j', '*'}, KeypadKey{'k', '+'}, KeypadKey{'l', ','}, KeypadKey{'m', '-'},
    KeypadKey{'n', '.'}, KeypadKey{'o', '/'}, KeypadKey{'X', '='},
};

// One decoding step: `complete` false means more bytes are needed.
struct Step {
  bool complete = true;
  size_t length = 0;
  std::optional<KeyStroke> key;
  bool overlong = false;  // the bytes so far start a sequence too long to keep
};

constexpr Step kNeedMore{false, 0, std::nullopt};

bool IsParameterByte(char c) { return c >= 0x30 && c <= 0x3F; }
bool IsIntermediateByte(char c) { return c >= 0x20 && c <= 0x2F; }
bool IsFinalByte(char c) { return c >= 0x40 && c <= 0x7E; }

// A modified key (xterm's 1 + shift 1, alt 2, ctrl 4): shift keeps the key with
// the shift flag, Ctrl-Left/Right have codes of their own; other combinations
// give keys the program does not know and are dropped.
std::optional<KeyStroke> Modified(uint8_t base_scan, int modifier) {
  const int bits = modifier > 0 ? modifier - 1 : 0;
  if (bits == 0) return KeyStroke{0, base_scan, false};
  if (bits == 1) return KeyStroke{0, base_scan, true};
  if (bits == 4 && base_scan == scan::kLeft) return KeyStroke{0, scan::kCtrlLeft, false};
  if (bits == 4 && base_scan == scan::kRight) return KeyStroke{0, scan::kCtrlRight, false};
  return std::nullopt;
}

// Parameters "a;b": false when they hold anything but digits and semicolons.
bool ParseParameters(std::string_view text, std::array<int, 2>& numbers) {
  numbers = {0, 0};
  size_t index = 0;
  for (const char c : text) {
    if (c == ';') {
      if (++index >= numbers.size()) return false;
    } else if (c >= '0' && c <= '9') {
      if (numbers[index] < 1000) numbers[index] = numbers[index] * 10 + (c - '0');
    } else {
      return false;
    }
  }
  return true;
}

std::optional<KeyStroke> FinalKeyFor(char final, int modifier) {
  for (const FinalKey& key : kFinalKeys) {
    if (key.final == final) return Modified(key.scan, modifier);
  }
  return std::nullopt;
}

std::optional<KeyStroke> CsiKey(std::string_view parameters, std::string_view intermediates, char final) {
  std::array<int, 2> numbers{};
  if (!intermediates.empty() || !ParseParameters(parameters, numbers)) return std::nullopt;
  if (final == 'Z') return KeyStroke{0, scan::kShiftTab, true};
  if (final == '~') {
    for (const TildeKey& key : kTildeKeys) {
      if (key.number == numbers[0]) return Modified(key.scan, numbers[1]);
    }
    return std::nullopt;
  }
  return FinalKeyFor(final, numbers[1]);
}

std::optional<KeyStroke> Ss3Key(std::string_view parameters, std::string_view intermediates, char final) {
  std::array<int, 2> numbers{};
  if (!intermediates.empty() || !ParseParameters(parameters, numbers)) return std::nullopt;
  if (final == 'c') return KeyStroke{0, scan::kCtrlRight, false};  // rxvt
  if (final == 'd') return KeyStroke{0, scan::kCtrlLeft, false};
  if (final == 'M') return KeyStroke{13, 0x1C, false};
  if (final >= 'p' && final <= 'y') return KeyStroke{static_cast<uint8_t>('0' + (final - 'p')), 0, false};
  for (const KeypadKey& key : kKeypadKeys) {
    if (key.final == final) return KeyStroke{static_cast<uint8_t>(key.character), 0, false};
  }
  return FinalKeyFor(final, numbers[0] != 0 ? numbers[0] : numbers[1]);
}

// ESC [ or ESC O, then parameter bytes, intermediate bytes and one final byte.
Step DecodeSequence(std::string_view bytes, bool csi) {
  size_t i = 2;
  if (csi && i < bytes.size() && bytes[i] == '[') {  // Linux console F1-F5: ESC [ [ A..E
    if (i + 1 >= bytes.size()) return kNeedMore;
    const char final = bytes[i + 1];
    if (final >= 'A' && final <= 'E') return Step{true, i + 2, KeyStroke{0, uint8_t(scan::kF1 + final - 'A'), false}};
    return Step{true, i + 2, std::nullopt};
  }
  // Only the first kMaxSequenceBytes bytes are looked at, so that an endless
  // sequence costs no more than its length.
  const size_t limit = std::min(bytes.size(), kMaxSequenceBytes);
  const size_t parameters_start = i;
  while (i < limit && IsParameterByte(bytes[i])) ++i;
  const size_t intermediates_start = i;
  while (i < limit && IsIntermediateByte(bytes[i])) ++i;
  if (i >= kMaxSequenceBytes) return Step{true, i, std::nullopt, true};
  if (i >= bytes.size()) return kNeedMore;  // an unfinished sequence is dropped at the timeout
  const char final = bytes[i];
  // A byte that cannot belong to a sequence ends it unfinished; it is decoded on its own.
  if (!IsFinalByte(final)) return Step{true, i, std::nullopt};
  const std::string_view parameters = bytes.substr(parameters_start, intermediates_start - parameters_start);
  const std::string_view intermediates = bytes.substr(intermediates_start, i - intermediates_start);
  return Step{true, i + 1, csi ? CsiKey(parameters, intermediates, final) : Ss3Key(parameters, intermediates, final)};
}

Step DecodeEscape(std::string_view bytes) {
  if (bytes.size() < 2) return kNeedMore;
  if (bytes[1] == '[') return DecodeSequence(bytes, true);
  if (bytes[1] == 'O') return DecodeSequence(bytes, false);
  // Esc followed by anything else (Esc typed ahead, or Alt sending an Esc
  // prefix) is the Esc key; the next byte is decoded on its own.
  return Step{true, 1, kEscKey};
}

std::optional<KeyStroke> ControlOrAscii(uint8_t byte) {
  switch (byte) {
    case 0x0D: return KeyStroke{13, 0x1C, false};
    case 0x09: return KeyStroke{9, 0x0F, false};
    case 0x08:
    case 0x7F: return KeyStroke{8, 0x0E, false};  // terminals send either for Backspace
    case 0x00: return std::nullopt;               // Ctrl-Space has no code
    default: break;
  }
  if (byte <= 26) return KeyStroke{byte, kLetterScan[byte - 1u], false};
  if (byte >= 28 && byte <= 31) return KeyStroke{byte, kCtrlSymbolScan[byte - 28u], false};
  return KeyStroke{byte, 0, false};
}

// One UTF-8 character; characters outside code page 437 and those that would
// arrive as control codes (the glyphs of bytes below 32) are dropped.
Step DecodeUtf8Character(std::string_view bytes) {
  const auto lead = static_cast<uint8_t>(bytes[0]);
  const size_t length = lead >= 0xF0 && lead < 0xF8   ? 4
                        : lead >= 0xE0 && lead < 0xF0 ? 3
                        : lead >= 0xC2 && lead < 0xE0 ? 2
                                                      : 0;
  if (length == 0) return Step{true, 1, std::nullopt};
  for (size_t k = 1; k < length; ++k) {
    if (k >= bytes.size()) return kNeedMore;
    if ((static_cast<uint8_t>(bytes[k]) & 0xC0) != 0x80) return Step{true, k, std::nullopt};
  }
  size_t i = 0;
  const int byte = UnicodeToCp437(DecodeUtf8(bytes.substr(0, length), i));
  if (byte < 0x80) return Step{true, length, std::nullopt};
  return Step{true, length, KeyStroke{static_cast<uint8_t>(byte), 0, false}};
}

Step DecodeOne(std::string_view bytes) {
  const auto first = static_cast<uint8_t>(bytes[0]);
  if (bytes[0] == kEsc) return DecodeEscape(bytes);
  if (first < 0x80) return Step{true, 1, ControlOrAscii(first)};
  return DecodeUtf8Character(bytes);
}

// Drops the parameter and intermediate bytes of an overlong sequence and its
// final byte; a byte that cannot belong to it ends the dropping and is decoded.
void SkipOverlong(KeyDecoder& decoder, std::string_view& rest) {
  size_t i = 0;
  while (i < rest.size() && (IsParameterByte(rest[i]) || IsIntermediateByte(rest[i]))) ++i;
  if (i < rest.size()) {
    decoder.skipping = false;
    if (IsFinalByte(rest[i])) ++i;
  }
  rest.remove_prefix(i);
}

// A whole SGR mouse report at the start of `bytes` goes to `reports`; its
// length, or 0 when there is none (an unfinished one waits like any sequence).
size_t TakeMouseReport(std::string_view bytes, std::vector<MouseReport>& reports) {
  constexpr std::string_view kStart = "\x1b[<";
  if (bytes.substr(0, kStart.size()) != kStart) return 0;
  const size_t limit = std::min(bytes.size(), kMaxSequenceBytes);
  size_t i = 2;
  while (i < limit && IsParameterByte(bytes[i])) ++i;
  if (i >= limit) return 0;
  const std::optional<MouseReport> report = ParseMouseReport(bytes.substr(2, i - 2), bytes[i]);
  if (!report) return 0;
  reports.push_back(*report);
  return i + 1;
}

}  // namespace

bool AwaitsMore(const KeyDecoder& decoder) { return decoder.skipping || !decoder.pending.empty(); }

std::vector<KeyStroke> DecodeKeys(KeyDecoder& decoder, std::string_view bytes) {
  decoder.pending.append(bytes);
  std::vector<KeyStroke> keys;
  std::string_view rest = decoder.pending;
  while (!rest.empty()) {
    if (decoder.skipping) {
      SkipOverlong(decoder, rest);
      continue;
    }
    if (const size_t length = TakeMouseReport(rest, decoder.mouse)) {
      rest.remove_prefix(length);
      continue;
    }
    const Step step = DecodeOne(rest);
    if (!step.complete) break;
    if (step.key) keys.push_back(*step.key);
    decoder.skipping = step.overlong;
    rest.remove_prefix(step.length);
  }
  decoder.pending = std::string(rest);
  return keys;
}

std::vector<KeyStroke> FlushKeys(KeyDecoder& decoder) {
  std::vector<KeyStroke> keys;
  if (decoder.pending == std::string_view(&kEsc, 1)) keys.push_back(kEscKey);
  decoder.pending.clear();
  decoder.skipping = false;
  return keys;
}

}  // namespace platform::terminal
