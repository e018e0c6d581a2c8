/*
 * Derives the exact result of a typed case, writes the keys that type it, and compares the screen
 * read back with that result. Expect reduces the lines and planes of most tasks to a normal and a
 * constant, sorts out the configuration and fills an Expected with sentences, rows, columns and
 * rational values. UsesDecimals needs that Expected, and its answer must go unchanged to both
 * KeyScript and Compare, or the screen would be judged by the wrong number display. Compare then
 * works through whatever parts of the Expected are set and collects a text for each disagreement.
 * No state is kept between calls.
 */
#include "e2e/random_tasks_oracle.h"

#include <algorithm>
#include <optional>
#include <sstream>

namespace random_tasks {
namespace {

// A line in the plane or a plane in space, as it was typed.
enum class FlatKind {
  kFlat,          // normal ∙ x = constant
  kPoint,         // no direction or no normal: just the point
  kDependent,     // plane directions that span no plane, not both zero
  kZeroEquation,  // a coordinate equation without coefficients
};

// The kind decides which fields may be read. The constant belongs to the normal as typed, not to a
// unit normal, so two flats are comparable only after scaling. The point stays empty when the flat
// comes from an equation.
struct Flat {
  FlatKind kind = FlatKind::kFlat;
  QVec normal;
  mpq_class constant;
  QVec point;
};

Flat FromVectorForm(const QVec& position, const std::vector<QVec>& directions) {
  Flat f;
  f.point = position;
  // In the plane the direction (a, b) gives the normal (b, -a): direction (2, 3) through (1, 1)
  // becomes 3x - 2y = 1. In space the cross product is zero as soon as the two directions are
  // parallel or one of them is zero.
  f.normal = directions.size() == 1 ? QVec{directions[0][1], -directions[0][0]} : Cross(directions[0], directions[1]);
  if (IsZero(f.normal)) {
    bool all_zero = true;
    for (const QVec& d : directions) all_zero = all_zero && IsZero(d);
    // Two zero directions leave a point, while (1, 2, 3) with (2, 4, 6), or one zero direction
    // beside a non-zero one, is kDependent. A single direction can never be kDependent, because
    // its normal is zero only when the direction is.
    f.kind = all_zero ? FlatKind::kPoint : FlatKind::kDependent;
  } else {
    f.constant = Dot(f.normal, position);
  }
  return f;
}

Flat FromEquation(const QVec& equation) {
  Flat f;
  // The last value is the right-hand side and the ones before it are the coefficients, so the
  // equation must not be empty.
  f.normal.assign(equation.begin(), equation.end() - 1);
  f.constant = equation.back();
  if (IsZero(f.normal)) f.kind = FlatKind::kZeroEquation;
  return f;
}

Flat FromNormalForm(const QVec& point, const QVec& normal) {
  Flat f;
  f.point = point;
  f.normal = normal;
  // A zero normal leaves just the point here, whereas a coordinate equation without coefficients
  // has no point to fall back on and gets a kind of its own.
  if (IsZero(normal)) {
    f.kind = FlatKind::kPoint;
  } else {
    f.constant = Dot(normal, point);
  }
  return f;
}

// The reference points into the case, so it is valid no longer than the case itself.
const QVec& G(const Case& c, size_t i) { return c.groups[i].values; }

// The first object (i = 0) or the second (i = 1) of tasks 3 in the plane and 5.
Flat FlatOf(const Case& c, int i) {
  // An object takes one group as an equation, two in normal form, and in vector form two in the
  // plane or three in space. The second plane in vector form therefore sits in groups 3, 4 and 5.
  const size_t k = static_cast<size_t>(i);
  switch (c.form) {
    case Form::kCoordinate: return FromEquation(G(c, k));
    case Form::kNormal: return FromNormalForm(G(c, 2 * k), G(c, 2 * k + 1));
    case Form::kVector: break;
  }
  if (c.dimension == 2) return FromVectorForm(G(c, 2 * k), {G(c, 2 * k + 1)});
  return FromVectorForm(G(c, 3 * k), {G(c, 3 * k + 1), G(c, 3 * k + 2)});
}

// The plane of task 4.
Flat PlaneOfTask4(const Case& c) {
  // The plane's groups come before those of the line, so the indices start at 0; LineGroupOfTask4
  // must match the number of groups read here.
  switch (c.form) {
    case Form::kCoordinate: return FromEquation(G(c, 0));
    case Form::kNormal: return FromNormalForm(G(c, 0), G(c, 1));
    case Form::kVector: break;
  }
  return FromVectorForm(G(c, 0), {G(c, 1), G(c, 2)});
}

// Where the line of task 4 starts among the groups.
size_t LineGroupOfTask4(const Case& c) { return c.form == Form::kVector ? 3 : c.form == Form::kCoordinate ? 1 : 2; }

// Leaves sentence_row alone, so a task whose sentence stands on another row than the default sets
// it itself. An empty text is a demand too: Compare then wants the trimmed row to be empty.
void Sentence(Expected& e, const char* outcome, const std::u32string& text, bool starts_row = false) {
  e.outcome = outcome;
  e.sentence = text;
  e.sentence_starts_row = starts_row;
}

// Clearing offers_numbers also makes UsesDecimals false, so no "Z" is typed for an invalid input.
void Invalid(Expected& e, const std::u32string& message) {
  Sentence(e, "invalid", message);
  e.offers_numbers = false;
  e.offers_graphics = false;
}

// Distance and foot of the perpendicular from q onto the flat.
void PointAndFlat(Expected& e, const Flat& f, const QVec& q) {
  // The flat must be of kind kFlat, as n2 is a divisor. For 2z = 4 and q = (1, 1, 5), off is 6 and
  // n2 is 4: the squared distance is 36/4 = 9 and the foot is q - 6/4 (0, 0, 2) = (1, 1, 2). The
  // distance stays squared to remain rational.
  Sentence(e, "point", U"");
  const mpq_class off = Dot(f.normal, q) - f.constant;
  const mpq_class n2 = Norm2(f.normal);
  e.distance = DistanceCheck{19, off * off / n2};
  e.points.push_back({21, 16, U"Lotfußpunkt Q(", Sub(q, Scale(off / n2, f.normal))});
  e.offers_numbers = true;
  e.offers_graphics = true;
}

// k with n2 = k n1 for parallel normals.
mpq_class Ratio(const QVec& n1, const QVec& n2) {
  // Skips zero components of n1, which cannot be divided by: (0, 2) and (0, -6) give -3. The
  // result means something only if the vectors are parallel and n1 is not zero.
  for (size_t i = 0; i < n1.size(); ++i) {
    if (n1[i] != 0) return n2[i] / n1[i];
  }
  return 0;
}

// Parallel or identical flats of parallel normals.
void ParallelFlats(Expected& e, const Flat& f1, const Flat& f2, const std::u32string& identical,
                   const std::u32string& parallel, bool offers_numbers_when_parallel) {
  // Dividing the second constant by k brings it to the scale and sign of the first normal. For x =
  // 1 and -2x = 4, k is -2 and the gap is -2 - 1 = -3, so the squared distance is 9. Both normals
  // must be non-zero, which makes k non-zero.
  const mpq_class k = Ratio(f1.normal, f2.normal);
  const mpq_class gap = f2.constant / k - f1.constant;
  e.offers_graphics = true;
  if (gap == 0) {
    Sentence(e, "identical", identical);
    return;
  }
  Sentence(e, "parallel", parallel);
  e.distance = DistanceCheck{19, gap * gap / Norm2(f1.normal)};
  e.offers_numbers = offers_numbers_when_parallel;
}

Expected ExpectDependence(const Case& c) {
  Expected e;
  std::vector<QVec> vectors;
  for (const FieldGroup& g : c.groups) vectors.push_back(g.values);
  // The rank covers zero vectors and multiples as well: (1, 0, 0), (0, 1, 0), (1, 1, 0) have rank
  // 2, below 3, and are dependent.
  const bool dependent = Rank(vectors) < static_cast<int>(vectors.size());
  e.sentence_row = 20;
  Sentence(e, dependent ? "dependent" : "independent",
           dependent ? U"Die Vektoren sind linear abhängig" : U"Die Vektoren sind linear unabhängig");
  e.offers_graphics = vectors.size() == 3;
  return e;
}

Expected ExpectDecomposition(const Case& c) {
  Expected e;
  const size_t n = static_cast<size_t>(c.dimension);
  std::vector<QVec> basis;
  for (size_t i = 0; i < n; ++i) basis.push_back(G(c, i));
  // The groups 0 to n - 1 are the basis and group n is the vector to decompose. Without a unique
  // solution the basis counts as dependent, even if the vector happens to lie in its span.
  const std::optional<QVec> coefficients = SolveSquare(basis, G(c, n));
  if (!coefficients) {
    e.sentence_row = 16;
    Sentence(e, "dependent basis", U"Die Basisvektoren sind linear abhängig");
    // The form is expected to stay on the screen, so CheckMenu does not look at the menu's offers
    // in this case.
    e.result_menu = false;
    return e;
  }
  e.sentence_row = 14;
  Sentence(e, "decomposition", U"Zerlegung");
  e.coefficients = *coefficients;
  // The vector to decompose goes first and the basis after it; CheckDecomposition relies on this
  // order when it takes decomposed[i + 1] as the vector of coefficient i.
  e.decomposed = {G(c, n)};
  e.decomposed.insert(e.decomposed.end(), basis.begin(), basis.end());
  e.offers_numbers = true;
  return e;
}

Expected ExpectLinesInSpace(const Case& c) {
  Expected e;
  const QVec &p = G(c, 0), &u = G(c, 1), &q = G(c, 2), &v = G(c, 3);
  // The first direction is tested before the second: a zero u is invalid even if v is zero too,
  // while a zero v alone turns the second line into the point q.
  if (IsZero(u)) {
    Invalid(e, U"Der Richtungsvektor der ersten Geraden ist nicht definiert");
    return e;
  }
  const QVec d = Sub(q, p);
  e.offers_graphics = true;
  if (IsZero(v)) {
    Sentence(e, "point", U"");
    // Projects d onto u. With p = (0, 0, 0), u = (1, 0, 0) and q = (3, 4, 0) the factor is 3, the
    // foot (3, 0, 0) and the squared distance 16.
    const QVec foot = Add(p, Scale(Dot(d, u) / Norm2(u), u));
    e.distance = DistanceCheck{19, Norm2(Sub(q, foot))};
    e.points.push_back({21, 16, U"P(", foot});
    e.offers_numbers = true;
    return e;
  }
  const QVec w = Cross(u, v);
  if (IsZero(w)) {
    // For parallel directions, d × u is zero exactly when q lies on the first line. Otherwise its
    // squared length over |u|² is the squared distance.
    if (IsZero(Cross(d, u))) {
      Sentence(e, "identical", U"Die Geraden fallen zusammen");
    } else {
      Sentence(e, "parallel", U"Die Geraden sind parallel");
      e.distance = DistanceCheck{19, Norm2(Cross(d, u)) / Norm2(u)};
    }
    return e;
  }
  e.offers_numbers = true;
  const mpq_class w2 = Norm2(w);
  // s and t are the parameters of the feet of the common perpendicular; w2 is non-zero since
  // parallel lines have returned above. With p = (0, 0, 0), u = (1, 0, 0), q = (2, 3, 5), v = (0,
  // 1, 0), w is (0, 0, 1), s = 2 and t = -3, so the feet are (2, 0, 0) and (2, 0, 5). The gap of 5
  // gives the squared distance 25.
  const mpq_class s = Dot(Cross(d, v), w) / w2;
  const mpq_class t = Dot(Cross(d, u), w) / w2;
  const mpq_class gap = Dot(d, w);
  if (gap == 0) {
    Sentence(e, "intersecting", U"Die Geraden schneiden sich in Punkt", true);
    e.points.push_back({17, 40, U"P(", Add(p, Scale(s, u))});
    e.angle = AngleCheck{19, AcuteAngle(u, v)};
    return e;
  }
  Sentence(e, "skew", U"Die Geraden sind windschief;", true);
  e.points.push_back({18, 48, U"P(", Add(p, Scale(s, u))});
  e.points.push_back({19, 48, U"Q(", Add(q, Scale(t, v))});
  e.distance = DistanceCheck{19, gap * gap / w2};
  e.angle = AngleCheck{21, AcuteAngle(u, v)};
  return e;
}

Expected ExpectLinesInPlane(const Case& c) {
  Expected e;
  const Flat first = FlatOf(c, 0);
  const Flat second = FlatOf(c, 1);
  // Whatever makes the first line degenerate is invalid, even a mere point; the roles of line and
  // point are not swapped.
  if (first.kind != FlatKind::kFlat) {
    Invalid(e, U"Der Richtungsvektor der ersten Geraden ist nicht definiert.");
    return e;
  }
  if (second.kind == FlatKind::kZeroEquation) {
    Invalid(e, U"Der Richtungsvektor der zweiten Geraden ist nicht definiert.");
    return e;
  }
  if (second.kind == FlatKind::kPoint) {
    PointAndFlat(e, first, second.point);
    return e;
  }
  // From here both are proper lines: a zero equation and a point have returned, and kDependent
  // cannot arise from a single direction.
  const mpq_class det = Cross2(first.normal, second.normal);
  if (det == 0) {
    ParallelFlats(e, first, second, U"Die Geraden fallen zusammen", U"Die Geraden sind parallel", true);
    return e;
  }
  Sentence(e, "intersecting", U"Schnittpunkt:", true);
  const QVec &n1 = first.normal, &n2 = second.normal;
  // Cramer's rule. For x + y = 5 and x - y = 1, det is -2, which gives x = (-5 - 1) / -2 = 3 and y
  // = (1 - 5) / -2 = 2.
  const QVec x = {(first.constant * n2[1] - second.constant * n1[1]) / det,
                  (n1[0] * second.constant - n2[0] * first.constant) / det};
  e.points.push_back({17, 18, U"P(", x});
  // The normals are the directions turned by a right angle, so they enclose the same acute angle
  // as the lines.
  e.angle = AngleCheck{21, AcuteAngle(n1, n2)};
  e.offers_numbers = true;
  e.offers_graphics = true;
  return e;
}

Expected ExpectLineAndPlane(const Case& c) {
  Expected e;
  const Flat plane = PlaneOfTask4(c);
  if (plane.kind != FlatKind::kFlat) {
    Invalid(e, U"Die Richtungsvektoren der Ebene sind linear abhängig.");
    return e;
  }
  const size_t line = LineGroupOfTask4(c);
  const QVec &q = G(c, line), &t = G(c, line + 1);
  // A zero direction makes the line a point, which is legal input here, unlike a degenerate plane.
  if (IsZero(t)) {
    PointAndFlat(e, plane, q);
    return e;
  }
  e.offers_graphics = true;
  // along tells how t runs against the plane, off how far q is from satisfying its equation. If
  // along is zero, off is the same at every point of the line and decides between contained and
  // parallel. The piercing point below may divide by along because this case returns first.
  const mpq_class along = Dot(plane.normal, t);
  const mpq_class off = Dot(plane.normal, q) - plane.constant;
  if (along == 0) {
    if (off == 0) {
      Sentence(e, "contained", U"Die Ebene enthält die Gerade");
    } else {
      Sentence(e, "parallel", U"Die Gerade ist parallel zur Ebene");
      e.distance = DistanceCheck{19, off * off / Norm2(plane.normal)};
    }
    return e;
  }
  Sentence(e, "piercing", U"Durchstoßpunkt", true);
  // For the plane z = 1, q = (0, 0, 5) and t = (1, 0, -2), off is 4 and along is -2, so the point
  // is q + 2t = (2, 0, 1).
  e.points.push_back({17, 20, U"P(", Sub(q, Scale(off / along, t))});
  // The angle between line and plane: 90° less the angle between line and normal.
  e.angle = AngleCheck{19, AngleDegrees(along * along, SpanNorm2(plane.normal, t))};
  e.offers_numbers = true;
  return e;
}

Expected ExpectPlanes(const Case& c) {
  Expected e;
  const Flat first = FlatOf(c, 0);
  const Flat second = FlatOf(c, 1);
  if (first.kind != FlatKind::kFlat) {
    Invalid(e, U"Die Richtungsvektoren der ersten Ebene sind linear abhängig.");
    return e;
  }
  // The point must be sorted out before the general test for kFlat, which would otherwise call it
  // invalid.
  if (second.kind == FlatKind::kPoint) {
    PointAndFlat(e, first, second.point);
    return e;
  }
  if (second.kind != FlatKind::kFlat) {
    Invalid(e, U"Die Richtungsvektoren der zweiten Ebene sind linear abhängig.");
    return e;
  }
  const QVec w = Cross(first.normal, second.normal);
  if (IsZero(w)) {
    ParallelFlats(e, first, second, U"Die Ebenen fallen zusammen", U"Die Ebenen sind parallel", false);
    return e;
  }
  Sentence(e, "intersecting", U"Schnittgerade:", true);
  // No point of the line is fixed, since many are right; the two plane equations are kept to test
  // whichever point is shown. The primitive integer direction, in contrast, is one definite
  // vector.
  e.line = LineCheck{first.normal, second.normal, first.constant, second.constant, PrimitiveInteger(w)};
  e.angle = AngleCheck{21, AcuteAngle(first.normal, second.normal)};
  e.offers_numbers = true;
  e.offers_graphics = true;
  return e;
}

// --- Reading results off the screen ---

constexpr size_t kLastColumn = 80;

// Fractions where they fit on their row; decimals after "Z"; the compact
// form too where not even the decimals fit.
Display DisplayFor(bool decimals, bool fits, bool decimals_fit = true) {
  // Tested first, so a row too narrow even for decimals is expected compact with or without "Z".
  // kEither remains for the row where the fractions do not fit but the decimals do.
  if (!decimals_fit) return Display::kCompact;
  return decimals ? Display::kDecimals : fits ? Display::kFractions : Display::kEither;
}

// Columns of a bracketed vector column: the bars and the widest default text, at least 7.
size_t ColumnWidth(const QVec& v) {
  // The two added columns are the bars: a vector of short numbers takes 7 + 2 = 9 columns.
  size_t width = 7;
  for (const mpq_class& x : v) width = std::max(width, DefaultText(x, false).size());
  return width + 2;
}

void CheckPoint(std::vector<std::string>& problems, const Screen& screen, const PointCheck& p, bool decimals) {
  const std::u32string row = Row(screen, p.row);
  const std::string where = "point " + ToUtf8(p.label) + " on row " + std::to_string(p.row);
  const auto shown = PointAfter(row, p.label, static_cast<int>(p.value.size()));
  if (!shown) {
    problems.push_back(where + ": not found complete in '" + ToUtf8(Trim(row)) + "'");
    return;
  }
  // "a │ b │ c )" from its column
  size_t end = static_cast<size_t>(p.column) + 3 * (p.value.size() - 1) + 1;
  // Counted separately because without "Z" the row may be too long as fractions and still fit as
  // decimals.
  size_t decimal_end = end;
  for (const mpq_class& x : p.value) {
    end += DefaultText(x, decimals).size();
    decimal_end += DefaultText(x, true).size();
  }
  // A point in space from column 48 starts the count at 48 + 6 + 1 = 55. Three fractions of 9
  // characters would end at 82, past column 80, but three decimals of 8 end at 79, so the display
  // is kEither.
  const Display display = DisplayFor(decimals, end <= kLastColumn, decimal_end <= kLastColumn);
  for (size_t i = 0; i < p.value.size(); ++i) {
    const std::string problem = CheckNumber((*shown)[i], p.value[i], display);
    if (!problem.empty()) problems.push_back(where + ", coordinate " + std::to_string(i + 1) + ": " + problem);
  }
}

void CheckWord(std::vector<std::string>& problems, const Screen& screen, int row, const std::u32string& label,
               const char* what, const auto& check) {
  // A label that is missing and a value that is wrong get different messages; check returns an
  // empty text when the word is right.
  const std::u32string text = Row(screen, row);
  const std::optional<std::string> word = WordAfter(text, label);
  if (!word) {
    problems.push_back(std::string(what) + " on row " + std::to_string(row) + ": not found in '" + ToUtf8(Trim(text)) +
                       "'");
    return;
  }
  const std::string problem = check(*word);
  if (!problem.empty()) problems.push_back(std::string(what) + " on row " + std::to_string(row) + ": " + problem);
}

// The texts between the bars of a bracketed column, rows 15, 17 and 19.
std::optional<std::vector<std::string>> ColumnAt(const Screen& screen, size_t left, size_t right) {
  // The bars must stand in the same two columns on all five rows, also on 16 and 18 between the
  // numbers. A row too short to reach the right bar ends the search before it is indexed.
  std::vector<std::string> texts;
  for (int row = 15; row <= 19; ++row) {
    const std::u32string r = Row(screen, row);
    if (r.size() <= right || r[left] != U'│' || r[right] != U'│') return std::nullopt;
    if (row % 2 == 1) texts.push_back(ToUtf8(Trim(r.substr(left + 1, right - left - 1))));
  }
  return texts;
}

// The line x = X0 + t∙D of two planes: X0 on both planes, D the primitive direction.
void CheckLine(std::vector<std::string>& problems, const Screen& screen, const LineCheck& line, bool decimals) {
  const std::u32string row = Row(screen, 17);
  // Each search starts where the one before ended and passes npos on untouched. Without that, npos
  // + 1 would wrap to 0 and the search would begin again at the start of the row.
  const size_t x = row.find(U"x =");
  const size_t b1 = x == std::u32string::npos ? x : row.find(U'│', x);
  const size_t b2 = b1 == std::u32string::npos ? b1 : row.find(U'│', b1 + 1);
  const size_t plus = b2 == std::u32string::npos ? b2 : row.find(U"+ t∙", b2);
  const size_t b3 = plus == std::u32string::npos ? plus : row.find(U'│', plus);
  const size_t b4 = b3 == std::u32string::npos ? b3 : row.find(U'│', b3 + 1);
  std::optional<std::vector<std::string>> point, direction;
  if (b4 != std::u32string::npos) {
    point = ColumnAt(screen, b1, b2);
    direction = ColumnAt(screen, b3, b4);
  }
  if (!point || !direction) {
    problems.push_back("intersection line x = X0 + t∙D: not found complete on rows 15 to 19");
    return;
  }
  std::vector<ShownNumber> x0;
  for (const std::string& text : *point) {
    const std::optional<ShownNumber> number = ParseNumber(text);
    // After "Z" a fraction is an error even if its value is right.
    if (!number || (decimals && number->kind == ShownNumber::Kind::kFraction)) {
      problems.push_back("intersection line: X0 coordinate '" + text + "' is not a " +
                         (decimals ? "decimal" : "number"));
      return;
    }
    x0.push_back(*number);
  }
  // Accepts any point whose error is explained by rounding. For the normal (1, 2, -2) and a
  // rounding of 1/200 in each coordinate, the left side may miss the constant by 5/200, plus a
  // millionth of that. Where all roundings are 0 the equation must hold exactly.
  const auto on_plane = [&](const QVec& normal, const mpq_class& constant) {
    mpq_class value = -constant;
    mpq_class allowed = 0;
    for (size_t i = 0; i < 3; ++i) {
      value += normal[i] * x0[i].value;
      allowed += abs(normal[i]) * x0[i].rounding;
    }
    return abs(value) <= allowed * mpq_class(1000001, 1000000);
  };
  if (!on_plane(line.normal1, line.constant1) || !on_plane(line.normal2, line.constant2)) {
    problems.push_back("intersection line: X0 (" + (*point)[0] + " | " + (*point)[1] + " | " + (*point)[2] +
                       ") does not lie on both planes");
  }
  bool fits = true;
  // The components are integers without a common factor, so if one of them passes 32 bits, no
  // shorter integer direction exists, and the comparison component by component is replaced by a
  // test for parallelism.
  for (const mpq_class& c : line.direction) fits = fits && FitsInt32(c);
  if (fits) {
    // The direction column begins 5 columns after the point's column.
    const Display display = DisplayFor(decimals, b2 + 7 + ColumnWidth(line.direction) - 1 <= kLastColumn);
    for (size_t i = 0; i < 3; ++i) {
      const std::string problem = CheckNumber((*direction)[i], line.direction[i], display);
      if (!problem.empty()) {
        problems.push_back("intersection line, direction component " + std::to_string(i + 1) + ": " + problem);
      }
    }
    return;
  }
  // No integer direction fits in 32 bits: any direction parallel to the true
  // one, exactly when shown as fractions, within its rounding when decimals.
  std::vector<ShownNumber> d;
  for (const std::string& text : *direction) {
    const std::optional<ShownNumber> number = ParseNumber(text);
    if (!number || (decimals && number->kind == ShownNumber::Kind::kFraction)) {
      problems.push_back("intersection line: direction component '" + text + "' is not a " +
                         (decimals ? "decimal" : "number"));
      return;
    }
    d.push_back(*number);
  }
  const QVec& t = line.direction;
  // The zero vector would pass each of the tests below, so it is ruled out first.
  bool parallel = d[0].value != 0 || d[1].value != 0 || d[2].value != 0;
  for (size_t i = 0; i < 3; ++i) {
    for (size_t j = i + 1; j < 3; ++j) {
      // The cross product component by component, each with the error its two roundings can cause.
      // For 0.33 and 0.67 shown for 1 and 2, rounded by at most 0.005, off is 0.01 and allowed
      // about 0.015, so they pass.
      const mpq_class off = abs(d[i].value * t[j] - d[j].value * t[i]);
      const mpq_class allowed = (d[i].rounding * abs(t[j]) + d[j].rounding * abs(t[i])) * mpq_class(1000001, 1000000);
      parallel = parallel && off <= allowed;
    }
  }
  if (!parallel) problems.push_back("intersection line: direction is not parallel to the true direction");
}

// The formula row of a decomposition: "= c1∙│…│+ c2∙│…│- c3∙│…│".
void CheckDecomposition(std::vector<std::string>& problems, const Screen& screen, const Expected& e, bool decimals) {
  const QVec& coefficients = *e.coefficients;
  // The vector to decompose, " = ", then "± c∙" and a basis vector each.
  size_t end = ColumnWidth(e.decomposed[0]) + 3;
  size_t decimal_end = end;
  for (size_t i = 0; i < coefficients.size(); ++i) {
    // Later coefficients are measured without their sign, because the sign and its blank are
    // already counted as 2 columns.
    const mpq_class c = i > 0 ? mpq_class(abs(coefficients[i])) : coefficients[i];
    end += (i > 0 ? 2 : 0) + DefaultText(c, decimals).size() + 1 + ColumnWidth(e.decomposed[i + 1]);
    decimal_end += (i > 0 ? 2 : 0) + DefaultText(c, true).size() + 1 + ColumnWidth(e.decomposed[i + 1]);
  }
  const Display display = DisplayFor(decimals, end <= kLastColumn, decimal_end <= kLastColumn);
  // The middle row of the formula: 17 for two coefficients, 18 for three.
  const int row_number = 16 + static_cast<int>(coefficients.size()) - 1;
  const std::u32string row = Row(screen, row_number);
  const std::string where = "decomposition row " + std::to_string(row_number);
  size_t at = row.find(U" = ");
  if (at == std::u32string::npos) {
    problems.push_back(where + ": no ' = ' in '" + ToUtf8(Trim(row)) + "'");
    return;
  }
  at += 3;
  for (size_t i = 0; i < coefficients.size(); ++i) {
    const size_t dot = row.find(U'∙', at);
    const size_t open = dot == std::u32string::npos ? dot : row.find(U'│', dot);
    const size_t close = open == std::u32string::npos ? open : row.find(U'│', open + 1);
    // The bar must follow the dot at once; otherwise the bars of a later vector could be taken for
    // those of this coefficient.
    if (close == std::u32string::npos || open != dot + 1) {
      problems.push_back(where + ": coefficient " + std::to_string(i + 1) + " not found complete in '" +
                         ToUtf8(Trim(row)) + "'");
      return;
    }
    std::string text = ToUtf8(Trim(row.substr(at, dot - at)));
    mpq_class expected = coefficients[i];
    if (i > 0) {
      // A coefficient of exactly zero is expected with "- ". A wrong sign is reported, and the
      // number behind it is still checked.
      const std::string sign = coefficients[i] > 0 ? "+ " : "- ";
      if (text.substr(0, 2) != sign) {
        problems.push_back(where + ": coefficient " + std::to_string(i + 1) + " '" + text + "' should begin with '" +
                           sign + "'");
      }
      // The length is tested because substr throws when its start lies past the end of the text.
      text = text.size() >= 2 ? text.substr(2) : "";
      expected = abs(expected);
    }
    const std::string problem = CheckNumber(text, expected, display);
    if (!problem.empty()) problems.push_back(where + ": coefficient " + std::to_string(i + 1) + ": " + problem);
    at = close + 1;
  }
}

void CheckMenu(std::vector<std::string>& problems, const Screen& screen, const Expected& e) {
  const std::u32string top = Row(screen, 24), bottom = Row(screen, 25);
  const bool menu = top.find(U"Korrigieren") != std::u32string::npos;
  // If the menu is there when it should not be, or the other way round, its entries say nothing
  // more, so one message is enough.
  if (menu != e.result_menu) {
    problems.push_back(e.result_menu ? "no result menu on rows 24 and 25" : "a result menu instead of the form");
    return;
  }
  if (!menu) return;
  const bool numbers = top.find(U"Zahldarstellung ändern") != std::u32string::npos;
  const bool graphics = bottom.find(U"Grafische  Darstellung") != std::u32string::npos;
  if (numbers != e.offers_numbers) {
    problems.push_back(std::string("the result menu ") + (e.offers_numbers ? "lacks" : "offers") +
                       " \"Zahldarstellung ändern\"");
  }
  if (graphics != e.offers_graphics) {
    problems.push_back(std::string("the result menu ") + (e.offers_graphics ? "lacks" : "offers") +
                       " \"Grafische  Darstellung\"");
  }
}

// Counts the digits and the comma but not a minus sign: "123,4567" is still typed as a decimal,
// "1234,5678" is not.
constexpr size_t kLongestTypedDecimal = 8;

// r when r^power is x exactly (no square roots of negative numbers).
std::optional<mpz_class> ExactRoot(const mpz_class& x, unsigned long power) {
  if (x < 0 && power % 2 == 0) return std::nullopt;
  mpz_class root;
  // mpz_root returns zero when the root had to be truncated, which is how an inexact root is told
  // from an exact one.
  if (mpz_root(root.get_mpz_t(), x.get_mpz_t(), power) == 0) return std::nullopt;
  return root;
}

// How a number of the edge range is typed: a decimal with comma when it has
// one of up to 4 places, the power of a fraction when it is one, else the
// fraction. Typing goes behind the field's "0", so a power starts with its sign.
std::string TermText(const mpq_class& x) {
  const mpz_class& n = x.get_num();
  const mpz_class& d = x.get_den();
  if (d == 1) return FractionText(x);
  for (unsigned long places = 1; places <= 4; ++places) {
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, places);
    // The first number of places for which d divides the power of ten gives the shortest decimal.
    // For 3/8 that is 3 places: 3 ∙ 125 = 375 is padded to "0375" and becomes "0,375".
    if (scale % d != 0) continue;
    std::string digits = mpz_class(abs(n) * (scale / d)).get_str();
    if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
    digits.insert(digits.size() - places, ",");
    // Behind the field's "0" a number of more than 9 characters would be refused.
    if (digits.size() > kLongestTypedDecimal) break;
    return (n < 0 ? "-" : "") + digits;
  }
  // Cubes come first, so 64/729 is typed as "+(4/9)^3" and not as a square. A negative fraction
  // can only be a cube: -8/27 becomes "-(2/3)^3", while -4/9 stays a plain fraction.
  for (const unsigned long power : {3UL, 2UL}) {
    const std::optional<mpz_class> n_root = ExactRoot(abs(n), power), d_root = ExactRoot(d, power);
    if (n_root && d_root && *d_root > 1 && (n > 0 || power % 2 == 1)) {
      return (n < 0 ? "-(" : "+(") + n_root->get_str() + "/" + d_root->get_str() + ")^" + std::to_string(power);
    }
  }
  return FractionText(x);
}

std::string NumberList(const QVec& v) {
  std::string out;
  for (const mpq_class& x : v) {
    const std::string text = FractionText(x);
    // For messages only: a fraction of 40 characters or more is shortened to a rounded decimal.
    out += (out.empty() ? "" : " | ") + (text.size() < 40 ? text : std::to_string(x.get_d()));
  }
  return out;
}

}  // namespace

