// The ways of linear dependence and decomposition on the largest numbers the
// fields take: every line fits the way's width, and every elimination step
// is still a row operation of the one before (on GMP rationals).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "exact/number_text.h"
#include "platform/cp437.h"
#include "tasks/way.h"
#include "tasks/way_system_parser.h"

namespace {

exact::ExactNumber Wide(std::mt19937_64& engine) {
  const auto numerator = static_cast<int32_t>(engine() % 199999999) - 99999999;
  const auto denominator = static_cast<int32_t>(engine() % 999999998) + 1;
  return exact::MakeFraction(numerator, denominator);
}

TEST(VectorWays, WideNumbersFitAndEveryStepHolds) {
  std::mt19937_64 engine(7);
  for (int i = 0; i < 200; ++i) {
    tasks::WayRequest request;
    request.kind = i % 2 == 0 ? tasks::WayTask::Dependence : tasks::WayTask::Decomposition;
    request.task.Dimension = static_cast<uint8_t>(2 + i % 4 / 2);
    request.count = request.kind == tasks::WayTask::Dependence ? 2 + i % 3 % 2 : request.task.Dimension;
    for (auto& v : request.task.FirstObject) {
      for (auto& x : v) x = engine() % 4 == 0 ? exact::MakeFraction(0, 1) : Wide(engine);
    }
    exact::SetDecimalDisplay(i % 10 == 9);
    const tasks::Way way = tasks::BuildWay(request);
    std::vector<std::string> lines;
    for (const std::string& line : way.lines) {
      EXPECT_LE(line.size(), static_cast<size_t>(tasks::kWayWidth)) << line;
      lines.push_back(platform::Cp437ToUtf8(line));
    }
    EXPECT_FALSE(lines.empty());
    if (exact::DecimalDisplay()) continue;
    // Where the fractions outgrow the exact numbers the way says so; the steps before must hold.
    const auto rounded = std::find_if(
        lines.begin(), lines.end(), [](const std::string& line) { return line.find("gerundet") != std::string::npos; });
    const auto systems = way_check::ParseSystems({lines.begin(), rounded});
    for (size_t k = 1; k < systems.size(); ++k) {
      EXPECT_EQ(way_check::CheckStep(systems[k - 1], systems[k]), "") << i;
    }
  }
  exact::ResetNumberText();
}

}  // namespace
