/*
 * Runs the postfix code from ParseTerm on a stack of exact numbers and prints the final value.
 * Evaluate hands the code letter by letter to Step, which takes operands from the parser's chain,
 * moves values through Push and Pop and leaves two-operand arithmetic to Apply. A failure sets
 * TermError and travels up as false, and ExactTermText then returns the entered text. Operands and
 * stack nodes share the heap and are released together at the end.
 */
#include "exact/exact_term_text.h"

#include <cstdint>
#include <string>

#include "exact/exact_number.h"
#include "exact/heap_stack.h"
#include "exact/number_text.h"
#include "exact/term_parser.h"
#include "platform/machine/heap.h"

namespace exact {
namespace {

// Intermediate values are exact fractions in lowest terms, so a term is
// refused only when its value does not fit in 32 bits, or when an
// intermediate value is beyond even kMaxTermBits.
bool Fail(TermErrorCode code) {
  RaiseTermError(code, 0);
  return false;
}

ExactNumber Integer(int32_t value) {
  ExactNumber x;
  SetExactInteger(x, value);
  return x;
}

bool Apply(const ExactNumber& left, const ExactNumber& right, char op, ExactNumber& result) {
  switch (op) {
    case '+':
    case '-': AddSub(left, right, result, op); return true;
    case '*': MulDiv(left, right, result, op); return true;
    case '/':
      if (HasFraction(right) && right.numerator == 0) return Fail(TermErrorCode::DivisionByZero);
      MulDiv(left, right, result, op);
      return true;
    case '^': {
      // The low 8 bits of the exponent's numerator count the factors.
      const int times = HasFraction(right) ? WideInt{right.numerator & 0xFF}.convert_to<int>() : 0;
      // Starting from 1 makes exponent 0 give 1, even for base 0. result must not be the same
      // record as left, which the loop still reads.
      result = Integer(1);
      // Stopping at the first product beyond the range keeps a large exponent from growing huge
      // numbers; Step then refuses the result.
      for (int i = 0; i < times && HasFraction(result) && !BeyondTermRange(result); ++i) {
        MulDiv(result, left, result, '*');
      }
      return true;
    }
    default: return Fail(TermErrorCode::ComputeValueFailed);
  }
}

bool Push(platform::FarPtr& stack, const ExactNumber& value) {
  return PushHeapStack(stack, value) || Fail(TermErrorCode::CalculationFailed);
}

bool Pop(platform::FarPtr& stack, ExactNumber& value) {
  return PopHeapStack(stack, value) || Fail(TermErrorCode::ComputeValueFailed);
}

bool Step(platform::FarPtr& stack, platform::FarPtr& cursor, char code) {
  if (code == 'A') {
    if (cursor.IsNull()) return Fail(TermErrorCode::ComputeValueFailed);
    const auto operand = platform::Load<TermOperand>(cursor);
    cursor = operand.next;
    return Push(stack, Integer(operand.coefficient));
  }
  // The right operand was pushed last, so it comes off first: '2,25' pushes 225 and 100, and '/'
  // gives 225/100 = 9/4.
  ExactNumber right;
  if (!Pop(stack, right)) return false;
  ExactNumber result;
  if (code == 'M') {
    result = Negated(right);
  } else {
    ExactNumber left;
    if (!Pop(stack, left) || !Apply(left, right, code, result)) return false;
  }
  if (BeyondTermRange(result)) return Fail(TermErrorCode::NumberOutOfRange);
  return Push(stack, result);
}

bool Evaluate(const std::string& code, ExactNumber& result) {
  platform::FarPtr stack;
  platform::FarPtr cursor = OperandList();
  for (const char c : code) {
    if (!Step(stack, cursor, c)) return false;
  }
  if (!Pop(stack, result)) return false;
  // Only the final value must fit in 32 bits: 100000*100000/100000 passes through 10^10 and still
  // yields 100000.
  return !FractionUnusable(result) || Fail(TermErrorCode::NumberOutOfRange);
}

}  // namespace

std::string ExactTermText(std::string_view text) {
  const platform::HeapMark mark = platform::MarkHeap();
  const std::string code = ParseTerm(text);
  ExactNumber value;
  const bool ok = !CurrentTermError().flag && Evaluate(code, value);
  // value holds its own digits, so it can be printed after the nodes are gone.
  platform::ReleaseHeap(mark);
  if (!ok) return std::string(text);
  return FractionText(value);
}

}  // namespace exact
