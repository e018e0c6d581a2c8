// The window host on a virtual X display: keys typed through the X server
// reach the program, the window shows exactly the picture the headless host
// draws for the same keys (scaled by whole factors), and a request to quit
// ends the program as the exit question answered with "J" does.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/hosts/headless/png_file.h"
#include "platform/hosts/sdl/window_layout.h"
#include "platform/render/renderer.h"

namespace {

namespace fs = std::filesystem;
using platform::render::Picture;
using Clock = std::chrono::steady_clock;

constexpr bool kHaveSdl = VEKRAUM_HAVE_SDL != 0;
// How long the test waits for the window to show what it should; a healthy
// run needs a fraction of it.
constexpr auto kPatience = std::chrono::seconds(20);
constexpr auto kRetry = std::chrono::milliseconds(100);

bool ToolInstalled(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The first line a command prints.
std::string FirstLine(const std::string& command) {
  std::string line;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    for (int c; (c = std::fgetc(pipe)) != EOF && c != '\n';) line += static_cast<char>(c);
    pclose(pipe);
  }
  return line;
}

// A started process, ended by its id.
struct Child {
  pid_t pid = -1;
  int exit_code = -1;  // once it has ended
};

struct Variable {
  std::string name;
  std::string value;
};

Child Spawn(const std::vector<std::string>& arguments, const std::string& directory,
            const std::vector<Variable>& environment, int keep_fd = -1) {
  Child child;
  child.pid = fork();
  if (child.pid == 0) {
    if (!directory.empty() && chdir(directory.c_str()) != 0) _exit(127);
    for (const Variable& variable : environment) setenv(variable.name.c_str(), variable.value.c_str(), 1);
    const int null_fd = open("/dev/null", O_RDWR);
    dup2(null_fd, STDIN_FILENO);
    dup2(null_fd, STDOUT_FILENO);
    dup2(null_fd, STDERR_FILENO);
    if (keep_fd >= 0) fcntl(keep_fd, F_SETFD, 0);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return child;
}

// Waits until the child ends; false when it is still running after kPatience.
bool AwaitExit(Child& child) {
  const auto deadline = Clock::now() + kPatience;
  while (Clock::now() < deadline) {
    int status = 0;
    if (waitpid(child.pid, &status, WNOHANG) == child.pid) {
      child.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      child.pid = -1;
      return true;
    }
    std::this_thread::sleep_for(kRetry);
  }
  return false;
}

void Stop(Child& child) {
  if (child.pid <= 0) return;
  kill(child.pid, SIGKILL);
  waitpid(child.pid, nullptr, 0);
  child.pid = -1;
}

// A virtual X display of its own: Xvfb picks a free display number and tells it.
struct VirtualDisplay {
  Child server;
  std::string name;  // ":N"
};

VirtualDisplay StartVirtualDisplay() {
  VirtualDisplay display;
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) return display;
  display.server = Spawn({"Xvfb", "-displayfd", std::to_string(pipe_fds[1]), "-screen", "0", "1600x1200x24",
                          "-nolisten", "tcp"},
                         "", {}, pipe_fds[1]);
  close(pipe_fds[1]);
  std::string number;
  char c = 0;
  while (read(pipe_fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(pipe_fds[0]);
  if (!number.empty()) display.name = ":" + number;
  return display;
}

// Window pixels that differ from the picture scaled by the window host's own
// layout; black around it. Empty when they are identical.
std::string CompareWindow(const Picture& window, const Picture& picture) {
  const platform::sdl::PicturePlacement place =
      platform::sdl::PlacePicture(window.width, window.height, picture.width, picture.height);
  if (place.scale_x == 0) return "window too small for a whole-factor picture";
  int differing = 0;
  std::string first;
  for (int y = 0; y < window.height; ++y) {
    for (int x = 0; x < window.width; ++x) {
      const bool inside = x >= place.x && x < place.x + place.width && y >= place.y && y < place.y + place.height;
      const platform::render::Rgb expected =
          inside ? picture.At((x - place.x) / place.scale_x, (y - place.y) / place.scale_y)
                 : platform::render::Rgb{};
      if (window.At(x, y) == expected) continue;
      if (differing++ == 0) first = " first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  }
  if (differing == 0) return "";
  return std::to_string(differing) + " of " + std::to_string(window.width * window.height) +
         " pixels differ;" + first;
}

class SdlWindowE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kHaveSdl) GTEST_SKIP() << "built without SDL2 (libsdl2-dev)";
    for (const char* tool : {"Xvfb", "xdotool", "import"}) {
      if (!ToolInstalled(tool)) GTEST_SKIP() << tool << " is not installed (scripts/packages.sh test)";
    }
    dir_ = fs::temp_directory_path() / ("vekraum-sdl-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    display_ = StartVirtualDisplay();
    ASSERT_NE(display_.name, "") << "Xvfb did not start";
  }

  void TearDown() override {
    Stop(program_);
    Stop(window_manager_);
    Stop(display_.server);
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // The picture the headless host draws when `keys` are used up.
  Picture HeadlessPicture(const std::string& keys) {
    const fs::path png = dir_ / "headless.png";
    const std::string command = "cd " + Quote(dir_.string()) + " && " + Quote(VEKRAUM_BINARY) +
                                " --host=headless --keys=" + Quote(keys) + " --png=" + Quote(png.string()) +
                                " >/dev/null 2>&1";
    std::system(command.c_str());
    Picture picture;
    EXPECT_TRUE(platform::headless::ReadPng(png.string(), picture)) << "no headless picture for " << keys;
    return picture;
  }

  // A window manager, which full screen needs.
  void StartWindowManager() {
    window_manager_ = Spawn({"openbox"}, "", {{"DISPLAY", display_.name}});
    std::system(X("timeout 20 sh -c 'until xprop -root _NET_SUPPORTING_WM_CHECK | grep -q window; do "
                  "sleep 0.1; done' >/dev/null 2>&1")
                    .c_str());
  }

  std::string X(const std::string& command) { return "DISPLAY=" + display_.name + " " + command; }

  void StartWindow(std::vector<Variable> environment = {}) {
    // In a sanitizer build the leak check passes over what D-Bus, loaded by
    // SDL, keeps to the end of the process.
    const char* leak_options = std::getenv("LSAN_OPTIONS");
    const std::string suppressions =
        (leak_options != nullptr ? std::string(leak_options) + ":" : std::string()) + "suppressions=" +
        VEKRAUM_TEST_DIR + "/e2e/sdl_window_lsan.supp";
    environment.push_back({"DISPLAY", display_.name});
    environment.push_back({"LSAN_OPTIONS", suppressions});
    program_ = Spawn({VEKRAUM_BINARY, "--host=sdl"}, dir_.string(), environment);
    window_ = FirstLine(X("timeout 20 xdotool search --sync --onlyvisible --name '^vekraum$' 2>/dev/null"));
    ASSERT_NE(window_, "") << "no window appeared";
  }

  // Waits until the window shows `picture` (at `width`, unless 0); returns
  // the last difference and the window's size.
  struct Shown {
    std::string difference = "no screenshot";
    int width = 0;
    int height = 0;
  };
  Shown AwaitPicture(const Picture& picture, int width = 0) {
    const fs::path shot = dir_ / "window.png";
    Shown shown;
    const auto deadline = Clock::now() + kPatience;
    while (Clock::now() < deadline) {
      std::remove(shot.string().c_str());
      std::system(X("import -window " + window_ + " " + Quote(shot.string()) + " >/dev/null 2>&1").c_str());
      Picture window;
      if (platform::headless::ReadPng(shot.string(), window)) {
        shown = Shown{CompareWindow(window, picture), window.width, window.height};
        if (shown.difference.empty() && (width == 0 || shown.width == width)) break;
      }
      std::this_thread::sleep_for(kRetry);
    }
    return shown;
  }

  void TypeKeys(const std::string& xdotool_keys) {
    std::system(X("timeout 10 xdotool windowfocus --sync " + window_ + " >/dev/null 2>&1").c_str());
    std::system(X("xdotool key --delay 30 " + xdotool_keys + " >/dev/null 2>&1").c_str());
  }

  fs::path dir_;
  VirtualDisplay display_;
  Child program_;
  Child window_manager_;
  std::string window_;
};

TEST_F(SdlWindowE2E, WindowShowsWhatTheHeadlessHostDrawsForTheSameKeys) {
  const Picture splash = HeadlessPicture("");
  const Picture task_menu = HeadlessPicture("{Enter}");
  StartWindow();
  // The 1600 x 1200 desktop opens a 1440 x 1080 window: the text screen twice
  // as wide and twice as high.
  Shown shown = AwaitPicture(splash);
  EXPECT_EQ(shown.difference, "") << "splash";
  EXPECT_EQ(shown.width, 1440);
  EXPECT_EQ(shown.height, 1080);
  TypeKeys("Return");
  EXPECT_EQ(AwaitPicture(task_menu).difference, "") << "task menu";
  // A smaller window: the picture is drawn again at the factors that fit.
  std::system(X("xdotool windowsize --sync " + window_ + " 1000 750 >/dev/null 2>&1").c_str());
  shown = AwaitPicture(task_menu);
  EXPECT_EQ(shown.difference, "") << "task menu in a smaller window";
  EXPECT_EQ(shown.width, 1000);
  TypeKeys("Escape j");
  ASSERT_TRUE(AwaitExit(program_)) << "the exit question answered with J did not end the program";
  EXPECT_EQ(program_.exit_code, 0);
}

TEST_F(SdlWindowE2E, AltEnterSwitchesToFullScreenAndBack) {
  for (const char* tool : {"openbox", "xprop"}) {
    if (!ToolInstalled(tool)) GTEST_SKIP() << tool << " is not installed (scripts/packages.sh test)";
  }
  const Picture splash = HeadlessPicture("");
  const Picture task_menu = HeadlessPicture("{Enter}");
  const Picture second_entry = HeadlessPicture("{Enter}{Down}");
  StartWindowManager();
  StartWindow();
  ASSERT_EQ(AwaitPicture(splash).difference, "");
  TypeKeys("Return");
  ASSERT_EQ(AwaitPicture(task_menu).difference, "");
  // The whole 1600 x 1200 screen: the text screen twice as wide, three times as high.
  TypeKeys("alt+Return");
  Shown shown = AwaitPicture(task_menu, 1600);
  EXPECT_EQ(shown.difference, "") << "full screen";
  EXPECT_EQ(shown.height, 1200);
  // Back to the window; Alt+Enter typed no key, so Down moves the menu bar.
  TypeKeys("alt+Return Down");
  shown = AwaitPicture(second_entry, 1440);
  EXPECT_EQ(shown.difference, "") << "back in the window";
  EXPECT_EQ(shown.height, 1080);
}

// Lengths of the runs of equal samples between the first and the last sample
// that is not silence, without the two runs at the ends.
std::vector<int> InnerRuns(const std::vector<int16_t>& samples) {
  size_t first = 0;
  while (first < samples.size() && samples[first] == 0) ++first;
  size_t end = samples.size();
  while (end > first && samples[end - 1] == 0) --end;
  std::vector<int> runs;
  for (size_t i = first; i < end; ++i) {
    if (i == first || samples[i] != samples[i - 1]) runs.push_back(0);
    ++runs.back();
  }
  if (runs.size() < 2) return {};
  return std::vector<int>(runs.begin() + 1, runs.end() - 1);
}

TEST_F(SdlWindowE2E, ATonePlaysAsASquareWave) {
  // SDL's file audio device takes the place of a sound card: 16-bit samples,
  // 48000 a second, as the window host asks for them.
  const fs::path sound = dir_ / "sound.raw";
  const Picture splash = HeadlessPicture("");
  const Picture task_menu = HeadlessPicture("{Enter}");
  StartWindow({{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", sound.string()}});
  ASSERT_EQ(AwaitPicture(splash).difference, "");
  TypeKeys("Return");
  ASSERT_EQ(AwaitPicture(task_menu).difference, "");
  TypeKeys("F5");  // a key the menu does not know: 500 Hz for 50 ms
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  TypeKeys("Escape j");
  ASSERT_TRUE(AwaitExit(program_));
  std::ifstream in(sound, std::ios::binary);
  std::vector<int16_t> samples;
  for (int16_t sample; in.read(reinterpret_cast<char*>(&sample), sizeof sample);) samples.push_back(sample);
  const std::vector<int> runs = InnerRuns(samples);
  ASSERT_GE(runs.size(), 10u) << samples.size() << " samples";
  // Half a period of 500 Hz is 48 samples; the tone pauses only between buffers.
  int half_periods = 0;
  for (const int run : runs) half_periods += run == 48 ? 1 : 0;
  EXPECT_GE(half_periods, static_cast<int>(runs.size()) - 2);
}

TEST_F(SdlWindowE2E, AskedToQuitTheProgramEndsWithoutAQuestion) {
  const Picture splash = HeadlessPicture("");
  const Picture task_menu = HeadlessPicture("{Enter}");
  StartWindow();
  ASSERT_EQ(AwaitPicture(splash).difference, "");
  TypeKeys("Return");
  ASSERT_EQ(AwaitPicture(task_menu).difference, "");
  // SDL turns the termination signal into the same quit event as closing the window.
  kill(program_.pid, SIGTERM);
  ASSERT_TRUE(AwaitExit(program_));
  EXPECT_EQ(program_.exit_code, 0);
}

// Without a display (an SSH session without X forwarding) the window host
// says so in one line and the run fails.
TEST(SdlWindowWithoutDisplay, SaysSoInOneLineAndFails) {
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + Quote(VEKRAUM_BINARY) +
                              " --host=sdl 2>&1 >/dev/null </dev/null";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  for (int c; (c = std::fgetc(pipe)) != EOF;) output += static_cast<char>(c);
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_EQ(output.find('\n'), output.size() - 1) << output;
  EXPECT_EQ(output.rfind("vekraum: ", 0), 0u) << output;
  if (kHaveSdl) {
    EXPECT_NE(output.find("no display"), std::string::npos) << output;
  }
}

}  // namespace
