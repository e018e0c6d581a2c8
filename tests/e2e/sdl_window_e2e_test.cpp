// The window host on a virtual X display: keys typed through the X server
// reach the program, the window shows exactly the picture the headless host
// draws for the same keys (scaled as the window host scales), and a request to quit
// ends the program as the exit question answered with "J" does.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "e2e/virtual_display.h"
#include "platform/hosts/headless/png_file.h"
#include "platform/hosts/sdl/picture_scaling.h"
#include "platform/hosts/sdl/window_layout.h"
#include "platform/render/renderer.h"
#include "platform/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using e2e::ShellQuote;
using e2e::Shown;
using platform::render::Picture;

constexpr bool kHaveSdl = VEKRAUM_HAVE_SDL != 0;

// A line and a plane meeting in (1, 1, 1), from the task menu to the result,
// as a key script and as xdotool types it.
constexpr const char* kPiercingScript =
    "ss{Enter}{PgUp}1{Down}1{Down}1{Tab}{PgUp}1{Down}0{Down}-1{Tab}{PgUp}0{Down}1{Down}0{Tab}"
    "{PgUp}0{Down}0{Down}0{Tab}{PgUp}1{Down}1{Down}1{Tab}{Enter}";
constexpr const char* kPiercingKeys =
    "s s Return Prior 1 Down 1 Down 1 Tab Prior 1 Down 0 Down minus 1 Tab Prior 0 Down 1 Down 0 Tab "
    "Prior 0 Down 0 Down 0 Tab Prior 1 Down 1 Down 1 Tab Return";

