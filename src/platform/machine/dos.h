// DOS drives and directories over the host's file system. A drive table maps
// drive letters to host directories; paths are shown the DOS way (C:\home\anna).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

constexpr uint8_t kDefaultDriveCount = 3;

// The numeric result codes of the DOS services (0: success).
enum class DosError : uint8_t {
  kNone = 0,
  kFileNotFound = 2,
  kPathNotFound = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
  kInvalidHandle = 6,
  kInvalidDrive = 15,
  kNoMoreFiles = 18,
  kSeekError = 25,
  kDiskReadError = 100,
  kDiskWriteError = 101,
  kDriveNotReady = 152,
};

// What DOS reports as the free space of a drive; free bytes are the product.
struct DosDiskSpace {
  uint32_t sectors_per_cluster = 0;
  uint32_t bytes_per_sector = 0;
  uint64_t free_clusters = 0;
};

// Maps drive letter ('A'..'Z') to a host directory; C: is "/" by default.
void MapDrive(char letter, const std::string& host_directory);
// 0 = A:, 1 = B:, 2 = C: ...
uint8_t DosCurrentDrive();
// Selects the drive (if it is valid) and returns the number of logical drives.
uint8_t DosSelectDisk(uint8_t drive);
// kNone for a mapped drive whose directory exists; kDriveNotReady for A: and
// B: when unmapped and for a mapped drive whose directory is missing;
// kInvalidDrive for any other letter.
DosError DosDriveStatus(uint8_t drive);
// The current directory of the current drive, e.g. "C:\home\anna".
std::string DosCurrentDirectory();
// Changes drive and directory to a DOS path; kNone or the error. A directory
// that cannot be listed is kAccessDenied and leaves the current one as it was.
DosError DosChangeDirectory(std::string_view dos_path);
// Translates a DOS path (absolute or relative to the current directory of its
// drive) to a host path; fails with the drive's status.
DosError DosHostPath(std::string_view dos_path, std::string& host_path);
// The same without the reason: nothing for a drive that is not ready or invalid.
std::optional<std::string> DosToHostPath(std::string_view dos_path);
// Free space on a drive (0 = A:), measured in its current directory.
DosError DosDiskFree(uint8_t drive, DosDiskSpace& space);
// Sets the current drive and directory from the host's working directory.
void InitDrives();

}  // namespace platform
