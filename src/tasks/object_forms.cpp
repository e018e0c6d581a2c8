/*
 * Lets the user enter two lines or planes in vector, coordinate, normal or points form and keeps
 * the forms in step. EditObjectForms draws the labels, runs the editor for the current form and
 * then has SyncForms derive the other forms from the edited one. FormKind marks which form is the
 * source, so a switch with "F" takes effect only after that sync. The vector form lives in the
 * global Task, the other forms in ObjectForms. Positions come from Task.Layout, so SetFormLayout
 * has to run before anything is drawn.
 */
#include "tasks/object_forms.h"

#include <array>
#include <string_view>

#include "exact/exact_number.h"
#include "files/data_files.h"
#include "forms/form_editor.h"
#include "platform/cp437.h"
#include "screen/menus.h"
#include "screen/text_screen.h"
#include "tasks/intersection_common.h"
#include "tasks/vector_ops.h"

namespace tasks {
namespace {

using screen::KeyCode;
namespace keys = screen::keys;

constexpr uint8_t kHeadingRow = 4;
using platform::kSingleBottomLeft;
using platform::kSingleBottomRight;
using platform::kSingleTopLeft;
using platform::kSingleTopRight;
using platform::kSingleVertical;

// The columns of the right half are those of the left half plus 40, such as 2 and 42 or 6 and 46.
// The label functions rely on this through their shift of 40∙i, so the halves have to be changed
// together.
constexpr FormLayout kLinesInPlaneLayout{
    {8, 8, 8}, 7, {2, 15, 28}, {42, 55, 68}, {6, 20}, {46, 60},
};
// The second object is a line in space, which has no equation, hence the empty list. Its columns
// 48 and 66 do not follow the offset of 40, and its labels are placed by a function of their own.
constexpr FormLayout kLineAndPlaneLayout{
    {8, 8, 8, 11}, 7, {2, 15, 28, 31}, {}, {6, 18, 30}, {48, 66},
};
constexpr FormLayout kTwoPlanesLayout{
    {8, 8, 8, 11}, 7, {2, 15, 28, 31}, {42, 55, 68, 71}, {6, 18, 30}, {46, 58, 70},
};
// Lines in space have no coordinate form, so the lists for its fields stay empty and just the
// vector columns are set.
constexpr FormLayout kLinesInSpaceLayout{{}, 7, {}, {}, {7, 25}, {47, 65}};

// The line-and-plane task does not count as lines: its first object is the plane, and the callers
// use this test to choose between line and plane formulas for objects with an equation.
bool IsLines(const ObjectForms& forms) {
  return forms.task == FormTask::LinesInPlane || forms.task == FormTask::LinesInSpace;
}

// Object i (0 or 1) has a coordinate and a normal form: lines in space have
// none, and of the line-and-plane task only the plane has them.
bool HasEquationForms(const ObjectForms& forms, int i) {
  switch (forms.task) {
    case FormTask::LinesInSpace: return false;
    case FormTask::LineAndPlane: return i == 0;
    default: return true;
  }
}

// Vectors of each object in vector form.
int FirstVectors(const ObjectForms& forms) { return IsLines(forms) ? 2 : 3; }
// Counts the position vector too: a plane has P and two directions, a line P and one. In the
// line-and-plane task the second object is the line, so it gets 2.
int SecondVectors(const ObjectForms& forms) { return forms.task == FormTask::TwoPlanes ? 3 : 2; }

int N() { return Task.Dimension; }

// The cycle of "F": vector, coordinate, normal and points form; lines in
// space have the vector and the points form only.
Form NextForm(const ObjectForms& forms) {
  switch (forms.FormKind) {
    case Form::Vector: return forms.task == FormTask::LinesInSpace ? Form::Points : Form::Coordinate;
    case Form::Coordinate: return Form::Normal;
    case Form::Normal: return Form::Points;
    case Form::Points:
    default: return Form::Vector;
  }
}

// The name of the next form, as the "<F>" hint shows it.
std::string_view NextFormHint(const ObjectForms& forms) {
  // The names are padded to 15 characters, the length of "Koordinatenform", so that a shorter name
  // overwrites a longer one completely.
  switch (NextForm(forms)) {
    case Form::Coordinate: return "Koordinatenform"_cp437;
    case Form::Normal: return "Normalenform   "_cp437;
    case Form::Points: return IsLines(forms) ? "Zweipunkteform "_cp437 : "Dreipunkteform "_cp437;
    case Form::Vector:
    default: return "Vektorform     "_cp437;
  }
}

// Returns a reference into the global layout, so it follows whatever SetFormLayout has stored
// last.
const std::array<uint8_t, 10>& VectorColumns(int i) {
  return i == 0 ? Task.Layout.VectorColumn1 : Task.Layout.VectorColumn2;
}

const std::array<uint8_t, 10>& FieldColumns(int i) {
  return i == 0 ? Task.Layout.FieldColumn1 : Task.Layout.FieldColumn2;
}

// Column arithmetic is done in int and narrowed here for the screen calls. Values must lie between
// 0 and 255, otherwise they wrap around; the columns used here stay within the 80 of the screen.
uint8_t At(int column) { return static_cast<uint8_t>(column); }

// The bracket around "x -" and the point of a normal form.
void DrawLargeBracket(int left, int right) {
  // The components stand two rows apart, so the height follows from N(). With VectorTopRow 7 and
  // two components the corners are on rows 6 and 10, with three on rows 6 and 12, which is inside
  // the area ClearFormAreas wipes.
  const int top = Task.Layout.VectorTopRow - 1;
  const int bottom = Task.Layout.VectorTopRow + 2 * N() - 1;
  screen::PutCell(At(left), At(top), kSingleTopLeft);
  screen::PutCell(At(left), At(bottom), kSingleBottomLeft);
  screen::PutCell(At(right), At(top), kSingleTopRight);
  screen::PutCell(At(right), At(bottom), kSingleBottomRight);
  for (int row = top + 1; row < bottom; ++row) {
    screen::PutCell(At(left), At(row), kSingleVertical);
    screen::PutCell(At(right), At(row), kSingleVertical);
  }
}

// The name of the form on row 4 of object i (0 or 1). For the second object
// the rest of the row is cleared, so that no piece of a longer "(oder Punkt)"
// stays behind, and the note is written where the form has it.
void WriteFormName(int column, int i, std::string_view name, int point_note_column) {
  screen::WriteAt(At(column), kHeadingRow, name);
  // Clearing to the end of the row from the left half would erase the heading on the right, so the
  // first object relies on names padded to equal length instead.
  if (i == 0) return;
  screen::ClearToEndOfLine();
  // A column of 0 means no note. The coordinate and points forms pass 0, in keeping with
  // SecondObjectUndefined: there a degenerate second object is no point.
  if (point_note_column > 0) screen::WriteAt(At(point_note_column), kHeadingRow, "(oder Punkt)"_cp437);
}

void DrawLineLabels(Form form, int i) {
  const int shift = 40 * i;
  const auto& v = VectorColumns(i);
  const auto& f = FieldColumns(i);
  switch (form) {
    case Form::Vector:
      WriteFormName(12 + shift, i, "in Vektorform     "_cp437, 66);
      screen::WriteAt(At(2 + shift), 7, "→"_cp437);
      screen::WriteAt(At(2 + shift), 8, "x ="_cp437);
      // Labels are placed relative to the fields: with vector columns 6 and 20 this one starts at
      // 16 and its four characters end at 19, right before the second vector.
      screen::WriteAt(At(v[0] + 10), 8, i == 0 ? "+ s∙"_cp437 : "+ t∙"_cp437);
      break;
    case Form::Coordinate:
      WriteFormName(12 + shift, i, "in Koordinatenform"_cp437, 0);
      screen::WriteAt(At(f[0] + 8), 8, "∙x +"_cp437);
      screen::WriteAt(At(f[1] + 8), 8, "∙y"_cp437);
      screen::WriteAt(At(f[2] - 2), 8, "="_cp437);
      break;
    case Form::Normal:
      WriteFormName(12 + shift, i, "in Normalenform   "_cp437, 68);
      screen::WriteAt(At(2 + shift), 7, "→"_cp437);
      screen::WriteAt(At(2 + shift), 8, "x -"_cp437);
      screen::WriteAt(At(v[1] - 3), 8, "∙"_cp437);
      screen::WriteAt(At(v[1] + 10), 8, "= 0"_cp437);
      // The bracket encloses "x -" and the point. With v[1] = 20 its right edge is column 15,
      // followed by the dot at 17 and the normal vector from 20 on.
      DrawLargeBracket(1 + shift, v[1] - 5);
      break;
    case Form::Points:
      WriteFormName(12 + shift, i, "durch zwei Punkte "_cp437, 0);
      screen::WriteAt(At(2 + shift), 8, "A ="_cp437);
      screen::WriteAt(At(v[0] + 10), 8, "B ="_cp437);
      break;
  }
}

// Lines in space: the heading of line i and its vector or points labels.
void DrawSpaceLineLabels(Form form, int i) {
  const int shift = 40 * i;
  const bool points = form == Form::Points;
  screen::WriteAt(At(2 + shift), kHeadingRow, i == 0 ? "Erste Gerade"_cp437 : "Zweite Gerade"_cp437);
  if (points) {
    screen::WriteText(" durch zwei Punkte"_cp437);
  } else {
    // The text continues at the cursor behind the heading. For the first line blanks overwrite the
    // points wording, since clearing the rest of the row would reach into the right half.
    screen::WriteText(i == 0 ? "                  "_cp437 : " (oder nur Punkt)"_cp437);
  }
  if (i == 1) screen::ClearToEndOfLine();
  if (points) {
    screen::WriteAt(At(2 + shift), 9, "A ="_cp437);
    screen::WriteAt(At(21 + shift), 9, "B ="_cp437);
    return;
  }
  screen::WriteAt(At(2 + shift), 8, "→"_cp437);
  screen::WriteAt(At(2 + shift), 9, "x =              + "_cp437);
  screen::WriteText(i == 0 ? "s ∙"_cp437 : "t ∙"_cp437);
}

// The line of the line-and-plane task (right half): its heading and its
// vector or points labels.
void DrawLineOfLineAndPlane(Form form) {
  // The line has its own labels for the points form alone. In the coordinate and normal forms of
  // the plane it stays in vector form and falls through to the labels below.
  if (form == Form::Points) {
    screen::WriteAt(42, kHeadingRow, "Gerade durch zwei Punkte"_cp437);
    screen::ClearToEndOfLine();
    screen::WriteAt(42, 9, "A ="_cp437);
    screen::WriteAt(62, 9, "B ="_cp437);
    return;
  }
  screen::WriteAt(42, kHeadingRow, "Gerade (oder Punkt)"_cp437);
  screen::ClearToEndOfLine();
  screen::WriteAt(42, 8, "→"_cp437);
  screen::WriteAt(42, 9, "x ="_cp437);
  screen::WriteAt(60, 9, "+ t ∙"_cp437);
}

// "A =", "B =" and "C =" before the three points of a plane.
void DrawPlanePointLabels(int shift, const std::array<uint8_t, 10>& v) {
  screen::WriteAt(At(2 + shift), 9, "A ="_cp437);
  // Three columns before a field leave room for exactly the three characters of the label: with a
  // field at 18, "B =" covers columns 15 to 17.
  screen::WriteAt(At(v[1] - 3), 9, "B ="_cp437);
  screen::WriteAt(At(v[2] - 3), 9, "C ="_cp437);
}

// The coefficient labels a∙x + b∙y + c∙z of a plane's equation.
void DrawPlaneCoefficientLabels(const std::array<uint8_t, 10>& f) {
  screen::WriteAt(At(f[0] + 8), 8, "∙x +"_cp437);
  screen::WriteAt(At(f[1] + 8), 8, "∙y +"_cp437);
  screen::WriteAt(At(f[2] + 8), 8, "∙z"_cp437);
}

void DrawLineAndPlaneLabels(Form form) {
  const auto& v = VectorColumns(0);
  const auto& f = FieldColumns(0);
  switch (form) {
    case Form::Vector:
      screen::WriteAt(8, kHeadingRow, "in Vektorform     "_cp437);
      screen::WriteAt(2, 8, "→"_cp437);
      screen::WriteAt(2, 9, "x ="_cp437);
      screen::WriteAt(At(v[1] - 3), 9, "+r∙"_cp437);
      screen::WriteAt(At(v[2] - 3), 9, "+s∙"_cp437);
      break;
    case Form::Coordinate:
      screen::WriteAt(8, kHeadingRow, "in Koordinatenform"_cp437);
      DrawPlaneCoefficientLabels(f);
      screen::WriteAt(At(f[3] - 3), 11, "=  ("_cp437);
      break;
    case Form::Normal:
      screen::WriteAt(8, kHeadingRow, "in Normalenform   "_cp437);
      screen::WriteAt(2, 8, "→"_cp437);
      screen::WriteAt(2, 9, "x -"_cp437);
      screen::WriteAt(At(v[1] - 1), 9, "∙"_cp437);
      screen::WriteAt(At(v[2] - 1), 9, "= 0"_cp437);
      DrawLargeBracket(1, v[1] - 3);
      break;
    case Form::Points:
      screen::WriteAt(8, kHeadingRow, "durch drei Punkte "_cp437);
      DrawPlanePointLabels(0, v);
      break;
  }
  // Drawn for each form of the plane, because the heading and labels of the line depend on whether
  // the points form is active.
  DrawLineOfLineAndPlane(form);
}

void DrawPlaneLabels(Form form, int i) {
  const int shift = 40 * i;
  const auto& v = VectorColumns(i);
  const auto& f = FieldColumns(i);
  switch (form) {
    case Form::Vector:
      WriteFormName(10 + shift, i, "in Vektorform     "_cp437, 64);
      screen::WriteAt(At(2 + shift), 8, "→"_cp437);
      screen::WriteAt(At(2 + shift), 9, "x ="_cp437);
      // The second plane gets the parameters u and v, so that the four parameters of two planes
      // keep different names.
      screen::WriteAt(At(v[1] - 3), 9, i == 0 ? "+r∙"_cp437 : "+u∙"_cp437);
      screen::WriteAt(At(v[2] - 3), 9, i == 0 ? "+s∙"_cp437 : "+v∙"_cp437);
      break;
    case Form::Coordinate:
      WriteFormName(10 + shift, i, "in Koordinatenform"_cp437, 0);
      DrawPlaneCoefficientLabels(f);
      screen::WriteAt(At(f[3] - 3), 11, "="_cp437);
      break;
    case Form::Normal:
      WriteFormName(10 + shift, i, "in Normalenform   "_cp437, 66);
      screen::WriteAt(At(2 + shift), 8, "→"_cp437);
      screen::WriteAt(At(2 + shift), 9, "x -"_cp437);
      screen::WriteAt(At(v[1] - 1), 9, "∙"_cp437);
      screen::WriteAt(At(v[2]), 9, "= 0"_cp437);
      DrawLargeBracket(1 + shift, v[1] - 3);
      break;
    case Form::Points:
      WriteFormName(10 + shift, i, "durch drei Punkte "_cp437, 0);
      DrawPlanePointLabels(shift, v);
      break;
  }
}

// The editor on the fields of the current form; it ends on Enter, Esc, F3, "F" and "L".
KeyCode RunFormEditor(ObjectForms& forms, bool show_values) {
  const screen::CharSet exit_keys{keys::Enter, keys::Esc, keys::F3, 'F', 'L'};
  const bool line_and_plane = forms.task == FormTask::LineAndPlane;
  switch (forms.FormKind) {
    case Form::Coordinate:
      if (line_and_plane) {
        // The line has no equation, so its vector form in Task is edited beside the plane's
        // coefficients.
        return forms::EditScalarRowAndVectorForm(forms.CoordForm1, Task.SecondObject, show_values, exit_keys);
      }
      return forms::EditTwoScalarRows(forms.CoordForm1, forms.CoordForm2, show_values, exit_keys);
    case Form::Normal:
      // Both sides have two vectors here: point and normal for a normal form, P and direction for
      // the line of the line-and-plane task, which again is edited directly in Task.
      return forms::EditTwoVectorForms(forms.NormalForm1, line_and_plane ? Task.SecondObject : forms.NormalForm2, 2, 2,
                                       show_values, exit_keys);
    case Form::Points:
      return forms::EditTwoVectorForms(forms.PointsForm1, forms.PointsForm2, FirstVectors(forms), SecondVectors(forms),
                                       show_values, exit_keys);
    case Form::Vector:
    default:
      return forms::EditTwoVectorForms(Task.FirstObject, Task.SecondObject, FirstVectors(forms), SecondVectors(forms),
                                       show_values, exit_keys);
  }
}

// n∙P - c is zero: the point lies on the line or plane of the equation.
bool SatisfiesEquation(const Vector& point, const Vector& equation) {
  // The right side of an equation sits behind its coefficients, at index N(). For x + y = 2 the
  // point (2, 0) gives 2 - 2 = 0 and fits, the point (2, 1) gives 1 and does not.
  exact::ExactNumber dot;
  DotProduct(equation, point, dot);
  return exact::IsZero(Difference(dot, equation[static_cast<size_t>(N())]));
}

// The coordinate and normal forms of one object follow the form edited; a
// points form has become the vector form before.
void SyncObject(const ObjectForms& forms, VectorBlock& block, Vector& equation, VectorBlock& normal_form) {
  switch (forms.FormKind) {
    case Form::Vector:
    case Form::Points:
      if (IsLines(forms)) {
        LineCoordinateForm(block, equation);
      } else {
        PlaneNormalForm(block, equation);
      }
      // The normal form takes over P, and the equation as its normal vector, since the
      // coefficients of an equation are the components of a normal.
      normal_form[0] = block[0];
      normal_form[1] = equation;
      break;
    case Form::Coordinate:
      // An equation does not determine a point, so this call has to choose one. Without the test
      // that follows, P could jump to another point of the same line or plane after an edit in the
      // coordinate form.
      CoordinateToVectorForm(equation, block);
      // The point the user saw in the normal form stays as long as it fits.
      if (SatisfiesEquation(normal_form[0], equation)) block[0] = normal_form[0];
      normal_form[0] = block[0];
      normal_form[1] = equation;
      break;
    case Form::Normal:
      equation = normal_form[1];
      // The right side is P∙n: for P = (2, 3) and n = (1, 1) it is 5, so x + y = 5. It must be set
      // before the equation is turned into the vector form below.
      DotProduct(normal_form[0], normal_form[1], equation[static_cast<size_t>(N())]);
      CoordinateToVectorForm(equation, block);
      // Puts back the point the user entered, in place of the one derived from the equation; it
      // satisfies the equation by the way the right side was formed.
      block[0] = normal_form[0];
      break;
  }
}

// The vector form of the points of a line or plane: P = A, u = B - A (, v = C - A).
void VectorFormFromPoints(const VectorBlock& points, int m, VectorBlock& block) {
  // The count m includes the position vector, so the loop starts at 1. A = (1, 2) and B = (4, 3)
  // give P = (1, 2) and u = (3, 1); equal points give a zero direction.
  block[0] = points[0];
  for (size_t j = 1; j < static_cast<size_t>(m); ++j) SubtractVectors(points[j], points[0], block[j]);
}

// The points of a vector form: A = P, B = P + u (, C = P + v).
void PointsFromVectorForm(const VectorBlock& block, int m, VectorBlock& points) {
  points[0] = block[0];
  for (size_t j = 1; j < static_cast<size_t>(m); ++j) {
    for (size_t i = 0; i < static_cast<size_t>(N()); ++i) points[j][i] = Sum(block[0][i], block[j][i]);
  }
}

// All forms of object i follow the form of FormKind.
void SyncObjectForms(const ObjectForms& forms, int i, VectorBlock& block, Vector& equation, VectorBlock& normal_form,
                     VectorBlock& points) {
  const int m = i == 0 ? FirstVectors(forms) : SecondVectors(forms);
  // The points must become the vector form first, because SyncObject reads the block in that case
  // and would otherwise work with old vectors.
  if (forms.FormKind == Form::Points) VectorFormFromPoints(points, m, block);
  if (HasEquationForms(forms, i)) SyncObject(forms, block, equation, normal_form);
  // Comes last, when the block is up to date for each form. In the points form the points are the
  // source themselves and are left as entered.
  if (forms.FormKind != Form::Points) PointsFromVectorForm(block, m, points);
}

// The form areas cleared before the form changes to `next`; the line of the
// line-and-plane task changes its fields only into and out of the points form.
void ClearFormAreasFor(const ObjectForms& forms, Form next) {
  // Has to be called while FormKind still holds the old form: the right half is cleared when
  // either the old or the new form is the points form.
  ClearFormAreas(forms);
  if (forms.task == FormTask::LineAndPlane && (forms.FormKind == Form::Points || next == Form::Points)) {
    screen::ClearRect(40, 6, 80, 12);
  }
}

}  // namespace

void SetFormLayout(ObjectForms& forms) {
  switch (forms.task) {
    case FormTask::LinesInPlane: Task.Layout = kLinesInPlaneLayout; break;
    case FormTask::LineAndPlane: Task.Layout = kLineAndPlaneLayout; break;
    case FormTask::TwoPlanes: Task.Layout = kTwoPlanesLayout; break;
    case FormTask::LinesInSpace: Task.Layout = kLinesInSpaceLayout; break;
  }
  // A new task starts in the vector form, the one form that all four tasks have in common and that
  // is stored in Task itself.
  forms.FormKind = Form::Vector;
}

// Clears the derived forms only. The vectors in Task are left alone, so a caller that wants an
// empty task has to clear those separately.
void ClearObjectForms(ObjectForms& forms) {
  ClearVector4(forms.CoordForm1);
  ClearVector4(forms.CoordForm2);
  ClearBlock(forms.NormalForm1);
  ClearBlock(forms.NormalForm2);
  ClearBlock(forms.PointsForm1);
  ClearBlock(forms.PointsForm2);
}

// Tells whether a degenerate second object is a missing line or plane instead of a point. The
// points form answers true without looking at the points, so the result alone does not show that
// the object is degenerate. In the coordinate form the coefficients are tested, not the right
// side.
bool SecondObjectUndefined(const ObjectForms& forms) {
  if (forms.FormKind == Form::Points) return true;
  return forms.FormKind == Form::Coordinate && HasEquationForms(forms, 1) &&
         exact::AllZero(forms.CoordForm2, Task.Dimension);
}

void LineCoordinateForm(const VectorBlock& line, Vector& equation) {
  const Vector& p = line[0];
  const Vector& u = line[1];
  exact::ExactNumber zero;
  exact::SetExactInteger(zero, 0);
  // The normal is u turned by 90 degrees, (u2, -u1), and the right side is its product with P. P =
  // (1, 1) and u = (2, 4) give 4, -2 and 4 - 2 = 2, that is 4x - 2y = 2 before reduction.
  equation[0] = u[1];
  equation[1] = Difference(zero, u[0]);
  equation[2] = Difference(Product(p[0], u[1]), Product(p[1], u[0]));
  // Both reductions cover all three entries, because scaling the coefficients without the right
  // side would describe another line. Denominators go first, so that the second step meets
  // integers.
  ClearDenominators(equation, 3);
  MakePrimitive(equation, 3);
}

// Derives both objects from the form FormKind names, overwriting the others. If FormKind were
// changed before this call, an outdated form would replace the fresh input.
void SyncForms(ObjectForms& forms) {
  SyncObjectForms(forms, 0, Task.FirstObject, forms.CoordForm1, forms.NormalForm1, forms.PointsForm1);
  SyncObjectForms(forms, 1, Task.SecondObject, forms.CoordForm2, forms.NormalForm2, forms.PointsForm2);
}

void DrawFormLabels(const ObjectForms& forms) {
  switch (forms.task) {
    case FormTask::LinesInPlane:
      DrawLineLabels(forms.FormKind, 0);
      DrawLineLabels(forms.FormKind, 1);
      break;
    case FormTask::LineAndPlane: DrawLineAndPlaneLabels(forms.FormKind); break;
    case FormTask::TwoPlanes:
      DrawPlaneLabels(forms.FormKind, 0);
      DrawPlaneLabels(forms.FormKind, 1);
      break;
    case FormTask::LinesInSpace:
      DrawSpaceLineLabels(forms.FormKind, 0);
      DrawSpaceLineLabels(forms.FormKind, 1);
      break;
  }
  // The hint names the form that "F" leads to, not the current one, so it is redrawn with each
  // change of labels.
  forms::DrawFormKeyHint(NextFormHint(forms));
}

// Leaves the heading on row 4 alone, which is why form names are padded or cleared when written.
// The right half of the line-and-plane task is spared here, since its line mostly keeps its
// fields; ClearFormAreasFor handles the exception.
void ClearFormAreas(const ObjectForms& forms) {
  const uint8_t bottom = Task.Dimension == 2 ? 11 : 12;
  screen::ClearRect(1, 6, 38, bottom);
  if (forms.task != FormTask::LineAndPlane) screen::ClearRect(40, 6, 80, bottom);
}

// Loading fills the vector form in Task, so that form becomes the source for the next SyncForms;
// with the old FormKind the loaded vectors would be overwritten. The areas are cleared first,
// because this depends on the form still on screen.
void FormsAfterLoad(ObjectForms& forms) {
  ClearFormAreasFor(forms, Form::Vector);
  forms.FormKind = Form::Vector;
}

void ShowFormValues(ObjectForms& forms) {
  const bool line_and_plane = forms.task == FormTask::LineAndPlane;
  switch (forms.FormKind) {
    case Form::Vector:
      ShowVectors(Task.FirstObject, Task.SecondObject, FirstVectors(forms), SecondVectors(forms));
      break;
    case Form::Coordinate:
      ShowCoordinateForms(forms.CoordForm1, forms.CoordForm2, !line_and_plane);
      // The counts 0 and 2 leave out the plane, whose values stand in the coordinate fields, and
      // show P and direction of the line.
      if (line_and_plane) ShowVectors(Task.FirstObject, Task.SecondObject, 0, 2);
      break;
    case Form::Normal:
      ShowVectors(forms.NormalForm1, line_and_plane ? Task.SecondObject : forms.NormalForm2, 2, 2);
      break;
    case Form::Points:
      ShowVectors(forms.PointsForm1, forms.PointsForm2, FirstVectors(forms), SecondVectors(forms));
      break;
  }
}

screen::KeyCode EditObjectForms(ObjectForms& forms, bool& keep_values) {
  KeyCode key;
  do {
    DrawFormLabels(forms);
    key = RunFormEditor(forms, keep_values);
    // Leaves before SyncForms, so after Esc the other forms do not follow the last edit. The
    // caller has to treat this key as a cancelled input.
    if (key == keys::Esc) return key;
    if (key == keys::F3 || key == 'L') {
      const bool loaded = files::LoadTaskData(Task.FirstObject, Task.SecondObject) == 0;
      // Set even if loading fails, so that the editor comes up again with the values entered so
      // far.
      keep_values = true;
      if (loaded) FormsAfterLoad(forms);
    }
    // Runs on each pass that is not cancelled, also after loading, and before "F" changes
    // FormKind. The next form thus opens with values that match the one just left.
    SyncForms(forms);
    if (key == 'F') {
      keep_values = true;
      const Form next = NextForm(forms);
      // The new form is fixed first and the screen cleared while FormKind is still the old one;
      // the labels of the new form are drawn at the top of the loop.
      ClearFormAreasFor(forms, next);
      forms.FormKind = next;
    }
  } while (key != keys::Enter);
  // After Enter the values are written once more, because the sync may have changed what the
  // fields show.
  ShowFormValues(forms);
  return key;
}

}  // namespace tasks
