/*
 * Checks the conversion between UTF-8 and code page 437, at compile time for literals and at run
 * time for single bytes.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp437, LiteralsConvertAtCompileTime) {
  static_assert("Wählen"_cp437 == std::string_view("W\x84hlen", 6));
  // The e is written \x65 because a plain e would extend the escape \xE1.
  static_assert("größer"_cp437 == std::string_view("gr\x94\xE1\x65r", 6));
  static_assert("↑↓"_cp437 == std::string_view("\x18\x19", 2));
  static_assert("°"_cp437 == std::string_view("\xF8", 1));
  SUCCEED();
}

TEST(Cp437, RoundTripsEveryByte) {
  for (int b = 1; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(platform::Utf8ToCp437(platform::Cp437ToUtf8(byte)), byte) << b;
  }
}

}  // namespace
