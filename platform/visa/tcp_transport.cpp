#include "platform/visa/tcp_transport.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/visa/fd_wait.h"

namespace visa {
namespace {

// How long a close waits for the peer to end its side of the connection.
constexpr double kPeerCloseSeconds = 2.0;

ssize_t receive(int fd, char* data, size_t count) { return ::recv(fd, data, count, 0); }

class TcpTransport final : public Transport {
public:
    TcpTransport(int fd, uint16_t port) : fd_(fd), port_(port) {}
    ~TcpTransport() override {
        closeWhenThePeerHasSeenTheEnd();
        ::close(fd_);
    }

    long write(const char* data, size_t count, double timeoutSeconds) override {
        return lostWhenNegative(writeFd(fd_, data, count, timeoutSeconds, [](int fd, const char* d, size_t n) {
            return ::send(fd, d, n, MSG_NOSIGNAL);
        }));
    }

    long read(char* data, size_t count, double timeoutSeconds) override {
        return lostWhenNegative(readFd(fd_, data, count, timeoutSeconds, receive));
    }

    size_t available() override { return bytesWaiting(fd_); }
    void deviceClear() override {
        discardInput();
        write("\0", 1, 1.0);
    }
    void sendBreak(double) override { write("\0", 1, 1.0); }
    int statusByte() override { return available() > 0 ? 0x10 : 0; }
    void discardInput() override {
        char scratch[4096];
        while (::recv(fd_, scratch, sizeof scratch, MSG_DONTWAIT) > 0) {
        }
    }
    clk::Clock& clock() override { return clk::realClock(); }
    std::string instanceName() const override { return "127.0.0.1:" + std::to_string(port_); }
    bool present() override { return !gone_; }

private:
    // A peer that serves one host at a time refuses a connection that comes
    // before it has noticed the last one end. The close therefore tells the
    // peer first and waits (a bounded time) until the peer has closed its side
    // too, discarding what it still sends, so a session opened right after
    // this one is taken.
    void closeWhenThePeerHasSeenTheEnd() {
        if (gone_ || ::shutdown(fd_, SHUT_WR) != 0) return;
        const double deadline = clk::realClock().monotonic() + kPeerCloseSeconds;
        char scratch[4096];
        while (readFd(fd_, scratch, sizeof scratch, deadline - clk::realClock().monotonic(), receive) > 0) {
        }
    }

    // A failure with nothing moved means the peer is gone.
    long lostWhenNegative(long moved) {
        if (moved < 0) gone_ = true;
        return moved;
    }

    int fd_;
    uint16_t port_;
    std::atomic<bool> gone_{false};
};

}  // namespace

std::unique_ptr<Transport> openTcpTransport(uint16_t port, ViStatus* status) {
    auto fail = [&](ViStatus s) {
        if (status) *status = s;
        return std::unique_ptr<Transport>();
    };
    if (port == 0) return fail(VI_ERROR_INV_SETUP);
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return fail(VI_ERROR_SYSTEM_ERROR);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int r = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    if (r != 0 && errno == EINPROGRESS) {
        int err = 0;
        socklen_t len = sizeof err;
        if (waitFd(fd, POLLOUT, 2.0) == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0) r = 0;
    }
    if (r != 0) {
        ::close(fd);
        return fail(VI_ERROR_RSRC_NFOUND);
    }
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (status) *status = VI_SUCCESS;
    return std::make_unique<TcpTransport>(fd, port);
}

}  // namespace visa
