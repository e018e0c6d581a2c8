#include "platform/printer/page_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace {

using namespace std::string_literals;
using platform::LayOutPrintJob;
using platform::PrintedGlyph;
using platform::PrintedPage;
using platform::PrinterModel;

constexpr float kFirstBaselinePt = platform::kTopEdgePt + 9;  // three quarters of a sixth of an inch
constexpr float kLinePt = 12;

// The pages as text: a row per line of a sixth of an inch, a column per
// character cell, pages apart by "\f", blanks at the end of rows left off.
std::string PagesText(const std::vector<PrintedPage>& pages) {
  std::string text;
  for (size_t page = 0; page < pages.size(); ++page) {
    std::vector<std::u32string> rows;
    for (const PrintedGlyph& g : pages[page].glyphs) {
      const auto row = static_cast<size_t>(std::lround((g.baseline_pt - kFirstBaselinePt) / kLinePt));
      const auto column = static_cast<size_t>(std::lround((g.x_pt - platform::kLeftEdgePt) / g.width_pt));
      if (rows.size() <= row) rows.resize(row + 1);
      if (rows[row].size() <= column) rows[row].resize(column + 1, U' ');
      rows[row][column] = platform::kCp437ToUnicode[g.character];
    }
    if (page > 0) text += '\f';
    for (size_t row = 0; row < rows.size(); ++row) {
      std::string line;
      for (const char32_t c : rows[row]) platform::AppendUtf8(line, c);
      line.erase(line.find_last_not_of(' ') + 1);
      text += (row > 0 ? "\n" : "") + line;
    }
  }
  return text;
}

TEST(PageLayout, TextControlCodesAndPages) {
  struct Case {
    PrinterModel model;
    std::string bytes;
    std::string text;
  };
  const std::string line_81 = std::string(81, 'x');
  const std::string line_80 = std::string(80, 'x');
  // clang-format off
  const Case cases[] = {
      {PrinterModel::Needle, "ab\r\ncd", "ab\ncd"},
      {PrinterModel::Needle, "\x84\xe1\xf8\xe0 \xc9\xcd\xbb\xb3\xc4", "äß°α ╔═╗│─"},
      // Control codes without a meaning are skipped, never printed.
      {PrinterModel::Needle, "a\x07\x01\x1c\x7f" "b\0c"s, "abc"},
      {PrinterModel::Laser, "a\x07\x01\x1c\x7f" "b\0c"s, "abc"},
      // ESC/P: unknown commands, parameters and bit image data are skipped.
      {PrinterModel::Needle, "a\x1b@b\x1bx\x01" "c\x1b*\x00\x02\x00\xff\xff" "d\x1b" "D\x08\x10\x00" "e"s, "abcde"},
      {PrinterModel::Needle, "a\x1b(U\x01\x00\x0a" "b"s, "ab"},
      // A shortened "ESC U 1" takes the next byte as its parameter.
      {PrinterModel::Needle, "\x1bU\x0f" "ab", "ab"},
      // PCL: settings, raster data and a command cut short by the next ESC.
      {PrinterModel::Laser, "\x1b&k0W\x1b(s16h0B" "ab\x1b*b3Wxyz" "c\x1b&k0\x1b(s0B" "d\x1b" "E" "e", "abcd\fe"},
      // ESC/P returns the carriage with each line feed, PCL does not.
      {PrinterModel::Needle, "ab\ncd", "ab\ncd"},
      {PrinterModel::Laser, "ab\ncd", "ab\n  cd"},
      {PrinterModel::Needle, "a\tb\b\bc", "a      cb"},
      // One page per form feed; nothing printed after the last: no further page.
      {PrinterModel::Needle, "a\fb\f", "a\fb"},
      {PrinterModel::Laser, "\f\fa\r\n\r\n", "\f\fa"},
      {PrinterModel::Needle, "\r\n \r\n", ""},
      // A line longer than the carriage is set narrower, never torn.
      {PrinterModel::Needle, line_81, line_81},
      {PrinterModel::Laser, line_81, line_81},
      // Condensed, 137 columns fit: a margin of 60 before 80 columns moves the
      // whole page 3 columns left, the heading with it.
      {PrinterModel::Needle, "\x0f" + std::string(60, ' ') + "Kopf\r\n" + std::string(60, ' ') + line_80,
       std::string(57, ' ') + "Kopf\n" + std::string(57, ' ') + line_80},
      // PCL condensed: 16 characters an inch, 128 columns.
      {PrinterModel::Laser, "\x1b(s16H" + std::string(50, ' ') + line_80, std::string(48, ' ') + line_80},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(PagesText(LayOutPrintJob(c.bytes, c.model)), c.text) << c.bytes;
  }
}

