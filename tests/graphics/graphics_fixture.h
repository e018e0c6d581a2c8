// A machine with one of the five adapters, the graphics driver started from
// the adapter's parameter and graphics mode entered; pixels read back from
// video memory by the adapters' documented layouts (not through the driver's
// own scan-line table).
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "graphics/draw_state.h"
#include "graphics/driver.h"
#include "graphics/modes.h"
#include "platform/machine/dos_files.h"
#include "platform/machine/ega.h"
#include "platform/machine/memory.h"
#include "screen/text_screen.h"
#include "test_support.h"

namespace graphics_testing {

using graphics::AdapterKind;

struct Adapter {
  AdapterKind kind;
  platform::DisplayAdapter card;
  const char* parameter;
  const char* name;
};

inline constexpr std::array<Adapter, 5> kAdapters = {{
    {AdapterKind::Ega, platform::DisplayAdapter::Ega, "/EGA", "EGA"},
    {AdapterKind::Hercules, platform::DisplayAdapter::Hercules, "/HERC", "Hercules"},
    {AdapterKind::Olivetti, platform::DisplayAdapter::Olivetti, "/OLI", "Olivetti"},
    {AdapterKind::Vga, platform::DisplayAdapter::Vga, "/VGA", "VGA"},
    {AdapterKind::CgaMedium, platform::DisplayAdapter::Cga, "/CGAMED", "CGA"},
}};

inline const Adapter& AdapterOf(AdapterKind kind) {
  for (const Adapter& a : kAdapters) {
    if (a.kind == kind) return a;
  }
  return kAdapters[3];
}

// Address of the byte holding pixel (x, y) and the shift of its lowest bit.
struct PixelAddress {
  uint32_t offset;
  int shift;
};

inline PixelAddress LayoutAddress(AdapterKind kind, int x, int y) {
  switch (kind) {
    case AdapterKind::Ega:
    case AdapterKind::Vga: return {uint32_t(80 * y + x / 8), 7 - x % 8};
    case AdapterKind::Hercules: return {uint32_t(90 * (y / 4) + 8192 * (y % 4) + x / 8), 7 - x % 8};
    case AdapterKind::Olivetti: return {uint32_t(80 * (y / 4) + 8192 * (y % 4) + x / 8), 7 - x % 8};
    case AdapterKind::CgaMedium: return {uint32_t(80 * (y / 2) + 8192 * (y % 2) + x / 4), 6 - 2 * (x % 4)};
  }
  return {0, 0};
}

// The colour number of a pixel: 0 to 15 planar, 0 to 3 on CGA, 0 or 1 otherwise.
inline int ReadPixel(int x, int y, uint16_t segment = 0) {
  const AdapterKind kind = graphics::CurrentAdapter;
  const PixelAddress a = LayoutAddress(kind, x, y);
  if (graphics::IsPlanar()) {
    int colour = 0;
    for (int p = 0; p < 4; ++p) colour |= ((platform::ega::PlaneByte(p, uint16_t(a.offset)) >> a.shift) & 1) << p;
    return colour;
  }
  const uint16_t seg = segment != 0 ? segment : graphics::DisplayGeometry.VideoSegment;
  const uint8_t byte = platform::PeekByte(platform::FarPtr{seg, uint16_t(a.offset)});
  return (byte >> a.shift) & (kind == AdapterKind::CgaMedium ? 3 : 1);
}

class GraphicsTest : public testing_support::MachineTest {
 protected:
  // The whole start-up of the driver for the adapter, then graphics mode.
  void StartAdapter(AdapterKind kind, std::string_view script = "", uint32_t heap_bytes = 0) {
    StartDriver(kind, script, heap_bytes);
    screen::EnterGraphicsMode();
  }
  void StartDriver(AdapterKind kind, std::string_view script = "", uint32_t heap_bytes = 0) {
    const Adapter& adapter = AdapterOf(kind);
    platform::MachineOptions options;
    options.heap_bytes = heap_bytes;
    options.parameters = {adapter.parameter};
    options.adapter = adapter.card;
    StartMachine(script, options);
    platform::SetDataDirectory(std::string(VEKRAUM_TEST_DIR) + "/../data");
    graphics::StartGraphicsDriver();
    screen::StartTextScreen();
  }

