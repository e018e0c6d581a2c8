// The spatial picture on paper and in vector files: the scene drawn once
// more with the primitives recording instead of drawing, the record turned
// into shapes in points with the screen's projection, colours made for white
// paper, hatched planes as light fills.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/drawing_record.h"
#include "platform/printer/page_layout.h"
#include "print/printing.h"

namespace view {

// The colour a colour number is drawn in on white paper.
platform::PaperColour PaperColourOf(uint8_t colour);
// The picture band of `record` fitted into `box` with the screen's
// proportions (centred across it, from its top).
std::vector<platform::PrintedShape> PictureOnPaper(const graphics::DrawingRecord& record, print::PaperBox box);
// What the scene of `type` draws in the picture band, recorded.
graphics::DrawingRecord RecordPicture(uint8_t type);
// P in the view: asks for a heading and prints the picture with the result rows.
void PrintPictureOnPaper(uint8_t type);
// The picture as an SVG document, as wide as a printed picture.
std::string PictureAsSvg(uint8_t type);

}  // namespace view
