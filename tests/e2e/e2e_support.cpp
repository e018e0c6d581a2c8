/*
 * Runs the program as a shell command in a fresh scratch directory and collects what it leaves
 * there. Files are placed before their modes are set, and the modes are lifted again before the
 * tree is walked and removed; otherwise a closed directory would stop either step. If a file
 * carries a mode and the tests run as root, the tree goes to an unprivileged user, who runs a
 * staged copy of the program. That stage is shared by later runs in the process and removed at its
 * exit.
 */
#include "e2e/e2e_support.h"

#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "golden.h"
#include "platform/one_based.h"
#include "platform/temp_directory.h"

using platform::Nth;
using testing_support::ReadHostFile;

namespace e2e {
namespace {

namespace fs = std::filesystem;

// A final newline adds no empty line: "a\nb\n" gives two entries and empty text gives none, so a
// run without beeps compares equal to an empty list.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The user the program runs as when the modes of scratch files must hold for root too.
constexpr int kUnprivilegedId = 65534;

bool RunningAsRoot() { return ::geteuid() == 0; }

// Mode 0 counts as a mode, since 0000 is a real request; a negative value means none.
bool AnyMode(const std::vector<ScratchFile>& files) {
  for (const ScratchFile& file : files) {
    if (file.mode >= 0) return true;
  }
  return false;
}

void PlaceFiles(const fs::path& dir, const std::vector<ScratchFile>& files) {
  for (const ScratchFile& file : files) {
    // An entry such as "RO/" may follow "RO/BILD.GRF", which has already made the directory:
    // create_directories accepts one that exists.
    const fs::path path = dir / file.name;
    if (!file.name.empty() && file.name.back() == '/') {
      fs::create_directories(path);
      continue;
    }
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << file.content;
  }
}

// Hands the scratch tree to the unprivileged user, who then runs the program.
void GiveAway(const fs::path& dir) {
  [[maybe_unused]] int ignored = ::chown(dir.c_str(), kUnprivilegedId, kUnprivilegedId);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
    // lchown changes a symbolic link itself, not the file it points to.
    ignored = ::lchown(entry.path().c_str(), kUnprivilegedId, kUnprivilegedId);
  }
}

void SetModes(const fs::path& dir, const std::vector<ScratchFile>& files, bool restore) {
  // Innermost first when restoring, so that every path can be reached again.
  for (auto file = files.rbegin(); file != files.rend(); ++file) {
    if (file->mode < 0) continue;
    const fs::perms perms = restore ? fs::perms::owner_all : static_cast<fs::perms>(file->mode);
    std::error_code error;
    fs::permissions(dir / file->name, perms, error);
  }
}

// The program and its fonts copied where any user may run and read them, so
// that an unprivileged run works wherever the build tree lives.
struct StagedProgram {
  std::string binary;
  std::string data_dir;
};

fs::path StageRoot() { return fs::temp_directory_path() / ("vekraum-e2e-stage-" + std::to_string(::getpid())); }

void RemoveStage() {
  // The overload with an error code does not throw; an exception leaving an atexit handler would
  // terminate the process.
  std::error_code ignored;
  fs::remove_all(StageRoot(), ignored);
}

const StagedProgram& StageForAnyUser() {
  // The static initialiser copies the files on the first call; later calls return the same paths.
  static const StagedProgram staged = [] {
    const fs::path root = StageRoot();
    fs::create_directories(root);
    fs::copy_file(VEKRAUM_BINARY, root / "vekraum", fs::copy_options::overwrite_existing);
    fs::copy(VEKRAUM_DATA_DIR, root / "data", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const fs::perms readable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec;
    // This is 0755. The execute bits let the other user enter the directories as well as run the
    // program.
    fs::permissions(root, readable);
    fs::permissions(root / "vekraum", readable);
    fs::permissions(root / "data", readable);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / "data")) {
      fs::permissions(entry.path(), readable);
    }
    std::atexit(RemoveStage);
    return StagedProgram{(root / "vekraum").string(), (root / "data").string()};
  }();
  return staged;
}

}  // namespace

