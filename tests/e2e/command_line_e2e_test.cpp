// The program's command line as a Linux user meets it: --help and --version
// answer without starting a host, a bad option says how to get help, and a
// program moved with its data beside it finds its fonts from any directory.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "e2e/e2e_support.h"
#include "platform/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadHostFile;
using testing_support::TempDirectory;

constexpr int kUsageExitCode = 64;
// The normal end of a scripted run: the program asks for a key and none is left.
constexpr int kScriptUsedUp = 3;
constexpr int kFontMissing = 2;

// Makes one shell word of any text. A quote inside closes the word, adds an escaped quote and
// opens it again, so a'b becomes 'a'\''b'.
std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

struct Output {
  // Stays -1 unless the shell exited normally, a value that none of the expected codes has.
  int exit_code = -1;
  std::string out;
  std::string err;
};

// Runs `program` with `arguments` in `directory`, with neither a display nor
// a terminal, so that a host that starts fails; in an English locale unless
// `environment` (NAME=VALUE ...) says otherwise.
Output RunVekraum(const std::string& program, const std::string& arguments, const fs::path& directory,
                  const std::string& environment = "") {
  const std::string command = "cd " + Quote(directory.string()) +
                              " && env -u DISPLAY -u WAYLAND_DISPLAY -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 " +
                              environment + " " + Quote(program) + " " + arguments + " </dev/null >out.txt 2>err.txt";
  const int status = std::system(command.c_str());
  Output output;
  output.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  output.out = ReadHostFile(directory / "out.txt");
  output.err = ReadHostFile(directory / "err.txt");
  return output;
}

TEST(CommandLineE2E, HelpVersionAndBadOptionsAnswerWithoutAHost) {
  const TempDirectory temp;
  struct Case {
    const char* arguments;
    int exit_code;
    const char* out_begins;
    const char* err;
  };
  const Case cases[] = {
      {"--help", 0, "vekraum ", ""},
      {"/EGA --help", 0, "vekraum ", ""},
      {"--version", 0, "vekraum ", ""},
      {"--bogus", kUsageExitCode, "", "vekraum: unknown option --bogus\ntry vekraum --help\n"},
      {"--heap=0", kUsageExitCode, "", "vekraum: --heap needs a size in KB, e.g. --heap=450\ntry vekraum --help\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Output output = RunVekraum(VEKRAUM_BINARY, c.arguments, temp.path());
    EXPECT_EQ(output.exit_code, c.exit_code);
    EXPECT_EQ(output.out.rfind(c.out_begins, 0), 0u) << output.out;
    if (c.out_begins[0] == '\0') {
      EXPECT_EQ(output.out, "");
    }
    EXPECT_EQ(output.err, c.err);
  }
  EXPECT_NE(RunVekraum(VEKRAUM_BINARY, "--help", temp.path()).out.find("Exit status:"), std::string::npos);
  const std::string version = RunVekraum(VEKRAUM_BINARY, "--version", temp.path()).out;
  EXPECT_NE(version.find("\nLicense MIT"), std::string::npos) << version;
}

TEST(CommandLineE2E, TheHelpIsGermanInAGermanLocale) {
  const TempDirectory temp;
  struct Case {
    const char* environment;
    const char* begins_second_line;
  };
  const Case cases[] = {
      {"LANG=de_DE.UTF-8", "Aufruf: vekraum"},
      {"LC_MESSAGES=de_AT.UTF-8", "Aufruf: vekraum"},
      {"LANG=de_DE.UTF-8 LC_ALL=C", "Usage: vekraum"},
      {"LANG=fr_FR.UTF-8", "Usage: vekraum"},
  };
  for (const Case& c : cases) {
    const Output output = RunVekraum(VEKRAUM_BINARY, "--help", temp.path(), c.environment);
    EXPECT_EQ(output.exit_code, 0) << c.environment;
    EXPECT_NE(output.out.find("\n" + std::string(c.begins_second_line)), std::string::npos) << c.environment;
  }
}

// Started from the desktop menu, the program works in a folder of its own,
// made on the first start, and saves its files there.
TEST(CommandLineE2E, TheDesktopStartWorksInTheVekraumFolder) {
  const TempDirectory temp;
  fs::create_directories(temp / "home/.config");
  fs::create_directories(temp / "start");
  struct Case {
    const char* user_dirs;  // the text of user-dirs.dirs; null: none
    const char* folder;     // where the saved file must be, below home/
  };
  const Case cases[] = {
      {nullptr, "Vekraum"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", "Dokumente/Vekraum"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/\"\n", "Vekraum"},
  };
  const std::string save = "--keys='{Enter}{Enter}21{Down}2{Tab}{Up}2{Down}4{Enter}sKREIS{Enter}'";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    fs::remove_all(temp / "home");
    fs::create_directories(temp / "home/.config");
    if (c.user_dirs != nullptr) testing_support::WriteHostFile(temp / "home/.config/user-dirs.dirs", c.user_dirs);
    const std::string environment = "HOME=" + Quote((temp / "home").string()) + " XDG_CONFIG_HOME=";
    const Output output = RunVekraum(VEKRAUM_BINARY, "--desktop --host=headless " + save, temp / "start", environment);
    EXPECT_EQ(output.exit_code, kScriptUsedUp) << output.err;
    EXPECT_TRUE(fs::exists(temp / "home" / c.folder / "KREIS.VEK"));
    EXPECT_FALSE(fs::exists(temp / "start/KREIS.VEK"));
  }
}

