// DOS file services over the host's file system: files named by DOS paths
// (translated through the drive table), reached through small integer handles.
// Every operation returns kNone or the DOS result code; none of them throws.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/machine/dos.h"

namespace platform {

using DosHandle = uint16_t;

enum class DosOpenMode : uint8_t { kRead = 0, kWrite = 1, kReadWrite = 2 };
enum class DosSeekOrigin : uint8_t { kStart = 0, kCurrent = 1, kEnd = 2 };

// Handles 0-4 belong to the standard devices; files get 5 and up.
constexpr DosHandle kFirstFileHandle = 5;
constexpr uint8_t kMaxOpenFiles = 15;

// Creates the file, or truncates an existing one, and opens it for reading and writing.
DosError DosCreate(std::string_view dos_path, DosHandle& handle);
// Opens an existing regular file at position 0.
DosError DosOpen(std::string_view dos_path, DosOpenMode mode, DosHandle& handle);
// Reads up to buffer.size() bytes; count < size means the end of the file was reached.
DosError DosRead(DosHandle handle, std::span<uint8_t> buffer, uint32_t& count);
// Writes all of data, or fails with kDiskWriteError (disk full) and count < size.
DosError DosWrite(DosHandle handle, std::span<const uint8_t> data, uint32_t& count);
// Moves the file position; a position before the start of the file is kSeekError.
DosError DosSeek(DosHandle handle, int32_t offset, DosSeekOrigin origin, uint32_t& position);
DosError DosFileSize(DosHandle handle, uint32_t& size);
// Closes the handle. A replacement (below) that was not committed is discarded.
DosError DosClose(DosHandle handle);
DosError DosErase(std::string_view dos_path);

// A save that never destroys the file it replaces: the new contents go to a
// file beside the old one, and the old one is replaced only by a commit.
DosError DosCreateReplacement(std::string_view dos_path, DosHandle& handle);
// Closes the replacement and puts it in place of the old file; when any write
// failed or the data cannot be flushed, nothing is replaced and an error returns.
DosError DosCommitReplacement(DosHandle handle);

// Why the last failed replacement or write failed, where the host says it: a
// DOS error code has no room for it, but the user wants to know.
enum class DosFailureCause : uint8_t { Unknown, ReadOnly, AccessDenied, DiskFull };
DosFailureCause LastDosFailureCause();

// Opens a file by its bare name for reading: in the current directory first,
// then in the program's data directory. Names with a drive or directory are
// looked up only as they stand. On failure the code of the last attempt returns.
DosError DosOpenDataFile(std::string_view bare_name, DosHandle& handle);
// The host directory holding the program's data files (the fonts).
void SetDataDirectory(std::string host_directory);

// Closes every handle (discarding uncommitted replacements).
// Removes the replacement files of saves whose process no longer runs (a
// save cut off in the middle), in the host directory.
void RemoveStaleReplacements(const std::string& host_directory);
void ResetDosFiles();

}  // namespace platform
