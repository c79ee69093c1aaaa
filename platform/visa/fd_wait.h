#pragma once
// Waiting on a non-blocking file descriptor against a deadline on the
// machine's clock, and the transports' reads and writes that wait so.
#include <sys/types.h>

#include <cstddef>

namespace visa {

// Waits until fd is ready for the events (POLLIN/POLLOUT) or the timeout
// passes. 1 ready, 0 timed out, -1 hung up or failed.
int waitFd(int fd, short events, double timeoutSeconds);

// Bytes that can be read from fd at once (FIONREAD).
size_t bytesWaiting(int fd);

// One non-blocking call of the transport's own (::write or ::send, ::read or
// ::recv): bytes moved, or -1 with errno.
using FdWrite = ssize_t (*)(int fd, const char* data, size_t count);
using FdRead = ssize_t (*)(int fd, char* data, size_t count);

// Writes the bytes, waiting while fd takes no more, until all are written or
// the timeout passes: the bytes written, or -1 when fd failed or hung up
// before the first went.
long writeFd(int fd, const char* data, size_t count, double timeoutSeconds, FdWrite write);

// Reads what is there, at most count bytes, waiting up to the timeout for the
// first: the bytes read, 0 when none came in time (or count is 0), -1 when fd
// failed or hung up.
long readFd(int fd, char* data, size_t count, double timeoutSeconds, FdRead read);

}  // namespace visa
