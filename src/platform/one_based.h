// Element k, counted from 1, of a table the program numbers from 1: vector
// components, matrix rows and columns, menu entries, colour roles, program
// parameters. A k outside the table is the caller's fault; it throws
// std::out_of_range instead of reaching past the table.
#pragma once
#include <concepts>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace platform {

template <typename Table, std::integral Index>
constexpr auto& Nth(Table& table, Index k) {
  if (std::cmp_less(k, 1) || std::cmp_greater(k, std::size(table))) {
    throw std::out_of_range("1-based index outside its table");
  }
  return table[static_cast<size_t>(k) - 1];
}

}  // namespace platform
