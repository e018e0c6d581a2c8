// The emulated printer's mechanics: interprets the byte stream of one print
// job as a needle printer (ESC/P commands) or an inkjet or laser printer (PCL
// commands) would, and places every printed character on A4 pages. Bytes are
// code page 437 characters; control codes a printer does not know are skipped.
#pragma once
#include <cstdint>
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

struct PrintedPage {
  std::vector<PrintedGlyph> glyphs;
};

// Every page the job puts out: one per form feed, and the last one when
// something is printed on it.
std::vector<PrintedPage> LayOutPrintJob(std::string_view bytes, PrinterModel model);

}  // namespace platform
