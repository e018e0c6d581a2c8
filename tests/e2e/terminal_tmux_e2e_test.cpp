// The program on the terminal host inside tmux: keys sent as a terminal sends
// them, the screen as tmux shows it, compared cell by cell with the headless
// host's dump of the same keys; and the terminal put back on every way out.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/e2e_support.h"
#include "platform/cp437.h"
#include "platform/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kPatience = 10s;

using e2e::CommandOutput;
using e2e::ShellQuote;
using testing_support::ReadHostFile;

// One cell as a terminal shows it: character and ANSI colours (-1: default).
struct Cell {
  char32_t character = U' ';
  int foreground = -1;
  int background = -1;
  bool blink = false;
  friend bool operator==(const Cell&, const Cell&) = default;
};
using Screen = std::vector<std::vector<Cell>>;

// tmux's capture with escape sequences: SGR colours, then the characters.
Screen ParseCapture(const std::string& text) {
  Screen screen(1);
  Cell pen;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '\n') {
      screen.emplace_back();
      ++i;
    } else if (text[i] == '\x1b' && i + 1 < text.size() && text[i + 1] == '[') {
      const size_t end = text.find_first_of("ABCDEFGHJKSTfmhl", i + 2);
      if (end == std::string::npos) break;
      if (text[end] == 'm') {
        std::istringstream parameters(text.substr(i + 2, end - i - 2));
        for (std::string item; std::getline(parameters, item, ';');) {
          const int n = item.empty() ? 0 : std::stoi(item);
          if (n == 0) pen = Cell{};
          if (n == 5) pen.blink = true;
          if (n == 25) pen.blink = false;
          if (n >= 30 && n <= 37) pen.foreground = n - 30;
          if (n >= 90 && n <= 97) pen.foreground = n - 90 + 8;
          if (n >= 40 && n <= 47) pen.background = n - 40;
          if (n == 39) pen.foreground = -1;
          if (n == 49) pen.background = -1;
        }
      }
      i = end + 1;
    } else {
      Cell cell = pen;
      cell.character = platform::DecodeUtf8(text, i);
      screen.back().push_back(cell);
    }
  }
  return screen;
}

// The headless dump as the terminal host should show it.
Screen ExpectedScreen(const e2e::RunResult& run) {
  constexpr std::array<int, 8> kAnsi = {0, 4, 2, 6, 1, 5, 3, 7};
  Screen screen;
  std::istringstream lines(run.screen);
  int row = 1;
  for (std::string line; std::getline(lines, line); ++row) {
    const std::vector<int> attributes = e2e::AttributeRow(run.attributes, row);
    std::vector<Cell> cells;
    for (size_t i = 0; i < line.size();) {
      const int a = cells.size() < attributes.size() ? attributes[cells.size()] : 0x07;
      cells.push_back(
          Cell{platform::DecodeUtf8(line, i), kAnsi[a & 7] + (a & 8), kAnsi[(a >> 4) & 7], (a & 0x80) != 0});
    }
    screen.push_back(cells);
  }
  return screen;
}

std::string Text(const Screen& screen) {
  std::string out;
  for (const auto& row : screen) {
    std::string line;
    for (const Cell& cell : row) platform::AppendUtf8(line, cell.character);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + '\n';
  }
  while (out.size() >= 2 && out[out.size() - 1] == '\n' && out[out.size() - 2] == '\n') out.pop_back();
  return out;
}

// Equal text, and equal colours wherever tmux reports a cell (it leaves off
// the blanks at the end of a row).
bool SameScreen(const Screen& shown, const Screen& expected) {
  if (Text(shown) != Text(expected)) return false;
  for (size_t row = 0; row < shown.size() && row < expected.size(); ++row) {
    for (size_t column = 0; column < shown[row].size() && column < expected[row].size(); ++column) {
      if (shown[row][column] != expected[row][column]) return false;
    }
  }
  return true;
}

class TerminalInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    dir_ =
        fs::temp_directory_path() / ("vekraum-tmux-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (dir_.empty()) return;
    Tmux("kill-server");
    fs::remove_all(dir_);
  }

  std::string Tmux(const std::string& arguments) {
    return CommandOutput("tmux -f /dev/null -S " + ShellQuote((dir_ / "socket").string()) + " " + arguments +
                         " 2>/dev/null");
  }

  // Starts the program in an 80x25 tmux window; the shell around it records
  // the terminal settings before and after and the exit status. `options`
  // are further options, quoted for the shell; `environment` such as "PATH=...".
  void Start(int columns = 80, int rows = 25, const std::string& options = "", const std::string& environment = "") {
    const std::string program =
        environment + " sh -c " +
        ShellQuote("echo $$ >pid.txt; exec " + std::string(VEKRAUM_BINARY) + " --host=terminal " + options);
    const std::string shell = "cd " + ShellQuote(dir_.string()) + " && ulimit -c 0; stty -g >before.txt; " + program +
                              "; echo $? >status.txt; stty -g >after.txt; sleep 600";
    Tmux("new-session -d -s vekraum -x " + std::to_string(columns) + " -y " + std::to_string(rows) + " " +
         ShellQuote(shell));
  }

  Screen Capture() { return ParseCapture(Tmux("capture-pane -p -e -t vekraum")); }
  bool CursorShown() { return Tmux("display-message -p -t vekraum '#{cursor_flag}'") == "1\n"; }

  // Waits until the terminal shows `expected` with the cursor as given.
  ::testing::AssertionResult WaitForScreen(const Screen& expected, bool cursor_shown) {
    const auto give_up = std::chrono::steady_clock::now() + kPatience;
    Screen shown;
    while (std::chrono::steady_clock::now() < give_up) {
      shown = Capture();
      if (SameScreen(shown, expected) && CursorShown() == cursor_shown) return ::testing::AssertionSuccess();
      std::this_thread::sleep_for(50ms);
    }
    return ::testing::AssertionFailure() << "terminal shows\n"
                                         << Text(shown) << "expected\n"
                                         << Text(expected) << (CursorShown() == cursor_shown ? "" : "cursor differs\n");
  }

  // The exit status once the program has ended, "" if it has not in time.
  std::string WaitForStatus() {
    const auto give_up = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < give_up) {
      // The shell creates after.txt before stty has written its line into it.
      const std::string after = fs::exists(dir_ / "after.txt") ? ReadHostFile(dir_ / "after.txt") : "";
      if (!after.empty() && after.back() == '\n') return ReadHostFile(dir_ / "status.txt");
      std::this_thread::sleep_for(50ms);
    }
    return "";
  }

  void ExpectTerminalRestored() {
    EXPECT_EQ(ReadHostFile(dir_ / "after.txt"), ReadHostFile(dir_ / "before.txt")) << "terminal settings not put back";
    EXPECT_EQ(Text(Capture()).find("VEKRAUM"), std::string::npos) << "the alternate screen should be gone";
    EXPECT_EQ(MouseReported(), "0\n") << "the mouse should be the terminal's again";
  }

  // "1" while the program has the terminal report the mouse to it.
  std::string MouseReported() { return Tmux("display-message -p -t vekraum '#{mouse_sgr_flag}'"); }

  void WaitForSplash() { ASSERT_TRUE(WaitForScreen(ExpectedScreen(e2e::RunProgram("")), false)); }

  // The splash is up and its pause is over, so that the next key counts.
  void WaitPastSplash() {
    WaitForSplash();
    std::this_thread::sleep_for(1500ms);
  }

  fs::path dir_;
};

TEST_F(TerminalInTmux, KeysAndScreensMatchTheHeadlessHost) {
  Start();
  WaitPastSplash();
  struct Step {
    const char* tmux_keys;
    const char* script;  // the same keys for the headless host
    bool cursor_shown;
  };
  // clang-format off
  const Step steps[] = {
      {"Enter", "{Enter}", false},          {"Down", "{Down}", false},
      {"End", "{End}", false},              {"Up", "{Up}", false},
      {"Home", "{Home}", false},            {"PageDown", "{PgDn}", false},
      {"PageUp", "{PgUp}", false},          {"C-c", "{C-C}", false},
      {"Home Enter", "{Home}{Enter}", true},  // the dimension prompt shows the cursor
      {"Escape", "{Esc}", false},           {"Escape", "{Esc}", false},  // the exit question
      {"n", "n", false},                    {"Escape", "{Esc}", false},
  };
  // clang-format on
  std::string script;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.tmux_keys);
    script += step.script;
    Tmux(std::string("send-keys -t vekraum ") + step.tmux_keys);
    ASSERT_TRUE(WaitForScreen(ExpectedScreen(e2e::RunProgram(script)), step.cursor_shown)) << script;
  }
  Tmux("send-keys -t vekraum j");
  EXPECT_EQ(WaitForStatus(), "0\n");
  ExpectTerminalRestored();
}

