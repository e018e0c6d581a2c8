// The spatial picture on paper and as SVG: P prints it as vectors with the
// result rows, S writes BILD.SVG beside BILD.GRF. The printed page, rasterized
// by poppler, must put its lines where the screen has them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "form_keys.h"
#include "platform/hosts/headless/png_file.h"
#include "platform/render/renderer.h"
#include "platform/temp_directory.h"
#include "print/printing.h"

namespace {

namespace fs = std::filesystem;
using e2e::RunProgram;
using e2e::RunResult;
using testing_support::WriteHostFile;

const auto& Vec = testing_support::VectorKeys;

const std::string kSkewLines = "{Enter}s{Enter}{Enter}" + Vec({"0", "0", "0"}) + Vec({"1", "2", "0"}) +
                               Vec({"0", "0", "1"}) + Vec({"0", "1", "1"}) + "{Enter}";
const std::string kPiercing = "{Enter}{Down}{Down}{Down}{Enter}" + Vec({"0", "0", "0"}) + Vec({"1", "1", "1"}) +
                              Vec({"1", "0", "0"}) + Vec({"0", "1", "0"}) + Vec({"0", "0", "1"}) + "{Enter}";

// Keys the print's abort questions and its waiting may take, in pairs.
std::string Filler(int pairs) {
  std::string keys;
  for (int i = 0; i < pairs; ++i) keys += "{F5}{F5}";
  return keys;
}

constexpr int kScreenWidth = 640;  // VGA

// The page at one raster pixel per screen pixel of the picture.
struct Raster {
  int width = 0, height = 0;
  std::string rgb;
  bool Ink(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    const size_t at = 3 * static_cast<size_t>(y * width + x);
    return std::min({static_cast<uint8_t>(rgb[at]), static_cast<uint8_t>(rgb[at + 1]),
                     static_cast<uint8_t>(rgb[at + 2])}) < 180;
  }
};

Raster Rasterize(const fs::path& pdf, double dpi) {
  const fs::path out = pdf.parent_path() / "page";
  std::ostringstream command;
  command << "pdftoppm -r " << dpi << " -f 1 -l 1 -singlefile " << e2e::ShellQuote(pdf.string()) << " "
          << e2e::ShellQuote(out.string());
  std::system(command.str().c_str());
  const std::string ppm = testing_support::ReadHostFile(out.string() + ".ppm");
  Raster raster;
  std::istringstream header(ppm);
  std::string magic;
  int maximum = 0;
  header >> magic >> raster.width >> raster.height >> maximum;
  const size_t start = static_cast<size_t>(header.tellg()) + 1;
  if (magic == "P6") raster.rgb = ppm.substr(start);
  return raster;
}

bool Lit(const platform::render::Picture& screen, int x, int y) {
  if (x < 0 || y < 0 || x >= screen.width || y >= screen.height) return false;
  const platform::render::Rgb c = screen.At(x, y);
  return c.red + c.green + c.blue > 0;
}

bool Near(int x, int y, const auto& test) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (test(x + dx, y + dy)) return true;
    }
  }
  return false;
}

