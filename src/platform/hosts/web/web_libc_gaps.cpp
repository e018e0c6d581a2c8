// Calls that the page's C library lacks (ppoll is declared but missing, zlib
// is not there at all). Only the terminal host makes them, and it never runs
// in the page (there is no terminal), so they report failure.
#include <poll.h>
#include <signal.h>
#include <zlib.h>

#include <cerrno>
#include <ctime>

extern "C" int ppoll(struct pollfd* /*fds*/, nfds_t /*count*/, const struct timespec* /*timeout*/,
                     const sigset_t* /*mask*/) {
  errno = ENOSYS;
  return -1;
}

extern "C" uLong compressBound(uLong source_length) { return source_length; }

extern "C" int compress2(Bytef* /*dest*/, uLongf* /*dest_length*/, const Bytef* /*source*/, uLong /*source_length*/,
                         int /*level*/) {
  return Z_STREAM_ERROR;
}
