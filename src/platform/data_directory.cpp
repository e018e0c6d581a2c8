/*
 * Locates the running program's file and derives the data directory from it.
 */
#include "platform/data_directory.h"

#include <filesystem>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

bool SameDirectory(const fs::path& a, const fs::path& b) {
  std::error_code error;
  // This compares the actual directories, so different spellings or links still match; an error
  // counts as different.
  return fs::equivalent(a, b, error) && !error;
}

}  // namespace

std::string ExecutablePath() {
  std::error_code error;
  const fs::path path = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

std::string FindDataDirectory(const DataDirectoryPlaces& places) {
  if (places.executable.empty()) return places.build_data;
  const fs::path program_directory = fs::path(places.executable).parent_path();
  // Normalizing is purely textual: /opt/bin with ../share/vekraum gives /opt/share/vekraum.
  const fs::path beside = (program_directory / places.relative_to_bin).lexically_normal();
  std::error_code error;
  // Passing error makes a failed check count as false instead of throwing.
  if (fs::is_directory(beside, error)) return beside.string();
  if (SameDirectory(program_directory, places.build_directory)) return places.build_data;
  return beside.string();
}

}  // namespace platform