const char* FormName(Form form) {
  switch (form) {
    case Form::kCoordinate: return "coordinate form";
    case Form::kNormal: return "normal form";
    case Form::kVector: break;
  }
  return "vector form";
}

Expected Expect(const Case& c) {
  switch (c.task) {
    case 1: return ExpectDependence(c);
    case 2: return ExpectDecomposition(c);
    case 3: return c.dimension == 3 ? ExpectLinesInSpace(c) : ExpectLinesInPlane(c);
    case 4: return ExpectLineAndPlane(c);
    default: return ExpectPlanes(c);
  }
}

std::optional<QVec> TypedEquation(const Case& c, int object) {
  // The equation keeps the scale of the typed form and is not reduced: the line through (1, 1)
  // with direction (2, 3) gives 3, -2, 1. For task 4 the object number has no effect.
  const Flat f = c.task == 4 ? PlaneOfTask4(c) : FlatOf(c, object);
  if (f.kind != FlatKind::kFlat) return std::nullopt;
  QVec equation = f.normal;
  equation.push_back(f.constant);
  return equation;
}

// "Z" is typed only if the case asks for it and the expected menu offers the change of number
// display.
bool UsesDecimals(const Case& c, const Expected& e) { return c.press_z && e.result_menu && e.offers_numbers; }

