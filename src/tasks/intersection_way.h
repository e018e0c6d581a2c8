// What the ways of the three intersection tasks (two lines, line and plane,
// two planes) share: exact vector steps, coordinate equations and how the
// task got them from the form that was entered, the distance of a point
// from a line in the plane or a plane in Hesse normal form with the foot of
// the perpendicular, the angle with its formula, and the check that the
// way's case is the result's.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tasks/intersection_common.h"
#include "tasks/object_forms.h"
#include "tasks/way.h"
#include "tasks/way_text.h"

namespace tasks {

// ---- Vectors, components 1 to n, exact ----

Vector WayAdd(const Vector& a, const Vector& b, int n);
Vector WaySubtract(const Vector& a, const Vector& b, int n);
Vector WayScaled(const ExactNumber& k, const Vector& a, int n);
bool WayZero(const Vector& a, int n);
bool WaySame(const Vector& a, const Vector& b, int n);
// k with b = k∙a; none when b is no multiple of a or a is zero.
std::optional<ExactNumber> MultipleOf(const Vector& a, const Vector& b, int n);
// "√(1² + (-2)² + 2²)".
std::string SquaresText(const Vector& a, int n);
// |a| with its way: "√(1² + (-2)² + 2²) = 3".
std::string LengthText(const Vector& a, int n);

// ---- Coordinate equations (a, b (, c) and the constant) ----

// "x", "y", "z" for the first n unknowns.
std::vector<std::string> CoordinateNames(int n);
// "2∙x - y + 3∙z" without zero terms; "0∙x + 0∙y" when all are zero.
std::string LeftSideText(const Vector& equation, int n);
// "2∙x - y + 3∙z = 5".
std::string EquationText(const Vector& equation, int n);
// The left side with the point put in: "2∙3 + (-1)∙(1/2)" (zero terms left out).
std::string PutInText(const Vector& equation, const Vector& point, int n);
// The equation's coefficients as the normal vector (components 1 to n).
Vector NormalOf(const Vector& equation, int n);

// The object as it was entered: "x = (1 │ 2) + s∙(3 │ 4)", parameters named
// by `parameters` ("s", or "r" and "s").
std::string VectorFormText(const VectorBlock& object, int n, std::string_view parameters);
// An object's name in the way, the names of its parameters as the form
// shows them, and the name of a line's direction.
struct WayObject {
  std::string_view name;        // "g", "E1"
  std::string_view parameters;  // "s", "rs"
  std::string_view direction;   // "u" (lines only)
};
// How the task came to the object's coordinate equation from the form it
// was entered in (vector form: normal from the directions, for a plane by
// the cross product; normal form: multiplied out; coordinate form: as it
// stands).
void AddCoordinateEquation(Way& way, const WayObject& object, Form form, const VectorBlock& vector_form,
                           const VectorBlock& normal_form, const VectorBlock& points, const Vector& equation, int n);
// How the vector form follows from the points the object was entered by:
// P = A and the directions B - A (and C - A); `count` points.
void AddPointsForm(Way& way, std::string_view name, const VectorBlock& points, int count, int n);
// Why an object entered by its points is no line (two equal points) or no
// plane (three points on one line).
std::string NoObjectFromPointsReason(std::string_view object, const VectorBlock& points, int count, int n);

// ---- Point and line in the plane, or point and plane ----

// The distance of q from the flat equation (n∙x = e) in Hesse normal form;
// returns the squared distance.
ExactNumber AddHesseDistance(Way& way, std::string_view flat, const Vector& equation, const Vector& q, int n);
// The foot of the perpendicular from q onto the flat: the perpendicular
// line through q along the normal put into the equation.
Vector AddFootOfPerpendicular(Way& way, std::string_view flat, const Vector& equation, const Vector& q, int n);
// The distance of q from the flat in Hesse normal form, the foot of the
// perpendicular, and both as the result part.
void AddPointAndFlat(Way& way, std::string_view flat, const Vector& equation, const Vector& q, int n);
// "√14/2 ≈ 1.871", "3", "1/3 ≈ 0.333" of a squared distance.
std::string DistanceText(const ExactNumber& squared);

// ---- Angles ----

enum class AngleFunction : uint8_t { Cosine, Sine };
// "cos α = |u∙v| / (|u|∙|v|)" (or sin α) with the numbers put in, down to
// the angle in degrees; returns the angle.
double AddAngle(Way& way, AngleFunction function, std::string_view a_name, std::string_view b_name, const Vector& a,
                const Vector& b, int n);
// "90.000°" as the result writes an angle.
std::string DegreesText(double degrees);
// "  Schnittwinkel α ≈ 56.789°" ("=" for a right angle) of the result part.
std::string AngleResultLine(std::string_view label, double degrees);

// ---- Points of the result ----

// "S(1 │ 2 │ 3)" as exact numbers and, where the result screen shows them
// otherwise (decimals, or a fraction too long for it), " = (…)" as shown.
std::string ResultPointText(std::string_view name, const Vector& point, int n);

// ---- Cases ----

// The system set up from the inputs, its elimination under its heading,
// and the heading of the case decision that follows.
Elimination AddSystemAndElimination(Way& way, const WaySystem& system);
// The rows of an eliminated system that read 0 = c with c not zero.
std::vector<size_t> ContradictionRows(const Elimination& elimination);
// "Zeile III ist ein Widerspruch (0 = 5)" of the first such row.
std::string ContradictionText(const Elimination& elimination);
// The way found another case than the result (it never should): says so
// and that the way stops here. Returns true when the cases differ.
bool CaseDiffers(Way& way, IntersectionCase way_case, IntersectionCase result_case);
// The numbers the way starts from are not all exact: says what is known.
bool InputsInexact(Way& way, const std::vector<const Vector*>& vectors, int n);

}  // namespace tasks
