// The drawing state of graphics mode: drawing colour and its stack, the plane
// registers, picture copies and off-screen drawing.
#include <gtest/gtest.h>

#include "graphics/draw_state.h"
#include "graphics/driver.h"
#include "graphics/graphics_fixture.h"
#include "graphics/graphics_text.h"
#include "graphics/primitives.h"
#include "platform/machine/ega.h"
#include "platform/machine/heap.h"
#include "screen/text_screen.h"

namespace {

using graphics::AdapterKind;
using graphics_testing::GraphicsTest;
using graphics_testing::kAdapters;

class DrawStateTest : public GraphicsTest {};

// These three helpers read the emulated registers directly, so the tests see what was programmed
// and not what the drawing code remembers.
uint8_t MapMask() { return platform::ega::State().sequencer[platform::ega::kMapMaskIndex]; }
uint8_t ReadPlane() { return platform::ega::State().graphics[platform::ega::kReadMapSelectIndex]; }
uint8_t BitMask() { return platform::ega::State().graphics[platform::ega::kBitMaskIndex]; }

TEST_F(DrawStateTest, DrawColourProgramsThePlaneRegistersOnEgaAndVga) {
  // The read plane is the lowest set bit of the colour: 12 is binary 1100, which gives plane 2,
  // and 6 is 0110, which gives plane 1. Colour 0 has no set bit and selects plane 0. The map mask
  // takes the colour unchanged, even 0x1E with its fifth bit.
  const struct { uint8_t colour, read_plane; } cases[] = {{0, 0}, {12, 2}, {1, 0}, {8, 3}, {6, 1}, {0x1E, 1}};
  for (const AdapterKind kind : {AdapterKind::Ega, AdapterKind::Vga}) {
    StartAdapter(kind);
    for (const auto& c : cases) {
      graphics::SetDrawColour(c.colour);
      EXPECT_EQ(graphics::DrawColour, c.colour);
      EXPECT_EQ(MapMask(), c.colour);
      EXPECT_EQ(ReadPlane(), c.read_plane) << int(c.colour);
    }
    graphics::SetBitMask(0x3C);
    EXPECT_EQ(BitMask(), 0x3C);
    graphics::SelectReadPlane(3);
    EXPECT_EQ(ReadPlane(), 3);
  }
  // The other adapters have no such registers.
  StartAdapter(AdapterKind::CgaMedium);
  // A copy taken before the calls, so that the comparison below shows whether any of them touched
  // a register.
  const platform::ega::Registers before = platform::ega::State();
  graphics::SetDrawColour(12);
  graphics::SetBitMask(0x01);
  graphics::SelectReadPlane(2);
  EXPECT_EQ(MapMask(), before.sequencer[platform::ega::kMapMaskIndex]);
  EXPECT_EQ(BitMask(), before.graphics[platform::ega::kBitMaskIndex]);
  EXPECT_EQ(ReadPlane(), before.graphics[platform::ega::kReadMapSelectIndex]);
  // The colour is still recorded on an adapter without plane registers.
  EXPECT_EQ(graphics::DrawColour, 12);
}

TEST_F(DrawStateTest, DrawColourStackHoldsElevenEntries) {
  StartAdapter(AdapterKind::Vga);
  // The colour in force once graphics mode has been entered.
  EXPECT_EQ(graphics::DrawColour, 11);
  graphics::SetDrawColour(1);
  // Pushing saves the current colour and sets the new one. The colours run from 2 to 13; the
  // eleventh push sets 12 and fills the stack, so the twelfth, with 13, is ignored.
  for (int i = 0; i < 12; ++i) graphics::PushDrawColour(static_cast<uint8_t>(2 + i));
  EXPECT_EQ(graphics::DrawColour, 12);  // the twelfth push changed nothing
  for (int i = 0; i < 11; ++i) graphics::PopDrawColour();
  EXPECT_EQ(graphics::DrawColour, 1);
  // Popping also programs the map mask again; restoring only the variable would leave the card
  // drawing in the old colour.
  EXPECT_EQ(MapMask(), 1);
  // A pop from the empty stack leaves the colour as it is.
  graphics::PopDrawColour();
  EXPECT_EQ(graphics::DrawColour, 1);
}

TEST_F(DrawStateTest, PictureCopyRestoresEveryPlane) {
  for (const auto& adapter : kAdapters) {
    SCOPED_TRACE(adapter.name);
    StartAdapter(adapter.kind);
    FillWithNoise(3);
    const std::vector<uint8_t> picture = PlaneContents();
    // Marked before the allocation, so that the release at the end of the round gives back the
    // memory of the copy.
    const platform::HeapMark mark = platform::MarkHeap();
    ASSERT_TRUE(graphics::AllocPictureCopy());
    graphics::SavePictureCopy();
    FillWithNoise(4);
    // Set after the noise, which leaves its own colour on planar adapters. Restoring writes to the
    // planes and must still leave 6 in force.
    graphics::SetDrawColour(6);
    graphics::RestorePictureCopy();
    EXPECT_EQ(PlaneContents() == picture, true);
    EXPECT_EQ(graphics::DrawColour, 6);
    platform::ReleaseHeap(mark);
  }
}

TEST_F(DrawStateTest, PictureCopyWithoutMemoryReleasesWhatItHad) {
  // A VGA plane takes 80 * 480 = 38400 bytes, so 100 KB has room for two planes but not for four.
  // The failed call must leave the free memory as it was.
  StartAdapter(AdapterKind::Vga, "", 100 * 1024);
  const uint32_t free_before = platform::LargestFreeBlock();
  EXPECT_FALSE(graphics::AllocPictureCopy());
  EXPECT_EQ(platform::LargestFreeBlock(), free_before);
  EXPECT_TRUE(graphics::OutOfMemory);
}

graphics::PolygonPoint P(int x, int y) { return {int16_t(x), int16_t(y)}; }

// One of everything the primitives and the text devices draw.
void TestDrawing() {
  graphics::SetDrawColour(5);
  graphics::PutPixel(3, 3);
  graphics::DrawLine(0, 0, 200, 150);
  graphics::ThickLine(10, 100, 150, 20);
  graphics::SetDrawColour(12);
  graphics::FillRect(20, 20, 90, 40);
  graphics::SetDrawColour(3);
  graphics::FillRect(5, 50, 11, 60);
  // Colour 0 draws too: the second rectangle clears a hole inside the one filled with 12.
  graphics::SetDrawColour(0);
  graphics::HorizontalLine(30, 200, 70);
  graphics::FillRect(41, 25, 70, 35);
  std::vector<graphics::PolygonPoint> corners = {P(0, 0), P(60, 80), P(180, 90), P(140, 160), P(70, 130)};
  graphics::FillPolygon(4, corners, 15, 4, 6, true);
  graphics::SetDrawColour(14);
  graphics::DrawArrow(50, 180, 150, 120, 3);
  screen::SetAttribute(0x30);
  screen::ClearCellRect(10, 2, 14, 3);
  screen::SetAttribute(0x1E);
  // The three codes are CP437 line and block characters, so the text drawn is not letters alone.
  screen::WriteAt(3, 5, "Hallo \xB3\xC4\xDB");
  screen::SetAttribute(0x70);
  screen::WriteAt(3, 6, "Ende");
  graphics::SelectPixelTextDevice();
  graphics::GraphicsTextColour = 9;
  screen::MoveCursor(123, 77);
  screen::WriteText("xy");
  graphics::GraphicsTextColour = 0;
  screen::MoveCursor(130, 90);
  screen::WriteText("z");
  // Puts the cell text device back, so that the switch to pixel text does not outlast the
  // function.
  graphics::SelectCellTextDevice();
}

// Draws the same things twice over the same noise, once directly and once off-screen, and requires
// equal video memory at the end. The noise matters because the untouched background must come
// through as well.
TEST_F(DrawStateTest, OffscreenDrawingShowsWhatDirectDrawingShows) {
  for (const auto& adapter : kAdapters) {
    SCOPED_TRACE(adapter.name);
    StartAdapter(adapter.kind);
    FillWithNoise(9);
    TestDrawing();
    const std::vector<uint8_t> direct = PlaneContents();

    StartAdapter(adapter.kind);
    FillWithNoise(9);
    // Noted beforehand because off-screen drawing may point VideoSegment elsewhere, and the check
    // for an unchanged screen needs the old page.
    const uint16_t visible = graphics::DisplayGeometry.VideoSegment;
    const std::vector<uint8_t> before = PlaneContents();
    const uint32_t free_before = platform::LargestFreeBlock();
    graphics::SetDrawColour(7);
    graphics::BeginOffscreenDrawing();
    ASSERT_TRUE(graphics::OffscreenActive);
    TestDrawing();
    // TestDrawing leaves another colour behind. Setting 7 again lets the check after the end show
    // that copying the picture to the screen keeps the colour.
    graphics::SetDrawColour(7);
    EXPECT_EQ(PlaneContents(visible) == before, true);  // nothing shows yet
    graphics::EndOffscreenDrawing();
    EXPECT_FALSE(graphics::OffscreenActive);
    EXPECT_EQ(graphics::DisplayGeometry.VideoSegment, visible);
    EXPECT_EQ(PlaneContents() == direct, true);
    EXPECT_EQ(graphics::DrawColour, 7);
    EXPECT_EQ(platform::LargestFreeBlock(), free_before);
    EXPECT_TRUE(Host().Beeps().empty());
  }
}

// Off-screen drawing is optional, so too little memory raises neither the flag nor a beep, unlike
// a failed AllocPictureCopy. Drawing goes straight to the screen, and the closing call must not
// disturb it.
TEST_F(DrawStateTest, WithoutMemoryOffscreenDrawingStaysOnTheScreenUnreported) {
  StartAdapter(AdapterKind::Vga, "", 100 * 1024);
  graphics::BeginOffscreenDrawing();
  EXPECT_FALSE(graphics::OffscreenActive);
  EXPECT_FALSE(graphics::OutOfMemory);
  EXPECT_TRUE(Host().Beeps().empty());
  graphics::SetDrawColour(2);
  graphics::PutPixel(5, 5);
  EXPECT_EQ(Pixel(5, 5), 2);
  graphics::EndOffscreenDrawing();
  EXPECT_EQ(Pixel(5, 5), 2);
  // Hercules needs no memory: its second page holds the picture.
  StartAdapter(AdapterKind::Hercules, "", 8 * 1024);
  graphics::BeginOffscreenDrawing();
  EXPECT_TRUE(graphics::OffscreenActive);
  EXPECT_EQ(graphics::DisplayGeometry.VideoSegment, 0xB800);
  graphics::EndOffscreenDrawing();
}

}  // namespace
