#include "platform/hosts/headless/headless_host.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/hosts/headless/png_file.h"
#include "platform/hosts/headless/screen_dump.h"
#include "platform/machine/machine.h"
#include "platform/machine/mouse.h"
#include "platform/render/renderer.h"

namespace platform::headless {
namespace {

// A poll that finds no key costs this much virtual time.
constexpr uint64_t kEmptyPollMicroseconds = 200;
// A scripted key arrives once the program has polled this often in vain, so a
// single flush of the keyboard buffer never eats the script.
constexpr int kPollsBeforeKey = 2;

bool WriteFile(const std::string& path, const std::string& text) {
  if (path.empty()) return true;
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();
  return !out.fail();
}

// The display as a still picture: cursor and blinking characters shown.
bool WritePicture(const std::string& path) {
  if (path.empty()) return true;
  render::Picture picture;
  render::RenderDisplay(picture);
  return WritePng(path, picture);
}

// A drag goes from one point of its path to the next in this many moves.
constexpr int kDragMoves = 8;

// The centre of text cell (column, row) of an 80 x 25 grid over the display.
void MouseToCell(int column, int row) {
  const render::DisplayLayout layout = render::CurrentLayout();
  HostMouseAt((2 * column - 1) * layout.width / (2 * 80), (2 * row - 1) * layout.height / (2 * 25));
}

void UseMouse(const ScriptItem& item) {
  const auto& v = item.values;
  switch (item.mouse) {
    case ScriptMouse::Click:
      MouseToCell(v[0], v[1]);
      HostMouseButton(true);
      HostMouseButton(false);
      return;
    case ScriptMouse::Drag:
      HostMouseAt(v[0], v[1]);
      HostMouseButton(true);
      for (size_t p = 2; p + 1 < item.count; p += 2) {
        for (int k = 1; k <= kDragMoves; ++k) {
          HostMouseAt(v[p - 2] + (v[p] - v[p - 2]) * k / kDragMoves, v[p - 1] + (v[p + 1] - v[p - 1]) * k / kDragMoves);
        }
      }
      HostMouseButton(false);
      return;
    case ScriptMouse::Wheel: HostMouseWheel(v[0]); return;
    case ScriptMouse::None: return;
  }
}

}  // namespace

HeadlessHost::HeadlessHost(HeadlessOptions options) : options_(std::move(options)) {
  if (options_.beeps_path.empty()) return;
  beeps_file_ = std::fopen(options_.beeps_path.c_str(), "w");
  Check(beeps_file_ != nullptr, options_.beeps_path);
}

// Remembers the first output that failed; the run ends with a message naming it.
void HeadlessHost::Check(bool written, const std::string& path) {
  if (written || !failed_output_.empty()) return;
  failed_output_ = path + (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string());
}

HeadlessHost::~HeadlessHost() {
  if (beeps_file_ != nullptr) std::fclose(beeps_file_);
}

std::optional<KeyStroke> HeadlessHost::NextInput() {
  for (;;) {
    if (next_ >= options_.script.size()) {
      if (on_used_up_) {
        on_used_up_();
      } else {
        WriteDumps();
        ExitProgram(failed_output_.empty() ? kScriptUsedUpExitCode : kOutputFailedExitCode);
      }
      continue;  // a handler may have appended keys
    }
    const ScriptItem& item = options_.script[next_++];
    if (item.snap) {
      WriteSnap();
      if (!failed_output_.empty()) ExitProgram(kOutputFailedExitCode);
      continue;
    }
    empty_polls_ = 0;
    if (item.mouse != ScriptMouse::None) {
      UseMouse(item);
      return std::nullopt;
    }
    return item.key;
  }
}

KeyStroke HeadlessHost::WaitKey() {
  for (;;) {
    if (auto key = NextInput()) return *key;
  }
}

std::optional<KeyStroke> HeadlessHost::WaitKeyOrMouse() { return NextInput(); }

std::optional<KeyStroke> HeadlessHost::PollKey() {
  if (++empty_polls_ < kPollsBeforeKey) {
    now_us_ += kEmptyPollMicroseconds;
    return std::nullopt;
  }
  return NextInput();
}

void HeadlessHost::ToneOn(uint32_t frequency_hz) {
  tone_hz_ = frequency_hz;
  tone_start_us_ = now_us_;
}

void HeadlessHost::ToneOff() {
  const Beep beep{tone_hz_, static_cast<uint32_t>((now_us_ - tone_start_us_) / 1000)};
  beeps_.push_back(beep);
  if (beeps_file_ != nullptr) {
    std::fprintf(beeps_file_, "%u %u\n", beep.frequency_hz, beep.duration_ms);
    Check(std::fflush(beeps_file_) == 0, options_.beeps_path);
  }
}

// A program that ends on its own (a start-up message, the exit question)
// leaves its last screen in the dumps too. An output that could not be
// written is named, and the run fails.
void HeadlessHost::Finish(int exit_code) {
  if (beeps_file_ != nullptr) Check(std::fflush(beeps_file_) == 0, options_.beeps_path);
  if (!dumps_written_) WriteDumps();
  if (failed_output_.empty()) return;
  std::fprintf(stderr, "vekraum: cannot write %s\n", failed_output_.c_str());
  failed_output_.clear();
  if (exit_code != kOutputFailedExitCode) ExitProgram(kOutputFailedExitCode);
}

void HeadlessHost::WriteDumps() {
  dumps_written_ = true;
  errno = 0;
  Check(WriteFile(options_.dump_path, DumpText()), options_.dump_path);
  Check(WriteFile(options_.attrs_path, DumpAttributes()), options_.attrs_path);
  Check(WritePicture(options_.png_path), options_.png_path);
}

void HeadlessHost::WriteSnap() {
  if (options_.snap_prefix.empty()) return;
  char number[16];
  std::snprintf(number, sizeof number, "-%03d", ++snap_count_);
  const std::string base = options_.snap_prefix + number;
  errno = 0;
  Check(WriteFile(base + ".txt", DumpText()), base + ".txt");
  Check(WriteFile(base + ".attr", DumpAttributes()), base + ".attr");
  Check(WritePicture(base + ".png"), base + ".png");
}

}  // namespace platform::headless
