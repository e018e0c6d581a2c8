// The interactive view: the keys of its menu bar with their steps, limits and
// beeps, the bar's layout, the help window, "Blitz", the reset key, saving,
// and the way back to the text screen as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "graphics/draw_state.h"
#include "graphics/driver.h"
#include "graphics_cells.h"
#include "platform/cp437.h"
#include "platform/machine/heap.h"
#include "platform/pacing.h"
#include "screen/text_screen.h"
#include "screen/windows.h"
#include "view/view_fixture.h"

namespace {

using graphics::AdapterKind;
using testing_support::FindGraphicsText;
using testing_support::GraphicsCellShows;
using testing_support::GraphicsTextShows;
using testing_support::RunUntilScriptUsedUp;
using view::ViewState;
using view_testing::ViewTest;

class InteractiveViewTest : public ViewTest {
 protected:
  // The view opened as the result menu opens it, in the standard colour.
  void StartViewer(AdapterKind kind, std::string_view script, uint32_t heap_bytes = 0) {
    StartView(kind, script, heap_bytes);
    screen::SetAttribute(screen::Colour(screen::TextRole::StandardColour));
  }
  bool Open(view::SceneCode code = 4) {
    return view::ShowSpatialView(code, code == 5 ? view_testing::PlaneAndPoint() : view_testing::IntersectingLines());
  }
  // Opens the view and leaves it open when the script is used up.
  void OpenUntilScriptUsedUp(view::SceneCode code = 4) {
    RunUntilScriptUsedUp([&] { Open(code); });
  }
  int KeyBeeps() {
    int n = 0;
    for (const std::string& b : BeepLines()) n += b == "1000 50" ? 1 : 0;
    return n;
  }
};

constexpr uint8_t kStandardFg = 14, kMenuFg = 15, kMenuBg = 2, kHelpFg = 1, kHelpBg = 7;

std::string Cp(std::string_view utf8) { return platform::Utf8ToCp437(utf8); }

TEST_F(InteractiveViewTest, KeysChangeTheViewWithinTheirLimits) {
  struct Case {
    const char* keys;
    view::SceneCode code;
    std::function<double()> value;
    double expected;
    int beeps;
  };
  auto margin = [] { return ViewState.PlaneMargin; };
  auto rotation = [] { return ViewState.Rotation; };
  auto tilt = [] { return ViewState.Tilt; };
  auto size = [] { return ViewState.SizeFactor; };
  auto shift = [](int axis) { return [axis] { return ViewState.OriginShift[static_cast<size_t>(axis)]; }; };
  const double tilt0 = 10 * view::kPi / 180;
  const std::string fifteen_plus(15, '+');
  const Case cases[] = {
      // The view opens on "Rand".
      {"+", 4, margin, 20, 0},
      {"{Enter}", 4, margin, 20, 0},
      {"{S-Plus}", 4, margin, 100, 0},
      {"{F7}{F7}{F4}", 4, margin, 100, 0},
      {"-", 4, margin, 0, 1},
      {"{S-Plus}{S-Plus}{S-Plus}{S-Plus}{S-Plus}{S-Plus}{S-Plus}{S-Plus}{S-Plus}{S-Plus}{S-Plus}", 4, margin, 1000, 1},
      // "Drehen": "+" turns the other way.
      {"D+", 4, rotation, -0.2, 0},
      {"{Tab}-", 4, rotation, 0.2, 0},
      {"{Right}{S-Minus}", 4, rotation, 1.0, 0},
      {"D+++++++++++++++", 4, rotation, -3.0, 0},
      {"D++++++++++++++++", 4, rotation, -view::kPi, 1},
      {"K+", 4, tilt, tilt0 + 0.04, 0},
      {"K-", 4, tilt, tilt0 - 0.04, 0},
      {"K{S-Plus}{S-Plus}", 4, tilt, view::kPi / 8, 1},
      {"K{S-Minus}{S-Minus}{S-Minus}", 4, tilt, -view::kPi / 8, 1},
      {"G+", 4, size, 1.4, 0},
      {"G{S-Plus}", 4, size, 3.0, 0},
      {"G-", 4, size, 0.6, 0},
      {"G--", 4, size, 0.5, 1},
      {"G{S-Plus}{S-Plus}{S-Plus}{S-Plus}{S-Plus}{S-Plus}{S-Plus}{S-Plus}{S-Plus}{S-Plus}", 4, size, 20, 1},
      {"X+", 4, shift(0), 1.0, 0},
      {"Y-", 4, shift(1), -1.0, 0},
      {"Z+", 4, shift(2), 1.0, 0},
      // A large step would push the origin past the box's top: it stops at B·s = hz₁.
      {"Z{S-Plus}", 4, shift(2), 4.992822660556297, 1},
      // A letter that starts no word keeps the selection.
      {"Q+", 4, margin, 20, 0},
      // In the plane X and Y shift along the picture's axes, and there is no "Drehen".
      {"X+", 14, shift(1), 1.0, 0},
      {"Y+", 14, shift(2), 1.0, 0},
      {"D+", 14, margin, 20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.keys) + " in scene " + std::to_string(c.code));
    StartViewer(AdapterKind::Vga, std::string(c.keys) + "{Esc}");
    EXPECT_FALSE(Open(c.code));
    EXPECT_NEAR(c.value(), c.expected, 1e-9);
    EXPECT_EQ(KeyBeeps(), c.beeps);
  }
}

