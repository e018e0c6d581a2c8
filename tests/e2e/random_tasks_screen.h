// Reading the 80 × 25 text screen that a run leaves, and judging the number
// texts on it against exact values.
#pragma once
#include <gmpxx.h>

#include <optional>
#include <string>
#include <vector>

namespace random_tasks {

// The screen rows as code points, row 1 first.
struct Screen {
  std::vector<std::u32string> rows;
};

Screen ReadScreen(const std::string& utf8_dump);
// Row 1 to 25; an empty row when the dump has fewer.
std::u32string Row(const Screen& screen, int row);
std::u32string FromUtf8(const std::string& text);
std::string ToUtf8(const std::u32string& text);
std::u32string Trim(const std::u32string& text);

// The first blank-delimited word after the label on the row.
std::optional<std::string> WordAfter(const std::u32string& row, const std::u32string& label);
// The n coordinates of "LABEL a │ b │ c )" on the row, trimmed.
std::optional<std::vector<std::string>> PointAfter(const std::u32string& row, const std::u32string& label, int n);

// What a shown number text stands for: its value and how far the true value
// may lie from it by rounding.
struct ShownNumber {
  enum class Kind { kFraction, kFixed, kExponent } kind;
  mpq_class value;
  mpq_class rounding;
};
std::optional<ShownNumber> ParseNumber(const std::string& text);

// How a coordinate or coefficient is to be shown: the reduced fraction when
// it fits in 32 bits, else the value rounded to 3 places; always rounded
// after "Z"; either way where the fractions would not fit on their row;
// and in the compact form ("1.235E+05") too where not even the decimals fit.
enum class Display { kFractions, kDecimals, kEither, kCompact };

// The text of a number as shown by default: "n/d", or "d.ddd" when the
// fraction does not fit in 32 bits or decimals are asked for.
std::string DefaultText(const mpq_class& q, bool decimals);

// Each check returns "" when the shown text is right, else what is wrong.
std::string CheckNumber(const std::string& shown, const mpq_class& exact, Display display);
// A decimal text (3 places, or the exponent form when too long or when
// `compact` allows it) of a value.
std::string CheckDecimal(const std::string& shown, const mpf_class& truth, bool compact = false);
// "0" below 0.0005, else the distance rounded to 3 places.
std::string CheckDistance(const std::string& shown, const mpq_class& squared);
// Degrees with 3 places and "°".
std::string CheckAngle(const std::string& shown, double degrees);

}  // namespace random_tasks