std::string KeyScript(const Case& c, bool decimals) {
  static const char* const kTaskKeys[] = {
      "", "{Enter}{Enter}", "{Enter}k{Enter}", "{Enter}s{Enter}", "{Enter}ss{Enter}", "{Enter}sss{Enter}"};
  std::string keys = kTaskKeys[c.task];
  if (c.task <= 3) keys += c.dimension == 2 ? "2" : "{Enter}";
  if (c.task == 1 && c.dimension == 3) keys += std::to_string(c.groups.size());
  // The value of the enumerator is the number of presses of "f", so reordering Form would type the
  // numbers into the wrong form.
  keys += std::string(static_cast<size_t>(c.form), 'f');
  for (const FieldGroup& g : c.groups) {
    // The components of a vector share one field group: (1, 2, 3) becomes
    // "{PgUp}1{Down}2{Down}3{Tab}". In an equation each number is left by its own "{Tab}":
    // "1{Tab}2{Tab}3{Tab}".
    if (!g.equation) keys += "{PgUp}";
    for (size_t i = 0; i < g.values.size(); ++i) {
      if (!g.equation && i > 0) keys += "{Down}";
      keys += c.range == "edge" ? TermText(g.values[i]) : FractionText(g.values[i]);
      if (g.equation) keys += "{Tab}";
    }
    if (!g.equation) keys += "{Tab}";
  }
  keys += std::string(static_cast<size_t>(c.switches), 'f');
  keys += "{Enter}";
  // Must stay the last key: RunTask recognises a case shown in decimals by a script that ends with
  // "Z".
  if (decimals) keys += "Z";
  return keys;
}

