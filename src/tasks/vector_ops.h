// The small vector operations the geometry tasks are built on, and the screen
// output of vectors, points and coordinate forms. Operations use components
// 1 to n (n = the task's dimension) unless a count is given.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "exact/exact_number.h"
#include "tasks/task_state.h"

namespace tasks {

void ClearVector3(Vector& vector);
void ClearVector4(Vector& vector);
void ClearBlock(VectorBlock& block);
void SubtractVectors(const Vector& a, const Vector& b, Vector& out);
void DotProduct(const Vector& a, const Vector& b, exact::ExactNumber& out);
double VectorLength(const Vector& a);
bool IsZeroVector(const Vector& a, int count);
void ClearDenominators(Vector& vector, int count);
void MakePrimitive(Vector& vector, int count);
// The coordinate equation (a, b, c, d) of the plane through P = block[0]
// spanned by r = block[1] and s = block[2].
void PlaneNormalForm(const VectorBlock& block, Vector& out);
// A position vector and n - 1 directions of the line or plane with the equation.
void CoordinateToVectorForm(const Vector& equation, VectorBlock& out);
bool AreIndependent(const VectorBlock& block, int count);
// The foot of the perpendicular from point_block[0] onto the object goes into
// `normal`; "d =" and the distance are written at the cursor.
void FootAndDistance(const VectorBlock& object, const VectorBlock& point_block, Vector& normal);

// How the coordinates of a point are written: as the number display says
// (fractions where they fit in 32 bits), as 3-place decimals, compact
// (decimals of at most 9 characters, else with an exponent and 5 digits), or
// tight (compact, the separators without their blanks).
enum class PointStyle : uint8_t { AsDisplayed, Decimals, Compact, Tight };
// The coordinates separated by " │ " and closed by " )" ("│" and ")" when tight).
std::string PointText(const Vector& vector, PointStyle style);
// The point's text in the first style that takes at most `room` characters
// (the tight one when none does; it takes at most 37).
std::string FittingPointText(const Vector& vector, int room);
// Writes the point at column, row in the first style that fits on the row,
// then clears the rest of the row.
void WritePoint(Vector& vector, uint8_t column, uint8_t row);
void WriteNumberField(exact::ExactNumber& number, uint8_t column, uint8_t row, int width);
// The field width that holds the longest of the vector's number texts, at least `width`.
int WidenedFieldWidth(Vector& vector, int width);
// Writes the vector as a column of numbers; `column` comes back after it.
// With brackets the field grows to the longest text unless `widen` is off
// (then longer texts are cut and end in "→").
void ShowVectorColumn(Vector& vector, uint8_t& column, uint8_t row, int width, bool with_brackets, bool widen = true);
void ShowVectors(VectorBlock& block1, VectorBlock& block2, int count1, int count2);
void ShowCoordinateForms(Vector& equation1, Vector& equation2, bool both);

// What a task hands to the spatial view.
using SceneVectors = std::array<Vector, 6>;
struct SceneRequest {
  uint8_t scene_code = 0;
  SceneVectors vectors{};
};
// Shows the spatial picture of the scene, then saves the task's data when a
// picture was saved there.
void ShowSceneAndSave(const SceneVectors& vectors, uint8_t scene_code);
// The last scene handed over (for tests).
const SceneRequest& LastSceneRequest();
void ResetLastSceneRequest();

}  // namespace tasks
