// The one interface between the emulated PC and whatever shows it: a host
// shows the display, feeds keys and the mouse, keeps time and sounds tones.
#pragma once
#include <cstdint>
#include <optional>

namespace platform {

struct KeyStroke {
  uint8_t character = 0;  // code page 437; 0 for an extended key
  uint8_t scan = 0;       // PC scan code
  bool shift = false;     // a shift key was held
};

class Host {
 public:
  virtual ~Host() = default;
  // Blocks until a key is pressed.
  virtual KeyStroke WaitKey() = 0;
  // A key if one is waiting; a poll that finds none costs a short slice of time.
  virtual std::optional<KeyStroke> PollKey() = 0;
  // Blocks until a key is pressed or the host has told the mouse
  // (platform/machine/mouse.h) something; nullopt for the mouse.
  virtual std::optional<KeyStroke> WaitKeyOrMouse() { return WaitKey(); }
  // Video memory changed and the program waits: show the display.
  virtual void Present() = 0;
  virtual void Delay(uint32_t delay_ms) = 0;
  virtual void ToneOn(uint32_t frequency_hz) = 0;
  virtual void ToneOff() = 0;
  // The program ends with this code: put back whatever the host changed.
  virtual void Finish(int exit_code) = 0;
};

void InstallHost(Host* host);
Host& CurrentHost();

}  // namespace platform
