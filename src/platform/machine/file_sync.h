// Written files made durable: a file's data reaches the disk before it is
// renamed into place, and the directory's entry after the rename. Tests count
// the syncs instead of tracing system calls.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

// fsync of an open file; false with errno saying why.
bool SyncFile(int fd);
// fsync of the directory that holds `path`; failures are ignored, since the
// file itself is complete (some file systems refuse to sync a directory).
void SyncDirectoryOf(const std::string& path);
// How many files and directories have been synced in this run.
uint64_t FileSyncCount();

}  // namespace platform
