/*
 * Turns the state of the emulated adapter into one RGB picture. CurrentLayout decides mode and
 * size from the Hercules registers and the BIOS mode, RenderDisplay sizes and clears the picture
 * accordingly, and the renderer for that mode then fills it. Attribute, cursor and blink rules are
 * kept here as separate functions, which the text renderer calls back for its cells.
 */
#include "platform/render/renderer.h"

#include <algorithm>

#include "platform/machine/bios_video.h"
#include "platform/machine/hercules.h"
#include "platform/machine/memory.h"
#include "platform/render/graphics_modes.h"
#include "platform/render/text_mode.h"

namespace platform::render {
namespace {

// Blink periods of the adapters: the cursor changes every 8 frames, blinking
// characters every 16 (at 60 frames a second).
constexpr uint64_t kCursorHalfPeriodMs = 133;
constexpr uint64_t kCharacterHalfPeriodMs = 267;

constexpr uint8_t kModeText80Grey = 0x02;

DisplayLayout TextLayout(DisplayMode mode) {
  DisplayLayout layout;
  layout.mode = mode;
  layout.columns = kTextColumns;
  layout.rows = kTextRows;
  layout.cell = TextCellOf(CurrentDisplayAdapter());
  layout.width = layout.columns * layout.cell.width;
  layout.height = layout.rows * layout.cell.height;
  layout.text_segment = BiosTextSegment();
  layout.monochrome = BiosCurrentVideoMode() == kModeMonoText;
  return layout;
}

DisplayLayout GraphicsLayout(DisplayMode mode, int width, int height) {
  DisplayLayout layout;
  layout.mode = mode;
  layout.width = width;
  layout.height = height;
  return layout;
}

}  // namespace

// Pixels lie row by row, three bytes each: x 2, y 1 at width 640 starts at byte (640 + 2) * 3 =
// 1926. Coordinates are not checked, so callers must stay inside the picture.
Rgb Picture::At(int x, int y) const {
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
  return Rgb{rgb[i], rgb[i + 1], rgb[i + 2]};
}

void Picture::Set(int x, int y, Rgb colour) {
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
  rgb[i] = colour.red;
  rgb[i + 1] = colour.green;
  rgb[i + 2] = colour.blue;
}

// On a Hercules adapter the registers come first: a display switched off is blank whatever the
// BIOS mode says, and graphics are recognised without asking the BIOS. Only Hercules text falls
// through to the mode switch. Blank layouts keep the text dimensions, so the picture still has a
// size.
DisplayLayout CurrentLayout() {
  if (CurrentDisplayAdapter() == DisplayAdapter::Hercules) {
    if ((hercules::State().mode_control & hercules::kModeDisplayOn) == 0) return TextLayout(DisplayMode::Blank);
    if (hercules::GraphicsShown()) {
      const HerculesGeometry geometry = CurrentHerculesGeometry();
      return GraphicsLayout(DisplayMode::Hercules, geometry.bytes_per_row * 8, geometry.height);
    }
  }
  switch (BiosCurrentVideoMode()) {
    case kModeText80Grey:
    case kModeColourText:
    case kModeMonoText: return TextLayout(DisplayMode::Text);
    case kModeCga320x200: return GraphicsLayout(DisplayMode::Cga4, 320, 200);
    case kModeEga640x350: return GraphicsLayout(DisplayMode::Planar, 640, 350);
    case kModeVga640x480: return GraphicsLayout(DisplayMode::Planar, 640, 480);
    case kModeOlivetti640x400: return GraphicsLayout(DisplayMode::Olivetti, 640, 400);
    default: return TextLayout(DisplayMode::Blank);
  }
}

CellColours ResolveAttribute(uint8_t attribute, bool monochrome, bool blink_visible) {
  CellColours colours;
  if (monochrome) {
    const int foreground = attribute & 0x07;
    const int background = (attribute >> 4) & 0x07;
    // Only the low three bits of each half are compared, so 70h and 78h both give inverse video.
    // This test must precede the next one, which would make them invisible.
    if (background == 0x07 && foreground == 0) {
      colours = CellColours{kBlack, kLightGrey, false};  // inverse video
    } else if (foreground == 0) {
      colours = CellColours{kBlack, kBlack, false};  // invisible
    } else {
      // Foreground 1 means underline rather than a colour: 01h is light grey underlined, 09h white
      // underlined.
      colours = CellColours{(attribute & 0x08) ? kWhite : kLightGrey, kBlack, foreground == 1};
    }
  } else {
    colours = CellColours{static_cast<uint8_t>(attribute & 0x0F), static_cast<uint8_t>((attribute >> 4) & 0x07), false};
  }
  // Bit 7 is the blink attribute and never part of the background. In the hidden phase the
  // character, with any underline, is painted in its background colour.
  if ((attribute & 0x80) != 0 && !blink_visible) colours.foreground = colours.background;
  return colours;
}

TextCursor CurrentTextCursor(const DisplayLayout& layout) {
  TextCursor cursor;
  if (layout.mode != DisplayMode::Text) return cursor;
  const CursorShape shape = BiosCursorShape();
  cursor.column = BiosCursorColumn();
  cursor.row = BiosCursorRow();
  cursor.first_line = shape.start_line;
  cursor.last_line = std::min<int>(shape.end_line, layout.cell.height - 1);
  cursor.visible = shape.Visible() && cursor.column < layout.columns && cursor.row < layout.rows &&
                   cursor.first_line <= cursor.last_line;
  return cursor;
}

BlinkPhase BlinkPhaseAt(uint64_t time_ms) {
  // Even half periods are the visible ones. At 300 ms the cursor is on (300 / 133 = 2) and
  // blinking characters are off (300 / 267 = 1).
  return BlinkPhase{(time_ms / kCursorHalfPeriodMs) % 2 == 0, (time_ms / kCharacterHalfPeriodMs) % 2 == 0};
}

void RenderDisplay(Picture& picture, BlinkPhase phase) {
  const DisplayLayout layout = CurrentLayout();
  picture.width = layout.width;
  picture.height = layout.height;
  // Must come before the mode renderers, because Set writes into the buffer without resizing it.
  // The zeros also make the whole picture black, which is all that a blank display needs.
  picture.rgb.assign(static_cast<size_t>(layout.width) * static_cast<size_t>(layout.height) * 3, 0);
  switch (layout.mode) {
    case DisplayMode::Text: RenderText(layout, phase, picture); break;
    case DisplayMode::Planar: RenderPlanar(picture); break;
    case DisplayMode::Cga4: RenderCga4(picture); break;
    case DisplayMode::Olivetti: RenderOlivetti(picture); break;
    case DisplayMode::Hercules: RenderHercules(picture); break;
    case DisplayMode::Blank: break;
  }
}

}  // namespace platform::render
