/*
 * Turns a UTF-8 dump into rows of code points, so that searching and slicing work on whole
 * characters, and cuts labelled words or coordinates out of a row as UTF-8 texts. The checks
 * compare such texts with exact rationals or 256-bit floats and hand back a message, empty for a
 * pass. Decimal comparisons meet in CheckDecimal, which parses the text into an exact rational and
 * holds it against the value rounded to thousandths. CheckNumber tries the fraction form first,
 * while CheckDistance and CheckAngle deal with "0" and the degree sign before they delegate. No
 * state is kept between calls.
 */
#include "e2e/random_tasks_screen.h"

#include <regex>
#include <sstream>

#include "e2e/random_tasks_exact.h"
#include "platform/one_based.h"

using platform::Nth;

namespace random_tasks {
namespace {

constexpr mp_bitcnt_t kFloatBits = 256;
// A number text is at most this long before it takes the exponent form.
constexpr size_t kMaxFixedLength = 24;
// In thousandths: a true value this close to a rounding boundary may show either neighbour.
constexpr double kBoundaryTolerance = 1e-6;

// Exact for negative exponents too: the power is built from the absolute value and becomes the
// denominator, so -3 gives 1/1000.
mpq_class PowerOfTen(long exponent) {
  mpz_class power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
  return exponent < 0 ? mpq_class(1, power) : mpq_class(power);
}

// The text of thousandths: 1500 → "1.500", -5 → "-0.005".
std::string FixedText(const mpz_class& thousandths) {
  // The sign is left out here so that padding and the point count digits only: -5 becomes "5",
  // then "0005", "0.005" and at last "-0.005".
  std::string digits = mpz_class(abs(thousandths)).get_str();
  while (digits.size() < 4) digits.insert(0, "0");
  digits.insert(digits.size() - 3, ".");
  return (thousandths < 0 ? "-" : "") + digits;
}

// The value rounded to thousandths, half away from zero, and the other
// neighbour that a value on the boundary may show.
struct Rounding {
  mpz_class nearest;
  mpz_class other;
  bool on_boundary = false;
};

// Works on the absolute value and puts the sign back at the end, which makes halves go away from
// zero. For -0.0625 the scaled value is 62.5, so low is 62, high is 63, nearest is -63 and other
// is -62, with on_boundary set.
Rounding RoundToThousandths(const mpf_class& truth) {
  // An assignment to an mpf_class keeps the precision of its target, so each intermediate is
  // declared with kFloatBits before it gets its value.
  mpf_class scaled(0, kFloatBits);
  scaled = abs(truth) * 1000;
  mpf_class whole(0, kFloatBits);
  whole = floor(scaled);
  mpf_class fraction(0, kFloatBits);
  fraction = scaled - whole;
  const mpz_class low(whole);
  const bool up = fraction >= 0.5;
  mpf_class distance(0, kFloatBits);
  distance = abs(fraction - 0.5);
  const int sign = truth < 0 ? -1 : 1;
  Rounding r;
  const mpz_class high = low + 1;
  r.nearest = sign * (up ? high : low);
  r.other = sign * (up ? low : high);
  r.on_boundary = distance < kBoundaryTolerance;
  return r;
}

std::string Describe(const mpf_class& truth) {
  std::ostringstream out;
  out.precision(15);
  out << truth;
  return out.str();
}

}  // namespace

Screen ReadScreen(const std::string& utf8_dump) {
  Screen screen;
  std::istringstream in(utf8_dump);
  for (std::string line; std::getline(in, line);) screen.rows.push_back(FromUtf8(line));
  return screen;
}

std::u32string Row(const Screen& screen, int row) {
  // Checked before Nth, which counts from 1.
  if (row < 1 || row > static_cast<int>(screen.rows.size())) return {};
  return Nth(screen.rows, row);
}

std::u32string FromUtf8(const std::string& text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length of the sequence, and its low bits start the code point. "│"
    // is E2 94 82: length 3, start 0x2, then 0x94, then 0x2502.
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    // The second condition keeps a sequence cut off at the end of the text from being read past
    // it; the step by length then ends the outer loop.
    for (int k = 1; k < length && i + static_cast<size_t>(k) < text.size(); ++k) {
      c = (c << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3F);
    }
    out.push_back(c);
    i += static_cast<size_t>(length);
  }
  return out;
}

