/*
 * Gives DOS-style file handles over POSIX descriptors: a handle indexes a fixed table of slots,
 * and host errors become DOS codes, with a finer cause kept aside for the user. Plain files are
 * opened, read, written and closed in place. A safe save goes through DosCreateReplacement,
 * DosWrite and DosCommitReplacement: the data goes to a temporary file beside the target, which is
 * synced, closed and renamed over it. Until that rename the old file is untouched, and DosClose or
 * ResetDosFiles before the commit abandons the save.
 */
#include "platform/machine/dos_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/machine/file_sync.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// One slot of the handle table: files[i] belongs to handle kFirstFileHandle + i. A non-empty
// temp_path marks a replacement, and that alone decides whether a close keeps or deletes what was
// written.
struct OpenFile {
  int fd = -1;  // -1: the slot is free
  DosOpenMode mode = DosOpenMode::kRead;
  // A replacement writes to temp_path and takes the place of target_path on commit.
  std::string temp_path;
  std::string target_path;
  // Stays set until the slot is released, so a commit refuses a file with a gap even if later
  // writes succeeded.
  bool write_failed = false;
};

std::array<OpenFile, kMaxOpenFiles> files;
// Second place DosOpenDataFile looks in; empty turns that search off.
std::string data_directory;
// ResetDosFiles leaves this counting, so the process does not return to temporary names it has
// used.
uint32_t replacement_counter = 0;

bool ParentIsDirectory(const std::string& host_path) {
  std::error_code error;
  return fs::is_directory(fs::path(host_path).parent_path(), error);
}

// The DOS code for a host error while opening, creating, erasing or renaming.
DosFailureCause failure_cause = DosFailureCause::Unknown;

// Remembers what a host error means for the user.
void NoteCause(int host_errno) {
  switch (host_errno) {
    case EROFS: failure_cause = DosFailureCause::ReadOnly; break;
    case EACCES:
    case EPERM: failure_cause = DosFailureCause::AccessDenied; break;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: failure_cause = DosFailureCause::DiskFull; break;
    default: failure_cause = DosFailureCause::Unknown;
  }
}

DosError OpenError(int host_errno, const std::string& host_path) {
  NoteCause(host_errno);
  switch (host_errno) {
    // ENOENT is reported for a missing file and for a missing directory on the way to it; a look
    // at the parent tells the two DOS codes apart.
    case ENOENT: return ParentIsDirectory(host_path) ? DosError::kFileNotFound : DosError::kPathNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return DosError::kPathNotFound;
    case EMFILE:
    case ENFILE: return DosError::kTooManyOpenFiles;
    // A full disk or read-only file system also ends here; LastDosFailureCause tells them apart.
    default: return DosError::kAccessDenied;
  }
}

OpenFile* FindFile(DosHandle handle) {
  if (handle < kFirstFileHandle || handle >= kFirstFileHandle + kMaxOpenFiles) return nullptr;
  OpenFile& file = files[handle - kFirstFileHandle];
  return file.fd < 0 ? nullptr : &file;
}

// Only finds a slot. It counts as taken once the caller stores a descriptor in it, so a failure
// before that has nothing to undo.
OpenFile* FreeSlot(DosHandle& handle) {
  for (size_t i = 0; i < files.size(); ++i) {
    if (files[i].fd < 0) {
      handle = static_cast<DosHandle>(kFirstFileHandle + i);
      return &files[i];
    }
  }
  return nullptr;
}

int HostFlags(DosOpenMode mode) {
  switch (mode) {
    case DosOpenMode::kRead: return O_RDONLY;
    case DosOpenMode::kWrite: return O_WRONLY;
    case DosOpenMode::kReadWrite: break;
  }
  return O_RDWR;
}

