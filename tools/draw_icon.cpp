// Draws the program's icon: axes in space, a plane and a line piercing it in
// a point, in the program's VGA colours. One list of shapes on a 256-unit
// square gives both the scalable SVG and the PNGs of the icon theme.
//
// Usage: draw_icon svg FILE
//        draw_icon png SIZE FILE
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Shapes are laid out in these units with y growing downwards, as in SVG, so a larger y is lower
// in the icon. WriteSvg repeats 256 as literal text in its header, so the two must change
// together.
constexpr double kCanvas = 256;
constexpr int kSubsamples = 4;  // per pixel and direction

struct Point {
  double x = 0;
  double y = 0;
};

struct Colour {
  unsigned char r = 0, g = 0, b = 0;
};

enum class ShapeKind { kPolygon, kCircle };

// Both writers read the same record. A polygon closes itself from the last corner to the first and
// leaves radius at 0; a circle needs exactly its centre in points[0].
struct Shape {
  ShapeKind kind = ShapeKind::kPolygon;
  std::vector<Point> points;  // the polygon's corners; a circle's centre
  double radius = 0;
  Colour colour;
  double opacity = 1;
};

constexpr Colour kBlue{0x00, 0x00, 0xAA};
constexpr Colour kWhite{0xFF, 0xFF, 0xFF};
constexpr Colour kCyan{0x55, 0xFF, 0xFF};
constexpr Colour kYellow{0xFF, 0xFF, 0x55};
constexpr Colour kRed{0xFF, 0x55, 0x55};

// Strings four quarter arcs together clockwise on screen; the straight sides are simply the joins
// between one arc's end and the next one's start, so the order of the centres matters.
Shape RoundedSquare(double from, double to, double radius, Colour colour) {
  Shape shape{ShapeKind::kPolygon, {}, 0, colour, 1};
  const std::array<Point, 4> centres = {Point{to - radius, from + radius}, Point{to - radius, to - radius},
                                        Point{from + radius, to - radius}, Point{from + radius, from + radius}};
  constexpr int kSteps = 8;
  for (int corner = 0; corner < 4; ++corner) {
    for (int step = 0; step <= kSteps; ++step) {
      // Corner 0 sweeps from -90 to 0 degrees about the top right centre. For the square 8 to 248
      // with radius 36, that centre is (212, 44) and the arc runs from (212, 8) to (248, 44).
      const double angle = (corner - 1 + static_cast<double>(step) / kSteps) * M_PI / 2;
      shape.points.push_back(
          {centres[corner].x + radius * std::cos(angle), centres[corner].y + radius * std::sin(angle)});
    }
  }
  return shape;
}

// Makes a rectangle by moving both ends half the width along the unit normal, so the ends are cut
// flat at a and b. The two points must differ, since the length is a divisor.
Shape Stroke(Point a, Point b, double width, Colour colour) {
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  const double nx = -(b.y - a.y) / length * width / 2;
  const double ny = (b.x - a.x) / length * width / 2;
  return Shape{ShapeKind::kPolygon,
               {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}},
               0,
               colour,
               1};
}

// An axis from `from` to `tip`, its arrowhead ending at the tip.
void Axis(std::vector<Shape>& shapes, Point from, Point tip) {
  constexpr double kHead = 26;
  const double length = std::hypot(tip.x - from.x, tip.y - from.y);
  const double ux = (tip.x - from.x) / length, uy = (tip.y - from.y) / length;
  // The shaft stops at the back of the arrowhead, or its blunt end would show beside the tip. For
  // the tip (228, 168) and a horizontal axis, the base is (202, 168).
  const Point base{tip.x - ux * kHead, tip.y - uy * kHead};
  shapes.push_back(Stroke(from, base, 8, kWhite));
  shapes.push_back(Shape{
      ShapeKind::kPolygon,
      {tip, {base.x - uy * kHead / 2, base.y + ux * kHead / 2}, {base.x + uy * kHead / 2, base.y - ux * kHead / 2}},
      0,
      kWhite,
      1});
}

// List order is painting order, later shapes on top. The translucent plane therefore follows the
// axes, which show through it, and the piercing line and its point come last to stay fully
// visible.
std::vector<Shape> IconShapes() {
  std::vector<Shape> shapes;
  shapes.push_back(RoundedSquare(8, 248, 36, kBlue));
  const Point origin{96, 168};
  Axis(shapes, origin, {228, 168});
  Axis(shapes, origin, {96, 30});
  Axis(shapes, origin, {36, 222});
  shapes.push_back(Shape{ShapeKind::kPolygon, {{44, 178}, {150, 214}, {222, 138}, {116, 102}}, 0, kCyan, 0.55});
  shapes.push_back(Stroke({60, 48}, {204, 224}, 12, kYellow));
  shapes.push_back(Shape{ShapeKind::kCircle, {{134, 144}}, 15, kRed, 1});
  return shapes;
}

