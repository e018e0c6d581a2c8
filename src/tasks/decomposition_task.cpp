/*
 * Runs the task that writes a vector as a combination of n basis vectors. Task.FirstObject holds
 * the basis in its first n places and the vector to decompose right after them, at index n.
 * RunForm lets only an independent basis through, Solve leaves the coefficients in column 1 of the
 * shared matrix, and ShowDecomposition reads them from there, so it must run after Solve. The task
 * repeats form, solution and result menu until Esc.
 */
#include "tasks/decomposition_task.h"

#include <algorithm>
#include <string>

#include "exact/number_text.h"
#include "files/data_files.h"
#include "forms/form_editor.h"
#include "linalg/matrix.h"
#include "platform/cp437.h"
#include "platform/one_based.h"
#include "screen/colours.h"
#include "screen/keyboard.h"
#include "screen/menus.h"
#include "screen/text_screen.h"
#include "tasks/result_menu.h"
#include "tasks/task_state.h"
#include "tasks/vector_ops.h"
#include "tasks/way.h"

using platform::Nth;

namespace tasks {
namespace {

using exact::ExactNumber;
using screen::KeyCode;
namespace keys = screen::keys;

constexpr uint8_t kDecompositionRow = 16;
constexpr uint8_t kDivider = 58;
constexpr char kTimesDot = static_cast<char>(249);

void DrawLayout(int n) {
  // The lower line moves with the dimension: row 10 for n = 2, row 12 for n = 3.
  const auto bottom = static_cast<uint8_t>(2 * n + 6);
  screen::PushAttribute(screen::Colour(screen::TextRole::FrameColour));
  for (int column = 1; column <= 80; ++column) {
    screen::PutCell(static_cast<uint8_t>(column), 3, platform::kDoubleHorizontal);
    screen::PutCell(static_cast<uint8_t>(column), bottom, platform::kDoubleHorizontal);
  }
  screen::PutCell(kDivider, 3, platform::kDoubleTeeDown);
  for (int row = 4; row < bottom; ++row)
    screen::PutCell(kDivider, static_cast<uint8_t>(row), platform::kDoubleVertical);
  screen::PutCell(kDivider, bottom, platform::kDoubleTeeUp);
  screen::PopColour();
  screen::WriteAt(2, 4, "Basisvektoren"_cp437);
  screen::WriteAt(60, 4, "Zu zerlegender Vektor"_cp437);
  FormLayout& layout = Task.Layout;
  // The basis columns start at 2, 22 and 42, left of the divider at 58. The vector to decompose
  // takes the next slot, index n, at column 65.
  for (int j = 1; j <= n; ++j) Nth(layout.VectorColumn1, j) = static_cast<uint8_t>(20 * j - 18);
  layout.VectorColumn1[static_cast<size_t>(n)] = 65;
  layout.VectorTopRow = 6;
}

// The form until it ends with Enter on an independent basis, or with Esc.
KeyCode RunForm(int n, bool& keep_values) {
  const screen::CharSet form_exit{keys::Enter, keys::Esc, keys::F3, 'L'};
  int component = 1;
  for (;;) {
    const KeyCode key = forms::EditVectorForm(Task.FirstObject, n + 1, component, keep_values, form_exit);
    if (key == keys::F3 || key == 'L') {
      if (files::LoadTaskData(Task.FirstObject, Task.SecondObject) != files::kLoadCancelled) {
        // A loaded file brings the vector to decompose in SecondObject, but the form edits it
        // behind the basis. Without this copy the form would show the loaded basis with a vector
        // that does not belong to it.
        Task.FirstObject[static_cast<size_t>(n)] = Task.SecondObject[0];
      }
      keep_values = true;
      continue;
    }
    if (key != keys::Enter) return key;
    // A dependent basis has no unique coefficients, so the form opens again with its values kept
    // for correction. The message stays in the row until an independent basis clears it, which
    // frees the row for the result.
    if (AreIndependent(Task.FirstObject, n)) {
      screen::ClearRect(1, kDecompositionRow, 80, kDecompositionRow);
      return key;
    }
    screen::WriteAt(1, kDecompositionRow, "Die Basisvektoren sind linear abhängig"_cp437);
    keep_values = true;
  }
}

void Solve(int n) {
  linalg::MatrixRecord& matrix = linalg::SharedMatrix();
  linalg::InitMatrix(matrix);
  // Columns 1 to n are the basis and column n + 1 is the right side, so the unknowns of the system
  // are the coefficients.
  for (int j = 1; j <= n + 1; ++j) linalg::PutColumn(matrix, j, Nth(Task.FirstObject, j));
  linalg::SolveSystem(matrix);
  if (matrix.free_count != 0) screen::Beep(screen::kKeyBeepHz);
}

// How the decomposition is written. A decomposition too wide for the row
// takes compact coefficients, and then vectors in fields of 7 cells whose
// cut texts end in "→", as in the form above; a coefficient is never cut.
enum class DecompositionStyle : uint8_t { AsDisplayed, CompactCoefficients, CutVectors };

constexpr int kScreenColumns = 80;
constexpr int kFieldWidth = 7;

// A coefficient's text: after the first its sign stands apart, so a negative
// one reads "- 2" and never "+ -2".
std::string CoefficientText(int i, ExactNumber c, DecompositionStyle style) {
  std::string sign;
  if (i > 1) {
    // The sign of the value itself: a tiny positive coefficient is no zero.
    sign = c.approx > 0 ? "+ " : "- ";
    // The sign is already written, so only the amount follows: -3 as second coefficient gives "-
    // 3", while as first one it keeps its own minus.
    if (c.approx < 0) c = exact::Negated(c);
  }
  return sign + (style == DecompositionStyle::AsDisplayed ? exact::FormatNumber(c) : exact::CompactText(c));
}

// The cells a bracketed vector column takes.
int VectorWidth(Vector& vector, DecompositionStyle style) {
  // The 2 added cells are the brackets, so a cut vector takes 9 cells.
  return (style == DecompositionStyle::CutVectors ? kFieldWidth : WidenedFieldWidth(vector, kFieldWidth)) + 2;
}

int DecompositionWidth(int n, DecompositionStyle style) {
  // Must count the same cells that ShowDecomposition writes: 3 for " = " and 1 for the dot after
  // each coefficient. With n = 2, vectors of 9 cells and the coefficients "2" and "- 3" the sum is
  // 9 + 3 + (1 + 1 + 9) + (3 + 1 + 9) = 36.
  int width = VectorWidth(Task.FirstObject[static_cast<size_t>(n)], style) + 3;
  for (int i = 1; i <= n; ++i) {
    width += static_cast<int>(CoefficientText(i, linalg::Element(linalg::SharedMatrix(), i, 1), style).size()) + 1;
    width += VectorWidth(Nth(Task.FirstObject, i), style);
  }
  return width;
}

DecompositionStyle FittingStyle(int n) {
  // The fullest style that fits in 80 cells wins. Cut vectors are the last resort and are taken
  // without measuring.
  for (const DecompositionStyle style : {DecompositionStyle::AsDisplayed, DecompositionStyle::CompactCoefficients}) {
    if (DecompositionWidth(n, style) <= kScreenColumns) return style;
  }
  return DecompositionStyle::CutVectors;
}

// The column comes back moved past the vector; ShowDecomposition writes the next part there.
void ShowVector(Vector& vector, uint8_t& column, uint8_t row, DecompositionStyle style) {
  ShowVectorColumn(vector, column, row, kFieldWidth, true, style != DecompositionStyle::CutVectors);
}

void WriteCoefficient(int i, uint8_t& column, uint8_t middle_row, DecompositionStyle style) {
  const std::string text = CoefficientText(i, linalg::Element(linalg::SharedMatrix(), i, 1), style);
  screen::PushAttribute(screen::Colour(screen::TextRole::InfoColour));
  screen::WriteAt(column, middle_row, text);
  screen::PopColour();
  // The dot follows at the cursor, after the colour is popped, so only the number stands in the
  // info colour.
  screen::WriteText(std::string_view(&kTimesDot, 1));
  column = static_cast<uint8_t>(column + text.size() + 1);
}

void ShowDecomposition(int n) {
  const uint8_t r = kDecompositionRow;
  // The row of the equals sign and the coefficients, level with the middle of the vectors: 18 for
  // n = 3.
  const auto m = static_cast<uint8_t>(r + n - 1);
  const DecompositionStyle style = FittingStyle(n);
  screen::WriteAt(2, static_cast<uint8_t>(r - 2), "Zerlegung"_cp437);
  uint8_t column = 1;
  ShowVector(Task.FirstObject[static_cast<size_t>(n)], column, r, style);
  screen::WriteAt(column, m, " = ");
  column = static_cast<uint8_t>(column + 3);
  for (int i = 1; i <= n; ++i) {
    WriteCoefficient(i, column, m, style);
    ShowVector(Nth(Task.FirstObject, i), column, r, style);
  }
}

}  // namespace

void RunDecompositionTask() {
  const int n = Task.Dimension;
  ClearVector3(Task.ResultA);
  ClearVector3(Task.ResultB);
  bool keep_values = false;
  DrawLayout(n);
  KeyCode task_key = 0;
  do {
    if (!keep_values) ClearBlock(Task.FirstObject);
    ClearBlock(Task.SecondObject);
    task_key = RunForm(n, keep_values);
    if (task_key == keys::Esc) return;
    // The same place that RunForm takes the vector from after loading, so both directions agree.
    Task.SecondObject[0] = Task.FirstObject[static_cast<size_t>(n)];
    ShowVectors(Task.FirstObject, Task.SecondObject, n + 1, 0);
    Solve(n);
    // The request is set only now, when the form has accepted the values it describes.
    SetWayRequest({.kind = WayTask::Decomposition, .task = Task, .count = n});
    ResultMenuChoice choice;
    do {
      ShowDecomposition(n);
      choice = RunResultMenu(true, false);
      // 'Z' needs no new solution: the matrix still holds it, so clearing the rows and drawing
      // again is enough.
      if (choice.task_key == 'Z') screen::ClearRect(1, 14, 80, 21);
    } while (choice.task_key == 'Z');
    keep_values = choice.keep_values;
    task_key = choice.task_key;
    screen::ClearRect(1, 14, 80, 21);
  } while (task_key != keys::Esc);
}

}  // namespace tasks