std::string ToUtf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::u32string Trim(const std::u32string& text) {
  const size_t first = text.find_first_not_of(U' ');
  // A text that is empty or all blanks ends here, since substr throws when it starts at npos.
  if (first == std::u32string::npos) return {};
  return text.substr(first, text.find_last_not_of(U' ') - first + 1);
}

std::optional<std::string> WordAfter(const std::u32string& row, const std::u32string& label) {
  const size_t at = row.find(label);
  if (at == std::u32string::npos) return std::nullopt;
  const size_t start = row.find_first_not_of(U' ', at + label.size());
  if (start == std::u32string::npos) return std::nullopt;
  const size_t end = row.find(U' ', start);
  return ToUtf8(row.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start));
}

// Takes what lies between the label and the next ")" and splits it at "│". With the label "P (",
// the row "P ( 1 │ -2/3 │ 0 )" gives "1", "-2/3" and "0". An empty cell stays as an empty string
// and counts towards n; any other count than n gives nullopt.
std::optional<std::vector<std::string>> PointAfter(const std::u32string& row, const std::u32string& label, int n) {
  const size_t at = row.find(label);
  if (at == std::u32string::npos) return std::nullopt;
  const size_t close = row.find(U')', at + label.size());
  if (close == std::u32string::npos) return std::nullopt;
  const std::u32string inner = row.substr(at + label.size(), close - at - label.size());
  std::vector<std::string> parts;
  size_t from = 0;
  while (true) {
    const size_t bar = inner.find(U'│', from);
    parts.push_back(ToUtf8(Trim(inner.substr(from, bar == std::u32string::npos ? std::u32string::npos : bar - from))));
    if (bar == std::u32string::npos) break;
    from = bar + 1;
  }
  if (static_cast<int>(parts.size()) != n) return std::nullopt;
  return parts;
}

// The whole text must match one of the three forms, so stray characters give nullopt. A whole
// number counts as a fraction with denominator 1 and rounding 0.
std::optional<ShownNumber> ParseNumber(const std::string& text) {
  static const std::regex fraction(R"((-?[0-9]+)(?:/([0-9]+))?)");
  static const std::regex fixed(R"((-?)([0-9]+)\.([0-9]{3}))");
  // At least 5 significant digits.
  static const std::regex exponent(R"((-?)([0-9])\.([0-9]{4,})E([+-][0-9]+))");
  std::smatch m;
  if (std::regex_match(text, m, fraction)) {
    const mpz_class denominator(m[2].matched ? m[2].str() : "1", 10);
    // Must come before canonicalize, which would divide by zero.
    if (denominator == 0) return std::nullopt;
    mpq_class value(mpz_class(m[1].str(), 10), denominator);
    value.canonicalize();
    return ShownNumber{ShownNumber::Kind::kFraction, value, 0};
  }
  if (std::regex_match(text, m, fixed)) {
    // Base 10 is given explicitly because "0.500" joins to "0500", which GMP's default base
    // detection would read as octal.
    mpq_class value(mpz_class(m[2].str() + m[3].str(), 10), 1000);
    if (!m[1].str().empty()) value = -value;
    value.canonicalize();
    return ShownNumber{ShownNumber::Kind::kFixed, value, mpq_class(1, 2000)};
  }
  if (std::regex_match(text, m, exponent)) {
    const long power = std::stol(m[4].str());
    const auto places = static_cast<long>(m[3].str().size());
    // The digits are joined to one integer and the exponent lowered by the places after the point:
    // "1.2350E+05" is 12350 · 10^1 = 123500, with a rounding of 5, half a unit of the last digit.
    mpq_class value = mpq_class(mpz_class(m[2].str() + m[3].str(), 10)) * PowerOfTen(power - places);
    if (!m[1].str().empty()) value = -value;
    value.canonicalize();
    return ShownNumber{ShownNumber::Kind::kExponent, value, PowerOfTen(power - places) / 2};
  }
  return std::nullopt;
}

