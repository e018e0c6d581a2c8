// The spatial view as the user meets it: graphics mode with the scene's
// title, the picture and a menu bar on the bottom row; keys change the view
// until Esc returns to the text screen as it was.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "screen/keyboard.h"
#include "view/scene.h"

namespace view {

constexpr int kMaxMenuWords = 10;

// Words 1 to count at indices 0 to count - 1.
struct ViewMenuRecord {
  std::array<std::string_view, kMaxMenuWords> words{};
  std::array<uint8_t, kMaxMenuWords> columns{};
  int count = 0;
  int first_visible = 1;
  int last_visible = 1;
};

extern ViewMenuRecord ViewMenu;
// Every redraw built off screen and shown at once; kept between openings.
extern bool BlitzMode;

// True when the user saved the picture with S at least once.
bool ShowSpatialView(SceneCode code, const SceneVectors& vectors);
void ShowSceneTitle(uint8_t type);
void BuildViewMenu(int dimension);
void LayoutMenuBar(int first_visible);
void DrawMenuItem(int index, bool highlighted);
void SelectByLetter(screen::KeyCode letter);
// The help window; the key that closes it comes back in `key`.
void ShowViewHelp(screen::KeyCode& key);
void ShowWaitNote();
void RunInteractiveView(uint8_t type, int dimension, bool& saved);
// The selected word (1 to count).
int CurrentMenuWord();
// Back to the state before the first opening (for tests).
void ResetSpatialView();

}  // namespace view