// The terminal reports the mouse as SGR sequences while the program runs: a
// click on a task-menu entry starts it, as the headless host's click does.
TEST_F(TerminalInTmux, AClickReportedByTheTerminalChoosesAMenuEntry) {
  Start();
  WaitPastSplash();
  EXPECT_EQ(MouseReported(), "1\n");
  Tmux("send-keys -t vekraum Enter");
  ASSERT_TRUE(WaitForScreen(ExpectedScreen(e2e::RunProgram("{Enter}")), false));
  Tmux("send-keys -t vekraum -l " + ShellQuote("\x1b[<0;40;15M\x1b[<0;40;15m"));
  // The form of the task shows the cursor in its first field.
  ASSERT_TRUE(WaitForScreen(ExpectedScreen(e2e::RunProgram("{Enter}{Click:40,15}")), true));
  Tmux("send-keys -t vekraum Escape Escape j");
  EXPECT_EQ(WaitForStatus(), "0\n");
  ExpectTerminalRestored();
}

// F12 and Shift+F12 copy the display; the program sees neither key, so the
// Down sent after them moves the menu bar from the first entry to the second.
TEST_F(TerminalInTmux, F12WritesThePictureAndShiftF12HandsTheTextToTheClipboard) {
  Start();
  // tmux keeps what the program sends with OSC 52 as a paste buffer.
  Tmux("set-option -g set-clipboard on");
  WaitPastSplash();
  const e2e::RunResult task_menu = e2e::RunProgram("{Enter}");
  Tmux("send-keys -t vekraum Enter");
  ASSERT_TRUE(WaitForScreen(ExpectedScreen(task_menu), false));
  Tmux("send-keys -t vekraum F12 S-F12 Down");
  ASSERT_TRUE(WaitForScreen(ExpectedScreen(e2e::RunProgram("{Enter}{Down}")), false))
      << "F12 or Shift+F12 reached the program";
  EXPECT_TRUE(ReadHostFile(dir_ / "VEKRAUM-001.png") == task_menu.png) << "not the headless host's picture";
  EXPECT_FALSE(fs::exists(dir_ / "VEKRAUM-002.png"));
  std::string text;
  std::istringstream lines(task_menu.screen);
  for (std::string line; std::getline(lines, line);) text += line.erase(line.find_last_not_of(' ') + 1) + "\n";
  EXPECT_EQ(Tmux("show-buffer"), text);
}

// In half blocks the picture's text is characters: the view's menu bar can be
// read in the terminal, and Shift+F12 copies it.
TEST_F(TerminalInTmux, InHalfBlocksThePicturesTextIsCharacters) {
  Start(160, 50, "--graphics=blocks --pace=off");
  Tmux("set-option -g set-clipboard on");
  WaitPastSplash();
  // A line and a plane meeting in (1, 1, 1), then the picture.
  Tmux(
      "send-keys -t vekraum Enter s s Enter PageUp 1 Down 1 Down 1 Tab PageUp 1 Down 0 Down -1 Tab PageUp 0 Down 1 "
      "Down 0 Tab PageUp 0 Down 0 Down 0 Tab PageUp 1 Down 1 Down 1 Tab Enter g");
  const std::vector<std::string> words = {"Hilfe", "Rand", "Drehen", "Kippen", "Größe", "Ende"};
  auto shows_words = [&](const std::string& text) {
    return std::all_of(words.begin(), words.end(),
                       [&](const std::string& w) { return text.find(w) != std::string::npos; });
  };
  const auto give_up = std::chrono::steady_clock::now() + kPatience;
  while (!shows_words(Text(Capture())) && std::chrono::steady_clock::now() < give_up) std::this_thread::sleep_for(50ms);
  EXPECT_TRUE(shows_words(Text(Capture()))) << Text(Capture());
  Tmux("send-keys -t vekraum S-F12");
  const auto copied_by = std::chrono::steady_clock::now() + kPatience;
  while (!shows_words(Tmux("show-buffer")) && std::chrono::steady_clock::now() < copied_by)
    std::this_thread::sleep_for(50ms);
  EXPECT_TRUE(shows_words(Tmux("show-buffer"))) << Tmux("show-buffer");
}

