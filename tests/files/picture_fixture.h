// A machine with one of the five adapters in graphics mode, its drive A: a
// fresh host directory and current; picture rows read back by the adapters'
// documented layouts, test drawings and text rows, and PCX files built by hand.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "files/data_files.h"
#include "files/picture_files.h"
#include "graphics/draw_state.h"
#include "graphics/driver.h"
#include "graphics/graphics_fixture.h"
#include "graphics/primitives.h"
#include "platform/machine/dos.h"
#include "platform/machine/ega.h"
#include "platform/machine/memory.h"
#include "platform/temp_directory.h"
#include "screen/text_screen.h"

namespace picture_test {

namespace fs = std::filesystem;
using graphics::AdapterKind;

constexpr uint32_t kTextScreenBytes = 4000;

// A header as the picture files have it, with the fields a test varies.
struct HeaderFields {
  int planes = 4;
  int bytes_per_line = 80;
  int x0 = 0, y0 = 0, x1 = 639, y1 = 479;
  int text_rows = 0;
};

inline std::string Header(const HeaderFields& f) {
  std::string h(128, '\0');
  h[0] = 10;
  h[1] = 5;
  h[2] = 1;
  h[3] = 1;
  auto word = [&h](size_t at, int value) {
    h[at] = static_cast<char>(value & 0xFF);
    h[at + 1] = static_cast<char>((value >> 8) & 0xFF);
  };
  word(4, f.x0);
  word(6, f.y0);
  word(8, f.x1);
  word(10, f.y1);
  h[65] = static_cast<char>(f.planes);
  word(66, f.bytes_per_line);
  word(68, 1);
  h[127] = static_cast<char>(f.text_rows);
  return h;
}

inline std::string Repeat(int count, int value) {
  return std::string(static_cast<size_t>(count), static_cast<char>(value));
}

class PictureTest : public graphics_testing::GraphicsTest {
 protected:
  void StartOn(AdapterKind kind, std::string_view script = "", uint32_t heap_bytes = 0) {
    StartAdapter(kind, script, heap_bytes);
    platform::MapDrive('A', temp.path().string());
    ASSERT_EQ(platform::DosChangeDirectory("A:\\"), platform::DosError::kNone);
    files::CurrentFileName.clear();
  }

  std::string Read(const std::string& name) const { return testing_support::ReadHostFile(temp / name); }
  void Write(const std::string& name, const std::string& bytes) const {
    testing_support::WriteHostFile(temp / name, bytes);
  }
  // Every name in the directory, hidden ones included, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(temp.path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // The bytes of one pixel row of one plane, by the adapter's layout.
  static std::vector<uint8_t> RowBytes(int y, int plane) {
    std::vector<uint8_t> bytes;
    const uint32_t start = graphics_testing::LayoutAddress(Kind(), 0, y).offset;
    for (uint32_t i = 0; i < static_cast<uint32_t>(graphics::BytesPerRow()); ++i) {
      const auto offset = static_cast<uint16_t>(start + i);
      bytes.push_back(graphics::IsPlanar()
                          ? platform::ega::PlaneByte(plane, offset)
                          : platform::PeekByte(platform::FarPtr{graphics::DisplayGeometry.VideoSegment, offset}));
    }
    return bytes;
  }
  // Rows first..last of every plane, one after the other.
  static std::vector<uint8_t> Rows(int first, int last) {
    std::vector<uint8_t> bytes;
    for (int y = first; y <= last; ++y) {
      for (int p = 0; p < graphics::PlaneCount(); ++p) {
        const std::vector<uint8_t> row = RowBytes(y, p);
        bytes.insert(bytes.end(), row.begin(), row.end());
      }
    }
    return bytes;
  }

  // Noise everywhere (single bytes of every value), then bands of each
  // colour, a black box and full-width rows of the brightest colour (long
  // runs of bytes from C0h up).
  static void DrawTestPicture(uint32_t seed) {
    FillWithNoise(seed);
    const int max_x = graphics::DisplayGeometry.MaxX;
    const int max_y = graphics::DisplayGeometry.MaxY;
    for (int c = 0; c < 16; ++c) {
      graphics::PushDrawColour(static_cast<uint8_t>(c));
      graphics::FillRect(int16_t(c * max_x / 20), int16_t(20 + c * 5), int16_t(c * max_x / 20 + max_x / 4),
                         int16_t(60 + c * 6));
      graphics::PopDrawColour();
    }
    graphics::PushDrawColour(15);
    graphics::FillRect(0, int16_t(max_y - 5), int16_t(max_x), int16_t(max_y));
    graphics::DrawLine(0, 0, int16_t(max_x), int16_t(max_y));
    graphics::PopDrawColour();
  }

  // Every byte of the text-screen copy different from its neighbours.
  static void FillTextScreen(uint32_t seed) {
    for (uint32_t i = 0; i < kTextScreenBytes; ++i) {
      platform::PokeByte(platform::AddOffset(screen::SavedTextScreen, i), static_cast<uint8_t>(i * 31 + seed));
    }
  }
  static std::vector<uint8_t> TextScreenCopy(uint32_t count = kTextScreenBytes) {
    std::vector<uint8_t> bytes(count);
    if (count > 0) platform::ReadBlock(screen::SavedTextScreen, bytes.data(), count);
    return bytes;
  }

  testing_support::TempDirectory temp;
};

}  // namespace picture_test