// Accepts the fixed form at any length, but a whole number or fraction such as "5" fails, as its
// kind is kFraction.
std::string CheckDecimal(const std::string& shown, const mpf_class& truth, bool compact) {
  const Rounding r = RoundToThousandths(truth);
  const std::string expected = FixedText(r.nearest);
  const std::string wanted = "shows '" + shown + "', expected '" + expected + "' (true value " + Describe(truth) + ")";
  const std::optional<ShownNumber> number = ParseNumber(shown);
  if (!number) return wanted;
  if (number->kind == ShownNumber::Kind::kFixed) {
    const mpq_class scaled = number->value * 1000;
    // A fixed text has a denominator that divides 1000, so the product is whole and its numerator
    // is the full value.
    const mpz_class thousandths = scaled.get_num();
    if (thousandths == r.nearest || (r.on_boundary && thousandths == r.other)) return "";
    return wanted;
  }
  // The length is that of the expected fixed text, with sign and point, not of the shown one.
  if (number->kind == ShownNumber::Kind::kExponent && (compact || expected.size() > kMaxFixedLength)) {
    mpf_class off(0, kFloatBits);
    off = abs(mpf_class(number->value, kFloatBits) - truth);
    mpf_class allowed(0, kFloatBits);
    allowed = mpf_class(number->rounding, kFloatBits) * (1 + kBoundaryTolerance);
    if (off <= allowed) return "";
  }
  return wanted;
}

std::string DefaultText(const mpq_class& q, bool decimals) {
  if (!decimals && FitsInt32(q)) return FractionText(q);
  return FixedText(RoundToThousandths(mpf_class(q, kFloatBits)).nearest);
}

// For kEither and kCompact a text that differs from the fraction still gets its chance as a
// decimal; for kFractions the mismatch is final. A fraction that does not fit in 32 bits is judged
// as a decimal in every mode.
std::string CheckNumber(const std::string& shown, const mpq_class& exact, Display display) {
  if ((display == Display::kFractions || display == Display::kEither || display == Display::kCompact) &&
      FitsInt32(exact)) {
    const std::string expected = FractionText(exact);
    if (shown == expected) return "";
    if (display == Display::kFractions) return "shows '" + shown + "', expected '" + expected + "'";
  }
  const std::string problem = CheckDecimal(shown, mpf_class(exact, kFloatBits), display == Display::kCompact);
  if (problem.empty()) return "";
  const std::string fraction = FractionText(exact);
  return problem + (fraction.size() < 60 ? " = " + fraction : "");
}

std::string CheckDistance(const std::string& shown, const mpq_class& squared) {
  const mpf_class distance = SquareRoot(squared);
  // The 1e-9 is kBoundaryTolerance in whole units, so a distance of exactly 0.0005 may show "0" as
  // well as "0.001".
  const bool below_display = distance < 0.0005 + 1e-9;
  if (shown == "0") {
    if (below_display) return "";
    return "shows '0', expected '" + FixedText(RoundToThousandths(distance).nearest) + "' (true value " +
           Describe(distance) + ")";
  }
  const std::string problem = CheckDecimal(shown, distance);
  if (problem.empty() || !below_display) return problem;
  // CheckDecimal's message would name a three-place text as expected, so it is replaced by one
  // that names "0".
  return "shows '" + shown + "', expected '0' (true value " + Describe(distance) + ")";
}

std::string CheckAngle(const std::string& shown, double degrees) {
  // Decoded first because "°" takes two bytes in UTF-8; as one code point it can be compared and
  // cut off as the last element.
  const std::u32string text = FromUtf8(shown);
  const mpf_class truth(degrees, kFloatBits);
  if (text.empty() || text.back() != U'°') {
    return "shows '" + shown + "', expected '" + FixedText(RoundToThousandths(truth).nearest) + "°'";
  }
  return CheckDecimal(ToUtf8(text.substr(0, text.size() - 1)), truth);
}

}  // namespace random_tasks
