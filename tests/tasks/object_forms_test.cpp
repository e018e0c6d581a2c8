/*
 * Converts lines and planes between coordinate, normal, points and vector form and checks the
 * results as exact rationals. A test starts a task of dimension 2 or 3, fills the form named by
 * FormKind, calls SyncForms and reads the other forms back. The vector form lives in the global
 * tasks::Task, the others in an ObjectForms value, so StartTask comes before either is filled.
 * Further tests cover a direct conversion of a line to its equation, the rule for an undefined
 * second object, and the screen areas cleared after a load.
 */
#include "tasks/object_forms.h"

#include <gtest/gtest.h>

#include "screen/text_screen.h"
#include "tasks/geometry_fixture.h"

namespace {

using namespace geometry_test;
using linalg_test::FromExact;
using tasks::Form;
using tasks::FormTask;
using tasks::Task;

class ObjectFormsTest : public TaskTest {
 protected:
  // Sets only the task and the form taken as edited; each test fills the areas it needs
  // afterwards.
  tasks::ObjectForms FormsOf(FormTask task, Form kind) {
    tasks::ObjectForms forms;
    forms.task = task;
    forms.FormKind = kind;
    return forms;
  }
};

// An equation a∙x + b∙y = c is compared as the text "a b c", so the test fixes its scaling and
// sign as well as the line it describes.
TEST_F(ObjectFormsTest, LineCoordinateForm) {
  struct Case {
    R3 p, u;
    const char* equation;
  };
  // For P = (1, 1), u = (2, 4) the normal (4, -2) gives 4x - 2y = 2, expected in lowest terms as 2
  // -1 1. The fractions must clear to integers: normal (-1/4, -1/2) with right side -7/24, times
  // -24, is 6 12 7. A zero direction gives an all-zero equation.
  const Case cases[] = {
      {Make(1, 1), Make(2, 4), "2 -1 1"},
      {Make(0, 5), Make(0, 3), "1 0 0"},
      {Make(4, 0), Make(0, -1), "1 0 4"},
      {{Rational{1, 2}, Rational{1, 3}, Int(0)}, {Rational{1, 2}, Rational{-1, 4}, Int(0)}, "6 12 7"},
      {Make(2, 3), Make(0, 0), "0 0 0"},
  };
  for (const Case& c : cases) {
    StartTask(2);
    exact::VectorBlock line{};
    line[0] = ToVector(c.p);
    line[1] = ToVector(c.u);
    exact::Vector equation{};
    tasks::LineCoordinateForm(line, equation);
    EXPECT_EQ(Components(equation, 3), c.equation) << Show(c.p) << Show(c.u);
  }
}

// Unlike an equation derived from a vector form, this one is not reduced: normal (0, 0, 2) through
// (0, 0, 1) must give 0 0 2 2, not 0 0 1 1.
TEST_F(ObjectFormsTest, ANormalFormGivesItsEquationAsItStandsAndKeepsItsPoint) {
  StartTask(3);
  tasks::ObjectForms forms = FormsOf(FormTask::TwoPlanes, Form::Normal);
  forms.NormalForm1[0] = ToVector(Make(0, 0, 1));
  forms.NormalForm1[1] = ToVector(Make(0, 0, 2));
  tasks::SyncForms(forms);
  EXPECT_EQ(Components(forms.CoordForm1, 4), "0 0 2 2");
  EXPECT_EQ(Components(Task.FirstObject[0], 3), "0 0 1");
  EXPECT_EQ(Components(Task.FirstObject[1], 3), "1 0 0");
  EXPECT_EQ(Components(Task.FirstObject[2], 3), "0 1 0");
  // The normal form stays as entered.
  EXPECT_EQ(Components(forms.NormalForm1[1], 3), "0 0 2");
}

TEST_F(ObjectFormsTest, AnAllZeroEquationGivesAnAllZeroVectorForm) {
  for (const FormTask task : {FormTask::LinesInPlane, FormTask::LineAndPlane, FormTask::TwoPlanes}) {
    const int n = task == FormTask::LinesInPlane ? 2 : 3;
    StartTask(n);
    tasks::ObjectForms forms = FormsOf(task, Form::Coordinate);
    // For the planes this reads 0 = 5, which no point satisfies. The right side must not leak into
    // the vector form.
    forms.CoordForm1 = ToVector(Make(0, 0, 0), Int(5));
    // A leftover direction, so that the zeros expected below can only come from SyncForms
    // overwriting it.
    Task.FirstObject[1] = ToVector(Make(1, 2, 3));
    tasks::SyncForms(forms);
    for (int j = 0; j < 3; ++j)
      EXPECT_EQ(Components(Task.FirstObject[static_cast<size_t>(j)], n), n == 2 ? "0 0" : "0 0 0");
  }
}

// Each form, synchronised, describes the same line or plane as the one edited.
TEST_F(ObjectFormsTest, RandomObjectsKeepTheirGeometryThroughEveryForm) {
  // The fixed seed repeats the same 600 objects on every run, and the trace shows point and normal
  // of a failing one.
  std::mt19937 rng(5);
  for (int k = 0; k < 600; ++k) {
    const FormTask task = k % 2 == 0 ? FormTask::LinesInPlane : FormTask::TwoPlanes;
    const bool lines = task == FormTask::LinesInPlane;
    const int n = lines ? 2 : 3;
    const R3 point = RandomVector(rng, 4, !lines);
    // A zero normal describes no line or plane, so it is drawn again below.
    R3 normal = RandomVector(rng, 3, !lines);
    while (IsZero(normal)) normal = RandomVector(rng, 3, !lines);
    SCOPED_TRACE(Show(point, n) + " normal " + Show(normal, n));
    StartTask(n);
    tasks::ObjectForms forms = FormsOf(task, Form::Normal);
    forms.NormalForm1[0] = ToVector(point);
    forms.NormalForm1[1] = ToVector(normal);
    tasks::SyncForms(forms);
    // From the normal form the coefficients must equal the normal itself; a mere multiple would
    // fail here.
    EXPECT_EQ(FromVector(forms.CoordForm1, n), normal);
    // The right side follows the n coefficients, at index 2 for a line and 3 for a plane, and
    // equals normal times point.
    EXPECT_EQ(FromExact(forms.CoordForm1[static_cast<size_t>(n)]), Dot(normal, point));
    // The vector form: the point itself, directions across the normal.
    auto expect_vector_form = [&] {
      // SyncForms may choose the directions freely, so only their properties are checked:
      // perpendicular to the normal, not zero for a line, and not parallel for a plane, which
      // would otherwise shrink to a line.
      EXPECT_EQ(FromVector(Task.FirstObject[0], n), point);
      const R3 r = FromVector(Task.FirstObject[1], n);
      EXPECT_TRUE(IsZero(Dot(r, normal)));
      if (lines) {
        EXPECT_FALSE(IsZero(r));
      } else {
        const R3 s = FromVector(Task.FirstObject[2], n);
        EXPECT_TRUE(IsZero(Dot(s, normal)));
        EXPECT_FALSE(IsZero(Cross(r, s)));
      }
    };
    expect_vector_form();
    // Vector form to coordinate and normal form: a multiple of the same equation.
    forms.FormKind = Form::Vector;
    tasks::SyncForms(forms);
    const R3 coefficients = FromVector(forms.CoordForm1, n);
    // The equation is now rebuilt from the directions, so its length and sign may differ from the
    // normal drawn. A zero cross product accepts any multiple; for lines z is 0 and only its last
    // component matters.
    EXPECT_TRUE(IsZero(Cross(coefficients, normal)));
    EXPECT_EQ(Dot(coefficients, point), FromExact(forms.CoordForm1[static_cast<size_t>(n)]));
    EXPECT_EQ(FromVector(forms.NormalForm1[0], n), point);
    EXPECT_EQ(FromVector(forms.NormalForm1[1], n), coefficients);
    // Coordinate form back to vector form: the point still lies on it and stays.
    forms.FormKind = Form::Coordinate;
    // The point entered satisfies the equation, so it must be kept and not replaced by another
    // point of the object.
    tasks::SyncForms(forms);
    expect_vector_form();
  }
}

// Points become the vector form P = A, u = B - A (, v = C - A), and the
// other forms follow it; a vector form gives the points back.
TEST_F(ObjectFormsTest, PointsBecomeTheVectorFormAndComeBackFromIt) {
  struct Case {
    FormTask task;
    int n;
    R3 a, b, c;     // the first object's points (c for a plane)
    const char* p;  // its vector form
    const char* u;
    const char* v;         // "" for a line
    const char* equation;  // its coordinate form, "" without one
  };
  // For the plane through the three unit points, u = (-1, 1, 0) and v = (-1, 0, 1) have the cross
  // product (1, 1, 1), and its product with A is 1, hence 1 1 1 1.
  const Case cases[] = {
      {FormTask::LinesInPlane, 2, Make(1, 1), Make(3, 5), {}, "1 1", "2 4", "", "2 -1 1"},
      {FormTask::LinesInSpace, 3, Make(1, 2, 3), Make(1, 2, 5), {}, "1 2 3", "0 0 2", "", ""},
      {FormTask::TwoPlanes, 3, Make(1, 0, 0), Make(0, 1, 0), Make(0, 0, 1), "1 0 0", "-1 1 0", "-1 0 1", "1 1 1 1"},
      {FormTask::LineAndPlane, 3, Make(0, 0, 2), Make(1, 0, 2), Make(0, 1, 2), "0 0 2", "1 0 0", "0 1 0", "0 0 1 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p);
    StartTask(c.n);
    // Tells whether the first object is a plane; in the line-and-plane task it is, and the line
    // comes second.
    const bool plane = *c.v != '\0';
    tasks::ObjectForms forms = FormsOf(c.task, Form::Points);
    forms.PointsForm1[0] = ToVector(c.a);
    forms.PointsForm1[1] = ToVector(c.b);
    forms.PointsForm1[2] = ToVector(c.c);
    // The second object: a line through (1, 1, 1) and (2, 2, 2), or a plane with a third point.
    forms.PointsForm2[0] = ToVector(Make(1, 1, 1));
    forms.PointsForm2[1] = ToVector(Make(2, 2, 2));
    forms.PointsForm2[2] = ToVector(Make(1, 2, 3));
    tasks::SyncForms(forms);
    EXPECT_EQ(Components(Task.FirstObject[0], c.n), c.p);
    EXPECT_EQ(Components(Task.FirstObject[1], c.n), c.u);
    if (plane) {
      EXPECT_EQ(Components(Task.FirstObject[2], c.n), c.v);
    }
    if (*c.equation != '\0') {
      EXPECT_EQ(Components(forms.CoordForm1, c.n + 1), c.equation);
    }
    // B - A = (2, 2, 2) - (1, 1, 1), cut to the task's dimension.
    EXPECT_EQ(Components(Task.SecondObject[1], c.n), c.n == 2 ? "1 1" : "1 1 1");
    if (c.task == FormTask::TwoPlanes) {
      EXPECT_EQ(Components(Task.SecondObject[2], 3), "0 1 2");
    }
    // Edited in vector form, the points follow: A = P, B = P + u.
    forms.FormKind = Form::Vector;
    // In the plane the third component stays 0, as for every two-dimensional vector here.
    Task.FirstObject[1] = ToVector(Make(5, 5, c.n == 2 ? 0 : 5));
    Task.SecondObject[0] = ToVector(Make(0, 0, 0));
    tasks::SyncForms(forms);
    EXPECT_EQ(FromVector(forms.PointsForm1[0], c.n), FromVector(Task.FirstObject[0], c.n));
    EXPECT_EQ(FromVector(forms.PointsForm1[1], c.n),
              FromVector(Task.FirstObject[0], c.n) + Make(5, 5, c.n == 2 ? 0 : 5));
    if (plane) {
      // A and v were not edited, so C = A + v must still be the point entered.
      EXPECT_EQ(FromVector(forms.PointsForm1[2], c.n), c.c);
    }
    // The second line or plane now starts at the origin with u unchanged, so B equals u.
    EXPECT_EQ(Components(forms.PointsForm2[1], c.n), c.n == 2 ? "1 1" : "1 1 1");
  }
}

// A second object with coinciding points is no object at all; the same
// object given in vector form is a point.
TEST_F(ObjectFormsTest, ASecondObjectIsUndefinedByItsEquationOrItsPointsOnly) {
  struct Case {
    FormTask task;
    Form form;
    bool empty_equation;
    bool undefined;
  };
  // The Points rows have a usable equation and are still undefined, and the Vector and Normal rows
  // have an empty one and are still defined: only the form being edited decides.
  const Case cases[] = {
      {FormTask::LinesInPlane, Form::Points, false, true},
      {FormTask::LinesInSpace, Form::Points, false, true},
      {FormTask::TwoPlanes, Form::Points, false, true},
      {FormTask::LineAndPlane, Form::Points, false, true},
      {FormTask::LinesInPlane, Form::Coordinate, true, true},
      {FormTask::TwoPlanes, Form::Coordinate, true, true},
      {FormTask::LinesInPlane, Form::Coordinate, false, false},
      // The line of the line-and-plane task stays in vector form there.
      {FormTask::LineAndPlane, Form::Coordinate, true, false},
      {FormTask::LinesInPlane, Form::Vector, true, false},
      {FormTask::LinesInSpace, Form::Vector, true, false},
      {FormTask::TwoPlanes, Form::Normal, true, false},
  };
  for (const Case& c : cases) {
    StartTask(c.task == FormTask::LinesInPlane ? 2 : 3);
    tasks::ObjectForms forms = FormsOf(c.task, c.form);
    // PointsForm2 is never filled here. In a two-dimensional task the first three numbers count,
    // giving x = 0; in space the equation is x = 2.
    if (!c.empty_equation) forms.CoordForm2 = ToVector(Make(1, 0, 0), Int(2));
    EXPECT_EQ(tasks::SecondObjectUndefined(forms), c.undefined)
        << static_cast<int>(c.task) << " form " << static_cast<int>(c.form);
  }
}

TEST_F(ObjectFormsTest, ALoadClearsTheFormAreasAndReturnsToTheVectorForm) {
  struct Case {
    FormTask task;
    int dimension;
    int bottom_row;
    bool right_half;
  };
  const Case cases[] = {
      {FormTask::LinesInPlane, 2, 11, true},
      {FormTask::LineAndPlane, 3, 12, false},
      {FormTask::TwoPlanes, 3, 12, true},
  };
  for (const Case& c : cases) {
    StartTask(c.dimension);
    // Filling more rows than the areas cover shows both that the areas are cleared and that
    // nothing around them is.
    for (uint8_t row = 4; row <= 14; ++row) screen::WriteAt(1, row, std::string(80, 'X'));
    tasks::ObjectForms forms = FormsOf(c.task, Form::Normal);
    tasks::FormsAfterLoad(forms);
    EXPECT_EQ(forms.FormKind, Form::Vector);
    for (int row = 4; row <= 14; ++row) {
      // Columns 1 to 38 are cleared from row 6 down to bottom_row, column 39 must survive, and
      // columns 40 to 80 are cleared only where right_half is set. For lines in the plane, row 12
      // must therefore keep its X.
      const bool area = row >= 6 && row <= c.bottom_row;
      EXPECT_EQ(Text(1, row, 38), std::string(38, area ? ' ' : 'X')) << "row " << row;
      EXPECT_EQ(Text(39, row, 1), "X") << "row " << row;
      EXPECT_EQ(Text(40, row, 41), std::string(41, area && c.right_half ? ' ' : 'X')) << "row " << row;
    }
  }
}

}  // namespace