class SdlWindowE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kHaveSdl) GTEST_SKIP() << "built without SDL2 (libsdl2-dev)";
    for (const char* tool : {"Xvfb", "xdotool", "import"}) {
      if (!e2e::ToolInstalled(tool)) GTEST_SKIP() << tool << " is not installed (scripts/packages.sh test)";
    }
    dir_ = fs::temp_directory_path() / ("vekraum-sdl-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    display_ = e2e::StartVirtualDisplay();
    ASSERT_NE(display_.name, "") << "Xvfb did not start";
  }

  void TearDown() override {
    e2e::Stop(program_);
    e2e::Stop(window_manager_);
    e2e::Stop(display_.server);
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // The picture the headless host draws when `keys` are used up.
  Picture HeadlessPicture(const std::string& keys) {
    const fs::path png = dir_ / "headless.png";
    const std::string command = "cd " + ShellQuote(dir_.string()) + " && " + ShellQuote(VEKRAUM_BINARY) +
                                " --host=headless --keys=" + ShellQuote(keys) + " --png=" + ShellQuote(png.string()) +
                                " >/dev/null 2>&1";
    std::system(command.c_str());
    Picture picture;
    EXPECT_TRUE(platform::headless::ReadPng(png.string(), picture)) << "no headless picture for " << keys;
    return picture;
  }

  // The text screen the headless host dumps when `keys` are used up, as the
  // clipboard holds it: no blanks at the ends of the lines.
  std::string HeadlessText(const std::string& keys) {
    const fs::path dump = dir_ / "headless.txt";
    const std::string command = "cd " + ShellQuote(dir_.string()) + " && " + ShellQuote(VEKRAUM_BINARY) +
                                " --host=headless --keys=" + ShellQuote(keys) + " --dump=" + ShellQuote(dump.string()) +
                                " >/dev/null 2>&1";
    std::system(command.c_str());
    std::string text;
    std::ifstream in(dump);
    for (std::string line; std::getline(in, line);) {
      line.erase(line.find_last_not_of(' ') + 1);
      text += line + "\n";
    }
    return text;
  }

  std::string Clipboard() {
    const std::string command = X("timeout 10 xclip -o -selection clipboard 2>/dev/null");
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      for (int c; (c = std::fgetc(pipe)) != EOF;) text += static_cast<char>(c);
      pclose(pipe);
    }
    return text;
  }

  // A window manager, which full screen needs.
  void StartWindowManager() {
    window_manager_ = e2e::Spawn({"openbox"}, "", {{"DISPLAY", display_.name}});
    std::system(X("timeout 20 sh -c 'until xprop -root _NET_SUPPORTING_WM_CHECK | grep -q window; do "
                  "sleep 0.1; done' >/dev/null 2>&1")
                    .c_str());
  }

  // What the program wrote to its standard error.
  std::string ProgramErrors() {
    std::ifstream in(dir_ / "errors.txt");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::string X(const std::string& command) { return "DISPLAY=" + display_.name + " " + command; }

  void StartWindow(std::vector<e2e::Variable> environment = {}, const std::vector<std::string>& options = {}) {
    // In a sanitizer build the leak check passes over what D-Bus, loaded by
    // SDL, keeps to the end of the process.
    const char* leak_options = std::getenv("LSAN_OPTIONS");
    const std::string suppressions = (leak_options != nullptr ? std::string(leak_options) + ":" : std::string()) +
                                     "suppressions=" + VEKRAUM_TEST_DIR + "/e2e/sdl_window_lsan.supp";
    environment.push_back({"DISPLAY", display_.name});
    environment.push_back({"LSAN_OPTIONS", suppressions});
    std::vector<std::string> arguments = {VEKRAUM_BINARY, "--host=sdl"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    program_ = e2e::Spawn(arguments, dir_.string(), environment, -1, (dir_ / "errors.txt").string());
    window_ = e2e::FindWindow(display_.name);
    ASSERT_NE(window_, "") << "no window appeared";
    if (window_manager_.pid > 0) {
      // Keys and full screen go through the window manager once it manages the window.
      std::system(X("timeout 20 sh -c 'until xprop -id " + window_ +
                    " WM_STATE | grep -q Normal; do sleep 0.1; done' >/dev/null 2>&1")
                      .c_str());
    }
  }

  Shown AwaitPicture(const Picture& picture, int width = 0,
                     platform::sdl::ScaleMode mode = platform::sdl::ScaleMode::Sharp) {
    return e2e::AwaitWindowPicture(display_.name, window_, picture, dir_ / "window.png", width, {}, mode);
  }

  // The splash empties the keyboard buffer right after it is shown: a key typed
  // in that instant is dropped, as on the PC, so the tests wait a moment first.
  Shown AwaitSplash(const Picture& splash, platform::sdl::ScaleMode mode = platform::sdl::ScaleMode::Sharp) {
    Shown shown = AwaitPicture(splash, 0, mode);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return shown;
  }

  void TypeKeys(const std::string& xdotool_keys) {
    std::system(X("timeout 10 xdotool windowfocus --sync " + window_ + " >/dev/null 2>&1").c_str());
    std::system(X("xdotool key --delay 30 " + xdotool_keys + " >/dev/null 2>&1").c_str());
  }

  fs::path dir_;
  e2e::VirtualDisplay display_;
  e2e::Child program_;
  e2e::Child window_manager_;
  std::string window_;
};

TEST_F(SdlWindowE2E, WindowShowsWhatTheHeadlessHostDrawsForTheSameKeys) {
  const Picture splash = HeadlessPicture("");
  const Picture task_menu = HeadlessPicture("{Enter}");
  StartWindow();
  // The 1600 x 1200 desktop opens a 1440 x 1080 window: the text screen twice
  // as wide and twice as high.
  Shown shown = AwaitSplash(splash);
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
  ASSERT_TRUE(e2e::AwaitExit(program_)) << "the exit question answered with J did not end the program";
  EXPECT_EQ(program_.exit_code, 0) << ProgramErrors();
}

TEST_F(SdlWindowE2E, AltEnterSwitchesToFullScreenAndBack) {
  for (const char* tool : {"openbox", "xprop"}) {
    if (!e2e::ToolInstalled(tool)) GTEST_SKIP() << tool << " is not installed (scripts/packages.sh test)";
  }
  const Picture splash = HeadlessPicture("");
  const Picture task_menu = HeadlessPicture("{Enter}");
  const Picture second_entry = HeadlessPicture("{Enter}{Down}");
  StartWindowManager();
  StartWindow();
  ASSERT_EQ(AwaitSplash(splash).difference, "");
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

TEST_F(SdlWindowE2E, ADragInThePictureTurnsItAndTheDragBackRestoresIt) {
  // Two planes meeting in a line, in their spatial view.
  const std::string scene =
      "{Enter}sss{Enter}{PgUp}1{Down}0{Down}0{Tab}{PgUp}-1{Down}1{Down}0{Tab}{PgUp}-1{Down}0{Down}1{Tab}"
      "{PgUp}0{Down}0{Down}0{Tab}{PgUp}1{Down}0{Down}0{Tab}{PgUp}0{Down}1{Down}0{Tab}{Enter}g";
  const std::string typed =
      "Return s s s Return Prior 1 Down 0 Down 0 Tab Prior minus 1 Down 1 Down 0 Tab Prior minus 1 Down 0 Down 1 Tab "
      "Prior 0 Down 0 Down 0 Tab Prior 1 Down 0 Down 0 Tab Prior 0 Down 1 Down 0 Tab Return g";
  const Picture splash = HeadlessPicture("");
  const Picture view = HeadlessPicture(scene);
  const Picture turned = HeadlessPicture(scene + "{Drag:300,200,360,260}");
  const Picture further = HeadlessPicture(scene + "{Drag:300,200,360,260}{Drag:360,260,500,100}");
  StartWindow();
  ASSERT_EQ(AwaitSplash(splash).difference, "");
  TypeKeys(typed);
  const Shown in_view = AwaitPicture(view);
  ASSERT_EQ(in_view.difference, "") << "the view";
  // Display pixel (x, y) of the 640 x 480 picture in the window, as the window host places it.
  const platform::sdl::PicturePlacement placed =
      platform::sdl::PlaceScaled(platform::sdl::ScaleMode::Sharp, in_view.width, in_view.height, 640, 480);
  // The pointer moved along display pixels (x, y) of the picture, with "xdotool" commands between.
  const auto pointer = [&](std::initializer_list<std::pair<int, int>> points, const std::string& after_first,
                           const std::string& at_end) {
    std::string command;
    for (const auto& [x, y] : points) {
      command += "xdotool mousemove --window " + window_ + " " + std::to_string(placed.x + x * placed.width / 640) +
                 " " + std::to_string(placed.y + y * placed.height / 480) + "; sleep 0.1; ";
      if (command.find(after_first) == std::string::npos) command += "xdotool " + after_first + "; sleep 0.1; ";
    }
    std::system(X("sh -c " + ShellQuote(command + "xdotool " + at_end) + " >/dev/null 2>&1").c_str());
  };
  pointer({{300, 200}, {330, 230}, {360, 260}}, "mousedown 1", "mouseup 1");
  EXPECT_EQ(AwaitPicture(turned).difference, "") << "turned and tilted by the drag";
  // Out and back in one drag: the picture follows, and is as it was when the drag comes back.
  pointer({{360, 260}, {430, 180}, {500, 100}}, "mousedown 1", "sleep 0");
  EXPECT_EQ(AwaitPicture(further).difference, "") << "following the drag";
  pointer({{360, 260}}, "sleep 0", "mouseup 1");
  EXPECT_EQ(AwaitPicture(turned).difference, "") << "the drag back";
}

// The bounds of the pixels that are not black.
struct Bounds {
  int left = 0, top = 0, right = 0, bottom = 0;
};
Bounds LitBounds(const Picture& picture) {
  Bounds bounds{picture.width, picture.height, 0, 0};
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (picture.At(x, y) == platform::render::Rgb{}) continue;
      bounds = Bounds{std::min(bounds.left, x), std::min(bounds.top, y), std::max(bounds.right, x + 1),
                      std::max(bounds.bottom, y + 1)};
    }
  }
  return bounds;
}

