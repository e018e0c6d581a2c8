#include "platform/hosts/terminal/terminal_host.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/hosts/screen_copy.h"
#include "platform/hosts/terminal/terminal_kind.h"
#include "platform/machine/machine.h"
#include "platform/machine/mouse.h"

namespace platform::terminal {
namespace {

// Alternate screen, no automatic wrap at the last column, cursor hidden.
// The mouse reported as SGR sequences where the terminal can (terminal_mouse.h).
constexpr char kEnterSequence[] = "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[0m\x1b[2J\x1b[?1000h\x1b[?1002h\x1b[?1006h";
// The picture is wiped from the alternate screen before leaving it, and the
// cursor goes home: where the alternate screen is off (GNU screen's default)
// the shell goes on at the top of the cleared screen, not in its last corner.
// The mouse is the terminal's again.
constexpr char kLeaveSequence[] = "\x1b[?1006l\x1b[?1002l\x1b[?1000l\x1b[0m\x1b[2J\x1b[H\x1b[?25h\x1b[?7h\x1b[?1049l";
// Under tmux and GNU screen kitty's query would become the title of the pane
// or window: only the cell size and the device attributes are asked there.
constexpr std::string_view kMultiplexerQuery = "\x1b[16t\x1b[c";
// How long the end of a run waits for the replies to the start-up query that
// have not come yet, so that they reach the program and not the shell.
constexpr auto kRepliesAtExit = std::chrono::milliseconds(1000);
// The longest "CSI 8 ; rows ; columns t" that asks the terminal for a size.
constexpr size_t kResizeBytes = 24;
// At most 30 frames a second, each the difference to the one sent before.
constexpr auto kFrameInterval = std::chrono::microseconds(1000000 / 30);
// The longest reply the terminal sends to the start-up query.
constexpr size_t kMaxReplyBytes = 256;
// How long after the start-up query replies are still looked for in the input.
constexpr auto kLateReplies = std::chrono::seconds(3);
// Kitty's protocol replaces the whole picture with each frame: fewer of them
// while a picture builds up.
constexpr auto kKittyBuildingInterval = std::chrono::milliseconds(250);
constexpr auto kEmptyPollSleep = std::chrono::microseconds(200);
constexpr auto kEscTimeout = std::chrono::milliseconds(kEscTimeoutMs);
// Every signal that ends the program by default (SIGKILL cannot be caught).
constexpr std::array kFatalSignals = {SIGTERM, SIGHUP,  SIGINT,  SIGQUIT, SIGSEGV, SIGABRT, SIGBUS,  SIGFPE, SIGILL,
                                      SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ, SIGTRAP, SIGSYS};

// What the signal handlers need: the settings to put back and the pipe that
// wakes a waiting poll() on a resize.
struct TerminalState {
  termios saved{};
  volatile sig_atomic_t active = 0;
  volatile sig_atomic_t kitty_image = 0;  // a kitty image may be on the terminal
  volatile sig_atomic_t resized = 0;
  int wake_read = -1;
  int wake_write = -1;
  std::array<struct sigaction, kFatalSignals.size()> old_fatal{};
  std::array<char, kResizeBytes> resize_back{};  // gives the terminal its size back; empty when not resized
  size_t resize_back_length = 0;
  struct sigaction old_resize {};
};

TerminalState state;

void WriteRaw(const char* bytes, size_t count) {
  while (count > 0) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes, count);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno == EAGAIN) {
      pollfd out{STDOUT_FILENO, POLLOUT, 0};
      ::poll(&out, 1, 100);
      continue;
    }
    if (written <= 0) return;
    bytes += written;
    count -= static_cast<size_t>(written);
  }
}

void Write(std::string_view bytes) { WriteRaw(bytes.data(), bytes.size()); }

// Async-signal-safe; does nothing once the terminal is back.
void RestoreTerminal() {
  if (state.active == 0) return;
  state.active = 0;
  if (state.kitty_image != 0) WriteRaw(kKittyDelete.data(), kKittyDelete.size());
  state.kitty_image = 0;
  WriteRaw(kLeaveSequence, sizeof kLeaveSequence - 1);
  WriteRaw(state.resize_back.data(), state.resize_back_length);
  state.resize_back_length = 0;
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &state.saved);
}

