// Showing a saved picture file from the task menu in the running program:
// the picture, its data with the space bar and back, Esc to the menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "files/picture_fixture.h"
#include "graphics/modes.h"
#include "graphics/primitives.h"
#include "platform/cp437.h"
#include "screen/text_screen.h"

namespace {

using e2e::CompareGolden;
using e2e::RunProgram;
using e2e::RunResult;
using graphics::AdapterKind;

// Splash, the task menu's entry 6 ("Grafik - Dateien - einlesen"), the first picture file.
const std::string kShowPicture = "{Enter}{Down}{Down}{Down}{Down}{Down}{Enter}{Enter}";

class PictureE2E : public picture_test::PictureTest {
 protected:
  // A picture file as the spatial view saves it: a drawing above the
  // legend's rows and the first 22 rows of a result screen.
  std::string SavedPicture(AdapterKind kind) {
    StartOn(kind, "BILD{Enter}");
    graphics::LeaveGraphicsMode();
    screen::SetAttribute(0x1F);
    screen::WriteAt(1, 1, "  Geraden  " + std::string(69, ' '));
    screen::SetAttribute(0x0E);
    screen::WriteAt(3, 4, "Die Geraden schneiden sich in Punkt S ( 1 | 2 | 3 )");
    screen::SetAttribute(0x07);
    screen::WriteAt(3, 6, "Schnittwinkel: 60° · Länge ½"_cp437);
    screen::WriteAt(3, 22, "letzte Zeile der Daten");
    screen::SaveTextScreen();
    graphics::EnterGraphicsMode();
    const int max_x = graphics::DisplayGeometry.MaxX;
    const int max_y = graphics::DisplayGeometry.MaxY;
    for (int c = 1; c < 16; ++c) {
      screen::PushDrawColour(static_cast<uint8_t>(c));
      graphics::FillRect(int16_t((c - 1) * max_x / 15), int16_t(max_y / 10), int16_t(c * max_x / 15 - 2),
                         int16_t(max_y / 4));
      screen::PopDrawColour();
    }
    screen::PushDrawColour(14);
    graphics::DrawLine(0, int16_t(max_y * 3 / 4), int16_t(max_x), int16_t(max_y / 3));
    graphics::DrawLine(int16_t(max_x / 2), int16_t(max_y * 3 / 10), int16_t(max_x / 2), int16_t(max_y * 4 / 5));
    screen::PopDrawColour();
    files::SavePicture(uint16_t(max_y * 4 / 5 + 1), 22);
    return Read("BILD.GRF");
  }
};

TEST_F(PictureE2E, ThePictureIsShownAndSpaceSwitchesToItsDataAndBack) {
  const std::string picture = SavedPicture(AdapterKind::Vga);
  ASSERT_FALSE(picture.empty());
  for (const char* keys : {"", "  ", "    "}) {
    SCOPED_TRACE(keys);
    const RunResult result = RunProgram(kShowPicture + keys, {}, {{"BILD.GRF", picture}});
    EXPECT_EQ(result.exit_code, 3);
    EXPECT_EQ(CompareGolden("picture_vga.png", result.png), "");
  }
  for (const char* keys : {" ", "   "}) {
    SCOPED_TRACE(keys);
    const RunResult result = RunProgram(kShowPicture + keys, {}, {{"BILD.GRF", picture}});
    EXPECT_EQ(result.exit_code, 3);
    EXPECT_EQ(CompareGolden("picture_data.txt", result.screen), "");
    EXPECT_EQ(e2e::AttributeRow(result.attributes, 4)[2], 0x0E);
    EXPECT_EQ(e2e::AttributeRow(result.attributes, 25)[1], 0x2F);
  }
}

TEST_F(PictureE2E, ThePictureOfTheFourColourCga) {
  const std::string picture = SavedPicture(AdapterKind::CgaMedium);
  ASSERT_FALSE(picture.empty());
  const RunResult result = RunProgram(kShowPicture, {"/CGAMED"}, {{"BILD.GRF", picture}});
  EXPECT_EQ(result.exit_code, 3);
  EXPECT_EQ(CompareGolden("picture_cga.png", result.png), "");
}

TEST_F(PictureE2E, EscFromThePictureOrTheDataLeadsBackToTheMenu) {
  const std::string picture = SavedPicture(AdapterKind::Vga);
  for (const char* keys : {"{Esc}", " {Esc}", "  {Esc}"}) {
    SCOPED_TRACE(keys);
    const RunResult result = RunProgram(kShowPicture + keys, {}, {{"BILD.GRF", picture}});
    EXPECT_EQ(result.exit_code, 3);
    EXPECT_EQ(CompareGolden("task_menu.txt", result.screen), "");
    EXPECT_EQ(e2e::AttributeRow(result.attributes, 17)[40], 0x2F);  // entry 6 still highlighted
    EXPECT_EQ(result.files.size(), 1u);
  }
}

TEST(PictureFileE2E, AFileThatIsNoPictureGivesItsMessageAndTheMenuComesBack) {
  const std::string keys = kShowPicture;
  std::string text;
  for (int i = 0; i < 40; ++i) text += "kein Bild\r\n";
  RunResult result = RunProgram(keys, {}, {{"KAPUTT.GRF", text}});
  EXPECT_EQ(result.exit_code, 3);
  EXPECT_EQ(CompareGolden("picture_not_pcx.png", result.png), "");
  result = RunProgram(keys + "x", {}, {{"KAPUTT.GRF", text}});
  EXPECT_EQ(result.exit_code, 3);
  EXPECT_EQ(CompareGolden("task_menu.txt", result.screen), "");
}

}  // namespace
