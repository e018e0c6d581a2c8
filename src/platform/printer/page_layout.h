// The emulated printer's mechanics: interprets the byte stream of one print
// job as a needle printer (ESC/P commands) or an inkjet or laser printer (PCL
// commands) would, and places every printed character on A4 pages. Bytes are
// code page 437 characters; control codes a printer does not know are skipped.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class PrinterModel : uint8_t { Needle = 0, Laser = 1 };

// A4 in points (1/72 inch), and where the printable line starts.
constexpr float kPageWidthPt = 595.276F;
constexpr float kPageHeightPt = 841.89F;
constexpr float kLeftEdgePt = 18.0F;      // column 0 of every line
constexpr float kLineWidthPt = 576.0F;    // eight inches of carriage
constexpr float kTopEdgePt = 36.0F;       // the top of the first line
constexpr float kBottomEdgePt = 805.89F;  // no baseline below this

// One character on paper; positions from the page's top left corner.
struct PrintedGlyph {
  float x_pt = 0;  // left edge of its cell
  float baseline_pt = 0;
  float width_pt = 0;   // the cell's advance at the selected pitch
  float height_pt = 0;  // the face's size: smaller for raised characters
  bool bold = false;
  uint8_t character = 0;  // code page 437
};

// Whether glyph b follows glyph a in one piece of text: the same line, face
// and size, b starting where a ends.
bool SameRun(const PrintedGlyph& a, const PrintedGlyph& b);

// Vector graphics on a page, drawn under its text: lines, filled polygons,
// text at any place, and a clip rectangle for the shapes after it.
enum class ShapeKind : uint8_t { Line, Fill, Text, Clip };

struct PointPt {
  float x_pt = 0, y_pt = 0;
  friend bool operator==(const PointPt&, const PointPt&) = default;
};

struct PaperColour {
  uint8_t red = 0, green = 0, blue = 0;
  friend bool operator==(const PaperColour&, const PaperColour&) = default;
};

struct PrintedShape {
  ShapeKind kind = ShapeKind::Line;
  // Line: the points joined in order; Fill: the corners; Text: the top left
  // corner of its first cell; Clip: two opposite corners.
  std::vector<PointPt> points;
  PaperColour colour{};
  float width_pt = 0;   // Line: the stroke; Text: one character cell
  float height_pt = 0;  // Text: one character cell
  float opacity = 1;    // Fill: light fills let what lies under them show
  std::string text{};   // Text: code page 437
};

struct PrintedPage {
  std::vector<PrintedGlyph> glyphs;
  std::vector<PrintedShape> shapes;
};

// Every page the job puts out: one per form feed, and the last one when
// something is printed on it.
std::vector<PrintedPage> LayOutPrintJob(std::string_view bytes, PrinterModel model);

}  // namespace platform
