// The terminal host in a pseudo terminal, as the terminals of today meet it:
// 80 x 24, a slow link that answers late, tmux, vt100, NO_COLOR, and a TERM
// that cannot show the screens.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "e2e/e2e_support.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct Variable {
  std::string name;
  std::string value;  // unset when empty
};

// A program on a pseudo terminal: what it writes, the keys it gets, the size.
class Pty {
 public:
  Pty(const std::vector<std::string>& command, const std::vector<Variable>& environment, int columns, int rows) {
    dir_ = fs::temp_directory_path() / ("vekraum-pty-" + std::to_string(::getpid()) + "-" + std::to_string(++count_));
    fs::create_directories(dir_);
    winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
    pid_ = ::forkpty(&fd_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      if (::chdir(dir_.c_str()) != 0) ::_exit(127);
      for (const Variable& v : environment) {
        if (v.value.empty()) {
          ::unsetenv(v.name.c_str());
        } else {
          ::setenv(v.name.c_str(), v.value.c_str(), 1);
        }
      }
      std::vector<char*> argv;
      for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execvp(argv[0], argv.data());
      ::_exit(127);
    }
  }
  ~Pty() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(fd_);
    fs::remove_all(dir_);
  }
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;

  // Reads until the program stays quiet for `quiet`.
  std::string Read(std::chrono::milliseconds quiet) {
    std::string out;
    for (;;) {
      pollfd in{fd_, POLLIN, 0};
      if (::poll(&in, 1, static_cast<int>(quiet.count())) <= 0) return out;
      char chunk[65536];
      const ssize_t count = ::read(fd_, chunk, sizeof chunk);
      if (count <= 0) return out;
      out.append(chunk, static_cast<size_t>(count));
    }
  }
  void Type(const std::string& bytes) { [[maybe_unused]] auto ignored = ::write(fd_, bytes.data(), bytes.size()); }
  void Resize(int columns, int rows) {
    winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
    ::ioctl(fd_, TIOCSWINSZ, &size);
  }
  bool Running() { return pid_ > 0 && ::waitpid(pid_, &status_, WNOHANG) == 0; }
  // The exit status, reading what it writes meanwhile into `out`; -1 if it does not end.
  int Wait(std::string& out) {
    const auto give_up = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < give_up) {
      out += Read(50ms);
      std::this_thread::sleep_for(10ms);
      if (::waitpid(pid_, &status_, WNOHANG) == pid_) {
        pid_ = -1;
        out += Read(50ms);
        return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
      }
    }
    return -1;
  }

 private:
  static inline int count_ = 0;
  fs::path dir_;
  pid_t pid_ = -1;
  int fd_ = -1;
  int status_ = 0;
};

std::vector<std::string> Program(const std::vector<std::string>& options = {}) {
  std::vector<std::string> command = {VEKRAUM_BINARY, "--host=terminal", "--pace=off"};
  command.insert(command.end(), options.begin(), options.end());
  return command;
}

const Variable kXterm{"TERM", "xterm-256color"};

// On 80 x 24 the terminal is asked for 80 x 25; while the screen does not
// fit, keys wait, and act once it is shown again; the terminal gets its size
// back at the end.
TEST(TerminalPty, KeysWaitWhileTheTerminalIsTooSmall) {
  Pty pty(Program({"--graphics=blocks"}), {kXterm}, 80, 24);
  std::string out = pty.Read(500ms);
  EXPECT_NE(out.find("\x1b[8;25;80t"), std::string::npos) << "no request for 80 x 25";
  EXPECT_NE(out.find("Terminal zu klein (80×24), nötig: 80×25"), std::string::npos);
  pty.Resize(80, 25);
  out = pty.Read(1800ms);  // the splash and its pause
  pty.Type("\r");
  out = pty.Read(500ms);
  EXPECT_NE(out.find("Aufgabenarten"), std::string::npos) << "no task menu";
  pty.Resize(80, 24);
  out = pty.Read(300ms);
  EXPECT_NE(out.find("Terminal zu klein (80×24)"), std::string::npos);
  pty.Type("\x1b");
  std::this_thread::sleep_for(200ms);
  pty.Type("j");
  out = pty.Read(800ms);
  EXPECT_TRUE(pty.Running()) << "Esc and J acted on an unseen screen";
  EXPECT_EQ(out.find("Wirklich"), std::string::npos) << out;
  pty.Resize(80, 25);
  out.clear();
  EXPECT_EQ(pty.Wait(out), 0) << "the held keys did not end the program once shown";
  EXPECT_NE(out.find("\x1b[8;24;80t"), std::string::npos) << "the terminal did not get its size back";
}