TEST_F(TerminalInTmux, SmallTerminalShowsANoticeUntilEnlarged) {
  Start();
  WaitForSplash();
  const Screen splash = ExpectedScreen(e2e::RunProgram(""));
  Tmux("resize-window -t vekraum -x 60 -y 20");
  const auto give_up = std::chrono::steady_clock::now() + kPatience;
  while (Text(Capture()) != "Terminal zu klein (60×20), nötig: 80×25\n" && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_EQ(Text(Capture()), "Terminal zu klein (60×20), nötig: 80×25\n");
  Tmux("resize-window -t vekraum -x 80 -y 25");
  EXPECT_TRUE(WaitForScreen(splash, false));
  Tmux("resize-window -t vekraum -x 100 -y 30");  // larger: the screen stays in the top left corner
  EXPECT_TRUE(WaitForScreen(splash, false));
}

// tmux would make kitty's query the pane's title: it is not sent there.
TEST_F(TerminalInTmux, TheStartUpQueryLeavesThePaneTitleAlone) {
  Start();
  WaitForSplash();
  const std::string title = Tmux("display-message -p -t vekraum '#{pane_title}'");
  EXPECT_EQ(title.find("Gi="), std::string::npos) << title;
  EXPECT_NE(title, "\n");
}

TEST_F(TerminalInTmux, SignalsPutTheTerminalBack) {
  for (const int signal_number : {SIGTERM, SIGHUP, SIGINT, SIGSEGV, SIGABRT, SIGPIPE}) {
    SCOPED_TRACE(signal_number);
    Start();
    WaitForSplash();
    const std::string pid = ReadHostFile(dir_ / "pid.txt");
    ASSERT_FALSE(pid.empty());
    std::system(("kill -" + std::to_string(signal_number) + " " + pid).c_str());
    EXPECT_EQ(WaitForStatus(), std::to_string(128 + signal_number) + "\n");
    ExpectTerminalRestored();
    Tmux("kill-server");
    for (const char* file : {"pid.txt", "status.txt", "before.txt", "after.txt"}) fs::remove(dir_ / file);
  }
}

// Terminal keys for a key script of named keys and characters.
std::string TmuxKeys(const std::string& script) {
  const std::array<std::pair<std::string, std::string>, 4> names = {
      {{"{Enter}", "Enter"}, {"{PgUp}", "PageUp"}, {"{Down}", "Down"}, {"{Tab}", "Tab"}}};
  std::string keys;
  for (size_t i = 0; i < script.size();) {
    bool named = false;
    for (const auto& [name, key] : names) {
      if (script.compare(i, name.size(), name) == 0) {
        keys += " " + key;
        i += name.size();
        named = true;
      }
    }
    if (!named) keys += " " + std::string(1, script[i++]);
  }
  return keys;
}

// A print command that fails and says why on its standard error: the
// message must not reach the terminal as it is written, the error window
// (with its first line as the reason) must, and the message is told on the
// terminal once the program has ended.
TEST_F(TerminalInTmux, AFailedPrintCommandShowsTheErrorWindowAndNothingElse) {
  fs::create_directories(dir_ / "bin");
  std::ofstream(dir_ / "bin" / "lp") << "#!/bin/sh\ncat >/dev/null\necho 'lp: Papierstau im Schacht 2' >&2\nexit 1\n";
  fs::permissions(dir_ / "bin" / "lp", fs::perms::owner_all);
  Start(80, 25, "--lpt1=" + ShellQuote("pdf|lp"),
        "PATH=" + ShellQuote((dir_ / "bin").string() + ":" + std::getenv("PATH")));
  WaitPastSplash();
  const std::string task =
      "{Enter}s{Enter}{Enter}{PgUp}0{Down}0{Down}0{Tab}{PgUp}1{Down}2{Down}0{Tab}"
      "{PgUp}0{Down}0{Down}1{Tab}{PgUp}0{Down}1{Down}1{Tab}{Enter}";
  const e2e::RunResult result = e2e::RunProgram(task);
  Tmux("send-keys -t vekraum" + TmuxKeys(task));
  ASSERT_TRUE(WaitForScreen(ExpectedScreen(result), false));
  // The headless host's screen with the error window: caught by one of the snaps.
  std::string snaps;
  for (int i = 0; i < 30; ++i) snaps += "{F5}{F5}{snap}";
  const e2e::RunResult headless = e2e::RunProgram(
      task + "dTest{Enter}" + snaps, {"--lpt1=pdf|" + ShellQuote((dir_ / "bin" / "lp").string()), "--snap=shot"});
  e2e::RunResult error_window;
  for (const auto& [name, content] : headless.files) {
    if (!name.ends_with(".txt") || content.find("Drucker - Fehler") == std::string::npos) continue;
    error_window.screen = content;
    error_window.attributes = headless.files.at(name.substr(0, name.size() - 4) + ".attr");
    break;
  }
  ASSERT_FALSE(error_window.screen.empty());
  Tmux("send-keys -t vekraum d T e s t Enter");
  EXPECT_TRUE(WaitForScreen(ExpectedScreen(error_window), false));
  // The key closes the window: the result again, "Drucken" chosen.
  Tmux("send-keys -t vekraum x");
  EXPECT_TRUE(WaitForScreen(ExpectedScreen(headless), false));
  Tmux("send-keys -t vekraum Escape Escape j");
  EXPECT_EQ(WaitForStatus(), "0\n");
  ExpectTerminalRestored();
  const std::string after = Text(Capture());
  EXPECT_NE(after.find("vekraum: LPT1: \"lp\" says: lp: Papierstau im Schacht 2"), std::string::npos) << after;
}

}  // namespace
