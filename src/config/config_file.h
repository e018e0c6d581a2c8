// The configuration file "VEKRAUM.CFG": one record of 575 bytes holding the
// colour roles, the printer settings and the graphics cursor's blink count.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace config {

constexpr size_t kConfigRecordSize = 575;
using ConfigRecord = std::array<uint8_t, kConfigRecordSize>;

// Copies the settings into the record layout, little-endian.
void FillConfigRecord(ConfigRecord& record);
// Takes the settings over from a record read from the file (the header is not checked).
void ApplyConfigRecord(const ConfigRecord& record);
// Reads "VEKRAUM.CFG" from the current directory, if it is there, over the defaults.
void LoadConfiguration();
// Writes the settings into "VEKRAUM.CFG" in the start directory; the old file
// is replaced only by a complete new one.
void SaveConfiguration();
// The path of the configuration file in `start_directory`.
std::string ConfigurationPath(const std::string& start_directory);

}  // namespace config
