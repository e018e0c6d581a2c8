#include "platform/hosts/headless/headless_host.h"

#include <fstream>

#include "platform/hosts/headless/png_file.h"
#include "platform/hosts/headless/screen_dump.h"
#include "platform/machine/machine.h"
#include "platform/render/renderer.h"

namespace platform::headless {
namespace {

// A poll that finds no key costs this much virtual time.
constexpr uint64_t kEmptyPollMicroseconds = 200;
// A scripted key arrives once the program has polled this often in vain, so a
// single flush of the keyboard buffer never eats the script.
constexpr int kPollsBeforeKey = 2;

void WriteFile(const std::string& path, const std::string& text) {
  if (path.empty()) return;
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// The display as a still picture: cursor and blinking characters shown.
void WritePicture(const std::string& path) {
  if (path.empty()) return;
  render::Picture picture;
  render::RenderDisplay(picture);
  if (!WritePng(path, picture)) std::fprintf(stderr, "vekraum: cannot write %s\n", path.c_str());
}

}  // namespace

HeadlessHost::HeadlessHost(HeadlessOptions options) : options_(std::move(options)) {
  if (!options_.beeps_path.empty()) beeps_file_ = std::fopen(options_.beeps_path.c_str(), "w");
}

HeadlessHost::~HeadlessHost() {
  if (beeps_file_ != nullptr) std::fclose(beeps_file_);
}

KeyStroke HeadlessHost::NextKey() {
  for (;;) {
    if (next_ >= options_.script.size()) {
      if (on_used_up_) {
        on_used_up_();
      } else {
        WriteDumps();
        ExitProgram(kScriptUsedUpExitCode);
      }
      continue;  // a handler may have appended keys
    }
    const ScriptItem& item = options_.script[next_++];
    if (item.snap) {
      WriteSnap();
      continue;
    }
    empty_polls_ = 0;
    return item.key;
  }
}

KeyStroke HeadlessHost::WaitKey() { return NextKey(); }

std::optional<KeyStroke> HeadlessHost::PollKey() {
  if (++empty_polls_ < kPollsBeforeKey) {
    now_us_ += kEmptyPollMicroseconds;
    return std::nullopt;
  }
  return NextKey();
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
    std::fflush(beeps_file_);
  }
}

// A program that ends on its own (a start-up message, the exit question)
// leaves its last screen in the dumps too.
void HeadlessHost::Finish(int /*exit_code*/) {
  if (beeps_file_ != nullptr) std::fflush(beeps_file_);
  if (!dumps_written_) WriteDumps();
}

void HeadlessHost::WriteDumps() {
  dumps_written_ = true;
  WriteFile(options_.dump_path, DumpText());
  WriteFile(options_.attrs_path, DumpAttributes());
  WritePicture(options_.png_path);
}

void HeadlessHost::WriteSnap() {
  if (options_.snap_prefix.empty()) return;
  char number[16];
  std::snprintf(number, sizeof number, "-%03d", ++snap_count_);
  const std::string base = options_.snap_prefix + number;
  WriteFile(base + ".txt", DumpText());
  WriteFile(base + ".attr", DumpAttributes());
  WritePicture(base + ".png");
}

}  // namespace platform::headless