TEST(PageLayout, PastTheLastLineThePaperMovesToTheNextPage) {
  std::string bytes;
  for (int line = 1; line <= 70; ++line) bytes += std::to_string(line) + "\r\n";
  const std::vector<PrintedPage> pages = LayOutPrintJob(bytes, PrinterModel::Needle);
  ASSERT_EQ(pages.size(), 2U);
  const PrintedGlyph& last_on_first = pages[0].glyphs.back();
  EXPECT_LE(last_on_first.baseline_pt, platform::kBottomEdgePt);
  EXPECT_EQ(PagesText({pages[1]}), "65\n66\n67\n68\n69\n70");
}

TEST(PageLayout, PitchFollowsTheCodes) {
  struct Case {
    PrinterModel model;
    std::string bytes;  // the glyph measured is the last one
    float width_pt;
  };
  // clang-format off
  const Case cases[] = {
      {PrinterModel::Needle, "a", 7.2F},
      {PrinterModel::Needle, "\x0f" "a", 4.2F},
      {PrinterModel::Needle, "\x1b\x0f" "a", 4.2F},
      {PrinterModel::Needle, "\x0f\x12" "a", 7.2F},
      {PrinterModel::Needle, "\x1bM\x0f" "a", 3.6F},
      {PrinterModel::Laser, "\x1b(s16H" "a", 4.5F},
      {PrinterModel::Laser, "\x1b(s16H\x1b(s10H" "a", 7.2F},
      {PrinterModel::Laser, "\x0f" "a", 7.2F},  // SI selects a secondary font in PCL, not condensed print
  };
  // clang-format on
  for (const Case& c : cases) {
    const std::vector<PrintedPage> pages = LayOutPrintJob(c.bytes, c.model);
    ASSERT_EQ(pages.size(), 1U) << c.bytes;
    EXPECT_NEAR(pages[0].glyphs.back().width_pt, c.width_pt, 0.01) << c.bytes;
  }
}

TEST(PageLayout, RaisedExponentsSitHigherAndSmaller) {
  struct Case {
    PrinterModel model;
    std::string bytes;  // "t", the raised "2", then "1" on the line again
  };
  // clang-format off
  const Case cases[] = {
      {PrinterModel::Needle, "\x0ft\x1bS\x00" "2\x1bT" "1"s},
      {PrinterModel::Laser, "\x1b(s16Ht\x1b*p-24Y\x1b(s6V" "2\x1b*p+24Y\x1b(s12V" "1"},
  };
  // clang-format on
  for (const Case& c : cases) {
    const std::vector<PrintedPage> pages = LayOutPrintJob(c.bytes, c.model);
    ASSERT_EQ(pages.size(), 1U);
    const std::vector<PrintedGlyph>& g = pages[0].glyphs;
    ASSERT_EQ(g.size(), 3U);
    EXPECT_LT(g[1].baseline_pt, g[0].baseline_pt - 3);
    EXPECT_LT(g[1].height_pt, 0.7F * g[0].height_pt);
    EXPECT_EQ(g[2].baseline_pt, g[0].baseline_pt);
    EXPECT_EQ(g[2].height_pt, g[0].height_pt);
    EXPECT_NEAR(g[2].x_pt - g[0].x_pt, 2 * g[0].width_pt, 0.01);  // the exponent takes one cell
  }
}

TEST(PageLayout, LineSpacing) {
  struct Case {
    PrinterModel model;
    std::string bytes;  // a line feed between "a" and "b"
    float line_pt;
  };
  // clang-format off
  const Case cases[] = {
      {PrinterModel::Needle, "a\r\nb", 12},
      {PrinterModel::Needle, "\x1b" "3\x18" "a\r\nb", 8},
      {PrinterModel::Needle, "\x1b" "3\x18\x1b" "2a\r\nb", 12},
      {PrinterModel::Laser, "\x1b&l9Da\r\nb", 8},
      {PrinterModel::Laser, "\x1b&l8D\x1b&l6Da\r\nb", 12},
  };
  // clang-format on
  for (const Case& c : cases) {
    const std::vector<PrintedPage> pages = LayOutPrintJob(c.bytes, c.model);
    ASSERT_EQ(pages.size(), 1U);
    const std::vector<PrintedGlyph>& g = pages[0].glyphs;
    ASSERT_EQ(g.size(), 2U);
    EXPECT_NEAR(g[1].baseline_pt - g[0].baseline_pt, c.line_pt, 0.01) << c.bytes;
  }
}

TEST(PageLayout, CutStreamsEndWithoutReadingPastThem) {
  for (const std::string& bytes :
       {"\x1b"s, "\x1b*"s, "\x1b*\x00\xff\xff"s, "\x1b(s1"s, "\x1b*b99999W"s, "\x1b&p5Xab"s}) {
    for (const PrinterModel model : {PrinterModel::Needle, PrinterModel::Laser}) {
      LayOutPrintJob(bytes, model);
    }
  }
  // Transparent print data is printed as it stands, control codes as their characters.
  EXPECT_EQ(PagesText(LayOutPrintJob("\x1b&p3Xa\x1b"
                                     "b\x1b",
                                     PrinterModel::Laser)),
            "a←b");
}

}  // namespace