// Opens a host file that must be a regular file. Devices and pipes are refused
// before they are opened, so that opening has no side effect and never blocks.
DosError OpenHost(const std::string& host_path, int flags, DosOpenMode mode, DosHandle& handle) {
  DosHandle slot_handle = 0;
  OpenFile* slot = FreeSlot(slot_handle);
  if (slot == nullptr) return DosError::kTooManyOpenFiles;
  struct stat info {};
  if (::stat(host_path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return DosError::kAccessDenied;
  // The path may have changed since the stat above: O_NONBLOCK keeps a pipe from blocking the
  // open, and the fstat below checks what was really opened. The flag is dropped once the file is
  // known to be regular.
  const int fd = ::open(host_path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) return OpenError(errno, host_path);
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return DosError::kAccessDenied;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  *slot = OpenFile{fd, mode, {}, {}, false};
  handle = slot_handle;
  return DosError::kNone;
}

// Does not close the descriptor: the caller must have done so, or it leaks.
void Release(OpenFile& file) { file = OpenFile{}; }

void Discard(OpenFile& file) {
  ::close(file.fd);
  ::unlink(file.temp_path.c_str());
  Release(file);
}

bool Readable(const OpenFile& file) { return file.mode != DosOpenMode::kWrite; }
bool Writable(const OpenFile& file) { return file.mode != DosOpenMode::kRead; }

// The file a replacement must take the place of: symbolic links are followed,
// so that the save goes where a plain create would have written.
DosError ReplacementTarget(const std::string& host_path, std::string& target, mode_t& mode, bool& exists) {
  struct stat info {};
  if (::stat(host_path.c_str(), &info) != 0) {
    // A missing name in an existing directory is a new file, not an error.
    if (errno != ENOENT || !ParentIsDirectory(host_path)) return OpenError(errno, host_path);
    target = host_path;
    exists = false;
    return DosError::kNone;
  }
  // As with a create: a directory, device or write-protected file is not replaced.
  if (!S_ISREG(info.st_mode)) return DosError::kAccessDenied;
  // A rename needs write permission on the directory, not on the file it replaces, so a
  // write-protected file has to be refused here.
  if (::access(host_path.c_str(), W_OK) != 0) {
    NoteCause(errno);
    return DosError::kAccessDenied;
  }
  std::error_code error;
  const fs::path real = fs::canonical(host_path, error);
  target = error ? host_path : real.string();
  mode = info.st_mode & 07777;
  exists = true;
  return DosError::kNone;
}

// The process that wrote a replacement file ".~NAME.pid-n"; 0 for other names.
pid_t ReplacementWriter(const std::string& name) {
  if (!name.starts_with(".~")) return 0;
  const size_t dash = name.rfind('-');
  // For ".~REPORT.TXT.1234-7" the last '-' is at 17 and the last '.' before it at 12, so the pid
  // is "1234" and the counter "7". A point below 2 is the name's own leading dot, not a separator.
  const size_t point = name.rfind('.', dash);
  if (dash == std::string::npos || point == std::string::npos || point < 2 || dash + 1 >= name.size()) return 0;
  const std::string pid = name.substr(point + 1, dash - point - 1);
  const std::string counter = name.substr(dash + 1);
  auto digits = [](const std::string& t) {
    // At most nine digits, so the conversion by stol cannot overflow.
    return !t.empty() && t.size() < 10 && t.find_first_not_of("0123456789") == std::string::npos;
  };
  return digits(pid) && digits(counter) ? static_cast<pid_t>(std::stol(pid)) : 0;
}

}  // namespace

void RemoveStaleReplacements(const std::string& host_directory) {
  std::error_code error;
  fs::directory_iterator entries(host_directory, error);
  for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
    const pid_t writer = ReplacementWriter(entries->path().filename().string());
    // Files of this process are passed over because they may belong to a save that is still open.
    if (writer <= 0 || writer == ::getpid() || !entries->is_regular_file(error)) continue;
    // Its writer has gone: a save that was cut off.
    if (::kill(writer, 0) != 0 && errno == ESRCH) ::unlink(entries->path().c_str());
  }
}

DosError DosCreate(std::string_view dos_path, DosHandle& handle) {
  std::string host_path;
  const DosError status = DosHostPath(dos_path, host_path);
  if (status != DosError::kNone) return status;
  // An existing file loses its contents at once, unlike with DosCreateReplacement.
  return OpenHost(host_path, O_RDWR | O_CREAT | O_TRUNC, DosOpenMode::kReadWrite, handle);
}

DosError DosOpen(std::string_view dos_path, DosOpenMode mode, DosHandle& handle) {
  std::string host_path;
  const DosError status = DosHostPath(dos_path, host_path);
  if (status != DosError::kNone) return status;
  return OpenHost(host_path, HostFlags(mode), mode, handle);
}

