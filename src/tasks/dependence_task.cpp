#include "tasks/dependence_task.h"

#include <array>
#include <string>

#include "files/data_files.h"
#include "forms/form_editor.h"
#include "platform/cp437.h"
#include "platform/one_based.h"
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

using screen::KeyCode;
namespace keys = screen::keys;

constexpr uint8_t kDependenceScene = 10;
// Shared by the verdict and the picture messages, so a message is written over the verdict.
constexpr uint8_t kResultRow = 20;

struct DependenceState {
  int count = 2;
  // When true, the next pass neither empties the vectors nor asks for their count.
  bool keep_values = false;
  KeyCode task_key = 0;
};

// In space: "Wie viele Vektoren ?"; false when the user leaves with Esc.
bool AskCount(int& count) {
  screen::WriteAt(28, 5, "Wie viele Vektoren ?   "_cp437);
  for (;;) {
    screen::MoveCursor(49, 5);
    const KeyCode key = screen::GetKey(true);
    if (key == keys::Esc) return false;
    if (key == '2' || key == '3') {
      const char digit = static_cast<char>(key);
      screen::WriteAt(49, 5, std::string_view(&digit, 1));
      // Digit codes are consecutive, so '3' - '0' gives 3.
      count = key - '0';
      return true;
    }
    screen::Beep(screen::kKeyBeepHz);
  }
}

void DrawLayout(int count) {
  FormLayout& layout = Task.Layout;
  // Two vectors are spread wider than three; the unused entries become 0.
  layout.VectorColumn1 = count == 2 ? std::array<uint8_t, 10>{27, 47} : std::array<uint8_t, 10>{21, 37, 55};
  layout.VectorTopRow = 11;
  for (int j = 1; j <= count; ++j) {
    screen::WriteAt(Nth(layout.VectorColumn1, j), 9, std::to_string(j) + ". Vektor");
  }
  screen::WriteAt(1, 25, "<K> Korrigieren                           <L> Laden"_cp437);
}

// The form, until it ends on a key other than loading.
KeyCode RunForm(DependenceState& state) {
  const screen::CharSet form_exit{keys::Enter, keys::Esc, keys::F3, 'L', 'K'};
  int component = 1;
  for (;;) {
    const KeyCode key = forms::EditVectorForm(Task.FirstObject, state.count, component, state.keep_values, form_exit);
    if (key != keys::F3 && key != 'L') return key;
    files::LoadTaskData(Task.FirstObject, Task.SecondObject);
    state.keep_values = true;
  }
}

void WriteVerdict(int count) {
  screen::WriteAt(2, kResultRow, "Die Vektoren sind linear "_cp437);
  // Completes the word to "unabhängig" when the test finds the vectors independent.
  if (AreIndependent(Task.FirstObject, count)) screen::WriteText("un");
  screen::WriteText("abhängig"_cp437);
}

// A message instead of a picture; the key read after it is the menu's answer.
KeyCode ShowPictureMessage(std::string_view message) {
  screen::WriteAt(2, kResultRow, message);
  return screen::UpCase(screen::GetKey(false));
}

// Why the picture cannot be drawn, by the vector that is zero, in the order
// they are tested.
constexpr std::array kZeroVectorMessages = {
    "der erste Vektor ist Nullvektor (Leertaste drücken)"_cp437,
    "der zweite Vektor ist Nullvektor (Leertaste drücken)"_cp437,
    "der dritte Vektor ist Nullvektor (Leertaste drücken)"_cp437,
};

// "Grafische  Darstellung": the plane of the first two vectors and the third
// one. It needs three vectors other than zero, the first two not collinear.
KeyCode ShowDependencePicture() {
  VectorBlock& first = Task.FirstObject;
  for (size_t i : {size_t{2}, size_t{0}, size_t{1}}) {
    if (IsZeroVector(first[i], 3)) return ShowPictureMessage(kZeroVectorMessages[i]);
  }
  VectorBlock plane{};
  plane[1] = first[0];
  plane[2] = first[1];
  Vector normal{};
  PlaneNormalForm(plane, normal);
  if (IsZeroVector(normal, 4)) {
    return ShowPictureMessage("der erste und der zweite Vektor sind kollinear (Leertaste drücken)"_cp437);
  }
  ShowSceneAndSave({first[2], first[0], first[1], normal, first[0], first[0]}, kDependenceScene);
  return 'G';
}

void RunResults(DependenceState& state) {
  SetWayRequest({.kind = WayTask::Dependence, .task = Task, .count = state.count});
  ResultMenuChoice choice = RunResultMenu(false, state.count == 3);
  state.keep_values = choice.keep_values;
  state.task_key = choice.task_key;
  while (state.task_key == 'G') {
    state.task_key = ShowDependencePicture();
    if (state.task_key == 'G') {
      choice = RunResultMenu(false, state.count == 3);
      state.keep_values = choice.keep_values;
      state.task_key = choice.task_key;
    } else if (state.task_key != keys::Esc) {
      // Back to the form with the values; its help line replaces the menu.
      state.keep_values = true;
      forms::DrawEditHelpLine();
    }
  }
}

}  // namespace

void RunDependenceTask() {
  ClearVector3(Task.ResultA);
  ClearVector3(Task.ResultB);
  ClearBlock(Task.SecondObject);
  DependenceState state;
  const bool in_space = Task.Dimension == 3;
  do {
    screen::ClearRect(1, 25, 80, 25);
    if (!state.keep_values) ClearBlock(Task.FirstObject);
    if (!in_space) {
      state.count = 2;
    } else if (!state.keep_values && !AskCount(state.count)) {
      return;
    }
    DrawLayout(state.count);
    state.task_key = RunForm(state);
    if (state.task_key == keys::Esc) return;
    ShowVectors(Task.FirstObject, Task.SecondObject, state.count, 0);
    if (state.task_key == 'K') {
      screen::ClearRect(1, 9, 80, 20);
      state.keep_values = false;
      // Jumps to the loop condition, which holds because the key is K, and the next pass starts
      // with empty vectors.
      continue;
    }
    WriteVerdict(state.count);
    RunResults(state);
    if (state.keep_values) {
      // The vectors stay on the screen for further editing, so only the verdict goes; otherwise
      // the whole form area is wiped.
      screen::ClearRect(1, kResultRow, 80, kResultRow);
    } else {
      screen::ClearRect(1, 9, 80, 20);
    }
  } while (state.task_key != keys::Esc);
}

}  // namespace tasks
