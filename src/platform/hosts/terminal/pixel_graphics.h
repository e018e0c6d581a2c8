// Graphics modes at full resolution in terminals that take pixels: the sixel
// protocol and the kitty graphics protocol, which of them the terminal
// speaks (asked at start-up), and where the picture stands at a whole-number
// scale.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/renderer.h"

namespace platform::terminal {

enum class GraphicsProtocol : uint8_t { Blocks, Sixel, Kitty };

// "sixel", "kitty" or "blocks"; nothing for any other word.
std::optional<GraphicsProtocol> ParseGraphicsProtocol(std::string_view word);

// Asked at start-up: kitty's query action, the cell size in pixels, and the
// primary device attributes last, which every terminal answers, so that their
// reply says that all replies are in.
inline constexpr std::string_view kGraphicsQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[16t\x1b[c";
// How long a terminal may take to answer before it counts as silent.
constexpr int kGraphicsQueryTimeoutMs = 100;

struct TerminalReplies {
  bool answered = false;  // the device attributes came: nothing more will
  bool sixel = false;     // parameter 4 among the device attributes
  bool kitty = false;     // kitty's query answered OK
  int cell_width = 0;     // pixels; 0 unknown
  int cell_height = 0;
  std::string keys;     // the bytes that are no reply: keys typed meanwhile
  std::string cut_off;  // the start of a reply (or of a key that may be one) at the end
};

// Sorts the bytes that came while waiting into replies and keys.
TerminalReplies ParseReplies(std::string_view bytes);
// Kitty's protocol where there (it carries compressed pictures), else sixel,
// else half blocks.
GraphicsProtocol ChooseProtocol(const TerminalReplies& replies);

// The terminal's text area in cells and in pixels (0: unknown).
struct TerminalPixels {
  int columns = 0;
  int rows = 0;
  int width = 0;
  int height = 0;
};

// Where the picture stands: its size in terminal pixels (the picture's width
// times a whole number, the height that keeps 4:3) and its top left cell.
// The last row stays free, so that no picture makes the terminal scroll.
struct PixelLayout {
  int width = 0;  // 0: the picture does not fit
  int height = 0;
  int column = 0;
  int row = 0;
  int cell_height = 0;
  friend bool operator==(const PixelLayout&, const PixelLayout&) = default;
};

PixelLayout FitPicture(int picture_width, const TerminalPixels& terminal);
// The picture at the layout's size: whole columns repeated, rows the nearest.
render::Picture ScaleToLayout(const render::Picture& picture, const PixelLayout& layout);

// The rows [first_row, end_row) of `scaled` as a sixel image drawn at the
// cursor; every pixel is painted.
std::string SixelImage(const render::Picture& scaled, int first_row, int end_row);
// The whole of `scaled` as kitty image 1 (placement 1), replacing what it
// showed, drawn at the cursor without moving it; RGB compressed with zlib.
std::string KittyImage(const render::Picture& scaled);
// Deletes kitty image 1 with its placements.
inline constexpr std::string_view kKittyDelete = "\x1b_Ga=d,d=I,i=1,q=2\x1b\\";

// The bytes that turn a terminal showing `shown` (or nothing) into `next`, both
// scaled to `layout`: kitty replaces the image, sixel draws the band of cell
// rows that changed. Empty when nothing changed.
std::string RenderPixels(GraphicsProtocol protocol, const render::Picture& next, const render::Picture* shown,
                         const PixelLayout& layout);

}  // namespace platform::terminal
