/*
 * Turns the picture on the screen into shapes measured in points, for the printer and for SVG.
 * RecordPicture runs the scene's drawing code with the primitives recording, PictureOnPaper fits
 * that record into a box, and AddItem translates the items one by one through a shared
 * PixelToPaper map. Printing and SVG differ in the box they pass and in what takes the shapes. The
 * scene must already be built and projected, because the drawing reads the current view.
 */
#include "view/picture_paper.h"

#include <algorithm>
#include <array>

#include "graphics/driver.h"
#include "graphics/graphics_text.h"
#include "platform/printer/svg_drawing.h"
#include "screen/text_screen.h"
#include "view/scene.h"
#include "view/scene_drawing.h"

namespace view {
namespace {

using graphics::DrawnItem;
using graphics::DrawnKind;
using platform::PaperColour;
using platform::PointPt;
using platform::PrintedShape;
using platform::ShapeKind;

// The sixteen colour numbers on paper: black stays black, white becomes
// black, light colours are darkened so that they stand out on white.
constexpr std::array<PaperColour, 16> kPaperColours = {{
    {255, 255, 255},  // 0: the background
    {0, 0, 170},
    {0, 130, 0},
    {0, 130, 150},
    {190, 0, 0},
    {150, 0, 150},
    {140, 80, 0},
    {80, 80, 80},
    {110, 110, 110},
    {40, 40, 230},
    {0, 150, 0},
    {0, 140, 165},
    {220, 30, 30},
    {190, 0, 190},
    {190, 130, 0},
    {0, 0, 0},  // 15: white on the screen
}};
// Planes become fills this opaque.
constexpr float kLightFill = 0.22F;
constexpr float kThickLinePixels = 3;
constexpr float kPrintedPictureWidthPt = 540;

// Pixel positions to points: the pixel's centre, or its corner with `corner`.
struct PixelToPaper {
  float scale_x = 1, scale_y = 1, left = 0, top = 0;
  int16_t first_row = 0;
  // A shift of 0 gives the pixel's upper left corner, 0.5 its centre and 1 its lower right corner.
  // Rows count from first_row, so the top of the picture band lands on the top of the box.
  PointPt At(int x, int y, float shift = 0.5F) const {
    return {left + (static_cast<float>(x) + shift) * scale_x,
            top + (static_cast<float>(y - first_row) + shift) * scale_y};
  }
};

int16_t BandRows() { return static_cast<int16_t>(PictureBottom - PictureTop + 1); }

// A pixel's height in widths of a pixel: the screen is 4:3.
float PixelAspect() {
  // At 640 by 480 the result is 0.75 * 640 / 480 = 1; at 640 by 350 it is about 1.37, a pixel
  // taller than wide.
  const graphics::DisplayGeometryRecord& g = graphics::DisplayGeometry;
  return 0.75F * static_cast<float>(g.MaxX + 1) / static_cast<float>(g.MaxY + 1);
}

// Fits the width first and shrinks both scales by one factor if the band is then too high, which
// keeps the proportions. With 640 by 480 pixels, 400 band rows and a box of 540 by 300, the height
// would be 337.5, so the scale falls from 0.84375 to 0.75 and 30 points stay free on either side.
PixelToPaper FitInto(print::PaperBox box) {
  const auto width = static_cast<float>(graphics::DisplayGeometry.MaxX + 1);
  float sx = box.width_pt / width;
  float sy = sx * PixelAspect();
  const float height = static_cast<float>(BandRows()) * sy;
  if (height > box.height_pt) {
    sx *= box.height_pt / height;
    sy *= box.height_pt / height;
  }
  return {sx, sy, box.left_pt + (box.width_pt - width * sx) / 2, box.top_pt, PictureTop};
}

PrintedShape Stroke(std::vector<PointPt> points, uint8_t colour, float width_pt) {
  return {ShapeKind::Line, std::move(points), PaperColourOf(colour), width_pt};
}

void AddItem(const DrawnItem& item, const PixelToPaper& map, std::vector<PrintedShape>& shapes) {
  const std::vector<graphics::PolygonPoint>& p = item.points;
  const float pixel = map.scale_x;
  switch (item.kind) {
    case DrawnKind::Pixel:
      shapes.push_back(Stroke({map.At(p[0].x, p[0].y), map.At(p[0].x, p[0].y)}, item.colour, pixel));
      break;
    case DrawnKind::ThickPoint:
      shapes.push_back(Stroke({map.At(p[0].x - 1, p[0].y), map.At(p[0].x + 1, p[0].y)}, item.colour, pixel));
      shapes.push_back(Stroke({map.At(p[0].x, p[0].y - 1), map.At(p[0].x, p[0].y + 1)}, item.colour, pixel));
      break;
    case DrawnKind::Line:
      shapes.push_back(Stroke({map.At(p[0].x, p[0].y), map.At(p[1].x, p[1].y)}, item.colour, pixel));
      break;
    case DrawnKind::ThickLine:
      shapes.push_back(Stroke({map.At(p[0].x, p[0].y), map.At(p[1].x, p[1].y)}, item.colour, kThickLinePixels * pixel));
      break;
    case DrawnKind::Rect: {
      if (item.colour == 0) break;  // the picture cleared: paper is white already
      // The corners may come in any order, and both belong to the rectangle: shifts of 0 and 1
      // make columns 10 to 12 three pixels wide.
      const int left = std::min(p[0].x, p[1].x), right = std::max(p[0].x, p[1].x);
      const int top = std::min(p[0].y, p[1].y), bottom = std::max(p[0].y, p[1].y);
      shapes.push_back(
          {ShapeKind::Fill,
           {map.At(left, top, 0), map.At(right, top, 1), map.At(right, bottom, 1), map.At(left, bottom, 0)},
           PaperColourOf(item.colour)});
      break;
    }
    case DrawnKind::Polygon: {
      std::vector<PointPt> corners;
      corners.reserve(p.size() + 1);
      for (const graphics::PolygonPoint& q : p) corners.push_back(map.At(q.x, q.y));
      // Arrow heads are solid in their line's colour; planes become light
      // fills, so that the lines behind them still show.
      const bool solid = item.pattern == graphics::kSolidPattern || item.pattern >= graphics::kPatternCount;
      const bool head = solid && item.with_outline && item.outline_colour == item.colour;
      if (item.pattern != 0 && item.colour != 0) {
        // The fill takes a copy of the corners, because the outline below adds a closing point and
        // then moves the list away.
        PrintedShape fill{ShapeKind::Fill, corners, PaperColourOf(item.colour)};
        fill.opacity = head ? 1 : kLightFill;
        shapes.push_back(std::move(fill));
      }
      if (item.with_outline) {
        corners.push_back(corners.front());
        shapes.push_back(Stroke(std::move(corners), item.outline_colour, pixel));
      }
      break;
    }
    case DrawnKind::Text: {
      // Text hangs from its upper left corner, hence the shift of 0, and each character is 8
      // pixels wide.
      PrintedShape text{ShapeKind::Text,
                        {map.At(p[0].x, p[0].y, 0)},
                        PaperColourOf(item.colour),
                        8 * map.scale_x,
                        static_cast<float>(item.glyph_height) * map.scale_y};
      text.text = item.text;
      shapes.push_back(std::move(text));
      break;
    }
  }
}

// The width and height of the picture at the printed width.
print::PaperBox SvgBox() {
  // The same scale and aspect as in FitInto, so the band fills this box without side margins,
  // apart from rounding.
  const float height = kPrintedPictureWidthPt / static_cast<float>(graphics::DisplayGeometry.MaxX + 1) * PixelAspect() *
                       static_cast<float>(BandRows());
  return {0, 0, kPrintedPictureWidthPt, height};
}

}  // namespace

// Colour 0 is white in either case; with two-colour graphics the other numbers print black,
// otherwise the low four bits choose the entry.
PaperColour PaperColourOf(uint8_t colour) {
  if (colour == 0) return kPaperColours[0];
  if (graphics::HasTwoColourGraphics()) return {0, 0, 0};
  return kPaperColours[colour & 15];
}

std::vector<PrintedShape> PictureOnPaper(const graphics::DrawingRecord& record, print::PaperBox box) {
  const PixelToPaper map = FitInto(box);
  std::vector<PrintedShape> shapes;
  if (record.clipped) {
    const graphics::ClipRectangle& c = record.clip;
    // The clip is cut down to the picture band and put first in the list, ahead of the shapes it
    // applies to.
    const int16_t top = std::max(c.y_min, PictureTop);
    const int16_t bottom = std::min(c.y_max, PictureBottom);
    shapes.push_back({ShapeKind::Clip, {map.At(c.x_min, top, 0), map.At(c.x_max, bottom, 1)}});
  }
  for (const DrawnItem& item : record.items) {
    // AddItem reads the first point unchecked, so items without points must be left out here.
    if (!item.points.empty()) AddItem(item, map, shapes);
  }
  return shapes;
}

graphics::DrawingRecord RecordPicture(uint8_t type) {
  graphics::BeginDrawingRecord();
  ClearPicture();
  DrawScene(type);
  graphics::DrawingRecord record = graphics::EndDrawingRecord();
  // The scale label stands in the picture band as text of the screen.
  const uint8_t glyph_height = graphics::DisplayGeometry.GlyphHeight;
  const auto top = static_cast<int16_t>(graphics::TextRowCentre(kScaleLabelRow) - glyph_height / 2);
  // WriteScaleLabel writes through the text screen and not through the recorded primitives, so the
  // label is added by hand, at the left edge and centred on its text row.
  record.items.push_back({DrawnKind::Text,
                          {{0, top}},
                          static_cast<uint8_t>(screen::CurrentAttribute & 15),
                          0,
                          0,
                          false,
                          ScaleLabelText(ViewState.ScaleUnit),
                          glyph_height});
  return record;
}

void PrintPictureOnPaper(uint8_t type) {
  // The result rows come from the text screen that ShowSpatialView saved before it entered
  // graphics mode.
  print::PrintPicture(PictureOnPaper(RecordPicture(type), print::PicturePageBox()), screen::SavedTextScreen);
}

std::string PictureAsSvg(uint8_t type) {
  const print::PaperBox box = SvgBox();
  return platform::DrawingAsSvg(PictureOnPaper(RecordPicture(type), box), box.width_pt, box.height_pt, "");
}

}  // namespace view
