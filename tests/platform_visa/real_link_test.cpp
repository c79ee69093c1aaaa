// Sessions over a real pseudo-terminal and a real TCP connection.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pty.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "platform/visa/visa.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace visa;

// The far end of a pseudo-terminal, standing where the instrument would be.
struct PtyPeer {
    // Both ends stay -1 unless openpty succeeds, so the destructor then closes nothing.
    int master = -1, slave = -1;
    std::string path;
    // If openpty fails, path stays empty, and the tests check this before using the peer.
    PtyPeer() {
        char name[256];
        if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) return;
        path = name;
        // Raw mode stops the terminal layer from translating or echoing bytes, so what is read
        // here is exactly what the session wrote.
        termios t{};
        ::tcgetattr(master, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(master, TCSANOW, &t);
    }
    ~PtyPeer() {
        if (slave >= 0) ::close(slave);
        if (master >= 0) ::close(master);
    }
    // Reads one byte at a time and blocks while nothing has arrived. It returns fewer than n bytes
    // only when read fails or reaches end of file.
    std::string readExactly(size_t n) {
        std::string out;
        char c;
        while (out.size() < n && ::read(master, &c, 1) == 1) out += c;
        return out;
    }
};

// visa.conf is written after SetUp has opened the manager, so the table is consulted when viOpen
// runs.
struct RealLinkTest : ::testing::Test {
    kdtest::TempFolder folder;
    ViSession rm = VI_NULL;
    void SetUp() override { ASSERT_EQ(viOpenDefaultRM(&rm), VI_SUCCESS); }
    void TearDown() override { viClose(rm); }
};

TEST_F(RealLinkTest, SerialSessionTalksThroughAPseudoTerminal) {
    PtyPeer peer;
    ASSERT_FALSE(peer.path.empty());
    // The table points ASRL5 at the slave path that openpty reported.
    folder.write("visa.conf", "ASRL5::INSTR serial " + peer.path + "\n");
    ViSession vi = VI_NULL;
    ASSERT_EQ(viOpen(rm, "ASRL5::INSTR", VI_NO_LOCK, 0, &vi), VI_SUCCESS);
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_ASRL_BAUD, 115200), VI_SUCCESS);
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, VI_TRUE), VI_SUCCESS);
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, 5000), VI_SUCCESS);
    char name[VI_FIND_BUFLEN];
    EXPECT_EQ(viGetAttribute(vi, VI_ATTR_INTF_INST_NAME, name), VI_SUCCESS);
    // The instance name joins the resource prefix with the transport's own name, which here is the
    // device path.
    EXPECT_EQ(std::string(name), "ASRL5 (" + peer.path + ")");

    ViUInt32 n = 0;
    // With no END_OUT set, the six bytes go out exactly as written.
    EXPECT_EQ(viWrite(vi, "*IDN?\n", 6, &n), VI_SUCCESS);
    EXPECT_EQ(peer.readExactly(6), "*IDN?\n");

    // Twenty bytes: the 16-byte reply with its line feed, followed by four more.
    ASSERT_EQ(::write(peer.master, "ACME,RVT320,1,2\nrest", 20), 20);
    char reply[64];
    // The termination character is enabled, so the read stops at the line feed even though the
    // buffer has room for 64 bytes.
    EXPECT_EQ(viRead(vi, reply, sizeof reply, &n), VI_SUCCESS_TERM_CHAR);
    EXPECT_EQ(std::string(reply, n), "ACME,RVT320,1,2\n");
    ViUInt32 waiting = 0;
    EXPECT_EQ(viGetAttribute(vi, VI_ATTR_ASRL_AVAIL_NUM, &waiting), VI_SUCCESS);
    // The four bytes after the line feed are still counted as waiting after the terminated read.
    EXPECT_EQ(waiting, 4u);

    // A pseudo-terminal has no break line: the break arrives as a NUL byte.
    viSetAttribute(vi, VI_ATTR_ASRL_END_OUT, VI_ASRL_END_BREAK);
    EXPECT_EQ(viWrite(vi, " ", 1, &n), VI_SUCCESS);
    // readExactly(2) takes the space and the single byte that stands for the break.
    EXPECT_EQ(peer.readExactly(2), std::string(" \0", 2));

    // Flushing the receive buffer also drops the four bytes left over from the reply.
    EXPECT_EQ(viFlush(vi, VI_IO_IN_BUF), VI_SUCCESS);
    EXPECT_EQ(viGetAttribute(vi, VI_ATTR_ASRL_AVAIL_NUM, &waiting), VI_SUCCESS);
    EXPECT_EQ(waiting, 0u);
    EXPECT_EQ(viClose(vi), VI_SUCCESS);
}