void OnResize(int /*signal*/) {
  const int saved_errno = errno;
  state.resized = 1;
  const char byte = 'r';
  [[maybe_unused]] const ssize_t ignored = ::write(state.wake_write, &byte, 1);
  errno = saved_errno;
}

// Puts the terminal back, then lets the signal do what it would have done.
void OnFatalSignal(int signal_number) {
  RestoreTerminal();
  ::signal(signal_number, SIG_DFL);
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, signal_number);
  ::sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  ::raise(signal_number);
}

void InstallSignalHandlers() {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  action.sa_handler = OnResize;
  ::sigaction(SIGWINCH, &action, &state.old_resize);
  action.sa_handler = OnFatalSignal;
  for (size_t i = 0; i < kFatalSignals.size(); ++i) ::sigaction(kFatalSignals[i], &action, &state.old_fatal[i]);
}

void RemoveSignalHandlers() {
  ::sigaction(SIGWINCH, &state.old_resize, nullptr);
  for (size_t i = 0; i < kFatalSignals.size(); ++i) ::sigaction(kFatalSignals[i], &state.old_fatal[i], nullptr);
}

// Raw input: no echo, no line editing, no signals from Ctrl-C or Ctrl-Z and no
// flow control, so that every control key reaches the program.
termios RawSettings(termios settings) {
  settings.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  settings.c_cflag |= CS8;
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
  return settings;
}

// The size in cells and, where the terminal tells, in pixels (else 0).
TerminalPixels TerminalSize() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    return TerminalPixels{size.ws_col, size.ws_row, size.ws_xpixel, size.ws_ypixel};
  }
  return TerminalPixels{kTextColumns, kTextRows, 0, 0};
}

// The bytes that come within the timeout or until the terminal has answered.
std::string ReadReplies() {
  std::string bytes;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGraphicsQueryTimeoutMs);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(give_up - std::chrono::steady_clock::now());
    pollfd in{STDIN_FILENO, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&in, 1, static_cast<int>(left.count())) <= 0) return bytes;
    char chunk[256];
    const ssize_t count = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (count <= 0) return bytes;
    bytes.append(chunk, static_cast<size_t>(count));
    if (ParseReplies(bytes).answered) return bytes;
  }
}

void DrainWakePipe() {
  char bytes[64];
  while (::read(state.wake_read, bytes, sizeof bytes) > 0) {
  }
}

// xterm's window operation that asks for a text area of `columns` x `rows`.
std::string ResizeSequence(int columns, int rows) {
  return "\x1b[8;" + std::to_string(rows) + ";" + std::to_string(columns) + "t";
}

std::string SmallTerminalNotice(int columns, int rows) {
  return "Terminal zu klein (" + std::to_string(columns) + "×" + std::to_string(rows) + "), nötig: 80×25";
}

}  // namespace

bool TerminalAvailable() { return ::isatty(STDIN_FILENO) == 1 && ::isatty(STDOUT_FILENO) == 1; }

TerminalHost::~TerminalHost() { Close(); }

bool TerminalHost::Open(std::string& error, std::optional<GraphicsProtocol> forced) {
  if (!TerminalAvailable() || ::tcgetattr(STDIN_FILENO, &state.saved) != 0) {
    error = "the terminal host needs a terminal on standard input and output";
    return false;
  }
  kind_ = CurrentTerminalKind();
  error = UnusableTerminalMessage(kind_);
  if (!error.empty()) return false;
  int wake[2];
  if (::pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0) {
    error = "cannot create a pipe for the terminal host";
    return false;
  }
  state.wake_read = wake[0];
  state.wake_write = wake[1];
  state.resized = 0;
  static const bool restore_at_exit = std::atexit(RestoreTerminal) == 0;
  (void)restore_at_exit;
  InstallSignalHandlers();
  const termios raw = RawSettings(state.saved);
  ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
  state.active = 1;
  Write(kEnterSequence);
  AskTerminal(forced);
  MeasureTerminal();
  AskForRoom();
  colour_depth_ = kind_.plain ? ColourDepth::Palette16 : ColourDepthFromEnvironment(std::getenv("COLORTERM"));
  open_ = true;
  screen_valid_ = false;
  frame_pending_ = true;
  next_frame_ = Clock::now();
  return true;
}

