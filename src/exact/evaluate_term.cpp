/*
 * Computes a term's value by running the parser's postfix code on a stack of exact numbers kept on
 * the program's heap. EvaluateTerm parses, then ComputeValue hands each code character to Step,
 * which pushes an operand, negates the top or leaves two-operand codes to Combine. One cursor
 * walks the parser's operand list along with the 'A' codes, so both must be in the same order. A
 * failing step returns false and leaves its reason in the shared term error.
 */
#include "exact/evaluate_term.h"

#include <cmath>
#include <string>

#include "exact/heap_stack.h"
#include "exact/term_parser.h"
#include "platform/machine/heap.h"

namespace exact {
namespace {

// A divisor this close to zero is refused, even when its fraction is not 0.
constexpr double kDivisorTolerance = 1e-6;

bool NearZero(const ExactNumber& x) { return std::fabs(x.approx) < kDivisorTolerance; }

bool Fail(TermErrorCode code) {
  RaiseTermError(code, 0);
  return false;
}

// Applies a two-operand code to the two values on top of the stack.
bool Combine(platform::FarPtr& stack, char op) {
  ExactNumber right;
  ExactNumber left;
  // The right operand was pushed last and comes off first; swapping the pops would turn 7 - 2 into
  // 2 - 7.
  if (!PopHeapStack(stack, right) || !PopHeapStack(stack, left)) return Fail(TermErrorCode::ComputeValueFailed);
  ExactNumber result;
  switch (op) {
    case '+':
    case '-': AddSub(left, right, result, op); break;
    case '*': MulDiv(left, right, result, op); break;
    case '/':
      if (NearZero(right)) return Fail(TermErrorCode::ComputeValueFailed);
      MulDiv(left, right, result, op);
      break;
    case '^': {
      // A value without a fraction has denominator 0 and is refused here too.
      if (right.numerator < 0 || right.denominator != 1) return Fail(TermErrorCode::ComputeValueFailed);
      SetExactInteger(result, 1);
      const int times = WideInt{right.numerator & 0xFF}.convert_to<int>();
      // Stops once the range is left, so the numbers do not keep growing; the check after the
      // switch reports it. Exponent 0 leaves 1.
      for (int i = 0; i < times && !BeyondTermRange(result); ++i) MulDiv(result, left, result, '*');
      break;
    }
    default: return Fail(TermErrorCode::ComputeValueFailed);
  }
  if (BeyondTermRange(result)) return Fail(TermErrorCode::ComputeValueFailed);
  if (!PushHeapStack(stack, result)) return Fail(TermErrorCode::CalculationFailed);
  return true;
}

bool Step(platform::FarPtr& stack, platform::FarPtr& cursor, char code) {
  if (code == 'A') {
    // More 'A' codes than list entries end in an error instead of a read through a null pointer.
    if (cursor.IsNull()) return Fail(TermErrorCode::ComputeValueFailed);
    const auto operand = platform::Load<TermOperand>(cursor);
    cursor = operand.next;
    ExactNumber value;
    SetExactInteger(value, operand.coefficient);
    if (!PushHeapStack(stack, value)) return Fail(TermErrorCode::CalculationFailed);
    return true;
  }
  if (code == 'M') {
    ExactNumber value;
    if (!PopHeapStack(stack, value)) return Fail(TermErrorCode::ComputeValueFailed);
    // An exact -1 lets the product keep the operand's fraction.
    const ExactNumber minus_one{-1, 1, -1.0};
    MulDiv(minus_one, value, value, '*');
    if (!PushHeapStack(stack, value)) return Fail(TermErrorCode::CalculationFailed);
    return true;
  }
  return Combine(stack, code);
}

// Runs over the postfix code of the last parse.
bool ComputeValue(const std::string& code, ExactNumber& result) {
  platform::FarPtr stack;
  platform::FarPtr cursor = OperandList();
  for (const char c : code) {
    if (!Step(stack, cursor, c)) return false;
  }
  if (!PopHeapStack(stack, result)) return Fail(TermErrorCode::ComputeValueFailed);
  return true;
}

}  // namespace

ExactNumber EvaluateTerm(std::string_view text) {
  // Set before parsing, so that the release also covers what the parser allocates. The release
  // must wait until ComputeValue has read the operand list, and it drops values a failed step left
  // stacked.
  const platform::HeapMark mark = platform::MarkHeap();
  ExactNumber result;
  const std::string code = ParseTerm(text);
  if (!CurrentTermError().flag) ComputeValue(code, result);
  platform::ReleaseHeap(mark);
  if (CurrentTermError().flag) SetExactInteger(result, 0);
  return result;
}

}  // namespace exact