DosError DosRead(DosHandle handle, std::span<uint8_t> buffer, uint32_t& count) {
  count = 0;
  const OpenFile* file = FindFile(handle);
  if (file == nullptr) return DosError::kInvalidHandle;
  if (!Readable(*file)) return DosError::kAccessDenied;
  // One read may return less than was asked for, so it is repeated until the buffer is full. The
  // end of the file is no error: the caller sees kNone with a short count.
  while (count < buffer.size()) {
    const ssize_t got = ::read(file->fd, buffer.data() + count, buffer.size() - count);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return DosError::kDiskReadError;
    if (got == 0) break;
    count += static_cast<uint32_t>(got);
  }
  return DosError::kNone;
}

DosError DosWrite(DosHandle handle, std::span<const uint8_t> data, uint32_t& count) {
  count = 0;
  OpenFile* file = FindFile(handle);
  if (file == nullptr) return DosError::kInvalidHandle;
  if (!Writable(*file)) return DosError::kAccessDenied;
  while (count < data.size()) {
    const ssize_t put = ::write(file->fd, data.data() + count, data.size() - count);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      // A write that returns 0 sets no errno, so it is treated as a full disk.
      NoteCause(put < 0 ? errno : ENOSPC);
      file->write_failed = true;
      return DosError::kDiskWriteError;
    }
    count += static_cast<uint32_t>(put);
  }
  return DosError::kNone;
}

DosError DosSeek(DosHandle handle, int32_t offset, DosSeekOrigin origin, uint32_t& position) {
  const OpenFile* file = FindFile(handle);
  if (file == nullptr) return DosError::kInvalidHandle;
  int64_t base = 0;
  if (origin == DosSeekOrigin::kCurrent) {
    base = ::lseek(file->fd, 0, SEEK_CUR);
  } else if (origin == DosSeekOrigin::kEnd) {
    struct stat info {};
    base = ::fstat(file->fd, &info) == 0 ? info.st_size : -1;
  }
  // A failed lseek or fstat arrives here as -1.
  if (base < 0) return DosError::kSeekError;
  // Computed in 64 bits: position 10 with offset -20 gives -10 and is refused, instead of wrapping
  // to a huge position.
  const int64_t target = base + offset;
  if (target < 0 || target > std::numeric_limits<uint32_t>::max()) return DosError::kSeekError;
  if (::lseek(file->fd, static_cast<off_t>(target), SEEK_SET) < 0) return DosError::kSeekError;
  position = static_cast<uint32_t>(target);
  return DosError::kNone;
}

DosError DosFileSize(DosHandle handle, uint32_t& size) {
  const OpenFile* file = FindFile(handle);
  if (file == nullptr) return DosError::kInvalidHandle;
  struct stat info {};
  if (::fstat(file->fd, &info) != 0) return DosError::kDiskReadError;
  constexpr off_t kLargest = std::numeric_limits<uint32_t>::max();
  // Clamped, not cut: a file of 5368709120 bytes reports 4294967295, where a bare cast would give
  // 1073741824.
  size = static_cast<uint32_t>(info.st_size > kLargest ? kLargest : info.st_size);
  return DosError::kNone;
}

DosError DosClose(DosHandle handle) {
  OpenFile* file = FindFile(handle);
  if (file == nullptr) return DosError::kInvalidHandle;
  // An uncommitted replacement is thrown away, and the target stays as it was.
  if (!file->temp_path.empty()) {
    Discard(*file);
    return DosError::kNone;
  }
  // The slot is freed even when close fails, and the failure is reported as a write error because
  // it can be the first sign of data that was not stored.
  const int result = ::close(file->fd);
  Release(*file);
  return result == 0 ? DosError::kNone : DosError::kDiskWriteError;
}

