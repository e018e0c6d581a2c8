/*
 * Compiles an entered term into postfix codes by recursive descent, while the operand values go
 * into a linked list on the heap in the order of the 'A' codes. Preprocess normalizes the text and
 * remembers where each character was entered; NextToken then feeds Expression, Term, Power and
 * Primary, which write an operator after its operands. An error stops the scanner and leaves a
 * token that is no operator, so the loops run out by themselves. The error and the list are shared
 * by the whole module and replaced by the next ParseTerm.
 */
#include "exact/term_parser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

#include "platform/machine/heap.h"

namespace exact {
namespace {

using CharClass = std::array<bool, 256>;

constexpr CharClass MakeClass(std::string_view members) {
  CharClass set{};
  // The cast keeps characters above 127 from becoming negative indexes.
  for (const char c : members) set[static_cast<uint8_t>(c)] = true;
  return set;
}

constexpr char kEndMark = '@';
constexpr CharClass kTokenCharacters = MakeClass(" ()*+,-./0123456789:^@");
constexpr CharClass kDigits = MakeClass("0123456789");
// '(' is absent because Preprocess has already put a '*' before it.
constexpr CharClass kOperandFollowers = MakeClass(")*+-/@^");
constexpr CharClass kAdditive = MakeClass("+-");
constexpr CharClass kMultiplicative = MakeClass("*/");
constexpr CharClass kNoImplicitTimesAfter = MakeClass("(*+-/^");
constexpr size_t kMaxNumberText = 9;  // sign and point included
constexpr int32_t kMaxExponent = 255;

bool InClass(const CharClass& set, char c) { return set[static_cast<uint8_t>(c)]; }

TermError term_error;
platform::FarPtr operand_list;

// After NextToken, index is normally one past the token, so At(s, s.index) looks ahead;
// token_start still points at the token for error positions.
struct ParseState {
  size_t entered_length = 0;
  std::string text;             // preprocessed, ending with the end mark
  std::vector<uint8_t> source;  // entered position (1-based) of each character of text
  size_t index = 0;             // current character of text (0-based)
  char token = ' ';
  size_t token_start = 0;
  bool token_is_decimal = false;  // the number token came with a point
  int depth = 0;
  // Set when a '-' before a digit was turned into '+': the next number is then read as negative.
  bool negative_pending = false;
  bool reading_exponent = false;
  bool active = true;
  platform::FarPtr tail;
  std::string code;
};

size_t End(const ParseState& s) { return s.text.size() - 1; }

// Past the end this gives '\0', which is in none of the classes, so lookahead loops stop there.
char At(const ParseState& s, size_t index) { return index < s.text.size() ? s.text[index] : '\0'; }

void Fail(ParseState& s, TermErrorCode code) {
  if (!s.active) return;
  // Errors name the entered position: in '2 (3' the inserted '*' and the '(' both carry position
  // 3.
  const size_t position = std::min<size_t>(s.source[s.index], s.entered_length + 1);
  RaiseTermError(code, static_cast<uint8_t>(position));
  s.active = false;
  s.token = ' ';  // ends every grammar loop
}

void FailTooLong(ParseState& s) {
  RaiseTermError(TermErrorCode::TextTooLong, 255);
  s.active = false;
  s.token = ' ';
}

void Put(ParseState& s, char c, size_t source) {
  s.text.push_back(c);
  s.source.push_back(static_cast<uint8_t>(source));
}

// Drops spaces, writes "*" before a "(" that follows an operand or ")",
// "," as "." and ":" as "/", and appends the end mark.
void Preprocess(ParseState& s, std::string_view entered) {
  for (size_t k = 0; k < entered.size(); ++k) {
    const char c = entered[k];
    if (c == ' ') continue;
    if (c == '(' && !s.text.empty() && !InClass(kNoImplicitTimesAfter, s.text.back())) {
      Put(s, '*', k + 1);
    }
    Put(s, c == ',' ? '.' : c == ':' ? '/' : c, k + 1);
  }
  // Tested after the rewriting, since inserted '*' can lengthen the text, and before the end mark,
  // which needs room too.
  if (s.text.size() >= kMaxTermLength) {
    FailTooLong(s);
    return;
  }
  Put(s, kEndMark, entered.size() + 1);
}

void AppendOperand(ParseState& s, int32_t value) {
  const platform::FarPtr block = platform::Allocate(sizeof(TermOperand));
  if (block.IsNull()) {
    RaiseTermError(TermErrorCode::CalculationFailed, 0);
    s.active = false;
    s.token = ' ';
    return;
  }
  platform::Store(block, TermOperand{value, platform::FarPtr{}});
  if (s.tail.IsNull()) {
    operand_list = block;
  } else {
    // Load gives a copy of the block, so the changed link has to be stored back.
    TermOperand last = platform::Load<TermOperand>(s.tail);
    last.next = block;
    platform::Store(s.tail, last);
  }
  s.tail = block;
}

bool ConvertInteger(std::string_view text, int32_t& value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Requiring the whole text refuses a second point: '1.2.3' loses one point, and '12.3' stops at
  // the other.
  return error == std::errc{} && stop == end;
}

// Reads the number at the current character (digits and points). A decimal
// gives two operands, its digits and the power of ten it is divided by.
void ReadNumber(ParseState& s, bool negative) {
  const size_t start = s.index;
  std::string number = negative ? "-" : "";
  while (InClass(kDigits, At(s, s.index)) || At(s, s.index) == '.') number.push_back(s.text[s.index++]);
  // The limit of 9 characters keeps the value below 10^9, so it fits in 32 bits.
  if (number.size() > kMaxNumberText) return Fail(s, TermErrorCode::NumberOutOfRange);
  int32_t scale = 1;
  const size_t point = number.find('.');
  if (point != std::string::npos) {
    if (s.reading_exponent) return Fail(s, TermErrorCode::DecimalExponent);
    // '0.25' becomes the operands 25 and 100, which Primary joins with 'AA/'.
    for (size_t i = point + 1; i < number.size(); ++i) scale *= 10;  // at most 10^8
    number.erase(point, 1);
  }
  int32_t value = 0;
  if (!ConvertInteger(number, value)) return Fail(s, TermErrorCode::MalformedNumber);
  if (s.reading_exponent && value > kMaxExponent) {
    // Back to the first digit, so that the error points at the number and not behind it.
    s.index = start;
    return Fail(s, TermErrorCode::ExponentAbove255);
  }
  // A bare number takes no power: '2^3' is refused, '(2)^3' is accepted.
  if (At(s, s.index) == '^') return Fail(s, TermErrorCode::CoefficientPower);
  if (!InClass(kTokenCharacters, At(s, s.index))) return Fail(s, TermErrorCode::InvalidCharacter);
  AppendOperand(s, value);
  if (point != std::string::npos) AppendOperand(s, scale);
  s.token_is_decimal = point != std::string::npos;
  // NextToken's closing step then moves just past the number.
  --s.index;  // onto the number's last character
}

void NextToken(ParseState& s) {
  if (!s.active) return;
  const char c = s.text[s.index];
  s.token = c;
  s.token_start = s.index;
  s.token_is_decimal = false;
  // The end mark is accepted only as the end: one typed inside the term is foreign.
  if (!InClass(kTokenCharacters, c) || (c == kEndMark && s.index != End(s))) {
    return Fail(s, TermErrorCode::InvalidCharacter);
  }
  if (c == '^' && !InClass(kDigits, At(s, s.index + 1))) {
    // The error belongs to the character after the '^'.
    ++s.index;
    return Fail(s, TermErrorCode::ExponentNotPositiveInteger);
  }
  if (s.negative_pending) {
    s.negative_pending = false;
    ReadNumber(s, true);
    s.token = 'A';
  } else if (InClass(kDigits, c)) {
    ReadNumber(s, false);
    s.token = 'A';
  }
  // After a failed ReadNumber the token is 'A', which ends the operator loops just as a space
  // does.
  if (!s.active) return;
  // '5-2' is read as 5 + (-2), a leading '-3' as the one operand -3.
  if (s.token == '-' && InClass(kDigits, At(s, s.index + 1))) {
    s.token = '+';
    // '5-2' thus gives the code 'AA+' with the operands 5 and -2; a '-' before '(' stays a '-'.
    s.negative_pending = true;
  }
  if (s.token == ')' && --s.depth < 0) return Fail(s, TermErrorCode::TooManyCloseBrackets);
  // The end mark is not passed, so index stays inside the text.
  if (s.index < End(s)) ++s.index;
}

void Expression(ParseState& s);

void Primary(ParseState& s) {
  if (s.token == 'A') {
    if (!InClass(kOperandFollowers, At(s, s.index))) return Fail(s, TermErrorCode::CloseOrOperatorExpected);
    s.code += s.token_is_decimal ? "AA/" : "A";
    NextToken(s);
  } else if (s.token == '(') {
    // Must come before NextToken, which lowers depth as soon as it meets a ')'.
    ++s.depth;
    NextToken(s);
    Expression(s);
    if (s.token == ')') {
      if (!InClass(kOperandFollowers, At(s, s.index))) return Fail(s, TermErrorCode::CloseOrOperatorExpected);
      NextToken(s);
    } else if (s.active) {
      s.index = s.token_start;
      Fail(s, TermErrorCode::CloseOrOperatorExpected);
    }
  } else if (s.active) {
    s.index = s.token_start;
    Fail(s, TermErrorCode::OperandMissing);
  }
}

// The exponent's digits must not run into a point.
void CheckExponentText(ParseState& s) {
  // index is just behind the '^' here. In '(2)^1.5' the error is placed on the point.
  size_t i = s.index;
  while (InClass(kDigits, At(s, i))) ++i;
  if (At(s, i) == '.') {
    s.index = i;
    Fail(s, TermErrorCode::DecimalExponent);
  }
}

void Power(ParseState& s) {
  Primary(s);
  while (s.token == '^') {
    CheckExponentText(s);
    // The flag covers only the call that reads the exponent; Primary already fetches the token
    // after it.
    s.reading_exponent = true;
    NextToken(s);
    s.reading_exponent = false;
    Primary(s);
    s.code += '^';
  }
}

void Term(ParseState& s) {
  Power(s);
  while (InClass(kMultiplicative, s.token)) {
    // Kept because NextToken overwrites the token. Writing it after each right operand groups from
    // the left: '8/4/2' gives 'AA/A/', which is 1.
    const char op = s.token;
    NextToken(s);
    Power(s);
    s.code += op;
  }
}

void Expression(ParseState& s) {
  // A leading '-3' also arrives as '+', with its sign pending, so this call reads -3.
  if (s.token == '+') NextToken(s);
  if (s.token == '-') {
    NextToken(s);
    Term(s);
    // Written after the whole product: '-(2)*3' gives 'AA*M'.
    s.code += 'M';
  } else {
    Term(s);
  }
  while (InClass(kAdditive, s.token)) {
    const char op = s.token;
    NextToken(s);
    Term(s);
    s.code += op;
  }
}

}  // namespace

const TermError& CurrentTermError() { return term_error; }

void ClearTermError() { term_error = TermError{}; }

void RaiseTermError(TermErrorCode code, uint8_t position) {
  // The first error stays until ClearTermError, so later consequences cannot hide its cause.
  if (term_error.flag) return;
  term_error = TermError{true, code, position};
}

std::string ParseTerm(std::string_view text) {
  ClearTermError();
  operand_list = platform::FarPtr{};
  ParseState s;
  if (text.size() >= kMaxTermLength) {
    FailTooLong(s);
    return {};
  }
  // An empty text counts as 0, but one of spaces only ends in OperandMissing.
  const std::string_view entered = text.empty() ? std::string_view("0") : text;
  s.entered_length = entered.size();
  Preprocess(s, entered);
  if (s.active) {
    NextToken(s);
    // Nothing can be left over afterwards: the loops take the operators, and a surplus ')' fails
    // in NextToken.
    Expression(s);
  }
  // The operand list may be partly filled here, so callers test the error first.
  if (!s.active) return {};
  return s.code;
}

// The blocks lie on the heap, so the list must be read before the caller releases it.
platform::FarPtr OperandList() { return operand_list; }

void ResetTermParser() {
  ClearTermError();
  operand_list = platform::FarPtr{};
}

}  // namespace exact