// Outputs that cannot be written fail the run with a message naming them,
// in place of the status a finished script gives.
TEST(CommandLineE2E, OutputsThatCannotBeWrittenFailTheRun) {
  const TempDirectory temp;
  struct Case {
    const char* arguments;
    const char* named;  // in the message
  };
  const Case cases[] = {
      {"--keys={Enter} --dump=/missing/dir/x.txt", "cannot write /missing/dir/x.txt"},
      {"--keys={Enter} --dump-attrs=/missing/dir/x.attr", "cannot write /missing/dir/x.attr"},
      {"--keys={Enter} --png=/missing/dir/x.png", "cannot write /missing/dir/x.png"},
      {"--keys={Enter}{snap}{Down} --snap=/missing/dir/shot", "cannot write /missing/dir/shot-001.txt"},
      {"--keys={Enter}{F5} --beeps=/missing/dir/beeps.txt", "cannot write /missing/dir/beeps.txt"},
      {"--keys={Enter} --dump=/dev/full", "cannot write /dev/full"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Output output = RunVekraum(VEKRAUM_BINARY, std::string("--host=headless ") + c.arguments, temp.path());
    EXPECT_EQ(output.exit_code, 1);
    EXPECT_NE(output.err.find(std::string("vekraum: ") + c.named), std::string::npos) << output.err;
  }
  for (const std::string what : {"help", "version"}) {
    const fs::path err = temp.path() / "err.txt";
    const int status =
        std::system((Quote(VEKRAUM_BINARY) + " --" + what + " >/dev/full 2>" + Quote(err.string())).c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1) << what;
    EXPECT_NE(ReadHostFile(err).find("vekraum: cannot write the " + what), std::string::npos) << what;
  }
}

// The program copied into PREFIX/bin, its fonts into PREFIX/share/vekraum when
// `with_data`, and started from another directory.
class MovedProgram : public testing::Test {
 protected:
  // Call it once per test and before Start: it creates the directory Start runs in, and copy_file
  // throws if the program is already there.
  std::string Install(bool with_data) {
    fs::create_directories(temp_ / "prefix/bin");
    fs::create_directories(temp_ / "elsewhere");
    const fs::path program = temp_ / "prefix/bin/vekraum";
    fs::copy_file(VEKRAUM_BINARY, program);
    if (with_data) {
      fs::create_directories(temp_ / "prefix/share/vekraum");
      for (const char* font : {"VGA.FON", "Herc.FON", "CGAMed.FON"}) {
        fs::copy_file(fs::path(VEKRAUM_TEST_DIR) / "../data" / font, temp_ / "prefix/share/vekraum" / font);
      }
    }
    return program.string();
  }
  Output Start(const std::string& program, const std::string& arguments = "") {
    // The empty key script ends the run at the first wait for a key. The dump name is relative, so
    // the screen lands in the directory that Screen reads from.
    return RunVekraum(program, "--host=headless --keys= --dump=screen.txt " + arguments, temp_ / "elsewhere");
  }
  std::string Screen() const { return ReadHostFile(temp_ / "elsewhere/screen.txt"); }

  TempDirectory temp_;
};

// The working directory holds no fonts, so the program has to find them from its own place: from
// prefix/bin over to prefix/share/vekraum.
TEST_F(MovedProgram, FindsItsFontsBesideItself) {
  const Output output = Start(Install(true));
  EXPECT_EQ(output.exit_code, kScriptUsedUp) << output.err;
  EXPECT_EQ(e2e::CompareGolden("splash.txt", Screen()), "");
}

// The same copy is started twice. The first start shows that the fonts really cannot be found, so
// the success of the second is due to the option alone.
TEST_F(MovedProgram, WithoutItsFontsFailsUnlessTheDataDirectoryIsGiven) {
  const std::string program = Install(false);
  EXPECT_EQ(Start(program).exit_code, kFontMissing);
  const Output output = Start(program, "--data-dir=" + Quote((fs::path(VEKRAUM_TEST_DIR) / "../data").string()));
  EXPECT_EQ(output.exit_code, kScriptUsedUp) << output.err;
  EXPECT_EQ(e2e::CompareGolden("splash.txt", Screen()), "");
}

}  // namespace
