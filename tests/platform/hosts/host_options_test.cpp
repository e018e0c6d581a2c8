/*
 * Feeds argument lists to the option parser and checks the fields of the returned struct. Bad
 * input is reported through the error string, which stays empty on success, and an argument such
 * as /EGA goes on to the program's own parameters.
 */
#include "platform/hosts/host_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(HostOptions, PrinterAndDataDirectoryOptions) {
  const platform::HostOptions options =
      platform::ParseHostOptions({"/EGA", "--lpt1=out.prn", "--lpt3=|lp -o raw", "--data-dir=/opt/vekraum/data"});
  EXPECT_EQ(options.error, "");
  // The index is the printer number less one: --lpt3 fills printers[2], and printer 2, not named
  // here, stays empty.
  EXPECT_EQ(options.printers[0], "out.prn");
  EXPECT_EQ(options.printers[1], "");
  EXPECT_EQ(options.printers[2], "|lp -o raw");
  EXPECT_EQ(options.data_dir, "/opt/vekraum/data");
  EXPECT_EQ(options.program_parameters, std::vector<std::string>{"/EGA"});
}

TEST(HostOptions, BadPrinterOptionsAreRefused) {
  // Refused are an empty target, a bar with no command after it, a bar at the end, and printer
  // numbers other than 1 to 3.
  for (const char* argument : {"--lpt1=", "--lpt2=|", "--lpt3=pdf|", "--lpt4=x.prn", "--lpt0=x.prn", "--lpt=x.prn"}) {
    EXPECT_NE(platform::ParseHostOptions({argument}).error, "") << argument;
  }
}

using platform::ParseHostOptions;

TEST(HostOptions, PngAndDetect) {
  const platform::HostOptions options = ParseHostOptions({"/EGA", "--png=out.png", "--detect=0"});
  EXPECT_TRUE(options.error.empty());
  EXPECT_EQ(options.png, "out.png");
  EXPECT_EQ(options.detect, 0);
  EXPECT_EQ(options.program_parameters, std::vector<std::string>{"/EGA"});
  // Without --detect the field holds 9, so 0 above is a real choice and not the unset value.
  EXPECT_EQ(ParseHostOptions({}).detect, 9);
}

TEST(HostOptions, DetectNeedsADriverNumber) {
  // -1 and 40000 are numbers too, so the parser has to check the range as well as the digits.
  for (const char* bad : {"--detect=", "--detect=vga", "--detect=-1", "--detect=40000"}) {
    EXPECT_FALSE(ParseHostOptions({bad}).error.empty()) << bad;
  }
}

TEST(HostOptions, PaceIsOnUnlessSwitchedOff) {
  EXPECT_TRUE(ParseHostOptions({}).pace);
  EXPECT_TRUE(ParseHostOptions({"--pace=on"}).pace);
  EXPECT_FALSE(ParseHostOptions({"--pace=off"}).pace);
  EXPECT_EQ(ParseHostOptions({"--host=sdl", "--pace=off"}).host, "sdl");
  for (const char* bad : {"--pace=", "--pace=no", "--pace"}) {
    EXPECT_NE(ParseHostOptions({bad}).error, "") << bad;
  }
}

}  // namespace
