// Calls that the page's C library lacks (ppoll and memfd_create are declared
// but missing, zlib is not there at all). Only the terminal host and print
// commands make them, and neither runs in the page (there is no terminal and
// no command to start), so they report failure.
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

extern "C" int memfd_create(const char* /*name*/, unsigned int /*flags*/) {
  errno = ENOSYS;
  return -1;
}

extern "C" uLong compressBound(uLong source_length) { return source_length; }

extern "C" int compress2(Bytef* /*dest*/, uLongf* /*dest_length*/, const Bytef* /*source*/, uLong /*source_length*/,
                         int /*level*/) {
  return Z_STREAM_ERROR;
}
