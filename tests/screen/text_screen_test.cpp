/*
 * Checks the text screen calls in text mode and then in graphics mode: attributes, the colour
 * stack, cell output, saving the screen, and window and cursor. MoveCursor counts from the
 * window's corner in both modes, but the cursor is reported relative to the window in text mode
 * and in absolute cells in graphics mode. Attributes, window and cursor are shared state that
 * later output uses, so the tests set them first and then write or clear.
 */
#include "screen/text_screen.h"

#include <gtest/gtest.h>

#include "graphics/driver.h"
#include "graphics/graphics_fixture.h"
#include "graphics/primitives.h"
#include "platform/machine/heap.h"
#include "platform/machine/memory.h"
#include "screen/colours.h"
#include "test_support.h"

namespace {

using testing_support::MachineTest;

class TextScreenTest : public MachineTest {};

TEST_F(TextScreenTest, MonochromeMapping) {
  // On a monochrome screen any background turns the attribute into inverse 0x70 and only the blink
  // bit survives, so 0xCF becomes 0xF0. Without a background it stays as it is, blinking or not.
  struct Case {
    bool mono;
    uint8_t attribute, expected;
  };
  // clang-format off
  const Case cases[] = {
      {true, 0x4F, 0x70}, {true, 0xCF, 0xF0}, {true, 0x0E, 0x0E}, {true, 0x8E, 0x8E},
      {true, 0x70, 0x70}, {false, 0x4F, 0x4F}, {false, 0xCF, 0xCF},
  };
  // clang-format on
  for (const Case& c : cases) {
    Start("");
    // Has to be set before SetAttribute, which does the mapping as it stores the attribute.
    screen::IsMonochrome = c.mono;
    screen::SetAttribute(c.attribute);
    EXPECT_EQ(screen::CurrentAttribute, c.expected) << int(c.attribute);
  }
}

TEST_F(TextScreenTest, MonochromeRolesWithBackgroundTurnInverse) {
  Start("");
  // Bits 4 and 5 of the BIOS equipment byte, both set, mean a monochrome adapter. InitTextScreen
  // takes the mode from here, so the byte must be in place before the call.
  platform::PokeAbsolute(platform::kEquipmentByteAddress, 0x30);
  screen::InitTextScreen();
  ASSERT_TRUE(screen::IsMonochrome);
  EXPECT_EQ(screen::TextSegment, 0xB000);
  for (int role = 0; role < screen::kTextRoleCount; ++role) {
    const uint8_t colour = screen::TextColours[static_cast<size_t>(role)];
    screen::SetAttribute(colour);
    // The expected value has no blink bit, so a role with both blinking and a background would
    // fail here.
    EXPECT_EQ(screen::CurrentAttribute, (colour & 0x70) ? 0x70 : colour) << role;
  }
}

TEST_F(TextScreenTest, ColourStackHoldsElevenEntries) {
  Start("");
  screen::SetAttribute(0x01);
  // Each push saves the current attribute and sets the new one. Eleven pushes set 0x10 to 0x1A,
  // and the twelfth, 0x1B, finds the stack full. Eleven pops therefore lead back to 0x01.
  for (int i = 0; i < 12; ++i) screen::PushAttribute(static_cast<uint8_t>(0x10 + i));
  EXPECT_EQ(screen::CurrentAttribute, 0x1A);  // the twelfth push changed nothing
  for (int i = 0; i < 11; ++i) screen::PopColour();
  EXPECT_EQ(screen::CurrentAttribute, 0x01);
  screen::PopColour();  // a pop on the empty stack does nothing
  EXPECT_EQ(screen::CurrentAttribute, 0x01);
}

TEST_F(TextScreenTest, PushColourCombinesForegroundAndBackground) {
  Start("");
  screen::PushColour(1, 2);
  // Background 2 in the high four bits and foreground 1 in the low ones give 0x21.
  EXPECT_EQ(screen::CurrentAttribute, 0x21);
  screen::PopColour();
  EXPECT_EQ(screen::CurrentAttribute, 0x07);
}

TEST_F(TextScreenTest, PutCellWritesCharacterAndAttributeOnly) {
  Start("");
  screen::MoveCursor(5, 5);
  screen::SetAttribute(0x1F);
  // The last cell of the screen, where ordinary console output would scroll; here neither the
  // screen nor the cursor may move.
  screen::PutCell(80, 25, 'Z');
  EXPECT_EQ(CharAt(80, 25), 'Z');
  EXPECT_EQ(AttrAt(80, 25), 0x1F);
  EXPECT_EQ(screen::CursorColumn(), 5);
  EXPECT_EQ(screen::CursorRow(), 5);
}

TEST_F(TextScreenTest, SaveAndRestoreTheWholeScreen) {
  Start("");
  // The buffer has to exist before SaveTextScreen can fill it.
  ASSERT_TRUE(screen::AllocSavedTextScreen());
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      screen::SetAttribute(static_cast<uint8_t>(row));
      // The character differs between neighbouring cells and the attribute between rows, so a
      // shifted restore shows. The largest sum, 80 + 25 = 105, still fits a byte.
      screen::PutCell(static_cast<uint8_t>(column), static_cast<uint8_t>(row), static_cast<uint8_t>(column + row));
    }
  }
  const std::string before = Row(1) + Row(13) + Row(25);
  screen::SaveTextScreen();
  screen::ClearWindow();
  EXPECT_EQ(Row(13), std::string(80, ' '));
  screen::RestoreTextScreen();
  EXPECT_EQ(Row(1) + Row(13) + Row(25), before);
  EXPECT_EQ(AttrAt(80, 25), 25);
}

