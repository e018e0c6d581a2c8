#include "platform/machine/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

extern char** environ;

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kShell = "/bin/sh";

struct Port {
  std::string destination;  // a host file path or "|command"; empty: no printer
  int fd = -1;              // the open job: the file, or the command's input pipe
  pid_t pid = -1;           // the command of the open job
  bool job_has_bytes = false;
  bool last_job_failed = false;
};

// A command whose input has ended but which may still be running.
struct EndedJob {
  pid_t pid;
  uint8_t port;
};

std::array<Port, kPrinterPortCount> ports;
std::vector<EndedJob> ended_jobs;

bool IsCommand(const std::string& destination) { return !destination.empty() && destination.front() == '|'; }

bool JobFailed(int wait_status) { return !WIFEXITED(wait_status) || WEXITSTATUS(wait_status) != 0; }

// Collects the commands that have finished; a failed one marks its port.
void ReapEndedJobs(bool wait) {
  for (size_t i = 0; i < ended_jobs.size();) {
    int wait_status = 0;
    const pid_t done = ::waitpid(ended_jobs[i].pid, &wait_status, wait ? 0 : WNOHANG);
    if (done == 0 || (done < 0 && errno == EINTR)) {
      if (!wait || done == 0) ++i;
      continue;
    }
    if (done > 0 && JobFailed(wait_status)) ports[ended_jobs[i].port].last_job_failed = true;
    ended_jobs.erase(ended_jobs.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void EndJob(uint8_t port, bool failed) {
  Port& p = ports[port];
  if (p.fd >= 0) ::close(p.fd);
  if (p.pid > 0) ended_jobs.push_back({p.pid, port});
  p.fd = -1;
  p.pid = -1;
  p.job_has_bytes = false;
  if (failed) p.last_job_failed = true;
  ReapEndedJobs(false);
}

// Runs the command with the pipe as its standard input. The printed bytes
// reach it only through the pipe, never as part of a command line.
bool StartCommand(Port& p) {
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return false;
  // A command that stops reading must not end the program.
  ::signal(SIGPIPE, SIG_IGN);
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], STDIN_FILENO);
  // Whatever the command reports on its standard output would land on the screen.
  ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  ::posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  ::posix_spawnattr_setsigdefault(&attributes, &defaults);
  ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  std::string command = p.destination.substr(1);
  std::string shell_name = "sh";
  std::string option = "-c";
  char* argv[] = {shell_name.data(), option.data(), command.data(), nullptr};
  pid_t pid = -1;
  const int result = ::posix_spawn(&pid, kShell, &actions, &attributes, argv, environ);
  ::posix_spawn_file_actions_destroy(&actions);
  ::posix_spawnattr_destroy(&attributes);
  ::close(pipe_fds[0]);
  if (result != 0) {
    ::close(pipe_fds[1]);
    return false;
  }
  p.fd = pipe_fds[1];
  p.pid = pid;
  return true;
}

bool OpenJob(Port& p) {
  if (p.fd >= 0) return true;
  if (p.destination.empty()) return false;
  p.last_job_failed = false;
  if (IsCommand(p.destination)) return StartCommand(p);
  p.fd = ::open(p.destination.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  return p.fd >= 0;
}

// Whether a file could be opened for printing, without creating it.
bool FileWritable(const std::string& path) {
  std::error_code error;
  if (fs::exists(path, error)) return !fs::is_directory(path, error) && ::access(path.c_str(), W_OK) == 0;
  const fs::path parent = fs::path(path).parent_path();
  return fs::is_directory(parent, error) && ::access(parent.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

void SetPrinterDestination(uint8_t port, std::string destination) {
  if (port >= kPrinterPortCount) return;
  EndJob(port, false);
  Port& p = ports[port];
  p.last_job_failed = false;
  if (destination.empty() || IsCommand(destination)) {
    p.destination = std::move(destination);
    return;
  }
  std::error_code error;
  const fs::path absolute = fs::absolute(destination, error);
  p.destination = error ? destination : absolute.lexically_normal().string();
}

uint8_t BiosPrintByte(uint8_t port, uint8_t byte) {
  if (port >= kPrinterPortCount) return kPrinterIoError;
  ReapEndedJobs(false);
  Port& p = ports[port];
  if (!OpenJob(p)) {
    EndJob(port, true);
    return kPrinterIoError;
  }
  for (;;) {
    const ssize_t put = ::write(p.fd, &byte, 1);
    if (put == 1) break;
    if (put < 0 && errno == EINTR) continue;
    EndJob(port, true);
    return kPrinterIoError;
  }
  p.job_has_bytes = true;
  return kPrinterReady;
}

uint8_t BiosPrinterStatus(uint8_t port) {
  if (port >= kPrinterPortCount) return kPrinterIoError;
  ReapEndedJobs(false);
  const Port& p = ports[port];
  if (p.destination.empty()) return kPrinterIoError;
  if (p.fd >= 0) return kPrinterReady;
  if (IsCommand(p.destination)) {
    return !p.last_job_failed && ::access(kShell, X_OK) == 0 ? kPrinterReady : kPrinterIoError;
  }
  return FileWritable(p.destination) ? kPrinterReady : kPrinterIoError;
}

void EndPrintJobs() {
  for (uint8_t port = 0; port < kPrinterPortCount; ++port) {
    if (ports[port].job_has_bytes) EndJob(port, false);
  }
}

void ResetPrinters() {
  for (uint8_t port = 0; port < kPrinterPortCount; ++port) EndJob(port, false);
  ReapEndedJobs(true);
  for (Port& p : ports) p = Port{};
  SetPrinterDestination(0, "LPT1.PRN");
}

}  // namespace platform
