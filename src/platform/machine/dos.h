// DOS drives and directories over the host's file system. A drive table maps
// drive letters to host directories; paths are shown the DOS way (C:\home\anna).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

constexpr uint8_t kDefaultDriveCount = 3;
constexpr int kDosPathNotFound = 3;
constexpr int kDosInvalidDrive = 15;

// Maps drive letter ('A'..'Z') to a host directory; C: is "/" by default.
void MapDrive(char letter, std::string host_directory);
// 0 = A:, 1 = B:, 2 = C: ...
uint8_t DosCurrentDrive();
// Selects the drive (if it is valid) and returns the number of logical drives.
uint8_t DosSelectDisk(uint8_t drive);
// The current directory of the current drive, e.g. "C:\home\anna".
std::string DosCurrentDirectory();
// Changes drive and directory to a DOS path; 0 or a DOS error code.
int DosChangeDirectory(std::string_view dos_path);
// Translates a DOS path (absolute or relative to the current directory) to a host path.
std::optional<std::string> DosToHostPath(std::string_view dos_path);
// Sets the current drive and directory from the host's working directory.
void InitDrives();

}  // namespace platform