TEST_F(RealLinkTest, ASerialDeviceMustBeACharacterDeviceUnderDev) {
    ViSession vi = VI_NULL;
    folder.write("visa.conf",
                 "ASRL1::INSTR serial /dev/kd-no-such-port\n"
                 "ASRL2::INSTR serial /dev/null\n"
                 "ASRL3::INSTR serial " +
                     folder.file("x") + "\n");
    // A missing path is a resource that is not there, whereas an existing path that is not a
    // terminal is a setup error.
    EXPECT_EQ(viOpen(rm, "ASRL1::INSTR", VI_NO_LOCK, 0, &vi), VI_ERROR_RSRC_NFOUND);
    EXPECT_EQ(viOpen(rm, "ASRL2::INSTR", VI_NO_LOCK, 0, &vi), VI_ERROR_INV_SETUP) << "not a terminal";
    // A regular file in the temporary folder lies outside /dev.
    EXPECT_EQ(viOpen(rm, "ASRL3::INSTR", VI_NO_LOCK, 0, &vi), VI_ERROR_INV_SETUP);
    struct stat st {};
    // Runs only where /dev/shm exists and is writable, since there a plain file can be made under
    // /dev; elsewhere this check is skipped.
    if (::stat("/dev/shm", &st) == 0 && ::access("/dev/shm", W_OK) == 0) {
        // The process id keeps the name distinct between runs.
        std::string plain = "/dev/shm/kd-visa-" + std::to_string(::getpid());
        FILE* f = std::fopen(plain.c_str(), "w");
        ASSERT_TRUE(f);
        std::fclose(f);
        folder.write("visa.conf", "ASRL4::INSTR serial " + plain + "\n");
        EXPECT_EQ(viOpen(rm, "ASRL4::INSTR", VI_NO_LOCK, 0, &vi), VI_ERROR_INV_SETUP) << "a plain file under /dev";
        std::remove(plain.c_str());
    }
}

// A listening socket on 127.0.0.1 that accepts one peer.
struct TcpPeer {
    // listener accepts connections and peer is the accepted one. port stays 0 if bind or listen
    // fails, and the tests check that.
    int listener = -1, peer = -1;
    uint16_t port = 0;
    TcpPeer() {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed sin_port asks the kernel for a free port; getsockname then reads back the one
        // it chose.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(listener, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(listener, 1) != 0) return;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~TcpPeer() {
        if (peer >= 0) ::close(peer);
        ::close(listener);
    }
    // Blocks until a connection is queued; the tests call it after viOpen has connected.
    void accept() { peer = ::accept(listener, nullptr, nullptr); }
    std::string readExactly(size_t n) {
        std::string out;
        char c;
        while (out.size() < n && ::recv(peer, &c, 1, 0) == 1) out += c;
        return out;
    }
};