// Which graphics the terminal speaks and the size of its cells; keys typed
// meanwhile go to the program, the replies nowhere. Replies that come after
// the timeout (a slow link) are still taken out of the input for a while.
void TerminalHost::AskTerminal(std::optional<GraphicsProtocol> forced) {
  forced_protocol_ = forced;
  if (forced == GraphicsProtocol::Blocks) return;
  if (kind_.plain) {
    // A plain terminal is not asked: pixels only when chosen.
    protocol_ = forced.value_or(GraphicsProtocol::Blocks);
    state.kitty_image = protocol_ == GraphicsProtocol::Kitty ? 1 : 0;
    return;
  }
  Write(kind_.multiplexer ? kMultiplexerQuery : kGraphicsQuery);
  replies_until_ = Clock::now() + kLateReplies;
  TakeReplies(ReadReplies());
}

// Adopts what the replies in `bytes` say and passes the other bytes on as keys.
void TerminalHost::TakeReplies(std::string_view bytes) {
  const TerminalReplies replies = ParseReplies(reply_start_ + std::string(bytes));
  // A start of a reply that goes on and on is no reply.
  reply_start_ = replies.cut_off.size() <= kMaxReplyBytes ? replies.cut_off : std::string();
  if (replies.answered) replies_until_ = Clock::time_point{};
  if (replies.answered || replies.kitty || replies.sixel) {
    protocol_ = forced_protocol_.value_or(ChooseProtocol(replies));
    pixels_valid_ = graphics_valid_ = false;
    frame_pending_ = true;
  } else if (forced_protocol_) {
    protocol_ = *forced_protocol_;
  }
  state.kitty_image = protocol_ == GraphicsProtocol::Kitty ? 1 : 0;
  if (replies.cell_width > 0 && replies.cell_height > 0) {
    reply_cell_width_ = replies.cell_width;
    reply_cell_height_ = replies.cell_height;
    MeasureTerminal();
  }
  last_input_ = Clock::now();
  for (const KeyStroke& key : DecodeKeys(decoder_, replies.keys)) keys_.push_back(key);
  TakeMouse();
}

// A terminal smaller than the screen is asked to grow to it where it can
// resize itself; it gets its size back at the end.
void TerminalHost::AskForRoom() {
  if (!kind_.can_resize || !TooSmall()) return;
  const std::string back = ResizeSequence(columns_, rows_);
  if (back.size() > state.resize_back.size()) return;
  std::copy(back.begin(), back.end(), state.resize_back.begin());
  state.resize_back_length = back.size();
  Write(ResizeSequence(std::max(columns_, kTextColumns), std::max(rows_, kTextRows)));
}

bool TerminalHost::TooSmall() const { return columns_ < kTextColumns || rows_ < kTextRows; }

// Replies to the start-up query that are still on their way (a slow link, a
// run that ends at once) are read and dropped before the terminal is put
// back, within a short bound: else they would land in the shell.
void TerminalHost::AwaitReplies() {
  const Clock::time_point give_up = std::min(replies_until_, Clock::now() + kRepliesAtExit);
  std::string bytes = reply_start_;
  while (Clock::now() < give_up && !ParseReplies(bytes).answered) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(give_up - Clock::now());
    pollfd in{STDIN_FILENO, POLLIN, 0};
    if (::poll(&in, 1, static_cast<int>(std::max<int64_t>(1, left.count()))) <= 0) continue;
    char chunk[256];
    const ssize_t count = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (count <= 0) return;
    bytes.append(chunk, static_cast<size_t>(count));
  }
}

// Cells from the terminal; pixels from it too, else from the reported cell size.
void TerminalHost::MeasureTerminal() {
  pixels_ = TerminalSize();
  columns_ = pixels_.columns;
  rows_ = pixels_.rows;
  if (pixels_.width <= 0 || pixels_.height <= 0) {
    pixels_.width = reply_cell_width_ * columns_;
    pixels_.height = reply_cell_height_ * rows_;
  }
}

void TerminalHost::Close() {
  if (!open_) return;
  open_ = false;
  AwaitReplies();
  RestoreTerminal();
  RemoveSignalHandlers();
  ::close(state.wake_read);
  ::close(state.wake_write);
  state.wake_read = state.wake_write = -1;
}