TEST_F(InteractiveViewTest, TiltKeepsTheDerivedValuesAndSizeTheScaleUnit) {
  StartViewer(AdapterKind::Vga, "K{S-Plus}{S-Plus}G{S-Plus}{Esc}");
  Open();
  EXPECT_NEAR(ViewState.ObliqueZ, std::tan(view::kPi / 8) / std::cos(view::kPi / 6), 1e-12);
  EXPECT_NEAR(ViewState.ViewVector[2], std::sin(view::kPi / 8), 1e-12);
  // Size 3: twice the box height 2.28 over 3 gives units of 0.2.
  EXPECT_NEAR(ViewState.ScaleUnit, 0.2, 1e-12);
}

TEST_F(InteractiveViewTest, TheScaleLabelFollowsTheSize) {
  StartViewer(AdapterKind::Vga, "");
  OpenUntilScriptUsedUp();
  EXPECT_TRUE(GraphicsTextShows(1, 3, "1 Skt = 0.5 LE", kStandardFg, 0));
  StartViewer(AdapterKind::Vga, "G{S-Plus}");
  OpenUntilScriptUsedUp();
  EXPECT_TRUE(GraphicsTextShows(1, 3, "1 Skt = 0.2 LE", kStandardFg, 0));
}

TEST_F(InteractiveViewTest, TheWordsOfTheBarAndTheirSelection) {
  StartViewer(AdapterKind::Vga, "{Right}{Right}");
  OpenUntilScriptUsedUp();
  EXPECT_EQ(view::CurrentMenuWord(), 4);
  StartViewer(AdapterKind::Vga, "E{Right}{Tab}");
  OpenUntilScriptUsedUp();
  EXPECT_EQ(view::CurrentMenuWord(), 10);  // the last word stays selected
  StartViewer(AdapterKind::Vga, "R{S-Tab}x");
  OpenUntilScriptUsedUp();
  EXPECT_EQ(view::CurrentMenuWord(), 1);
  // Letters move cyclically to the next word with that letter.
  StartViewer(AdapterKind::Vga, "EY");
  OpenUntilScriptUsedUp();
  EXPECT_EQ(view::CurrentMenuWord(), 7);
  // "Ende" with "+" ends the view.
  StartViewer(AdapterKind::Vga, "E+");
  EXPECT_FALSE(Open());
  EXPECT_FALSE(screen::GraphicsActive);
}

