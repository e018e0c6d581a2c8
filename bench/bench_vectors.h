// Vectors of the benchmarks, written as terms the way a user types them.
#pragma once
#include <initializer_list>

#include "exact/evaluate_term.h"
#include "exact/vector.h"

namespace bench_support {

inline exact::Vector Vec(std::initializer_list<const char*> terms) {
  exact::Vector v{};
  size_t i = 0;
  for (const char* term : terms) v[i++] = exact::EvaluateTerm(term);
  return v;
}

}  // namespace bench_support
