// The random tasks of the whole-program tests: a case of any task drawn in
// a range of numbers, as a user types it.
#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "e2e/random_tasks_oracle.h"

namespace random_tasks {

struct Rng {
  std::mt19937_64 engine;
  int64_t Int(int64_t low, int64_t high) {
    return low + static_cast<int64_t>(engine() % static_cast<uint64_t>(high - low + 1));
  }
  bool Chance(int percent) { return Int(0, 99) < percent; }
};

struct RangeSpec {
  const char* name;
  int64_t max_integer;
  int64_t max_denominator;
  int64_t max_numerator;  // 0: up to max_integer times the denominator
  int fraction_percent;
  int zero_percent;
  bool edge = false;  // also decimals and powers of fractions
};

// School numbers (integers -5…5, fractions with denominators 2…13), wide
// ones (numerators up to 1000, denominators up to 97) and edge ones
// (integers up to ±10^6, denominators up to 10^4, typed also as decimals
// with comma and as powers of fractions, whose results pass 32 bits).
// Inline: RandomCase tells the ranges apart by address, one for the whole
// program.
inline constexpr RangeSpec kSchool{"school", 5, 13, 0, 35, 0};
inline constexpr RangeSpec kWide{"wide", 1000, 97, 1000, 65, 8};
inline constexpr RangeSpec kEdge{"edge", 1000000, 10000, 99999999, 30, 6, true};

// Lines in the plane and planes can be typed in three forms.
bool HasForms(const Case& c);
// A random case of the task (numbered as in the task menu) in the range:
// its dimension, form, configuration and numbers, some with "Z" or "F" after typing.
Case RandomCase(Rng& rng, int task, const RangeSpec& range);
// The cases of the task with long numbers, built by hand.
std::vector<Case> LargeCases(int task);

}  // namespace random_tasks
