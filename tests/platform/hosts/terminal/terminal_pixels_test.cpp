// The program on the terminal host in a pseudo terminal that plays a pixel
// terminal: it answers the start-up query as a sixel or kitty terminal, or
// stays silent; what the host draws is decoded and compared with the headless
// host's picture of the same keys.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "e2e/e2e_support.h"
#include "platform/hosts/headless/png_file.h"
#include "platform/hosts/terminal/pixel_graphics.h"
#include "platform/hosts/terminal/terminal_canvas.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kColumns = 160, kRows = 50, kCellWidth = 10, kCellHeight = 20;

// A line and a plane meeting in (1, 1, 1), then its picture; as a terminal
// sends the keys and as a key script names them.
std::string Vector(std::initializer_list<const char*> components, bool script) {
  std::string keys = script ? "{PgUp}" : "\x1b[5~";
  bool first = true;
  for (const char* c : components) {
    if (!first) keys += script ? "{Down}" : "\x1b[B";
    keys += c;
    first = false;
  }
  return keys + (script ? "{Tab}" : "\t");
}

std::string PiercingPicture(bool script) {
  const std::string enter = script ? "{Enter}" : "\r";
  return enter + "ss" + enter + Vector({"1", "1", "1"}, script) + Vector({"1", "0", "-1"}, script) +
         Vector({"0", "1", "0"}, script) + Vector({"0", "0", "0"}, script) + Vector({"1", "1", "1"}, script) + enter +
         "g";
}

// The bytes the program writes until it stays quiet for `quiet`; answers the
// start-up query with `answer` (in two pieces, after `delay`) when not empty.
std::string ReadUntilQuiet(int fd, std::chrono::milliseconds quiet, const std::string& answer = "",
                           std::chrono::milliseconds delay = {}) {
  std::string out;
  bool answered = answer.empty();
  for (;;) {
    pollfd in{fd, POLLIN, 0};
    if (::poll(&in, 1, static_cast<int>(quiet.count())) <= 0) return out;
    char chunk[65536];
    const ssize_t count = ::read(fd, chunk, sizeof chunk);
    if (count <= 0) return out;
    out.append(chunk, static_cast<size_t>(count));
    if (!answered && out.find("\x1b[c") != std::string::npos) {
      answered = true;
      std::this_thread::sleep_for(delay);
      const size_t half = answer.size() / 2;
      ::write(fd, answer.data(), half);
      std::this_thread::sleep_for(5ms);
      ::write(fd, answer.data() + half, answer.size() - half);
    }
  }
}

// Everything the program writes, from its start to its end by SIGTERM.
std::string RunInPty(const std::string& answer, std::chrono::milliseconds delay,
                     const std::vector<std::string>& options, const fs::path& dir) {
  winsize size{kRows, kColumns, kColumns * kCellWidth, kRows * kCellHeight};
  int fd = -1;
  const pid_t pid = ::forkpty(&fd, nullptr, nullptr, &size);
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(127);
    std::vector<std::string> arguments = {VEKRAUM_BINARY, "--host=terminal", "--pace=off"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::setenv("TERM", "xterm-256color", 1);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  std::string output = ReadUntilQuiet(fd, 1800ms, answer, delay);  // the splash and its pause
  const std::string keys = PiercingPicture(false);
  ::write(fd, keys.data(), keys.size());
  output += ReadUntilQuiet(fd, 1500ms);
  ::kill(pid, SIGTERM);
  output += ReadUntilQuiet(fd, 500ms);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(fd);
  return output;
}

platform::render::Picture HeadlessPicture(const fs::path& dir) {
  const e2e::RunResult headless = e2e::RunProgram(PiercingPicture(true));
  const fs::path png = dir / "headless.png";
  std::ofstream(png, std::ios::binary) << headless.png;
  platform::render::Picture picture;
  EXPECT_TRUE(platform::headless::ReadPng(png.string(), picture));
  return picture;
}

TEST(TerminalPixels, TheTerminalIsAskedAndThePictureArrivesInFullResolution) {
  struct Case {
    const char* name;
    std::string answer;  // to the start-up query; empty: silent
    std::chrono::milliseconds delay;
    std::vector<std::string> options;
    platform::terminal::GraphicsProtocol expected;
  };
  using platform::terminal::GraphicsProtocol;
  const Case cases[] = {
      {"sixel terminal", "\x1b[6;20;10t\x1b[?62;4;22c", 0ms, {}, GraphicsProtocol::Sixel},
      {"kitty terminal", "\x1b_Gi=31;OK\x1b\\\x1b[?62;22c", 0ms, {}, GraphicsProtocol::Kitty},
      // Past the timeout, as over a slow link: taken late, still typing nothing.
      {"slow kitty terminal", "\x1b_Gi=31;OK\x1b\\\x1b[?62;22c", 400ms, {}, GraphicsProtocol::Kitty},
      {"silent terminal", "", 0ms, {}, GraphicsProtocol::Blocks},
      {"sixel chosen", "", 0ms, {"--graphics=sixel"}, GraphicsProtocol::Sixel},
      {"blocks chosen", "\x1b[?62;4;22c", 0ms, {"--graphics=blocks"}, GraphicsProtocol::Blocks},
  };
  const fs::path dir = fs::temp_directory_path() / ("vekraum-pixels-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const platform::render::Picture expected = HeadlessPicture(dir);
  const platform::terminal::PixelLayout layout =
      platform::terminal::FitPicture(expected.width, {kColumns, kRows, kColumns * kCellWidth, kRows * kCellHeight});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string output = RunInPty(c.answer, c.delay, c.options, dir);
    terminal_test::Canvas canvas =
        terminal_test::MakeCanvas(kColumns * kCellWidth, kRows * kCellHeight, kCellWidth, kCellHeight);
    // Up to the end of the picture, before the program was ended.
    const size_t leave = output.rfind("\x1b[?1049l");
    terminal_test::Play(std::string_view(output).substr(0, output.rfind("\x1b[0m\x1b[2J\x1b[H\x1b[?25h")), canvas);
    EXPECT_NE(leave, std::string::npos) << "the terminal was not put back";
    EXPECT_EQ(canvas.sixel_images > 0, c.expected == GraphicsProtocol::Sixel);
    EXPECT_EQ(canvas.kitty_images > 0, c.expected == GraphicsProtocol::Kitty);
    if (c.expected == GraphicsProtocol::Blocks) {
      EXPECT_GT(canvas.half_blocks, 0);
      continue;
    }
    // The replies typed nothing: the same keys gave the same picture.
    EXPECT_GE(terminal_test::EqualShare(canvas, expected, layout.column * kCellWidth, layout.row * kCellHeight,
                                        layout.width / expected.width),
              0.99);
    if (c.expected == GraphicsProtocol::Kitty) {
      EXPECT_NE(output.find(platform::terminal::kKittyDelete, output.rfind("\x1b_Ga=T")), std::string::npos)
          << "the image was not deleted on SIGTERM";
    }
  }
  fs::remove_all(dir);
}

}  // namespace