TEST_F(TextScreenTest, SavedScreenNeedsFourThousandBytes) {
  // The second argument limits the memory. The screen needs 80 x 25 cells of two bytes, 4000 in
  // all, which 3072 bytes cannot hold and 4096 can.
  Start("", 3 * 1024);
  EXPECT_FALSE(screen::AllocSavedTextScreen());
  Start("", 4 * 1024);
  EXPECT_TRUE(screen::AllocSavedTextScreen());
}

TEST_F(TextScreenTest, WritingWrapsAndScrollsInsideTheWindow) {
  Start("");
  screen::SetTextWindow(11, 3, 15, 4);
  // The window is five columns by two rows. "abcde" and "fghij" fill it, the k scrolls the first
  // line out, and "klm" ends on the lower row with the cursor at column 4, row 2 of the window.
  screen::WriteText("abcdefghijklm");
  EXPECT_EQ(Text(11, 3, 5), "fghij");
  EXPECT_EQ(Text(11, 4, 5), "klm  ");
  EXPECT_EQ(Text(10, 3, 1), " ");
  EXPECT_EQ(screen::CursorColumn(), 4);
  EXPECT_EQ(screen::CursorRow(), 2);
}

}  // namespace

// The text screen in graphics mode: window and cursor, cell clearing.
namespace {

using graphics::AdapterKind;
using graphics_testing::GraphicsTest;

class GraphicsScreenTest : public GraphicsTest {};

TEST_F(GraphicsScreenTest, WindowAndCursorInGraphicsMode) {
  StartAdapter(AdapterKind::CgaMedium);
  screen::SetTextWindow(1, 1, 80, 25);
  // This adapter has only 40 columns, so the right edge of 80 is cut, and so is cursor column 60
  // below.
  EXPECT_EQ(screen::WindowWidth(), 40);
  screen::MoveCursor(60, 3);
  EXPECT_EQ(screen::CursorColumn(), 40);
  EXPECT_EQ(screen::CursorRow(), 3);

  StartAdapter(AdapterKind::Vga);
  EXPECT_EQ(screen::WindowWidth(), 80);
  screen::SetTextWindow(11, 6, 30, 9);
  EXPECT_EQ(screen::CursorColumn(), 11);  // homed; absolute positions in graphics mode
  EXPECT_EQ(screen::CursorRow(), 6);
  // Positions are clamped to the window, columns 11 to 30 and rows 6 to 9. Column 5 becomes 11 + 5
  // - 1 = 15, row 99 ends at 9, and zero or negative values end at the left or top edge.
  screen::MoveCursor(0, 0);
  EXPECT_EQ(screen::CursorColumn(), 11);
  EXPECT_EQ(screen::CursorRow(), 6);
  screen::MoveCursor(5, 99);
  EXPECT_EQ(screen::CursorColumn(), 15);
  EXPECT_EQ(screen::CursorRow(), 9);
  screen::MoveCursor(-3, 2);
  EXPECT_EQ(screen::CursorColumn(), 11);
  // The window set in graphics mode is the console's after the return to text mode.
  screen::LeaveGraphicsMode();
  EXPECT_EQ(screen::CurrentTextWindow().left, 11);
  EXPECT_EQ(screen::CurrentTextWindow().bottom, 9);
}

TEST_F(GraphicsScreenTest, ClearCellRectFillsTheCellsPixels) {
  // Cells are 8 pixels wide, on Hercules 9, and their height depends on the adapter. On VGA rows 3
  // to 5 take 3 x 19 = 57 lines, from 41 to 97.
  const struct {
    AdapterKind kind;
    int x1, y1, x2, y2;  // the pixels of cells (2, 3) to (4, 5)
  } cases[] = {
      {AdapterKind::CgaMedium, 8, 16, 31, 39}, {AdapterKind::Ega, 8, 28, 31, 69},
      {AdapterKind::Hercules, 9, 28, 35, 69},  {AdapterKind::Olivetti, 8, 32, 31, 79},
      {AdapterKind::Vga, 8, 41, 31, 97},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.kind));
    StartAdapter(c.kind);
    // Much smaller than the cells to be cleared, so a clear that obeyed the clipping would leave
    // most of them unfilled.
    graphics::SetClipRect(0, 0, 10, 10);
    graphics::ClippingOn = true;  // switched off for the clearing only
    screen::SetAttribute(0xB1);   // background 3 with the blink bit: colour 11
    screen::ClearCellRect(2, 3, 4, 5);
    EXPECT_TRUE(graphics::ClippingOn);
    EXPECT_EQ(RectDifferences(c.x1, c.y1, c.x2, c.y2, Shown(11)), "");
    EXPECT_EQ(graphics::DrawColour, 11);
  }
}

TEST_F(GraphicsScreenTest, ClearWindowAndClearToEndOfLineClearCells) {
  StartAdapter(AdapterKind::Vga);
  screen::SetAttribute(0x20);
  screen::SetTextWindow(3, 2, 5, 3);
  screen::ClearWindow();
  EXPECT_EQ(RectDifferences(16, 22, 39, 59, 2), "");
  screen::SetAttribute(0x40);
  // Counted from the window's corner at (3, 2), so this is column 4 of row 3. The clear starts at
  // pixel 24 and stops with the window at 39, leaving pixel 40 untouched.
  screen::MoveCursor(2, 2);
  screen::ClearToEndOfLine();
  EXPECT_EQ(Pixel(23, 45), 2);  // the cursor stands in column 4
  EXPECT_EQ(Pixel(24, 45), 4);
  EXPECT_EQ(Pixel(39, 45), 4);
  EXPECT_EQ(Pixel(40, 45), 0);
}

}  // namespace
