// Showing a saved picture file from the task menu in the running program:
// the picture, its data with the space bar and back, Esc to the menu.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "e2e/virtual_display.h"
#include "files/picture_fixture.h"
#include "form_keys.h"
#include "graphics/draw_state.h"
#include "graphics/modes.h"
#include "graphics/primitives.h"
#include "platform/cp437.h"
#include "platform/hosts/headless/png_file.h"
#include "platform/render/renderer.h"
#include "platform/temp_directory.h"
#include "screen/text_screen.h"

namespace {

using e2e::CompareGolden;
using e2e::RunProgram;
using e2e::RunResult;
using graphics::AdapterKind;
using platform::render::Picture;

// Splash, the task menu's entry 6 ("Grafik - Dateien - einlesen"), the first picture file.
const std::string kShowPicture = "{Enter}{Down}{Down}{Down}{Down}{Down}{Enter}{Enter}";

class PictureE2E : public picture_test::PictureTest {
 protected:
  // A picture file as the spatial view saves it: a drawing above the
  // legend's rows and the first 22 rows of a result screen.
  std::string SavedPicture(AdapterKind kind) {
    StartOn(kind, "BILD{Enter}");
    screen::LeaveGraphicsMode();
    screen::SetAttribute(0x1F);
    screen::WriteAt(1, 1, "  Geraden  " + std::string(69, ' '));
    screen::SetAttribute(0x0E);
    screen::WriteAt(3, 4, "Die Geraden schneiden sich in Punkt S ( 1 | 2 | 3 )");
    screen::SetAttribute(0x07);
    screen::WriteAt(3, 6, "Schnittwinkel: 60° · Länge ½"_cp437);
    screen::WriteAt(3, 22, "letzte Zeile der Daten");
    screen::SaveTextScreen();
    screen::EnterGraphicsMode();
    const int max_x = graphics::DisplayGeometry.MaxX;
    const int max_y = graphics::DisplayGeometry.MaxY;
    for (int c = 1; c < 16; ++c) {
      graphics::PushDrawColour(static_cast<uint8_t>(c));
      graphics::FillRect(int16_t((c - 1) * max_x / 15), int16_t(max_y / 10), int16_t(c * max_x / 15 - 2),
                         int16_t(max_y / 4));
      graphics::PopDrawColour();
    }
    graphics::PushDrawColour(14);
    graphics::DrawLine(0, int16_t(max_y * 3 / 4), int16_t(max_x), int16_t(max_y / 3));
    graphics::DrawLine(int16_t(max_x / 2), int16_t(max_y * 3 / 10), int16_t(max_x / 2), int16_t(max_y * 4 / 5));
    graphics::PopDrawColour();
    files::SavePicture(uint16_t(max_y * 4 / 5 + 1), 22);
    return Read("BILD.GRF");
  }
};

TEST_F(PictureE2E, ThePictureIsShownAndSpaceSwitchesToItsDataAndBack) {
  const std::string picture = SavedPicture(AdapterKind::Vga);
  ASSERT_FALSE(picture.empty());
  for (const char* keys : {"", "  ", "    "}) {
    SCOPED_TRACE(keys);
    const RunResult result = RunProgram(kShowPicture + keys, {}, {{"BILD.GRF", picture}});
    EXPECT_EQ(result.exit_code, 3);
    EXPECT_EQ(CompareGolden("picture_vga.png", result.png), "");
  }
  for (const char* keys : {" ", "   "}) {
    SCOPED_TRACE(keys);
    const RunResult result = RunProgram(kShowPicture + keys, {}, {{"BILD.GRF", picture}});
    EXPECT_EQ(result.exit_code, 3);
    EXPECT_EQ(CompareGolden("picture_data.txt", result.screen), "");
    EXPECT_EQ(e2e::AttributeRow(result.attributes, 4)[2], 0x0E);
    EXPECT_EQ(e2e::AttributeRow(result.attributes, 25)[1], 0x2F);
  }
}

TEST_F(PictureE2E, ThePictureOfTheFourColourCga) {
  const std::string picture = SavedPicture(AdapterKind::CgaMedium);
  ASSERT_FALSE(picture.empty());
  const RunResult result = RunProgram(kShowPicture, {"/CGAMED"}, {{"BILD.GRF", picture}});
  EXPECT_EQ(result.exit_code, 3);
  EXPECT_EQ(CompareGolden("picture_cga.png", result.png), "");
}

TEST_F(PictureE2E, EscFromThePictureOrTheDataLeadsBackToTheMenu) {
  const std::string picture = SavedPicture(AdapterKind::Vga);
  for (const char* keys : {"{Esc}", " {Esc}", "  {Esc}"}) {
    SCOPED_TRACE(keys);
    const RunResult result = RunProgram(kShowPicture + keys, {}, {{"BILD.GRF", picture}});
    EXPECT_EQ(result.exit_code, 3);
    EXPECT_EQ(CompareGolden("task_menu.txt", result.screen), "");
    EXPECT_EQ(e2e::AttributeRow(result.attributes, 17)[40], 0x2F);  // entry 6 still highlighted
    EXPECT_EQ(result.files.size(), 1u);
  }
}

TEST(PictureFileE2E, AFileThatIsNoPictureGivesItsMessageAndTheMenuComesBack) {
  const std::string keys = kShowPicture;
  std::string text;
  for (int i = 0; i < 40; ++i) text += "kein Bild\r\n";
  RunResult result = RunProgram(keys, {}, {{"KAPUTT.GRF", text}});
  EXPECT_EQ(result.exit_code, 3);
  EXPECT_EQ(CompareGolden("picture_not_pcx.png", result.png), "");
  result = RunProgram(keys + "x", {}, {{"KAPUTT.GRF", text}});
  EXPECT_EQ(result.exit_code, 3);
  EXPECT_EQ(CompareGolden("task_menu.txt", result.screen), "");
}

// --- Standard readers ---------------------------------------------------------

// Debian's own Python, which python3-pil serves, ahead of any other on the path.
std::string Python() { return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3"; }

// The command that runs ImageMagick: `magick` from version 7 on, else `convert`.
std::string ImageMagick() { return e2e::ToolInstalled("magick") ? "magick" : "convert"; }

// A standard reader that decodes a picture file into an RGB picture, with
// its known conventions: ImageMagick shows the set bits of one-bit pictures
// black on white whatever the palette; PIL (up to at least 9.4) has no mode for
// two bits a pixel in one plane and refuses such files as unknown.
struct Reader {
  const char* name;
  std::string (*command)(const std::string& in, const std::string& out);
  bool inverts_one_bit;
  bool may_refuse_two_bits;
};

// clang-format off
const Reader kReaders[] = {
    {"PIL",
     [](const std::string& in, const std::string& out) {
       return Python() + " -c 'import sys; from PIL import Image; "
              "Image.open(sys.argv[1]).convert(\"RGB\").save(sys.argv[2], \"PNG\")' " +
              e2e::ShellQuote(in) + " " + e2e::ShellQuote(out);
     },
     false, true},
    {"ImageMagick",
     [](const std::string& in, const std::string& out) {
       return ImageMagick() + " " + e2e::ShellQuote("PCX:" + in) + " " + e2e::ShellQuote("PNG24:" + out);
     },
     true, false},
};
// clang-format on

// Pixels of the decoded picture that differ from the program's display
// (inverted, for a reader that shows one-bit pictures so); the decoded picture
// covers the saved rows only (its size comes from the header), the display has
// the rows below them too.
std::string Differences(const Picture& decoded, const Picture& display, bool inverted) {
  if (decoded.width != display.width || decoded.height > display.height || decoded.height == 0) {
    return "decoded " + std::to_string(decoded.width) + "x" + std::to_string(decoded.height) + ", display " +
           std::to_string(display.width) + "x" + std::to_string(display.height);
  }
  auto text = [](platform::render::Rgb c) {
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
  };
  int count = 0;
  std::string first;
  for (int y = 0; y < decoded.height; ++y) {
    for (int x = 0; x < decoded.width; ++x) {
      const platform::render::Rgb a = decoded.At(x, y);
      platform::render::Rgb b = display.At(x, y);
      if (inverted) b = {uint8_t(255 - b.red), uint8_t(255 - b.green), uint8_t(255 - b.blue)};
      if (a == b) continue;
      if (count++ == 0) {
        first =
            " first at (" + std::to_string(x) + ", " + std::to_string(y) + "): " + text(a) + " instead of " + text(b);
      }
    }
  }
  return count == 0 ? "" : std::to_string(count) + " pixels differ," + first;
}

// Each standard reader decodes `file` to the pixels of `display_png`, or
// plainly refuses pixels it has no mode for (never shows them wrong).
void ExpectReadersShowTheDisplay(const std::string& file, const std::string& display_png) {
  ASSERT_TRUE(e2e::ToolInstalled("magick") || e2e::ToolInstalled("convert"))
      << "ImageMagick is not installed (scripts/packages.sh test)";
  ASSERT_GE(file.size(), 128u);
  const int bits = static_cast<uint8_t>(file[3]);
  const testing_support::TempDirectory temp;
  testing_support::WriteHostFile(temp / "BILD.GRF", file);
  testing_support::WriteHostFile(temp / "display.png", display_png);
  Picture display;
  ASSERT_TRUE(platform::headless::ReadPng((temp / "display.png").string(), display));
  for (const Reader& reader : kReaders) {
    SCOPED_TRACE(reader.name);
    const std::string out = (temp / (std::string(reader.name) + ".png")).string();
    const std::string command = reader.command((temp / "BILD.GRF").string(), out) + " 2>&1";
    const std::string said = e2e::FirstLine(command + " | tail -n 1");
    Picture decoded;
    const bool read = platform::headless::ReadPng(out, decoded);
    if (!read && bits == 2 && reader.may_refuse_two_bits) {
      EXPECT_NE(said.find("unknown PCX mode"), std::string::npos) << said;
      continue;
    }
    ASSERT_TRUE(read) << command << ": " << said;
    EXPECT_EQ(Differences(decoded, display, bits == 1 && file[65] == 1 && reader.inverts_one_bit), "");
  }
}

struct Adapter {
  const char* option;
  AdapterKind kind;
};
// clang-format off
const Adapter kAdapters[] = {
    {"/EGA", AdapterKind::Ega}, {"/HERC", AdapterKind::Hercules}, {"/OLI", AdapterKind::Olivetti},
    {"/VGA", AdapterKind::Vga}, {"/CGAMED", AdapterKind::CgaMedium},
};
// clang-format on

TEST(PictureReadersE2E, ASavedSpatialPictureDecodesToThePixelsOnTheScreen) {
  // Skew lines in space, their spatial picture, saved as BILD; the display
  // is the picture the file was saved from.
  const auto& vec = testing_support::VectorKeys;
  const std::string keys = "{Enter}s{Enter}{Enter}" + vec({"0", "0", "0"}) + vec({"1", "0", "0"}) +
                           vec({"0", "1", "1"}) + vec({"0", "0", "1"}) + "{Enter}gsBILD{Enter}";
  for (const Adapter& adapter : kAdapters) {
    SCOPED_TRACE(adapter.option);
    const RunResult result = RunProgram(keys, {adapter.option});
    EXPECT_EQ(result.exit_code, 3);
    ASSERT_EQ(result.files.count("BILD.GRF"), 1u);
    ExpectReadersShowTheDisplay(result.files.at("BILD.GRF"), result.png);
  }
}

TEST_F(PictureE2E, APictureOfEveryColourDecodesToThePixelsThatShowingItGives) {
  for (const Adapter& adapter : kAdapters) {
    SCOPED_TRACE(adapter.option);
    std::filesystem::remove(temp / "BILD.GRF");
    const std::string picture = SavedPicture(adapter.kind);
    ASSERT_FALSE(picture.empty());
    const RunResult result = RunProgram(kShowPicture, {adapter.option}, {{"BILD.GRF", picture}});
    EXPECT_EQ(result.exit_code, 3);
    ExpectReadersShowTheDisplay(picture, result.png);
  }
}

}  // namespace
