// A machine whose drive A: is a fresh host directory, started in its root,
// with three drives, the text-screen copy and the default settings.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "config/directories.h"
#include "config/settings.h"
#include "exact/exact_number.h"
#include "files/data_files.h"
#include "platform/machine/dos.h"
#include "platform/temp_directory.h"
#include "screen/text_screen.h"
#include "tasks/task_state.h"
#include "test_support.h"

namespace files_test {

namespace fs = std::filesystem;
using testing_support::ReadHostFile;
using testing_support::WriteHostFile;

class FilesTest : public testing_support::MachineTest {
 protected:
  // May be called several times in a test. Machine state and settings are set up again, but files
  // in temp stay.
  void StartIn(std::string_view script, uint8_t drive_count = 3) {
    Start(script);
    platform::MapDrive('A', temp.path().string());
    // An ASSERT that fails returns from this helper only, which is why it has to be a void
    // function.
    ASSERT_EQ(platform::DosChangeDirectory("A:\\"), platform::DosError::kNone);
    config::RecordDirectories();
    config::DriveCount = drive_count;
    config::SetDefaultPrinterSettings();
    ASSERT_TRUE(screen::AllocSavedTextScreen());
    // The name is global and would otherwise carry over from an earlier case.
    files::CurrentFileName.clear();
  }
  // The names in the directory (or a subdirectory of it), sorted.
  std::vector<std::string> Names(const std::string& sub = "") const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(temp.path() / sub))
      names.push_back(entry.path().filename().string());
    // A directory iterator gives no particular order, so the names are sorted to be comparable.
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string Read(const std::string& name) const { return ReadHostFile(temp / name); }
  void Write(const std::string& name, const std::string& bytes) const { WriteHostFile(temp / name, bytes); }

  // GoogleTest builds a new fixture object for every test, so tests do not see one another's
  // files.
  testing_support::TempDirectory temp;
};

inline exact::ExactNumber Number(int32_t numerator, int32_t denominator = 1) {
  // The cast comes before the division, so 1 and 2 give 0.5 and not the integer quotient 0.
  return exact::ExactNumber{numerator, denominator, static_cast<double>(numerator) / denominator};
}

// A vector with the same value in all five components.
inline exact::Vector Filled(int32_t value) {
  exact::Vector v;
  v.fill(Number(value));
  return v;
}

inline exact::Vector Vec(int32_t x, int32_t y, int32_t z, int32_t c4 = 0, int32_t c5 = 0) {
  return exact::Vector{Number(x), Number(y), Number(z), Number(c4), Number(c5)};
}

inline std::string RecordBytes(const exact::Vector& v) {
  const files::VectorRecord record = files::VectorToRecord(v);
  return std::string(record.begin(), record.end());
}

inline std::string RecordsOf(const std::vector<exact::Vector>& vectors) {
  std::string bytes;
  for (const exact::Vector& v : vectors) bytes += RecordBytes(v);
  return bytes;
}

// Two vectors count as the same when their stored records agree byte for byte, whatever the record
// leaves out.
inline bool SameVector(const exact::Vector& a, const exact::Vector& b) { return RecordBytes(a) == RecordBytes(b); }

}  // namespace files_test