std::vector<std::string> Compare(const Expected& e, const Screen& screen, bool decimals) {
  std::vector<std::string> problems;
  const std::u32string sentence_row = Trim(Row(screen, e.sentence_row));
  // When results share the row with the sentence, just its beginning can be compared. A mismatch
  // does not stop the other checks, so one run reports everything that differs.
  const bool sentence_ok = e.sentence_starts_row ? sentence_row.starts_with(e.sentence) : sentence_row == e.sentence;
  if (!sentence_ok) {
    problems.push_back("row " + std::to_string(e.sentence_row) + " reads '" + ToUtf8(sentence_row) + "', expected " +
                       (e.sentence_starts_row ? "it to begin with '" : "'") + ToUtf8(e.sentence) + "'");
  }
  for (const PointCheck& p : e.points) CheckPoint(problems, screen, p, decimals);
  if (e.distance) {
    CheckWord(problems, screen, e.distance->row, U"d =", "distance",
              [&](const std::string& word) { return CheckDistance(word, e.distance->squared); });
  }
  if (e.angle) {
    CheckWord(problems, screen, e.angle->row, U"α =", "angle",
              [&](const std::string& word) { return CheckAngle(word, e.angle->degrees); });
  }
  if (e.line) CheckLine(problems, screen, *e.line, decimals);
  if (e.coefficients) CheckDecomposition(problems, screen, e, decimals);
  CheckMenu(problems, screen, e);
  return problems;
}

std::string Describe(const Expected& e) {
  std::ostringstream out;
  out << e.outcome << ": row " << e.sentence_row << (e.sentence_starts_row ? " begins with '" : " reads '")
      << ToUtf8(e.sentence) << "'";
  for (const PointCheck& p : e.points)
    out << "; row " << p.row << " " << ToUtf8(p.label) << " " << NumberList(p.value) << " )";
  // The root is taken just for reading; CheckDistance gets the exact square.
  if (e.distance) out << "; d = " << SquareRoot(e.distance->squared).get_d();
  if (e.angle) out << "; α = " << e.angle->degrees << "°";
  if (e.line) {
    out << "; line on " << NumberList(e.line->normal1) << " = " << FractionText(e.line->constant1) << " and "
        << NumberList(e.line->normal2) << " = " << FractionText(e.line->constant2) << ", direction "
        << NumberList(e.line->direction);
  }
  if (e.coefficients) out << "; coefficients " << NumberList(*e.coefficients);
  return out.str();
}

}  // namespace random_tasks
