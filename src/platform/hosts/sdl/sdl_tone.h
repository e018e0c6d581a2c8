// The speaker of the window host: a square wave through SDL audio. The device
// opens at the first tone and pauses between tones, so a silent program costs
// nothing; when no audio device opens, tones stay silent.
#pragma once
#include <SDL_audio.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace platform::sdl {

struct Speaker {
  SDL_AudioDeviceID device = 0;
  bool unavailable = false;  // opening failed once: stay silent
  uint32_t sample_rate = 0;
  std::atomic<uint32_t> frequency_hz{0};  // 0: silent; read by the audio thread
  uint32_t phase = 0;                     // the audio thread's position in the period
};

void SpeakerOn(Speaker& speaker, uint32_t frequency_hz);
void SpeakerOff(Speaker& speaker);
void CloseSpeaker(Speaker& speaker);

// Fills `count` samples of a square wave; `phase` (0 .. sample_rate - 1)
// carries the position in the period from one call to the next.
void FillSquareWave(int16_t* samples, size_t count, uint32_t frequency_hz, uint32_t sample_rate, uint32_t& phase);

}  // namespace platform::sdl
