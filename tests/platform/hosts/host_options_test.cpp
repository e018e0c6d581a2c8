#include "platform/hosts/host_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(HostOptions, PrinterAndDataDirectoryOptions) {
  const platform::HostOptions options = platform::ParseHostOptions(
      {"/EGA", "--lpt1=out.prn", "--lpt3=|lp -o raw", "--data-dir=/opt/vekraum/data"});
  EXPECT_EQ(options.error, "");
  EXPECT_EQ(options.printers[0], "out.prn");
  EXPECT_EQ(options.printers[1], "");
  EXPECT_EQ(options.printers[2], "|lp -o raw");
  EXPECT_EQ(options.data_dir, "/opt/vekraum/data");
  EXPECT_EQ(options.program_parameters, std::vector<std::string>{"/EGA"});
}

TEST(HostOptions, BadPrinterOptionsAreRefused) {
  for (const char* argument : {"--lpt1=", "--lpt2=|", "--lpt4=x.prn", "--lpt0=x.prn", "--lpt=x.prn"}) {
    EXPECT_NE(platform::ParseHostOptions({argument}).error, "") << argument;
  }
}

}  // namespace
