#include "platform/hosts/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "platform/hosts/blink_use.h"
#include "platform/hosts/screen_copy.h"
#include "platform/hosts/sdl/picture_scaling.h"
#include "platform/hosts/sdl/sdl_keys.h"
#include "platform/hosts/sdl/sdl_mouse.h"
#include "platform/hosts/sdl/sdl_paint.h"
#include "platform/hosts/sdl/sdl_tone.h"
#include "platform/hosts/sdl/window_layout.h"
#include "platform/machine/machine.h"
#include "platform/machine/mouse.h"
#include "platform/machine/printer.h"
#include "platform/render/renderer.h"

namespace platform::sdl {
namespace {

constexpr const char* kTitle = "vekraum";
// A keyboard poll that finds no key costs this much time. Polls in a row
// keep to this pace even though each sleep overshoots a little; a pause
// longer than kPollRunGap starts a new row.
constexpr auto kEmptyPoll = std::chrono::microseconds(200);
constexpr auto kPollRunGap = std::chrono::milliseconds(1);
// Polls in a row ask the display for events at most this often.
constexpr auto kPollEventsEvery = std::chrono::milliseconds(1);
using PollClock = std::chrono::steady_clock;
constexpr int kDefaultRefreshHz = 60;
constexpr int kWaitForever = -1;
// The blink phases change well within this time.
constexpr uint64_t kBlinkSearchMs = 1000;
constexpr int kMinimumWidth = 320;
constexpr int kMinimumHeight = 240;
// Used when SDL cannot tell the size of the desktop.
constexpr SDL_Rect kFallbackDesktop{0, 0, 1024, 768};

uint64_t NowMs() { return SDL_GetTicks64(); }

bool DisplayNamed() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

// Without a display SDL falls back to drivers that show nothing; a window
// there would be invisible, unless SDL_VIDEODRIVER asks for one of them.
bool VideoShowsNothing() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return true;
  const std::string_view name = driver;
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  if (requested != nullptr && name == requested) return false;
  return name == "offscreen" || name == "dummy";
}

// SDL's video, initialised on a driver that shows the window; an empty
// string, or why there is none.
std::string InitVideo() {
  if (!DisplayNamed() && std::getenv("SDL_VIDEODRIVER") == nullptr) {
    return "no display to open a window on (DISPLAY is not set)";
  }
  // A program waiting at its menu does not keep the screen saver away.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("no display to open a window on: ") + SDL_GetError();
  if (!VideoShowsNothing()) return "";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return "no display to open a window on (the display named by DISPLAY does not answer)";
}

// The display in one blink phase, drawn once for as long as video memory
// stays the same: turning the blink then costs no new drawing.
struct PhasePicture {
  render::Picture picture;
  bool fresh = false;
};
constexpr size_t kPhaseCount = 4;

size_t PhaseIndex(render::BlinkPhase phase) { return (phase.cursor_on ? 2u : 0u) + (phase.characters_on ? 1u : 0u); }

class WindowHost final : public Host {
 public:
  WindowHost(SDL_Window* window, uint32_t frame_ms, ScaleMode mode) : window_(window), frame_ms_(frame_ms) {
    painting_.mode = mode;
  }
  ~WindowHost() override { Close(); }
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  KeyStroke WaitKey() override;
  std::optional<KeyStroke> PollKey() override;
  std::optional<KeyStroke> WaitKeyOrMouse() override;
  void Present() override;
  void Delay(uint32_t delay_ms) override;
  void ToneOn(uint32_t frequency_hz) override { SpeakerOn(speaker_, frequency_hz); }
  void ToneOff() override { SpeakerOff(speaker_); }
  void Finish(int exit_code) override;

 private:
  std::optional<KeyStroke> TakeKey();
  void TakeEvent(const SDL_Event& event);
  void TakeEvents();
  void WaitForEvent(int timeout_ms);
  void Refresh();
  int MsUntilRefresh() const;
  void Draw(uint64_t now_ms);
  void Show();
  void FirstShow();
  void ToggleFullscreen();
  void CopyDisplay(bool as_text);
  [[noreturn]] void EndProgram();
  void Close();
  void CloseForExit();