// The size of the display on a screenshot: how far apart its lit pixels lie
// against how far apart they lie in the picture itself.
std::pair<int, int> MeasuredSize(const fs::path& shot, const Picture& picture) {
  Picture captured;
  if (!platform::headless::ReadPng(shot.string(), captured)) return {0, 0};
  const Bounds on_screen = LitBounds(captured);
  const Bounds own = LitBounds(picture);
  const auto scaled = [](int shown, int own_size, int size) {
    return static_cast<int>(std::lround(static_cast<double>(shown) * size / own_size));
  };
  return {scaled(on_screen.right - on_screen.left, own.right - own.left, picture.width),
          scaled(on_screen.bottom - on_screen.top, own.bottom - own.top, picture.height)};
}

// On the screens schools use, the window opens as the largest 4:3 box in
// nine tenths of the screen, and full screen shows the text screen as large
// as the screen's height allows, at 4:3.
TEST_F(SdlWindowE2E, TheDisplayFillsTheScreensSchoolsUse) {
  for (const char* tool : {"openbox", "xprop"}) {
    if (!e2e::ToolInstalled(tool)) GTEST_SKIP() << tool << " is not installed (scripts/packages.sh test)";
  }
  struct Case {
    const char* screen;
    int window_width, window_height;  // the first window
    int width, height;                // the text screen in full screen
  };
  const Case cases[] = {
      {"1024x768x24", 921, 690, 1024, 768},
      {"1366x768x24", 921, 690, 1024, 768},
      {"1600x900x24", 1080, 810, 1200, 900},
      {"1920x1080x24", 1296, 972, 1440, 1080},
  };
  const Picture splash = HeadlessPicture("");
  const Picture task_menu = HeadlessPicture("{Enter}");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    e2e::Stop(program_);
    e2e::Stop(window_manager_);
    e2e::Stop(display_.server);
    display_ = e2e::StartVirtualDisplay(c.screen);
    ASSERT_NE(display_.name, "") << "Xvfb did not start";
    StartWindowManager();
    StartWindow();
    Shown shown = AwaitSplash(splash);
    EXPECT_EQ(shown.difference, "") << "splash";
    EXPECT_EQ(shown.width, c.window_width);
    EXPECT_EQ(shown.height, c.window_height);
    TypeKeys("Return");
    ASSERT_EQ(AwaitPicture(task_menu).difference, "");
    TypeKeys("alt+Return");
    const int screen_width = std::stoi(c.screen);
    shown = AwaitPicture(task_menu, screen_width);
    EXPECT_EQ(shown.difference, "") << "full screen";
    const auto [width, height] = MeasuredSize(dir_ / "window.png", task_menu);
    EXPECT_NEAR(width, c.width, 2);
    EXPECT_NEAR(height, c.height, 2);
  }
}