// A run that ends at once (no fonts) over a slow link: the reply to the
// start-up query comes after the program's own timeout, yet it is read by the
// program, not echoed to the shell that runs on; the message stays readable.
TEST(TerminalPty, LateRepliesNeverReachTheShell) {
  const std::string run = std::string(VEKRAUM_BINARY) + " --host=terminal --data-dir=/nonexistent; sleep 1";
  Pty pty({"sh", "-c", run}, {kXterm}, 80, 25);
  std::string out;
  for (int i = 0; i < 40 && out.find("\x1b[c") == std::string::npos; ++i) out += pty.Read(50ms);
  ASSERT_NE(out.find("\x1b[c"), std::string::npos) << "no start-up query";
  std::this_thread::sleep_for(400ms);
  pty.Type("\x1b[?62;22c");
  pty.Wait(out);
  const size_t left = out.rfind("\x1b[?1049l");
  ASSERT_NE(left, std::string::npos) << "the terminal was not put back";
  const std::string after = out.substr(left);
  EXPECT_EQ(after.find("62;22c"), std::string::npos) << after;
  EXPECT_NE(after.find("Zeichensatz"), std::string::npos) << after;
}

// The numbers of every SGR sequence in `out`.
std::set<int> SgrNumbers(const std::string& out) {
  std::set<int> numbers;
  const std::regex sgr("\x1b\\[([0-9;]*)m");
  for (auto it = std::sregex_iterator(out.begin(), out.end(), sgr); it != std::sregex_iterator(); ++it) {
    std::string list = (*it)[1].str();
    for (size_t start = 0; start <= list.size();) {
      const size_t end = std::min(list.find(';', start), list.size());
      if (end > start) numbers.insert(std::stoi(list.substr(start, end - start)));
      start = end + 1;
    }
  }
  return numbers;
}

// tmux and GNU screen get no kitty query, vt100 and the Linux console none at
// all and 16 colours in pictures; NO_COLOR shows monochrome screens.
TEST(TerminalPty, TermMultiplexersAndNoColorAreHonoured) {
  struct Case {
    const char* what;
    std::vector<Variable> environment;
    bool kitty_query, device_query;
  };
  const Case cases[] = {
      {"xterm", {kXterm}, true, true},
      {"inside tmux", {kXterm, {"TMUX", "/tmp/tmux-0/default,1,0"}}, false, true},
      {"inside GNU screen", {{"TERM", "screen"}}, false, true},
      {"vt100", {{"TERM", "vt100"}}, false, false},
      {"Linux console", {{"TERM", "linux"}}, false, false},
      {"NO_COLOR", {kXterm, {"NO_COLOR", "1"}}, true, true},
  };
  // A line and a plane meeting in (1, 1, 1), then their picture.
  const std::string vectors =
      "\x1b[5~1\x1b[B1\x1b[B1\t\x1b[5~1\x1b[B0\x1b[B-1\t\x1b[5~0\x1b[B1\x1b[B0\t"
      "\x1b[5~0\x1b[B0\x1b[B0\t\x1b[5~1\x1b[B1\x1b[B1\t";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Variable> environment = c.environment;
    environment.push_back({"COLORTERM", ""});
    if (c.environment.size() == 1) environment.push_back({"TMUX", ""});
    environment.push_back({"STY", ""});
    Pty pty(Program(), environment, 100, 40);
    std::string out = pty.Read(1800ms);
    EXPECT_EQ(out.find("\x1b_G") != std::string::npos, c.kitty_query);
    EXPECT_EQ(out.find("\x1b[c") != std::string::npos, c.device_query);
    pty.Type("\r");
    out += pty.Read(300ms);
    const std::string text = out;
    pty.Type("ss\r" + vectors + "\rg");
    out = pty.Read(1500ms);
    EXPECT_NE(out.find("▀"), std::string::npos) << "no picture in half blocks";
    const bool plain = c.environment[0].value == "vt100" || c.environment[0].value == "linux";
    EXPECT_EQ(out.find(";5;") == std::string::npos, plain) << "256 colours";
    if (std::string(c.what) == "NO_COLOR") {
      // The text screen in the attributes of a monochrome monitor, the picture white on black.
      for (const int n : SgrNumbers(text)) EXPECT_TRUE(std::set<int>({0, 4, 5, 30, 37, 97, 40, 47}).count(n)) << n;
      for (const std::string colour : {"48;5;", "38;5;"}) {
        for (size_t at = out.find(colour); at != std::string::npos; at = out.find(colour, at + 1)) {
          const int index = std::stoi(out.substr(at + colour.size()));
          EXPECT_TRUE(index == 16 || index == 231) << "colour " << index;
        }
      }
    }
  }
}

// TERM=dumb or no TERM: one clear line and status 1.
TEST(TerminalPty, ADumbTerminalEndsTheRunWithAClearMessage) {
  for (const char* term : {"dumb", ""}) {
    SCOPED_TRACE(term);
    Pty pty(Program(), {{"TERM", term}}, 80, 25);
    std::string out;
    EXPECT_EQ(pty.Wait(out), 1);
    EXPECT_NE(out.find("vekraum: this terminal cannot show the screens (TERM is dumb or not set)"), std::string::npos)
        << out;
    EXPECT_EQ(out.find("\x1b["), std::string::npos) << "escape sequences on a dumb terminal";
  }
}

}  // namespace
