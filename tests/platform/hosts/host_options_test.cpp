#include "platform/hosts/host_options.h"

#include <gtest/gtest.h>

namespace {

using platform::ParseHostOptions;

TEST(HostOptions, PngAndDetect) {
  const platform::HostOptions options = ParseHostOptions({"/EGA", "--png=out.png", "--detect=0"});
  EXPECT_TRUE(options.error.empty());
  EXPECT_EQ(options.png, "out.png");
  EXPECT_EQ(options.detect, 0);
  EXPECT_EQ(options.program_parameters, std::vector<std::string>{"/EGA"});
  EXPECT_EQ(ParseHostOptions({}).detect, 9);
}

TEST(HostOptions, DetectNeedsADriverNumber) {
  for (const char* bad : {"--detect=", "--detect=vga", "--detect=-1", "--detect=40000"}) {
    EXPECT_FALSE(ParseHostOptions({bad}).error.empty()) << bad;
  }
}

}  // namespace
