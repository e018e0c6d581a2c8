// The terminal host: the text screen in any ANSI terminal (raw mode, the
// alternate screen, 16 colours), graphics modes in pixels where the terminal
// speaks sixel or kitty's protocol and in half blocks elsewhere, keys decoded
// from escape sequences, tones silent; F12 writes a PNG of the display, Shift+F12 hands the text screen to
// the terminal's clipboard (OSC 52). The terminal is put back on every way out, signals included.
#pragma once
#include <chrono>
#include <deque>
#include <optional>
#include <string>

#include "platform/host.h"
#include "platform/hosts/terminal/graphics_renderer.h"
#include "platform/hosts/terminal/key_decoder.h"
#include "platform/hosts/terminal/pixel_graphics.h"
#include "platform/hosts/terminal/terminal_kind.h"
#include "platform/hosts/terminal/terminal_mouse.h"
#include "platform/hosts/terminal/text_renderer.h"

namespace platform::terminal {

// The run ends with this code when the terminal goes away under it, or when
// it cannot show the screens (TERM dumb or not set).
constexpr int kTerminalLostExitCode = 1;
constexpr int kUnusableTerminalExitCode = 1;

// True when standard input and output are both terminals.
bool TerminalAvailable();

class TerminalHost final : public Host {
 public:
  TerminalHost() = default;
  ~TerminalHost() override;
  TerminalHost(const TerminalHost&) = delete;
  TerminalHost& operator=(const TerminalHost&) = delete;

  // Takes over the terminal on standard input and output and asks it which
  // graphics it speaks unless `forced` says; false with `error` set when they
  // are not a terminal.
  bool Open(std::string& error, std::optional<GraphicsProtocol> forced = std::nullopt);

  KeyStroke WaitKey() override;
  std::optional<KeyStroke> PollKey() override;
  std::optional<KeyStroke> WaitKeyOrMouse() override;
  void Present() override;
  void Delay(uint32_t delay_ms) override;
  // The terminal bell is too crude for tones of a given pitch: tones are silent.
  void ToneOn(uint32_t /*frequency_hz*/) override {}
  void ToneOff() override {}
  // Puts the terminal back; after a failure (exit code not 0) the last text
  // screen is printed on the normal screen so that its message stays readable.
  void Finish(int exit_code) override;

 private:
  using Clock = std::chrono::steady_clock;

  void Close();
  void Draw(bool complete);
  void DrawGraphics(bool complete);
  bool DrawPixels(bool complete);
  bool AffordBuildingFrame(size_t bytes);
  void EndBuilding(const render::Picture& next, const PixelLayout& layout, size_t bytes);
  void ForgetPixels();
  void AskTerminal(std::optional<GraphicsProtocol> forced);
  void TakeReplies(std::string_view bytes);
  void MeasureTerminal();
  void AskForRoom();
  bool TooSmall() const;
  void AwaitReplies();
  bool KeyReady() const;
  void HandleEvents(bool waiting_for_key);
  void ReadInput();
  // Hands the mouse reports decoded so far to the emulated mouse.
  void TakeMouse();
  ShownPicture Shown() const;
  void CopyDisplay(bool as_text);
  void FlushQuietEscape();
  KeyStroke TakeKey();
  // Waits for input (when `input`), a resize or the timeout; true when input is waiting.
  bool WaitFor(Clock::duration timeout, bool input);
  Clock::duration UntilNextEvent(Clock::time_point deadline, bool waiting_for_key) const;
  Clock::time_point FrameDue(bool waiting_for_key) const;

  bool open_ = false;
  TerminalKind kind_;
  KeyDecoder decoder_;
  std::deque<KeyStroke> keys_;
  Clock::time_point last_input_{};
  Clock::time_point next_frame_{};
  Clock::time_point last_frame_{};
  Clock::time_point last_present_{};
  bool frame_pending_ = false;
  bool screen_valid_ = false;  // shown_ is what the terminal shows
  TextScreen shown_;
  std::string notice_shown_;  // the notice on the terminal instead of the screen
  render::Picture picture_;
  HalfBlockFrame graphics_shown_;
  bool graphics_valid_ = false;    // graphics_shown_ is what the terminal shows
  bool graphics_complete_ = true;  // graphics_shown_ keeps no stroke the picture has wiped
  ColourDepth colour_depth_ = ColourDepth::Palette256;
  int columns_ = kTextColumns;
  int rows_ = kTextRows;
  GraphicsProtocol protocol_ = GraphicsProtocol::Blocks;
  TerminalPixels pixels_;                            // the terminal's size in cells and pixels
  std::optional<GraphicsProtocol> forced_protocol_;  // chosen on the command line
  Clock::time_point replies_until_{};                // till then replies are taken out of the input
  std::string reply_start_;                          // a reply cut off at the end of the last read
  int reply_cell_width_ = 0;                         // the cell size the terminal reported, 0 none
  int reply_cell_height_ = 0;
  render::Picture pixels_shown_;  // the scaled picture the terminal shows
  PixelLayout pixel_layout_;
  bool pixels_valid_ = false;      // pixels_shown_ is on the terminal
  bool building_ = false;          // frames of a picture that builds up are being sent
  render::Picture building_from_;  // the complete picture they build on
  size_t building_spent_ = 0;      // their bytes so far
  size_t redraw_bytes_ = 0;        // the last complete picture in one frame
};

}  // namespace platform::terminal
