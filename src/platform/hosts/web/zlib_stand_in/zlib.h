// The page has no zlib (emscripten's port would have to be downloaded). Only
// the terminal host packs pictures with it, for kitty's graphics protocol,
// and the terminal host never runs in the page: these few declarations let
// it build, and web_libc_gaps.cpp makes every call fail.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

typedef unsigned char Bytef;
typedef unsigned long uLong;
typedef uLong uLongf;

#define Z_OK 0
#define Z_STREAM_ERROR (-2)
#define Z_BEST_SPEED 1

uLong compressBound(uLong source_length);
int compress2(Bytef* dest, uLongf* dest_length, const Bytef* source, uLong source_length, int level);

#ifdef __cplusplus
}
#endif
