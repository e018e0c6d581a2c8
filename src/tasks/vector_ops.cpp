/*
 * Does the exact arithmetic on vectors for the geometry tasks and writes vectors, points and
 * equations to the screen. Many functions take the number of components from Task through N(), so
 * the dimension has to be set before they are used. An equation is kept as n coefficients followed
 * by its right side at index n. ClearDenominators and then MakePrimitive, in that order, bring
 * results to small whole numbers. Solving goes through one shared matrix, so each solve replaces
 * the one before.
 */
#include "tasks/vector_ops.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "exact/number_text.h"
#include "exact/root_text.h"
#include "files/data_files.h"
#include "linalg/matrix.h"
#include "platform/cp437.h"
#include "platform/one_based.h"
#include "screen/colours.h"
#include "screen/keyboard.h"
#include "screen/text_screen.h"
#include "view/interactive_view.h"

using platform::Nth;

namespace tasks {
namespace {

using exact::ExactNumber;

using platform::kSingleVertical;
constexpr int kScreenColumns = 80;

SceneRequest last_scene;

int N() { return tasks::Task.Dimension; }

ExactNumber Integer(int32_t value) {
  ExactNumber x;
  exact::SetExactInteger(x, value);
  return x;
}

ExactNumber Times(const ExactNumber& a, const ExactNumber& b) {
  ExactNumber r;
  exact::MulDiv(a, b, r, '*');
  return r;
}

ExactNumber Minus(const ExactNumber& a, const ExactNumber& b) {
  ExactNumber r;
  exact::AddSub(a, b, r, '-');
  return r;
}

using exact::Negated;

// True when a component has lost its exact fraction.
bool AnyWithoutFraction(const Vector& vector, int count) {
  for (int i = 0; i < count; ++i) {
    if (!exact::HasFraction(vector[static_cast<size_t>(i)])) return true;
  }
  return false;
}

// Components stand on every second row, so n of them span 2n - 1 rows: for n = 3 and row 10 the
// bar covers 10 to 14.
void DrawBarColumn(uint8_t column, uint8_t row) {
  for (int r = row; r <= row + 2 * N() - 2; ++r) screen::PutCell(column, static_cast<uint8_t>(r), kSingleVertical);
}

// A tiny residue of a value without fraction is shown as 0, without sign.
ExactNumber Shown(const ExactNumber& x) {
  ExactNumber shown = x;
  if (exact::IsZero(shown)) shown.approx = 0.0;
  return shown;
}

std::string ComponentText(const ExactNumber& x, PointStyle style) {
  switch (style) {
    case PointStyle::AsDisplayed: {
      ExactNumber shown = x;
      return exact::FormatNumber(shown);
    }
    case PointStyle::Decimals: return exact::DecimalText(Shown(x));
    case PointStyle::Compact:
    case PointStyle::Tight: return exact::CompactText(Shown(x));
  }
  return {};
}

}  // namespace

// Leaves a fourth component as it was, and so does ClearBlock, which clears its vectors with this.
void ClearVector3(Vector& vector) {
  for (int i = 0; i < 3; ++i) exact::SetExactInteger(vector[static_cast<size_t>(i)], 0);
}

void ClearVector4(Vector& vector) {
  for (int i = 0; i < 4; ++i) exact::SetExactInteger(vector[static_cast<size_t>(i)], 0);
}

void ClearBlock(VectorBlock& block) {
  for (Vector& vector : block) ClearVector3(vector);
}

void SubtractVectors(const Vector& a, const Vector& b, Vector& out) {
  for (int i = 0; i < N(); ++i)
    exact::AddSub(a[static_cast<size_t>(i)], b[static_cast<size_t>(i)], out[static_cast<size_t>(i)], '-');
}

// The sum is built apart and copied at the end, so `out` may be a component of `a` or `b`.
void DotProduct(const Vector& a, const Vector& b, ExactNumber& out) {
  ExactNumber sum = Integer(0);
  for (int i = 0; i < N(); ++i)
    exact::AddSub(sum, Times(a[static_cast<size_t>(i)], b[static_cast<size_t>(i)]), sum, '+');
  out = sum;
}

double VectorLength(const Vector& a) {
  double sum = 0;
  for (int i = 0; i < N(); ++i) sum += a[static_cast<size_t>(i)].approx * a[static_cast<size_t>(i)].approx;
  return std::sqrt(sum);
}

bool IsZeroVector(const Vector& a, int count) { return exact::AllZero(a, count); }

// Multiplies by the least common multiple of the denominators: for (1/2, 2/3, 1) that is 6, and
// the vector becomes (3, 4, 6). A vector with a rounded component is left unchanged.
void ClearDenominators(Vector& vector, int count) {
  if (AnyWithoutFraction(vector, count)) return;
  exact::WideInt lcm = 1;
  for (int i = 0; i < count; ++i) {
    const exact::WideInt& denominator = vector[static_cast<size_t>(i)].denominator;
    if (denominator > 1) lcm = exact::Lcm(lcm, denominator);
  }
  const ExactNumber factor = exact::MakeFraction(lcm, 1);
  for (int i = 0; i < count; ++i)
    exact::MulDiv(vector[static_cast<size_t>(i)], factor, vector[static_cast<size_t>(i)], '*');
}

// Divides by the greatest common divisor and makes the first non-zero component positive: (-4, 6,
// 0, 10) is divided by -2 and becomes (2, -3, 0, -5). Only numerators are looked at, so
// denominators must be cleared first. The zero vector is turned away at the start, or the search
// for `first` would run past the end.
void MakePrimitive(Vector& vector, int count) {
  if (AnyWithoutFraction(vector, count) || exact::AllZero(vector, count)) return;
  int first = 0;
  while (exact::IsZero(vector[static_cast<size_t>(first)])) ++first;
  // The divisor starts as the size of the first numerator, so that a single
  // non-zero component ends up positive too.
  exact::WideInt g = exact::Gcd(vector[static_cast<size_t>(first)].numerator, 0);
  for (int i = first + 1; i < count; ++i) {
    if (!exact::IsZero(vector[static_cast<size_t>(i)])) g = exact::Gcd(g, vector[static_cast<size_t>(i)].numerator);
  }
  if (vector[static_cast<size_t>(first)].approx < 0) g = -g;
  if (g == 0) return;
  const ExactNumber divisor = exact::MakeFraction(g, 1);
  for (int i = 0; i < count; ++i)
    exact::MulDiv(vector[static_cast<size_t>(i)], divisor, vector[static_cast<size_t>(i)], '/');
}

// The normal is the cross product s × r, and d is its dot product with P. MakePrimitive settles
// the sign: P = (1, 2, 3), r = (1, 0, 0), s = (0, 1, 0) give (0, 0, -1, -3), which becomes (0, 0,
// 1, 3), or z = 3. Dependent directions give four zeros. `out` must not be a vector of `block`,
// because r and s are still read after its first component is written.
void PlaneNormalForm(const VectorBlock& block, Vector& out) {
  const Vector& p = block[0];
  const Vector& r = block[1];
  const Vector& s = block[2];
  out[0] = Minus(Times(r[2], s[1]), Times(r[1], s[2]));
  out[1] = Minus(Times(r[0], s[2]), Times(r[2], s[0]));
  out[2] = Minus(Times(r[1], s[0]), Times(r[0], s[1]));
  ExactNumber d = Times(out[0], p[0]);
  exact::AddSub(d, Times(out[1], p[1]), d, '+');
  exact::AddSub(d, Times(out[2], p[2]), d, '+');
  out[3] = d;
  ClearDenominators(out, 4);
  MakePrimitive(out, 4);
}

// Solves the equation for the unknown k with the largest coefficient, the pivot. The point has
// only that coordinate, right side / pivot, and each other unknown j gives a direction with the
// pivot at j and -a_j at k. For 2x + 4y + z = 8 the pivot is 4, the point (0, 2, 0) and the
// directions (4, -2, 0) and (0, -1, 4), reduced to (2, -1, 0) and (0, 1, -4). If all coefficients
// are zero, `out` stays cleared.
void CoordinateToVectorForm(const Vector& equation, VectorBlock& out) {
  ClearBlock(out);
  const int n = N();
  if (exact::AllZero(equation, n)) return;
  Vector a = equation;
  int k = 0;
  while (exact::IsZero(a[static_cast<size_t>(k)])) ++k;
  for (int j = k + 1; j < n; ++j) {
    const ExactNumber& aj = a[static_cast<size_t>(j)];
    if (std::fabs(aj.approx) > std::fabs(a[static_cast<size_t>(k)].approx) && !exact::IsZero(aj)) k = j;
  }
  // The right side at index n changes sign too, or the equation would describe another object.
  if (a[static_cast<size_t>(k)].approx < 0) {
    for (int i = 0; i <= n; ++i) a[static_cast<size_t>(i)] = Negated(a[static_cast<size_t>(i)]);
  }
  const ExactNumber& pivot = a[static_cast<size_t>(k)];
  exact::MulDiv(a[static_cast<size_t>(n)], pivot, out[0][static_cast<size_t>(k)], '/');
  size_t m = 1;
  for (int j = 0; j < n; ++j) {
    if (j == k) continue;
    out[m][static_cast<size_t>(k)] = Negated(a[static_cast<size_t>(j)]);
    out[m][static_cast<size_t>(j)] = pivot;
    ++m;
  }
  // Starts at 1 because only directions may be scaled; a scaled position vector would be another
  // point.
  for (size_t v = 1; v < static_cast<size_t>(n); ++v) {
    if (exact::AllZero(out[v], n)) continue;
    ClearDenominators(out[v], n);
    MakePrimitive(out[v], n);
  }
}

// The vectors become columns of the shared matrix, and independence is read from the solver's free
// count: two vectors in dimension 3 need exactly 1.
bool AreIndependent(const VectorBlock& block, int count) {
  linalg::MatrixRecord& matrix = linalg::SharedMatrix();
  linalg::InitMatrix(matrix);
  for (int i = 0; i < count; ++i) linalg::PutColumn(matrix, i + 1, block[static_cast<size_t>(i)]);
  linalg::SolveSystem(matrix);
  return matrix.free_count == N() - count;
}

// Finds where the line from the point Q along `normal` meets the object. That is the system
// x_1∙normal - Σ x_j∙d_j = P - Q, so the directions d_j enter negated and only x_1 is needed
// afterwards. With Q = (1, 2, 5), the plane z = 0 through the origin P and normal (0, 0, 1), x_1
// is -5, the foot (1, 2, 0) and the distance 5. `normal` goes in as the direction and comes out as
// the foot.
void FootAndDistance(const VectorBlock& object, const VectorBlock& point_block, Vector& normal) {
  const int n = N();
  linalg::MatrixRecord& matrix = linalg::SharedMatrix();
  linalg::InitMatrix(matrix);
  linalg::PutColumn(matrix, 1, normal);
  for (int j = 2; j <= n; ++j) {
    Vector negated{};
    for (int i = 0; i < n; ++i) negated[static_cast<size_t>(i)] = Negated(Nth(object, j)[static_cast<size_t>(i)]);
    linalg::PutColumn(matrix, j, negated);
  }
  Vector difference{};
  SubtractVectors(object[0], point_block[0], difference);
  linalg::PutColumn(matrix, n + 1, difference);
  linalg::SolveSystem(matrix);
  const ExactNumber x1 = linalg::Element(matrix, 1, 1);
  const Vector& q = point_block[0];
  for (int i = 0; i < n; ++i) {
    exact::AddSub(q[static_cast<size_t>(i)], Times(x1, normal[static_cast<size_t>(i)]), normal[static_cast<size_t>(i)],
                  '+');
  }
  Vector distance{};
  SubtractVectors(normal, q, distance);
  // " 0" when the point lies on the object, exactly.
  screen::WriteText("d =");
  ExactNumber squared;
  DotProduct(distance, distance, squared);
  screen::WriteText(IsZeroVector(distance, n) ? std::string(" 0") : exact::SquareRootText(squared, 7));
}

std::string PointText(const Vector& vector, PointStyle style) {
  std::string text;
  for (int i = 0; i < N(); ++i) {
    text += ComponentText(vector[static_cast<size_t>(i)], style);
    const bool tight = style == PointStyle::Tight;
    if (i + 1 < N()) {
      text += tight ? "\xB3" : " \xB3 ";
    } else {
      text += tight ? ")" : " )";
    }
  }
  return text;
}

std::string FittingPointText(const Vector& vector, int room) {
  std::string text;
  for (const PointStyle style :
       {PointStyle::AsDisplayed, PointStyle::Decimals, PointStyle::Compact, PointStyle::Tight}) {
    text = PointText(vector, style);
    if (static_cast<int>(text.size()) <= room) break;
  }
  return text;
}

void WritePoint(Vector& vector, uint8_t column, uint8_t row) {
  const std::string text = FittingPointText(vector, kScreenColumns + 1 - column);
  screen::MoveCursor(column, row);
  screen::WriteText(text);
  // A text up to the last column has left the cursor on the next row.
  if (column + static_cast<int>(text.size()) <= kScreenColumns) screen::ClearToEndOfLine();
}

void WriteNumberField(ExactNumber& number, uint8_t column, uint8_t row, int width) {
  const std::string text = exact::FormatNumber(number);
  const int length = static_cast<int>(text.size());
  // Blanks the whole field first, so that no digit of a longer earlier number is left beside a
  // shorter one.
  screen::WriteAt(column, row, screen::RepeatChar(' ', width));
  if (length > width) {
    screen::WriteAt(column, row,
                    text.substr(0, static_cast<size_t>(width - 1)) + static_cast<char>(platform::kRightArrow));
  } else {
    screen::WriteAt(static_cast<uint8_t>(column + (width - length) / 2), row, text);
  }
}

int WidenedFieldWidth(Vector& vector, int width) {
  for (int i = 0; i < N(); ++i) {
    width = std::max(width, static_cast<int>(exact::FormatNumber(vector[static_cast<size_t>(i)]).size()));
  }
  return width;
}

// `column` is moved along: with brackets, width 7 and column 10, the bars stand at 10 and 18, the
// number at 11 to 17, and 19 comes back. Without brackets the first cell is still skipped, so the
// numbers stand in the same columns either way.
void ShowVectorColumn(Vector& vector, uint8_t& column, uint8_t row, int width, bool with_brackets, bool widen) {
  if (with_brackets && widen) width = WidenedFieldWidth(vector, width);
  if (with_brackets) DrawBarColumn(column, row);
  ++column;
  for (int i = 0; i < N(); ++i) {
    WriteNumberField(vector[static_cast<size_t>(i)], column, static_cast<uint8_t>(row + 2 * i), width);
  }
  column = static_cast<uint8_t>(column + width);
  if (with_brackets) {
    DrawBarColumn(column, row);
    ++column;
  }
}

void ShowVectors(VectorBlock& block1, VectorBlock& block2, int count1, int count2) {
  const FormLayout& layout = Task.Layout;
  screen::PushAttribute(screen::Colour(screen::TextRole::EditColour));
  for (int j = 0; j < count1; ++j) {
    uint8_t column = layout.VectorColumn1[static_cast<size_t>(j)];
    ShowVectorColumn(block1[static_cast<size_t>(j)], column, layout.VectorTopRow, 7, false);
  }
  for (int j = 0; j < count2; ++j) {
    // A position vector may well be zero, so the first is shown in any case and only zero vectors
    // after it are skipped.
    if (j > 0 && exact::AllZero(block2[static_cast<size_t>(j)], N())) continue;
    uint8_t column = layout.VectorColumn2[static_cast<size_t>(j)];
    ShowVectorColumn(block2[static_cast<size_t>(j)], column, layout.VectorTopRow, 7, false);
  }
  screen::PopColour();
}

void ShowCoordinateForms(Vector& equation1, Vector& equation2, bool both) {
  const FormLayout& layout = Task.Layout;
  screen::PushAttribute(screen::Colour(screen::TextRole::EditColour));
  for (int j = 0; j <= N(); ++j) {
    const auto i = static_cast<size_t>(j);
    WriteNumberField(equation1[i], layout.FieldColumn1[i], layout.FieldRow[i], 7);
    if (both) WriteNumberField(equation2[i], layout.FieldColumn2[i], layout.FieldRow[i], 7);
  }
  screen::PopColour();
}

void ShowSceneAndSave(const SceneVectors& vectors, uint8_t scene_code) {
  // Stored before the view opens, so LastSceneRequest returns this scene whether or not a picture
  // is saved.
  last_scene = SceneRequest{scene_code, vectors};
  // A saved picture is always accompanied by the task's data.
  if (view::ShowSpatialView(scene_code, last_scene.vectors)) {
    files::SaveTaskData(Task.FirstObject, Task.SecondObject, Task.ResultA, Task.ResultB);
  }
}

const SceneRequest& LastSceneRequest() { return last_scene; }

void ResetLastSceneRequest() { last_scene = SceneRequest{}; }

}  // namespace tasks
