/*
 * Opens and closes pop-up windows in both screen modes and compares the whole screen, or all its
 * planes, before and after. OpenWindow takes the inside of the window, saves the covered cells
 * including a frame one cell wide around it, and makes the inside the current text window.
 * CloseWindow undoes the latest opening, so windows must close in reverse order. An opening that
 * finds no memory beeps and sets a flag, and the matching close merely clears it, so callers can
 * pair the two calls without asking whether the window opened.
 */
#include "screen/windows.h"

#include <gtest/gtest.h>

#include "graphics/driver.h"
#include "graphics/graphics_fixture.h"
#include "graphics/graphics_text.h"
#include "platform/machine/heap.h"
#include "platform/machine/memory.h"
#include "screen/text_screen.h"
#include "test_support.h"

namespace {

using testing_support::MachineTest;

class WindowsTest : public MachineTest {
 protected:
  // Every cell different, so that a restore that misses or moves a cell shows.
  void FillScreen() {
    // The attribute carries the column and the character the row, 'B' to 'Z', so each pair occurs
    // once.
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        screen::SetAttribute(static_cast<uint8_t>(column));
        screen::PutCell(static_cast<uint8_t>(column), static_cast<uint8_t>(row), static_cast<uint8_t>('A' + row));
      }
    }
    // The attribute that the next window takes for its inside.
    screen::SetAttribute(0x1F);
  }
  // Reads the video memory itself, a word per cell with character and attribute together, so a
  // comparison covers both.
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
  // The inside is 27 cells on one row; with the frame that makes 29 x 3 = 87 cells, down to the
  // last screen row.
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
  // Counts every covered cell, because the fill characters X, Y and Z of rows 23 to 25 are neither
  // blanks nor frame characters.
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
  // Relative to the window at (5, 5); the last close must bring back this position together with
  // the window.
  screen::MoveCursor(7, 3);
  screen::OpenWindow(10, 10, 30, 12);
  // Closing this one must return to the first pop-up's inside, not to the window set at the start.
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
  // Each window is one column further right and overlaps the one before, so only closing in
  // reverse order rebuilds the screen. The eleventh opening is refused, yet the loop below still
  // closes once per call.
  for (int i = 0; i < 11; ++i) screen::OpenWindow(static_cast<uint8_t>(2 + i), 2, static_cast<uint8_t>(30 + i), 3);
  EXPECT_EQ(screen::WindowDepth(), 10);
  for (int i = 0; i < 11; ++i) screen::CloseWindow();
  EXPECT_EQ(screen::WindowDepth(), 0);
  EXPECT_EQ(Cells(), before);
}

