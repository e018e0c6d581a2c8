// Calls that emscripten's C library declares but does not have. Only the
// terminal host makes them, and it never runs in the page (there is no
// terminal), so they report that they are not supported.
#include <poll.h>
#include <signal.h>

#include <cerrno>
#include <ctime>

extern "C" int ppoll(struct pollfd* /*fds*/, nfds_t /*count*/, const struct timespec* /*timeout*/,
                     const sigset_t* /*mask*/) {
  errno = ENOSYS;
  return -1;
}
