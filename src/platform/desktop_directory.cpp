/*
 * Works out one folder from the home directory and the desktop's list of user folders, creates it
 * and moves the process into it. Environment and ReadText gather the input,
 * DesktopWorkingDirectory turns it into a path without touching the disk, and
 * EnterDesktopWorkingDirectory acts on that path. The working directory belongs to the whole
 * process, so relative file names opened earlier resolve elsewhere than those opened afterwards.
 */
#include "platform/desktop_directory.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFolderName = "Vekraum";
constexpr std::string_view kDocumentsKey = "XDG_DOCUMENTS_DIR=";

// The documents folder of a user-dirs.dirs line XDG_DOCUMENTS_DIR="$HOME/Dokumente"
// (or an absolute path); empty when the file names none.
std::string DocumentsFolder(std::string_view home, std::string_view user_dirs) {
  std::istringstream lines{std::string(user_dirs)};
  std::string line;
  std::string folder;
  while (std::getline(lines, line)) {
    if (!line.starts_with(kDocumentsKey)) continue;
    std::string_view value = std::string_view(line).substr(kDocumentsKey.size());
    // The size check comes first because front() and back() need a character, and a lone quote
    // must not count as both ends.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
    value = value.substr(1, value.size() - 2);
    if (value.starts_with("$HOME")) {
      // Five characters are "$HOME", so "$HOME/Dokumente" with home /home/a gives
      // /home/a/Dokumente. A later matching line overwrites an earlier one.
      folder = std::string(home) + std::string(value.substr(5));
    } else if (value.starts_with('/')) {
      folder = std::string(value);
    }
  }
  return folder;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  // A file that cannot be opened yields no characters, so it reads like an empty one.
  text << in.rdbuf();
  return text.str();
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

std::string DesktopWorkingDirectory(std::string_view home, std::string_view user_dirs) {
  if (home.empty()) return {};
  const std::string documents = DocumentsFolder(home, user_dirs);
  // A documents folder that is the home directory itself names no folder.
  const bool has_documents =
      !documents.empty() && fs::path(documents).lexically_normal() != fs::path(home).lexically_normal();
  return (fs::path(has_documents ? documents : std::string(home)) / kFolderName).lexically_normal().string();
}

bool EnterDesktopWorkingDirectory(std::string& error) {
  const std::string home = Environment("HOME");
  std::string config = Environment("XDG_CONFIG_HOME");
  if (config.empty() && !home.empty()) config = home + "/.config";
  const std::string user_dirs = config.empty() ? std::string() : ReadText(fs::path(config) / "user-dirs.dirs");
  const std::string folder = DesktopWorkingDirectory(home, user_dirs);
  if (folder.empty()) {
    error = "no home directory (HOME is not set)";
    return false;
  }
  std::error_code failure;
  fs::create_directories(folder, failure);
  // Runs only after a successful create, so the first failure is the one reported. A folder that
  // already exists is no failure.
  if (!failure) fs::current_path(folder, failure);
  if (failure) {
    error = "cannot work in " + folder + ": " + failure.message();
    return false;
  }
  return true;
}

}  // namespace platform
