#include "platform/machine/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/printer/pdf_pages.h"

extern char** environ;

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kShell = "/bin/sh";
constexpr std::string_view kPdfCommandPrefix = "pdf|";
constexpr int kMaxNumberedFiles = 999;
// How long a status check waits for the command of the last job.
constexpr auto kCommandPatience = std::chrono::seconds(5);
constexpr auto kCommandPoll = std::chrono::milliseconds(5);
constexpr int kWritePatienceMs = 10000;

enum class Sink : uint8_t { None, File, Command, PdfFile, PdfCommand, NumberedPdf };

struct Port {
  Sink sink = Sink::None;
  std::string target;  // the file, the command, or for NumberedPdf the path before "-001.PDF"
  PrinterModel model = PrinterModel::Needle;
  int fd = -1;        // File and Command: the open job, the file or the command's input pipe
  pid_t pid = -1;     // the command of the open job
  int error_fd = -1;  // the command's standard error, kept in memory
  bool job_has_bytes = false;
  bool job_failed = false;
  bool last_job_failed = false;
  std::string job_bytes;               // PDF sinks: the stream of the open job
  std::vector<PrintedPage> run_pages;  // PdfFile: every page of this run
};

// A command whose input has ended but which may still be running.
struct EndedJob {
  pid_t pid;
  uint8_t port;
  int error_fd;
  std::string command;
};

std::array<Port, kPrinterPortCount> ports;
std::vector<EndedJob> ended_jobs;
std::string printer_log;

bool IsPdfSink(Sink sink) { return sink == Sink::PdfFile || sink == Sink::PdfCommand || sink == Sink::NumberedPdf; }

void Log(uint8_t port, const std::string& text) {
  printer_log += "vekraum: LPT" + std::to_string(port + 1) + ": " + text + "\n";
}

void Fail(uint8_t port, const std::string& text) {
  ports[port].job_failed = true;
  ports[port].last_job_failed = true;
  Log(port, text);
}

std::string ErrnoText() { return std::strerror(errno); }

// A write to the destination failed; errno says why.
void FailWrite(uint8_t port, const std::string& path) { Fail(port, "cannot write " + path + ": " + ErrnoText()); }

// Writes everything; a command's pipe that takes nothing for a while counts
// as a failed write, so that a command that stops reading cannot hang the program.
bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t put = ::write(fd, data.data(), data.size());
    if (put > 0) {
      data.remove_prefix(static_cast<size_t>(put));
      continue;
    }
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && errno == EAGAIN) {
      pollfd writable{fd, POLLOUT, 0};
      if (::poll(&writable, 1, kWritePatienceMs) > 0) continue;
      errno = ETIMEDOUT;
    }
    return false;
  }
  return true;
}

// Writes everything and closes the file; false with errno saying why.
bool WriteAndClose(int fd, std::string_view data) {
  const bool written = WriteAll(fd, data);
  const int write_errno = errno;
  const bool closed = ::close(fd) == 0;
  if (!written) errno = write_errno;
  return written && closed;
}

