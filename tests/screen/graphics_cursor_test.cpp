// The blinking block cursor of graphics mode, timed by keyboard polls.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "graphics/driver.h"
#include "graphics/graphics_fixture.h"
#include "graphics_cells.h"
#include "platform/host.h"
#include "screen/keyboard.h"
#include "screen/text_screen.h"

namespace {

using graphics::AdapterKind;
using graphics_testing::GraphicsTest;

// Delivers one key at a chosen poll and notes, at every poll, whether the
// block cursor is shown in its cell.
class PollCountingHost final : public platform::Host {
 public:
  PollCountingHost(platform::KeyStroke key, int key_at_poll, int x, int y)
      : key_(key), key_at_poll_(key_at_poll), x_(x), y_(y) {}
  platform::KeyStroke WaitKey() override { return key_; }
  std::optional<platform::KeyStroke> PollKey() override {
    phases_ += graphics_testing::ReadPixel(x_, y_) != 0 ? 'B' : '-';
    if (static_cast<int>(phases_.size()) < key_at_poll_) return std::nullopt;
    return key_;
  }
  void Present() override {}
  void Delay(uint32_t) override {}
  void ToneOn(uint32_t) override {}
  void ToneOff() override {}
  void Finish(int) override {}
  const std::string& Phases() const { return phases_; }

 private:
  platform::KeyStroke key_;
  int key_at_poll_;
  int x_, y_;
  std::string phases_;
};

class GraphicsCursorTest : public GraphicsTest {};

TEST_F(GraphicsCursorTest, EachPhaseLastsBlinkCountPolls) {
  const struct {
    uint16_t blink_count;
    int key_at_poll;
    const char* phases;
  } cases[] = {
      {3, 8, "BBB---BB"},
      {3, 1, "B"},
      {1, 4, "B-B-"},
      {0, 3, "B-B"},  // a blink count of 0 still polls once per phase
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phases);
    StartAdapter(AdapterKind::Vga);
    screen::BlinkCount = c.blink_count;
    // The top line of cell (5, 2) is lit only by the block character.
    PollCountingHost host(platform::KeyStroke{'a', 0x1E, false}, c.key_at_poll, 4 * 8 + 3, 19 + 3);
    platform::InstallHost(&host);
    EXPECT_EQ(screen::ReadKeyAt(5, 2, 'x'), 'a');
    platform::InstallHost(&Host());
    EXPECT_EQ(host.Phases(), c.phases);
    // The key is echoed in the cell and the cursor stands after it.
    EXPECT_EQ(screen::CursorColumn(), 6);
    EXPECT_EQ(screen::CursorRow(), 2);
  }
}

TEST_F(GraphicsCursorTest, ControlKeysAreNotEchoed) {
  for (const AdapterKind kind : {AdapterKind::Hercules, AdapterKind::CgaMedium}) {
    StartAdapter(kind);
    screen::BlinkCount = 2;
    screen::SetTextWindow(3, 3, 20, 10);
    PollCountingHost host(platform::KeyStroke{13, 0x1C, false}, 2, 0, 0);  // while the block shows
    screen::SetAttribute(0x07);
    platform::InstallHost(&host);
    EXPECT_EQ(screen::ReadKeyAt(2, 1, ' '), 13);
    platform::InstallHost(&Host());
    EXPECT_EQ(screen::CursorColumn(), 4);  // back on the cell, inside the window
    EXPECT_EQ(screen::CursorRow(), 3);
    const int cell_width = kind == AdapterKind::Hercules ? 9 : 8;
    const int cell_height = kind == AdapterKind::Hercules ? 14 : 8;
    const std::vector<std::string> lit =
        SetPixels(3 * cell_width, 2 * cell_height, 4 * cell_width - 1, 3 * cell_height - 1);
    EXPECT_EQ(lit, std::vector<std::string>{});  // the space is back, not the block
  }
}

// The echo has moved the cursor past the shown character, so the answer
// takes its cell.
TEST_F(GraphicsCursorTest, ReadChoiceAnswerReplacesTheShownCharacter) {
  StartAdapter(AdapterKind::Vga, "xj");
  screen::BlinkCount = 2;
  screen::SetAttribute(0x07);
  EXPECT_EQ(screen::ReadChoice({27, 'J', 'N'}, 10, 3, '?'), 'J');
  EXPECT_EQ(BeepFrequencies(), std::vector<uint32_t>{2000});
  EXPECT_TRUE(testing_support::GraphicsTextShows(10, 3, "J ", 7, 0));
  EXPECT_EQ(screen::CursorColumn(), 11);
}

}  // namespace
