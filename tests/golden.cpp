/*
 * Compares test output byte for byte with a stored file below the test directory. A mismatch
 * normally leaves the new output beside the golden and yields a message; in update mode it
 * replaces the golden instead. Matching files are never rewritten, even in update mode.
 */
#include "golden.h"

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/temp_directory.h"

namespace testing_support {
namespace {

namespace fs = std::filesystem;

bool UpdatingGoldens() {
  const char* value = std::getenv("VEKRAUM_UPDATE_GOLDENS");
  return value != nullptr && std::string_view(value) == "1";
}

// Through a file beside it and a rename, so that tests running at the same
// time never read half a golden.
void Rewrite(const fs::path& path, const std::string& content) {
  // The process number keeps two tests that rewrite the same golden from sharing a temporary file.
  // It lies in the same directory so that the rename stays within one file system.
  const fs::path temporary = path.string() + ".new-" + std::to_string(::getpid());
  std::ofstream(temporary, std::ios::binary) << content;
  fs::rename(temporary, path);
}

}  // namespace

std::string CompareGolden(const std::string& path, const std::string& actual) {
  const fs::path expected_path = fs::path(VEKRAUM_TEST_DIR) / path;
  // A golden that does not exist yet counts as a mismatch, so update mode also creates new ones.
  if (fs::exists(expected_path) && ReadHostFile(expected_path) == actual) return "";
  const fs::path actual_path =
      expected_path.parent_path() / (expected_path.stem().string() + "-ACTUAL" + expected_path.extension().string());
  if (UpdatingGoldens()) {
    Rewrite(expected_path, actual);
    // Drops the output of an earlier failed run; removing a file that is not there is no error.
    fs::remove(actual_path);
    return "";
  }
  std::ofstream(actual_path, std::ios::binary) << actual;
  return expected_path.string() + " differs; actual written to " + actual_path.string() + "; if it is right: mv " +
         actual_path.string() + " " + expected_path.string() +
         ", or run the tests with VEKRAUM_UPDATE_GOLDENS=1 to rewrite every golden that differs";
}

}  // namespace testing_support
