#include "screen/windows.h"

#include <gtest/gtest.h>

#include "platform/machine/memory.h"
#include "screen/text_screen.h"
#include "test_support.h"

namespace {

using testing_support::MachineTest;

class WindowsTest : public MachineTest {
 protected:
  // Every cell different, so that a restore that misses or moves a cell shows.
  void FillScreen() {
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        screen::SetAttribute(static_cast<uint8_t>(column));
        screen::PutCell(static_cast<uint8_t>(column), static_cast<uint8_t>(row), static_cast<uint8_t>('A' + row));
      }
    }
    screen::SetAttribute(0x1F);
  }
  std::vector<uint16_t> Cells() const {
    std::vector<uint16_t> cells;
    for (uint16_t i = 0; i < 2000; ++i) cells.push_back(platform::PeekWord(platform::FarPtr{0xB800, uint16_t(i * 2)}));
    return cells;
  }
};

TEST_F(WindowsTest, OneRowWindowSavesAndRestoresItsEightySevenCells) {
  Start("");
  FillScreen();
  const std::vector<uint16_t> before = Cells();
  screen::OpenWindow(27, 24, 53, 24);
  EXPECT_EQ(CharAt(26, 23), 201);
  EXPECT_EQ(CharAt(54, 23), 187);
  EXPECT_EQ(CharAt(26, 24), 186);
  EXPECT_EQ(CharAt(54, 24), 186);
  EXPECT_EQ(CharAt(26, 25), 200);
  EXPECT_EQ(CharAt(54, 25), 188);
  EXPECT_EQ(Text(27, 24, 27), std::string(27, ' '));
  EXPECT_EQ(AttrAt(40, 24), 0x1F);
  EXPECT_EQ(screen::WindowWidth(), 27);
  int changed = 0;
  const std::vector<uint16_t> open = Cells();
  for (size_t i = 0; i < open.size(); ++i) changed += open[i] != before[i];
  EXPECT_EQ(changed, 87);
  screen::CloseWindow();
  EXPECT_EQ(Cells(), before);
}

TEST_F(WindowsTest, CloseRestoresTheWindowAndCursorOfTheOpening) {
  Start("");
  screen::SetTextWindow(5, 5, 60, 20);
  screen::MoveCursor(7, 3);
  screen::OpenWindow(10, 10, 30, 12);
  screen::OpenWindow(12, 11, 20, 11);
  screen::CloseWindow();
  const screen::TextWindow inner = screen::CurrentTextWindow();
  EXPECT_EQ(inner.left, 10);
  EXPECT_EQ(inner.bottom, 12);
  screen::CloseWindow();
  const screen::TextWindow outer = screen::CurrentTextWindow();
  EXPECT_EQ(outer.left, 5);
  EXPECT_EQ(outer.top, 5);
  EXPECT_EQ(outer.right, 60);
  EXPECT_EQ(outer.bottom, 20);
  EXPECT_EQ(screen::CursorColumn(), 7);
  EXPECT_EQ(screen::CursorRow(), 3);
}

TEST_F(WindowsTest, DepthIsLimitedToTen) {
  Start("");
  FillScreen();
  const std::vector<uint16_t> before = Cells();
  for (int i = 0; i < 11; ++i) screen::OpenWindow(static_cast<uint8_t>(2 + i), 2, static_cast<uint8_t>(30 + i), 3);
  EXPECT_EQ(screen::WindowDepth(), 10);
  for (int i = 0; i < 11; ++i) screen::CloseWindow();
  EXPECT_EQ(screen::WindowDepth(), 0);
  EXPECT_EQ(Cells(), before);
}

TEST_F(WindowsTest, NoMemoryOpensNothingAndTheCloseOnlyClearsTheFlag) {
  Start("", 4096 + 16);
  ASSERT_TRUE(screen::AllocSavedTextScreen());  // leaves too little for a window
  screen::OpenWindow(2, 2, 79, 24);
  EXPECT_EQ(screen::WindowDepth(), 0);
  EXPECT_EQ(BeepFrequencies(), std::vector<uint32_t>{2000});
  screen::CloseWindow();
  EXPECT_EQ(screen::WindowDepth(), 0);
  screen::OpenWindow(2, 2, 3, 2);  // a small one still fits
  EXPECT_EQ(screen::WindowDepth(), 1);
}

}  // namespace