std::string ShellQuote(const std::string& s) {
  std::string out = "'";
  // A quote cannot be escaped inside single quotes, so the string is closed, an escaped quote
  // added and the string reopened: it's becomes 'it'\''s'.
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Returns standard output alone; the exit status is dropped, and a pipe that cannot be opened
// gives an empty string.
std::string CommandOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer{};
    size_t count = 0;
    while ((count = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), count);
    ::pclose(pipe);
  }
  return out;
}

bool ModesHold() { return !RunningAsRoot() || std::system("command -v setpriv >/dev/null 2>&1") == 0; }

RunResult RunProgram(const std::string& keys, const std::vector<std::string>& arguments,
                     const std::vector<ScratchFile>& files) {
  const fs::path dir =
      fs::temp_directory_path() / ("vekraum-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()));
  fs::create_directories(dir);
  PlaceFiles(dir, files);
  const bool unprivileged = AnyMode(files) && RunningAsRoot();
  if (unprivileged) GiveAway(dir);
  SetModes(dir, files, false);
  const std::string user = unprivileged ? "setpriv --reuid=" + std::to_string(kUnprivilegedId) +
                                              " --regid=" + std::to_string(kUnprivilegedId) + " --clear-groups "
                                        : std::string{};
  const std::string binary = unprivileged ? StageForAnyUser().binary : std::string(VEKRAUM_BINARY);
  // After the cd, a relative binary path would be looked up in the scratch directory, and the
  // relative dump names below land there. The user prefix stays unquoted because the shell must
  // split it into words.
  std::string command = "cd " + ShellQuote(dir.string()) + " && " + user + ShellQuote(binary) + " --host=headless";
  if (unprivileged) command += " --data-dir=" + ShellQuote(StageForAnyUser().data_dir);
  command +=
      " --keys=" + ShellQuote(keys) + " --dump=screen.txt --dump-attrs=screen.attr --png=screen.png --beeps=beeps.txt";
  // The caller's arguments follow the standard ones, so a test can pass an option such as --png a
  // second time.
  for (const std::string& argument : arguments) command += " " + ShellQuote(argument);
  command += " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  RunResult result;
  // On Linux a status of 0x0300 gives 3; -1 means that the shell did not end normally.
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.screen = ReadHostFile(dir / "screen.txt");
  result.attributes = ReadHostFile(dir / "screen.attr");
  result.beeps = Lines(ReadHostFile(dir / "beeps.txt"));
  result.png = ReadHostFile(dir / "screen.png");
  SetModes(dir, files, true);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
    // Names are relative with forward slashes, such as "RO/BILD.GRF". Files the test placed are
    // listed too if they still exist; directories are not.
    const std::string name = entry.path().lexically_relative(dir).generic_string();
    if (entry.is_regular_file() && name != "screen.txt" && name != "screen.attr" && name != "screen.png" &&
        name != "beeps.txt") {
      result.files[name] = ReadHostFile(entry.path());
    }
  }
  fs::remove_all(dir);
  return result;
}

std::string CompareGolden(const std::string& name, const std::string& actual) {
  return testing_support::CompareGolden("e2e/golden/" + name, actual);
}

std::vector<int> AttributeRow(const std::string& attributes, int row) {
  const std::vector<std::string> lines = Lines(attributes);
  std::vector<int> out;
  // A row outside the dump gives an empty vector, so a caller that indexes the result needs a dump
  // with that row.
  if (row < 1 || row > static_cast<int>(lines.size())) return out;
  std::istringstream in(Nth(lines, row));
  // Splits at blanks and reads each piece as hexadecimal: "0C 2F" becomes 12 and 47.
  for (std::string hex; in >> hex;) out.push_back(std::stoi(hex, nullptr, 16));
  return out;
}

}  // namespace e2e
