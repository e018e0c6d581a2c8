/*
 * Checks how SGR mouse reports are told apart from typed keys, and how a terminal cell becomes a
 * pixel of the picture. Bytes go through DecodeKeys, which returns the keys and leaves the reports
 * in the decoder's mouse list; the decoder also carries an unfinished sequence over to the next
 * call. PixelUnderCell needs no decoder and is checked on plain numbers.
 */
#include "platform/hosts/terminal/terminal_mouse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/hosts/terminal/key_decoder.h"

namespace {

using platform::terminal::DecodeKeys;
using platform::terminal::KeyDecoder;
using platform::terminal::MouseReport;
using Kind = MouseReport::Kind;

TEST(TerminalMouse, SgrReportsAreDecodedBesideKeys) {
  struct Case {
    std::string bytes;
    std::vector<MouseReport> reports;
    size_t keys;
  };
  // The first number is the button: 0 left, 2 right, 32 added for motion, 64 and 65 the wheel. A
  // final M is a press, m a release. Column and row count from 1, so a 0 is malformed.
  const Case cases[] = {
      {"\x1b[<0;12;5M", {{Kind::Press, true, 12, 5}}, 0},
      {"\x1b[<0;12;5m", {{Kind::Release, true, 12, 5}}, 0},
      {"\x1b[<32;13;6M", {{Kind::Motion, true, 13, 6}}, 0},
      {"\x1b[<2;1;1M", {{Kind::Press, false, 1, 1}}, 0},
      {"\x1b[<64;40;10M\x1b[<65;40;10M", {{Kind::WheelUp, false, 40, 10}, {Kind::WheelDown, false, 40, 10}}, 0},
      {"a\x1b[<0;1;2Mb", {{Kind::Press, true, 1, 2}}, 2},
      // Malformed reports type nothing.
      {"\x1b[<0;0;5M", {}, 0},
      {"\x1b[<0;5M", {}, 0},
      {"\x1b[<0;;5M", {}, 0},
      {"\x1b[<0;1;2;3M", {}, 0},
      {"\x1b[<0;1;2x", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    KeyDecoder decoder;
    EXPECT_EQ(DecodeKeys(decoder, c.bytes).size(), c.keys);
    // Must stop the test on a mismatch, as the loop below indexes both lists.
    ASSERT_EQ(decoder.mouse.size(), c.reports.size());
    for (size_t i = 0; i < c.reports.size(); ++i) {
      EXPECT_EQ(decoder.mouse[i].kind, c.reports[i].kind);
      EXPECT_EQ(decoder.mouse[i].left, c.reports[i].left);
      EXPECT_EQ(decoder.mouse[i].column, c.reports[i].column);
      EXPECT_EQ(decoder.mouse[i].row, c.reports[i].row);
    }
  }
}

TEST(TerminalMouse, AReportInPiecesWaitsForItsEnd) {
  KeyDecoder decoder;
  // The cut falls inside the column: "1" and "0" have to join to 10.
  EXPECT_TRUE(DecodeKeys(decoder, "\x1b[<0;1").empty());
  EXPECT_TRUE(decoder.mouse.empty());
  EXPECT_TRUE(DecodeKeys(decoder, "0;3M").empty());
  ASSERT_EQ(decoder.mouse.size(), 1u);
  EXPECT_EQ(decoder.mouse[0].column, 10);
}

TEST(TerminalMouse, ACellIsThePixelUnderItsMiddle) {
  using platform::terminal::PixelUnderCell;
  struct Case {
    platform::terminal::ShownPicture shown;
    int column, row, x, y;
  };
  // 720 pixels over 80 columns make cells 9 wide, 400 over 25 rows 16 high: column 80 gives 79 * 9
  // + 4 = 715, row 25 gives 24 * 16 + 8 = 392.
  const Case cases[] = {
      {{720, 400, 0, 0, 80, 25}, 1, 1, 4, 8},  // the VGA text screen
      {{720, 400, 0, 0, 80, 25}, 80, 25, 715, 392},
      {{720, 400, 0, 0, 80, 25}, 120, 40, 719, 399},   // beside it: its edge
      {{640, 480, 10, 2, 100, 37}, 61, 21, 323, 240},  // half blocks in a larger terminal
      {{640, 480, 10, 2, 100, 37}, 1, 1, 0, 0},
  };
  for (const Case& c : cases) {
    const auto at = PixelUnderCell(c.shown, c.column, c.row);
    ASSERT_TRUE(at.has_value());
    EXPECT_EQ(at->x, c.x) << c.column << "," << c.row;
    EXPECT_EQ(at->y, c.y) << c.column << "," << c.row;
  }
  EXPECT_FALSE(PixelUnderCell({}, 1, 1).has_value());
}

}  // namespace
