// Code page 437, the character set of every text inside the program.
// German literals are written in UTF-8 and converted at compile time:
//   constexpr std::string_view text = "Wählen"_cp437;
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Unicode code point of every code page 437 byte (0 and the controls shown as glyphs).
// clang-format off
inline constexpr std::array<char32_t, 256> kCp437ToUnicode = {
    U' ',    U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'\u2302',
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',
};
// clang-format on

// The code page 437 byte for a code point, or -1. ASCII maps to itself;
// a few look-alikes (∙ and · both exist) resolve to the table's first entry.
constexpr int UnicodeToCp437(char32_t code_point) {
  if (code_point < 0x7F) return static_cast<int>(code_point);  // controls stay controls
  for (int i = 0; i < 256; ++i) {
    if (kCp437ToUnicode[static_cast<size_t>(i)] == code_point) return i;
  }
  return -1;
}

// Decodes one UTF-8 sequence at text[i]; advances i. Returns U+FFFD on bad input.
constexpr char32_t DecodeUtf8(std::string_view text, size_t& i) {
  const auto b0 = static_cast<unsigned char>(text[i++]);
  if (b0 < 0x80) return b0;
  int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : -1;
  if (extra < 0) return U'\uFFFD';
  char32_t cp = b0 & (0x3F >> extra);
  for (; extra > 0; --extra) {
    if (i >= text.size()) return U'\uFFFD';
    const auto b = static_cast<unsigned char>(text[i]);
    if ((b & 0xC0) != 0x80) return U'\uFFFD';
    cp = (cp << 6) | (b & 0x3F);
    ++i;
  }
  return cp;
}

// The byte of a character that code page 437 has; stops compilation otherwise.
consteval uint8_t Cp437Byte(char32_t code_point) {
  const int byte = UnicodeToCp437(code_point);
  if (byte < 0) throw "character outside code page 437";
  return static_cast<uint8_t>(byte);
}

// Frames, dividers and marks drawn cell by cell. A tee is named by where its
// branch points.
inline constexpr uint8_t kSingleHorizontal = Cp437Byte(U'─');   // 196
inline constexpr uint8_t kSingleVertical = Cp437Byte(U'│');     // 179
inline constexpr uint8_t kSingleTopLeft = Cp437Byte(U'┌');      // 218
inline constexpr uint8_t kSingleTopRight = Cp437Byte(U'┐');     // 191
inline constexpr uint8_t kSingleBottomLeft = Cp437Byte(U'└');   // 192
inline constexpr uint8_t kSingleBottomRight = Cp437Byte(U'┘');  // 217
inline constexpr uint8_t kSingleTeeRight = Cp437Byte(U'├');     // 195
inline constexpr uint8_t kSingleTeeLeft = Cp437Byte(U'┤');      // 180
inline constexpr uint8_t kDoubleHorizontal = Cp437Byte(U'═');   // 205
inline constexpr uint8_t kDoubleVertical = Cp437Byte(U'║');     // 186
inline constexpr uint8_t kDoubleTopLeft = Cp437Byte(U'╔');      // 201
inline constexpr uint8_t kDoubleTopRight = Cp437Byte(U'╗');     // 187
inline constexpr uint8_t kDoubleBottomLeft = Cp437Byte(U'╚');   // 200
inline constexpr uint8_t kDoubleBottomRight = Cp437Byte(U'╝');  // 188
inline constexpr uint8_t kDoubleTeeDown = Cp437Byte(U'╦');      // 203
inline constexpr uint8_t kDoubleTeeUp = Cp437Byte(U'╩');        // 202
// A single line branching off a double vertical one.
inline constexpr uint8_t kDoubleVerticalSingleRight = Cp437Byte(U'╟');  // 199
inline constexpr uint8_t kDoubleVerticalSingleLeft = Cp437Byte(U'╢');   // 182
inline constexpr uint8_t kFullBlock = Cp437Byte(U'█');                  // 219
// The mark of a text cut off at the right, and the pointers beside a title.
inline constexpr uint8_t kRightArrow = Cp437Byte(U'→');    // 26
inline constexpr uint8_t kLeftPointer = Cp437Byte(U'◄');   // 17
inline constexpr uint8_t kRightPointer = Cp437Byte(U'►');  // 16

// Converts UTF-8 to code page 437 at run time; characters without a byte become '?'.
std::string Utf8ToCp437(std::string_view utf8);
std::string Cp437ToUtf8(std::string_view cp437);
void AppendUtf8(std::string& out, char32_t code_point);

template <size_t N>
struct Utf8Literal {
  char text[N]{};
  constexpr Utf8Literal(const char (&s)[N]) { std::copy_n(s, N, text); }
  constexpr std::string_view View() const { return std::string_view(text, N - 1); }
};

namespace detail {

constexpr size_t Cp437Length(std::string_view utf8) {
  size_t n = 0;
  for (size_t i = 0; i < utf8.size(); ++n) DecodeUtf8(utf8, i);
  return n;
}

template <Utf8Literal S>
struct Cp437Holder {
  static constexpr size_t kLength = Cp437Length(S.View());
  static constexpr std::array<char, kLength + 1> kBytes = [] {
    std::array<char, kLength + 1> out{};
    const std::string_view utf8 = S.View();
    size_t o = 0;
    for (size_t i = 0; i < utf8.size();) {
      const int byte = UnicodeToCp437(DecodeUtf8(utf8, i));
      if (byte < 0) throw "character outside code page 437";  // stops compilation
      out[o++] = static_cast<char>(byte);
    }
    return out;
  }();
};

}  // namespace detail

namespace literals {
template <Utf8Literal S>
constexpr std::string_view operator""_cp437() {
  return std::string_view(detail::Cp437Holder<S>::kBytes.data(), detail::Cp437Holder<S>::kLength);
}
}  // namespace literals

}  // namespace platform

using platform::literals::operator""_cp437;
