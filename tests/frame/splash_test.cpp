#include "frame/splash.h"

#include <gtest/gtest.h>

#include "golden.h"
#include "platform/machine/console.h"
#include "screen/colours.h"
#include "screen/text_screen.h"
#include "test_support.h"

namespace {

using testing_support::MachineTest;
using testing_support::RunUntilScriptUsedUp;

class SplashTest : public MachineTest {
 protected:
  std::string Screen() const {
    std::string out;
    for (int row = 1; row <= 25; ++row) out += Row(row) + "\n";
    return out;
  }
};

TEST_F(SplashTest, BigLettersAreDrawnFromTheirRows) {
  Start("");
  screen::SetAttribute(0x0B);
  frame::DrawBigLetter(1, 1, 'T');
  EXPECT_EQ(Text(1, 3, 8), "████████");   // FF
  EXPECT_EQ(Text(1, 4, 8), "██ ██ ██");   // DB
  EXPECT_EQ(Text(1, 5, 8), "█  ██  █");   // 99
  EXPECT_EQ(Text(1, 11, 8), "  ████  ");  // 3C
  EXPECT_EQ(Text(1, 12, 8), "        ");
  frame::DrawBigLetter(11, 1, 'Q');
  EXPECT_EQ(Text(11, 12, 8), "     ███");  // row 11 of Q: 07
  EXPECT_EQ(AttrAt(13, 12), 0x07);         // cleared bits leave the cell alone
  EXPECT_EQ(AttrAt(16, 12), 0x0B);
}

TEST_F(SplashTest, BlockLettersStandAloneDuringThePause) {
  Start("");
  screen::SetAttribute(screen::Colour(screen::TextRole::StandardColour));
  screen::ClearWindow();
  std::string first_frame;
  Host().SetOnPresent([&] {
    if (first_frame.empty()) first_frame = Screen();
  });
  RunUntilScriptUsedUp([] { frame::ShowSplashScreen(); });
  EXPECT_EQ(testing_support::CompareGolden("frame/golden/splash_letters.txt", first_frame), "");
  EXPECT_EQ(Host().NowMs(), 1000u);
}

TEST_F(SplashTest, OnlyAKeyAfterTheFlushLeavesTheSplash) {
  // "a" is typed before the splash asks and waits in the keyboard buffer:
  // the flush discards it, "b" leaves the splash, "c" is the next key.
  Start("abc");
  while (!platform::ConsoleKeyPressed()) {
  }
  frame::ShowSplashScreen();
  EXPECT_EQ(platform::ConsoleReadKey(), 'c');
}

}  // namespace