  static AdapterKind Kind() { return graphics::CurrentAdapter; }
  static int Width() { return graphics::DisplayGeometry.MaxX + 1; }
  static int Height() { return graphics::DisplayGeometry.MaxY + 1; }

  static int Pixel(int x, int y, uint16_t segment = 0) { return ReadPixel(x, y, segment); }
  // What a non-zero colour shows on this adapter.
  static int Shown(int colour) {
    if (Kind() == AdapterKind::CgaMedium) return colour % 4;
    if (graphics::IsPlanar()) return colour & 15;
    return colour != 0 ? 1 : 0;
  }

  // Every byte of graphics memory: the four planes, or the one page (by
  // default the one VideoSegment names).
  static std::vector<uint8_t> PlaneContents(uint16_t segment = 0) {
    std::vector<uint8_t> bytes;
    const uint16_t size = graphics::DisplayGeometry.PlaneSize;
    if (graphics::IsPlanar()) {
      for (int p = 0; p < 4; ++p) {
        for (uint32_t i = 0; i < size; ++i) bytes.push_back(platform::ega::PlaneByte(p, uint16_t(i)));
      }
      return bytes;
    }
    const uint16_t seg = segment != 0 ? segment : graphics::DisplayGeometry.VideoSegment;
    for (uint32_t i = 0; i < size; ++i) bytes.push_back(platform::PeekByte(platform::FarPtr{seg, uint16_t(i)}));
    return bytes;
  }

  // The pixels of a rectangle that have colour `colour`, and all others 0.
  static std::string RectDifferences(int x1, int y1, int x2, int y2, int colour) {
    std::string out;
    for (int y = 0; y < Height(); ++y) {
      for (int x = 0; x < Width(); ++x) {
        const bool inside = x >= x1 && x <= x2 && y >= y1 && y <= y2;
        const int expected = inside ? colour : 0;
        if (Pixel(x, y) != expected && out.size() < 200) {
          out += "(" + std::to_string(x) + "," + std::to_string(y) + ")=" + std::to_string(Pixel(x, y)) + " ";
        }
      }
    }
    return out;
  }

  // Every byte of graphics memory set to a different-looking value.
  static void FillWithNoise(uint32_t seed) {
    const uint16_t size = graphics::DisplayGeometry.PlaneSize;
    auto next = [&seed] {
      seed = seed * 1103515245u + 12345u;
      return static_cast<uint8_t>(seed >> 16);
    };
    if (graphics::IsPlanar()) {
      graphics::SetBitMask(0xFF);
      for (int p = 0; p < 4; ++p) {
        graphics::SetDrawColour(static_cast<uint8_t>(1 << p));
        for (uint32_t i = 0; i < size; ++i) {
          platform::PokeByte(platform::FarPtr{graphics::DisplayGeometry.VideoSegment, uint16_t(i)}, next());
        }
      }
      graphics::SetDrawColour(11);
      return;
    }
    for (uint32_t i = 0; i < size; ++i) {
      platform::PokeByte(platform::FarPtr{graphics::DisplayGeometry.VideoSegment, uint16_t(i)}, next());
    }
  }

  // Coloured pixels as "x,y" strings inside a box, row by row.
  static std::vector<std::string> SetPixels(int x1, int y1, int x2, int y2) {
    std::vector<std::string> out;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) {
        if (Pixel(x, y) != 0) out.push_back(std::to_string(x) + "," + std::to_string(y));
      }
    }
    return out;
  }
};

}  // namespace graphics_testing
