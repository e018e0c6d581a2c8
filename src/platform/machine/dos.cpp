/*
 * Translates DOS paths to host paths through a table of 26 drives, each with a host root and a
 * current directory of its own. SplitDrive takes off the letter, DosDriveStatus checks the drive,
 * ResolveDos makes the rest an absolute DOS path, and Join walks it below the host root, matching
 * names without regard to case. Host file system calls report through error codes, which become
 * DOS errors or a fallback. InitDrives empties the table, so other drives have to be mapped after
 * it.
 */
#include "platform/machine/dos.h"

#include <array>
#include <filesystem>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

struct Drive {
  std::string host_root;    // empty: not mapped
  std::string current_dir;  // DOS form below the root, without drive, e.g. "\home\anna"
};

std::array<Drive, 26> drives;
uint8_t current_drive = 2;

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// With root "/", the host path "/srv/games/" becomes "\srv\games". Nothing is cut off for that
// root, as its slash is also the leading separator of the rest.
std::string HostToDos(const std::string& root, const std::string& host) {
  std::string rest = host.substr(std::min(host.size(), root == "/" ? size_t{0} : root.size()));
  std::string out;
  for (char c : rest) out += c == '/' ? '\\' : c;
  while (out.size() > 1 && out.back() == '\\') out.pop_back();
  if (out.empty() || out.front() != '\\') out.insert(out.begin(), '\\');
  return out;
}

// Only ASCII letters are folded; other bytes must be equal.
bool SameWithoutCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Upper(a[i]) != Upper(b[i])) return false;
  }
  return true;
}

// The entry of `directory` that `name` stands for, found as DOS finds names:
// the name itself when it exists, else the first entry that differs from it
// only in case, else the name as typed (for a file still to be created).
std::string ExistingName(const fs::path& directory, const std::string& name) {
  std::error_code error;
  // symlink_status looks at the entry itself, so a link whose target is missing still counts as
  // existing.
  if (fs::symlink_status(directory / name, error).type() != fs::file_type::not_found && !error) return name;
  std::string found;
  for (fs::directory_iterator entries(directory, error); !error && entries != fs::directory_iterator();
       entries.increment(error)) {
    const std::string entry = entries->path().filename().string();
    // A directory is listed in no fixed order, so the smallest name in byte order is taken to get
    // the same answer each time: "readme" finds "README" before "Readme".
    if (SameWithoutCase(entry, name) && (found.empty() || entry < found)) found = entry;
  }
  return found.empty() ? name : found;
}

std::string Join(const std::string& root, const std::string& dos_rest) {
  fs::path host = root.empty() ? fs::path("/") : fs::path(root);
  std::string part;
  // Runs one step past the end so that the last part is added too. Each part is looked up in the
  // host directory built so far, which already has the real case of the parts before it.
  for (size_t i = 0; i <= dos_rest.size(); ++i) {
    if (i < dos_rest.size() && dos_rest[i] != '\\' && dos_rest[i] != '/') {
      part += dos_rest[i];
      continue;
    }
    if (!part.empty()) host /= ExistingName(host, part);
    part.clear();
  }
  return host.lexically_normal().string();
}

// Splits "A:\x\y" into drive number and the part after the drive.
std::pair<uint8_t, std::string_view> SplitDrive(std::string_view path) {
  if (path.size() >= 2 && path[1] == ':') {
    const char letter = Upper(path[0]);
    if (letter >= 'A' && letter <= 'Z') return {static_cast<uint8_t>(letter - 'A'), path.substr(2)};
    // 255 lies beyond the table, so DosDriveStatus answers kInvalidDrive for it.
    return {255, path};
  }
  return {current_drive, path};
}

// The DOS directory (without drive) that `rest` names, from the drive's current one.
std::string ResolveDos(const Drive& drive, std::string_view rest) {
  std::string combined;
  if (!rest.empty() && (rest.front() == '\\' || rest.front() == '/')) {
    combined = std::string(rest);
  } else {
    // A doubled backslash, as when the current directory is the root, does not matter: empty parts
    // are skipped below.
    combined = drive.current_dir + "\\" + std::string(rest);
  }
  std::string normal;
  for (char c : combined) normal += c == '/' ? '\\' : c;
  // Normalise "." and ".." as DOS does, never above the root.
  std::string out;
  size_t i = 0;
  while (i <= normal.size()) {
    const size_t j = std::min(normal.find('\\', i), normal.size());
    const std::string part = normal.substr(i, j - i);
    if (part == "..") {
      // Cuts the last part off: from "\a\b", the path "..\c" goes through "\a" to "\a\c". At the
      // root, out is empty and stays so.
      const size_t cut = out.rfind('\\');
      out.erase(cut == std::string::npos ? 0 : cut);
    } else if (!part.empty() && part != ".") {
      out += "\\" + part;
    }
    i = j + 1;
  }
  return out.empty() ? "\\" : out;
}

}  // namespace