// Text and pictures take the same area: a picture in full screen on 1366 x
// 768 is as large as the text screen. --scale=integer keeps whole factors:
// the text screen at its own size there.
TEST_F(SdlWindowE2E, PicturesFillTheSameAreaAndWholeFactorsStayOnRequest) {
  for (const char* tool : {"openbox", "xprop"}) {
    if (!e2e::ToolInstalled(tool)) GTEST_SKIP() << tool << " is not installed (scripts/packages.sh test)";
  }
  const Picture task_menu = HeadlessPicture("{Enter}");
  const Picture picture = HeadlessPicture("{Enter}" + std::string(kPiercingScript) + "g");
  e2e::Stop(display_.server);
  display_ = e2e::StartVirtualDisplay("1366x768x24");
  ASSERT_NE(display_.name, "") << "Xvfb did not start";
  StartWindowManager();
  StartWindow();
  ASSERT_EQ(AwaitSplash(HeadlessPicture("")).difference, "");
  TypeKeys("Return");
  ASSERT_EQ(AwaitPicture(task_menu).difference, "");
  TypeKeys("alt+Return");
  ASSERT_EQ(AwaitPicture(task_menu, 1366).difference, "");
  TypeKeys(std::string(kPiercingKeys) + " g");
  Shown shown = AwaitPicture(picture, 1366);
  EXPECT_EQ(shown.difference, "") << "the picture in full screen";
  const auto [width, height] = MeasuredSize(dir_ / "window.png", picture);
  EXPECT_NEAR(height, 768, 4) << width;

  e2e::Stop(program_);
  StartWindow({}, {"--scale=integer"});
  ASSERT_EQ(AwaitSplash(HeadlessPicture(""), platform::sdl::ScaleMode::Integer).difference, "");
  TypeKeys("Return");
  ASSERT_EQ(AwaitPicture(task_menu, 0, platform::sdl::ScaleMode::Integer).difference, "");
  TypeKeys("alt+Return");
  shown = AwaitPicture(task_menu, 1366, platform::sdl::ScaleMode::Integer);
  EXPECT_EQ(shown.difference, "") << "whole factors in full screen";
  EXPECT_EQ(MeasuredSize(dir_ / "window.png", task_menu), std::make_pair(720, 400));
}

// F12 and Shift+F12 copy the display; the program sees neither key, so the
// Down typed after them moves the menu bar from the first entry to the second.
TEST_F(SdlWindowE2E, F12WritesThePictureAndShiftF12CopiesTheTextScreen) {
  if (!e2e::ToolInstalled("xclip")) GTEST_SKIP() << "xclip is not installed (scripts/packages.sh test)";
  const Picture splash = HeadlessPicture("");
  const Picture second_entry = HeadlessPicture("{Enter}{Down}");
  const Picture task_menu = HeadlessPicture("{Enter}");
  const std::string task_menu_png = testing_support::ReadHostFile(dir_ / "headless.png");
  const std::string task_menu_text = HeadlessText("{Enter}");
  // A picture already there keeps its number.
  std::ofstream(dir_ / "VEKRAUM-001.png") << "kept";
  StartWindow();
  ASSERT_EQ(AwaitSplash(splash).difference, "");
  TypeKeys("Return");
  ASSERT_EQ(AwaitPicture(task_menu).difference, "");
  TypeKeys("F12 F12 shift+F12 Down");
  EXPECT_EQ(AwaitPicture(second_entry).difference, "") << "F12 or Shift+F12 reached the program";
  EXPECT_EQ(testing_support::ReadHostFile(dir_ / "VEKRAUM-001.png"), "kept");
  for (const char* name : {"VEKRAUM-002.png", "VEKRAUM-003.png"}) {
    EXPECT_TRUE(testing_support::ReadHostFile(dir_ / name) == task_menu_png)
        << name << " is not the headless host's picture";
  }
  EXPECT_FALSE(fs::exists(dir_ / "VEKRAUM-004.png"));
  EXPECT_EQ(Clipboard(), task_menu_text);
}

