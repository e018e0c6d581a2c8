/*
 * Builds an SVG document as one string, with a view box that makes one unit a point. DrawingAsSvg
 * writes the header and the white paper, then the shapes in their given order, so later ones cover
 * earlier ones. ShapeElement turns lines, fills and text into elements, while the loop itself
 * handles clips, because a clip opens a group around the shapes after it.
 */
#include "platform/printer/svg_drawing.h"

#include <array>
#include <cstdio>

#include "platform/cp437.h"

namespace platform {
namespace {

// Rounds to two decimals: 595.276 becomes 595.28.
std::string Number(float value) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.2f", static_cast<double>(value));
  return text.data();
}

// Seven characters and the terminator just fill the array; red 170, green 85, blue 0 gives
// #aa5500.
std::string Colour(PaperColour c) {
  std::array<char, 8> text{};
  std::snprintf(text.data(), text.size(), "#%02x%02x%02x", c.red, c.green, c.blue);
  return text.data();
}

std::string Points(const std::vector<PointPt>& points) {
  std::string text;
  // The text is empty only before the first point, so blanks stand just between pairs, as in
  // 1.00,2.00 3.00,4.00.
  for (const PointPt& p : points) text += (text.empty() ? "" : " ") + Number(p.x_pt) + "," + Number(p.y_pt);
  return text;
}

// UTF-8 with the characters that XML reserves escaped.
std::string XmlText(std::string_view utf8) {
  // One pass over the input, so the ampersands of the replacements are not escaped again. Bytes of
  // multi-byte UTF-8 characters are all above 127 and never match a case.
  std::string text;
  for (const char c : utf8) {
    switch (c) {
      case '&': text += "&amp;"; break;
      case '<': text += "&lt;"; break;
      case '>': text += "&gt;"; break;
      case '"': text += "&quot;"; break;
      default: text += c;
    }
  }
  return text;
}

std::string ShapeElement(const PrintedShape& shape) {
  switch (shape.kind) {
    case ShapeKind::Line:
      return "<polyline points=\"" + Points(shape.points) + "\" fill=\"none\" stroke=\"" + Colour(shape.colour) +
             "\" stroke-width=\"" + Number(shape.width_pt) +
             "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
    case ShapeKind::Fill:
      return "<polygon points=\"" + Points(shape.points) + "\" fill=\"" + Colour(shape.colour) + "\" fill-opacity=\"" +
             Number(shape.opacity) + "\"/>\n";
    case ShapeKind::Text: {
      if (shape.points.empty()) return {};
      // Counted before the conversion to UTF-8, while one byte is still one character: five
      // characters of 7.2 points take 36. The viewer fits the text to this length even in another
      // font.
      const auto length = static_cast<float>(shape.text.size()) * shape.width_pt;
      return "<text x=\"" + Number(shape.points[0].x_pt) + "\" y=\"" +
             Number(shape.points[0].y_pt + 0.8F * shape.height_pt) + "\" font-family=\"DejaVu Sans Mono, monospace\"" +
             " font-size=\"" + Number(shape.height_pt) + "\" textLength=\"" + Number(length) +
             "\" lengthAdjust=\"spacingAndGlyphs\" fill=\"" + Colour(shape.colour) + "\">" +
             XmlText(Cp437ToUtf8(shape.text)) + "</text>\n";
    }
    case ShapeKind::Clip: break;
  }
  return {};
}

}  // namespace

std::string DrawingAsSvg(const std::vector<PrintedShape>& shapes, float width_pt, float height_pt,
                         const std::string& title) {
  const std::string width = Number(width_pt);
  const std::string height = Number(height_pt);
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                    width + "pt\" height=\"" + height + "pt\" viewBox=\"0 0 " + width + " " + height + "\">\n";
  if (!title.empty()) svg += "<title>" + XmlText(title) + "</title>\n";
  svg += "<rect width=\"" + width + "\" height=\"" + height + "\" fill=\"#ffffff\"/>\n";
  // Numbers the clip ids and also tells whether a group is open.
  int clips = 0;
  for (const PrintedShape& shape : shapes) {
    // A clip without two corners adds nothing here and leaves the clip before it in force.
    if (shape.kind != ShapeKind::Clip || shape.points.size() < 2) {
      svg += ShapeElement(shape);
      continue;
    }
    // What follows a clip is drawn inside it.
    if (clips > 0) svg += "</g>\n";
    // The previous group is already closed, so clips replace each other; nested groups would
    // intersect them.
    const std::string id = "clip" + std::to_string(++clips);
    const PointPt a = shape.points[0], b = shape.points[1];
    svg += "<clipPath id=\"" + id + "\"><rect x=\"" + Number(a.x_pt);
    svg += "\" y=\"" + Number(a.y_pt) + "\" width=\"" + Number(b.x_pt - a.x_pt);
    svg += "\" height=\"" + Number(b.y_pt - a.y_pt) + "\"/></clipPath>\n";
    svg += "<g clip-path=\"url(#" + id + ")\">\n";
  }
  // At most one group is open at the end, that of the last clip.
  if (clips > 0) svg += "</g>\n";
  return svg + "</svg>\n";
}

}  // namespace platform
