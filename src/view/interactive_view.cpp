/*
 * Shows one scene in graphics mode and lets the user change the view by key until Esc.
 * ShowSpatialView builds the scene, switches the screen over and hands control to
 * RunInteractiveView, whose loop reads a key, moves the menu selection or applies a step to
 * ViewState, and redraws when the picture has changed. Menu words are known by their first letter,
 * which links the bar, the selection and the step taken. The functions share ViewMenu,
 * current_word and BlitzMode; a menu must be built and laid out before its words are drawn.
 */
#include "view/interactive_view.h"

#include <algorithm>
#include <string>

#include "files/picture_files.h"
#include "graphics/draw_state.h"
#include "graphics/driver.h"
#include "graphics/modes.h"
#include "graphics/primitives.h"
#include "platform/cp437.h"
#include "platform/machine/heap.h"
#include "platform/machine/timer.h"
#include "platform/one_based.h"
#include "platform/pacing.h"
#include "screen/colours.h"
#include "screen/messages.h"
#include "screen/text_screen.h"
#include "screen/windows.h"
#include "view/picture_paper.h"
#include "view/plane_pieces.h"
#include "view/scene_drawing.h"
#include "view/view_pointer.h"

using platform::Nth;

namespace view {

ViewMenuRecord ViewMenu;
bool BlitzMode = false;

namespace {

using screen::KeyCode;
namespace keys = screen::keys;

// One-based index into ViewMenu.words. It starts behind Hilfe, because resting on that word would
// make the first ordinary key open the help.
int current_word = 2;

const std::array<std::string_view, kSceneTypeCount> kSceneTitles = {
    "Eine Gerade"_cp437,
    "Zwei windschiefe Geraden"_cp437,
    "Zwei parallele Geraden"_cp437,
    "Zwei sich schneidende Geraden"_cp437,
    "Eine Ebene"_cp437,
    "Ebene und dazu parallele Gerade"_cp437,
    "Ebene und Gerade mit Durchstoßpunkt"_cp437,
    "Zwei parallele Ebenen"_cp437,
    "Zwei sich schneidende Ebenen"_cp437,
    "Lineare Abhängigkeit von drei Vektoren"_cp437,
};

// The first letters must stay distinct and match the cases in ApplyWordStep, since selection and
// step go by the letter alone. Positions count too: kSpaceOnlyWords names words by their place
// here.
const std::array<std::string_view, kMaxMenuWords> kMenuWords = {
    "Hilfe", "Rand", "Drehen", "Kippen", "Größe"_cp437, "X-Ursp", "Y-Ursp", "Z-Ursp", "Blitz", "Ende",
};
// Words a scene in the plane does without: "Drehen", "Kippen", "Z-Ursp".
constexpr std::array<int, 3> kSpaceOnlyWords = {3, 4, 8};

struct HelpLine {
  uint8_t row;
  std::string_view text;
};
const std::array<HelpLine, 15> kHelpLines = {{
    {3, " Hilfe "},
    {22, " Taste drücken "_cp437},
    {5, "Anwählen der Felder mit ←→"_cp437},
    {6, "oder Anfangsbuchstabe"},
    {8, "Wert  erhöhen  mit   <+>"_cp437},
    {9, "Wert erniedrigen mit <->"},
    {10, "Große Schritte mit Umschalttaste"_cp437},
    {12, "Blitzmodus ein- ausschalten mit <CR>"},
    {13, " + Das Bild erscheint schlagartig "},
    {14, " - Der Bildaufbau wird dargestellt"},
    {16, "Originalwerte herstellen <O>"},
    {18, "Bild speichern <S>"},
    {19, "Bild drucken <P>"},
    {20, "Sofortiges Beenden mit <Esc>"},
    {21, "Maus: Bild ziehen, Rad für Größe"_cp437},
}};
constexpr uint8_t kFirstBodyRow = 5;

constexpr uint8_t kMenuRow = 25;
constexpr uint8_t kTitleRow = 1;
constexpr uint8_t kCgaColumns = 40;
constexpr uint8_t kCgaBlitzMarkAttribute = 3;
constexpr uint8_t kSavedTextRows = 22;
constexpr uint32_t kNoMemoryToneHz = 2000;
constexpr uint32_t kNoMemoryToneMs = 500;

constexpr double kRotationLimit = kPi;
constexpr double kTiltLimit = kPi / 8;
constexpr double kSmallestSize = 0.5, kLargestSize = 20;
constexpr double kLargestMargin = 1000;

bool OnCga() { return graphics::CurrentAdapter == graphics::AdapterKind::CgaMedium; }

std::string_view Word(int index) { return Nth(ViewMenu.words, index); }
uint8_t& Column(int index) { return Nth(ViewMenu.columns, index); }
KeyCode Letter(int index) { return static_cast<KeyCode>(Word(index).front()); }

// Gives 0 for a letter the menu lacks; that is below the lowest first_visible, so range tests on
// the bar fail for it.
int IndexOfLetter(KeyCode letter) {
  for (int i = 1; i <= ViewMenu.count; ++i) {
    if (Letter(i) == letter) return i;
  }
  return 0;
}

// Clamps the value to the limits; a beep when it had to.
double Clamped(double value, double low, double high) {
  if (value < low || value > high) {
    screen::Beep(screen::kKeyBeepHz);
    return std::clamp(value, low, high);
  }
  return value;
}

// In blitz mode the waiting note goes up before off-screen drawing starts and is closed after it
// ends, so it stands while the picture is built. The scale label comes last because it lies in the
// band that ClearPicture empties.
void Redraw(uint8_t type) {
  if (BlitzMode) {
    ShowWaitNote();
    graphics::BeginOffscreenDrawing();
  }
  platform::BeginPicture();
  ClearPicture();
  DrawScene(type);
  platform::EndPicture();
  if (BlitzMode) {
    graphics::EndOffscreenDrawing();
    screen::CloseWindow();
  }
  WriteScaleLabel();
}

bool IsMoveKey(KeyCode key) {
  return key == keys::Right || key == keys::Tab || key == keys::ShiftTab || key == keys::Left ||
         (key >= 'A' && key <= 'Z');
}

// Takes the highlight off the old word but leaves the new one plain; the caller highlights it.
// Arrows stop at the ends of the menu, letters wrap round. In 40 columns the words fill two pages,
// so leaving a page to the left can go straight back to word 1.
void MoveSelection(KeyCode key) {
  DrawMenuItem(current_word, false);
  if (key == keys::Right || key == keys::Tab) {
    if (current_word < ViewMenu.count) ++current_word;
  } else if (key == keys::ShiftTab || key == keys::Left) {
    if (current_word > 1) --current_word;
  } else {
    SelectByLetter(key);
  }
  if (current_word > ViewMenu.last_visible) {
    LayoutMenuBar(ViewMenu.last_visible + 1);
  } else if (current_word < ViewMenu.first_visible) {
    LayoutMenuBar(1);
  }
}

// Off-screen drawing needs the plane buffers (Hercules draws into its second page).
uint32_t OffscreenNeedBytes() {
  if (graphics::CurrentAdapter == graphics::AdapterKind::Hercules) return 0;
  return static_cast<uint32_t>(graphics::PlaneCount()) * graphics::DisplayGeometry.PlaneSize;
}

void ToggleBlitz() {
  if (platform::LargestFreeBlock() > OffscreenNeedBytes()) {
    BlitzMode = !BlitzMode;
    return;
  }
  platform::Sound(kNoMemoryToneHz);
  platform::Delay(kNoMemoryToneMs);
  platform::NoSound();
  screen::ShowOutOfMemory();
}

}  // namespace

// A "+", "-" or a large step on the word with `letter`; true when the picture changes.
bool ApplyWordStep(KeyCode letter, KeyCode& key, int dimension) {
  // The '+' step, which each case scales to its own unit. The size moves by 0.4, or by 2 for a
  // large step: going down from 1 gives 0.6, then 0.2 is below the limit and becomes 0.5 with a
  // beep.
  double step = 0.2;
  if (key == '-') step = -0.2;
  if (key == keys::F7) step = 1.0;
  if (key == keys::F4) step = -1.0;
  ViewStateRecord& v = ViewState;
  const bool space = dimension == 3;
  switch (letter) {
    case 'R': v.PlaneMargin = Clamped(v.PlaneMargin + 100 * step, 0, kLargestMargin); return true;
    case 'D': v.Rotation = Clamped(v.Rotation - step, -kRotationLimit, kRotationLimit); return true;
    case 'K':
      v.Tilt = Clamped(v.Tilt + step / 5, -kTiltLimit, kTiltLimit);
      UpdateViewAngles();
      return true;
    case 'G':
      v.SizeFactor = Clamped(v.SizeFactor + 2 * step, kSmallestSize, kLargestSize);
      ComputeScaleUnit();
      return true;
    // In the plane MoveIntoPlane has put x on axis 1 and y on axis 2, so X-Ursp shifts axis 1
    // there and axis 0 in space.
    case 'X': ShiftOrigin(space ? 0 : 1, 5 * step); return true;
    case 'Y': ShiftOrigin(space ? 1 : 2, 5 * step); return true;
    case 'Z': ShiftOrigin(2, 5 * step); return true;
    case 'B': ToggleBlitz(); return false;
    case 'H': ShowViewHelp(key); return false;
    case 'E': key = keys::Esc; return false;
    default: return false;
  }
}

void SelectWord(KeyCode letter) {
  if (Letter(current_word) == letter) return;
  MoveSelection(letter);
  DrawMenuItem(current_word, true);
}

namespace {

bool ApplyStep(KeyCode& key, int dimension) { return ApplyWordStep(Letter(current_word), key, dimension); }

// SetupProjection reads the oblique factors and SizeFactor and centres the box on the origin, so
// angles, size and a zero shift must be set before it. BaseScale stays, as it belongs to the scene
// and not to the view.
void ResetViewParameters() {
  ViewStateRecord& v = ViewState;
  v.OriginShift = {};
  v.Rotation = 0;
  v.Azimuth = kDefaultAzimuth;
  v.Tilt = kDefaultTilt;
  UpdateViewAngles();
  v.SizeFactor = 1;
  SetupProjection();
  v.PlaneMargin = 0;
  BlitzMode = false;
  const int blitz = IndexOfLetter('B');
  if (blitz >= ViewMenu.first_visible && blitz <= ViewMenu.last_visible) DrawMenuItem(blitz, false);
}

}  // namespace

bool ShowSpatialView(SceneCode code, const SceneVectors& vectors) {
  if (!IsSceneCode(code)) return false;
  if (PictureBottom == 0) InitSpatialView();  // the constants of program start, if they were never set
  bool saved = false;
  BuildScene(code, vectors);
  LoadViewColours();
  const uint8_t attribute = screen::CurrentAttribute;
  screen::SaveTextScreen();
  screen::EnterGraphicsMode();
  ShowSceneTitle(ViewState.Type);
  const auto right = static_cast<int16_t>(graphics::DisplayGeometry.MaxX);
  // The two frame lines lie one pixel outside the picture band, so they are drawn before clipping
  // is turned on.
  graphics::HorizontalLine(0, right, static_cast<int16_t>(PictureTop - 1));
  graphics::HorizontalLine(0, right, static_cast<int16_t>(PictureBottom + 1));
  graphics::ClippingOn = true;
  RunInteractiveView(ViewState.Type, ViewState.Dimension, saved);
  graphics::ClippingOn = false;
  screen::LeaveGraphicsMode();
  screen::SetCursorVisible(false);
  screen::RestoreTextScreen();
  screen::CurrentAttribute = attribute;
  return saved;
}

void ShowSceneTitle(uint8_t type) {
  const std::string_view title = type >= 1 && type <= kSceneTypeCount ? kSceneTitles[type - 1u] : std::string_view();
  std::string text = " ";
  if (OnCga()) {
    text += std::string(title) + " ";
    screen::PushColour(2, 3);
  } else {
    for (const char c : title) {
      text += c;
      text += ' ';
    }
    screen::PushAttribute(screen::Colour(screen::TextRole::HelpWindowColour));
  }
  screen::WriteCentred(text, kTitleRow);
  screen::PopColour();
}

void BuildViewMenu(int dimension) {
  ViewMenu = ViewMenuRecord{};
  for (int i = 1; i <= kMaxMenuWords; ++i) {
    if (dimension == 2 && std::find(kSpaceOnlyWords.begin(), kSpaceOnlyWords.end(), i) != kSpaceOnlyWords.end()) {
      continue;
    }
    ViewMenu.words[static_cast<size_t>(ViewMenu.count++)] = Nth(kMenuWords, i);
  }
}

// The first pass places words from column 0 until one no longer fits; the second centres and draws
// them. Ten words have 53 letters and nine gaps of 3, exactly 80 columns; in 40 columns the first
// page ends with Größe.
void LayoutMenuBar(int first_visible) {
  const uint8_t width = OnCga() ? kCgaColumns : static_cast<uint8_t>(screen::kScreenColumns);
  screen::ClearCellRect(1, kMenuRow, width, kMenuRow);
  const int gap = ViewMenu.count == kMaxMenuWords ? 3 : 5;
  int position = 0;
  int last = first_visible;
  for (int i = first_visible; i <= ViewMenu.count; ++i) {
    if (i > first_visible && position + static_cast<int>(Word(i).size()) > width) break;
    Column(i) = static_cast<uint8_t>(position);
    position += gap + static_cast<int>(Word(i).size());
    last = i;
  }
  // Half the free room, plus 1 because screen columns start at 1. On the first 40-column page
  // Größe begins at 33 with 5 letters: (40 - 33 - 5 + 1) / 2 + 1 = 2, which keeps columns 1 and 40
  // free for the arrows.
  const int offset = (width - Column(last) - static_cast<int>(Word(last).size()) + 1) / 2 + 1;
  ViewMenu.first_visible = first_visible;
  ViewMenu.last_visible = last;
  for (int i = first_visible; i <= last; ++i) {
    Column(i) = static_cast<uint8_t>(Column(i) + offset);
    DrawMenuItem(i, false);
  }
  if (first_visible > 1) screen::WriteAt(1, kMenuRow, "\x1B");
  if (last < ViewMenu.count) screen::WriteAt(width, kMenuRow, "\x1A");
}

// The mark behind Blitz takes the first cell of the gap after the word, so the layout does not
// count it.
void DrawMenuItem(int index, bool highlighted) {
  screen::MoveCursor(Column(index), kMenuRow);
  screen::PushAttribute(screen::Colour(highlighted ? screen::TextRole::MenuColour : screen::TextRole::StandardColour));
  screen::WriteText(Word(index));
  screen::PopColour();
  if (Letter(index) != 'B') return;
  screen::PushAttribute(OnCga() ? kCgaBlitzMarkAttribute : screen::Colour(screen::TextRole::HintColour1));
  screen::WriteText(BlitzMode ? "+" : "-");
  screen::PopColour();
}

// Steps round the menu, from the last word to the first, until the letter turns up. For a letter
// no word has, the second test ends the loop at the starting word.
void SelectByLetter(KeyCode letter) {
  const KeyCode before = Letter(current_word);
  do {
    current_word = current_word % ViewMenu.count + 1;
  } while (Letter(current_word) != letter && Letter(current_word) != before);
}

// The text window is taller than the help window, so that the heading on row 3 and the prompt on
// row 22 can stand just outside rows 4 to 21. When memory runs out, key keeps its old value.
void ShowViewHelp(KeyCode& key) {
  if (OnCga()) {
    screen::PushColour(1, 3);
    screen::OpenWindow(2, 4, 39, 21);
    screen::SetTextWindow(3, 1, 39, 25);
  } else {
    screen::PushAttribute(screen::Colour(screen::TextRole::HelpWindowColour));
    screen::OpenWindow(22, 4, 59, 21);
    screen::SetTextWindow(23, 1, 59, 25);
  }
  if (graphics::OutOfMemory) {
    screen::PopColour();
    screen::ShowOutOfMemory();
    return;
  }
  for (const HelpLine& line : kHelpLines) {
    const bool body = OnCga() && line.row >= kFirstBodyRow;
    if (body) screen::PushColour(2, 3);
    screen::WriteCentred(line.text, line.row);
    if (body) screen::PopColour();
  }
  key = screen::UpCase(screen::GetKey(false));
  screen::CloseWindow();
  screen::PopColour();
}

void ShowWaitNote() {
  if (OnCga()) {
    screen::PushColour(2, 3);
  } else {
    screen::PushAttribute(screen::Colour(screen::TextRole::HelpWindowColour));
  }
  screen::OpenWindow(2, 2, 7, 2);
  if (graphics::OutOfMemory) {
    screen::ShowOutOfMemory();
  } else {
    screen::WriteText("warten");
  }
  screen::PopColour();
}

// Each pass tests the key in a fixed order: move, help when the selection rests on Hilfe, step,
// then O, S and P. The key that closes the help goes on through the later tests of the same pass,
// but no longer counts as a move.
void RunInteractiveView(uint8_t type, int dimension, bool& saved) {
  BuildViewMenu(dimension);
  LayoutMenuBar(1);
  current_word = 2;
  bool redraw = true;
  KeyCode key = 0;
  do {
    // The stretch follows the rotation, which the last step may have changed, so it is renewed
    // before the redraw.
    ComputeStretch();
    DrawMenuItem(current_word, true);
    if (redraw) Redraw(type);
    key = screen::UpCase(ReadViewKey(type, dimension));
    if (key == keys::F1) key = 'H';
    // O, S and P pass as move keys too; no word begins with them, so the selection stays and they
    // take effect further down.
    if (IsMoveKey(key)) MoveSelection(key);
    if (Letter(current_word) == 'H' && key != keys::Esc && key != 'S' && key != 'P') {
      DrawMenuItem(current_word, true);
      ShowViewHelp(key);
    }
    if (key == keys::Enter) key = '+';
    redraw = false;
    if (key == '+' || key == '-' || key == keys::F7 || key == keys::F4) redraw = ApplyStep(key, dimension);
    if (key == 'O') {
      ResetViewParameters();
      redraw = true;
    }
    if (key == 'S') {
      files::SavePicture(static_cast<uint16_t>(PictureBottom + 1), kSavedTextRows, PictureAsSvg(type));
      saved = true;
    }
    if (key == 'P') PrintPictureOnPaper(type);
  } while (key != keys::Esc);
}

int CurrentMenuWord() { return current_word; }

// ResetScene sets PictureBottom to 0, which makes the next opening run InitSpatialView again.
void ResetSpatialView() {
  ViewMenu = ViewMenuRecord{};
  BlitzMode = false;
  current_word = 2;
  ResetScene();
  ResetSceneDrawing();
  ResetPlanePieces();
  ResetViewPointer();
}

}  // namespace view