TEST_F(InteractiveViewTest, MenuBarLayout) {
  // In space the ten words fill the 80 columns exactly.
  StartViewer(AdapterKind::Vga, "");
  OpenUntilScriptUsedUp();
  const std::array<uint8_t, 10> space = {1, 9, 16, 25, 34, 42, 51, 60, 69, 77};
  EXPECT_EQ(view::ViewMenu.columns, space);
  EXPECT_EQ(FindGraphicsText(25, "Hilfe", kStandardFg, 0), 1);
  EXPECT_TRUE(GraphicsTextShows(9, 25, "Rand", kMenuFg, kMenuBg));
  EXPECT_TRUE(GraphicsTextShows(34, 25, Cp("Größe"), kStandardFg, 0));
  EXPECT_TRUE(GraphicsTextShows(69, 25, "Blitz", kStandardFg, 0));
  EXPECT_TRUE(GraphicsTextShows(74, 25, "-", 12, 0));
  EXPECT_TRUE(GraphicsTextShows(77, 25, "Ende", kStandardFg, 0));
  // In the plane seven words, five blanks apart, from column 9 to 73.
  StartViewer(AdapterKind::Vga, "");
  OpenUntilScriptUsedUp(14);
  EXPECT_EQ(view::ViewMenu.count, 7);
  const std::array<uint8_t, 7> plane = {9, 19, 28, 38, 49, 60, 70};
  EXPECT_TRUE(std::equal(plane.begin(), plane.end(), view::ViewMenu.columns.begin()));
  EXPECT_TRUE(GraphicsTextShows(70, 25, "Ende", kStandardFg, 0));
  EXPECT_TRUE(GraphicsTextShows(38, 25, "X-Ursp", kStandardFg, 0));
}

TEST_F(InteractiveViewTest, OnTheCgaTheBarScrolls) {
  constexpr uint8_t fg = 2, bg = 0;  // yellow on black in the CGA's colour numbers
  StartViewer(AdapterKind::CgaMedium, "");
  OpenUntilScriptUsedUp();
  EXPECT_EQ(view::ViewMenu.last_visible, 5);
  EXPECT_TRUE(GraphicsTextShows(2, 25, "Hilfe", fg, bg));
  EXPECT_TRUE(GraphicsTextShows(35, 25, Cp("Größe"), fg, bg));
  EXPECT_TRUE(GraphicsCellShows(40, 25, 26, fg, bg));
  // Past the last visible word the following ones appear, with "←" in front.
  StartViewer(AdapterKind::CgaMedium, "{Right}{Right}{Right}{Right}");
  OpenUntilScriptUsedUp();
  EXPECT_EQ(view::ViewMenu.first_visible, 6);
  EXPECT_EQ(view::ViewMenu.last_visible, 10);
  EXPECT_TRUE(GraphicsCellShows(1, 25, 27, fg, bg));
  EXPECT_TRUE(GraphicsTextShows(2, 25, "X-Ursp", 3, 2));  // highlighted: white on green shows as 3 on 2
  EXPECT_TRUE(GraphicsTextShows(37, 25, "Ende", fg, bg));
  // And back before the first visible word from word 1 again.
  StartViewer(AdapterKind::CgaMedium, "{Right}{Right}{Right}{Right}{Left}");
  OpenUntilScriptUsedUp();
  EXPECT_EQ(view::ViewMenu.first_visible, 1);
  EXPECT_EQ(view::CurrentMenuWord(), 5);
}

