// Loaded into the program with LD_PRELOAD by key_to_frame.sh: notes when the
// program takes a key press from SDL and when it hands a frame to the display,
// in microseconds of the monotonic clock, one line each, in the file named by
// VEKRAUM_FRAME_LOG.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

std::FILE* Log() {
  static std::FILE* log = [] {
    const char* path = std::getenv("VEKRAUM_FRAME_LOG");
    return path != nullptr ? std::fopen(path, "a") : nullptr;  // appended, so the log can be emptied
  }();
  return log;
}

void Note(const char* what) {
  if (Log() == nullptr) return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::fprintf(Log(), "%s %lld\n", what, static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000);
  std::fflush(Log());
}

template <class F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

int NoteKey(int got, const SDL_Event* event) {
  if (got != 0 && event != nullptr && event->type == SDL_KEYDOWN) Note("key");
  return got;
}

}  // namespace

extern "C" {

int SDL_PollEvent(SDL_Event* event) {
  static auto next = Next<int (*)(SDL_Event*)>("SDL_PollEvent");
  return NoteKey(next(event), event);
}

int SDL_WaitEvent(SDL_Event* event) {
  static auto next = Next<int (*)(SDL_Event*)>("SDL_WaitEvent");
  return NoteKey(next(event), event);
}

int SDL_WaitEventTimeout(SDL_Event* event, int timeout) {
  static auto next = Next<int (*)(SDL_Event*, int)>("SDL_WaitEventTimeout");
  return NoteKey(next(event, timeout), event);
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
  static auto next = Next<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
  const int result = next(window);
  Note("frame");
  return result;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
  static auto next = Next<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
  const int result = next(window, rects, count);
  Note("frame");
  return result;
}
}