  SDL_Window* window_;
  std::array<PhasePicture, kPhaseCount> phases_;
  size_t shown_phase_ = 0;
  WindowPainting painting_;
  uint32_t frame_ms_;  // at most one picture per refresh of the display
  bool shown_ = false;
  bool closed_ = false;
  KeyBuffer keys_;
  Speaker speaker_;
  PinchState pinch_;
  bool frame_due_ = true;        // video memory changed since the last drawing
  bool key_since_draw_ = false;  // the program took a key since the last drawing
  uint64_t drawn_ms_ = 0;
  PollClock::time_point poll_deadline_;  // when the current empty poll ends
  PollClock::time_point events_taken_;
  render::BlinkPhase drawn_phase_;
  BlinkUse blink_use_;
};

KeyStroke WindowHost::WaitKey() {
  for (;;) {
    TakeEvents();
    if (std::optional<KeyStroke> key = TakeKey()) return *key;
    Refresh();
    WaitForEvent(MsUntilRefresh());
  }
}

std::optional<KeyStroke> WindowHost::WaitKeyOrMouse() {
  for (;;) {
    TakeEvents();
    if (std::optional<KeyStroke> key = TakeKey()) return key;
    if (MouseEventWaiting()) return std::nullopt;
    Refresh();
    WaitForEvent(MsUntilRefresh());
  }
}

std::optional<KeyStroke> WindowHost::PollKey() {
  const PollClock::time_point now = PollClock::now();
  const bool new_run = now - poll_deadline_ > kPollRunGap;
  if (new_run || now - events_taken_ >= kPollEventsEvery) {
    TakeEvents();
    events_taken_ = now;
  }
  if (std::optional<KeyStroke> key = TakeKey()) return key;
  Refresh();
  poll_deadline_ = (new_run ? now : poll_deadline_) + kEmptyPoll;
  std::this_thread::sleep_until(poll_deadline_);
  return std::nullopt;
}

void WindowHost::Present() {
  frame_due_ = true;
  Refresh();
}

void WindowHost::Delay(uint32_t delay_ms) {
  const uint64_t end_ms = NowMs() + delay_ms;
  for (;;) {
    TakeEvents();
    Refresh();
    const uint64_t now_ms = NowMs();
    if (now_ms >= end_ms) return;
    int timeout_ms = static_cast<int>(end_ms - now_ms);
    const int refresh_ms = MsUntilRefresh();
    if (refresh_ms != kWaitForever) timeout_ms = std::min(timeout_ms, refresh_ms);
    WaitForEvent(timeout_ms);
  }
}

std::optional<KeyStroke> WindowHost::TakeKey() {
  if (keys_.keys.empty()) return std::nullopt;
  const KeyStroke key = keys_.keys.front();
  keys_.keys.pop_front();
  key_since_draw_ = true;
  return key;
}

void WindowHost::TakeEvent(const SDL_Event& event) {
  if (TakeMouseEvent(window_, event, painting_, pinch_)) {
    key_since_draw_ = true;  // what the mouse changes is shown at once, as for a key
    return;
  }
  switch (event.type) {
    case SDL_QUIT: EndProgram();
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) EndProgram();
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        painting_.valid = false;  // a new surface, or one the display lost
        Show();
      }
      break;
    case SDL_KEYDOWN: {
      HidePointerWhileTyping();
      const SDL_Keysym& key = event.key.keysym;
      const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
      if (enter && (key.mod & KMOD_ALT) != 0) {
        if (event.key.repeat == 0) ToggleFullscreen();
      } else if (key.sym == SDLK_F12) {
        if (event.key.repeat == 0) CopyDisplay((key.mod & KMOD_SHIFT) != 0);
      } else {
        TakeKeyPress(keys_, key.sym, key.mod);
      }
      break;
    }
    case SDL_TEXTINPUT: TakeText(keys_, event.text.text); break;
    default: break;
  }
}

void WindowHost::TakeEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) TakeEvent(event);
}

void WindowHost::WaitForEvent(int timeout_ms) {
  SDL_Event event;
  const int got = timeout_ms == kWaitForever ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeout_ms);
  if (got != 0) TakeEvent(event);
}

// Draws when video memory changed or a blink phase the display shows turned,
// but not sooner than one refresh after the last drawing, unless what changed
// answers a key: that is shown at once.
void WindowHost::Refresh() {
  const uint64_t now_ms = NowMs();
  const bool answers_key = frame_due_ && key_since_draw_;
  if (shown_ && now_ms < drawn_ms_ + frame_ms_ && !answers_key) return;
  if (frame_due_ || PhaseDiffers(blink_use_, render::BlinkPhaseAt(now_ms), drawn_phase_)) Draw(now_ms);
}

int WindowHost::MsUntilRefresh() const {
  const uint64_t now_ms = NowMs();
  uint64_t when_ms = 0;
  if (frame_due_ && key_since_draw_) {
    when_ms = now_ms;
  } else if (frame_due_) {
    when_ms = drawn_ms_ + frame_ms_;
  } else if (blink_use_.cursor || blink_use_.characters) {
    when_ms = now_ms + MsUntilPhaseDiffers(blink_use_, drawn_phase_, now_ms, kBlinkSearchMs);
    when_ms = std::max(when_ms, drawn_ms_ + frame_ms_);
  } else {
    return kWaitForever;
  }
  return when_ms <= now_ms ? 0 : static_cast<int>(when_ms - now_ms);
}