TEST_F(InteractiveViewTest, SceneTitle) {
  StartViewer(AdapterKind::Vga, "");
  OpenUntilScriptUsedUp();
  EXPECT_TRUE(
      GraphicsTextShows(11, 1, " Z w e i   s i c h   s c h n e i d e n d e   G e r a d e n ", kHelpFg, kHelpBg));
  StartViewer(AdapterKind::CgaMedium, "");
  OpenUntilScriptUsedUp();
  EXPECT_TRUE(GraphicsTextShows(5, 1, " Zwei sich schneidende Geraden ", 2, 3));
  StartViewer(AdapterKind::Ega, "");
  OpenUntilScriptUsedUp(5);
  EXPECT_NE(FindGraphicsText(1, " E i n e   E b e n e ", kHelpFg, kHelpBg), 0);
}

TEST_F(InteractiveViewTest, TheBordersOfThePictureBand) {
  for (const auto& adapter : graphics_testing::kAdapters) {
    SCOPED_TRACE(adapter.name);
    StartViewer(adapter.kind, "");
    OpenUntilScriptUsedUp();
    for (int x = 0; x < Width(); ++x) {
      ASSERT_EQ(Pixel(x, view::PictureTop - 1), Shown(11)) << x;
      ASSERT_EQ(Pixel(x, view::PictureBottom + 1), Shown(11)) << x;
    }
  }
}

TEST_F(InteractiveViewTest, HelpWindow) {
  const std::string body = Cp("Anwählen der Felder mit ←→");
  // ← from "Rand" selects "Hilfe" and opens the help at once.
  StartViewer(AdapterKind::Vga, "{Left}");
  OpenUntilScriptUsedUp();
  EXPECT_EQ(FindGraphicsText(3, " Hilfe ", kHelpFg, kHelpBg), 38);
  EXPECT_NE(FindGraphicsText(5, body, kHelpFg, kHelpBg), 0);
  EXPECT_NE(FindGraphicsText(22, Cp(" Taste drücken "), kHelpFg, kHelpBg), 0);
  EXPECT_NE(FindGraphicsText(20, "Sofortiges Beenden mit <Esc>", kHelpFg, kHelpBg), 0);
  // Another key closes it and the picture is back.
  StartViewer(AdapterKind::Vga, "{Left}x");
  OpenUntilScriptUsedUp();
  EXPECT_EQ(FindGraphicsText(5, body, kHelpFg, kHelpBg), 0);
  EXPECT_EQ(view::CurrentMenuWord(), 1);
  EXPECT_EQ(screen::WindowDepth(), 0);
  // Enter or "+" count as "+" on "Hilfe": the help opens again.
  for (const char* keys : {"{Left}{Enter}", "{Left}+", "H", "{F1}"}) {
    StartViewer(AdapterKind::Vga, keys);
    OpenUntilScriptUsedUp();
    EXPECT_NE(FindGraphicsText(5, body, kHelpFg, kHelpBg), 0) << keys;
  }
  // Esc in the help leaves the whole view.
  StartViewer(AdapterKind::Vga, "{Left}{Esc}");
  EXPECT_FALSE(Open());
  EXPECT_FALSE(screen::GraphicsActive);
  // On the CGA the help stands on the left, the lines below the title in another colour.
  StartViewer(AdapterKind::CgaMedium, "{Left}");
  OpenUntilScriptUsedUp();
  EXPECT_EQ(FindGraphicsText(3, " Hilfe ", 1, 3), 18);
  EXPECT_NE(FindGraphicsText(5, body, 2, 3), 0);
}

TEST_F(InteractiveViewTest, HelpWithoutMemoryShowsTheMessage) {
  // Room for the message window, not for the help.
  StartViewer(AdapterKind::Vga, "{Left}", 40 * 1024);
  OpenUntilScriptUsedUp();
  EXPECT_NE(FindGraphicsText(2, " Platz im Hauptspeicher reicht nicht", 15, 4), 0);
  EXPECT_EQ(FindGraphicsText(5, Cp("Anwählen der Felder mit ←→"), kHelpFg, kHelpBg), 0);
  EXPECT_EQ(BeepLines(), (std::vector<std::string>{"2000 500"}));
}