void TerminalHost::Finish(int exit_code) {
  if (!open_) return;
  const bool show_screen = exit_code != 0 && IsTextMode(BiosCurrentVideoMode());
  const std::string last_screen = show_screen ? ScreenText(CaptureTextScreen()) : std::string();
  Close();
  Write(last_screen);
}

// The picture in pixels where the terminal takes them and it fits; false when not.
bool TerminalHost::DrawPixels(bool complete) {
  if (protocol_ == GraphicsProtocol::Blocks) return false;
  const PixelLayout layout = FitPicture(picture_.width, pixels_);
  if (layout.width == 0) return false;
  const bool same = pixels_valid_ && layout == pixel_layout_;
  render::Picture next = ScaleToLayout(picture_, layout);
  const std::string bytes = RenderPixels(protocol_, next, same ? &pixels_shown_ : nullptr, layout);
  if (!complete && same && !AffordBuildingFrame(bytes.size())) {
    graphics_complete_ = false;  // the rest comes with the complete picture
    return true;
  }
  if (complete) EndBuilding(next, layout, bytes.size());
  Write(bytes);
  pixels_shown_ = std::move(next);
  pixel_layout_ = layout;
  pixels_valid_ = true;
  graphics_valid_ = false;
  graphics_complete_ = complete;
  return true;
}

// Frames of a picture that builds up cost bytes that a slow link feels: all
// of them together may take half of what a redraw of the picture in one
// frame took last time, so that a paced picture costs at most one and a half
// times an unpaced one. A frame beyond that is left out.
bool TerminalHost::AffordBuildingFrame(size_t bytes) {
  if (!building_) {
    building_ = true;
    building_from_ = pixels_shown_;
    building_spent_ = 0;
  }
  if (building_spent_ + bytes > redraw_bytes_ / 2) return false;
  building_spent_ += bytes;
  return true;
}

// What the complete picture would have cost in one frame: the measure for the
// frames of the next picture that builds up.
void TerminalHost::EndBuilding(const render::Picture& next, const PixelLayout& layout, size_t bytes) {
  if (!building_ && bytes == 0) return;  // nothing changed: no measure
  const bool comparable = building_ && building_from_.width == next.width && building_from_.height == next.height;
  redraw_bytes_ = comparable ? RenderPixels(protocol_, next, &building_from_, layout).size() : bytes;
  building_ = false;
  building_from_ = render::Picture{};
}

// Kitty's image stays over the text until deleted; a sixel picture is text
// cells that the next screen overwrites.
void TerminalHost::ForgetPixels() {
  if (pixels_valid_ && protocol_ == GraphicsProtocol::Kitty) Write(kKittyDelete);
  pixels_valid_ = false;
}

// Graphics modes: the renderer's picture as half-block cells, only the cells
// that changed since the last frame. While a picture builds up (`complete`
// false) only black halves take colour; the rest follows once it is complete.
// The picture's text stands in it as characters.
void TerminalHost::DrawGraphics(bool complete) {
  notice_shown_.clear();
  screen_valid_ = false;
  render::RenderDisplay(picture_);
  if (kind_.no_colour) MakeMonochrome(picture_);
  if (DrawPixels(complete)) return;
  ForgetPixels();
  HalfBlockFrame next = ScalePicture(picture_, columns_, rows_);
  PlaceGraphicsText(next, render::ShownGraphicsText(picture_), picture_.width, picture_.height);
  if (!complete && graphics_valid_) {
    HalfBlockFrame kept = BuildingFrame(next, graphics_shown_);
    graphics_complete_ = kept == next;
    next = std::move(kept);
  } else {
    graphics_complete_ = true;
  }
  Write(RenderHalfBlocks(next, graphics_valid_ ? &graphics_shown_ : nullptr, colour_depth_));
  graphics_shown_ = std::move(next);
  graphics_valid_ = true;
}

