#include "sim/link_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

namespace sim {
namespace {

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

void setNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

// The longest wait at "max" pace without an event to wake on; the look while
// the host has not yet taken the last cycle, for so many looks.
constexpr double kLook = 0.001;
constexpr double kDrainLook = 20e-6;
constexpr int kDrainLooks = 100;

timespec waitTime(double seconds) {
    const long ns = std::lround(seconds * 1e9);
    return {static_cast<time_t>(ns / 1000000000L), ns % 1000000000L};
}

// The byte pump shared by both links: data comes and goes on dataFd(); a peer
// that has not yet taken what was sent holds back the next cycle at "max" pace.
class PumpServer : public LinkServer {
public:
    void run(Analyzer& analyzer, bool maxPace, const std::atomic<bool>& stop) override {
        std::string outgoing;
        bool wasGone = false;
        char buf[4096];
        int drainLooks = 0;
        while (!stop.load()) {
            const Analyzer::Link link = analyzer.link();
            if (link == Analyzer::Link::Gone && !wasGone) {
                outgoing.clear();
                powerLost();
            }
            wasGone = link == Analyzer::Link::Gone;
            const int fd = dataFd();
            bool hostHolds = false;
            if (link == Analyzer::Link::Up && outgoing.empty() && fd >= 0) {
                hostHolds = maxPace && unread() > 0;
                if (size_t n = hostHolds ? 0 : analyzer.available()) {
                    outgoing.resize(n);
                    outgoing.resize(analyzer.read(outgoing.data(), n));
                }
            }
            std::vector<pollfd> fds;
            if (fd >= 0) {
                short events = 0;
                if (link != Analyzer::Link::Stalled) events |= POLLIN;
                if (!outgoing.empty() && link == Analyzer::Link::Up) events |= POLLOUT;
                fds.push_back({fd, events, 0});
            }
            if (listenFd() >= 0) fds.push_back({listenFd(), POLLIN, 0});
            double wait = outgoing.empty() ? std::min(0.05, analyzer.secondsUntilOutput()) : 0.05;
            if (maxPace && outgoing.empty() && fd >= 0) wait = std::min(wait, kLook);
            // Output due now that cannot go out yet is looked at again later, not in a spin.
            if (wait <= 0) wait = kLook;
            // No poll event tells that the host has taken the last cycle: while
            // it holds bytes, look again soon for a while, so a host that reads
            // at once gets the next cycle at once, and then at the usual look,
            // so one that keeps its bytes costs no more than an idle link.
            if (hostHolds) {
                wait = drainLooks++ < kDrainLooks ? kDrainLook : kLook;
            } else {
                drainLooks = 0;
            }
            const timespec t = waitTime(wait);
            if (::ppoll(fds.data(), fds.size(), &t, nullptr) < 0 && errno != EINTR) return;
            for (const pollfd& p : fds) {
                if (p.fd == listenFd() && (p.revents & POLLIN)) {
                    accept(link == Analyzer::Link::Gone);
                    continue;
                }
                if (p.fd != fd) continue;
                if (p.revents & POLLIN) {
                    const ssize_t n = ::read(fd, buf, sizeof buf);
                    if (n > 0) {
                        analyzer.receive(buf, static_cast<size_t>(n));
                    } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
                        peerClosed();
                        outgoing.clear();
                        continue;
                    }
                } else if (p.revents & (POLLHUP | POLLERR)) {
                    peerClosed();
                    outgoing.clear();
                    continue;
                }
                if ((p.revents & POLLOUT) && !outgoing.empty()) {
                    const ssize_t n = ::write(fd, outgoing.data(), outgoing.size());
                    if (n > 0) outgoing.erase(0, static_cast<size_t>(n));
                }
            }
        }
    }

protected:
    virtual int dataFd() const = 0;
    virtual int listenFd() const { return -1; }
    virtual size_t unread() const = 0;
    virtual void powerLost() = 0;
    virtual void peerClosed() {}
    virtual void accept(bool refuse) { (void)refuse; }
};

class PtyServer final : public PumpServer {
public:
    PtyServer(int master, int slave, std::string path) : master_(master), slave_(slave), path_(std::move(path)) {}
    std::string address() const override { return path_; }

protected:
    int dataFd() const override { return master_.get(); }
    size_t unread() const override {
        int n = 0;
        return ::ioctl(slave_.get(), FIONREAD, &n) == 0 && n > 0 ? static_cast<size_t>(n) : 0;
    }
    // A line that loses its analyzer sees a stray byte, as a UART does when the
    // far end powers down; the terminal itself stays.
    void powerLost() override {
        const char glitch = '\xFF';
        [[maybe_unused]] ssize_t n = ::write(master_.get(), &glitch, 1);
    }

private:
    Fd master_, slave_;
    std::string path_;
};

class TcpServer final : public PumpServer {
public:
    TcpServer(int listener, int port) : listener_(listener), port_(port) {}
    std::string address() const override { return "127.0.0.1:" + std::to_string(port_); }

protected:
    int dataFd() const override { return client_.get(); }
    int listenFd() const override { return listener_.get(); }
    size_t unread() const override {
        int n = 0;
        return client_.get() >= 0 && ::ioctl(client_.get(), TIOCOUTQ, &n) == 0 && n > 0 ? static_cast<size_t>(n) : 0;
    }
    void powerLost() override { client_.reset(); }
    void peerClosed() override { client_.reset(); }
    void accept(bool refuse) override {
        const int fd = ::accept(listener_.get(), nullptr, nullptr);
        if (fd < 0) return;
        if (refuse || client_.get() >= 0) {
            ::close(fd);
            return;
        }
        setNonBlocking(fd);
        client_.reset(fd);
    }

private:
    Fd listener_, client_;
    int port_;
};

}  // namespace

std::unique_ptr<LinkServer> openPtyServer(std::string& error) {
    Fd master(::posix_openpt(O_RDWR | O_NOCTTY));
    char name[128];
    if (master.get() < 0 || ::grantpt(master.get()) != 0 || ::unlockpt(master.get()) != 0 ||
        ::ptsname_r(master.get(), name, sizeof name) != 0) {
        error = std::string("cannot open a pseudo-terminal: ") + std::strerror(errno);
        return nullptr;
    }
    Fd slave(::open(name, O_RDWR | O_NOCTTY));
    termios t{};
    if (slave.get() < 0 || ::tcgetattr(slave.get(), &t) != 0) {
        error = std::string("cannot open ") + name + ": " + std::strerror(errno);
        return nullptr;
    }
    ::cfmakeraw(&t);
    ::tcsetattr(slave.get(), TCSANOW, &t);
    setNonBlocking(master.get());
    return std::make_unique<PtyServer>(master.release(), slave.release(), name);
}

std::unique_ptr<LinkServer> openTcpServer(int port, std::string& error) {
    Fd listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (listener.get() < 0) {
        error = std::string("cannot create a socket: ") + std::strerror(errno);
        return nullptr;
    }
    const int on = 1;
    ::setsockopt(listener.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    socklen_t len = sizeof addr;
    if (port < 0 || port > 65535 || ::bind(listener.get(), reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listener.get(), 4) != 0 ||
        ::getsockname(listener.get(), reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        error = "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::make_unique<TcpServer>(listener.release(), ntohs(addr.sin_port));
}

}  // namespace sim
