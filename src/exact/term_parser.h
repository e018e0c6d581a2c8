// The term language of the numeric fields: integers, decimals with point or
// comma, "/" or ":" for division, + - *, brackets, implicit "*" before "(",
// and powers of bracketed terms with integer exponents 0-255:
//   '3/4'  '-2,5'  '2(1/3-1/4)'  '(1/2)^3'
// ParseTerm translates a term into postfix code and a list of operands on
// the heap; EvaluateTerm and ExactTermText run over them.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "exact/error_codes.h"
#include "platform/machine/memory.h"

namespace exact {

// What the field input lets the user type.
inline constexpr std::string_view kFieldCharacters = " ()*+,-./0123456789:^";
// Terms of this many characters or more raise TextTooLong.
constexpr size_t kMaxTermLength = 255;

// The first error of the last parse or evaluation. error_pos is the 1-based
// position of the offending character in the entered text, 255 for
// TextTooLong and 0 for errors found while evaluating.
struct TermError {
  bool flag = false;
  TermErrorCode error_code = TermErrorCode::None;
  uint8_t error_pos = 0;
};

const TermError& CurrentTermError();
void ClearTermError();
// Records an error unless one is already recorded (the first error wins).
void RaiseTermError(TermErrorCode code, uint8_t position);

// One number of the term, in a heap block; the chain runs left to right.
struct TermOperand {
  int32_t coefficient = 0;
  platform::FarPtr next;
};

// Parses `text` and returns its postfix code, one letter per step:
//   'A' push the next operand, '+' '-' '*' '/' '^' pop right and left and
//   push the result, 'M' negate the top.
// A decimal stands as one number: '2,25' becomes the operands 225 and 100 with
// the code "AA/". Clears TermError first; on an error TermError holds its code
// and position and the returned code is empty.
// The operands are allocated on the heap and never freed here: take a
// HeapMark before parsing and release to it when done with them.
std::string ParseTerm(std::string_view text);
// The first operand of the last parse (null when there is none).
platform::FarPtr OperandList();

// Forgets the last parse and error (for tests).
void ResetTermParser();

}  // namespace exact
