/*
 * Flushes files and directories to disk with fsync and counts the attempts, failed ones included,
 * in one counter for the whole process.
 */
#include "platform/machine/file_sync.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

namespace platform {
namespace {

uint64_t sync_count = 0;

}  // namespace

bool SyncFile(int fd) {
  ++sync_count;
  return ::fsync(fd) == 0;
}

void SyncDirectoryOf(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A bare name such as "A.TXT" has no parent path; its directory is the current one.
  const std::string directory = parent.empty() ? std::string(".") : parent.string();
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ++sync_count;
  ::fsync(fd);
  ::close(fd);
}

uint64_t FileSyncCount() { return sync_count; }

}  // namespace platform