// Polygons use the even-odd rule: a ray towards larger x flips the answer at each edge it crosses.
bool Covers(const Shape& shape, Point p) {
  if (shape.kind == ShapeKind::kCircle) {
    return std::hypot(p.x - shape.points[0].x, p.y - shape.points[0].y) <= shape.radius;
  }
  bool inside = false;
  const size_t n = shape.points.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Point a = shape.points[i], b = shape.points[j];
    // Comparing with > on both ends counts a corner shared by two edges consistently, and skips
    // horizontal edges, so the division never has a zero divisor.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// Straight-alpha RGBA pixels, each the mean of its subsamples.
std::vector<unsigned char> Rasterize(const std::vector<Shape>& shapes, int size) {
  std::vector<unsigned char> rgba(static_cast<size_t>(size) * size * 4);
  const double scale = kCanvas / size;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      std::array<double, 4> sum{};  // premultiplied r, g, b and alpha
      for (int sy = 0; sy < kSubsamples; ++sy) {
        for (int sx = 0; sx < kSubsamples; ++sx) {
          // Samples sit at the centres of a 4 by 4 grid within the pixel. At size 64 the scale is
          // 4, so the first sample of the image is at (0.5, 0.5) on the canvas.
          const Point p{(x + (sx + 0.5) / kSubsamples) * scale, (y + (sy + 0.5) / kSubsamples) * scale};
          std::array<double, 4> sample{};
          for (const Shape& shape : shapes) {
            if (!Covers(shape, p)) continue;
            const double a = shape.opacity;
            // Lays the shape over what is already there, in premultiplied form. The cyan plane at
            // 0.55 over opaque blue gives 0.18, 0.55, 0.85 with alpha 1, stored as 47, 140, 217.
            sample = {shape.colour.r / 255.0 * a + sample[0] * (1 - a),
                      shape.colour.g / 255.0 * a + sample[1] * (1 - a),
                      shape.colour.b / 255.0 * a + sample[2] * (1 - a), a + sample[3] * (1 - a)};
          }
          for (int c = 0; c < 4; ++c) sum[c] += sample[c];
        }
      }
      const double alpha = sum[3] / (kSubsamples * kSubsamples);
      unsigned char* out = &rgba[(static_cast<size_t>(y) * size + x) * 4];
      for (int c = 0; c < 3; ++c) {
        // Dividing by the summed alpha undoes the premultiplication, so edge pixels keep their
        // full colour instead of darkening. With 8 of 16 samples in blue, the blue byte stays 170
        // and alpha becomes 128. Empty pixels skip the division by zero, and min absorbs rounding
        // just above 1.
        out[c] = alpha > 0 ? static_cast<unsigned char>(std::lround(std::min(1.0, sum[c] / sum[3]) * 255)) : 0;
      }
      out[3] = static_cast<unsigned char>(std::lround(alpha * 255));
    }
  }
  return rgba;
}

bool WritePng(const std::string& path, int size) {
  const std::vector<unsigned char> rgba = Rasterize(IconShapes(), size);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size);
  image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGBA;
  // The zero row stride tells libpng that rows are tightly packed, which matches Rasterize's
  // layout; the result is zero on failure.
  const int written = png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr);
  png_image_free(&image);
  return written != 0;
}

std::string Hex(Colour c) {
  // Exactly fits the hash sign, six digits and the terminating null.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// Emits the elements in list order, which SVG also paints first to last, so the overlaps match
// those of the PNG.
bool WriteSvg(const std::string& path) {
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n";
  for (const Shape& shape : IconShapes()) {
    std::string paint = "fill=\"" + Hex(shape.colour) + "\"";
    if (shape.opacity < 1) paint += " fill-opacity=\"" + Number(shape.opacity) + "\"";
    if (shape.kind == ShapeKind::kCircle) {
      svg += "  <circle cx=\"" + Number(shape.points[0].x) + "\" cy=\"" + Number(shape.points[0].y) + "\" r=\"" +
             Number(shape.radius) + "\" " + paint + "/>\n";
      continue;
    }
    svg += "  <polygon points=\"";
    for (const Point& p : shape.points) svg += Number(p.x) + "," + Number(p.y) + " ";
    // Turns the space after the last pair into the closing quote, which relies on the polygon
    // having at least one point.
    svg.back() = '"';
    svg += " " + paint + "/>\n";
  }
  svg += "</svg>\n";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(svg.data(), 1, svg.size(), file) == svg.size();
  // Closing comes first in the condition so that it happens even after a short write; buffered
  // data may fail to reach the disk only at this moment.
  return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  bool done = false;
  if (args.size() == 2 && args[0] == "svg") {
    done = WriteSvg(args[1]);
  } else if (args.size() == 3 && args[0] == "png") {
    const int size = std::atoi(args[1].c_str());
    // Text that is not a number becomes 0 in atoi and is refused here before any file is opened;
    // it then ends with the same message and exit code 1 as a failed write.
    done = size > 0 && size <= 1024 && WritePng(args[2], size);
  } else {
    std::fputs("usage: draw_icon svg FILE | draw_icon png SIZE FILE\n", stderr);
    return 2;
  }
  if (!done) std::fprintf(stderr, "draw_icon: cannot write %s\n", args.back().c_str());
  return done ? 0 : 1;
}
