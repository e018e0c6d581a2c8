#include "platform/hosts/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <deque>
#include <string_view>

#include "platform/hosts/blink_use.h"
#include "platform/hosts/headless/screen_dump.h"
#include "platform/hosts/pc_keys.h"
#include "platform/hosts/screen_copy.h"
#include "platform/hosts/sdl/window_layout.h"
#include "platform/hosts/web/browser_keys.h"
#include "platform/machine/mouse.h"
#include "platform/render/renderer.h"

// The page's side of the host lives in page.js as the object vekraumPage.
// PageWait returns 1 when it woke in an animation frame, where drawing belongs;
// `for_key` tells the page that the program waits for a key.
// The bodies are JavaScript, which clang-format would break.
// clang-format off
EM_ASYNC_JS(int, PageWait, (int timeout_ms, int want_frame, int for_key), {
  return await vekraumPage.wait(timeout_ms, want_frame !== 0, for_key !== 0);
});
EM_JS(void, PageDraw, (const uint8_t* rgba, int width, int height), {
  vekraumPage.draw(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
EM_JS(void, PageTone, (int frequency_hz), { vekraumPage.tone(frequency_hz); });
// Stores changed files in IndexedDB and offers what was printed as a download.
EM_ASYNC_JS(void, PageKeepFiles, (), { await vekraumPage.keepFiles(); });
EM_ASYNC_JS(void, PageFinish, (int exit_code), { await vekraumPage.finish(exit_code); });
// clang-format on

namespace platform::web {
namespace {

constexpr int kWaitForever = -1;
constexpr int kWokeInFrame = 1;
// A keyboard poll that finds no key costs this much time. The polls hand
// control to the browser only once they are this far ahead of the clock, and
// a pause longer than kPollRunGapMs starts a new row of polls.
constexpr double kEmptyPollMs = 0.2;
constexpr double kPollYieldMs = 8;
constexpr double kPollRunGapMs = 1;
// The blink phases change well within this time.
constexpr uint64_t kBlinkSearchMs = 1000;

std::deque<KeyStroke> typed_keys;
// The page writes a key event's `key` and `code` here, each ended by a zero.
std::array<char, 64> key_text{};

double NowMs() { return emscripten_get_now(); }

render::BlinkPhase PhaseAt(double time_ms) { return render::BlinkPhaseAt(static_cast<uint64_t>(time_ms)); }

// The canvas's pixels, four bytes each.
void ToRgba(const render::Picture& picture, std::vector<uint8_t>& rgba) {
  const size_t pixels = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
  rgba.resize(pixels * 4);
  for (size_t i = 0; i < pixels; ++i) {
    std::memcpy(&rgba[i * 4], &picture.rgb[i * 3], 3);
    rgba[i * 4 + 3] = 0xFF;
  }
}

class WebHost final : public Host {
 public:
  KeyStroke WaitKey() override;
  std::optional<KeyStroke> PollKey() override;
  std::optional<KeyStroke> WaitKeyOrMouse() override;
  void Present() override { frame_due_ = true; }
  void Delay(uint32_t delay_ms) override;
  void ToneOn(uint32_t frequency_hz) override { PageTone(static_cast<int>(frequency_hz)); }
  void ToneOff() override { PageTone(0); }
  void Finish(int exit_code) override;

 private:
  bool DrawDue(double now_ms) const;
  int MsUntilBlink(double now_ms) const;
  void Sleep(int timeout_ms, bool for_key = false);
  void Draw(double now_ms);

  bool frame_due_ = true;  // video memory changed since the last drawing
  bool drawn_ = false;
  render::BlinkPhase drawn_phase_;
  BlinkUse blink_use_;
  render::Picture picture_;
  std::vector<uint8_t> rgba_;
  double poll_deadline_ms_ = 0;  // when the current empty poll ends
};

std::optional<KeyStroke> TakeKey() {
  if (typed_keys.empty()) return std::nullopt;
  const KeyStroke key = typed_keys.front();
  typed_keys.pop_front();
  return key;
}

KeyStroke WebHost::WaitKey() {
  // The program waits for the user: what it saved or printed is complete.
  PageKeepFiles();
  for (;;) {
    if (std::optional<KeyStroke> key = TakeKey()) return *key;
    Sleep(kWaitForever, true);
  }
}

std::optional<KeyStroke> WebHost::WaitKeyOrMouse() {
  PageKeepFiles();
  for (;;) {
    if (std::optional<KeyStroke> key = TakeKey()) return key;
    if (MouseEventWaiting()) return std::nullopt;
    Sleep(kWaitForever, true);
  }
}

std::optional<KeyStroke> WebHost::PollKey() {
  const double now_ms = NowMs();
  if (now_ms - poll_deadline_ms_ > kPollRunGapMs) poll_deadline_ms_ = now_ms;
  if (std::optional<KeyStroke> key = TakeKey()) return key;
  poll_deadline_ms_ += kEmptyPollMs;
  if (poll_deadline_ms_ - now_ms >= kPollYieldMs) Sleep(static_cast<int>(std::ceil(poll_deadline_ms_ - now_ms)), true);
  return std::nullopt;
}

void WebHost::Delay(uint32_t delay_ms) {
  const double end_ms = NowMs() + delay_ms;
  for (double now_ms = NowMs(); now_ms < end_ms; now_ms = NowMs()) {
    Sleep(static_cast<int>(std::ceil(end_ms - now_ms)));
  }
}

// The program ends: the files are stored and the page says so.
void WebHost::Finish(int exit_code) {
  if (frame_due_) Draw(NowMs());
  PageTone(0);
  PageFinish(exit_code);
}

bool WebHost::DrawDue(double now_ms) const {
  return frame_due_ || !drawn_ || PhaseDiffers(blink_use_, PhaseAt(now_ms), drawn_phase_);
}

int WebHost::MsUntilBlink(double now_ms) const {
  if (!blink_use_.cursor && !blink_use_.characters) return kWaitForever;
  return static_cast<int>(MsUntilPhaseDiffers(blink_use_, drawn_phase_, static_cast<uint64_t>(now_ms), kBlinkSearchMs));
}

// Waits for a key, the timeout or, when there is something new to draw, the
// next animation frame, and draws in that frame.
void WebHost::Sleep(int timeout_ms, bool for_key) {
  const double now_ms = NowMs();
  const bool want_frame = DrawDue(now_ms);
  if (!want_frame) {
    const int blink_ms = MsUntilBlink(now_ms);
    if (blink_ms != kWaitForever && (timeout_ms == kWaitForever || blink_ms < timeout_ms)) timeout_ms = blink_ms;
  }
  if (PageWait(timeout_ms, want_frame ? 1 : 0, for_key ? 1 : 0) == kWokeInFrame && DrawDue(NowMs())) Draw(NowMs());
}

void WebHost::Draw(double now_ms) {
  frame_due_ = false;
  drawn_ = true;
  drawn_phase_ = PhaseAt(now_ms);
  render::RenderDisplay(picture_, drawn_phase_);
  blink_use_ = BlinkUseOf(render::CurrentLayout());
  ToRgba(picture_, rgba_);
  PageDraw(rgba_.data(), picture_.width, picture_.height);
}

}  // namespace

std::unique_ptr<Host> OpenWebHost(std::string& /*error*/) { return std::make_unique<WebHost>(); }

}  // namespace platform::web

// Called by the page, also while the program waits (none of them waits itself).
extern "C" {

EMSCRIPTEN_KEEPALIVE char* WebKeyText() { return platform::web::key_text.data(); }

// A key event whose `key` and `code` are in WebKeyText: 1 when it is a key of
// the PC (the page keeps it from the browser), 0 otherwise.
EMSCRIPTEN_KEEPALIVE int WebKeyDown(int modifiers) {
  using namespace platform::web;
  key_text.back() = '\0';
  const std::string_view key(key_text.data());
  const std::string_view code(key_text.data() + std::min(key.size() + 1, key_text.size() - 1));
  const std::optional<platform::KeyStroke> stroke = KeyFromBrowser(key, code, static_cast<uint8_t>(modifiers));
  if (!stroke) return 0;
  if (typed_keys.size() < platform::kKeyBufferSize) typed_keys.push_back(*stroke);
  return 1;
}

// The whole factors for a picture on an area of the screen (device pixels):
// scale_x * 256 + scale_y, 0 when the area is too small for the picture.
EMSCRIPTEN_KEEPALIVE int WebPlace(int width, int height, int picture_width, int picture_height) {
  using platform::sdl::PlacePicture;
  const platform::sdl::PicturePlacement place = PlacePicture(width, height, picture_width, picture_height);
  return place.scale_x * 256 + place.scale_y;
}

// The text screen as the headless host dumps it, and as Shift+F12 copies it.
EMSCRIPTEN_KEEPALIVE const char* WebScreenDump() {
  static std::string dump;
  dump = platform::headless::DumpText();
  return dump.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* WebScreenText() {
  static std::string text;
  text = platform::CopyText();
  return text.c_str();
}

}  // extern "C"