// In a picture Shift+F12 copies the text the picture shows: its menu bar.
TEST_F(SdlWindowE2E, ShiftF12InAPictureCopiesTheTextItShows) {
  if (!e2e::ToolInstalled("xclip")) GTEST_SKIP() << "xclip is not installed (scripts/packages.sh test)";
  // A line and a plane meeting in (1, 1, 1), then the picture.
  const Picture picture = HeadlessPicture("{Enter}" + std::string(kPiercingScript) + "g");
  StartWindow();
  ASSERT_EQ(AwaitSplash(HeadlessPicture("")).difference, "");
  TypeKeys("Return " + std::string(kPiercingKeys) + " g");
  ASSERT_EQ(AwaitPicture(picture).difference, "");
  TypeKeys("shift+F12");
  const std::vector<std::string> words = {"Hilfe", "Rand", "Drehen", "Kippen", "Größe", "Ende"};
  auto shows_words = [&](const std::string& text) {
    return std::all_of(words.begin(), words.end(),
                       [&](const std::string& w) { return text.find(w) != std::string::npos; });
  };
  std::string copied = Clipboard();
  for (int tries = 0; tries < 100 && !shows_words(copied); ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    copied = Clipboard();
  }
  EXPECT_TRUE(shows_words(copied)) << copied;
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
  ASSERT_EQ(AwaitSplash(splash).difference, "");
  TypeKeys("Return");
  ASSERT_EQ(AwaitPicture(task_menu).difference, "");
  TypeKeys("F5");  // a key the menu does not know: 500 Hz for 50 ms
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  TypeKeys("Escape j");
  ASSERT_TRUE(e2e::AwaitExit(program_));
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
  ASSERT_EQ(AwaitSplash(splash).difference, "");
  TypeKeys("Return");
  ASSERT_EQ(AwaitPicture(task_menu).difference, "");
  // SDL turns the termination signal into the same quit event as closing the window.
  kill(program_.pid, SIGTERM);
  ASSERT_TRUE(e2e::AwaitExit(program_));
  EXPECT_EQ(program_.exit_code, 0) << ProgramErrors();
}

// A run that cannot start (no font) says why on standard error and in a
// message box, and ends with the status the manual names once it is closed.
TEST_F(SdlWindowE2E, AFatalStartUpMessageAppearsInAMessageBox) {
  program_ = e2e::Spawn({VEKRAUM_BINARY, "--host=sdl", "--data-dir=/nonexistent"}, dir_.string(),
                        {{"DISPLAY", display_.name}}, -1, (dir_ / "errors.txt").string());
  // The box has a title but no class, unlike the program's own window.
  std::ofstream(dir_ / "find-box.sh") << "until xwininfo -root -tree | grep -q '\"vekraum\": ()'; do sleep 0.1; done\n"
                                         "xwininfo -root -tree | grep '\"vekraum\": ()' | awk '{print $1}'\n";
  window_ = e2e::FirstLine(X("timeout 20 sh " + ShellQuote((dir_ / "find-box.sh").string())));
  ASSERT_NE(window_, "") << "no message box appeared";
  TypeKeys("Return");
  ASSERT_TRUE(e2e::AwaitExit(program_)) << "the message box did not close";
  EXPECT_EQ(program_.exit_code, 2);
  EXPECT_NE(ProgramErrors().find("vekraum: Zeichensatz VGA.FON nicht gefunden\nDas Programm wird abgebrochen\n"),
            std::string::npos)
      << ProgramErrors();
}

// Without a display (an SSH session without X forwarding) the window host
// says so in one line and the run fails.
TEST(SdlWindowWithoutDisplay, SaysSoInOneLineAndFails) {
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + ShellQuote(VEKRAUM_BINARY) +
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
