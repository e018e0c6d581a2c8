/*
 * Works out from a terminal's replies which pixel protocol it takes, then turns pictures into the
 * bytes that show them. ParseReplies sorts the input and ChooseProtocol picks from the result. For
 * each frame FitPicture gives the layout, ScaleToLayout enlarges the picture to it, and
 * RenderPixels compares it with the one shown before and hands it to SixelImage or KittyImage.
 * Nothing is kept between calls: the caller holds the cut-off bytes, the layout and the last
 * picture shown. Both pictures given to RenderPixels must be scaled to the same layout.
 */
#include "platform/hosts/terminal/pixel_graphics.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "platform/hosts/terminal/escape_sequences.h"

namespace platform::terminal {
namespace {

constexpr int kAspectWidth = 4;
constexpr int kAspectHeight = 3;
constexpr int kSixelRows = 6;
// With 256 entries an index still fits in the uint8_t that PaletteIndex returns.
constexpr size_t kSixelColours = 256;
// A multiple of 4, since kitty wants every chunk but the last to hold whole base64 groups.
constexpr size_t kKittyChunk = 4096;  // base64 bytes in one escape sequence

// The numbers of a CSI sequence's parameters ("62;4;22").
std::vector<int> Parameters(std::string_view text) {
  // Starts with one 0, so front() and back() are valid even for empty text, and an empty parameter
  // reads as 0: ";5" gives {0, 5}.
  std::vector<int> numbers{0};
  for (const char c : text) {
    if (c == ';') {
      numbers.push_back(0);
    } else if (c >= '0' && c <= '9') {
      // The cap keeps a long run of digits from overflowing int: the largest value before the cap
      // is 100000 * 10 + 9.
      numbers.back() = std::min(numbers.back() * 10 + (c - '0'), 100000);
    }
  }
  return numbers;
}

// Returned for a reply whose end has not come yet.
constexpr size_t kCutOff = std::string_view::npos;

// A CSI reply at the start of `rest` ("\x1b[?62;4c", "\x1b[6;20;10t"): its
// length, kCutOff when cut off, 0 when `rest` starts with none.
size_t TakeCsiReply(std::string_view rest, TerminalReplies& replies) {
  const bool attributes = rest.substr(0, 3) == "\x1b[?";
  if (!attributes && rest.substr(0, 4) != "\x1b[6;") return 0;
  size_t end = attributes ? 3 : 4;
  while (end < rest.size() && ((rest[end] >= '0' && rest[end] <= '9') || rest[end] == ';')) ++end;
  if (end == rest.size()) return kCutOff;
  // Starts at offset 2 so that the 6 of a cell size reply counts as a parameter: "6;20;10" gives
  // height 20 and width 10. The '?' of device attributes is in the text too, but Parameters skips
  // it.
  const std::vector<int> numbers = Parameters(rest.substr(2, end - 2));
  if (attributes && rest[end] == 'c') {
    replies.answered = true;
    replies.sixel =
        replies.sixel || std::find(numbers.begin() + 1, numbers.end(), 4) != numbers.end() || numbers.front() == 4;
  } else if (!attributes && rest[end] == 't' && numbers.size() == 3) {
    replies.cell_height = numbers[1];
    replies.cell_width = numbers[2];
  } else if (!attributes) {
    // With 0 ParseReplies passes the Esc on as a key byte, and the rest of the sequence follows it
    // byte by byte.
    return 0;  // a key such as Shift+Up, not a reply
  }
  return end + 1;
}

// Kitty's reply "\x1b_Gi=31;OK\x1b\\" at the start of `rest`, as TakeCsiReply.
size_t TakeKittyReply(std::string_view rest, TerminalReplies& replies) {
  if (rest.substr(0, 3) != "\x1b_G") return 0;
  const size_t end = rest.find("\x1b\\");
  if (end == std::string_view::npos) return kCutOff;
  const std::string_view body = rest.substr(3, end - 3);
  const size_t semicolon = body.find(';');
  // A reply without OK is still consumed, so an error message does not end up among the keys. The
  // npos test matters because npos + 1 wraps to 0 and would compare the start of the body.
  if (semicolon != std::string_view::npos && body.substr(semicolon + 1, 2) == "OK") replies.kitty = true;
  return end + 2;
}

// True when `rest` is too short to tell but may begin a reply ("\x1b", "\x1b[").
bool StartsAReply(std::string_view rest) {
  for (const std::string_view intro :
       {std::string_view("\x1b[?"), std::string_view("\x1b[6;"), std::string_view("\x1b_G")}) {
    // Strictly shorter only: once an introducer is whole, TakeCsiReply and TakeKittyReply decide.
    // A lone Esc counts as a possible start.
    if (rest.size() < intro.size() && intro.substr(0, rest.size()) == rest) return true;
  }
  return false;
}

// Index of `colour` in the palette, added when new (the last one when full).
uint8_t PaletteIndex(std::vector<render::Rgb>& palette, render::Rgb colour) {
  // Indices follow the order of first appearance, and entries never move, so those already handed
  // out stay valid.
  for (size_t i = 0; i < palette.size(); ++i) {
    if (palette[i] == colour) return static_cast<uint8_t>(i);
  }
  if (palette.size() == kSixelColours) return static_cast<uint8_t>(kSixelColours - 1);
  palette.push_back(colour);
  return static_cast<uint8_t>(palette.size() - 1);
}

void AppendRun(std::string& out, char sixel, int count) {
  // A repeat such as "!4~" takes three bytes, so it is shorter than the plain characters only from
  // a run of four.
  if (count >= 4) {
    out += "!" + std::to_string(count) + sixel;
  } else {
    out.append(static_cast<size_t>(count), sixel);
  }
}

// One colour's line of a band: a sixel character a column, runs compressed,
// the empty end left off.
std::string SixelLine(const std::vector<uint8_t>& indices, int width, int band_rows, uint8_t colour) {
  std::string out;
  char run_sixel = 0;
  int run = 0;
  for (int x = 0; x < width; ++x) {
    int bits = 0;
    for (int k = 0; k < band_rows; ++k) {
      // The top row is the lowest bit. A column with the colour in rows 0 and 2 has bits 5 and
      // becomes '?' + 5, which is 'D'; six rows give at most 63, which is '~'.
      if (indices[static_cast<size_t>(k) * static_cast<size_t>(width) + static_cast<size_t>(x)] == colour)
        bits |= 1 << k;
    }
    const char sixel = static_cast<char>('?' + bits);
    if (sixel != run_sixel && run > 0) {
      AppendRun(out, run_sixel, run);
      run = 0;
    }
    run_sixel = sixel;
    ++run;
  }
  // '?' paints nothing, so a final run of it can go; runs of it further left must stay because
  // they move the position along.
  if (run_sixel != '?') AppendRun(out, run_sixel, run);
  return out;
}

// Sixel colours run from 0 to 100; adding 127 rounds to the nearest, so 254 becomes 100 and not
// 99.
int Percent(uint8_t value) { return (value * 100 + 127) / 255; }

// The first and one past the last row in which the pictures differ; {0, 0}
// when they are the same.
std::pair<int, int> ChangedRows(const render::Picture& next, const render::Picture& shown) {
  // Both pictures must have the same size, as the rows are compared at the same offsets;
  // RenderPixels calls this only then.
  const size_t row_bytes = static_cast<size_t>(next.width) * 3;
  int first = next.height, end = 0;
  for (int y = 0; y < next.height; ++y) {
    const size_t at = static_cast<size_t>(y) * row_bytes;
    if (std::memcmp(next.rgb.data() + at, shown.rgb.data() + at, row_bytes) == 0) continue;
    first = std::min(first, y);
    end = y + 1;
  }
  return first < end ? std::pair{first, end} : std::pair{0, 0};
}

}  // namespace

std::optional<GraphicsProtocol> ParseGraphicsProtocol(std::string_view word) {
  if (word == "sixel") return GraphicsProtocol::Sixel;
  if (word == "kitty") return GraphicsProtocol::Kitty;
  if (word == "blocks") return GraphicsProtocol::Blocks;
  return std::nullopt;
}

// Each pass consumes at least one byte or returns. StartsAReply has to come first, or a reply
// split after its Esc would be taken for keys. The bytes in cut_off are to be put before the next
// input and parsed again.
TerminalReplies ParseReplies(std::string_view bytes) {
  TerminalReplies replies;
  for (size_t i = 0; i < bytes.size();) {
    const std::string_view rest = bytes.substr(i);
    if (StartsAReply(rest)) {
      replies.cut_off = std::string(rest);
      return replies;
    }
    size_t used = TakeCsiReply(rest, replies);
    if (used == 0) used = TakeKittyReply(rest, replies);
    if (used == kCutOff) {
      replies.cut_off = std::string(rest);
      return replies;
    }
    if (used == 0) {
      replies.keys += bytes[i];
      used = 1;
    }
    i += used;
  }
  return replies;
}

GraphicsProtocol ChooseProtocol(const TerminalReplies& replies) {
  if (replies.kitty) return GraphicsProtocol::Kitty;
  return replies.sixel ? GraphicsProtocol::Sixel : GraphicsProtocol::Blocks;
}

// Takes the largest whole scale at which both the width and the 4:3 height fit. With 80x25 cells
// on 800x500 pixels a cell is 10x20 and 480 rows are usable; a picture 320 wide gets scale min(800
// / 320, 480 * 4 / 960) = 2, so 640x480 at column 8, row 0. A layout of width 0 means no fit, also
// when the pixel size is unknown.
PixelLayout FitPicture(int picture_width, const TerminalPixels& terminal) {
  if (picture_width <= 0 || terminal.columns <= 0 || terminal.rows <= 1) return {};
  const int cell_width = terminal.width / terminal.columns;
  const int cell_height = terminal.height / terminal.rows;
  if (cell_width <= 0 || cell_height <= 0) return {};
  const int usable_height = (terminal.rows - 1) * cell_height;
  const int scale =
      std::min(terminal.width / picture_width, usable_height * kAspectWidth / (kAspectHeight * picture_width));
  if (scale < 1) return {};
  PixelLayout layout;
  layout.width = scale * picture_width;
  layout.height = layout.width * kAspectHeight / kAspectWidth;
  // Rounded down to a whole cell, because the cursor can only stand on cells.
  layout.column = (terminal.width - layout.width) / 2 / cell_width;
  layout.row = (usable_height - layout.height) / 2 / cell_height;
  layout.cell_height = cell_height;
  return layout;
}

render::Picture ScaleToLayout(const render::Picture& picture, const PixelLayout& layout) {
  render::Picture scaled;
  scaled.width = layout.width;
  scaled.height = layout.height;
  scaled.rgb.resize(static_cast<size_t>(layout.width) * static_cast<size_t>(layout.height) * 3);
  // An empty source leaves the scaled picture black, as resize fills it with zeros.
  if (picture.width <= 0 || picture.height <= 0) return scaled;
  const size_t row_bytes = static_cast<size_t>(layout.width) * 3;
  int made_from = -1;  // the picture row the previous scaled row shows
  for (int y = 0; y < layout.height; ++y) {
    uint8_t* row = scaled.rgb.data() + static_cast<size_t>(y) * row_bytes;
    // Rounds down: from 200 rows to 480, rows 0 to 2 show source row 0 and rows 3 and 4 show
    // source row 1.
    const int from = y * picture.height / layout.height;
    // Never true for the first row, since made_from starts at -1, so the copy does not reach
    // before the buffer.
    if (from == made_from) {
      std::memcpy(row, row - row_bytes, row_bytes);
      continue;
    }
    made_from = from;
    for (int x = 0; x < layout.width; ++x) {
      const uint8_t* pixel =
          picture.rgb.data() + (static_cast<size_t>(from) * picture.width + x * picture.width / layout.width) * 3;
      std::memcpy(row + static_cast<size_t>(x) * 3, pixel, 3);
    }
  }
  return scaled;
}

std::string SixelImage(const render::Picture& scaled, int first_row, int end_row) {
  const int width = scaled.width;
  const int height = end_row - first_row;
  std::vector<render::Rgb> palette;
  std::vector<uint8_t> indices(static_cast<size_t>(width) * static_cast<size_t>(std::max(height, 0)));
  // All rows are indexed before any output, because the colour definitions precede the bands that
  // use them.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      indices[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
          PaletteIndex(palette, scaled.At(x, first_row + y));
  }
  std::string out = "\x1bP0;1;0q\"1;1;" + std::to_string(width) + ";" + std::to_string(height);
  for (size_t i = 0; i < palette.size(); ++i) {
    out += "#" + std::to_string(i) + ";2;" + std::to_string(Percent(palette[i].red)) + ";" +
           std::to_string(Percent(palette[i].green)) + ";" + std::to_string(Percent(palette[i].blue));
  }
  // 16 rows make bands of 6, 6 and 4. Each colour present draws its own line over the same band:
  // '$' goes back to the left edge for the next colour, '-' moves down to the next band and is
  // left out after the last.
  for (int band = 0; band < height; band += kSixelRows) {
    const int band_rows = std::min(kSixelRows, height - band);
    const auto row_start = [&](int row) { return indices.begin() + static_cast<std::ptrdiff_t>(row) * width; };
    const std::vector<uint8_t> band_indices(row_start(band), row_start(band + band_rows));
    std::array<bool, kSixelColours> present{};
    for (const uint8_t index : band_indices) present[index] = true;
    bool first_colour = true;
    for (size_t colour = 0; colour < palette.size(); ++colour) {
      if (!present[colour]) continue;
      if (!first_colour) out += '$';
      first_colour = false;
      out += "#" + std::to_string(colour) + SixelLine(band_indices, width, band_rows, static_cast<uint8_t>(colour));
    }
    if (band + kSixelRows < height) out += '-';
  }
  return out + "\x1b\\";
}