void MapDrive(char letter, const std::string& host_directory) {
  const char upper = Upper(letter);
  if (upper < 'A' || upper > 'Z') return;
  Drive& drive = drives[upper - 'A'];
  // Whether the directory exists is not checked here but by DosDriveStatus at each use. An empty
  // host directory leaves the drive unmapped.
  drive.host_root = fs::path(host_directory).lexically_normal().string();
  drive.current_dir = "\\";
}

uint8_t DosCurrentDrive() { return current_drive; }

uint8_t DosSelectDisk(uint8_t drive) {
  // A drive that is not mapped is passed over without an error; the caller can tell only from
  // DosCurrentDrive.
  if (drive < drives.size() && !drives[drive].host_root.empty()) current_drive = drive;
  // The count reaches up to the highest mapped letter and is at least 3: with C: and F: mapped it
  // is 6, gaps included.
  uint8_t count = kDefaultDriveCount;
  for (size_t i = kDefaultDriveCount; i < drives.size(); ++i) {
    if (!drives[i].host_root.empty()) count = static_cast<uint8_t>(i + 1);
  }
  return count;
}

std::string DosCurrentDirectory() {
  std::string out(1, static_cast<char>('A' + current_drive));
  return out + ":" + drives[current_drive].current_dir;
}

DosError DosDriveStatus(uint8_t drive) {
  if (drive >= drives.size()) return DosError::kInvalidDrive;
  if (drives[drive].host_root.empty()) return drive < 2 ? DosError::kDriveNotReady : DosError::kInvalidDrive;
  std::error_code error;
  if (!fs::is_directory(drives[drive].host_root, error)) return DosError::kDriveNotReady;
  return DosError::kNone;
}

DosError DosHostPath(std::string_view dos_path, std::string& host_path) {
  const auto [drive_number, rest] = SplitDrive(dos_path);
  const DosError status = DosDriveStatus(drive_number);
  if (status != DosError::kNone) return status;
  const Drive& drive = drives[drive_number];
  // Set only on success, so after an error the caller's string is unchanged. The file named need
  // not exist.
  host_path = Join(drive.host_root, ResolveDos(drive, rest));
  return DosError::kNone;
}

std::optional<std::string> DosToHostPath(std::string_view dos_path) {
  std::string host_path;
  if (DosHostPath(dos_path, host_path) != DosError::kNone) return std::nullopt;
  return host_path;
}

DosError DosChangeDirectory(std::string_view dos_path) {
  const auto [drive_number, rest] = SplitDrive(dos_path);
  const DosError status = DosDriveStatus(drive_number);
  if (status != DosError::kNone) return status;
  Drive& drive = drives[drive_number];
  // A bare drive such as "D:" goes to that drive's own current directory, not to its root.
  const std::string dos_dir = rest.empty() ? drive.current_dir : ResolveDos(drive, rest);
  const std::string host = Join(drive.host_root, dos_dir);
  std::error_code error;
  if (!fs::is_directory(host, error)) return DosError::kPathNotFound;
  // A directory the user may not list would leave every later search empty,
  // without even "..": it is not entered.
  fs::directory_iterator listing(host, error);
  if (error) return DosError::kAccessDenied;
  // Nothing is changed until every check has passed, so a failed call keeps both drive and
  // directory. The path is kept in the case in which it was given, not in the host's.
  drive.current_dir = dos_dir;
  current_drive = drive_number;
  return DosError::kNone;
}

DosError DosDiskFree(uint8_t drive, DosDiskSpace& space) {
  const DosError status = DosDriveStatus(drive);
  if (status != DosError::kNone) return status;
  const Drive& d = drives[drive];
  std::error_code error;
  const fs::space_info info = fs::space(Join(d.host_root, d.current_dir), error);
  if (error) return DosError::kDriveNotReady;
  // Reported in clusters of 4 KB, eight sectors of 512 bytes each.
  constexpr uint64_t kClusterBytes = 8 * 512;
  space.sectors_per_cluster = 8;
  space.bytes_per_sector = 512;
  // Counts the space open to ordinary users and drops a partial cluster: 10000 bytes give 2.
  space.free_clusters = info.available / kClusterBytes;
  return DosError::kNone;
}

void InitDrives() {
  for (Drive& d : drives) d = Drive{};
  MapDrive('C', "/");
  std::error_code error;
  const fs::path cwd = fs::current_path(error);
  // C: is mapped to "/", so the whole host path serves as its current directory. If the working
  // directory cannot be read, C: stays at its root.
  if (!error) drives[2].current_dir = HostToDos("/", cwd.lexically_normal().string());
  current_drive = 2;
}

}  // namespace platform
