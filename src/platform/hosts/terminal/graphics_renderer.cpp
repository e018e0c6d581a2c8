#include "platform/hosts/terminal/graphics_renderer.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace platform::terminal {
namespace {

constexpr std::string_view kUpperHalfBlock = "\u2580";
constexpr int kAspectWidth = 4;
constexpr int kAspectHeight = 3;

bool IsBlack(render::Rgb c) { return c.red == 0 && c.green == 0 && c.blue == 0; }

// The colour of the area [x0, x1) x [y0, y1): the most frequent non-black one.
render::Rgb AreaColour(const render::Picture& picture, int x0, int x1, int y0, int y1) {
  struct Count {
    render::Rgb colour;
    int n;
  };
  std::array<Count, 16> counts{};
  int used = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const render::Rgb c = picture.At(x, y);
      if (IsBlack(c)) continue;
      int i = 0;
      while (i < used && !(counts[static_cast<size_t>(i)].colour == c)) ++i;
      if (i == used) {
        if (used == static_cast<int>(counts.size())) continue;
        counts[static_cast<size_t>(used++)] = Count{c, 0};
      }
      ++counts[static_cast<size_t>(i)].n;
    }
  }
  render::Rgb best{};
  int best_n = 0;
  for (int i = 0; i < used; ++i) {
    if (counts[static_cast<size_t>(i)].n > best_n) {
      best = counts[static_cast<size_t>(i)].colour;
      best_n = counts[static_cast<size_t>(i)].n;
    }
  }
  return best;
}

uint8_t CubeLevel(uint8_t value) {
  constexpr std::array<int, 6> kLevels = {0, 95, 135, 175, 215, 255};
  int best = 0;
  for (int i = 1; i < 6; ++i) {
    if (std::abs(kLevels[static_cast<size_t>(i)] - value) < std::abs(kLevels[static_cast<size_t>(best)] - value)) best = i;
  }
  return static_cast<uint8_t>(best);
}

std::string Colour(bool foreground, render::Rgb c, ColourDepth depth) {
  const std::string layer = foreground ? "38" : "48";
  if (depth == ColourDepth::TrueColour) {
    return "\x1b[" + layer + ";2;" + std::to_string(c.red) + ";" + std::to_string(c.green) + ";" +
           std::to_string(c.blue) + "m";
  }
  return "\x1b[" + layer + ";5;" + std::to_string(Palette256Index(c)) + "m";
}

std::string MoveTo(int column, int row) {
  return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

}  // namespace

ColourDepth ColourDepthFromEnvironment(const char* colorterm) {
  const std::string_view value = colorterm == nullptr ? "" : colorterm;
  return value == "truecolor" || value == "24bit" ? ColourDepth::TrueColour : ColourDepth::Palette256;
}

uint8_t Palette256Index(render::Rgb c) {
  const int grey_distance = std::max({std::abs(c.red - c.green), std::abs(c.green - c.blue), std::abs(c.red - c.blue)});
  if (grey_distance < 8 && c.red > 4 && c.red < 247) {
    return static_cast<uint8_t>(232 + std::clamp((c.red - 3) / 10, 0, 23));  // levels 8, 18 ... 238
  }
  return static_cast<uint8_t>(16 + 36 * CubeLevel(c.red) + 6 * CubeLevel(c.green) + CubeLevel(c.blue));
}

HalfBlockFrame ScalePicture(const render::Picture& picture, int terminal_columns, int terminal_rows) {
  HalfBlockFrame frame;
  if (picture.width <= 0 || picture.height <= 0 || terminal_columns <= 0 || terminal_rows <= 0) return frame;
  // Half-block pixels are about square: fit a 4:3 area of them.
  int width = terminal_columns;
  int height = width * kAspectHeight / kAspectWidth;
  if (height > terminal_rows * 2) {
    height = terminal_rows * 2;
    width = height * kAspectWidth / kAspectHeight;
  }
  height -= height % 2;
  frame.columns = width;
  frame.rows = height / 2;
  frame.left = (terminal_columns - frame.columns) / 2;
  frame.top = (terminal_rows - frame.rows) / 2;
  frame.cells.resize(static_cast<size_t>(frame.columns * frame.rows));
  auto span = [](int i, int n, int size) { return std::pair{i * size / n, std::max(i * size / n + 1, (i + 1) * size / n)}; };
  for (int row = 0; row < frame.rows; ++row) {
    const auto [uy0, uy1] = span(2 * row, height, picture.height);
    const auto [ly0, ly1] = span(2 * row + 1, height, picture.height);
    for (int column = 0; column < frame.columns; ++column) {
      const auto [x0, x1] = span(column, width, picture.width);
      frame.cells[static_cast<size_t>(row * frame.columns + column)] =
          HalfBlockCell{AreaColour(picture, x0, x1, uy0, uy1), AreaColour(picture, x0, x1, ly0, ly1)};
    }
  }
  return frame;
}

HalfBlockFrame BuildingFrame(const HalfBlockFrame& next, const HalfBlockFrame& shown) {
  const bool same_shape = shown.columns == next.columns && shown.rows == next.rows && shown.left == next.left &&
                          shown.top == next.top;
  if (!same_shape) return next;
  HalfBlockFrame kept = next;
  for (size_t i = 0; i < kept.cells.size(); ++i) {
    if (!IsBlack(shown.cells[i].upper)) kept.cells[i].upper = shown.cells[i].upper;
    if (!IsBlack(shown.cells[i].lower)) kept.cells[i].lower = shown.cells[i].lower;
  }
  return kept;
}

// Cells are written with the least SGR: a colour is sent only when it differs
// from the pen's, and a cell of one colour is a blank on that background.
std::string RenderHalfBlocks(const HalfBlockFrame& next, const HalfBlockFrame* shown, ColourDepth depth) {
  const bool same_shape = shown != nullptr && shown->columns == next.columns && shown->rows == next.rows &&
                          shown->left == next.left && shown->top == next.top;
  std::string out = same_shape ? "" : "\x1b[0m\x1b[2J";
  std::string pen_upper, pen_lower;  // the SGR codes in force, empty: unknown
  for (int row = 0; row < next.rows; ++row) {
    int at = -1;  // the column the terminal cursor stands on, -1 unknown
    for (int column = 0; column < next.columns; ++column) {
      const size_t i = static_cast<size_t>(row * next.columns + column);
      const HalfBlockCell& cell = next.cells[i];
      if (same_shape && shown->cells[i] == cell) continue;
      if (at != column) out += MoveTo(next.left + column, next.top + row);
      const std::string upper = Colour(true, cell.upper, depth);
      const std::string lower = Colour(false, cell.lower, depth);
      const bool solid = Colour(false, cell.upper, depth) == lower;
      if (lower != pen_lower) out += lower;
      pen_lower = lower;
      if (!solid && upper != pen_upper) {
        out += upper;
        pen_upper = upper;
      }
      out += solid ? std::string_view(" ") : kUpperHalfBlock;
      at = column + 1;
    }
  }
  if (!out.empty()) out += "\x1b[0m";
  return out;
}

}  // namespace platform::terminal
