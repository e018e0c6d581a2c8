// 32-bit integer arithmetic that wraps around as the PC's does, computed in
// 64 bits and truncated so that C++ sees no signed overflow.
#pragma once
#include <cstdint>

namespace exact {

constexpr int32_t Truncate32(int64_t value) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

constexpr int32_t WrapAdd(int32_t a, int32_t b) { return Truncate32(int64_t{a} + b); }
constexpr int32_t WrapSub(int32_t a, int32_t b) { return Truncate32(int64_t{a} - b); }
constexpr int32_t WrapMul(int32_t a, int32_t b) { return Truncate32(int64_t{a} * b); }
constexpr int32_t WrapNeg(int32_t a) { return Truncate32(-int64_t{a}); }
// |-2147483648| wraps to -2147483648.
constexpr int32_t WrapAbs(int32_t a) { return a < 0 ? WrapNeg(a) : a; }

}  // namespace exact
