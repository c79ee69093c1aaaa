// rvtsim as a separate process: through a real pseudo-terminal with termios,
// and over TCP on 127.0.0.1.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/process/child_program.h"
#include "shared/records.h"
#include "tests/support/temp_folder.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPatience = std::chrono::seconds(10);  // only so a fault fails instead of hanging

// Owns one file descriptor, terminal or socket, and closes it when destroyed; pending_ keeps bytes
// read past the last answer.
class Link {
public:
    explicit Link(int fd) : fd_(fd) {}
    ~Link() {
        if (fd_ >= 0) ::close(fd_);
    }
    int fd() const { return fd_; }
    // A short or failed write fails the test at once.
    void send(const std::string& s) { ASSERT_EQ(::write(fd_, s.data(), s.size()), static_cast<ssize_t>(s.size())); }
    // Bytes until the predicate says how many make a whole answer (0: not yet),
    // or the patience runs out; bytes behind the answer are kept for the next.
    template <class Complete>
    std::string readUntil(Complete complete, Clock::duration patience = kPatience) {
        char buf[4096];
        const auto end = Clock::now() + patience;
        // Checks the buffer before each wait, so an answer already pending returns without
        // reading; polls in 100 ms steps, so the deadline is checked at least that often.
        for (;;) {
            if (size_t n = complete(pending_)) {
                std::string answer = pending_.substr(0, n);
                pending_.erase(0, n);
                return answer;
            }
            // On timeout, end of stream or read error, everything pending is returned, which may
            // be a partial answer or empty.
            if (Clock::now() >= end) return std::exchange(pending_, std::string());
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            const ssize_t n = ::read(fd_, buf, sizeof buf);
            if (n <= 0) return std::exchange(pending_, std::string());
            pending_.append(buf, static_cast<size_t>(n));
        }
    }
    std::string line(Clock::duration patience = kPatience) {
        // Complete once a line feed arrives; the answer includes it.
        return readUntil(
            [](const std::string& s) {
                const size_t lf = s.find('\n');
                return lf == std::string::npos ? 0 : lf + 1;
            },
            patience);
    }
    std::string ask(const std::string& s) {
        send(s);
        return line();
    }
    // Drops buffered bytes, used after a flush so that stale cycles are not taken for the next
    // answer.
    void forget() { pending_.clear(); }
    // One packed reply: blocks up to the final line feed; its data bytes.
    std::string packedReply() {
        // Walks #n-length blocks up to the line feed and returns 0 while a block or the line feed
        // is still missing; for #111 LF it reads n = 1 and length 1, then stops at byte 5.
        const std::string reply = readUntil([](const std::string& s) -> size_t {
            size_t i = 0;
            while (i < s.size()) {
                if (s[i] == '\n') return i + 1;
                if (s[i] != '#' || i + 2 > s.size()) return s.size();  // not a block: hand it over
                const size_t n = static_cast<size_t>(s[i + 1] - '0');
                if (n < 1 || n > 9) return s.size();
                if (i + 2 + n > s.size()) return 0;
                const size_t len = std::stoul(s.substr(i + 2, n));
                if (i + 2 + n + len > s.size()) return 0;
                i += 2 + n + len;
            }
            return 0;
        });
        std::string data;
        // Joins the contents of the blocks, skipping each #, digit count and length; it stops at
        // the line feed or at any byte that does not start a block.
        for (size_t i = 0; i + 2 < reply.size() && reply[i] == '#';) {
            const size_t n = static_cast<size_t>(reply[i + 1] - '0');
            const size_t len = std::stoul(reply.substr(i + 2, n));
            data += reply.substr(i + 2 + n, len);
            i += 2 + n + len;
        }
        return data;
    }

private:
    int fd_;
    std::string pending_;
};

// Opens without becoming the controlling terminal and switches to raw mode, so no echo, line-feed
// translation or special character alters the bytes; a failed open's negative result is returned
// unchanged.
int openTerminal(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0) return fd;
    termios t{};
    ::tcgetattr(fd, &t);
    ::cfmakeraw(&t);
    ::cfsetspeed(&t, B115200);
    ::tcsetattr(fd, TCSANOW, &t);
    return fd;
}

