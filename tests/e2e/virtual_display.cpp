/*
 * Processes are started by fork and exec and followed by their pid in a Child, which drops back to
 * -1 once the process has been reaped. Starting a display spawns Xvfb and blocks until it reports
 * its number; the resulting name goes to the shell commands that find the window and take its
 * screenshots. A screenshot is judged pixel by pixel against the picture put through the window
 * host's own scaling. The two polling loops run to a steady-clock deadline, so a change of the
 * system time does not shorten or stretch them.
 */
#include "e2e/virtual_display.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include "platform/hosts/headless/png_file.h"
#include "platform/hosts/sdl/picture_scaling.h"

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kRetry = std::chrono::milliseconds(100);

}  // namespace

bool ToolInstalled(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

std::string FirstLine(const std::string& command) {
  std::string line;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    // The int keeps EOF apart from a byte 0xFF. A command that prints nothing gives an empty
    // string.
    for (int c; (c = std::fgetc(pipe)) != EOF && c != '\n';) line += static_cast<char>(c);
    pclose(pipe);
  }
  return line;
}

Child Spawn(const std::vector<std::string>& arguments, const std::string& directory,
            const std::vector<Variable>& environment, int keep_fd, const std::string& error_file) {
  Child child;
  child.pid = fork();
  if (child.pid == 0) {
    // _exit ends the child without flushing stdio buffers or running exit handlers copied from the
    // parent; 127 is the shell's code for a command that cannot be run.
    if (!directory.empty() && chdir(directory.c_str()) != 0) _exit(127);
    for (const Variable& variable : environment) setenv(variable.name.c_str(), variable.value.c_str(), 1);
    const int null_fd = open("/dev/null", O_RDWR);
    dup2(null_fd, STDIN_FILENO);
    dup2(null_fd, STDOUT_FILENO);
    const int error_fd = error_file.empty() ? null_fd : open(error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(error_fd < 0 ? null_fd : error_fd, STDERR_FILENO);
    // Clears close-on-exec in the child alone, so this descriptor survives execvp while the
    // parent's copy keeps its flag.
    if (keep_fd >= 0) fcntl(keep_fd, F_SETFD, 0);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return child;
}

bool AwaitExit(Child& child) {
  const auto deadline = Clock::now() + kPatience;
  while (Clock::now() < deadline) {
    int status = 0;
    if (waitpid(child.pid, &status, WNOHANG) == child.pid) {
      // Death by a signal is reported as shells do it: SIGKILL (9) gives 137.
      child.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      child.pid = -1;
      return true;
    }
    std::this_thread::sleep_for(kRetry);
  }
  return false;
}

void Stop(Child& child) {
  // Makes a second Stop, or one after AwaitExit succeeded, do nothing; kill with pid -1 would
  // signal every process the user may signal.
  if (child.pid <= 0) return;
  kill(child.pid, SIGKILL);
  waitpid(child.pid, nullptr, 0);
  child.pid = -1;
}

VirtualDisplay StartVirtualDisplay(const std::string& screen) {
  VirtualDisplay display;
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) return display;
  display.server =
      Spawn({"Xvfb", "-displayfd", std::to_string(pipe_fds[1]), "-screen", "0", screen, "-nolisten", "tcp"}, "", {},
            pipe_fds[1]);
  // The parent must give up its write end before reading, or a server that dies without a number
  // would leave the read waiting for an end of file that never comes.
  close(pipe_fds[1]);
  std::string number;
  char c = 0;
  while (read(pipe_fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(pipe_fds[0]);
  if (!number.empty()) display.name = ":" + number;
  return display;
}

std::string FindWindow(const std::string& display) {
  return FirstLine("DISPLAY=" + display +
                   " timeout 20 xdotool search --sync --onlyvisible --name '^vekraum$' 2>/dev/null");
}

std::string CompareWindow(const platform::render::Picture& window, const platform::render::Picture& picture,
                          platform::sdl::ScaleMode mode) {
  const platform::render::Picture expected = platform::sdl::ScaleOntoOutput(mode, picture, window.width, window.height);
  int differing = 0;
  std::string first;
  for (int y = 0; y < window.height; ++y) {
    for (int x = 0; x < window.width; ++x) {
      if (window.At(x, y) == expected.At(x, y)) continue;
      if (differing++ == 0) first = " first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  }
  if (differing == 0) return "";
  return std::to_string(differing) + " of " + std::to_string(window.width * window.height) + " pixels differ;" + first;
}

Shown AwaitWindowPicture(const std::string& display, const std::string& window,
                         const platform::render::Picture& picture, const std::filesystem::path& shot, int width,
                         const std::function<void()>& between, platform::sdl::ScaleMode mode) {
  Shown shown;
  const auto deadline = Clock::now() + kPatience;
  while (Clock::now() < deadline) {
    // Without this, a failed import would leave the previous shot to be read as a new one.
    std::remove(shot.string().c_str());
    std::system(
        ("DISPLAY=" + display + " import -window " + window + " " + ShellQuote(shot.string()) + " >/dev/null 2>&1")
            .c_str());
    platform::render::Picture captured;
    if (platform::headless::ReadPng(shot.string(), captured)) {
      // Kept even when it differs, so that on a timeout the caller learns how the last capture was
      // wrong.
      shown = Shown{CompareWindow(captured, picture, mode), captured.width, captured.height};
      if (shown.difference.empty() && (width == 0 || shown.width == width)) break;
    }
    if (between) {
      // Takes the place of the pause, so the callback sets the pace of the retries.
      between();
    } else {
      std::this_thread::sleep_for(kRetry);
    }
  }
  return shown;
}

}  // namespace e2e
