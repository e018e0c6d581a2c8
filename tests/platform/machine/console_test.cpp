/*
 * Drives the text console through windows, control characters, scrolling and key input. Start
 * supplies the key script that ConsoleReadKey consumes, and Text and AttrAt read the screen in
 * coordinates that count from 1 and ignore the window.
 */
#include "platform/machine/console.h"

#include <gtest/gtest.h>

#include "platform/machine/bios_video.h"
#include "platform/machine/memory.h"
#include "test_support.h"

namespace {

using testing_support::MachineTest;

class ConsoleTest : public MachineTest {};

TEST_F(ConsoleTest, WindowRejectsInvalidCornersAndHomesTheCursor) {
  Start("");
  platform::ConsoleSetWindow(10, 5, 20, 8);
  EXPECT_EQ(platform::ConsoleWhereX(), 1);
  // Window column 1 is screen column 10, which the BIOS, counting from 0, calls 9.
  EXPECT_EQ(platform::BiosCursorColumn(), 9);
  // In turn: left is 0, right is past 80, left exceeds right, top exceeds bottom, bottom is past
  // 25.
  for (auto w : {std::array<uint8_t, 4>{0, 1, 80, 25}, {5, 1, 81, 25}, {6, 1, 5, 25}, {1, 3, 80, 2}, {1, 1, 80, 26}}) {
    platform::ConsoleSetWindow(w[0], w[1], w[2], w[3]);
    EXPECT_EQ(platform::ConsoleGetWindow().left, 10);
  }
  platform::ConsoleGotoXY(12, 1);  // outside: ignored
  EXPECT_EQ(platform::ConsoleWhereX(), 1);
}

TEST_F(ConsoleTest, ControlCharactersMoveTheCursor) {
  Start("");
  // The backspace moves without erasing; the c then replaces the b.
  platform::ConsoleWrite("ab\bc\r\nd", 0x07);
  EXPECT_EQ(Text(1, 1, 3), "ac ");
  EXPECT_EQ(Text(1, 2, 1), "d");
}

TEST_F(ConsoleTest, WritingTheLastCellScrollsTheWindow) {
  Start("");
  platform::ConsoleSetWindow(1, 24, 80, 25);
  platform::ConsoleGotoXY(1, 1);
  platform::ConsoleWrite("top", 0x07);
  platform::ConsoleGotoXY(80, 2);
  platform::ConsoleWrite("z", 0x07);
  // Window row 2 is screen row 25. The scroll lifts z to row 24 and drops "top" instead of pushing
  // it into row 23, outside the window.
  EXPECT_EQ(Text(1, 23, 3), "   ");
  EXPECT_EQ(Text(80, 24, 1), "z");
  EXPECT_EQ(Text(1, 25, 3), "   ");
}

TEST_F(ConsoleTest, ExtendedKeysArriveAsZeroThenScanCode) {
  Start("{F1}a");
  EXPECT_EQ(platform::ConsoleReadKey(), 0);
  EXPECT_TRUE(platform::ConsoleKeyPressed());
  EXPECT_EQ(platform::ConsoleReadKey(), 59);
  EXPECT_EQ(platform::ConsoleReadKey(), 'a');
}

TEST_F(ConsoleTest, AFlushingPollDoesNotEatTheScript) {
  Start("a");
  EXPECT_FALSE(platform::ConsoleKeyPressed());
  EXPECT_EQ(platform::ConsoleReadKey(), 'a');
}

TEST_F(ConsoleTest, TextModeClearsTheScreen) {
  Start("");
  platform::ConsoleWrite("xyz", 0x1F);
  platform::ConsoleTextMode(platform::kModeColourText);
  EXPECT_EQ(Text(1, 1, 3), "   ");
  EXPECT_EQ(AttrAt(1, 1), 0x07);
}

}  // namespace
