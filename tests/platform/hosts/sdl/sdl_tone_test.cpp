#include "platform/hosts/sdl/sdl_tone.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using platform::sdl::FillSquareWave;

// Lengths of the runs of equal samples.
std::vector<int> Runs(const int16_t* samples, size_t count) {
  std::vector<int> runs;
  for (size_t i = 0; i < count; ++i) {
    if (i == 0 || samples[i] != samples[i - 1]) runs.push_back(0);
    ++runs.back();
  }
  return runs;
}

TEST(SdlTone, SquareWaveHalvesThePeriodAcrossBuffers) {
  std::array<int16_t, 40> samples{};
  uint32_t phase = 0;
  // 1000 Hz at 8000 samples a second: four samples up, four down, also where
  // one buffer ends and the next begins.
  FillSquareWave(samples.data(), 10, 1000, 8000, phase);
  FillSquareWave(samples.data() + 10, 30, 1000, 8000, phase);
  EXPECT_EQ(Runs(samples.data(), samples.size()), (std::vector<int>{4, 4, 4, 4, 4, 4, 4, 4, 4, 4}));
  EXPECT_GT(samples[0], 0);
  EXPECT_EQ(samples[0], -samples[4]);
}

TEST(SdlTone, NoToneIsSilence) {
  for (const uint32_t frequency_hz : {0u, 8000u, 9000u}) {
    std::array<int16_t, 16> samples;
    samples.fill(7);
    uint32_t phase = 0;
    FillSquareWave(samples.data(), samples.size(), frequency_hz, 8000, phase);
    EXPECT_EQ(Runs(samples.data(), samples.size()), std::vector<int>{16}) << frequency_hz;
    EXPECT_EQ(samples[0], 0);
  }
}

}  // namespace
