#include "config/directories.h"

#include <algorithm>

#include "platform/machine/dos.h"

namespace config {

std::string StartDirectory;
std::string WorkingDirectory;
uint8_t DriveCount = 0;

void RecordDirectories() {
  DriveCount = std::min(platform::DosSelectDisk(platform::DosCurrentDrive()), kMaxDriveCount);
  // Kept whole: host paths are often longer than a DOS path could be, and a cut
  // path would lead the return at the end and the configuration file astray.
  StartDirectory = platform::DosCurrentDirectory();
  WorkingDirectory = StartDirectory;
}

void ResetDirectories() {
  StartDirectory.clear();
  WorkingDirectory.clear();
  DriveCount = 0;
}

}  // namespace config
