/*
 * Turns a picture into a grid of two-colour terminal cells and then into the bytes that draw it.
 * ScalePicture builds the frame, PlaceGraphicsText overwrites cells with real characters,
 * BuildingFrame can hold back passing colours, and RenderHalfBlocks writes the cells that differ
 * from the frame on show. Text has to be placed before frames are merged or compared, because both
 * steps look at a cell's character as well as its colours. Cells of two frames are matched by
 * index, which is meaningful only when SameShape holds.
 */
#include "platform/hosts/terminal/graphics_renderer.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>

#include "platform/cp437.h"
#include "platform/hosts/terminal/escape_sequences.h"

namespace platform::terminal {
namespace {

constexpr std::string_view kUpperHalfBlock = "\u2580";
constexpr int kAspectWidth = 4;
constexpr int kAspectHeight = 3;

// The index of cell (column, row) in a frame's cells.
size_t CellIndex(const HalfBlockFrame& frame, int row, int column) {
  return static_cast<size_t>(row) * static_cast<size_t>(frame.columns) + static_cast<size_t>(column);
}

// True when both frames cover the same cells of the terminal.
bool SameShape(const HalfBlockFrame& a, const HalfBlockFrame& b) {
  return a.columns == b.columns && a.rows == b.rows && a.left == b.left && a.top == b.top;
}

bool IsBlack(render::Rgb c) { return c.red == 0 && c.green == 0 && c.blue == 0; }

// The colour of the area [x0, x1) x [y0, y1): the most frequent non-black one.
render::Rgb AreaColour(const render::Picture& picture, int x0, int x1, int y0, int y1) {
  struct Count {
    render::Rgb colour;
    int n;
  };
  // Room for 16 different colours; once all are taken, pixels of a further colour are not counted.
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
  // Stays black when the area has no lit pixel. The strict comparison below gives a tie to the
  // colour met first, reading row by row from the top left.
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

// Returns the position of the nearest level (0-5), not the level itself: 100 is 5 away from 95 and
// 35 away from 135, so it gives 1. A tie keeps the lower level.
uint8_t CubeLevel(uint8_t value) {
  constexpr std::array<int, 6> kLevels = {0, 95, 135, 175, 215, 255};
  int best = 0;
  for (int i = 1; i < 6; ++i) {
    if (std::abs(kLevels[static_cast<size_t>(i)] - value) < std::abs(kLevels[static_cast<size_t>(best)] - value))
      best = i;
  }
  return static_cast<uint8_t>(best);
}

std::string Colour(bool foreground, render::Rgb c, ColourDepth depth) {
  const std::string layer = foreground ? "38" : "48";
  if (depth == ColourDepth::TrueColour) {
    return "\x1b[" + layer + ";2;" + std::to_string(c.red) + ";" + std::to_string(c.green) + ";" +
           std::to_string(c.blue) + "m";
  }
  if (depth == ColourDepth::Palette16) {
    const int pc = Palette16Index(c);
    // Bright colours (bit 8) lie 60 above the plain codes. Foreground 12 has base 30 + 60 = 90 and
    // colour bits 4, which kAnsiColour turns into 1, giving code 91.
    const int base = (foreground ? 30 : 40) + ((pc & 8) != 0 ? 60 : 0);
    return "\x1b[" + std::to_string(base + kAnsiColour[static_cast<size_t>(pc & 7)]) + "m";
  }
  return "\x1b[" + layer + ";5;" + std::to_string(Palette256Index(c)) + "m";
}

}  // namespace

ColourDepth ColourDepthFromEnvironment(const char* colorterm) {
  const std::string_view value = colorterm == nullptr ? "" : colorterm;
  return value == "truecolor" || value == "24bit" ? ColourDepth::TrueColour : ColourDepth::Palette256;
}

uint8_t Palette256Index(render::Rgb c) {
  const int grey_distance = std::max({std::abs(c.red - c.green), std::abs(c.green - c.blue), std::abs(c.red - c.blue)});
  // Channels less than 8 apart count as grey and use the finer ramp: 128 gives 232 + 125 / 10 =
  // 244. Red values up to 4 or from 247 on go to the cube, which has true black and white at its
  // corners.
  if (grey_distance < 8 && c.red > 4 && c.red < 247) {
    return static_cast<uint8_t>(232 + std::clamp((c.red - 3) / 10, 0, 23));  // levels 8, 18 ... 238
  }
  return static_cast<uint8_t>(16 + 36 * CubeLevel(c.red) + 6 * CubeLevel(c.green) + CubeLevel(c.blue));
}

uint8_t Palette16Index(render::Rgb c) {
  size_t best = 0;
  int best_distance = 0;
  for (size_t i = 0; i < render::kColours.size(); ++i) {
    const render::Rgb& p = render::kColours[i];
    const int distance = (p.red - c.red) * (p.red - c.red) + (p.green - c.green) * (p.green - c.green) +
                         (p.blue - c.blue) * (p.blue - c.blue);
    // The first entry is taken unconditionally because best_distance has no meaningful value yet;
    // equal distances keep the lower number.
    if (i == 0 || distance < best_distance) {
      best = i;
      best_distance = distance;
    }
  }
  return static_cast<uint8_t>(best);
}

void MakeMonochrome(render::Picture& picture) {
  for (size_t i = 0; i + 2 < picture.rgb.size(); i += 3) {
    const bool lit = picture.rgb[i] != 0 || picture.rgb[i + 1] != 0 || picture.rgb[i + 2] != 0;
    picture.rgb[i] = picture.rgb[i + 1] = picture.rgb[i + 2] = lit ? 255 : 0;
  }
}

HalfBlockFrame ScalePicture(const render::Picture& picture, int terminal_columns, int terminal_rows) {
  HalfBlockFrame frame;
  if (picture.width <= 0 || picture.height <= 0 || terminal_columns <= 0 || terminal_rows <= 0) return frame;
  // Half-block pixels are about square: fit a 4:3 area of them.
  int width = terminal_columns;
  // Heights here count half cells, two to a terminal row. An 80 x 25 terminal first gives 80 x 60,
  // which exceeds 50, so the result is 66 x 50: 66 columns by 25 rows, with 7 columns left free on
  // the left.
  int height = width * kAspectHeight / kAspectWidth;
  if (height > terminal_rows * 2) {
    height = terminal_rows * 2;
    width = height * kAspectWidth / kAspectHeight;
  }
  // An odd height would leave the last cell without a lower half.
  height -= height % 2;
  frame.columns = width;
  frame.rows = height / 2;
  frame.left = (terminal_columns - frame.columns) / 2;
  frame.top = (terminal_rows - frame.rows) / 2;
  frame.cells.resize(static_cast<size_t>(frame.columns) * static_cast<size_t>(frame.rows));
  // Part i of n equal parts of the picture, at least one pixel long even when the picture has
  // fewer pixels than parts: 2 pixels in 3 parts give [0,1), [0,1) and [1,2).
  auto span = [](int i, int n, int size) {
    return std::pair{i * size / n, std::max(i * size / n + 1, (i + 1) * size / n)};
  };
  for (int row = 0; row < frame.rows; ++row) {
    const auto [uy0, uy1] = span(2 * row, height, picture.height);
    const auto [ly0, ly1] = span(2 * row + 1, height, picture.height);
    for (int column = 0; column < frame.columns; ++column) {
      const auto [x0, x1] = span(column, width, picture.width);
      frame.cells[CellIndex(frame, row, column)] =
          HalfBlockCell{AreaColour(picture, x0, x1, uy0, uy1), AreaColour(picture, x0, x1, ly0, ly1)};
    }
  }
  return frame;
}

HalfBlockFrame BuildingFrame(const HalfBlockFrame& next, const HalfBlockFrame& shown) {
  if (!SameShape(next, shown)) return next;
  HalfBlockFrame kept = next;
  for (size_t i = 0; i < kept.cells.size(); ++i) {
    // In a character cell the two colours are ink and paper, not picture halves, so nothing is
    // carried over into or out of one.
    if (next.cells[i].character != 0 || shown.cells[i].character != 0) continue;
    if (!IsBlack(shown.cells[i].upper)) kept.cells[i].upper = shown.cells[i].upper;
    if (!IsBlack(shown.cells[i].lower)) kept.cells[i].lower = shown.cells[i].lower;
  }
  return kept;
}

namespace {

struct CellSpan {
  int first = 0;
  int last = 0;
};

// The frame's cells under [from, from + size) of `pixels`.
CellSpan CellsUnder(int from, int size, int pixels, int cells) {
  // Both ends are inclusive, hence the - 1, and clamped so that a character reaching past the
  // picture still maps to existing cells. With 640 pixels on 66 columns, x 8 and width 8 cover
  // cells 0 to 1.
  return CellSpan{std::clamp(from * cells / pixels, 0, cells - 1),
                  std::clamp((from + size - 1) * cells / pixels, 0, cells - 1)};
}

// Code page 437's box-drawing characters, and the horizontal lines among them.
bool IsBoxCharacter(uint8_t c) { return c >= 0xB3 && c <= 0xDA; }
bool IsHorizontalLine(uint8_t c) { return c == 0xC4 || c == 0xCD; }

HalfBlockCell& CellAt(HalfBlockFrame& frame, int column, int row) { return frame.cells[CellIndex(frame, row, column)]; }

// The characters of one run in the cells of `row`.
void PlaceRun(HalfBlockFrame& frame, const std::vector<render::ShownCharacter>& run, int row, int width) {
  // The run must not be empty; PlaceGraphicsText checks that before each call.
  const render::ShownCharacter& last = run.back();
  const CellSpan span{CellsUnder(run.front().x, 1, width, frame.columns).first,
                      CellsUnder(last.x, last.width, width, frame.columns).last};
  const int count = static_cast<int>(run.size());
  int start = span.first;
  // Ten characters over pixels 80-159 of 640 cover only cells 8-16 of 66, so they start at (8 + 16
  // + 1 - 10) / 2 = 7. A run longer than the whole frame starts at column 0 and loses its end in
  // the loop below.
  if (count > span.last - span.first + 1)
    start = std::clamp((span.first + span.last + 1 - count) / 2, 0, std::max(frame.columns - count, 0));
  auto cell_of = [](const render::ShownCharacter& c) {
    // Character 0 would mark the cell as a half block, so it becomes a blank.
    return HalfBlockCell{c.foreground, c.background, c.character == 0 ? uint8_t{' '} : c.character};
  };
  for (int i = 0; i < count && start + i < frame.columns; ++i)
    CellAt(frame, start + i, row) = cell_of(run[static_cast<size_t>(i)]);
  // A window's right border stays at its place, its top and bottom lines reach it.
  const int end = start + count - 1;
  if (count < 2 || end >= span.last || !IsBoxCharacter(last.character)) return;
  const render::ShownCharacter& before = run[run.size() - 2];
  // Starts on the cell where the border was just written, so that it is overwritten and the border
  // appears only once, at span.last.
  for (int column = end; column < span.last; ++column) {
    CellAt(frame, column, row) =
        IsHorizontalLine(before.character) ? cell_of(before) : HalfBlockCell{last.background, last.background, ' '};
  }
  CellAt(frame, span.last, row) = cell_of(last);
}

}  // namespace

void PlaceGraphicsText(HalfBlockFrame& frame, const std::vector<render::ShownCharacter>& text, int width, int height) {
  if (frame.columns <= 0 || frame.rows <= 0 || width <= 0 || height <= 0) return;
  // The sorted keys deliver the characters of a cell row line by line and from left to right,
  // whatever their order in the text, as the joining into runs below requires.
  std::map<int, std::map<std::pair<int, int>, render::ShownCharacter>> rows;  // by cell row, then y and x
  for (const render::ShownCharacter& c : text) {
    const CellSpan columns = CellsUnder(c.x, c.width, width, frame.columns);
    const CellSpan cell_rows = CellsUnder(c.y, c.height, height, frame.rows);
    // Blanks every cell a character touches, so no stray pixels remain around it. This is finished
    // for the whole text before the first run is placed; otherwise a later character could erase
    // one already written.
    for (int row = cell_rows.first; row <= cell_rows.last; ++row) {
      for (int column = columns.first; column <= columns.last; ++column)
        CellAt(frame, column, row) = HalfBlockCell{c.background, c.background, ' '};
    }
    // The character's middle decides its row: y 8 and height 8 in 200 pixels on 25 rows give 12 *
    // 25 / 200 = 1. When two text lines share a row, the lower one is placed last and wins where
    // they overlap.
    rows[std::clamp((c.y + c.height / 2) * frame.rows / height, 0, frame.rows - 1)][{c.y, c.x}] = c;
  }
  for (const auto& [row, characters] : rows) {
    std::vector<render::ShownCharacter> run;
    for (const auto& [at, c] : characters) {
      // A run ends at another pixel line or at a gap, so separate words keep their own positions.
      if (!run.empty() && (run.back().y != c.y || run.back().x + run.back().width != c.x)) {
        PlaceRun(frame, run, row, width);
        run.clear();
      }
      run.push_back(c);
    }
    if (!run.empty()) PlaceRun(frame, run, row, width);
  }
}

// Cells are written with the least SGR: a colour is sent only when it differs
// from the pen's, and a cell of one colour is a blank on that background.
namespace {

// The SGR codes in force on the terminal; empty: unknown.
struct Pens {
  std::string upper, lower;
};

// One cell at the cursor: a blank when it shows one colour, else its
// character or the upper half block, each colour sent only when it changes.
void AppendHalfBlockCell(std::string& out, const HalfBlockCell& cell, ColourDepth depth, Pens& pens) {
  const std::string upper = Colour(true, cell.upper, depth);
  const std::string lower = Colour(false, cell.lower, depth);
  const bool text = cell.character != 0;
  // Compares codes rather than colours, so two shades that share one palette number also become a
  // plain blank.
  const bool solid = text ? cell.character == ' ' : Colour(false, cell.upper, depth) == lower;
  if (lower != pens.lower) out += lower;
  pens.lower = lower;
  // A blank shows no foreground, so neither the code nor the remembered pen changes, and the next
  // glyph still compares with what the terminal really has.
  if (!solid && upper != pens.upper) {
    out += upper;
    pens.upper = upper;
  }
  if (solid) {
    out += ' ';
  } else if (text) {
    AppendUtf8(out, kCp437ToUnicode[cell.character]);
  } else {
    out += kUpperHalfBlock;
  }
}

}  // namespace

std::string RenderHalfBlocks(const HalfBlockFrame& next, const HalfBlockFrame* shown, ColourDepth depth) {
  const bool same_shape = shown != nullptr && SameShape(next, *shown);
  // Without a matching frame on show, the terminal is cleared and every cell is written.
  std::string out(same_shape ? "" : kClearTerminal);
  Pens pens;
  for (int row = 0; row < next.rows; ++row) {
    int at = -1;  // the column the terminal cursor stands on, -1 unknown
    for (int column = 0; column < next.columns; ++column) {
      const size_t i = CellIndex(next, row, column);
      const HalfBlockCell& cell = next.cells[i];
      if (same_shape && shown->cells[i] == cell) continue;
      // The terminal moves on by itself after each cell, so only the first cell of a stretch needs
      // a move: changed columns 3, 4 and 9 take two moves, to 3 and to 9.
      if (at != column) out += CursorTo(next.left + column, next.top + row);
      AppendHalfBlockCell(out, cell, depth, pens);
      at = column + 1;
    }
  }
  // Leaves default attributes for whatever is written next, which is why each call starts with
  // unknown pens. If nothing changed, the result stays empty.
  if (!out.empty()) out += "\x1b[0m";
  return out;
}

}  // namespace platform::terminal