DosError DosErase(std::string_view dos_path) {
  std::string host_path;
  const DosError status = DosHostPath(dos_path, host_path);
  if (status != DosError::kNone) return status;
  struct stat info {};
  // lstat does not follow links, so a link to a directory passes this test and unlink removes the
  // link itself.
  if (::lstat(host_path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return DosError::kAccessDenied;
  if (::unlink(host_path.c_str()) != 0) return OpenError(errno, host_path);
  return DosError::kNone;
}

DosError DosCreateReplacement(std::string_view dos_path, DosHandle& handle) {
  // Cleared first so that a cause left by an earlier operation is not taken for this save's.
  failure_cause = DosFailureCause::Unknown;
  std::string host_path;
  DosError status = DosHostPath(dos_path, host_path);
  if (status != DosError::kNone) return status;
  std::string target;
  mode_t mode = 0;
  bool exists = false;
  status = ReplacementTarget(host_path, target, mode, exists);
  if (status != DosError::kNone) return status;
  DosHandle slot_handle = 0;
  OpenFile* slot = FreeSlot(slot_handle);
  if (slot == nullptr) return DosError::kTooManyOpenFiles;
  // A hidden name beside the target, in the same file system, so the final
  // rename is atomic; its extension never matches the program's file types.
  const fs::path target_path(target);
  RemoveStaleReplacements(target_path.parent_path().string());
  const std::string prefix = (target_path.parent_path() / (".~" + target_path.filename().string())).string();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string temp = prefix + "." + std::to_string(::getpid()) + "-" + std::to_string(++replacement_counter);
    // O_EXCL refuses a name that exists, so a leftover file is never overwritten; the loop goes on
    // with the next counter.
    const int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return OpenError(errno, temp);
    // The open applied the umask to 0666, so the old file's permission bits are set explicitly. A
    // new file keeps what the umask gave it.
    if (exists) ::fchmod(fd, mode);
    *slot = OpenFile{fd, DosOpenMode::kReadWrite, temp, target, false};
    handle = slot_handle;
    return DosError::kNone;
  }
  return DosError::kAccessDenied;
}

DosError DosCommitReplacement(DosHandle handle) {
  OpenFile* file = FindFile(handle);
  if (file == nullptr) return DosError::kInvalidHandle;
  if (file->temp_path.empty()) return DosClose(handle);
  // The data is synced before the rename; otherwise a crash could leave the target's name on
  // incomplete contents.
  if (file->write_failed || !SyncFile(file->fd)) {
    // Must come before Discard, whose close and unlink can change errno. A failed write has
    // already noted its own cause.
    if (!file->write_failed) NoteCause(errno);
    Discard(*file);
    return DosError::kDiskWriteError;
  }
  // From here on the descriptor is closed, so the paths below unlink and release by themselves;
  // Discard would close it a second time.
  if (::close(file->fd) != 0) {
    NoteCause(errno);
    ::unlink(file->temp_path.c_str());
    Release(*file);
    return DosError::kDiskWriteError;
  }
  DosError result = DosError::kNone;
  // The rename swaps the file in one step: the target's name refers to the old contents or the
  // new, never to a mixture.
  if (::rename(file->temp_path.c_str(), file->target_path.c_str()) != 0) {
    result = OpenError(errno, file->target_path);
    ::unlink(file->temp_path.c_str());
  } else {
    // The changed name is an entry of the directory, which is synced separately from the file's
    // data.
    SyncDirectoryOf(file->target_path);
  }
  Release(*file);
  return result;
}

DosError DosOpenDataFile(std::string_view bare_name, DosHandle& handle) {
  const DosError status = DosOpen(bare_name, DosOpenMode::kRead, handle);
  // A name with a drive or directory already says where to look, so only a bare one is tried again
  // in the data directory. If that fails too, the second error is the one returned.
  const bool bare = bare_name.find_first_of(":\\/") == std::string_view::npos;
  if (status == DosError::kNone || !bare || data_directory.empty()) return status;
  return OpenHost((fs::path(data_directory) / bare_name).string(), O_RDONLY, DosOpenMode::kRead, handle);
}

DosFailureCause LastDosFailureCause() { return failure_cause; }

void SetDataDirectory(std::string host_directory) { data_directory = std::move(host_directory); }

void ResetDosFiles() {
  failure_cause = DosFailureCause::Unknown;
  for (OpenFile& file : files) {
    if (file.fd < 0) continue;
    if (file.temp_path.empty()) {
      ::close(file.fd);
      Release(file);
    } else {
      // Saves still open are abandoned, leaving no temporary files behind and their targets
      // unchanged.
      Discard(file);
    }
  }
  data_directory.clear();
}

}  // namespace platform
