#pragma once
// Waiting on a file descriptor against a deadline on the machine's clock.
#include <cstddef>

namespace visa {

// Waits until fd is ready for the events (POLLIN/POLLOUT) or the timeout
// passes. 1 ready, 0 timed out, -1 hung up or failed.
int waitFd(int fd, short events, double timeoutSeconds);

// Bytes that can be read from fd at once (FIONREAD).
size_t bytesWaiting(int fd);

}  // namespace visa
