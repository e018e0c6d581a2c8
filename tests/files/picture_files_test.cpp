// Picture files: the PCX header and the run-length encoding, writing and
// reading on every adapter, malformed files, the save prompt and the viewer.
#include "files/picture_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "files/picture_fixture.h"
#include "graphics/graphics_text.h"
#include "graphics/modes.h"
#include "graphics_cells.h"
#include "platform/cp437.h"
#include "platform/machine/heap.h"
#include "screen/colours.h"
#include "screen/text_screen.h"
#include "screen/windows.h"

namespace {

using graphics::AdapterKind;
using graphics_testing::kAdapters;
using picture_test::Header;
using picture_test::HeaderFields;
using picture_test::PictureTest;
using picture_test::Repeat;
using testing_support::RunUntilScriptUsedUp;

// A count byte and its data byte.
std::string CountRun(int count, int value) { return {static_cast<char>(0xC0 + count), static_cast<char>(value)}; }

std::vector<uint8_t> Encoded(const std::vector<uint8_t>& line) {
  std::vector<uint8_t> out;
  files::EncodeLine(line, out);
  return out;
}

// Parentheses are needed here: with braces the vector would hold the two elements count and value.
std::vector<uint8_t> Same(int count, uint8_t value) { return std::vector<uint8_t>(static_cast<size_t>(count), value); }

std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// The range must lie within the string, which is why callers check the size first. Copying into
// uint8_t turns a char that may be negative back into its byte value, so C1h compares as 193.
std::vector<uint8_t> Bytes(const std::string& s, size_t at, size_t count) {
  return std::vector<uint8_t>(s.begin() + static_cast<std::ptrdiff_t>(at),
                              s.begin() + static_cast<std::ptrdiff_t>(at + count));
}

// Decodes lines of `length` bytes from `at`, independently of the program's
// reader; `crossed` tells whether any run reached past the end of its line.
struct DecodedLines {
  std::vector<std::vector<uint8_t>> lines;
  // Offset of the first byte after the last decoded line, where the text rows start. It stays 0
  // when the data run out early, so it means something only while complete is true.
  size_t end = 0;
  bool crossed = false;
  bool complete = true;
};

// A byte below C0h stands for itself; any other gives a count in its low six bits, and the next
// byte is repeated that often, so C3 05 yields 05 05 05. A line is not trimmed to its length: a
// run that goes too far leaves it longer, and that is how crossed is found.
DecodedLines DecodeLines(const std::string& file, size_t at, int length, int count) {
  DecodedLines out;
  for (int l = 0; l < count; ++l) {
    std::vector<uint8_t> line;
    while (static_cast<int>(line.size()) < length) {
      // Running out of data ends the decoding with the lines finished so far; the line in progress
      // is dropped.
      if (at >= file.size()) {
        out.complete = false;
        return out;
      }
      const auto b = static_cast<uint8_t>(file[at++]);
      if (b < 0xC0) {
        line.push_back(b);
        continue;
      }
      const auto v = static_cast<uint8_t>(file[at++]);
      // FFh gives 63 repeats, the longest run. C0h gives none and merely skips its data byte.
      for (int i = 0; i < (b & 63); ++i) line.push_back(v);
    }
    out.crossed = out.crossed || static_cast<int>(line.size()) > length;
    out.lines.push_back(line);
  }
  out.end = at;
  return out;
}

// --- Run-length encoding ------------------------------------------------------

TEST(PictureEncoding, RunsOfAtMost63AndCountBytesForHighSingleBytes) {
  // A count byte is C0h plus the length, at most 63. 80 zeros split into 63 and 17, that is FF 00
  // D1 00. A remainder of one is written plainly if it is below C0h, so 64 sevens become FF 07 07,
  // but E0h alone would be read as a count and needs C1 E0.
  struct Case {
    const char* name;
    std::vector<uint8_t> line, encoded;
  };
  const Case cases[] = {
      {"80 zero bytes", Same(80, 0), {0xFF, 0x00, 0xD1, 0x00}},
      {"single 200", {200}, {0xC1, 200}},
      {"single 100", {100}, {100}},
      {"single C0h", {0xC0}, {0xC1, 0xC0}},
      {"single BFh", {0xBF}, {0xBF}},
      {"run of 63", Same(63, 7), {0xFF, 7}},
      {"run of 64", Same(64, 7), {0xFF, 7, 7}},
      {"run of 64 of a high byte", Same(64, 0xE0), {0xFF, 0xE0, 0xC1, 0xE0}},
      {"run of 126", Same(126, 0xC5), {0xFF, 0xC5, 0xFF, 0xC5}},
      {"run of 127", Same(127, 0xC5), {0xFF, 0xC5, 0xFF, 0xC5, 0xC1, 0xC5}},
      {"two FFh", {0xFF, 0xFF}, {0xC2, 0xFF}},
      {"short runs and singles", {1, 1, 2, 3, 3, 3, 0xC8}, {0xC2, 1, 2, 0xC3, 3, 0xC1, 0xC8}},
      {"Hercules line of one value", Same(90, 0xAA), {0xFF, 0xAA, 0xDB, 0xAA}},
      {"run ending the line", Join({{5}, Same(79, 9)}), {5, 0xFF, 9, 0xD0, 9}},
      {"empty", {}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Encoded(c.line), c.encoded) << c.name;
  }
}

// --- Writing --------------------------------------------------------------------

TEST_F(PictureTest, HeaderOfEachAdapter) {
  struct Case {
    AdapterKind kind;
    int max_x, max_y, bits, planes, bytes_per_line;
    std::vector<uint8_t> palette;
  };
  // The colours the screen shows: the sixteen with brown as (170, 85, 0), and
  // the four-colour CGA's black, light green, light red and yellow.
  const std::vector<uint8_t> sixteen = {0,  0,   0,   0,   0,   170, 0,   170, 0,  0,   170, 170, 170, 0,   0,   170,
                                        0,  170, 170, 85,  0,   170, 170, 170, 85, 85,  85,  85,  85,  255, 85,  255,
                                        85, 85,  255, 255, 255, 85,  85,  255, 85, 255, 255, 255, 85,  255, 255, 255};
  std::vector<uint8_t> four = {0, 0, 0, 85, 255, 85, 255, 85, 85, 255, 255, 85};
  // The palette has 16 entries of three bytes. Four colours fill the first 12 bytes and the
  // remaining 36 must be zero.
  four.resize(48, 0);
  const std::vector<uint8_t> white(48, 255);
  // clang-format off
  const Case cases[] = {
      {AdapterKind::Ega, 639, 349, 1, 4, 80, sixteen},     {AdapterKind::Hercules, 719, 349, 1, 1, 90, white},
      {AdapterKind::Olivetti, 639, 399, 1, 1, 80, white},  {AdapterKind::Vga, 639, 479, 1, 4, 80, sixteen},
      {AdapterKind::CgaMedium, 319, 199, 2, 1, 80, four},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(graphics_testing::AdapterOf(c.kind).name);
    StartOn(c.kind);
    // The last row is 99, less than the height of each screen, so the picture's own extent and the
    // size of the screen can be told apart in the header.
    ASSERT_EQ(files::WritePictureFile("KOPF", 0, 0, uint16_t(c.max_x), 99, 22), files::PictureError::None);
    const std::string file = Read("KOPF.GRF");
    // Bytes below takes 128 characters without checking, so a shorter file has to stop the test
    // here.
    ASSERT_GE(file.size(), 128u);
    // Starting from zeros means that header bytes not set below are required to be zero, too.
    std::vector<uint8_t> expected(128, 0);
    // Words are stored low byte first: 639 = 27Fh becomes 7F 02.
    auto word = [&expected](size_t at, int value) {
      expected[at] = uint8_t(value & 0xFF);
      expected[at + 1] = uint8_t(value >> 8);
    };
    expected[0] = 10;
    expected[1] = 5;
    expected[2] = 1;
    expected[3] = uint8_t(c.bits);
    word(8, c.max_x);
    word(10, 99);
    // Bytes 8 and 10 hold the last column and row, counted from 0, whereas 12 and 14 hold the size
    // of the whole screen. On VGA that gives 639 and 99 against 640 and 480.
    word(12, c.max_x + 1);
    word(14, c.max_y + 1);
    std::copy(c.palette.begin(), c.palette.end(), expected.begin() + 16);
    expected[65] = uint8_t(c.planes);
    // Bytes of one row in one plane: 640 pixels of one bit take 80, 720 take 90, and 320 pixels of
    // two bits take 80 again.
    word(66, c.bytes_per_line);
    word(68, 1);
    // The last byte of the header tells how many text rows follow the image; the reader depends on
    // it to know how much text to expect.
    expected[127] = 22;
    EXPECT_EQ(Bytes(file, 0, 128), expected);
    // The header is also built directly, so that BuildPcxHeader and the writer cannot drift apart.
    const files::PcxHeader built = files::BuildPcxHeader(0, 0, uint16_t(c.max_x), 99, 22);
    EXPECT_EQ(Bytes(file, 0, 128), std::vector<uint8_t>(built.begin(), built.end()));
  }
}

TEST_F(PictureTest, FileHoldsOneLinePerRowAndPlaneThenTheTextRows) {
  // last_row is an index: 299 means 300 rows, and with the four planes of EGA 1200 encoded lines.
  struct Case {
    AdapterKind kind;
    int last_row, text_rows;
  };
  const Case cases[] = {
      {AdapterKind::Ega, 299, 3},  // 300 * 4 lines, then 480 bytes of text cells
      {AdapterKind::Vga, 479, 22},     {AdapterKind::Hercules, 349, 22},
      {AdapterKind::Olivetti, 200, 0}, {AdapterKind::CgaMedium, 199, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(graphics_testing::AdapterOf(c.kind).name);
    StartOn(c.kind);
    DrawTestPicture(7);
    FillTextScreen(3);
    ASSERT_EQ(files::WritePictureFile("BILD", 0, 0, graphics::DisplayGeometry.MaxX, uint16_t(c.last_row),
                                      uint8_t(c.text_rows)),
              files::PictureError::None);
    const std::string file = Read("BILD.GRF");
    const int planes = graphics::PlaneCount();
    const DecodedLines decoded = DecodeLines(file, 128, graphics::BytesPerRow(), (c.last_row + 1) * planes);
    // Without this stop the comparison would run over fewer lines than were asked for, and
    // decoded.end would still be 0.
    ASSERT_TRUE(decoded.complete);
    EXPECT_FALSE(decoded.crossed);
    for (int k = 0; k < static_cast<int>(decoded.lines.size()); ++k) {
      ASSERT_EQ(decoded.lines[size_t(k)], RowBytes(k / planes, k % planes)) << "row " << k / planes;
    }
    // A text row is 80 cells of character and attribute, 160 bytes, stored without run-length
    // encoding.
    const size_t text_bytes = size_t(160 * c.text_rows);
    // The exact size shows that nothing follows the text rows.
    EXPECT_EQ(file.size(), decoded.end + text_bytes);
    EXPECT_EQ(Bytes(file, decoded.end, text_bytes), TextScreenCopy(uint32_t(text_bytes)));
  }
}

TEST_F(PictureTest, WrittenAndReadBackOnEachAdapterThePlanesAndTextAreTheSame) {
  for (const auto& adapter : kAdapters) {
    SCOPED_TRACE(adapter.name);
    for (const bool whole : {true, false}) {
      SCOPED_TRACE(whole ? "whole screen" : "upper half");
      StartOn(adapter.kind);
      screen::IsMonochrome = false;  // the text rows as they stand; the monochrome mapping has its own test
      const int max_y = graphics::DisplayGeometry.MaxY;
      // On VGA half the screen ends at row 479 / 2 = 239. The rows below it are not in the file
      // and must be blank after reading.
      const int last = whole ? max_y : max_y / 2;
      DrawTestPicture(11);
      FillTextScreen(5);
      const std::vector<uint8_t> picture = Rows(0, last);
      const std::vector<uint8_t> text = TextScreenCopy(160 * 22);
      ASSERT_EQ(files::WritePictureFile("BILD", 0, 0, graphics::DisplayGeometry.MaxX, uint16_t(last), 22),
                files::PictureError::None);
      // Leaving and entering graphics mode blanks the display. Otherwise the picture just drawn
      // would still be there and the comparison would hold even if the reader did nothing.
      screen::LeaveGraphicsMode();
      screen::EnterGraphicsMode();
      // The text copy is cleared as well, so matching text can only have come from the file.
      platform::FillBytes(screen::SavedTextScreen, 0, picture_test::kTextScreenBytes);
      ASSERT_EQ(files::ReadPictureFile("BILD.GRF", true), files::PictureError::None);
      EXPECT_TRUE(Rows(0, last) == picture);
      if (!whole) {
        EXPECT_TRUE(Rows(last + 1, max_y) == std::vector<uint8_t>(Rows(last + 1, max_y).size(), 0));
      }
      EXPECT_EQ(TextScreenCopy(160 * 22), text);
      // Byte 3520 is the first one of text row 23.
      EXPECT_EQ(TextScreenCopy()[160 * 22], 0);  // nothing beyond the 22 rows
      // Without text the text-screen copy stays as it is.
      FillTextScreen(9);
      const std::vector<uint8_t> other = TextScreenCopy();
      ASSERT_EQ(files::ReadPictureFile("BILD.GRF", false), files::PictureError::None);
      EXPECT_EQ(TextScreenCopy(), other);
      EXPECT_TRUE(Rows(0, last) == picture);
    }
  }
}

TEST_F(PictureTest, FourColourPicturesDeclaringOneBitAPixelAreShownAsThoseDeclaringTwo) {
  // Files of the four-colour CGA written before its header said two bits a
  // pixel hold the same image data and are shown the same.
  StartOn(AdapterKind::CgaMedium);
  DrawTestPicture(4);
  const std::vector<uint8_t> picture = Rows(0, 199);
  ASSERT_EQ(files::WritePictureFile("BILD", 0, 0, 319, 199, 0), files::PictureError::None);
  std::string file = Read("BILD.GRF");
  ASSERT_EQ(file[3], 2);
  // Only the declared bits per pixel change; every image byte stays the same, so a difference on
  // the screen could only come from how the header is taken.
  file[3] = 1;
  Write("ALT.GRF", file);
  for (const char* name : {"BILD.GRF", "ALT.GRF"}) {
    SCOPED_TRACE(name);
    // Blanks the display between the two files, so that the second cannot pass by leaving the
    // first on the screen.
    screen::LeaveGraphicsMode();
    screen::EnterGraphicsMode();
    ASSERT_EQ(files::ReadPictureFile(name, false), files::PictureError::None);
    EXPECT_TRUE(Rows(0, 199) == picture);
  }
}

TEST_F(PictureTest, ASaveNeverTakesRowsBelowTheScreenOrMoreTextThanTheScreenHas) {
  StartOn(AdapterKind::CgaMedium);
  DrawTestPicture(2);
  // 900 and 40 are both too large for this adapter, which has 200 rows and 25 text rows. The call
  // still succeeds, with both values cut down.
  ASSERT_EQ(files::WritePictureFile("BILD", 0, 0, 319, 900, 40), files::PictureError::None);
  const std::string file = Read("BILD.GRF");
  // The casts matter where char is signed: 199 is C7h and would otherwise turn negative and spoil
  // the combined word.
  EXPECT_EQ(static_cast<uint8_t>(file[10]) | static_cast<uint8_t>(file[11]) << 8, 199);
  EXPECT_EQ(static_cast<uint8_t>(file[127]), 25);
  const DecodedLines decoded = DecodeLines(file, 128, 80, 200);
  // 25 text rows of 160 bytes.
  EXPECT_EQ(file.size(), decoded.end + 4000);
}

TEST_F(PictureTest, MonochromeDisplayShowsColouredBackgroundsBlackOnWhite) {
  StartOn(AdapterKind::Hercules);
  ASSERT_TRUE(screen::IsMonochrome);
  // The attribute in the file and the one expected after reading. A background other than black
  // becomes 70h, and the blink bit is kept: 9Eh is blink, blue background and yellow, and turns
  // into F0h. A black background leaves the attribute alone, as with 8Fh.
  const std::vector<std::pair<uint8_t, uint8_t>> cases = {
      {0x07, 0x07}, {0x0F, 0x0F}, {0x8F, 0x8F}, {0x1F, 0x70}, {0x4F, 0x70}, {0x9E, 0xF0}, {0x70, 0x70}, {0xF0, 0xF0},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    // The character of cell i lies at byte 2 * i, its attribute right after it.
    platform::PokeByte(platform::AddOffset(screen::SavedTextScreen, uint32_t(2 * i)), 'A');
    platform::PokeByte(platform::AddOffset(screen::SavedTextScreen, uint32_t(2 * i + 1)), cases[i].first);
  }
  // The file contents test expects the text bytes of a Hercules picture to match the copy
  // unchanged, so the mapping seen here belongs to reading, not to writing.
  ASSERT_EQ(files::WritePictureFile("BILD", 0, 0, 719, 10, 1), files::PictureError::None);
  platform::FillBytes(screen::SavedTextScreen, 0, picture_test::kTextScreenBytes);
  ASSERT_EQ(files::ReadPictureFile("BILD.GRF", true), files::PictureError::None);
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(platform::PeekByte(platform::AddOffset(screen::SavedTextScreen, uint32_t(2 * i))), 'A');
    EXPECT_EQ(platform::PeekByte(platform::AddOffset(screen::SavedTextScreen, uint32_t(2 * i + 1))), cases[i].second)
        << std::hex << int(cases[i].first);
  }
}

// --- Reading files of other shapes -------------------------------------------

TEST_F(PictureTest, RunsCrossingALineEndContinueAtTheStartOfTheNextLineOnly) {
  struct Case {
    const char* name;
    AdapterKind kind;
    HeaderFields header;
    std::string data;
    std::vector<std::vector<uint8_t>> rows;  // the first bytes of rows 0, 1, ... of plane 0
  };
  // In the case with two planes, the bytes of the second are F0h throughout: 0Fh OR F0h gives FFh,
  // 01h gives F1h and 0 gives F0h.
  const Case cases[] = {
      {"run from the end of line 0 into line 1",
       AdapterKind::Olivetti,
       {1, 80, 0, 0, 639, 1, 0},
       Repeat(60, 0x01) + CountRun(63, 0xAA) + Repeat(37, 0x55),
       {Join({Same(60, 0x01), Same(20, 0xAA)}), Join({Same(43, 0xAA), Same(37, 0x55)})}},
      {"a run longer than the next line fills that line only",
       AdapterKind::Olivetti,
       {1, 10, 0, 0, 79, 2, 0},
       CountRun(63, 0xAA) + Repeat(10, 0x33),
       {Join({Same(10, 0xAA), Same(70, 0)}), Join({Same(10, 0xAA), Same(70, 0)}), Join({Same(10, 0x33), Same(70, 0)})}},
      {"the planes of a file are ORed on a one-plane adapter",
       AdapterKind::Olivetti,
       {2, 80, 0, 0, 639, 0, 0},
       CountRun(16, 0x0F) + Repeat(16, 0x01) + CountRun(48, 0) + CountRun(63, 0xF0) + CountRun(17, 0xF0),
       {Join({Same(16, 0xFF), Same(16, 0xF1), Same(48, 0xF0)})}},
      {"a line of one plane on EGA",
       AdapterKind::Ega,
       {1, 80, 0, 0, 639, 1, 0},
       CountRun(63, 0x81) + CountRun(17, 0x81) + CountRun(63, 0x18) + CountRun(17, 0x18),
       {Same(80, 0x81), Same(80, 0x18)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartOn(c.kind);
    Write("FREMD.GRF", Header(c.header) + c.data);
    ASSERT_EQ(files::ReadPictureFile("FREMD.GRF", false), files::PictureError::None);
    for (size_t r = 0; r < c.rows.size(); ++r) {
      std::vector<uint8_t> row = RowBytes(int(r), 0);
      row.resize(c.rows[r].size());
      EXPECT_EQ(row, c.rows[r]) << "row " << r;
    }
    if (graphics::IsPlanar()) {
      // A file with one plane goes to plane 0 alone; the other three must be blank and not repeat
      // it.
      for (int p = 1; p < 4; ++p) EXPECT_EQ(RowBytes(0, p), Same(80, 0)) << "plane " << p;
    }
  }
}

// A block of memory behind the text-screen copy that no read may touch.
class MalformedPictureTest : public PictureTest {
 protected:
  // Takes the place of StartOn in these tests, so that each start gets a freshly filled block. A
  // failed allocation stops before the fill would write through a null pointer.
  void StartWithCanary(AdapterKind kind) {
    StartOn(kind);
    canary_ = platform::Allocate(kCanaryBytes);
    ASSERT_FALSE(canary_.IsNull());
    platform::FillBytes(canary_, 0x5A, kCanaryBytes);
  }
  bool CanaryIntact() const {
    // The block is copied out and compared as a whole, so a single changed byte is enough to fail.
    std::vector<uint8_t> bytes(kCanaryBytes);
    platform::ReadBlock(canary_, bytes.data(), kCanaryBytes);
    return bytes == std::vector<uint8_t>(kCanaryBytes, 0x5A);
  }

 private:
  static constexpr uint32_t kCanaryBytes = 8192;
  platform::FarPtr canary_;
};

TEST_F(MalformedPictureTest, RefusedOrCutShortWithTheirErrorAndNothingWrittenOutsideTheScreen) {
  using files::PictureError;
  // Four such lines make one complete row of a picture with four planes, which is all the image
  // that a header with last row 0 asks for.
  const std::string line = CountRun(63, 0) + CountRun(17, 0);  // 80 zero bytes
  std::string whole_picture;
  // Each line is encoded in four bytes, FF 0F D1 0F. Cut after 403 bytes, the data hold 100 lines
  // and then end on the count byte D1h, whose data byte is missing.
  for (int i = 0; i < 480 * 4; ++i) whole_picture += CountRun(63, 0x0F) + CountRun(17, 0x0F);
  // The fields are taken by value, so a change stays within its own case and the other headers
  // keep their defaults.
  auto with = [](HeaderFields f, auto change) {
    change(f);
    return Header(f);
  };
  std::string not_pcx = Header({});
  not_pcx[3] = 8;  // 10, 5, 1, 8
  std::string wrong_maker = Header({});
  wrong_maker[0] = 'x';
  // Two bits a pixel is not wrong in itself, as the four-colour CGA writes it with one plane;
  // together with the four planes of this header it is refused.
  std::string two_bits_in_planes = Header({});  // two bits a pixel only in one plane
  two_bits_in_planes[3] = 2;
  struct Case {
    const char* name;
    std::string file;
    PictureError error;
  };
  // NotPcx covers headers outside the limits: 1 to 4 planes, 1 to 90 bytes a line, up to 25 text
  // rows. ReadError means that the data ended too soon. Odd coordinates are no error: columns and
  // rows beyond the screen are left out, and a last row above the first asks for no rows at all,
  // so that header succeeds without image data where the default one fails.
  const Case cases[] = {
      {"empty file", "", PictureError::ReadError},
      {"short header", Header({}).substr(0, 100), PictureError::ReadError},
      {"two bits in four planes", two_bits_in_planes + whole_picture, PictureError::NotPcx},
      {"10, 5, 1, 8", not_pcx + whole_picture, PictureError::NotPcx},
      {"another maker", wrong_maker + whole_picture, PictureError::NotPcx},
      {"no planes", with({}, [](HeaderFields& f) { f.planes = 0; }) + whole_picture, PictureError::NotPcx},
      {"five planes", with({}, [](HeaderFields& f) { f.planes = 5; }) + whole_picture, PictureError::NotPcx},
      {"empty lines", with({}, [](HeaderFields& f) { f.bytes_per_line = 0; }) + whole_picture, PictureError::NotPcx},
      {"91 bytes a line", with({}, [](HeaderFields& f) { f.bytes_per_line = 91; }) + whole_picture,
       PictureError::NotPcx},
      {"26 text rows", with({}, [](HeaderFields& f) { f.text_rows = 26; }) + whole_picture + Repeat(26 * 160, 7),
       PictureError::NotPcx},
      {"255 text rows", with({}, [](HeaderFields& f) { f.text_rows = 255; }) + whole_picture, PictureError::NotPcx},
      {"header only", Header({}), PictureError::ReadError},
      {"cut in the image", Header({}) + whole_picture.substr(0, 1001), PictureError::ReadError},
      {"count byte at the end", Header({}) + whole_picture.substr(0, 403), PictureError::ReadError},
      {"text rows missing",
       with({}, [](HeaderFields& f) { f.y1 = 0, f.text_rows = 25; }) + line + line + line + line + Repeat(100, 7),
       PictureError::ReadError},
      {"last row above the first", with({}, [](HeaderFields& f) { f.y0 = 300, f.y1 = 10; }), PictureError::None},
      {"last column left of the first", with({}, [](HeaderFields& f) { f.x0 = 600, f.x1 = 0; }) + whole_picture,
       PictureError::None},
      {"rows and columns far beyond the screen",
       with({}, [](HeaderFields& f) { f.x1 = 65535, f.y1 = 65535; }) + whole_picture, PictureError::None},
      {"25 text rows", with({}, [](HeaderFields& f) { f.text_rows = 25; }) + whole_picture + Repeat(4000, 7),
       PictureError::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartWithCanary(AdapterKind::Vga);
    Write("DEFEKT.GRF", c.file);
    // Text is asked for as well, so that the path copying the text rows is also tried with each
    // header.
    EXPECT_EQ(files::ReadPictureFile("DEFEKT.GRF", true), c.error);
    EXPECT_TRUE(CanaryIntact());
  }
  StartWithCanary(AdapterKind::Vga);
  EXPECT_EQ(files::ReadPictureFile("FEHLT.GRF", true), PictureError::NotFound);
}

TEST_F(MalformedPictureTest, RandomHeadersAndDataNeverReachBeyondTheScreenOrTheTextCopy) {
  // The fixed seed gives the same files on each run, so the adapter and file number in a failure
  // message are enough to produce that file again.
  std::mt19937 random(20240601);
  // Yields 0 to n - 1; n must be above zero because of the modulo. A plain remainder is used where
  // the library's distributions could give different numbers from one implementation to another.
  auto below = [&random](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
  for (const auto& adapter : kAdapters) {
    SCOPED_TRACE(adapter.name);
    StartWithCanary(adapter.kind);
    for (int i = 0; i < 60; ++i) {
      HeaderFields f;
      // Planes, line length and text rows stay within what the reader accepts. NotPcx is therefore
      // not expected below, and each file gets past the header checks to the decoding.
      f.planes = 1 + below(4);
      f.bytes_per_line = 1 + below(90);
      // Two files in three start at column 0, and the same odds apply to row 0. With fully random
      // corners most pictures would lie off the screen and put little strain on the decoder.
      f.x0 = below(3) == 0 ? below(65536) : 0;
      f.y0 = below(3) == 0 ? below(65536) : 0;
      f.x1 = below(65536);
      // Half of the files end between rows 0 and 499, close to the lower edge of the screens,
      // where a wrong limit would matter.
      f.y1 = below(2) == 0 ? below(65536) : below(500);
      f.text_rows = below(26);
      std::string data(static_cast<size_t>(below(6000)), '\0');
      // One byte in four is made a count byte on purpose, and the others can be one by chance, so
      // about 7 in 16 start a run if they are not taken as data. Many runs cross the end of a line
      // that way.
      for (char& b : data) b = static_cast<char>(below(4) == 0 ? 0xC0 + below(64) : below(256));
      Write("ZUFALL.GRF", Header(f) + data);
      const files::PictureError error = files::ReadPictureFile("ZUFALL.GRF", true);
      EXPECT_TRUE(error == files::PictureError::None || error == files::PictureError::ReadError) << int(error);
      // Stops at the first file that damages the block; going on would blame the files after it.
      ASSERT_TRUE(CanaryIntact()) << "file " << i;
    }
  }
}

// --- Saving ----------------------------------------------------------------------

TEST_F(PictureTest, SavePictureWritesUnderTheTypedNameOrNothingAfterEsc) {
  StartOn(AdapterKind::Vga, "BILD{Enter}");
  DrawTestPicture(4);
  FillTextScreen(1);
  // The name prompt is drawn over the picture, so the planes are kept to see whether it was
  // removed completely.
  const std::vector<uint8_t> before = PlaneContents();
  files::SavePicture(300, 22);
  EXPECT_EQ(files::CurrentFileName, "BILD");
  EXPECT_EQ(Names(), std::vector<std::string>{"BILD.GRF"});
  EXPECT_TRUE(PlaneContents() == before);  // the prompt is gone again
  // A direct write of the same rows serves as reference. If the prompt had still been on the
  // screen when the picture was saved, the two files would differ.
  ASSERT_EQ(files::WritePictureFile("VERGL", 0, 0, 639, 300, 22), files::PictureError::None);
  EXPECT_TRUE(Read("BILD.GRF") == Read("VERGL.GRF"));

  // The directory keeps its files across this start, so an {Esc} that saves nothing leaves the
  // list exactly as it was.
  StartOn(AdapterKind::Vga, "BILD{Esc}");
  files::SavePicture(300, 22);
  EXPECT_EQ(Names(), (std::vector<std::string>{"BILD.GRF", "VERGL.GRF"}));
}

TEST_F(PictureTest, AFailedSaveSaysSchreibfehlerAndKeepsTheOldFile) {
  struct Case {
    const char* name;
    // On the full disk "j" agrees to overwrite BILD.GRF and "x" closes the message. Drive B: fails
    // without an overwrite question, so "x" alone is enough.
    const char* keys;
    bool small_file_limit;
    std::vector<std::string> left;
    std::string cause;  // the line above the message; empty: none
  };
  const Case cases[] = {
      {"disk full", "BILD{Enter}jx", true, {"BILD.GRF"}, std::string(" Datenträger voll"_cp437)},
      {"drive not ready", "B:\\BILD{Enter}x", false, {"BILD.GRF"}, ""},
  };
  for (const Case& c : cases) {
    for (const auto& adapter :
         {graphics_testing::AdapterOf(AdapterKind::Vga), graphics_testing::AdapterOf(AdapterKind::CgaMedium)}) {
      SCOPED_TRACE(std::string(c.name) + " on " + adapter.name);
      StartOn(adapter.kind, c.keys);
      const std::string old(3000, 'o');
      Write("BILD.GRF", old);
      DrawTestPicture(8);
      const std::vector<uint8_t> before = PlaneContents();
      const bool cga = adapter.kind == AdapterKind::CgaMedium;
      bool message_shown = false;
      // The message closes before SavePicture returns, so it is looked for in each presented
      // frame. All its lines must stand there at once, in the colours of the adapter: 15 on 4 for
      // VGA, 1 on 2 for CGA.
      Host().SetOnPresent([&] {
        if (screen::WindowDepth() == 1 &&
            testing_support::GraphicsTextShows(2, 23, " Schreibfehler", cga ? 1 : 15, cga ? 2 : 4) &&
            testing_support::GraphicsTextShows(2, 24, std::string(" beliebige Taste drücken"_cp437), cga ? 1 : 15,
                                               cga ? 2 : 4) &&
            (c.cause.empty() || testing_support::GraphicsTextShows(2, 22, c.cause, cga ? 1 : 15, cga ? 2 : 4))) {
          message_shown = true;
        }
      });
      rlimit old_limit{};
      ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
      const auto old_handler = ::signal(SIGXFSZ, SIG_IGN);
      if (c.small_file_limit) {
        rlimit small = old_limit;
        // The 22 text rows alone take 3520 bytes, so the save passes 2000 however well the image
        // is compressed. The old file of 3000 bytes was written before the limit and is not
        // affected by it.
        small.rlim_cur = 2000;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
      }
      files::SavePicture(479, 22);
      ::setrlimit(RLIMIT_FSIZE, &old_limit);
      ::signal(SIGXFSZ, old_handler);
      // The hook refers to variables of this loop pass and must be gone before they are, or the
      // next start could present a frame through dead references.
      Host().SetOnPresent(nullptr);
      EXPECT_TRUE(message_shown);
      EXPECT_EQ(Read("BILD.GRF"), old);
      EXPECT_EQ(Names(), c.left);  // no piece of the new file either
      EXPECT_EQ(screen::WindowDepth(), 0);
      EXPECT_TRUE(PlaneContents() == before);
    }
  }
}

// --- Showing -----------------------------------------------------------------------

class ViewerTest : public PictureTest {
 protected:
  // A picture of the whole screen with 22 text rows saved as BILD.GRF, the
  // display back in text mode as the task menu leaves it.
  void StartWithPicture(AdapterKind kind, std::string_view script, uint32_t heap_bytes = 0) {
    StartOn(kind, script, heap_bytes);
    DrawTestPicture(21);
    // Kept for PictureShown, which compares the display with it after the viewer has run.
    picture = Rows(0, graphics::DisplayGeometry.MaxY);
    for (uint32_t i = 0; i < picture_test::kTextScreenBytes; i += 2) {
      const uint32_t row = i / 160;
      const std::string line = "Zeile " + std::to_string(row + 1);
      const uint32_t column = (i % 160) / 2;
      // Byte 326 lies in row index 2, column 3, and gets the "l" of "Zeile 3"; columns after the
      // text get a dot. Every row thus differs from the others, and a shifted or swapped row is
      // noticed.
      platform::PokeByte(platform::AddOffset(screen::SavedTextScreen, i),
                         column < line.size() ? uint8_t(line[column]) : uint8_t('.'));
      platform::PokeByte(platform::AddOffset(screen::SavedTextScreen, i + 1), 0x1E);
    }
    ASSERT_EQ(files::WritePictureFile("BILD", 0, 0, graphics::DisplayGeometry.MaxX, graphics::DisplayGeometry.MaxY, 22),
              files::PictureError::None);
    screen::LeaveGraphicsMode();
    // The copy is overwritten after the file is written, so text that the viewer shows must come
    // from the file and not from what was left in memory.
    platform::FillBytes(screen::SavedTextScreen, 0xEE, picture_test::kTextScreenBytes);
  }
  // The picture rows above the legend's text row.
  static int RowsAboveLegend() {
    graphics::PixelRows rows;
    graphics::TextRowsToPixels(int16_t(Kind()), 25, 25, rows);
    // Rows count from 0, so the first pixel row of text row 25 is also the number of rows above
    // it.
    return rows.top;
  }
  bool PictureShown() const {
    const int rows = RowsAboveLegend();
    // The legend covers the bottom of the picture, so only the bytes before it are compared: rows
    // times bytes per row times planes, taken from the start of the kept picture.
    const size_t bytes = size_t(rows) * size_t(graphics::BytesPerRow()) * size_t(graphics::PlaneCount());
    return screen::GraphicsActive &&
           Rows(0, rows - 1) == std::vector<uint8_t>(picture.begin(), picture.begin() + std::ptrdiff_t(bytes));
  }

  std::vector<uint8_t> picture;
};

// The legend has 20 characters, 43 blanks and 16 characters, 79 in all. The CGA form has just 4
// blanks and comes to 40, the width of 320 pixels at 8 a character.
const std::string kPictureLegend = " Daten mit Leertaste" + std::string(43, ' ') + "Abbruch mit Esc ";
const std::string kCgaPictureLegend = " Daten mit Leertaste" + std::string(4, ' ') + "Abbruch mit Esc ";
// 78 characters, which fill columns 2 to 79 in text mode.
const std::string kDataLegend = " Grafik mit Leertaste" + std::string(41, ' ') + "Abbruch mit Esc ";

TEST_F(ViewerTest, ThePictureIsShownWithItsLegendAndOtherKeysChangeNothing) {
  struct Case {
    AdapterKind kind;
    std::string legend;
    int column;
    uint8_t foreground, background;
  };
  const Case cases[] = {
      {AdapterKind::Vga, kPictureLegend, 1, 15, 2},
      {AdapterKind::Ega, kPictureLegend, 1, 15, 2},
      {AdapterKind::CgaMedium, kCgaPictureLegend, 1, 2, 1},
  };
  for (const Case& c : cases) {
    // The empty script shows the display as the viewer first draws it; after four keys without a
    // meaning it must look the same.
    for (const char* keys : {"", "x{Enter}{F1}{Up}"}) {
      SCOPED_TRACE(graphics_testing::AdapterOf(c.kind).name + std::string(" after ") + keys);
      StartWithPicture(c.kind, keys);
      RunUntilScriptUsedUp([] { files::ShowPictureFile("BILD.GRF"); });
      EXPECT_TRUE(PictureShown());
      EXPECT_TRUE(testing_support::GraphicsTextShows(c.column, 25, c.legend, c.foreground, c.background));
    }
  }
}

TEST_F(ViewerTest, SpaceShowsTheDataWithALineAndItsLegend) {
  for (const AdapterKind kind : {AdapterKind::Vga, AdapterKind::CgaMedium, AdapterKind::Hercules}) {
    SCOPED_TRACE(graphics_testing::AdapterOf(kind).name);
    StartWithPicture(kind, " ");
    RunUntilScriptUsedUp([] { files::ShowPictureFile("BILD.GRF"); });
    // The checks below read the text screen and would mean nothing while graphics is still on.
    ASSERT_FALSE(screen::GraphicsActive);
    for (int row = 1; row <= 22; ++row) {
      const std::string line = "Zeile " + std::to_string(row);
      EXPECT_EQ(Row(row), line + std::string(80 - line.size(), '.')) << row;
      // The picture was saved with 1Eh throughout; on a monochrome display its coloured background
      // turns it into 70h.
      EXPECT_EQ(AttrAt(40, row), screen::IsMonochrome ? 0x70 : 0x1E);
    }
    std::string line;
    for (int i = 0; i < 80; ++i) line += "─";
    EXPECT_EQ(Row(23), line);
    // Row 24 lies beyond the 22 rows in the file and must come out empty, without the EEh that the
    // start left in the copy.
    for (int column = 1; column <= 80; ++column) EXPECT_EQ(CharAt(column, 24), 0) << column;
    EXPECT_EQ(Text(2, 25, 78), kDataLegend);
    // Inverse video on a monochrome display.
    const uint8_t legend = screen::IsMonochrome ? 0x70 : screen::Colour(screen::TextRole::MenuColour);
    EXPECT_EQ(AttrAt(2, 25), legend);
    EXPECT_EQ(AttrAt(79, 25), legend);
  }
}

TEST_F(ViewerTest, SpaceAgainShowsTheKeptPictureWithoutReadingTheFile) {
  StartWithPicture(AdapterKind::Vga, "");
  RunUntilScriptUsedUp([] { files::ShowPictureFile("BILD.GRF"); });
  // The planes right after the first drawing, legend included, are what each return to the picture
  // has to reproduce.
  const std::vector<uint8_t> shown = PlaneContents();

  // An even number of spaces ends on the picture. Four of them check that the kept copy can be
  // used more than once.
  for (const char* keys : {"  ", "    "}) {
    SCOPED_TRACE(keys);
    StartWithPicture(AdapterKind::Vga, keys);
    // The file is gone while the data are shown.
    Host().SetOnPresent([this] {
      if (!screen::GraphicsActive) std::filesystem::remove(temp / "BILD.GRF");
    });
    RunUntilScriptUsedUp([] { files::ShowPictureFile("BILD.GRF"); });
    Host().SetOnPresent(nullptr);
    EXPECT_TRUE(screen::GraphicsActive);
    EXPECT_TRUE(PlaneContents() == shown);
  }
}

TEST_F(ViewerTest, WithoutMemoryForACopyThePictureIsReadAgain) {
  // A second picture takes the file's place while the data are shown.
  StartOn(AdapterKind::Vga);
  DrawTestPicture(99);
  const std::vector<uint8_t> other = Rows(0, 479);
  ASSERT_EQ(files::WritePictureFile("ANDERS", 0, 0, 639, 479, 22), files::PictureError::None);
  const std::string other_file = Read("ANDERS.GRF");

  // A copy of the VGA planes takes 480 * 80 * 4 = 153600 bytes, which cannot fit into a heap of 64
  // KB, so the viewer has to go back to the file.
  StartWithPicture(AdapterKind::Vga, "  ", 64 * 1024);
  Host().SetOnPresent([&] {
    // Replacing the file while the data are shown makes the source visible: a second reading shows
    // the other picture, a kept copy would show the first.
    if (!screen::GraphicsActive) Write("BILD.GRF", other_file);
  });
  RunUntilScriptUsedUp([] { files::ShowPictureFile("BILD.GRF"); });
  Host().SetOnPresent(nullptr);
  ASSERT_TRUE(screen::GraphicsActive);
  // PictureShown compares with this member, so from here on it expects the second picture.
  picture = other;
  EXPECT_TRUE(PictureShown());
  EXPECT_TRUE(testing_support::GraphicsTextShows(1, 25, kPictureLegend, 15, 2));
}

TEST_F(ViewerTest, EscEndsInTextModeInTheStandardColourWithTheMemoryGivenBack) {
  // {Esc} is tried from the picture, from the data, from the picture shown again, and after a key
  // without meaning, so each state of the viewer has to clean up.
  for (const char* keys : {"{Esc}", " {Esc}", "  {Esc}", "x {Esc}"}) {
    SCOPED_TRACE(keys);
    StartWithPicture(AdapterKind::Vga, keys);
    // An attribute set on purpose beforehand, so that the standard colour found at the end must
    // have been set by the viewer.
    screen::SetAttribute(0x4E);
    // Measured once the picture is prepared, so only the viewer's own memory counts. A block not
    // given back could make the largest free one smaller.
    const uint32_t free_before = platform::LargestFreeBlock();
    files::ShowPictureFile("BILD.GRF");
    EXPECT_FALSE(screen::GraphicsActive);
    EXPECT_EQ(screen::CurrentAttribute, screen::Colour(screen::TextRole::StandardColour));
    EXPECT_EQ(platform::LargestFreeBlock(), free_before);
    EXPECT_EQ(screen::WindowDepth(), 0);
  }
}

TEST_F(ViewerTest, AFileThatCannotBeShownGivesItsMessageOverThePicture) {
  struct Case {
    const char* name;
    std::string file;  // empty: no file
    std::string text;
  };
  HeaderFields eight;
  std::string not_pcx = Header(eight) + Repeat(4000, 0);
  not_pcx[3] = 8;
  const Case cases[] = {
      {"missing", "", " Datei nicht gefunden"},
      {"10, 5, 1, 8", not_pcx, std::string(" Keine gültige PCX-Datei"_cp437)},
      {"cut short", Header({}) + Repeat(3000, 0x01), " Lesefehler"},
  };
  for (const AdapterKind kind : {AdapterKind::Vga, AdapterKind::CgaMedium}) {
    const bool cga = kind == AdapterKind::CgaMedium;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " on " + graphics_testing::AdapterOf(kind).name);
      StartOn(kind, "");
      std::filesystem::remove(temp / "BILD.GRF");
      if (!c.file.empty()) Write("BILD.GRF", c.file);
      // With no key in the script the viewer is still waiting on its message, so the display stays
      // in graphics mode with one window open.
      RunUntilScriptUsedUp([] { files::ShowPictureFile("BILD.GRF"); });
      EXPECT_TRUE(screen::GraphicsActive);
      EXPECT_EQ(screen::WindowDepth(), 1);
      const uint8_t fg = cga ? 1 : 15, bg = cga ? 2 : 4;
      EXPECT_TRUE(testing_support::GraphicsTextShows(2, 23, c.text, fg, bg));
      EXPECT_TRUE(testing_support::GraphicsTextShows(2, 24, std::string(" beliebige Taste drücken"_cp437), fg, bg));

      // The same file once more with a key: "x" closes the message and ends the viewer as well,
      // without an {Esc}.
      StartOn(kind, "x");
      std::filesystem::remove(temp / "BILD.GRF");
      if (!c.file.empty()) Write("BILD.GRF", c.file);
      files::ShowPictureFile("BILD.GRF");  // the key ends the viewer
      EXPECT_FALSE(screen::GraphicsActive);
      EXPECT_EQ(screen::WindowDepth(), 0);
    }
  }
}

}  // namespace
