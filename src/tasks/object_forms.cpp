/*
 * Keeps the objects of a task in vector, coordinate and normal form at once and lets the user edit
 * them in whichever form is current. SetFormLayout comes first, because the drawing functions take
 * their columns from Task.Layout. EditObjectForms is the loop around the rest: it draws the
 * labels, runs the editor, derives the other forms from the edited one and switches form on
 * request, until Enter or Esc. The vector form lives in Task, where the calculations read it; the
 * other two live in ObjectForms.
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

// Where both objects have alternative forms, the second object's columns are the first one's plus
// 40. The label functions add the same 40 as their shift, so the two must change together.
constexpr FormLayout kLinesInPlaneLayout{
    {8, 8, 8}, 7, {2, 15, 28}, {42, 55, 68}, {6, 20}, {46, 60},
};
constexpr FormLayout kLineAndPlaneLayout{
    {8, 8, 8, 11}, 7, {2, 15, 28, 31}, {}, {6, 18, 30}, {48, 66},
};
constexpr FormLayout kTwoPlanesLayout{
    {8, 8, 8, 11}, 7, {2, 15, 28, 31}, {42, 55, 68, 71}, {6, 18, 30}, {46, 58, 70},
};

// The names of the forms as the "<F>" hint shows the next one.
constexpr std::array<std::string_view, 3> kNextFormHints = {
    "Koordinatenform"_cp437,
    "Normalenform   "_cp437,
    "Vektorform     "_cp437,
};

bool IsLines(const ObjectForms& forms) { return forms.task == FormTask::LinesInPlane; }

// Objects with the three forms: the line-and-plane task has only its plane.
int AlternativeObjects(const ObjectForms& forms) { return forms.task == FormTask::LineAndPlane ? 1 : 2; }

// Vectors of each object in vector form.
int FirstVectors(const ObjectForms& forms) { return IsLines(forms) ? 2 : 3; }
int SecondVectors(const ObjectForms& forms) { return forms.task == FormTask::TwoPlanes ? 3 : 2; }

int N() { return Task.Dimension; }

// Counts on the forms being numbered 0 to 2 in the order Vector, Coordinate, Normal, by which the
// hint table is indexed as well. From Normal it goes to (2 + 1) % 3 = 0, back to Vector.
Form NextForm(Form form) { return static_cast<Form>((static_cast<int>(form) + 1) % 3); }

const std::array<uint8_t, 10>& VectorColumns(int i) {
  return i == 0 ? Task.Layout.VectorColumn1 : Task.Layout.VectorColumn2;
}

const std::array<uint8_t, 10>& FieldColumns(int i) {
  return i == 0 ? Task.Layout.FieldColumn1 : Task.Layout.FieldColumn2;
}

uint8_t At(int column) { return static_cast<uint8_t>(column); }

// The bracket around "x -" and the point of a normal form.
void DrawLargeBracket(int left, int right) {
  // Allows two rows per component. With the top row at 7 the bracket runs from row 6 to 7 + 2∙2 -
  // 1 = 10 in the plane and to row 12 in space, inside the area that ClearFormAreas wipes.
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
  // The first object must stop here: clearing to the end of the line would erase the second
  // object's heading on the same row. The names are padded to equal length, so they cover each
  // other anyway.
  if (i == 0) return;
  screen::ClearToEndOfLine();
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
      screen::WriteAt(At(v[0] + 10), 8, i == 0 ? "+ s∙"_cp437 : "+ t∙"_cp437);
      break;
    case Form::Coordinate:
      WriteFormName(12 + shift, i, "in Koordinatenform"_cp437, 0);
      // The labels follow the fields: field columns 2, 15 and 28 put "∙x +" at 10, "∙y" at 23 and
      // "=" at 26.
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
      DrawLargeBracket(1 + shift, v[1] - 5);
      break;
  }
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
  }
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
  }
}

// The editor on the fields of the current form; it ends on Enter, Esc, F3, "F" and "L".
KeyCode RunFormEditor(ObjectForms& forms, bool show_values) {
  const screen::CharSet exit_keys{keys::Enter, keys::Esc, keys::F3, 'F', 'L'};
  const bool line_and_plane = forms.task == FormTask::LineAndPlane;
  switch (forms.FormKind) {
    case Form::Coordinate:
      if (line_and_plane) {
        return forms::EditScalarRowAndVectorForm(forms.CoordForm1, Task.SecondObject, show_values, exit_keys);
      }
      return forms::EditTwoScalarRows(forms.CoordForm1, forms.CoordForm2, show_values, exit_keys);
    case Form::Normal:
      return forms::EditTwoVectorForms(forms.NormalForm1, line_and_plane ? Task.SecondObject : forms.NormalForm2, 2, 2,
                                       show_values, exit_keys);
    case Form::Vector:
    default:
      return forms::EditTwoVectorForms(Task.FirstObject, Task.SecondObject, FirstVectors(forms), SecondVectors(forms),
                                       show_values, exit_keys);
  }
}

// n∙P - c is zero: the point lies on the line or plane of the equation.
bool SatisfiesEquation(const Vector& point, const Vector& equation) {
  exact::ExactNumber dot;
  DotProduct(equation, point, dot);
  // The constant follows directly after the coefficients, at index 2 in the plane and 3 in space.
  // For x + 2y = 5 and the point (1, 2) the difference is 5 - 5 = 0, so the point fits. An
  // all-zero equation accepts any point.
  return exact::IsZero(Difference(dot, equation[static_cast<size_t>(N())]));
}

// The form in FormKind is the source and the other two are overwritten, so it must name the form
// edited last. In each case the vector form and the normal form end up with the same point.
void SyncObject(const ObjectForms& forms, VectorBlock& block, Vector& equation, VectorBlock& normal_form) {
  switch (forms.FormKind) {
    case Form::Vector:
      if (IsLines(forms)) {
        LineCoordinateForm(block, equation);
      } else {
        PlaneNormalForm(block, equation);
      }
      normal_form[0] = block[0];
      normal_form[1] = equation;
      break;
    case Form::Coordinate:
      CoordinateToVectorForm(equation, block);
      // The point the user saw in the normal form stays as long as it fits.
      if (SatisfiesEquation(normal_form[0], equation)) block[0] = normal_form[0];
      normal_form[0] = block[0];
      normal_form[1] = equation;
      break;
    case Form::Normal:
      // This assignment also overwrites the constant, so n∙P can be filled in only afterwards. n =
      // (1, 2) and P = (3, 1) give the constant 5.
      equation = normal_form[1];
      DotProduct(normal_form[0], normal_form[1], equation[static_cast<size_t>(N())]);
      CoordinateToVectorForm(equation, block);
      // Puts the user's point back in place of the one the conversion chose. It fits the equation,
      // since the constant was computed from it.
      block[0] = normal_form[0];
      break;
  }
}

}  // namespace

void SetFormLayout(ObjectForms& forms) {
  switch (forms.task) {
    case FormTask::LinesInPlane: Task.Layout = kLinesInPlaneLayout; break;
    case FormTask::LineAndPlane: Task.Layout = kLineAndPlaneLayout; break;
    case FormTask::TwoPlanes: Task.Layout = kTwoPlanesLayout; break;
  }
  forms.FormKind = Form::Vector;
}

// Leaves FormKind alone, so new input starts in the form used last. The vector form is in Task and
// has to be cleared by the caller.
void ClearObjectForms(ObjectForms& forms) {
  ClearVector4(forms.CoordForm1);
  ClearVector4(forms.CoordForm2);
  ClearBlock(forms.NormalForm1);
  ClearBlock(forms.NormalForm2);
}

bool SecondEquationEmpty(const ObjectForms& forms) {
  // Only the coefficients are tested, not the constant. The other forms do not count as empty,
  // since a zero second direction there means a point.
  return forms.FormKind == Form::Coordinate && exact::AllZero(forms.CoordForm2, Task.Dimension);
}

void LineCoordinateForm(const VectorBlock& line, Vector& equation) {
  const Vector& p = line[0];
  const Vector& u = line[1];
  exact::ExactNumber zero;
  exact::SetExactInteger(zero, 0);
  // (u2, -u1) is perpendicular to u, and the constant is that normal times p. p = (1, 3) and u =
  // (2, 4) give 4x - 2y = 1∙4 - 3∙2 = -2.
  equation[0] = u[1];
  equation[1] = Difference(zero, u[0]);
  equation[2] = Difference(Product(p[0], u[1]), Product(p[1], u[0]));
  // Both steps cover the constant as well; scaling the coefficients alone would shift the line.
  ClearDenominators(equation, 3);
  MakePrimitive(equation, 3);
}

void SyncForms(ObjectForms& forms) {
  SyncObject(forms, Task.FirstObject, forms.CoordForm1, forms.NormalForm1);
  if (AlternativeObjects(forms) == 2) SyncObject(forms, Task.SecondObject, forms.CoordForm2, forms.NormalForm2);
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
  }
  // The hints are padded to equal length, so a shorter one covers what a longer one left.
  forms::DrawFormKeyHint(kNextFormHints[static_cast<size_t>(forms.FormKind)]);
}

void ClearFormAreas(const ObjectForms& forms) {
  const uint8_t bottom = IsLines(forms) ? 11 : 12;
  screen::ClearRect(1, 6, 38, bottom);
  // The right half stays in the line-and-plane task, because the line's labels are drawn only
  // once, at the start of that task.
  if (AlternativeObjects(forms) == 2) screen::ClearRect(40, 6, 80, bottom);
}

void FormsAfterLoad(ObjectForms& forms) {
  ClearFormAreas(forms);
  // LoadTaskData fills the blocks in Task, which hold the vector form. Unless that form is made
  // current before SyncForms runs, the old equations would serve as the source and overwrite the
  // loaded data.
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
      // With 0 vectors for the first object only the line is shown; the plane appears as its
      // equation.
      if (line_and_plane) ShowVectors(Task.FirstObject, Task.SecondObject, 0, 2);
      break;
    case Form::Normal:
      ShowVectors(forms.NormalForm1, line_and_plane ? Task.SecondObject : forms.NormalForm2, 2, 2);
      break;
  }
}

screen::KeyCode EditObjectForms(ObjectForms& forms, bool& keep_values) {
  KeyCode key;
  do {
    DrawFormLabels(forms);
    key = RunFormEditor(forms, keep_values);
    // Leaves without SyncForms, so after Esc the forms may disagree; the task loops return at once
    // and do not read them.
    if (key == keys::Esc) return key;
    if (key == keys::F3 || key == 'L') {
      const bool loaded = files::LoadTaskData(Task.FirstObject, Task.SecondObject) == 0;
      keep_values = true;
      if (loaded) FormsAfterLoad(forms);
    }
    // Has to come before the switch below: it derives from the current form, and switching first
    // would make an outdated form the source.
    SyncForms(forms);
    if (key == 'F') {
      keep_values = true;
      ClearFormAreas(forms);
      forms.FormKind = NextForm(forms.FormKind);
    }
  } while (key != keys::Enter);
  ShowFormValues(forms);
  return key;
}

}  // namespace tasks
