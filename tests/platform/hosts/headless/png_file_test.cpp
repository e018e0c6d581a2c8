/*
 * Writes pictures as PNG files into the temporary directory of gtest and reads them back, so that
 * writer and reader are checked against each other. The headless host runs here too, with a key
 * script that asks for a snapshot and with a final dump. The pictures come from machine state
 * shared by the process, so the tests that render reset it first.
 */
#include "platform/hosts/headless/png_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/hosts/headless/headless_host.h"
#include "platform/hosts/headless/key_script.h"
#include "platform/machine/bios_video.h"
#include "platform/machine/machine.h"
#include "platform/machine/memory.h"

namespace {

namespace fs = std::filesystem;
using platform::render::kColours;
using platform::render::Picture;

fs::path TempPath(const std::string& name) { return fs::path(::testing::TempDir()) / name; }

TEST(PngFile, RoundTripsARenderedPicture) {
  platform::ResetMachine(platform::MachineOptions{});
  platform::PokeWord(platform::FarPtr{0xB800, 0}, 0x4EDB);  // yellow block on red
  Picture picture;
  platform::render::RenderDisplay(picture);
  const fs::path path = TempPath("round_trip.png");
  ASSERT_TRUE(platform::headless::WritePng(path.string(), picture));
  Picture read;
  ASSERT_TRUE(platform::headless::ReadPng(path.string(), read));
  EXPECT_EQ(read.width, 720);
  EXPECT_EQ(read.height, 400);
  EXPECT_EQ(read.rgb, picture.rgb);
  // The block glyph fills its whole cell, so the corner pixel has the foreground colour: attribute
  // 0x4E has 14 in its low four bits.
  EXPECT_EQ(read.At(0, 0), kColours[14]);
}

TEST(PngFile, ReportsFilesItCannotWriteOrRead) {
  Picture picture{1, 1, {0, 0, 0}};
  EXPECT_FALSE(platform::headless::WritePng(TempPath("no/such/dir/x.png").string(), picture));
  Picture read;
  EXPECT_FALSE(platform::headless::ReadPng(TempPath("missing.png").string(), read));
}

TEST(HeadlessPictures, SnapshotAndFinalDumpWriteThePicture) {
  const fs::path prefix = TempPath("snap");
  const fs::path final_png = TempPath("final.png");
  // Files left by an earlier run would let the reads below succeed even if this run wrote nothing.
  fs::remove(prefix.string() + "-001.png");
  fs::remove(final_png);
  platform::headless::ParsedScript script = platform::headless::ParseKeyScript("{snap}a");
  platform::headless::HeadlessOptions options;
  options.script = script.items;
  options.snap_prefix = prefix.string();
  options.png_path = final_png.string();
  platform::headless::HeadlessHost host(options);
  platform::ResetMachine(platform::MachineOptions{});
  platform::BiosSetVideoMode(platform::kModeCga320x200);
  EXPECT_EQ(host.WaitKey().character, 'a');  // the snapshot comes first
  Picture snap;
  ASSERT_TRUE(platform::headless::ReadPng(prefix.string() + "-001.png", snap));
  EXPECT_EQ(snap.width, 320);
  EXPECT_EQ(snap.height, 200);

  // The mode changes between the two files, so a width of 720 shows that the dump was drawn from
  // the current screen and is not the 320 pixel snapshot again.
  platform::BiosSetVideoMode(platform::kModeColourText);
  host.WriteDumps();
  Picture last;
  ASSERT_TRUE(platform::headless::ReadPng(final_png.string(), last));
  EXPECT_EQ(last.width, 720);
}

}  // namespace