TEST_F(InteractiveViewTest, BlitzDrawsTheSamePictureAtOnce) {
  StartViewer(AdapterKind::Vga, "B+");
  OpenUntilScriptUsedUp();
  EXPECT_TRUE(view::BlitzMode);
  EXPECT_TRUE(GraphicsTextShows(74, 25, "+", 12, 0));
  StartViewer(AdapterKind::Vga, "R{S-Plus}");
  OpenUntilScriptUsedUp();
  const std::vector<uint8_t> visible = PlaneContents();
  StartViewer(AdapterKind::Vga, "B+R{S-Plus}");
  const uint32_t free_before = platform::LargestFreeBlock();
  OpenUntilScriptUsedUp();
  const std::vector<uint8_t> at_once = PlaneContents();
  EXPECT_EQ(platform::LargestFreeBlock(), free_before);
  EXPECT_FALSE(graphics::OffscreenActive);
  // The picture band is the same; only the bar's "Blitz" mark differs.
  const int first = 80 * view::PictureTop, last = 80 * (view::PictureBottom + 1);
  for (int p = 0; p < 4; ++p) {
    const size_t base = static_cast<size_t>(p) * graphics::DisplayGeometry.PlaneSize;
    EXPECT_TRUE(
        std::equal(visible.begin() + base + first, visible.begin() + base + last, at_once.begin() + base + first))
        << "plane " << p;
  }
  // A second "+" turns it off again.
  StartViewer(AdapterKind::Vga, "B++{Esc}");
  Open();
  EXPECT_FALSE(view::BlitzMode);
}

// Held keys while the picture builds up: every key is taken, no picture
// waits its third of a second, and the last picture is the one drawn unpaced.
TEST_F(InteractiveViewTest, HeldKeysFinishEachPictureAtOnce) {
  auto run = [this](std::string_view keys, bool paced) {
    StartViewer(AdapterKind::Vga, keys);
    platform::SetDrawingPaced(paced);
    OpenUntilScriptUsedUp(9);
    platform::ResetPacing();
    return Host().NowMs();
  };
  run("G++++++{Right}", false);
  const std::vector<uint8_t> unpaced = PlaneContents();
  const double unpaced_size = ViewState.SizeFactor;
  const uint64_t six_more_ms = run("G++++++{Right}", true) - run("G{Right}", true);
  run("G++++++{Right}", true);
  EXPECT_EQ(ViewState.SizeFactor, unpaced_size);
  EXPECT_EQ(PlaneContents(), unpaced);
  // Six more pictures, each cut short after its first step (built up, they
  // would take 6 * 320 ms).
  EXPECT_LE(six_more_ms, 6u * 40) << six_more_ms;
}

TEST_F(InteractiveViewTest, BlitzIsKeptBetweenOpenings) {
  StartViewer(AdapterKind::Vga, "B+{Esc}{Esc}");
  Open();
  EXPECT_TRUE(view::BlitzMode);
  Open();
  EXPECT_TRUE(view::BlitzMode);
}

TEST_F(InteractiveViewTest, BlitzNeedsMemoryForThePlanes) {
  // VGA needs four planes of 38400 bytes; on the Hercules card the second page serves.
  StartViewer(AdapterKind::Vga, "B+x{Esc}", 100 * 1024);
  Open();
  EXPECT_FALSE(view::BlitzMode);
  EXPECT_EQ(BeepLines(), (std::vector<std::string>{"2000 500"}));
  StartViewer(AdapterKind::Vga, "B+", 100 * 1024);
  OpenUntilScriptUsedUp();
  EXPECT_NE(FindGraphicsText(2, " Platz im Hauptspeicher reicht nicht", 15, 4), 0);
  StartViewer(AdapterKind::Hercules, "B+R+{Esc}", 60 * 1024);
  Open();
  EXPECT_TRUE(view::BlitzMode);
}

