/*
 * Plays one square-wave tone at a time through an SDL audio callback. The first SpeakerOn opens
 * the device; later ones reuse it and unpause it. The requested frequency reaches the audio thread
 * through an atomic, while the callback carries the phase from buffer to buffer so that the wave
 * has no jump at their borders.
 */
#include "platform/hosts/sdl/sdl_tone.h"

#include <SDL.h>

namespace platform::sdl {
namespace {

constexpr int kSampleRate = 48000;
constexpr uint16_t kBufferSamples = 512;  // about 10 ms
constexpr int16_t kAmplitude = 6000;      // loud enough, not harsh

void FillFromSpeaker(void* user_data, Uint8* stream, int length) {
  auto& speaker = *static_cast<Speaker*>(user_data);
  FillSquareWave(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(length) / sizeof(int16_t),
                 speaker.frequency_hz.load(), speaker.sample_rate, speaker.phase);
}

bool OpenSpeaker(Speaker& speaker) {
  if (speaker.device != 0) return true;
  if (speaker.unavailable) return false;
  // Set before the attempt and cleared on success, so each failing return leaves it set and later
  // tones don't retry the open.
  speaker.unavailable = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kBufferSamples;
  wanted.callback = FillFromSpeaker;
  wanted.userdata = &speaker;
  SDL_AudioSpec obtained{};
  speaker.device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (speaker.device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // SDL opens devices paused, so the rate is in place before the callback first reads it.
  speaker.sample_rate = static_cast<uint32_t>(obtained.freq);
  speaker.unavailable = false;
  return true;
}

}  // namespace

void FillSquareWave(int16_t* samples, size_t count, uint32_t frequency_hz, uint32_t sample_rate, uint32_t& phase) {
  if (frequency_hz == 0 || sample_rate == 0 || frequency_hz >= sample_rate) {
    for (size_t i = 0; i < count; ++i) samples[i] = 0;
    return;
  }
  for (size_t i = 0; i < count; ++i) {
    // At 48000 samples per second, a 1000 Hz tone moves the phase by 1000: 24 samples high, then
    // 24 low.
    samples[i] = phase < sample_rate / 2 ? kAmplitude : static_cast<int16_t>(-kAmplitude);
    phase = (phase + frequency_hz) % sample_rate;
  }
}

void SpeakerOn(Speaker& speaker, uint32_t frequency_hz) {
  if (!OpenSpeaker(speaker)) return;
  // Stored before unpausing, so the first buffer already carries the new tone.
  speaker.frequency_hz.store(frequency_hz);
  SDL_PauseAudioDevice(speaker.device, 0);
}

void SpeakerOff(Speaker& speaker) {
  speaker.frequency_hz.store(0);
  if (speaker.device != 0) SDL_PauseAudioDevice(speaker.device, 1);
}

void CloseSpeaker(Speaker& speaker) {
  if (speaker.device == 0) return;
  SDL_CloseAudioDevice(speaker.device);
  speaker.device = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace platform::sdl