std::string KittyImage(const render::Picture& scaled) {
  // The worst-case size going in; compress2 replaces it with the length really used, which is what
  // gets encoded.
  uLongf packed_size = compressBound(static_cast<uLong>(scaled.rgb.size()));
  std::vector<uint8_t> packed(packed_size);
  if (compress2(packed.data(), &packed_size, scaled.rgb.data(), static_cast<uLong>(scaled.rgb.size()), Z_BEST_SPEED) !=
      Z_OK) {
    return "";
  }
  const std::string data = Base64(std::string_view(reinterpret_cast<const char*>(packed.data()), packed_size));
  std::string out;
  // 10000 base64 bytes go out as 4096, 4096 and 1808, marked m=1, m=1 and m=0. Only the first
  // sequence carries the picture's keys; q=2 there silences the terminal's answers, which would
  // otherwise arrive among the typed keys.
  for (size_t at = 0; at < data.size() || at == 0; at += kKittyChunk) {
    const bool last = at + kKittyChunk >= data.size();
    out += at == 0 ? "\x1b_Ga=T,i=1,p=1,f=24,o=z,q=2,C=1,s=" + std::to_string(scaled.width) +
                         ",v=" + std::to_string(scaled.height) + ","
                   : "\x1b_G";
    out += last ? "m=0;" : "m=1;";
    out += data.substr(at, kKittyChunk) + "\x1b\\";
  }
  return out;
}

