// Lines in the plane and planes in space entered in vector, coordinate or
// normal form, switched with "F". After every pass through the form editor
// the other two forms follow the one just edited, so that the computations,
// which use the vector forms in Task, see what the user entered.
#pragma once
#include <cstdint>

#include "screen/keyboard.h"
#include "tasks/task_state.h"

namespace tasks {

// The form shown and edited now.
enum class Form : uint8_t { Vector = 0, Coordinate = 1, Normal = 2 };

// The task whose objects have the three forms.
enum class FormTask : uint8_t {
  LinesInPlane,  // two lines in the plane
  LineAndPlane,  // the plane of the line-and-plane task (its line has only the vector form)
  TwoPlanes,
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
};

// The task's form layout into Task.Layout, FormKind := vector form.
void SetFormLayout(ObjectForms& forms);
// Clears both coordinate forms and both normal forms.
void ClearObjectForms(ObjectForms& forms);
// The form loop of a task: returns Enter (compute) or Esc (leave the task).
// `keep_values` says whether the fields start with the current values.
screen::KeyCode EditObjectForms(ObjectForms& forms, bool& keep_values);
// Brings the forms not being edited up to date from the form of FormKind.
void SyncForms(ObjectForms& forms);
// After a successful load: the loaded data is in vector form.
void FormsAfterLoad(ObjectForms& forms);
// The second object was entered as a coordinate equation without any
// coefficient (0x + 0y = c): no line or plane at all.
bool SecondEquationEmpty(const ObjectForms& forms);
// The coordinate equation a x + b y = c of a line in the plane (P, u).
void LineCoordinateForm(const VectorBlock& line, Vector& equation);

// The labels of the current form and the "<F>" hint; the cleared form areas.
void DrawFormLabels(const ObjectForms& forms);
void ClearFormAreas(const ObjectForms& forms);
// The values of the current form, as the computation reads them.
void ShowFormValues(ObjectForms& forms);

}  // namespace tasks