TEST_F(WindowsTest, NoMemoryOpensNothingAndTheCloseOnlyClearsTheFlag) {
  // The saved screen takes 4000 bytes of these, so at most 112 are left. The large window needs
  // 4000 with its frame, while the small one at the end has 4 x 3 cells and needs 24.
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

// Pop-up windows in graphics mode: the covered pixel rows saved per plane.
namespace {

using graphics::AdapterKind;
using graphics_testing::GraphicsTest;
using graphics_testing::kAdapters;

class GraphicsWindowsTest : public GraphicsTest {
 protected:
  // Left, top, right and bottom pixel of a cell rectangle on the current adapter.
  static std::array<int, 4> CellPixels(int left, int top, int right, int bottom) {
    const int w = graphics::CurrentAdapter == AdapterKind::Hercules ? 9 : 8;
    graphics::PixelRows rows;
    graphics::TextRowsToPixels(static_cast<int16_t>(graphics::CurrentAdapter), uint8_t(top), uint8_t(bottom), rows);
    return {(left - 1) * w, rows.top, right * w - 1, rows.bottom};
  }
};

TEST_F(GraphicsWindowsTest, AWindowIsSavedAndRestoredInEveryPlane) {
  for (const auto& adapter : kAdapters) {
    SCOPED_TRACE(adapter.name);
    StartAdapter(adapter.kind);
    FillWithNoise(5);
    const std::vector<uint8_t> before = PlaneContents();
    // Compared again after the close, to show that the memory for the saved planes was given back.
    const uint32_t free_before = platform::LargestFreeBlock();
    screen::SetTextWindow(3, 4, 30, 20);
    screen::MoveCursor(6, 7);
    // The window opened below has its inside at 10 to 20 and 6 to 8; the frame adds one cell on
    // each side.
    const std::array<int, 4> frame = CellPixels(9, 5, 21, 9);
    // Pixels just outside the frame, read beforehand, to prove that clearing and drawing do not
    // spill over its edge.
    const int left_of_frame = Pixel(frame[0] - 1, frame[1]);
    const int below_frame = Pixel(frame[2], frame[3] + 1);
    // Must come before the opening, which clears the cells in background 2 of this attribute.
    screen::PushAttribute(0x2E);
    screen::OpenWindow(10, 6, 20, 8);
    EXPECT_EQ(screen::WindowDepth(), 1);
    // The inside is the text window, the cursor at its top left.
    EXPECT_EQ(screen::CurrentTextWindow().left, 10);
    EXPECT_EQ(screen::CurrentTextWindow().right, 20);
    EXPECT_EQ(screen::CursorColumn(), 10);
    EXPECT_EQ(screen::CursorRow(), 6);
    // The frame's cells are cleared in the background colour, their frame drawn on them.
    const std::array<int, 4> inside = CellPixels(10, 6, 20, 8);
    for (const int x : {inside[0], inside[2]}) {
      for (const int y : {inside[1], inside[3]}) EXPECT_EQ(Pixel(x, y), Shown(2)) << x << "," << y;
    }
    EXPECT_EQ(Pixel(frame[0] - 1, frame[1]), left_of_frame);
    EXPECT_EQ(Pixel(frame[2], frame[3] + 1), below_frame);
    screen::WriteText("Text");
    screen::CloseWindow();
    screen::PopColour();
    EXPECT_EQ(screen::WindowDepth(), 0);
    // Compared as a bool, so that a failure does not print the contents of whole planes.
    EXPECT_EQ(PlaneContents() == before, true);
    EXPECT_EQ(platform::LargestFreeBlock(), free_before);
    const screen::TextWindow w = screen::CurrentTextWindow();
    EXPECT_EQ(w.left, 3);
    EXPECT_EQ(w.top, 4);
    EXPECT_EQ(w.right, 30);
    EXPECT_EQ(w.bottom, 20);
  }
}

TEST_F(GraphicsWindowsTest, FrameShowsTheDoubleLineCharacters) {
  StartAdapter(AdapterKind::Vga);
  screen::PushAttribute(0x1F);
  screen::OpenWindow(10, 6, 20, 8);
  // The left frame column (9) shows ║ from row 6 to 8, joined across the 19 lines.
  const std::array<int, 4> left_column = CellPixels(9, 6, 9, 8);
  // Counts the pixel lines with at least one pixel in foreground 15. Three rows of 19 lines give
  // 57, and any gap between the characters of the line would lower the count.
  int lit_rows = 0;
  for (int y = left_column[1]; y <= left_column[3]; ++y) {
    bool lit = false;
    for (int x = left_column[0]; x <= left_column[2]; ++x) lit = lit || Pixel(x, y) == 15;
    lit_rows += lit;
  }
  EXPECT_EQ(lit_rows, 3 * 19);
  screen::CloseWindow();
  screen::PopColour();
}

TEST_F(GraphicsWindowsTest, FramesAreCutAtTheScreenEdges) {
  struct Window {
    uint8_t left, top, right, bottom;
  };
  for (const auto& adapter : kAdapters) {
    // The last window keeps to the 40 columns of kind 11, as its callers do.
    const uint8_t columns = adapter.kind == AdapterKind::CgaMedium ? 40 : 80;
    // The first window would have its frame at columns 0 and 81 and rows 0 and 26, the second goes
    // over the right and bottom edges, and the third just fits, with its right frame in the last
    // column.
    const Window windows[] = {{1, 1, 80, 25}, {2, 24, 80, 25}, {uint8_t(columns - 19), 2, uint8_t(columns - 1), 24}};
    for (const Window& w : windows) {
      SCOPED_TRACE(testing::Message() << adapter.name << " " << int(w.left) << "," << int(w.top));
      StartAdapter(adapter.kind);
      FillWithNoise(8);
      const std::vector<uint8_t> before = PlaneContents();
      screen::OpenWindow(w.left, w.top, w.right, w.bottom);
      EXPECT_EQ(screen::WindowDepth(), 1);
      // The frame's corners stand in the screen's edge cells.
      const int frame_top = std::max(w.top - 1, 1);
      for (const int column : {std::max(w.left - 1, 1), std::min<int>(w.right + 1, columns)}) {
        const std::array<int, 4> cell = CellPixels(column, frame_top, column, frame_top);
        int lit = 0;
        for (int y = cell[1]; y <= cell[3]; ++y) {
          // Colour 7 is the frame's foreground here, as no attribute was set after the start.
          for (int x = cell[0]; x <= cell[2]; ++x) lit += Pixel(x, y) == Shown(7);
        }
        EXPECT_GT(lit, 0) << "column " << column;
      }
      screen::CloseWindow();
      EXPECT_EQ(PlaneContents() == before, true);
    }
  }
}

TEST_F(GraphicsWindowsTest, NestedWindowsCloseInReverseOrderAndTheDepthIsLimited) {
  StartAdapter(AdapterKind::Ega);
  FillWithNoise(2);
  const std::vector<uint8_t> before = PlaneContents();
  // The windows overlap in steps and change their background, so a wrong order of closing would
  // leave traces. The colour is popped right after each opening, which keeps the colour stack at
  // one entry however deep the windows go.
  for (int i = 0; i < 11; ++i) {
    screen::PushAttribute(static_cast<uint8_t>(0x10 * (i % 8) + 0x0F));
    screen::OpenWindow(static_cast<uint8_t>(2 + 2 * i), static_cast<uint8_t>(2 + i), static_cast<uint8_t>(40 + i),
                       static_cast<uint8_t>(12 + i));
    screen::PopColour();
  }
  EXPECT_EQ(screen::WindowDepth(), 10);
  for (int i = 0; i < 11; ++i) screen::CloseWindow();
  EXPECT_EQ(screen::WindowDepth(), 0);
  EXPECT_EQ(PlaneContents() == before, true);
}

TEST_F(GraphicsWindowsTest, NoMemoryForAPlaneOpensNothingAndTheCloseOnlyClearsTheFlag) {
  // Room for three VGA planes of a full-screen window, but not for the fourth.
  StartAdapter(AdapterKind::Vga, "", 4096 + 3 * 38000 + 1024);
  FillWithNoise(6);
  const std::vector<uint8_t> before = PlaneContents();
  const uint32_t free_before = platform::LargestFreeBlock();
  screen::SetTextWindow(5, 5, 10, 10);
  screen::OpenWindow(2, 2, 79, 24);
  EXPECT_EQ(screen::WindowDepth(), 0);
  EXPECT_TRUE(graphics::OutOfMemory);
  EXPECT_EQ(BeepFrequencies(), std::vector<uint32_t>{2000});
  EXPECT_EQ(PlaneContents() == before, true);  // nothing drawn
  // The planes already saved when the fourth fails must be released again.
  EXPECT_EQ(platform::LargestFreeBlock(), free_before);
  // Reads 80 after the refused opening and also after the close, not the 6 columns of the window
  // set above.
  EXPECT_EQ(screen::WindowWidth(), 80);
  screen::CloseWindow();
  EXPECT_FALSE(graphics::OutOfMemory);
  EXPECT_EQ(screen::WindowWidth(), 80);
  EXPECT_EQ(PlaneContents() == before, true);
  screen::OpenWindow(2, 2, 10, 3);  // a small one still fits
  EXPECT_EQ(screen::WindowDepth(), 1);
}

TEST_F(GraphicsWindowsTest, TextAndGraphicsStacksAreKeptApart) {
  // Leaves the machine in text mode, unlike StartAdapter, so that the first window goes on the
  // text stack.
  StartDriver(AdapterKind::Vga);
  screen::OpenWindow(2, 2, 10, 3);
  EXPECT_EQ(screen::WindowDepth(), 1);
  screen::EnterGraphicsMode();
  // The text window is still open but does not count here; each mode has its own depth, and the
  // surplus close below must not reach the other stack.
  EXPECT_EQ(screen::WindowDepth(), 0);
  screen::OpenWindow(5, 5, 10, 6);
  screen::CloseWindow();
  screen::CloseWindow();  // nothing left to close in graphics mode
  screen::LeaveGraphicsMode();
  EXPECT_EQ(screen::WindowDepth(), 1);
  screen::CloseWindow();
  EXPECT_EQ(screen::WindowDepth(), 0);
}

}  // namespace