TEST(PicturePrintE2E, PPrintsThePictureAsVectorsWhereTheScreenDrawsIt) {
  struct Case {
    const char* name;
    std::string keys;
    const char* result_text;  // printed under the picture
  };
  const Case cases[] = {
      {"two skew lines", kSkewLines, "Die Geraden sind windschief"},
      {"a line piercing a plane", kPiercing, "Durchsto"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RunResult result = RunProgram(c.keys + "g{snap}PBild 1{Enter}" + Filler(60), {"/VGA", "--snap=shot"});
    ASSERT_EQ(result.files.count("LPT1-001.PDF"), 1U);
    ASSERT_EQ(result.files.count("shot-001.png"), 1U);
    testing_support::TempDirectory temp;
    WriteHostFile(temp / "screen.png", result.files.at("shot-001.png"));
    WriteHostFile(temp / "bild.pdf", result.files.at("LPT1-001.PDF"));
    platform::render::Picture screen;
    ASSERT_TRUE(platform::headless::ReadPng((temp / "screen.png").string(), screen));

    // Text: the heading, then the result rows under the picture.
    const std::string text =
        e2e::CommandOutput("pdftotext -layout " + e2e::ShellQuote((temp / "bild.pdf").string()) + " - 2>/dev/null");
    EXPECT_NE(text.find("Bild 1"), std::string::npos);
    EXPECT_NE(text.find(c.result_text), std::string::npos);

    // One raster pixel per screen pixel: the picture is 540 pt wide.
    const print::PaperBox box = print::PicturePageBox();
    const double points_per_pixel = box.width_pt / kScreenWidth;
    const Raster page = Rasterize(temp / "bild.pdf", 72 / points_per_pixel);
    ASSERT_FALSE(page.rgb.empty());
    // The picture band lies between two border lines across the whole screen.
    auto border = [&](int y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        if (!Lit(screen, x, y)) return false;
      }
      return true;
    };
    int band_top = 0;
    while (band_top < screen.height && !border(band_top)) ++band_top;
    int band_bottom = band_top + 1;
    while (band_bottom < screen.height && !border(band_bottom)) ++band_bottom;
    const double left = box.left_pt / points_per_pixel;
    const double top = box.top_pt / points_per_pixel - (band_top + 1);
    auto screen_lit = [&](int x, int y) { return Lit(screen, x, y); };
    int ink = 0, ink_on_lines = 0;
    for (int v = 0; v < page.height; ++v) {
      for (int u = 0; u < page.width; ++u) {
        const int x = static_cast<int>(std::lround(u - left));
        const int y = static_cast<int>(std::lround(v - top));
        if (!page.Ink(u, v) || y <= band_top + 1 || y >= band_bottom - 1 || x < 0 || x >= kScreenWidth) continue;
        ++ink;
        if (Near(x, y, screen_lit)) ++ink_on_lines;
      }
    }
    int lit = 0, lit_on_paper = 0;
    auto paper_ink = [&](int x, int y) {
      return page.Ink(static_cast<int>(std::lround(x + left)), static_cast<int>(std::lround(y + top)));
    };
    for (int y = band_top + 2; y < band_bottom - 1; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        if (!Lit(screen, x, y)) continue;
        ++lit;
        if (Near(x, y, paper_ink)) ++lit_on_paper;
      }
    }
    ASSERT_GT(ink, 1000);
    ASSERT_GT(lit, 1000);
    // Letters are drawn in another face on paper: a few of their pixels differ.
    EXPECT_GT(ink_on_lines, ink * 97 / 100) << ink_on_lines << " of " << ink;
    EXPECT_GT(lit_on_paper, lit * 95 / 100) << lit_on_paper << " of " << lit;
  }
}

TEST(PicturePrintE2E, SWritesAnSvgBesideThePictureFile) {
  const RunResult result = RunProgram(kSkewLines + "gSBILD{Enter}{Esc}{Esc}", {"/VGA"});
  ASSERT_EQ(result.files.count("BILD.GRF"), 1U);
  ASSERT_EQ(result.files.count("BILD.SVG"), 1U);
  const std::string& svg = result.files.at("BILD.SVG");
  EXPECT_EQ(svg.substr(0, 5), "<?xml");
  EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
  EXPECT_NE(svg.find("<polyline"), std::string::npos);
  EXPECT_NE(svg.find(">x</text>"), std::string::npos);
  EXPECT_NE(svg.find("fill=\"#ffffff\""), std::string::npos);
  // Any SVG reader takes it: checked as XML where a checker is at hand.
  if (std::system("command -v xmllint >/dev/null 2>&1") == 0) {
    testing_support::TempDirectory temp;
    WriteHostFile(temp / "b.svg", svg);
    EXPECT_EQ(std::system(("xmllint --noout " + e2e::ShellQuote((temp / "b.svg").string())).c_str()), 0);
  }
}

}  // namespace
