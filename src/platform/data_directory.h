// Where the running program finds its font files: beside an installed or
// moved program (bin/../share/vekraum), else in the source tree when it runs
// from its build directory.
#pragma once
#include <string>

namespace platform {

struct DataDirectoryPlaces {
  std::string executable;       // the running program's file; empty when unknown
  std::string relative_to_bin;  // "../share/vekraum", from the program's directory
  std::string build_directory;  // where the build puts the program
  std::string build_data;       // the data directory of the source tree
};

// The running program's file, from /proc/self/exe; empty when unknown.
std::string ExecutablePath();

// The directory relative to the program when it exists; else the source
// tree's data when the program lies in its build directory; else the
// relative one, so that a broken install fails instead of reading elsewhere.
std::string FindDataDirectory(const DataDirectoryPlaces& places);

}  // namespace platform
