/*
 * Turns a DOS wildcard search into a single pass over a host directory. DosFindFirst translates
 * the path, collects the matching entries into the caller's DosSearchRec, sorts them and lets
 * DosFindNext hand out the first one. Later DosFindNext calls only step through that stored list,
 * so DosFindFirst must come first, and files created or deleted in the meantime do not change the
 * results.
 */
#include "platform/machine/dos_search.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/machine/dos_files.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Folds only ASCII a-z, whatever the locale; other bytes must match exactly.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

struct NameParts {
  std::string_view base;
  std::string_view extension;
};

// The last point splits, so "A.B.TXT" gives "A.B" and "TXT"; "." and ".." stay whole as a base.
// Both parts are views into name.
NameParts SplitName(std::string_view name) {
  if (name == "." || name == "..") return {name, {}};
  const size_t point = name.rfind('.');
  if (point == std::string_view::npos) return {name, {}};
  return {name.substr(0, point), name.substr(point + 1)};
}

bool MatchesPart(std::string_view text, std::string_view pattern) {
  size_t at = 0;
  for (const char p : pattern) {
    // Whatever follows the star is ignored, so "A*Z" matches "AB".
    if (p == '*') return true;
    if (p == '?') {
      // At the end of the text "?" consumes nothing, so "A?" matches both "A" and "AB".
      if (at < text.size()) ++at;
      continue;
    }
    if (at >= text.size() || Upper(text[at]) != Upper(p)) return false;
    ++at;
  }
  return at == text.size();
}

// A host name that a DOS path cannot name as it stands: a backslash would be
// read as a directory separator, a colon in second place as a drive.
bool NameableInDos(std::string_view name) {
  return name.find('\\') == std::string_view::npos && !(name.size() >= 2 && name[1] == ':');
}

// Splits "D:\x\*.VEK" into the directory part "D:\x\" and the pattern "*.VEK".
std::pair<std::string_view, std::string_view> SplitPattern(std::string_view path) {
  size_t cut = path.find_last_of("\\/");
  // Without a separator the drive colon is the cut: "C:*.VEK" gives "C:" and "*.VEK".
  if (cut == std::string_view::npos) cut = (path.size() >= 2 && path[1] == ':') ? 1 : std::string_view::npos;
  if (cut == std::string_view::npos) return {{}, path};
  return {path.substr(0, cut + 1), path.substr(cut + 1)};
}

// The root directory of the drive that `directory` names, as a host path.
DosError DriveRoot(std::string_view directory, std::string& host_root) {
  std::string root = directory.size() >= 2 && directory[1] == ':' ? std::string(directory.substr(0, 2)) : std::string{};
  return DosHostPath(root + "\\", host_root);
}

}  // namespace

bool MatchesDosPattern(std::string_view name, std::string_view pattern) {
  const NameParts text = SplitName(name);
  const size_t point = pattern.rfind('.');
  const std::string_view base = pattern.substr(0, point);
  // A pattern without a point has an empty extension, so "*" finds "README" but not "A.TXT", while
  // "*.*" finds both.
  const std::string_view extension = point == std::string_view::npos ? std::string_view{} : pattern.substr(point + 1);
  return MatchesPart(text.base, base) && MatchesPart(text.extension, extension);
}

DosError DosFindFirst(std::string_view dos_pattern, uint8_t attributes, DosSearchRec& search) {
  search = DosSearchRec{};
  const auto [directory, pattern] = SplitPattern(dos_pattern);
  std::string host_directory;
  std::string host_root;
  DosError status = DosHostPath(directory, host_directory);
  if (status == DosError::kNone) status = DriveRoot(directory, host_root);
  if (status != DosError::kNone) return status;
  // Runs before the directory is opened, so that leftovers of interrupted saves are not listed as
  // matches.
  RemoveStaleReplacements(host_directory);
  std::error_code error;
  fs::directory_iterator entries(host_directory, error);
  if (error) return DosError::kPathNotFound;
  const bool want_directories = (attributes & kDosAttributeDirectory) != 0;
  std::vector<DosDirectoryEntry> found;
  for (; entries != fs::directory_iterator(); entries.increment(error)) {
    if (error) return DosError::kPathNotFound;
    const fs::directory_entry& entry = *entries;
    const std::string name = entry.path().filename().string();
    const fs::file_status kind = entry.status(error);
    if (error || !NameableInDos(name) || !MatchesDosPattern(name, pattern)) continue;
    if (fs::is_directory(kind) && want_directories) {
      found.push_back({name, kDosAttributeDirectory});
    } else if (fs::is_regular_file(kind)) {
      found.push_back({name, kDosAttributeArchive});
    }
  }
  // The host returns entries in no specified order; sorting makes the result repeatable. The
  // comparison is by bytes, so "B" comes before "a".
  std::sort(found.begin(), found.end(),
            [](const DosDirectoryEntry& a, const DosDirectoryEntry& b) { return a.name < b.name; });
  if (want_directories && fs::path(host_directory) != fs::path(host_root)) {
    // Each is inserted at the front, so ".." goes in first to end up behind ".".
    for (const std::string_view dots : {"..", "."}) {
      if (MatchesDosPattern(dots, pattern)) found.insert(found.begin(), {std::string(dots), kDosAttributeDirectory});
    }
  }
  search.pending = std::move(found);
  return DosFindNext(search);
}

DosError DosFindNext(DosSearchRec& search) {
  // At the end of the list, name and attribute keep the last match.
  if (search.next >= search.pending.size()) return DosError::kNoMoreFiles;
  const DosDirectoryEntry& entry = search.pending[search.next++];
  search.name = entry.name;
  search.attribute = entry.attribute;
  return DosError::kNone;
}

}  // namespace platform
