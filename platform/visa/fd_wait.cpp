/*
 * Waits on non-blocking descriptors with poll against deadlines on the real monotonic clock.
 * writeFd and readFd each fix one deadline at the start and try the transport call first. They
 * call waitFd with the time still left only when that call would block, so repeated waits never
 * stretch the total timeout.
 */
#include "platform/visa/fd_wait.h"

#include <poll.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <cmath>

#include "platform/clock/clock.h"

namespace visa {

int waitFd(int fd, short events, double timeoutSeconds) {
    clk::Clock& clock = clk::realClock();
    const double deadline = clock.monotonic() + timeoutSeconds;
    for (;;) {
        double left = deadline - clock.monotonic();
        // The time left is rounded up to whole milliseconds, so poll never returns before the
        // deadline: 0.0004 s left gives 1 ms. Once past the deadline, poll only checks and does
        // not wait.
        int ms = left <= 0 ? 0 : static_cast<int>(std::ceil(left * 1000.0));
        pollfd p{fd, events, 0};
        int r = ::poll(&p, 1, ms);
        // After a signal the poll restarts with the time left worked out again.
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return -1;
        if (r == 0) {
            // A poll that times out before the deadline, because of rounding, loops again; only
            // one at or past the deadline returns 0.
            if (left <= 0) return 0;
            continue;
        }
        if (p.revents & events) return 1;
        // Any other revents, neither asked for nor an error, loop back and poll again.
        if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) return -1;
    }
}

size_t bytesWaiting(int fd) {
    int n = 0;
    // A failed ioctl or a negative count reads as nothing waiting.
    if (::ioctl(fd, FIONREAD, &n) != 0 || n < 0) return 0;
    return static_cast<size_t>(n);
}

long writeFd(int fd, const char* data, size_t count, double timeoutSeconds, FdWrite write) {
    clk::Clock& clock = clk::realClock();
    const double deadline = clock.monotonic() + timeoutSeconds;
    size_t done = 0;
    while (done < count) {
        const ssize_t n = write(fd, data + done, count - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        // A hard error after some bytes were written returns the partial count, not -1.
        if (n < 0 && errno != EAGAIN && errno != EINTR) return done ? static_cast<long>(done) : -1;
        const int w = waitFd(fd, POLLOUT, deadline - clock.monotonic());
        if (w < 0) return done ? static_cast<long>(done) : -1;
        // On timeout the bytes written so far are returned.
        if (w == 0) break;
    }
    return static_cast<long>(done);
}

long readFd(int fd, char* data, size_t count, double timeoutSeconds, FdRead read) {
    if (count == 0) return 0;
    clk::Clock& clock = clk::realClock();
    const double deadline = clock.monotonic() + timeoutSeconds;
    for (;;) {
        const ssize_t n = read(fd, data, count);
        if (n > 0) return static_cast<long>(n);
        // A read of 0 is end of stream and counts as hung up; EAGAIN and EINTR wait for input.
        if (n == 0 || (errno != EAGAIN && errno != EINTR)) return -1;
        const int w = waitFd(fd, POLLIN, deadline - clock.monotonic());
        if (w < 0) return -1;
        if (w == 0) return 0;
    }
}

}  // namespace visa
