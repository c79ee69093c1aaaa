// The driver against rvtsim as a separate process, through a real
// pseudo-terminal (termios) and over TCP, on the machine's clock.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/driver/driver_fixture.h"
#include "tests/driver/recording_dialogue.h"

namespace {

using namespace rvtx;

// rvtsim with its standard output on a pipe; stopped at the end.
class Rvtsim {
public:
    explicit Rvtsim(std::vector<std::string> args) {
        int out[2];
        if (::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            ::close(out[1]);
            std::vector<char*> argv{const_cast<char*>(RVTSIM_PATH)};
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(RVTSIM_PATH, argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        stdout_ = out[0];
    }
    ~Rvtsim() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        if (stdout_ >= 0) ::close(stdout_);
    }
    // The first line it prints (the terminal or the address), within 10 s.
    std::string firstLine() {
        std::string line;
        for (int waited = 0; waited < 100;) {
            pollfd p{stdout_, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) {
                ++waited;
                continue;
            }
            char c;
            if (::read(stdout_, &c, 1) != 1) break;
            if (c == '\n') return line;
            line += c;
        }
        return {};
    }

private:
    pid_t pid_ = -1;
    int stdout_ = -1;
};

std::string slurp(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The simulator's log once it holds the text (it may lag behind the last write).
std::string logHolding(const std::string& path, const std::string& text) {
    std::string log;
    for (int i = 0; i < 100; ++i) {
        log = slurp(path);
        if (log.find(text) != std::string::npos) break;
        ::usleep(50000);
    }
    return log;
}

struct DriverOnRvtsim : ::testing::Test {
    kdtest::TempFolder folder;
    ui::ScriptedHost popups;
    ui::ScopedHost scopedHost{popups};
    void SetUp() override { commandLanguage = 0; }

    void recordTenCycles(ViInt16 type, ViInt16 address, ViInt16 port) {
        ViSession vi = visa::VI_NULL;
        ASSERT_GE(RVTX_init(type, address, port, 115200, 1, 1, &vi, 1), 0);
        kdtest::startContinuousOutput(vi);
        auto headers = kdtest::readCycles(vi, 10, 10.0);
        kdtest::expectConsecutive(headers, 10);
        kdtest::stopAndClose(vi);
        EXPECT_TRUE(popups.calls().empty());
        const std::string stop = "CONT ON\nCONT OFF\nSTOP\nFRMT ASCII;*OPC?\nLANG SCPI;*OPC?\nCONT OFF;:GTL\n";
        const std::string log = logHolding(folder.file("lines.log"), stop);
        EXPECT_NE(log.find("*RST;*OPC?\nSYST:LANG SHORT;*OPC?\nFRMT PACKED;*OPC?\nSTART\nACTN;DATE?;"),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find(stop), std::string::npos) << log;
    }
};

TEST_F(DriverOnRvtsim, TenCyclesThroughARealPseudoTerminal) {
    Rvtsim sim({"--pty", "--speed", "max", "--log", folder.file("lines.log")});
    const std::string path = sim.firstLine();
    ASSERT_EQ(path.rfind("/dev/", 0), 0u) << path;
    folder.write("visa.conf", "ASRL4::INSTR serial " + path + "\n");
    recordTenCycles(0, 0, 4);
}

TEST_F(DriverOnRvtsim, TenCyclesOverTcp) {
    Rvtsim sim({"--tcp", "0", "--speed", "max", "--log", folder.file("lines.log")});
    const std::string address = sim.firstLine();
    ASSERT_EQ(address.rfind("127.0.0.1:", 0), 0u) << address;
    folder.write("visa.conf", "GPIB::7 tcp " + address + "\n");
    recordTenCycles(1, 7, 0);
}

}  // namespace
