/*
 * Opens a character device under /dev as a raw termios port and serves it as a Transport.
 * openSerialTransport resolves the path, checks that it is a terminal, opens it non-blocking and
 * applies the default settings. SerialTransport reads and writes through the shared fd helpers and
 * is reconfigured on each change to a serial attribute. A device under /dev/pts gets a NUL byte in
 * place of a break.
 */
#include "platform/visa/serial_transport.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/visa/fd_wait.h"

namespace visa {
namespace {

// Any rate not listed sets ok to false and returns B0.
speed_t speedFor(uint32_t baud, bool& ok) {
    ok = true;
    switch (baud) {
    case 300:
        return B300;
    case 600:
        return B600;
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    case 230400:
        return B230400;
    case 460800:
        return B460800;
    case 921600:
        return B921600;
    default:
        ok = false;
        return B0;
    }
}

class SerialTransport final : public Transport {
public:
    SerialTransport(int fd, std::string path, bool pseudoTerminal)
        : fd_(fd), path_(std::move(path)), pty_(pseudoTerminal) {}
    ~SerialTransport() override { ::close(fd_); }

    long write(const char* data, size_t count, double timeoutSeconds) override {
        return writeFd(fd_, data, count, timeoutSeconds,
                       [](int fd, const char* d, size_t n) { return ::write(fd, d, n); });
    }

    long read(char* data, size_t count, double timeoutSeconds) override {
        return readFd(fd_, data, count, timeoutSeconds, [](int fd, char* d, size_t n) { return ::read(fd, d, n); });
    }

    size_t available() override { return bytesWaiting(fd_); }
    void deviceClear() override {
        discardInput();
        sendNul();
    }
    void sendBreak(double seconds) override {
        if (pty_) {
            sendNul();
            return;
        }
        ::tcdrain(fd_);
        ::ioctl(fd_, TIOCSBRK);
        clk::realClock().sleep(seconds);
        ::ioctl(fd_, TIOCCBRK);
    }
    // The only status bit reported is 0x10, which is set while input is waiting.
    int statusByte() override { return available() > 0 ? 0x10 : 0; }
    void discardInput() override { ::tcflush(fd_, TCIFLUSH); }
    clk::Clock& clock() override { return clk::realClock(); }
    std::string instanceName() const override { return path_; }

    bool configureSerial(const SerialSettings& s) override {
        bool ok = false;
        speed_t speed = speedFor(s.baud, ok);
        if (!ok || s.dataBits < 5 || s.dataBits > 8) return false;
        termios t{};
        if (::tcgetattr(fd_, &t) != 0) return false;
        // cfmakeraw turns off echo, canonical mode and character translation; CLOCAL ignores modem
        // lines and CREAD enables the receiver.
        cfmakeraw(&t);
        t.c_cflag |= CLOCAL | CREAD;
        t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
        static const tcflag_t sizes[] = {CS5, CS6, CS7, CS8};
        // dataBits was checked to be 5 to 8 above, so the index is 0 to 3; for example, 8 picks
        // CS8.
        t.c_cflag |= sizes[s.dataBits - 5];
        // Parity 1 maps to odd and 2 to even, while 0 leaves PARENB cleared.
        if (s.parity == 1) t.c_cflag |= PARENB | PARODD;
        if (s.parity == 2) t.c_cflag |= PARENB;
        if (s.parity > 2) return false;  // mark and space parity have no termios form
        // Only a stopBits value of 20 sets two stop bits; any other value keeps one.
        if (s.stopBits == 20) t.c_cflag |= CSTOPB;
        // Value 2 selects RTS/CTS and value 1 selects XON/XOFF.
        if (s.flowControl & 2) t.c_cflag |= CRTSCTS;
        if (s.flowControl & 1) t.c_iflag |= IXON | IXOFF;
        // With O_NONBLOCK, VMIN 1 makes an empty read EAGAIN, so 0 means hang-up.
        t.c_cc[VMIN] = 1;
        t.c_cc[VTIME] = 0;
        if (::cfsetispeed(&t, speed) != 0 || ::cfsetospeed(&t, speed) != 0) return false;
        return ::tcsetattr(fd_, TCSANOW, &t) == 0;
    }

private:
    void sendNul() { write("\0", 1, 1.0); }

    int fd_;
    std::string path_;
    bool pty_;
};

}  // namespace

std::unique_ptr<Transport> openSerialTransport(const std::string& device, ViStatus* status) {
    auto fail = [&](ViStatus s) {
        if (status) *status = s;
        return std::unique_ptr<Transport>();
    };
    char real[PATH_MAX];
    // realpath follows links, so a link under /dev that points elsewhere fails the prefix check
    // below. ENOENT means not found; any other failure is a setup error.
    if (!::realpath(device.c_str(), real)) return fail(errno == ENOENT ? VI_ERROR_RSRC_NFOUND : VI_ERROR_INV_SETUP);
    std::string path(real);
    struct stat st {};
    if (path.rfind("/dev/", 0) != 0 || ::stat(real, &st) != 0 || !S_ISCHR(st.st_mode)) return fail(VI_ERROR_INV_SETUP);
    // O_NOCTTY keeps the port from becoming the controlling terminal, O_NONBLOCK works with the
    // VMIN setting, and O_CLOEXEC keeps the descriptor out of child processes.
    int fd = ::open(real, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == EACCES || errno == EPERM) return fail(VI_ERROR_NPERMISSION);
        if (errno == EBUSY) return fail(VI_ERROR_RSRC_BUSY);
        if (errno == ENOENT || errno == ENXIO || errno == ENODEV) return fail(VI_ERROR_RSRC_NFOUND);
        return fail(VI_ERROR_SYSTEM_ERROR);
    }
    // A character device that is not a terminal cannot take termios settings.
    if (!::isatty(fd)) {
        ::close(fd);
        return fail(VI_ERROR_INV_SETUP);
    }
    auto t = std::make_unique<SerialTransport>(fd, path, path.rfind("/dev/pts/", 0) == 0);
    // If the default settings cannot be applied, destroying t closes the descriptor.
    if (!t->configureSerial(SerialSettings{})) return fail(VI_ERROR_INV_SETUP);
    if (status) *status = VI_SUCCESS;
    return t;
}

}  // namespace visa
