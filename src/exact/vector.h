// Vectors of exact numbers, as the tasks, their forms, files and pictures
// hold them.
#pragma once
#include <array>

#include "exact/exact_number.h"

namespace exact {

constexpr int kVectorSize = 5;
constexpr int kBlockSize = 5;

// Components 1 to 5 at indices 0 to 4: coordinates in 1 to n, a coordinate
// equation's constant in n + 1.
using Vector = std::array<ExactNumber, kVectorSize>;
// An object in vector form: position, directions, and in vector 5 a point
// computed on the object.
using VectorBlock = std::array<Vector, kBlockSize>;

}  // namespace exact
