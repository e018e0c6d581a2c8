/*
 * Checks that pacing stays on by default, that only the exact values on and off are accepted, and
 * that the option leaves --host alone.
 */
#include <gtest/gtest.h>

#include "platform/hosts/host_options.h"

namespace {

using platform::ParseHostOptions;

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
