// The mouse in the spatial view: a drag turns and tilts the picture in space
// or moves the origin in the plane, the wheel sizes it, a click on a word of
// the bottom bar selects it as its letter would. Every value a drag or the
// wheel reaches is a whole number of key steps from where it began, so the
// keys go on from there, and coming back gives exactly the starting picture.
#pragma once
#include <cstdint>
#include <optional>

#include "screen/keyboard.h"

namespace view {

// The next key for the view, handling what the mouse does while it waits;
// a click on a word of the bar comes back as the word's letter.
screen::KeyCode ReadViewKey(uint8_t type, int dimension);
// What the mouse did since the last call, all at once: the view follows it
// with one picture; a letter when a click on the bar stands for one.
std::optional<screen::KeyCode> FollowMouse(uint8_t type, int dimension);

// In interactive_view.cpp: one key step ("+", "-", F7, F4) on the word with
// `letter` (true when the picture changes), and selecting that word.
bool ApplyWordStep(screen::KeyCode letter, screen::KeyCode& key, int dimension);
void SelectWord(screen::KeyCode letter);

// Back to the state before the first opening (for tests).
void ResetViewPointer();

}  // namespace view
