#include "platform/machine/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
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

#include "platform/machine/file_sync.h"
#include "platform/printer/pdf_pages.h"

extern char** environ;

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kShell = "/bin/sh";
constexpr std::string_view kPdfCommandPrefix = "pdf|";
constexpr int kMaxNumberedFiles = 999;
// Without a process descriptor to wait on, the end of a command is looked for this often.
constexpr int kCommandLookMs = 20;
constexpr int kWritePatienceMs = 10000;
// How long the end of the program waits for print commands still running.
constexpr uint32_t kExitPatienceMs = 60000;
// How long an abandoned command has to end before it is killed.
constexpr int kAbandonPatienceMs = 1000;
// The exit status /bin/sh gives a command it cannot find.
constexpr int kShellNotFound = 127;

enum class Sink : uint8_t { None, File, Command, PdfFile, PdfCommand, NumberedPdf };

struct Port {
  Sink sink = Sink::None;
  std::string target;  // the file, the command, or for NumberedPdf the path before "-001.PDF"
  PrinterModel model = PrinterModel::Needle;
  int fd = -1;         // File and Command: the open job, the file or the command's input pipe
  pid_t pid = -1;      // the command of the open job
  int error_fd = -1;   // the command's standard error, kept in memory
  int pid_fd = -1;     // a descriptor that becomes readable when the command ends
  int unread_fd = -1;  // the reading end of the command's input, kept to count what it left unread
  bool job_has_bytes = false;
  bool job_failed = false;
  bool last_job_failed = false;
  PrinterProblem problem;                 // why the last job or status check failed
  PrintDelivery delivery;                 // where the last job went, once it has arrived
  std::string title;                      // PDF sinks: the title of the next document
  std::vector<PrintedShape> job_drawing;  // PDF sinks: drawn on the job's first page
  std::string job_bytes;                  // PDF sinks: the stream of the open job
  std::vector<PrintedPage> run_pages;     // PdfFile: every page of this run
};

// A command whose input has ended but which may still be running.
struct EndedJob {
  pid_t pid;
  uint8_t port;
  int error_fd;
  int pid_fd;
  int unread_fd;
  std::string command;
};

std::array<Port, kPrinterPortCount> ports;
std::vector<EndedJob> ended_jobs;
std::string printer_log;

bool IsPdfSink(Sink sink) { return sink == Sink::PdfFile || sink == Sink::PdfCommand || sink == Sink::NumberedPdf; }

void Log(uint8_t port, const std::string& text) {
  printer_log += "vekraum: LPT" + std::to_string(port + 1) + ": " + text + "\n";
}

void Fail(uint8_t port, const std::string& text, PrinterProblem problem) {
  ports[port].job_failed = true;
  ports[port].last_job_failed = true;
  ports[port].problem = std::move(problem);
  ports[port].delivery = {};
  Log(port, text);
}

std::string ErrnoText() { return std::strerror(errno); }

std::string FileName(const std::string& path) { return fs::path(path).filename().string(); }

// What a failed write means for the user; errno says why.
PrinterProblem WriteProblem(const std::string& path) {
  if (errno == ENOSPC || errno == EDQUOT) return {PrinterFault::NoSpace, {}};
  return {PrinterFault::FileNotWritable, FileName(path)};
}

// A write to the destination failed; errno says why.
void FailWrite(uint8_t port, const std::string& path) {
  const PrinterProblem problem = WriteProblem(path);
  Fail(port, "cannot write " + path + ": " + ErrnoText(), problem);
}

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Writes everything; a command's pipe that takes nothing for a while counts
// as a failed write, so that a command that stops reading cannot hang the
// program, and so does a command that has ended (`pid_fd` readable).
bool WriteAll(int fd, std::string_view data, int pid_fd = -1) {
  while (!data.empty()) {
    const ssize_t put = ::write(fd, data.data(), data.size());
    if (put > 0) {
      data.remove_prefix(static_cast<size_t>(put));
      continue;
    }
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && errno == EAGAIN) {
      std::array<pollfd, 2> waits = {{{fd, POLLOUT, 0}, {pid_fd, POLLIN, 0}}};
      if (::poll(waits.data(), pid_fd >= 0 ? 2 : 1, kWritePatienceMs) > 0) {
        if (waits[1].revents == 0) continue;
        errno = EPIPE;
      } else {
        errno = ETIMEDOUT;
      }
    }
    return false;
  }
  return true;
}