TEST_F(RealLinkTest, GpibSessionOverTcpClearsWithANulByte) {
    TcpPeer peer;
    ASSERT_NE(peer.port, 0);
    folder.write("visa.conf", "GPIB::14 tcp 127.0.0.1:" + std::to_string(peer.port) + "\n");
    ViSession vi = VI_NULL;
    // viOpen connects here, and the connection waits in the listen backlog until accept below.
    ASSERT_EQ(viOpen(rm, "GPIB::14", VI_NO_LOCK, 0, &vi), VI_SUCCESS);
    peer.accept();
    ASSERT_GE(peer.peer, 0);
    viSetAttribute(vi, VI_ATTR_TMO_VALUE, 5000);
    viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, VI_TRUE);
    ViUInt32 n = 0;
    EXPECT_EQ(viWrite(vi, "*RST;*OPC?\n", 11, &n), VI_SUCCESS);
    EXPECT_EQ(peer.readExactly(11), "*RST;*OPC?\n");
    // The peer sends "1\n" as its answer to *OPC?.
    ASSERT_EQ(::send(peer.peer, "1\n", 2, 0), 2);
    char reply[8];
    EXPECT_EQ(viRead(vi, reply, sizeof reply, &n), VI_SUCCESS_TERM_CHAR);
    EXPECT_EQ(std::string(reply, n), "1\n");
    EXPECT_EQ(viClear(vi), VI_SUCCESS);
    // On this tcp link, a device clear reaches the peer as a single NUL byte.
    EXPECT_EQ(peer.readExactly(1), std::string("\0", 1));
    ::close(peer.peer);
    peer.peer = -1;
    // The peer has closed its side, so the read fails with an I/O error and a clear then finds no
    // listener.
    EXPECT_EQ(viRead(vi, reply, sizeof reply, &n), VI_ERROR_IO) << "the peer went away";
    EXPECT_EQ(viClear(vi), VI_ERROR_NLISTENERS);
}

// An instrument that serves one host at a time takes the next host only once
// it has seen the last one go: a close returns when the peer has seen the
// end, so the session opened right after it is served.
TEST_F(RealLinkTest, ATcpCloseReturnsOnceThePeerHasSeenTheEnd) {
    TcpPeer peer;
    ASSERT_NE(peer.port, 0);
    folder.write("visa.conf", "GPIB::14 tcp 127.0.0.1:" + std::to_string(peer.port) + "\n");
    std::atomic<int> hostsServed{0};
    std::string received;
    // Serves two hosts in turn. For each one it reads until the host closes, waits 100 ms, and
    // only then counts the host and closes its own end.
    std::thread instrument([&] {
        for (int host = 0; host < 2; ++host) {
            const int fd = ::accept(peer.listener, nullptr, nullptr);
            if (fd < 0) return;
            char c;
            while (::recv(fd, &c, 1, 0) == 1) received += c;
            // Slow to notice, as one that looks at its link now and then.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            ++hostsServed;
            ::close(fd);
        }
    });
    for (const char* line : {"first\n", "second\n"}) {
        SCOPED_TRACE(line);
        ViSession vi = VI_NULL;
        ASSERT_EQ(viOpen(rm, "GPIB::14", VI_NO_LOCK, 0, &vi), VI_SUCCESS);
        // Read before the close. If the count has already grown by one when viClose returns, the
        // close waited out the peer's 100 ms delay.
        const int before = hostsServed.load();
        ViUInt32 n = 0;
        EXPECT_EQ(viWrite(vi, line, static_cast<ViUInt32>(std::strlen(line)), &n), VI_SUCCESS);
        EXPECT_EQ(viClose(vi), VI_SUCCESS);
        EXPECT_EQ(hostsServed.load(), before + 1);
    }
    instrument.join();
    // Both lines arrived in order, each over its own connection.
    EXPECT_EQ(received, "first\nsecond\n");
}

TEST_F(RealLinkTest, NobodyListeningMeansTheResourceIsNotThere) {
    // Takes a port that was free a moment ago and closes its listener so that nothing accepts
    // there. The fresh socket only gives the destructor something to close.
    TcpPeer unused;
    uint16_t port = unused.port;
    ::close(unused.listener);
    unused.listener = ::socket(AF_INET, SOCK_STREAM, 0);
    folder.write("visa.conf", "GPIB::2 tcp 127.0.0.1:" + std::to_string(port) + "\n");
    ViSession vi = VI_NULL;
    // A refused connection is reported as a missing resource rather than as a setup error.
    EXPECT_EQ(viOpen(rm, "GPIB::2", VI_NO_LOCK, 0, &vi), VI_ERROR_RSRC_NFOUND);
}

}  // namespace
