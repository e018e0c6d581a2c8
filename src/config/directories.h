// Start-up facts kept beside the settings: the start and working directory
// and the number of drives.
#pragma once
#include <cstdint>
#include <string>

namespace config {

constexpr uint8_t kMaxDriveCount = 7;

extern std::string StartDirectory;
extern std::string WorkingDirectory;
extern uint8_t DriveCount;

// Records the current drive and directory as both directories, and the drive count.
void RecordDirectories();
// No directories recorded yet.
void ResetDirectories();

}  // namespace config