TEST_F(InteractiveViewTest, TheResetKeyRestoresTheViewAndTurnsBlitzOff) {
  StartViewer(AdapterKind::Vga, "D+K+G+X+Y+Z+R+B+O{Esc}");
  Open();
  const double scale = ViewState.BaseScale;
  EXPECT_EQ(ViewState.Rotation, 0);
  EXPECT_NEAR(ViewState.Tilt, 10 * view::kPi / 180, 1e-12);
  EXPECT_EQ(ViewState.SizeFactor, 1);
  EXPECT_EQ(ViewState.OriginShift, (view::Vec3{0, 0, 0}));
  EXPECT_EQ(ViewState.PlaneMargin, 0);
  EXPECT_EQ(ViewState.BoxLower, (view::Vec3{-ViewState.BoxHalf[0], -ViewState.BoxHalf[1], -ViewState.BoxHalf[2]}));
  EXPECT_FALSE(view::BlitzMode);
  // The scale chosen for the scene stays.
  view::BuildScene(4, view_testing::IntersectingLines());
  EXPECT_EQ(ViewState.BaseScale, scale);
  // "Blitz" shows "-" again at once.
  StartViewer(AdapterKind::Vga, "B+O");
  OpenUntilScriptUsedUp();
  EXPECT_TRUE(GraphicsTextShows(74, 25, "-", 12, 0));
}

TEST_F(InteractiveViewTest, SavingKeepsTheViewOpen) {
  // S asks for the picture's name; Esc there gives up the file but counts as saving.
  StartViewer(AdapterKind::Vga, "S");
  OpenUntilScriptUsedUp();
  EXPECT_TRUE(screen::GraphicsActive);
  StartViewer(AdapterKind::Vga, "S{Esc}R+{Esc}");
  EXPECT_TRUE(Open());
  StartViewer(AdapterKind::Vga, "R+{Esc}");
  EXPECT_FALSE(Open());
}

TEST_F(InteractiveViewTest, EscReturnsToTheTextScreenAsItWas) {
  for (const auto& adapter : graphics_testing::kAdapters) {
    SCOPED_TRACE(adapter.name);
    StartViewer(adapter.kind, "G+{Left}{Left}{Left}{Left}x{Esc}");  // with the help opened and closed
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        screen::SetAttribute(static_cast<uint8_t>(row * 7 + column));
        screen::PutCell(static_cast<uint8_t>(column), static_cast<uint8_t>(row),
                        static_cast<uint8_t>('A' + (row + column) % 26));
      }
    }
    std::vector<uint16_t> before;
    for (int i = 0; i < 2000; ++i)
      before.push_back(platform::PeekWord(platform::FarPtr{screen::TextSegment, uint16_t(2 * i)}));
    screen::SetAttribute(0x1E);
    const uint8_t attribute = screen::CurrentAttribute;
    EXPECT_FALSE(Open(5));
    EXPECT_FALSE(screen::GraphicsActive);
    EXPECT_EQ(screen::CurrentAttribute, attribute);
    EXPECT_EQ(screen::WindowDepth(), 0);
    for (int i = 0; i < 2000; ++i) {
      ASSERT_EQ(platform::PeekWord(platform::FarPtr{screen::TextSegment, uint16_t(2 * i)}),
                before[static_cast<size_t>(i)])
          << "cell " << i;
    }
    const screen::TextWindow w = screen::CurrentTextWindow();
    EXPECT_EQ(w.left, 1);
    EXPECT_EQ(w.top, 1);
    EXPECT_EQ(w.bottom, 25);
  }
}

TEST_F(InteractiveViewTest, ACodeWithoutSceneOpensNothing) {
  StartViewer(AdapterKind::Vga, "");
  for (const view::SceneCode code : {0, 15, 20, 255}) {
    EXPECT_FALSE(view::ShowSpatialView(code, view_testing::IntersectingLines()));
    EXPECT_FALSE(screen::GraphicsActive);
  }
}

}  // namespace