void TerminalHost::Draw(bool complete) {
  frame_pending_ = false;
  last_frame_ = Clock::now();
  next_frame_ = last_frame_ + kFrameInterval;
  if (TooSmall()) {
    ForgetPixels();
    const std::string notice = SmallTerminalNotice(columns_, rows_);
    if (notice != notice_shown_) Write(RenderNotice(notice, columns_));
    notice_shown_ = notice;
    screen_valid_ = false;
    return;
  }
  if (render::CurrentLayout().mode != render::DisplayMode::Text) {
    DrawGraphics(complete);
    return;
  }
  ForgetPixels();
  notice_shown_.clear();
  graphics_valid_ = false;
  TextScreen next = CaptureTextScreen();
  next.mono = next.mono || kind_.no_colour;
  Write(RenderTextScreen(next, screen_valid_ ? &shown_ : nullptr));
  shown_ = next;
  screen_valid_ = true;
}

// A resize redraws everything at once; a frame held back by the rate limit is
// drawn when its time has come. A picture builds up while the program
// presents frame after frame; it is complete once the program waits for a key
// or has presented nothing for a frame's time.
void TerminalHost::HandleEvents(bool waiting_for_key) {
  const bool complete = waiting_for_key || Clock::now() - last_present_ >= kFrameInterval;
  if (complete && !graphics_complete_) {
    graphics_complete_ = true;
    frame_pending_ = true;
  }
  if (state.resized != 0) {
    state.resized = 0;
    DrainWakePipe();
    MeasureTerminal();
    screen_valid_ = false;
    graphics_valid_ = false;
    pixels_valid_ = false;
    notice_shown_.clear();
    Draw(true);
  }
  if (frame_pending_ && Clock::now() >= FrameDue(waiting_for_key)) Draw(complete);
}

// When a pending frame may be drawn: a frame's time after the last one; a
// kitty picture that builds up only every kKittyBuildingInterval, unless the
// program has stopped drawing.
TerminalHost::Clock::time_point TerminalHost::FrameDue(bool waiting_for_key) const {
  if (waiting_for_key || protocol_ != GraphicsProtocol::Kitty || !pixels_valid_) return next_frame_;
  return std::max(next_frame_, std::min(last_frame_ + kKittyBuildingInterval, last_present_ + kFrameInterval));
}

// The host is called again right after (Delay, WaitKey or PollKey), which
// knows whether the program waits for the user and draws the frame.
void TerminalHost::Present() {
  frame_pending_ = true;
  last_present_ = Clock::now();
}

void TerminalHost::ReadInput() {
  char bytes[256];
  const ssize_t count = ::read(STDIN_FILENO, bytes, sizeof bytes);
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (count <= 0) ExitProgram(kTerminalLostExitCode);  // hung up: no key will ever come
  last_input_ = Clock::now();
  std::string_view input(bytes, static_cast<size_t>(count));
  if (Clock::now() < replies_until_) {
    TakeReplies(input);
    input = {};
  }
  for (const KeyStroke& key : DecodeKeys(decoder_, input)) {
    if (key.character == 0 && key.scan == kF12Scan) {
      CopyDisplay(key.shift);
    } else {
      keys_.push_back(key);
    }
  }
  TakeMouse();
}

// A click on a terminal too small to show the screen would act on what the
// user cannot see: such reports are dropped.
void TerminalHost::TakeMouse() {
  if (!TooSmall()) {
    const ShownPicture shown = Shown();
    for (const MouseReport& report : decoder_.mouse) TakeMouseReport(report, shown);
  }
  decoder_.mouse.clear();
}

// Where the display stands on the terminal as it was last drawn.
ShownPicture TerminalHost::Shown() const {
  const render::DisplayLayout layout = render::CurrentLayout();
  if (layout.mode == render::DisplayMode::Text) {
    return ShownPicture{layout.width, layout.height, 0, 0, double(layout.columns), double(layout.rows)};
  }
  const int cell_width = columns_ > 0 ? pixels_.width / columns_ : 0;
  if (pixels_valid_ && cell_width > 0 && pixel_layout_.cell_height > 0) {
    return ShownPicture{picture_.width,
                        picture_.height,
                        double(pixel_layout_.column),
                        double(pixel_layout_.row),
                        double(pixel_layout_.width) / cell_width,
                        double(pixel_layout_.height) / pixel_layout_.cell_height};
  }
  if (!graphics_valid_) return ShownPicture{};
  return ShownPicture{picture_.width,
                      picture_.height,
                      double(graphics_shown_.left),
                      double(graphics_shown_.top),
                      double(graphics_shown_.columns),
                      double(graphics_shown_.rows)};
}

