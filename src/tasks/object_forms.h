// Lines in the plane and planes in space entered in vector, coordinate,
// normal or points form, switched with "F"; lines in space in vector or
// points form. After every pass through the form editor the other forms
// follow the one just edited, so that the computations, which use the vector
// forms in Task, see what the user entered.
#pragma once
#include <cstdint>

#include "screen/keyboard.h"
#include "tasks/task_state.h"

namespace tasks {

// The form shown and edited now.
// Points: a line through A and B, a plane through A, B and C.
enum class Form : uint8_t { Vector = 0, Coordinate = 1, Normal = 2, Points = 3 };

// The task whose objects have the three forms.
enum class FormTask : uint8_t {
  LinesInPlane,  // two lines in the plane
  LineAndPlane,  // the plane of the line-and-plane task (its line has the vector and points forms)
  TwoPlanes,
  LinesInSpace,  // two lines in space: vector and points forms only
};

// The forms a task keeps beside the vector forms of Task.FirstObject and
// Task.SecondObject. A normal form is a block of point (vector 1) and normal
// (vector 2); a coordinate form holds a, b (, c) and the constant.
struct ObjectForms {
  FormTask task = FormTask::LinesInPlane;
  Form FormKind = Form::Vector;
  Vector CoordForm1{};
  Vector CoordForm2{};
  VectorBlock NormalForm1{};
  VectorBlock NormalForm2{};
  VectorBlock PointsForm1{};
  VectorBlock PointsForm2{};
};

// The task's form layout into Task.Layout, FormKind := vector form.
void SetFormLayout(ObjectForms& forms);
// Clears both coordinate, normal and points forms.
void ClearObjectForms(ObjectForms& forms);
// The form loop of a task: returns Enter (compute) or Esc (leave the task).
// `keep_values` says whether the fields start with the current values.
screen::KeyCode EditObjectForms(ObjectForms& forms, bool& keep_values);
// Brings the forms not being edited up to date from the form of FormKind.
void SyncForms(ObjectForms& forms);
// After a successful load: the loaded data is in vector form.
void FormsAfterLoad(ObjectForms& forms);
// For a second object that came out as a single point (no direction): the
// user entered no point but nothing at all, as a coordinate equation without
// any coefficient (0x + 0y = c) or as points that coincide.
bool SecondObjectUndefined(const ObjectForms& forms);
// The coordinate equation a x + b y = c of a line in the plane (P, u).
void LineCoordinateForm(const VectorBlock& line, Vector& equation);

// The labels of the current form and the "<F>" hint; the cleared form areas.
void DrawFormLabels(const ObjectForms& forms);
void ClearFormAreas(const ObjectForms& forms);
// The values of the current form, as the computation reads them.
void ShowFormValues(ObjectForms& forms);

}  // namespace tasks
