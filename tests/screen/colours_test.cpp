#include "screen/colours.h"

#include <gtest/gtest.h>

#include "graphics/driver.h"
#include "test_support.h"

namespace {

using testing_support::MachineTest;

class ColoursTest : public MachineTest {};

TEST_F(ColoursTest, TextRolesStartWithTheirDefaults) {
  Start("");
  const std::array<uint8_t, screen::kTextRoleCount> expected = {
      0x0E,  // standard: yellow on black
      0x0C,  // hint 1: light red on black
      0x07,  // hint 2: light grey on black
      0x74,  // hint 3: red on light grey
      0x0B,  // frames: light cyan on black
      0x71,  // help windows: blue on light grey
      0x2F,  // menu highlight: white on green
      0x4F,  // errors: white on red
      0x2E,  // info: yellow on green
      0x1F,  // edit: white on blue
      0x79,  // file names: light blue on light grey
  };
  screen::TextColours.fill(0);
  screen::SetDefaultColours();
  EXPECT_EQ(screen::TextColours, expected);
}

TEST_F(ColoursTest, GraphicsRolesDependOnTheAdapter) {
  struct Case {
    graphics::AdapterKind adapter;
    std::array<uint8_t, screen::kGraphicsRoleCount> expected;  // objects, traces, point, axes
  };
  const Case cases[] = {
      {graphics::AdapterKind::Vga, {14, 9, 10, 15, 13, 12}},
      {graphics::AdapterKind::Ega, {14, 9, 10, 15, 13, 12}},
      {graphics::AdapterKind::Hercules, {14, 9, 10, 15, 13, 12}},
      {graphics::AdapterKind::Olivetti, {14, 9, 10, 15, 13, 12}},
      {graphics::AdapterKind::CgaMedium, {3, 2, 1, 2, 2, 2}},
  };
  for (const Case& c : cases) {
    Start("");
    graphics::CurrentAdapter = c.adapter;
    screen::SetDefaultColours();
    EXPECT_EQ(screen::GraphicsColours, c.expected) << static_cast<int>(c.adapter);
  }
}

}  // namespace
