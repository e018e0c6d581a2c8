/*
 * Runs the DOS-style file calls against a real host directory and checks the outcome from the
 * host's side, by reading files back and listing names. The fixture maps D: to a fresh temporary
 * directory and resets the drives and the handle table around each test, since both are shared by
 * the whole process. The plain calls come first: create, open, seek, erase and their error codes.
 * Most of the rest deals with replacements, which are written under another name and take the
 * place of the target on commit, so the listings also show whether such a file was left behind.
 */
#include "platform/machine/dos_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/dos_error_print.h"
#include "platform/machine/dos_search.h"
#include "platform/machine/file_sync.h"
#include "platform/temp_directory.h"

namespace {

using platform::DosError;
using platform::DosHandle;
using platform::DosOpenMode;
using platform::DosSeekOrigin;
using testing_support::ReadHostFile;
using testing_support::WriteHostFile;
namespace fs = std::filesystem;

// The span borrows the characters of `text`, so they must outlive the call it is passed to.
std::span<const uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Sorted because a directory is listed in no fixed order. The order is by bytes: names starting
// with a dot, then "SUB", then lower case. Hidden names are included, which is how leftover
// replacement files show up.
std::vector<std::string> HostNames(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Drive D: is a fresh directory with a file "alt.VEK" and a directory "SUB".
class DosFilesTest : public ::testing::Test {
 protected:
  // D: has to be mapped before it can become the current directory. From then on a bare name such
  // as "alt.VEK" means the file in `temp`.
  void SetUp() override {
    platform::InitDrives();
    platform::ResetDosFiles();
    platform::MapDrive('D', temp.path().string());
    ASSERT_EQ(platform::DosChangeDirectory("D:\\"), DosError::kNone);
    WriteHostFile(temp / "alt.VEK", "alt");
    fs::create_directory(temp / "SUB");
  }
  // Runs before `temp` is destroyed, so open files are closed while their directory still exists.
  void TearDown() override {
    platform::ResetDosFiles();
    platform::InitDrives();
  }
  // A short write counts as failed even when the call reports no error.
  std::string Write(DosHandle handle, std::string_view text) {
    uint32_t count = 0;
    const DosError error = platform::DosWrite(handle, Bytes(text), count);
    return error == DosError::kNone && count == text.size() ? "ok" : "failed";
  }
  // The buffer is cut to the bytes delivered, so the end of the file gives "", which differs from
  // "<error>" for a refused read.
  std::string Read(DosHandle handle, size_t size) {
    std::string buffer(size, '\0');
    uint32_t count = 0;
    if (platform::DosRead(handle, {reinterpret_cast<uint8_t*>(buffer.data()), size}, count) != DosError::kNone) {
      return "<error>";
    }
    buffer.resize(count);
    return buffer;
  }
  testing_support::TempDirectory temp;
};

TEST_F(DosFilesTest, CreateWriteSeekReadKeepsTheCaseTyped) {
  DosHandle handle = 0;
  ASSERT_EQ(platform::DosCreate("Kreis.VEK", handle), DosError::kNone);
  // DOS keeps the handles 0 to 4 for its standard devices, so a file must get a higher one.
  EXPECT_GE(handle, platform::kFirstFileHandle);
  EXPECT_EQ(Write(handle, "0123456789"), "ok");
  uint32_t size = 0;
  ASSERT_EQ(platform::DosFileSize(handle, size), DosError::kNone);
  EXPECT_EQ(size, 10u);
  uint32_t position = 0;
  ASSERT_EQ(platform::DosSeek(handle, 3, DosSeekOrigin::kStart, position), DosError::kNone);
  EXPECT_EQ(position, 3u);
  EXPECT_EQ(Read(handle, 4), "3456");
  // Reading 4 bytes from position 3 ended at 7, and two back is 5. Below, three before the end of
  // 10 bytes is 7, which leaves "789".
  ASSERT_EQ(platform::DosSeek(handle, -2, DosSeekOrigin::kCurrent, position), DosError::kNone);
  EXPECT_EQ(position, 5u);
  ASSERT_EQ(platform::DosSeek(handle, -3, DosSeekOrigin::kEnd, position), DosError::kNone);
  EXPECT_EQ(position, 7u);
  EXPECT_EQ(Read(handle, 100), "789");  // a short read at the end is no error
  EXPECT_EQ(Read(handle, 100), "");
  EXPECT_EQ(platform::DosClose(handle), DosError::kNone);
  EXPECT_EQ(ReadHostFile(temp / "Kreis.VEK"), "0123456789");
  // On a host that tells case apart, this finds a name that was turned into upper case as DOS
  // does.
  EXPECT_FALSE(fs::exists(temp / "KREIS.VEK"));
}

TEST_F(DosFilesTest, CreateTruncatesOpenDoesNot) {
  DosHandle handle = 0;
  // Writing starts at position 0 and overwrites in place: "A" replaces the "a" and the "lt" behind
  // it stays.
  ASSERT_EQ(platform::DosOpen("alt.VEK", DosOpenMode::kWrite, handle), DosError::kNone);
  EXPECT_EQ(Write(handle, "A"), "ok");
  platform::DosClose(handle);
  EXPECT_EQ(ReadHostFile(temp / "alt.VEK"), "Alt");
  ASSERT_EQ(platform::DosCreate("D:\\alt.VEK", handle), DosError::kNone);
  platform::DosClose(handle);
  EXPECT_EQ(ReadHostFile(temp / "alt.VEK"), "");
}

TEST_F(DosFilesTest, OpenModesAllowOnlyTheirDirection) {
  struct Case {
    DosOpenMode mode;
    const char* read;
    const char* write;
  };
  const Case cases[] = {
      {DosOpenMode::kRead, "alt", "failed"},
      {DosOpenMode::kWrite, "<error>", "ok"},
      {DosOpenMode::kReadWrite, "alt", "ok"},
  };
  for (const Case& c : cases) {
    // Written anew for each mode because the cases change it: with kReadWrite the "x" lands behind
    // the three bytes just read and leaves "altx".
    WriteHostFile(temp / "alt.VEK", "alt");
    DosHandle handle = 0;
    ASSERT_EQ(platform::DosOpen("alt.VEK", c.mode, handle), DosError::kNone);
    EXPECT_EQ(Read(handle, 3), c.read) << int(c.mode);
    uint32_t count = 0;
    const DosError error = platform::DosWrite(handle, Bytes("x"), count);
    EXPECT_EQ(error == DosError::kNone ? "ok" : "failed", std::string(c.write)) << int(c.mode);
    if (error != DosError::kNone) {
      EXPECT_EQ(error, DosError::kAccessDenied);
    }
    platform::DosClose(handle);
  }
}

TEST_F(DosFilesTest, FailedOperationsReturnTheirCode) {
  // Opening a FIFO for reading normally waits for a writer, so an open that did not refuse it
  // would hang the test.
  ASSERT_EQ(::mkfifo((temp / "pipe.VEK").c_str(), 0666), 0);
  using Operation = std::function<DosError(const char*)>;
  // The handle is dropped because the table holds failing calls; one that succeeded by mistake
  // stays open until TearDown resets the files.
  const Operation open_read = [](const char* path) {
    DosHandle handle = 0;
    return platform::DosOpen(path, DosOpenMode::kRead, handle);
  };
  const Operation create = [](const char* path) {
    DosHandle handle = 0;
    return platform::DosCreate(path, handle);
  };
  const Operation replace = [](const char* path) {
    DosHandle handle = 0;
    return platform::DosCreateReplacement(path, handle);
  };
  const Operation erase = [](const char* path) { return platform::DosErase(path); };
  struct Case {
    const char* what;
    const Operation& operation;
    const char* path;
    DosError expected;
  };
  // A missing last part of the path is kFileNotFound, a missing directory or a file used as one is
  // kPathNotFound. E: is no drive at all, while A: and B: are drives without a disk. A blank after
  // the drive therefore tells them apart: "A: " fails on the drive, "D: " gets as far as looking
  // for a file.
  const Case cases[] = {
      {"open", open_read, "fehlt.VEK", DosError::kFileNotFound},
      {"open", open_read, "FEHLT\\x.VEK", DosError::kPathNotFound},
      {"open", open_read, "alt.VEK\\x.VEK", DosError::kPathNotFound},
      {"open", open_read, "SUB", DosError::kAccessDenied},
      {"open", open_read, "pipe.VEK", DosError::kAccessDenied},  // refused, never blocks
      {"open", open_read, "E:\\x.VEK", DosError::kInvalidDrive},
      {"open", open_read, "A:\\x.VEK", DosError::kDriveNotReady},
      {"open", open_read, "A: ", DosError::kDriveNotReady},  // the chooser's drive test
      {"open", open_read, "D: ", DosError::kFileNotFound},
      {"create", create, "FEHLT\\x.VEK", DosError::kPathNotFound},
      {"create", create, "SUB", DosError::kAccessDenied},
      {"create", create, "pipe.VEK", DosError::kAccessDenied},
      {"create", create, "E:x.VEK", DosError::kInvalidDrive},
      {"create", create, "B:x.VEK", DosError::kDriveNotReady},
      {"replace", replace, "FEHLT\\x.VEK", DosError::kPathNotFound},
      {"replace", replace, "SUB", DosError::kAccessDenied},
      {"replace", replace, "E:x.VEK", DosError::kInvalidDrive},
      {"replace", replace, "A:x.VEK", DosError::kDriveNotReady},
      {"erase", erase, "fehlt.VEK", DosError::kFileNotFound},
      {"erase", erase, "FEHLT\\x.VEK", DosError::kPathNotFound},
      {"erase", erase, "SUB", DosError::kAccessDenied},
      {"erase", erase, "E:\\x.VEK", DosError::kInvalidDrive},
      {"erase", erase, "A:\\x.VEK", DosError::kDriveNotReady},
  };
  for (const Case& c : cases) EXPECT_EQ(c.operation(c.path), c.expected) << c.what << " " << c.path;
  // Failed calls must leave no trace: the directory is not erased, and no replacement file stays
  // beside the targets.
  EXPECT_TRUE(fs::is_directory(temp / "SUB"));
  EXPECT_EQ(HostNames(temp.path()), (std::vector<std::string>{"SUB", "alt.VEK", "pipe.VEK"}));
}

TEST_F(DosFilesTest, WriteProtectedFilesAreAccessDenied) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write every file";
  // The host lets a rename replace a read-only file, as that takes write permission on the
  // directory alone. The replacement therefore has to be refused by looking at the target itself.
  fs::permissions(temp / "alt.VEK", fs::perms::owner_read);
  DosHandle handle = 0;
  EXPECT_EQ(platform::DosOpen("alt.VEK", DosOpenMode::kWrite, handle), DosError::kAccessDenied);
  EXPECT_EQ(platform::DosCreate("alt.VEK", handle), DosError::kAccessDenied);
  EXPECT_EQ(platform::DosCreateReplacement("alt.VEK", handle), DosError::kAccessDenied);
  EXPECT_EQ(ReadHostFile(temp / "alt.VEK"), "alt");
}

TEST_F(DosFilesTest, UnknownAndClosedHandlesAreInvalid) {
  DosHandle closed = 0;
  ASSERT_EQ(platform::DosOpen("alt.VEK", DosOpenMode::kRead, closed), DosError::kNone);
  ASSERT_EQ(platform::DosClose(closed), DosError::kNone);
  // Nothing is opened after the close, so the number in `closed` cannot have been given to another
  // file.
  for (const DosHandle handle : {DosHandle{0}, DosHandle{4}, closed, DosHandle{99}}) {
    uint8_t byte = 0;
    uint32_t value = 0;
    EXPECT_EQ(platform::DosRead(handle, {&byte, 1}, value), DosError::kInvalidHandle) << handle;
    EXPECT_EQ(platform::DosWrite(handle, {&byte, 1}, value), DosError::kInvalidHandle) << handle;
    EXPECT_EQ(platform::DosSeek(handle, 0, DosSeekOrigin::kStart, value), DosError::kInvalidHandle) << handle;
    EXPECT_EQ(platform::DosFileSize(handle, value), DosError::kInvalidHandle) << handle;
    EXPECT_EQ(platform::DosCommitReplacement(handle), DosError::kInvalidHandle) << handle;
    EXPECT_EQ(platform::DosClose(handle), DosError::kInvalidHandle) << handle;
  }
}

TEST_F(DosFilesTest, HandlesRunOutAndComeBack) {
  // One file may be open many times, and each open takes a handle of its own.
  std::vector<DosHandle> handles(platform::kMaxOpenFiles);
  for (DosHandle& handle : handles)
    ASSERT_EQ(platform::DosOpen("alt.VEK", DosOpenMode::kRead, handle), DosError::kNone);
  DosHandle extra = 0;
  EXPECT_EQ(platform::DosOpen("alt.VEK", DosOpenMode::kRead, extra), DosError::kTooManyOpenFiles);
  EXPECT_EQ(platform::DosCreate("neu.VEK", extra), DosError::kTooManyOpenFiles);
  EXPECT_EQ(platform::DosCreateReplacement("alt.VEK", extra), DosError::kTooManyOpenFiles);
  // The lack of a handle must be noticed before the host file is made, or an empty "neu.VEK" would
  // stay behind.
  EXPECT_FALSE(fs::exists(temp / "neu.VEK"));
  ASSERT_EQ(platform::DosClose(handles[3]), DosError::kNone);
  EXPECT_EQ(platform::DosOpen("alt.VEK", DosOpenMode::kRead, extra), DosError::kNone);
  // The handle just closed is the single free one, so the next open must get it.
  EXPECT_EQ(extra, handles[3]);
}

TEST_F(DosFilesTest, SeekBeforeTheStartFailsAndKeepsThePosition) {
  DosHandle handle = 0;
  ASSERT_EQ(platform::DosOpen("alt.VEK", DosOpenMode::kRead, handle), DosError::kNone);
  uint32_t position = 0;
  ASSERT_EQ(platform::DosSeek(handle, 1, DosSeekOrigin::kStart, position), DosError::kNone);
  // The file has 3 bytes, so 4 before its end is -1, and so is 2 before position 1. The read below
  // still starts at 1 and gives "lt".
  EXPECT_EQ(platform::DosSeek(handle, -4, DosSeekOrigin::kEnd, position), DosError::kSeekError);
  EXPECT_EQ(platform::DosSeek(handle, -2, DosSeekOrigin::kCurrent, position), DosError::kSeekError);
  EXPECT_EQ(Read(handle, 5), "lt");
}

TEST_F(DosFilesTest, EraseRemovesTheFile) {
  EXPECT_EQ(platform::DosErase("D:\\alt.VEK"), DosError::kNone);
  EXPECT_FALSE(fs::exists(temp / "alt.VEK"));
}

TEST_F(DosFilesTest, ReplacementTakesEffectOnlyOnCommit) {
  // Mode 0640 differs from what a new file usually gets, so the check after the commit shows that
  // the mode was taken over from the old file.
  fs::permissions(temp / "alt.VEK", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  DosHandle handle = 0;
  ASSERT_EQ(platform::DosCreateReplacement("alt.VEK", handle), DosError::kNone);
  EXPECT_EQ(Write(handle, "neu"), "ok");
  EXPECT_EQ(ReadHostFile(temp / "alt.VEK"), "alt");
  // Counted after the write, so that the difference belongs to the commit alone. Syncing the file
  // first keeps a crash from leaving the name on missing content; syncing the directory makes the
  // rename itself last.
  const uint64_t syncs = platform::FileSyncCount();
  ASSERT_EQ(platform::DosCommitReplacement(handle), DosError::kNone);
  // The file before its rename, the directory after it.
  EXPECT_EQ(platform::FileSyncCount(), syncs + 2);
  EXPECT_EQ(ReadHostFile(temp / "alt.VEK"), "neu");
  EXPECT_EQ(fs::status(temp / "alt.VEK").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(HostNames(temp.path()), (std::vector<std::string>{"SUB", "alt.VEK"}));
  // A commit uses up the handle, so no close follows it.
  EXPECT_EQ(platform::DosClose(handle), DosError::kInvalidHandle);
}

// A save killed in the middle leaves its replacement file; the next save in
// that directory, or a listing of it, clears it away once its process is gone.
TEST_F(DosFilesTest, ReplacementsOfKilledSavesAreRemoved) {
  // SIGKILL cannot be caught, so the child gets no chance to clean up, and its half-written file
  // stays as after a real crash.
  const pid_t child = ::fork();
  if (child == 0) {
    DosHandle handle = 0;
    platform::DosCreateReplacement("alt.VEK", handle);
    Write(handle, "halb");
    ::raise(SIGKILL);
  }
  // The wait also reaps the child. Until then its process number remains taken, and its save could
  // pass for one still running.
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  const std::vector<std::string> left = HostNames(temp.path());
  ASSERT_EQ(left.size(), 3U);  // SUB, alt.VEK and the killed save's file
  // The number after the name is the process that made the file. Process 1 is running, so this one
  // must stay; the next name lacks the numbers and must stay too.
  WriteHostFile(temp / ".~alt.VEK.1-1", "init is running");
  WriteHostFile(temp / ".~alt.VEK.notes", "not a replacement");
  DosHandle handle = 0;
  ASSERT_EQ(platform::DosCreateReplacement("neu.VEK", handle), DosError::kNone);
  ASSERT_EQ(platform::DosCommitReplacement(handle), DosError::kNone);
  // The save went to "neu.VEK", yet the leftover of "alt.VEK" is gone: the cleaning covers the
  // directory, not just the file being saved.
  EXPECT_EQ(HostNames(temp.path()),
            (std::vector<std::string>{".~alt.VEK.1-1", ".~alt.VEK.notes", "SUB", "alt.VEK", "neu.VEK"}));
  // 4194999 lies above the highest process number Linux gives out, 4194304, so its process cannot
  // be running.
  WriteHostFile(temp / "SUB" / ".~x.VEK.4194999-1", "");
  platform::DosSearchRec search;
  // Called for its side effect: the listing itself clears the leftover away, whatever it finds.
  platform::DosFindFirst("SUB\\*.*", 0, search);
  EXPECT_EQ(HostNames(temp / "SUB"), std::vector<std::string>{});
}

TEST_F(DosFilesTest, ReplacementCreatesANewFile) {
  DosHandle handle = 0;
  // There is no old file here to replace or to take a mode from, and the name appears in SUB only
  // with the commit.
  ASSERT_EQ(platform::DosCreateReplacement("SUB\\Neu.ERG", handle), DosError::kNone);
  EXPECT_EQ(Write(handle, "neu"), "ok");
  EXPECT_FALSE(fs::exists(temp / "SUB" / "Neu.ERG"));
  ASSERT_EQ(platform::DosCommitReplacement(handle), DosError::kNone);
  EXPECT_EQ(ReadHostFile(temp / "SUB" / "Neu.ERG"), "neu");
  EXPECT_EQ(HostNames(temp / "SUB"), (std::vector<std::string>{"Neu.ERG"}));
}

TEST_F(DosFilesTest, ClosingAReplacementWithoutCommitKeepsTheOldFile) {
  DosHandle handle = 0;
  ASSERT_EQ(platform::DosCreateReplacement("alt.VEK", handle), DosError::kNone);
  EXPECT_EQ(Write(handle, "neu"), "ok");
  // Closing is how a save is given up: it reports no error, although what was written is thrown
  // away.
  EXPECT_EQ(platform::DosClose(handle), DosError::kNone);
  EXPECT_EQ(ReadHostFile(temp / "alt.VEK"), "alt");
  EXPECT_EQ(HostNames(temp.path()), (std::vector<std::string>{"SUB", "alt.VEK"}));
}

TEST_F(DosFilesTest, AFailingWriteLeavesTheOldFileIntact) {
  // A file size limit makes the host refuse the write as a full disk would.
  rlimit old_limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  // By default SIGXFSZ ends the process; ignored, it lets the write fail with an error instead.
  const auto old_handler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old_limit;
  // Only the soft limit is lowered, because an ordinary user could not raise the hard one again.
  // Of the 8192 bytes below at most 4096 fit.
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  DosHandle handle = 0;
  ASSERT_EQ(platform::DosCreateReplacement("alt.VEK", handle), DosError::kNone);
  uint32_t count = 0;
  const std::string big(8192, 'x');
  // Both results are kept and checked after the limit is back, so that the checks and their output
  // do not run under it.
  const DosError write_error = platform::DosWrite(handle, Bytes(big), count);
  const DosError commit_error = platform::DosCommitReplacement(handle);
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  ::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(write_error, DosError::kDiskWriteError);
  EXPECT_LT(count, big.size());
  // The commit has to remember the failed write. The rename alone could still succeed and would
  // put a cut-off file in place of the old one.
  EXPECT_EQ(commit_error, DosError::kDiskWriteError);
  EXPECT_EQ(ReadHostFile(temp / "alt.VEK"), "alt");
  EXPECT_EQ(HostNames(temp.path()), (std::vector<std::string>{"SUB", "alt.VEK"}));
}

TEST_F(DosFilesTest, ReplacementWritesThroughASymbolicLink) {
  fs::create_symlink(temp / "SUB" / "echt.VEK", temp / "link.VEK");
  WriteHostFile(temp / "SUB" / "echt.VEK", "alt");
  DosHandle handle = 0;
  ASSERT_EQ(platform::DosCreateReplacement("link.VEK", handle), DosError::kNone);
  EXPECT_EQ(Write(handle, "neu"), "ok");
  ASSERT_EQ(platform::DosCommitReplacement(handle), DosError::kNone);
  // Renaming onto the link would turn it into a plain file and leave "echt.VEK" as it was, so the
  // replacement has to go to the link's target.
  EXPECT_TRUE(fs::is_symlink(temp / "link.VEK"));
  EXPECT_EQ(ReadHostFile(temp / "SUB" / "echt.VEK"), "neu");
}

TEST_F(DosFilesTest, DataFilesComeFromTheCurrentDirectoryThenTheDataDirectory) {
  testing_support::TempDirectory data;
  WriteHostFile(data / "VGA.FON", "data");
  WriteHostFile(data / "Herc.FON", "data");
  WriteHostFile(temp / "Herc.FON", "current");
  // A file here, but a directory of the same name in the current directory.
  WriteHostFile(data / "SUB", "data");
  platform::SetDataDirectory(data.path().string());
  struct Case {
    const char* name;
    DosError expected;
    const char* content;
  };
  // clang-format off
  const Case cases[] = {
      {"VGA.FON", DosError::kNone, "data"},
      {"Herc.FON", DosError::kNone, "current"},
      {"CGAMed.FON", DosError::kFileNotFound, ""},
      {"SUB", DosError::kNone, "data"},                    // a directory here does not hide the file there
      {"SUB\\VGA.FON", DosError::kFileNotFound, ""},       // only bare names fall back
      {"D:VGA.FON", DosError::kFileNotFound, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    DosHandle handle = 0;
    // "D:VGA.FON" names the current directory just as the bare name does, but its drive prefix
    // rules out the data directory.
    ASSERT_EQ(platform::DosOpenDataFile(c.name, handle), c.expected) << c.name;
    if (c.expected != DosError::kNone) continue;
    EXPECT_EQ(Read(handle, 100), c.content) << c.name;
    // Data files open for reading only, also when found in the current directory.
    EXPECT_EQ(Write(handle, "x"), "failed") << c.name;
    platform::DosClose(handle);
  }
}

TEST_F(DosFilesTest, ResetClosesEveryHandleAndDiscardsReplacements) {
  DosHandle plain = 0;
  DosHandle replacement = 0;
  ASSERT_EQ(platform::DosOpen("alt.VEK", DosOpenMode::kRead, plain), DosError::kNone);
  ASSERT_EQ(platform::DosCreateReplacement("alt.VEK", replacement), DosError::kNone);
  // Acts as a close without commit for the replacement: its handle is gone, and its file is
  // removed from the directory.
  platform::ResetDosFiles();
  uint32_t size = 0;
  EXPECT_EQ(platform::DosFileSize(plain, size), DosError::kInvalidHandle);
  EXPECT_EQ(platform::DosCommitReplacement(replacement), DosError::kInvalidHandle);
  EXPECT_EQ(HostNames(temp.path()), (std::vector<std::string>{"SUB", "alt.VEK"}));
}

}  // namespace