// A descriptor that becomes readable when the process ends; -1 where the
// system has none.
int OpenPidFd(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
  (void)pid;
  return -1;
#endif
}

// Bytes still waiting in a pipe.
int UnreadBytes(int fd) {
  int count = 0;
  if (fd < 0 || ::ioctl(fd, FIONREAD, &count) != 0) return 0;
  return count;
}

std::string FirstLine(const std::string& text) {
  const size_t start = text.find_first_not_of('\n');
  if (start == std::string::npos) return {};
  return text.substr(start, text.find('\n', start) - start);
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

// Why a command that ended failed, in the order a user wants to know it.
PrinterProblem CommandProblem(int wait_status, const std::string& said) {
  if (WIFEXITED(wait_status) && WEXITSTATUS(wait_status) == kShellNotFound) return {PrinterFault::CommandNotFound, {}};
  if (!FirstLine(said).empty()) return {PrinterFault::CommandSaid, FirstLine(said)};
  if (WIFEXITED(wait_status)) return {PrinterFault::CommandStatus, std::to_string(WEXITSTATUS(wait_status))};
  return {PrinterFault::CommandSignal, std::to_string(WIFSIGNALED(wait_status) ? WTERMSIG(wait_status) : 0)};
}

// A finished command: a failure marks its port, a success says where the
// print went; what it said goes to the log.
void NoteEndedJob(EndedJob& job, int wait_status) {
  const bool failed = !WIFEXITED(wait_status) || WEXITSTATUS(wait_status) != 0;
  const bool unread = UnreadBytes(job.unread_fd) > 0;
  CloseFd(job.unread_fd);
  CloseFd(job.pid_fd);
  const std::string said = ReadCapturedErrors(job.error_fd);
  Port& p = ports[job.port];
  if (failed) {
    p.last_job_failed = true;
    p.problem = CommandProblem(wait_status, said);
    p.delivery = {};
    Log(job.port, "the print command \"" + job.command + "\" " + ExitText(wait_status));
  } else if (unread) {
    p.last_job_failed = true;
    p.problem = {PrinterFault::CommandReadNotAll, {}};
    p.delivery = {};
    Log(job.port, "the print command \"" + job.command + "\" ended without reading all it was given");
  } else if (!p.last_job_failed) {
    p.delivery = {true, job.command};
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

// Whether a command that was asked to end is still running (it stays
// unreaped, so that its process group can still be killed).
bool ReapableCommandLeft() {
  return std::any_of(ended_jobs.begin(), ended_jobs.end(), [](const EndedJob& job) {
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(job.pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
  });
}

// Sleeps until one of the running commands ends or `timeout_ms` pass.
void SleepUntilACommandEnds(uint32_t timeout_ms) {
  std::vector<pollfd> waits;
  for (const EndedJob& job : ended_jobs) {
    if (job.pid_fd >= 0) waits.push_back({job.pid_fd, POLLIN, 0});
  }
  if (waits.size() < ended_jobs.size()) {
    // Some command cannot be waited on: look again soon.
    timeout_ms = std::min<uint32_t>(timeout_ms, kCommandLookMs);
    if (waits.empty()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms));
      return;
    }
  }
  ::poll(waits.data(), waits.size(), static_cast<int>(timeout_ms));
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
  // Its own process group, so that abandoning the print ends all it started.
  ::posix_spawnattr_setpgroup(&attributes, 0);
  ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  std::string command = p.target;
  std::string shell_name = "sh";
  std::string option = "-c";
  char* argv[] = {shell_name.data(), option.data(), command.data(), nullptr};
  pid_t pid = -1;
  const int result = ::posix_spawn(&pid, kShell, &actions, &attributes, argv, environ);
  ::posix_spawn_file_actions_destroy(&actions);
  ::posix_spawnattr_destroy(&attributes);
  if (result != 0) {
    ::close(pipe_fds[0]);
    ::close(pipe_fds[1]);
    if (error_fd >= 0) ::close(error_fd);
    errno = result;
    return false;
  }
  p.fd = pipe_fds[1];
  p.pid = pid;
  p.error_fd = error_fd;
  p.pid_fd = OpenPidFd(pid);
  // Kept open, so that what the command leaves unread can be counted when it ends.
  p.unread_fd = pipe_fds[0];
  return true;
}

// Starts the port's command for a job; a failure is reported.
bool StartJobCommand(uint8_t port) {
  if (StartCommand(ports[port])) return true;
  Fail(port, "cannot start the print command \"" + ports[port].target + "\": " + ErrnoText(),
       {PrinterFault::CommandNotStarted, {}});
  return false;
}

// The open command's input ends; it runs on and is collected later.
void CloseCommandInput(uint8_t port) {
  Port& p = ports[port];
  CloseFd(p.fd);
  if (p.pid > 0) ended_jobs.push_back({p.pid, port, p.error_fd, p.pid_fd, p.unread_fd, p.target});
  p.pid = -1;
  p.error_fd = -1;
  p.pid_fd = -1;
  p.unread_fd = -1;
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

// Writes the file through a temporary one beside it, synced before it is
// renamed into place, so that a failed write or a crash leaves the earlier
// file as it was.
bool ReplaceFile(uint8_t port, const std::string& path, std::string_view content) {
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    FailWrite(port, path);
    return false;
  }
  ::fchmod(fd, 0644);
  bool written = WriteAll(fd, content) && SyncFile(fd);
  const int write_errno = errno;
  written = ::close(fd) == 0 && written;
  if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
    if (!written) errno = write_errno;
    FailWrite(port, path);
    ::unlink(temporary.c_str());
    return false;
  }
  SyncDirectoryOf(path);
  return true;
}

// A new file NAME-001.PDF, NAME-002.PDF, ...: the first number not yet taken,
// claimed by creating it empty, then filled through a temporary file.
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
      return;
    }
    ::close(fd);
    if (ReplaceFile(port, path, pdf)) {
      ports[port].delivery = {false, FileName(path)};
    } else {
      ::unlink(path.c_str());
    }
    return;
  }
  Fail(port, "no free file name for " + base + "-NNN.PDF", {PrinterFault::NoFreeName, FileName(base) + "-NNN.PDF"});
}