// Reads the whole file; a missing file gives an empty string.
std::string slurp(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

const std::string kIdn = "VUK TEMBRA Rorereriri Systems GmbH,RVT320,0001234,2.10\n";

TEST(Rvtsim, AnswersThroughARealPseudoTerminal) {
    kdtest::TempFolder dir;
    process::ChildProgram sim(RVTSIM_PATH, {"--pty", "--speed", "max", "--log", dir.file("lines.log")});
    // The simulator prints its terminal path as its first line.
    const std::string path = sim.firstLine();
    ASSERT_EQ(path.rfind("/dev/", 0), 0u) << path;
    Link link(openTerminal(path));
    ASSERT_GE(link.fd(), 0);
    EXPECT_EQ(link.ask("*IDN?\n"), kIdn);
    EXPECT_EQ(link.ask("SYST:LANG SHORT;*OPC?\n"), "1\n");
    EXPECT_EQ(link.ask("FRMT PACKED;*OPC?\n"), "1\n");
    link.send("START\n" + kd::outputListCommand() + "CONT ON\n");
    float previous = -1;
    for (int i = 0; i < 10; ++i) {
        const std::string data = link.packedReply();
        ASSERT_EQ(data.size(), kd::kInstrumentCycleRecordSize);
        kd::CycleHeader h;
        ASSERT_TRUE(kd::decode({reinterpret_cast<const uint8_t*>(data.data()), data.size()}, h));
        EXPECT_EQ(h.fsta, 2);
        if (previous >= 0) {
            // Consecutive cycles are exactly one count apart, so none is lost or repeated.
            EXPECT_EQ(kd::countDistance(previous, h.count), 1.0f);
        }
        previous = h.count;
    }
    // A NUL byte is the break: output stops and the language is SCPI again.
    link.send(std::string("\0", 1));
    ::usleep(300000);
    ::tcflush(link.fd(), TCIFLUSH);
    // Cycles sent before the break took effect may remain in the flushed input and in the buffer,
    // so both are dropped.
    link.forget();
    // The language is SCPI again, but the format is still packed because the clear leaves it
    // alone: one block of four bytes.
    EXPECT_EQ(link.ask("SYST:LANG?\n"), "#14SCPI\n");
    const std::string log = slurp(dir.file("lines.log"));
    // The log holds each received line in order, each ended by a line feed.
    EXPECT_NE(log.find("*IDN?\nSYST:LANG SHORT;*OPC?\nFRMT PACKED;*OPC?\nSTART\nACTN;DATE?;"), std::string::npos)
        << log;
}

TEST(Rvtsim, VanishesAndReturnsOnTheSameTerminal) {
    process::ChildProgram sim(RVTSIM_PATH,
                              {"--pty", "--speed", "max", "--fault", "vanish=3,0.5", "--scenario", "dips"});
    const std::string path = sim.firstLine();
    Link link(openTerminal(path));
    ASSERT_GE(link.fd(), 0);
    link.send("SYST:LANG SHORT\nFRMT PACKED\n" + kd::outputListCommand() + "CONT ON\n");
    for (int i = 0; i < 3; ++i) ASSERT_EQ(link.packedReply().size(), kd::kInstrumentCycleRecordSize);
    // Accepts whatever has arrived; the vanishing analyzer leaves a single 0xFF byte on the
    // terminal.
    const std::string glitch = link.readUntil([](const std::string& s) { return s.empty() ? 0 : s.size(); });
    EXPECT_EQ(glitch, "\xFF");
    // Rebooted: answers in SCPI and text again, on the same path.
    std::string answer;
    const auto end = Clock::now() + kPatience;
    // The reboot takes a while, so *IDN? is repeated every 200 ms until the text identification
    // returns or patience runs out.
    while (answer != kIdn && Clock::now() < end) {
        link.send("*IDN?\n");
        answer = link.line(std::chrono::milliseconds(200));
    }
    EXPECT_EQ(answer, kIdn);
}

TEST(Rvtsim, ServesTcpOnLoopback) {
    process::ChildProgram sim(RVTSIM_PATH, {"--tcp", "0", "--scenario", "rvt340"});
    const std::string address = sim.firstLine();
    ASSERT_EQ(address.rfind("127.0.0.1:", 0), 0u) << address;
    const int port = std::stoi(address.substr(10));
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    Link link(fd);
    // The rvt340 scenario brings its own model and serial.
    EXPECT_EQ(link.ask("*IDN?\n"), "VUK TEMBRA Rorereriri Systems GmbH,RVT340,0003401,2.10\n");
    EXPECT_EQ(link.ask("*RST;*OPC?\n"), "1\n");
}

TEST(Rvtsim, RefusesBadOptions) {
    // No options, both transports at once, speed 0, a missing scenario file and an unknown fault
    // are each refused: the simulator prints no first line.
    for (std::vector<std::string> args : {std::vector<std::string>{},
                                          {"--pty", "--tcp", "1"},
                                          {"--pty", "--speed", "0"},
                                          {"--pty", "--scenario", "/no/such/file"},
                                          {"--pty", "--fault", "sideways"}}) {
        process::ChildProgram sim(RVTSIM_PATH, args);
        EXPECT_EQ(sim.firstLine(), "");
    }
}

}  // namespace
