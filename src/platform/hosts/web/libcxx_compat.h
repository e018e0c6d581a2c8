// Included first in every file of the browser build: the C++ library that
// Debian's emscripten brings (libc++ 13) predates a few C++20 pieces the code
// uses, which are filled in here. CI's browser build shows when another one
// is needed.
#pragma once
#include <algorithm>
#include <bit>
#include <iterator>
#include <version>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
namespace std::ranges {
template <class Range, class Predicate>
constexpr auto find_if(Range&& range, Predicate predicate) {
  return std::find_if(std::begin(range), std::end(range), predicate);
}
}  // namespace std::ranges
#endif
