// Graphics modes in a terminal: the renderer's picture scaled to the terminal
// and drawn as half-block cells, the upper pixel in the foreground colour and
// the lower one in the background colour.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/graphics_text_overlay.h"
#include "platform/render/renderer.h"

namespace platform::terminal {

// Palette16: the 16 colours of every ANSI terminal (vt100's successors, the
// Linux console).
enum class ColourDepth : uint8_t { TrueColour, Palette256, Palette16 };

// One terminal cell of the picture: the colours of its upper and lower half,
// or a character of the picture's text in the upper colour on the lower one.
struct HalfBlockCell {
  render::Rgb upper;
  render::Rgb lower;
  uint8_t character = 0;  // code page 437; 0: the half block
  friend bool operator==(const HalfBlockCell&, const HalfBlockCell&) = default;
};

struct HalfBlockFrame {
  int columns = 0;  // cells of the picture
  int rows = 0;
  int left = 0;  // where it stands on the terminal, from 0
  int top = 0;
  std::vector<HalfBlockCell> cells;
  friend bool operator==(const HalfBlockFrame&, const HalfBlockFrame&) = default;
};

// 24-bit colour when COLORTERM says so, else the 256-colour palette.
ColourDepth ColourDepthFromEnvironment(const char* colorterm);
// The xterm 256-colour index nearest to a colour (the 6x6x6 cube and the grey ramp).
uint8_t Palette256Index(render::Rgb colour);
// The number (0-15, PC order) of the PC colour nearest to a colour.
uint8_t Palette16Index(render::Rgb colour);
// Every lit pixel white, as a monochrome monitor shows the picture.
void MakeMonochrome(render::Picture& picture);
// Scales the picture into the terminal, 4:3, centred; a thin line never vanishes
// because a cell half takes the most frequent colour other than black in its area.
HalfBlockFrame ScalePicture(const render::Picture& picture, int terminal_columns, int terminal_rows);
// What a frame sends while a picture builds up: `next` in the halves that
// `shown` has black, `shown` in all others, so that a half changes at most
// once while building and once more when the picture is complete (instead of
// the picture area sent black, then stroke by stroke in passing colours).
// `next` itself when the shapes differ; characters always as in `next`.
HalfBlockFrame BuildingFrame(const HalfBlockFrame& next, const HalfBlockFrame& shown);
// Puts the characters the picture (`width` x `height` pixels) shows into the
// frame's cells, in their colours, instead of the pixels under them: a run of
// characters from its first cell on when the cells under it are enough, else
// centred on them.
void PlaceGraphicsText(HalfBlockFrame& frame, const std::vector<render::ShownCharacter>& text, int width, int height);
// The bytes that turn what the terminal shows (`shown`, or nothing) into `next`.
std::string RenderHalfBlocks(const HalfBlockFrame& next, const HalfBlockFrame* shown, ColourDepth depth);

}  // namespace platform::terminal