void SendPdfToCommand(uint8_t port, const std::string& pdf) {
  if (!StartJobCommand(port)) return;
  Port& p = ports[port];
  if (!WriteAll(p.fd, pdf, p.pid_fd) && errno == ETIMEDOUT) {
    Fail(port, "the print command \"" + p.target + "\" takes no more input", {PrinterFault::CommandStopsReading, {}});
  }
  // A command that ends early reports itself when it has ended: by its exit
  // status, or by what it left unread.
  CloseCommandInput(port);
}

bool MakePdf(uint8_t port, const std::vector<PrintedPage>& pages, std::string& pdf) {
  std::string error;
  if (WritePdfDocument(pages, ports[port].title, pdf, error)) return true;
  Fail(port, "cannot make the PDF pages: " + error, {PrinterFault::NoPdf, error});
  return false;
}

// The job's pages go to their destination; a drawing given for the job goes
// onto its first page.
void DeliverPdfJob(uint8_t port) {
  Port& p = ports[port];
  std::vector<PrintedPage> pages = LayOutPrintJob(p.job_bytes, p.model);
  if (pages.empty()) return;
  pages.front().shapes = std::move(p.job_drawing);
  std::string pdf;
  if (p.sink == Sink::PdfFile) {
    p.run_pages.insert(p.run_pages.end(), pages.begin(), pages.end());
    if (MakePdf(port, p.run_pages, pdf) && ReplaceFile(port, p.target, pdf)) p.delivery = {false, FileName(p.target)};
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
    if (p.job_has_bytes && !p.job_failed) p.delivery = {false, FileName(p.target)};
  }
  CloseCommandInput(port);
  p.job_bytes.clear();
  p.job_drawing.clear();
  p.job_has_bytes = false;
  p.job_failed = false;
  ReapEndedJobs(false);
}