// F12 writes a picture of the display into the working directory, Shift+F12
// sends the text screen to the terminal for its clipboard; a terminal that
// does not take OSC 52 ignores it. A failure shows nothing: the screen is the
// program's.
void TerminalHost::CopyDisplay(bool as_text) {
  if (!as_text) {
    WriteNumberedPicture(".");
    return;
  }
  const std::string text = platform::CopyText();
  if (!text.empty()) Write(ClipboardSequence(text));
}

// An Esc, or the start of a reply, that nothing followed within the timeout
// is a key.
void TerminalHost::FlushQuietEscape() {
  if (!reply_start_.empty() && Clock::now() - last_input_ >= kEscTimeout) {
    for (const KeyStroke& key : DecodeKeys(decoder_, reply_start_)) keys_.push_back(key);
    reply_start_.clear();
  }
  if (!AwaitsMore(decoder_) || Clock::now() - last_input_ < kEscTimeout) return;
  for (const KeyStroke& key : FlushKeys(decoder_)) keys_.push_back(key);
}

// While the terminal is too small for the screen, typed keys wait: nothing
// happens that the user cannot see.
bool TerminalHost::KeyReady() const { return !keys_.empty() && !TooSmall(); }

KeyStroke TerminalHost::TakeKey() {
  const KeyStroke key = keys_.front();
  keys_.pop_front();
  return key;
}

bool TerminalHost::WaitFor(Clock::duration timeout, bool input) {
  std::array<pollfd, 2> fds = {pollfd{state.wake_read, POLLIN, 0}, pollfd{STDIN_FILENO, POLLIN, 0}};
  timespec wait{};
  const timespec* wait_pointer = nullptr;
  if (timeout != Clock::duration::max()) {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::max(timeout, Clock::duration::zero()));
    wait.tv_sec = static_cast<time_t>(ns.count() / 1000000000);
    wait.tv_nsec = static_cast<long>(ns.count() % 1000000000);
    wait_pointer = &wait;
  }
  const int ready = ::ppoll(fds.data(), input ? 2 : 1, wait_pointer, nullptr);
  return ready > 0 && input && (fds[1].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// Time until `deadline`, the next held-back frame, the completion of a
// picture or the end of an Esc's timeout, whichever comes first.
TerminalHost::Clock::duration TerminalHost::UntilNextEvent(Clock::time_point deadline, bool waiting_for_key) const {
  Clock::time_point next = deadline;
  if (frame_pending_) next = std::min(next, FrameDue(waiting_for_key));
  if (!graphics_complete_) next = std::min(next, std::max(next_frame_, last_present_ + kFrameInterval));
  if (AwaitsMore(decoder_) || !reply_start_.empty()) next = std::min(next, last_input_ + kEscTimeout);
  if (next == Clock::time_point::max()) return Clock::duration::max();
  return next - Clock::now();
}

KeyStroke TerminalHost::WaitKey() {
  for (;;) {
    HandleEvents(true);
    FlushQuietEscape();
    if (KeyReady()) return TakeKey();
    if (WaitFor(UntilNextEvent(Clock::time_point::max(), true), true)) ReadInput();
  }
}

std::optional<KeyStroke> TerminalHost::WaitKeyOrMouse() {
  for (;;) {
    HandleEvents(true);
    FlushQuietEscape();
    if (KeyReady()) return TakeKey();
    if (MouseEventWaiting()) return std::nullopt;
    if (WaitFor(UntilNextEvent(Clock::time_point::max(), true), true)) ReadInput();
  }
}

std::optional<KeyStroke> TerminalHost::PollKey() {
  HandleEvents(false);
  if (keys_.empty() && WaitFor(Clock::duration::zero(), true)) ReadInput();
  FlushQuietEscape();
  if (KeyReady()) return TakeKey();
  WaitFor(kEmptyPollSleep, false);
  return std::nullopt;
}

void TerminalHost::Delay(uint32_t delay_ms) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(delay_ms);
  for (;;) {
    HandleEvents(false);
    if (Clock::now() >= deadline) return;
    if (WaitFor(UntilNextEvent(deadline, false), true)) ReadInput();
  }
}

}  // namespace platform::terminal