std::string ReadCapturedErrors(int fd) {
  std::string text;
  if (fd < 0) return text;
  std::array<char, 4096> buffer{};
  for (off_t at = 0;;) {
    const ssize_t got = ::pread(fd, buffer.data(), buffer.size(), at);
    if (got <= 0) break;
    text.append(buffer.data(), static_cast<size_t>(got));
    at += got;
  }
  ::close(fd);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

std::string ExitText(int wait_status) {
  if (WIFEXITED(wait_status)) return "ended with status " + std::to_string(WEXITSTATUS(wait_status));
  return "was ended by signal " + std::to_string(WIFSIGNALED(wait_status) ? WTERMSIG(wait_status) : 0);
}

// A finished command: a failure marks its port; what it said goes to the log.
void NoteEndedJob(const EndedJob& job, int wait_status) {
  const bool failed = !WIFEXITED(wait_status) || WEXITSTATUS(wait_status) != 0;
  const std::string said = ReadCapturedErrors(job.error_fd);
  if (failed) {
    ports[job.port].last_job_failed = true;
    Log(job.port, "the print command \"" + job.command + "\" " + ExitText(wait_status));
  }
  if (!said.empty()) Log(job.port, "\"" + job.command + "\" says: " + said);
}

// Collects the commands that have finished.
void ReapEndedJobs(bool wait) {
  for (size_t i = 0; i < ended_jobs.size();) {
    int wait_status = 0;
    const pid_t done = ::waitpid(ended_jobs[i].pid, &wait_status, wait ? 0 : WNOHANG);
    if (done < 0 && errno == EINTR) continue;
    if (done == 0) {
      ++i;
      continue;
    }
    if (done > 0) NoteEndedJob(ended_jobs[i], wait_status);
    ended_jobs.erase(ended_jobs.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

bool PortHasRunningCommand(uint8_t port) {
  return std::any_of(ended_jobs.begin(), ended_jobs.end(), [port](const EndedJob& job) { return job.port == port; });
}

// Waits a little for the commands of the port's last jobs, sleeping between looks.
void AwaitCommands(uint8_t port) {
  const auto give_up = std::chrono::steady_clock::now() + kCommandPatience;
  ReapEndedJobs(false);
  while (PortHasRunningCommand(port) && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(kCommandPoll);
    ReapEndedJobs(false);
  }
}

// Runs the command with a pipe as its standard input and its standard error
// kept in memory: nothing of it may reach a terminal the program draws on.
// The printed bytes reach it only through the pipe, never as part of a command line.
bool StartCommand(Port& p) {
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return false;
  ::fcntl(pipe_fds[1], F_SETFL, O_NONBLOCK);
  const int error_fd = ::memfd_create("vekraum-print-errors", MFD_CLOEXEC);
  // A command that stops reading must not end the program.
  ::signal(SIGPIPE, SIG_IGN);
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], STDIN_FILENO);
  ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  if (error_fd >= 0) {
    ::posix_spawn_file_actions_adddup2(&actions, error_fd, STDERR_FILENO);
  } else {
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  ::posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  ::posix_spawnattr_setsigdefault(&attributes, &defaults);
  ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  std::string command = p.target;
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
    if (error_fd >= 0) ::close(error_fd);
    errno = result;
    return false;
  }
  p.fd = pipe_fds[1];
  p.pid = pid;
  p.error_fd = error_fd;
  return true;
}

// Starts the port's command for a job; a failure is reported.
bool StartJobCommand(uint8_t port) {
  if (StartCommand(ports[port])) return true;
  Fail(port, "cannot start the print command \"" + ports[port].target + "\": " + ErrnoText());
  return false;
}

// The open command's input ends; it runs on and is collected later.
void CloseCommandInput(uint8_t port) {
  Port& p = ports[port];
  if (p.fd >= 0) ::close(p.fd);
  if (p.pid > 0) ended_jobs.push_back({p.pid, port, p.error_fd, p.target});
  p.fd = -1;
  p.pid = -1;
  p.error_fd = -1;
}

bool OpenRawJob(uint8_t port) {
  Port& p = ports[port];
  if (p.sink == Sink::Command) return StartJobCommand(port);
  p.fd = ::open(p.target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (p.fd >= 0) return true;
  FailWrite(port, p.target);
  return false;
}

bool DirectoryWritable(const fs::path& directory) {
  std::error_code error;
  return fs::is_directory(directory, error) && ::access(directory.c_str(), W_OK | X_OK) == 0;
}

// Whether a file could be opened for printing, without creating it.
bool FileWritable(const std::string& path) {
  std::error_code error;
  if (fs::exists(path, error)) return !fs::is_directory(path, error) && ::access(path.c_str(), W_OK) == 0;
  return DirectoryWritable(fs::path(path).parent_path());
}

// ---- PDF destinations ----

// Writes the file through a temporary one beside it, so that a failed write
// leaves the earlier file as it was.
void ReplaceFile(uint8_t port, const std::string& path, std::string_view content) {
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    FailWrite(port, path);
    return;
  }
  ::fchmod(fd, 0644);
  if (!WriteAndClose(fd, content) || ::rename(temporary.c_str(), path.c_str()) != 0) {
    FailWrite(port, path);
    ::unlink(temporary.c_str());
  }
}

// A new file NAME-001.PDF, NAME-002.PDF, ...: the first number not yet taken.
void WriteNumberedFile(uint8_t port, const std::string& pdf) {
  const std::string& base = ports[port].target;
  for (int number = 1; number <= kMaxNumberedFiles; ++number) {
    std::array<char, 8> suffix{};
    std::snprintf(suffix.data(), suffix.size(), "-%03d", number);
    const std::string path = base + suffix.data() + ".PDF";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      FailWrite(port, path);
    } else if (!WriteAndClose(fd, pdf)) {
      FailWrite(port, path);
      ::unlink(path.c_str());
    }
    return;
  }
  Fail(port, "no free file name for " + base + "-NNN.PDF");
}

void SendPdfToCommand(uint8_t port, const std::string& pdf) {
  if (!StartJobCommand(port)) return;
  // A command that ends early reports itself by its exit status.
  WriteAll(ports[port].fd, pdf);
  CloseCommandInput(port);
}

bool MakePdf(uint8_t port, const std::vector<PrintedPage>& pages, std::string& pdf) {
  std::string error;
  if (WritePdfDocument(pages, pdf, error)) return true;
  Fail(port, "cannot make the PDF pages: " + error);
  return false;
}

// The job's pages go to their destination.
void DeliverPdfJob(uint8_t port) {
  Port& p = ports[port];
  std::vector<PrintedPage> pages = LayOutPrintJob(p.job_bytes, p.model);
  if (pages.empty()) return;
  std::string pdf;
  if (p.sink == Sink::PdfFile) {
    p.run_pages.insert(p.run_pages.end(), pages.begin(), pages.end());
    if (MakePdf(port, p.run_pages, pdf)) ReplaceFile(port, p.target, pdf);
    return;
  }
  if (!MakePdf(port, pages, pdf)) return;
  if (p.sink == Sink::NumberedPdf) {
    WriteNumberedFile(port, pdf);
  } else {
    SendPdfToCommand(port, pdf);
  }
}

void EndJob(uint8_t port) {
  Port& p = ports[port];
  if (p.job_has_bytes && !p.job_failed && IsPdfSink(p.sink)) DeliverPdfJob(port);
  if (p.sink == Sink::File) {
    if (p.fd >= 0 && ::close(p.fd) != 0) FailWrite(port, p.target);
    p.fd = -1;
  }
  CloseCommandInput(port);
  p.job_bytes.clear();
  p.job_has_bytes = false;
  p.job_failed = false;
  ReapEndedJobs(false);
}

void StartJob(uint8_t port) {
  Port& p = ports[port];
  p.job_has_bytes = true;
  p.job_failed = false;
  p.last_job_failed = false;
  if (!IsPdfSink(p.sink)) OpenRawJob(port);
}

bool EndsWithPdf(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ending = name.substr(name.size() - 4);
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ending == ".pdf";
}

std::string AbsolutePath(const std::string& path) {
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

}  // namespace

void SetPrinterDestination(uint8_t port, std::string destination) {
  if (port >= kPrinterPortCount) return;
  EndJob(port);
  Port& p = ports[port];
  p.last_job_failed = false;
  p.run_pages.clear();
  if (destination.empty()) {
    p.sink = Sink::None;
    p.target.clear();
  } else if (destination.starts_with(kPdfCommandPrefix)) {
    p.sink = Sink::PdfCommand;
    p.target = destination.substr(kPdfCommandPrefix.size());
  } else if (destination.front() == '|') {
    p.sink = Sink::Command;
    p.target = destination.substr(1);
  } else {
    p.sink = EndsWithPdf(destination) ? Sink::PdfFile : Sink::File;
    p.target = AbsolutePath(destination);
  }
}

void SetPrinterModel(uint8_t port, PrinterModel model) {
  if (port < kPrinterPortCount) ports[port].model = model;
}

PrinterModel PrinterModelAt(uint8_t port) {
  return port < kPrinterPortCount ? ports[port].model : PrinterModel::Needle;
}

uint8_t BiosPrintByte(uint8_t port, uint8_t byte) {
  if (port >= kPrinterPortCount) return kPrinterIoError;
  ReapEndedJobs(false);
  Port& p = ports[port];
  if (p.sink == Sink::None) return kPrinterIoError;
  if (!p.job_has_bytes) StartJob(port);
  if (p.job_failed) return kPrinterIoError;
  if (IsPdfSink(p.sink)) {
    p.job_bytes += static_cast<char>(byte);
    return kPrinterReady;
  }
  if (!WriteAll(p.fd, std::string_view(reinterpret_cast<const char*>(&byte), 1))) {
    if (p.sink == Sink::File) {
      FailWrite(port, p.target);
    } else {
      Fail(port, "the print command \"" + p.target + "\" takes no more input");
    }
    return kPrinterIoError;
  }
  return kPrinterReady;
}

uint8_t BiosPrinterStatus(uint8_t port) {
  if (port >= kPrinterPortCount) return kPrinterIoError;
  AwaitCommands(port);
  const Port& p = ports[port];
  if (p.sink == Sink::None) return kPrinterIoError;
  if (p.job_has_bytes) return p.job_failed ? kPrinterIoError : kPrinterReady;
  if (p.last_job_failed) return kPrinterIoError;
  switch (p.sink) {
    case Sink::Command:
    case Sink::PdfCommand: return ::access(kShell, X_OK) == 0 ? kPrinterReady : kPrinterIoError;
    case Sink::NumberedPdf:
      return DirectoryWritable(fs::path(p.target).parent_path()) ? kPrinterReady : kPrinterIoError;
    default: return FileWritable(p.target) ? kPrinterReady : kPrinterIoError;
  }
}

void EndPrintJobs() {
  for (uint8_t port = 0; port < kPrinterPortCount; ++port) {
    if (ports[port].job_has_bytes) EndJob(port);
  }
}

void ResetPrinters() {
  for (uint8_t port = 0; port < kPrinterPortCount; ++port) EndJob(port);
  ReapEndedJobs(true);
  for (Port& p : ports) p = Port{};
  ports[0].sink = Sink::NumberedPdf;
  ports[0].target = AbsolutePath("LPT1");
  printer_log.clear();
}

std::string TakePrinterLog() {
  ReapEndedJobs(false);
  return std::exchange(printer_log, std::string());
}

}  // namespace platform