void StartJob(uint8_t port) {
  Port& p = ports[port];
  p.job_has_bytes = true;
  p.job_failed = false;
  p.last_job_failed = false;
  p.problem = {};
  p.delivery = {};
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

// Whether the destination can take a print now; a reason when it cannot.
bool DestinationReady(Port& p) {
  switch (p.sink) {
    case Sink::None: p.problem = {PrinterFault::NoPrinter, {}}; return false;
    case Sink::Command:
    case Sink::PdfCommand:
      if (::access(kShell, X_OK) == 0) return true;
      p.problem = {PrinterFault::CommandNotStarted, {}};
      return false;
    case Sink::NumberedPdf:
      if (DirectoryWritable(fs::path(p.target).parent_path())) return true;
      p.problem = {PrinterFault::FileNotWritable, FileName(p.target) + "-NNN.PDF"};
      return false;
    default:
      if (FileWritable(p.target)) return true;
      p.problem = {PrinterFault::FileNotWritable, FileName(p.target)};
      return false;
  }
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
  if (!WriteAll(p.fd, std::string_view(reinterpret_cast<const char*>(&byte), 1), p.pid_fd)) {
    if (p.sink == Sink::File) {
      FailWrite(port, p.target);
    } else {
      const PrinterFault fault =
          errno == ETIMEDOUT ? PrinterFault::CommandStopsReading : PrinterFault::CommandReadNotAll;
      Fail(port, "the print command \"" + p.target + "\" takes no more input", {fault, {}});
    }
    return kPrinterIoError;
  }
  return kPrinterReady;
}

uint8_t BiosPrinterStatus(uint8_t port) {
  if (port >= kPrinterPortCount) return kPrinterIoError;
  ReapEndedJobs(false);
  Port& p = ports[port];
  if (p.job_has_bytes) return p.job_failed ? kPrinterIoError : kPrinterReady;
  // The failure of the last job is reported once; after that the status says
  // what the destination is like now.
  if (p.last_job_failed) {
    p.last_job_failed = false;
    return kPrinterIoError;
  }
  p.problem = {};
  return DestinationReady(p) ? kPrinterReady : kPrinterIoError;
}

void EndPrintJobs() {
  for (uint8_t port = 0; port < kPrinterPortCount; ++port) {
    if (ports[port].job_has_bytes) EndJob(port);
  }
}

void ResetPrinters() {
  for (uint8_t port = 0; port < kPrinterPortCount; ++port) EndJob(port);
  ReapEndedJobs(true);
  for (uint8_t port = 0; port < kPrinterPortCount; ++port) {
    ports[port] = Port{};
    ports[port].sink = Sink::NumberedPdf;
    ports[port].target = AbsolutePath("LPT" + std::to_string(port + 1));
  }
  printer_log.clear();
}

std::string TakePrinterLog() {
  ReapEndedJobs(false);
  return std::exchange(printer_log, std::string());
}

bool PrintCommandRunning() {
  ReapEndedJobs(false);
  return !ended_jobs.empty();
}

void WaitForPrintCommand(uint32_t timeout_ms) {
  if (!PrintCommandRunning()) return;
  SleepUntilACommandEnds(timeout_ms);
  ReapEndedJobs(false);
}

void AbandonPrintCommands() {
  for (const EndedJob& job : ended_jobs) ::kill(-job.pid, SIGTERM);
  // A command that ignores the request is killed after a while.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAbandonPatienceMs);
  while (std::chrono::steady_clock::now() < give_up && ReapableCommandLeft()) SleepUntilACommandEnds(kCommandLookMs);
  for (EndedJob& job : ended_jobs) {
    int wait_status = 0;
    if (::waitpid(job.pid, &wait_status, WNOHANG) == 0) ::kill(-job.pid, SIGKILL);
    while (::waitpid(job.pid, &wait_status, 0) < 0 && errno == EINTR) {
    }
    CloseFd(job.unread_fd);
    CloseFd(job.pid_fd);
    ReadCapturedErrors(job.error_fd);
    Port& p = ports[job.port];
    p.last_job_failed = true;
    p.problem = {PrinterFault::Abandoned, {}};
    p.delivery = {};
    Log(job.port, "the print command \"" + job.command + "\" was abandoned");
  }
  ended_jobs.clear();
}

void FinishPrintCommands() {
  EndPrintJobs();
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(kExitPatienceMs);
  while (PrintCommandRunning() && std::chrono::steady_clock::now() < give_up) WaitForPrintCommand(kExitPatienceMs);
  for (const EndedJob& job : ended_jobs) Log(job.port, "the print command \"" + job.command + "\" is still running");
}

PrinterProblem PrinterFailure(uint8_t port) {
  return port < kPrinterPortCount ? ports[port].problem : PrinterProblem{};
}

PrintDelivery LastPrintDelivery(uint8_t port) {
  return port < kPrinterPortCount ? ports[port].delivery : PrintDelivery{};
}

void SetPrintTitle(uint8_t port, std::string title) {
  if (port < kPrinterPortCount) ports[port].title = std::move(title);
}

void AddDrawingToPrintJob(uint8_t port, std::vector<PrintedShape> shapes) {
  if (port < kPrinterPortCount) ports[port].job_drawing = std::move(shapes);
}

}  // namespace platform
