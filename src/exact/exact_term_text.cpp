#include "exact/exact_term_text.h"

#include <cstdint>
#include <limits>
#include <numeric>

#include "exact/heap_stack.h"
#include "exact/term_parser.h"
#include "platform/machine/heap.h"

namespace exact {
namespace {

// A fraction as the term evaluation carries it: not reduced, the denominator
// never 0 but possibly negative; zero always has the denominator 1.
struct ExactValue {
  int32_t numerator = 0;
  int32_t denominator = 1;
};

bool Fail(TermErrorCode code) {
  RaiseTermError(code, 0);
  return false;
}

bool Fits(int64_t value) {
  return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}

// Builds numerator / denominator from 64-bit results; false when either
// leaves the 32-bit range (a zero numerator needs no denominator).
bool MakeValue(int64_t numerator, int64_t denominator, ExactValue& value) {
  if (numerator == 0) {
    value = ExactValue{0, 1};
    return true;
  }
  if (!Fits(numerator) || !Fits(denominator)) return Fail(TermErrorCode::NumberOutOfRange);
  value = ExactValue{static_cast<int32_t>(numerator), static_cast<int32_t>(denominator)};
  return true;
}

bool Multiply(const ExactValue& left, const ExactValue& right, ExactValue& result) {
  return MakeValue(int64_t{left.numerator} * right.numerator, int64_t{left.denominator} * right.denominator,
                   result);
}

bool Apply(const ExactValue& left, const ExactValue& right, char op, ExactValue& result) {
  const int64_t ln = left.numerator;
  const int64_t ld = left.denominator;
  const int64_t rn = right.numerator;
  const int64_t rd = right.denominator;
  switch (op) {
    case '+':
      return MakeValue(ld * rn + ln * rd, ld * rd, result);
    case '-':
      return MakeValue(ln * rd - ld * rn, ld * rd, result);
    case '*':
      return Multiply(left, right, result);
    case '/':
      if (right.numerator == 0) return Fail(TermErrorCode::DivisionByZero);
      return MakeValue(ln * rd, ld * rn, result);
    case '^': {
      const int times = right.numerator & 0xFF;
      result = ExactValue{1, 1};
      if (times == 0) return true;
      result = left;
      for (int i = 1; i < times; ++i) {
        if (!Multiply(result, left, result)) return false;
      }
      return true;
    }
    default:
      return Fail(TermErrorCode::ComputeValueFailed);
  }
}

bool Push(platform::FarPtr& stack, const ExactValue& value) {
  return PushHeapStack(stack, value) || Fail(TermErrorCode::CalculationFailed);
}

bool Pop(platform::FarPtr& stack, ExactValue& value) {
  return PopHeapStack(stack, value) || Fail(TermErrorCode::ComputeValueFailed);
}

bool Step(platform::FarPtr& stack, platform::FarPtr& cursor, char code) {
  if (code == 'A') {
    if (cursor.IsNull()) return Fail(TermErrorCode::ComputeValueFailed);
    const auto operand = platform::Load<TermOperand>(cursor);
    cursor = operand.next;
    return Push(stack, ExactValue{operand.coefficient, 1});
  }
  ExactValue right;
  if (!Pop(stack, right)) return false;
  ExactValue result;
  if (code == 'M') {
    if (!MakeValue(-int64_t{right.numerator}, right.denominator, result)) return false;
  } else {
    ExactValue left;
    if (!Pop(stack, left) || !Apply(left, right, code, result)) return false;
  }
  return Push(stack, result);
}

bool Evaluate(const std::string& code, ExactValue& result) {
  platform::FarPtr stack;
  platform::FarPtr cursor = OperandList();
  for (const char c : code) {
    if (!Step(stack, cursor, c)) return false;
  }
  return Pop(stack, result);
}

// Lowest terms with a positive denominator; false when the result leaves
// the 32-bit range (-2147483648 / -1).
bool Reduce(ExactValue& value) {
  if (value.numerator == 0) return true;
  int64_t divisor = std::gcd(int64_t{value.numerator}, int64_t{value.denominator});
  if (value.denominator < 0) divisor = -divisor;
  return MakeValue(value.numerator / divisor, value.denominator / divisor, value);
}

std::string Print(const ExactValue& value) {
  if (value.numerator == 0) return "0";
  std::string text = std::to_string(value.numerator);
  if (value.denominator != 1) text += "/" + std::to_string(value.denominator);
  return text;
}

}  // namespace

std::string ExactTermText(std::string_view text) {
  const platform::HeapMark mark = platform::MarkHeap();
  const std::string code = ParseTerm(text);
  ExactValue value;
  const bool ok = !CurrentTermError().flag && Evaluate(code, value) && Reduce(value);
  platform::ReleaseHeap(mark);
  if (!ok) return std::string(text);
  return Print(value);
}

}  // namespace exact