void WindowHost::Draw(uint64_t now_ms) {
  if (frame_due_) {
    for (PhasePicture& phase : phases_) phase.fresh = false;
    frame_due_ = false;
  }
  drawn_ms_ = now_ms;
  key_since_draw_ = false;
  drawn_phase_ = render::BlinkPhaseAt(now_ms);
  shown_phase_ = PhaseIndex(drawn_phase_);
  PhasePicture& phase = phases_[shown_phase_];
  if (!phase.fresh) {
    render::RenderDisplay(phase.picture, drawn_phase_);
    blink_use_ = BlinkUseOf(render::CurrentLayout());
    phase.fresh = true;
  }
  if (!shown_) FirstShow();
  Show();
}

void WindowHost::Show() {
  if (shown_) PaintWindow(window_, phases_[shown_phase_].picture, painting_);
}

// The window opens at the size that suits the first picture.
void WindowHost::FirstShow() {
  SDL_Rect desktop = kFallbackDesktop;
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  if (SDL_GetDisplayUsableBounds(display, &desktop) != 0) desktop = kFallbackDesktop;
  const render::Picture& picture = phases_[shown_phase_].picture;
  const WindowSize size = FirstWindowSize(painting_.mode, desktop.w, desktop.h, picture.width, picture.height);
  SDL_SetWindowSize(window_, size.width, size.height);
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
  shown_ = true;
}

void WindowHost::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  Show();
}

// F12 writes a picture of the display into the working directory, Shift+F12
// puts the text screen on the clipboard; the program never sees either key.
void WindowHost::CopyDisplay(bool as_text) {
  if (!as_text) {
    if (WriteNumberedPicture(".").empty()) {
      std::fprintf(stderr, "vekraum: cannot write a picture of the display in the working directory\n");
    }
    return;
  }
  const std::string text = CopyText();
  if (!text.empty() && SDL_SetClipboardText(text.c_str()) != 0) {
    std::fprintf(stderr, "vekraum: cannot put the text screen on the clipboard: %s\n", SDL_GetError());
  }
}

// A run that fails (a start-up message: no adapter, no font) says why on
// standard error and, since a program started from the desktop menu has none
// to read, in a message box of the desktop too.
void WindowHost::Finish(int exit_code) {
  CloseForExit();
  if (exit_code == 0 || render::CurrentLayout().mode != render::DisplayMode::Text) return;
  std::string message;
  const std::string text = ScreenText();
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    if (end > start) message += text.substr(start, end - start) + "\n";
    start = end + 1;
  }
  if (message.empty()) return;
  std::fprintf(stderr, "vekraum: %s", message.c_str());
  std::fflush(stderr);
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kTitle, message.c_str(), nullptr);
}

// Closing the window asks nothing: the program ends as after "Wirklich Ende?"
// answered with "J"; a print job still open is finished.
void WindowHost::EndProgram() {
  EndPrintJobs();
  ExitProgram(0);
}

void WindowHost::Close() {
  if (closed_) return;
  CloseForExit();
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

// As the process ends, the window goes with its display connection. SDL wakes
// its event wait with messages to the window sent over a second connection;
// destroying the window could overtake one of those, and closing that
// connection would then read the error, which Xlib answers by ending the
// process with status 1.
void WindowHost::CloseForExit() {
  if (closed_) return;
  closed_ = true;
  CloseSpeaker(speaker_);
}

uint32_t FrameMs(SDL_Window* window) {
  SDL_DisplayMode mode{};
  int refresh_hz = kDefaultRefreshHz;
  if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0) refresh_hz = mode.refresh_rate;
  return static_cast<uint32_t>((1000 + refresh_hz - 1) / refresh_hz);
}

}  // namespace

bool SdlDisplayAvailable() { return InitVideo().empty(); }

std::unique_ptr<Host> OpenWindowHost(std::string& error, ScaleMode mode) {
  error = InitVideo();
  if (!error.empty()) return nullptr;
  // On X11 the window's own surface, sent with shared memory: partial
  // updates stay cheap and no GL driver is loaded. Elsewhere SDL backs the
  // surface as it can.
  if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11") {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_Window* window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kMinimumWidth,
                                        kMinimumHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (window == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_Quit();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, kMinimumWidth, kMinimumHeight);
  SDL_StartTextInput();
  return std::make_unique<WindowHost>(window, FrameMs(window), mode);
}

}  // namespace platform::sdl
