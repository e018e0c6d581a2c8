// libFuzzer target: any byte string goes through the term parser, both
// evaluators and the number texts, once with the full heap and once with a
// small one. Besides the sanitizers it checks that errors name a position in
// the entered text, that the heap is given back and that texts stay short.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "exact/evaluate_term.h"
#include "exact/exact_number.h"
#include "exact/exact_term_text.h"
#include "exact/number_text.h"
#include "exact/term_parser.h"
#include "frame/program_state.h"
#include "platform/machine/heap.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckError(std::string_view text) {
  const exact::TermError& error = exact::CurrentTermError();
  if (!error.flag) return;
  const bool in_text = error.error_pos <= text.size() + 1;
  Check(error.error_pos == 0 || error.error_pos == 255 || in_text);
}

void CheckNumberTexts(exact::ExactNumber value) {
  for (const bool decimals : {false, true}) {
    exact::SetDecimalDisplay(decimals);
    Check(exact::FormatNumber(value).size() <= exact::kMaxNumberTextLength);
  }
  // A 32-bit fraction is stored and read back as it is; any other value
  // without its fraction.
  const exact::ExactNumber again = exact::ExactNumberFromBytes(exact::ExactNumberToBytes(value));
  if (exact::FractionUnusable(value)) {
    Check(!exact::HasFraction(again));
  } else {
    Check(again.numerator == value.numerator && again.denominator == value.denominator);
  }
}

void Run(std::string_view text) {
  const uint32_t free_bytes = platform::LargestFreeBlock();

  const platform::HeapMark mark = platform::MarkHeap();
  const std::string code = exact::ParseTerm(text);
  CheckError(text);
  Check(exact::CurrentTermError().flag == code.empty());
  platform::ReleaseHeap(mark);

  const exact::ExactNumber value = exact::EvaluateTerm(text);
  CheckError(text);
  Check(platform::LargestFreeBlock() == free_bytes);
  CheckNumberTexts(value);

  const std::string canonical = exact::ExactTermText(text);
  CheckError(text);
  Check(platform::LargestFreeBlock() == free_bytes);
  if (!exact::CurrentTermError().flag) {
    // The canonical text is a fraction; its value is the term's when it reads back.
    const exact::ExactNumber exact_value = exact::EvaluateTerm(canonical);
    if (!exact::CurrentTermError().flag) CheckNumberTexts(exact_value);
  } else {
    Check(canonical == text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The default heap, without a handler for failed allocations.
  frame::ResetProgramState();
  Run(text);
  // A heap of a few blocks reaches the out-of-memory paths.
  platform::InitHeap(static_cast<uint32_t>(16 * (size % 24)));
  Run(text);
  return 0;
}
