/*
 * Serves key reads and polls from a queue that is refilled from the host only when it is empty, so
 * a key found by a poll stays for the next read. The shift state is that of the key last read or
 * reported waiting, not of the live keyboard.
 */
#include "platform/machine/bios_keyboard.h"

#include <deque>

#include "platform/host.h"
#include "platform/machine/mouse.h"
#include "platform/machine/timer.h"

namespace platform {
namespace {

std::deque<KeyStroke> buffer;  // keys taken from the host but not yet read
uint8_t shift_flags = 0;

void NoteShift(const KeyStroke& key) { shift_flags = key.shift ? kShiftFlagLeft : 0; }

}  // namespace

BiosKey BiosReadKey() {
  if (buffer.empty()) {
    PresentIfChanged();
    buffer.push_back(CurrentHost().WaitKey());
    // The program waited for a key alone: clicks meanwhile meant nothing.
    MouseDiscardEvents();
  }
  const KeyStroke key = buffer.front();
  buffer.pop_front();
  NoteShift(key);
  return BiosKey{key.character, key.scan};
}

bool BiosKeyWaiting() {
  if (buffer.empty()) {
    PresentIfChanged();
    if (auto key = CurrentHost().PollKey()) buffer.push_back(*key);
  }
  if (buffer.empty()) return false;
  NoteShift(buffer.front());
  return true;
}

bool KeyArrived() {
  if (buffer.empty()) {
    // The shift flags stay as they were until BiosKeyWaiting or BiosReadKey meets this key.
    if (auto key = CurrentHost().PollKey()) buffer.push_back(*key);
  }
  return !buffer.empty();
}

uint8_t BiosShiftFlags() { return shift_flags; }

bool WaitKeyOrMouse() {
  if (buffer.empty() && !MouseEventWaiting()) {
    PresentIfChanged();
    if (auto key = CurrentHost().WaitKeyOrMouse()) buffer.push_back(*key);
  }
  // With no key queued, the mouse ended the wait.
  return !buffer.empty();
}

void ResetKeyboard() {
  buffer.clear();
  shift_flags = 0;
}

}  // namespace platform