// Compares sizes and pixels but not positions, so a caller whose layout has moved must pass null
// for `shown` to get the terminal cleared and the whole picture drawn. For kitty the changed rows
// only decide whether to send anything.
std::string RenderPixels(GraphicsProtocol protocol, const render::Picture& next, const render::Picture* shown,
                         const PixelLayout& layout) {
  const bool whole = shown == nullptr || shown->width != next.width || shown->height != next.height;
  const auto [first, end] = whole ? std::pair{0, next.height} : ChangedRows(next, *shown);
  if (first >= end) return "";
  const std::string_view clear = whole ? kClearTerminal : "";
  if (protocol == GraphicsProtocol::Kitty)
    return std::string(clear) + CursorTo(layout.column, layout.row) + KittyImage(next);
  const int cell = std::max(layout.cell_height, 1);
  // Widened to whole cells so that the cursor can stand at the start. With cells 20 high, changed
  // rows 45 to 61 become the band 40 to 80, drawn two cells below the layout's row; the end is
  // capped because the picture may stop inside a cell.
  const int band_start = first / cell * cell;
  const int band_end = std::min(next.height, (end + cell - 1) / cell * cell);
  return std::string(clear) + CursorTo(layout.column, layout.row + band_start / cell) +
         SixelImage(next, band_start, band_end);
}

}  // namespace platform::terminal
