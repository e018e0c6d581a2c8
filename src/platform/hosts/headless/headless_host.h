// The headless host: keys from a script, virtual time, screen dumps, PNG
// pictures of the display and a log of tones; for tests and scripted runs.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/hosts/headless/key_script.h"

namespace platform::headless {

constexpr int kScriptUsedUpExitCode = 3;
// The run ends with this code when a dump, picture, snapshot or the beep log
// cannot be written.
constexpr int kOutputFailedExitCode = 1;

struct HeadlessOptions {
  std::vector<ScriptItem> script;
  std::string dump_path;
  std::string attrs_path;
  std::string snap_prefix;
  std::string beeps_path;
  std::string png_path;
};

struct Beep {
  uint32_t frequency_hz;
  uint32_t duration_ms;
  friend bool operator==(const Beep&, const Beep&) = default;
};

class HeadlessHost final : public Host {
 public:
  explicit HeadlessHost(HeadlessOptions options);
  ~HeadlessHost() override;

  KeyStroke WaitKey() override;
  std::optional<KeyStroke> PollKey() override;
  std::optional<KeyStroke> WaitKeyOrMouse() override;
  void Present() override {
    if (on_present_) on_present_();
  }
  void Delay(uint32_t delay_ms) override { now_us_ += uint64_t{delay_ms} * 1000; }
  void ToneOn(uint32_t frequency_hz) override;
  void ToneOff() override;
  void Finish(int exit_code) override;

  // Called when the program waits for a key and the script is used up. The
  // default writes the dumps and ends the program with exit status 3. A
  // program that ends otherwise writes them as it ends.
  void SetOnScriptUsedUp(std::function<void()> handler) { on_used_up_ = std::move(handler); }
  // Called whenever the program presents a changed display (tests look at frames).
  void SetOnPresent(std::function<void()> handler) { on_present_ = std::move(handler); }
  const std::vector<Beep>& Beeps() const { return beeps_; }
  uint64_t NowMs() const { return now_us_ / 1000; }
  void WriteDumps();

 private:
  // The next key of the script, or nullopt when its next item used the mouse.
  std::optional<KeyStroke> NextInput();
  void WriteSnap();
  void Check(bool written, const std::string& path);

  HeadlessOptions options_;
  size_t next_ = 0;
  int empty_polls_ = 0;
  int snap_count_ = 0;
  bool dumps_written_ = false;
  uint64_t now_us_ = 0;
  uint64_t tone_start_us_ = 0;
  uint32_t tone_hz_ = 0;
  std::vector<Beep> beeps_;
  std::FILE* beeps_file_ = nullptr;
  std::string failed_output_;  // the first output that could not be written, and why
  std::function<void()> on_used_up_;
  std::function<void()> on_present_;
};

}  // namespace platform::headless
