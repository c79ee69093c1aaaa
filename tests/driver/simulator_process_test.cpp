// The driver against rvtsim as a separate process, through a real
// pseudo-terminal (termios) and over TCP, on the machine's clock.
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/process/child_program.h"
#include "tests/driver/driver_fixture.h"
#include "tests/driver/recording_dialogue.h"

namespace {

using namespace rvtx;

// Reads the whole file into one string; a file that cannot be opened gives an empty string, which
// logHolding simply polls again.
std::string slurp(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The simulator's log once it holds the text (it may lag behind the last write).
std::string logHolding(const std::string& path, const std::string& text) {
    std::string log;
    // Polls up to 100 times with a 50 ms sleep between reads, about five seconds in all; if the
    // text never appears, the last read is still returned so the caller's EXPECT prints what the
    // log did hold.
    for (int i = 0; i < 100; ++i) {
        log = slurp(path);
        if (log.find(text) != std::string::npos) break;
        ::usleep(50000);
    }
    return log;
}

// The temp folder holds the simulator's log and visa.conf, and popups records any popup the driver
// raises while scopedHost installs it; SetUp puts the global commandLanguage back to 0 before each
// test.
struct DriverOnRvtsim : ::testing::Test {
    kdtest::TempFolder folder;
    ui::ScriptedHost popups;
    ui::ScopedHost scopedHost{popups};
    void SetUp() override { commandLanguage = 0; }

    // type, address and port choose the resource that the test wrote into visa.conf; the log must
    // show the opening commands in this order and, once it has caught up, the whole closing
    // sequence.
    void recordTenCycles(ViInt16 type, ViInt16 address, ViInt16 port) {
        ViSession vi = visa::VI_NULL;
        ASSERT_GE(RVTX_init(type, address, port, 115200, 1, 1, &vi, 1), 0);
        kdtest::startContinuousOutput(vi);
        auto headers = kdtest::readCycles(vi, 10, 10.0);
        kdtest::expectConsecutive(headers, 10);
        kdtest::stopAndClose(vi);
        EXPECT_TRUE(popups.calls().empty());
        // This string is waited for rather than read once, because the child may not have flushed
        // the last lines when close returns.
        const std::string stop = "CONT ON\nCONT OFF\nSTOP\nFRMT ASCII;*OPC?\nLANG SCPI;*OPC?\nCONT OFF;:GTL\n";
        const std::string log = logHolding(folder.file("lines.log"), stop);
        EXPECT_NE(log.find("*RST;*OPC?\nSYST:LANG SHORT;*OPC?\nFRMT PACKED;*OPC?\nSTART\nACTN;DATE?;"),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find(stop), std::string::npos) << log;
    }
};

TEST_F(DriverOnRvtsim, TenCyclesThroughARealPseudoTerminal) {
    // The child prints its pseudo-terminal's path as its first line; visa.conf maps ASRL4::INSTR
    // to it, and type 0 with port 4 reaches that resource.
    process::ChildProgram sim(RVTSIM_PATH, {"--pty", "--speed", "max", "--log", folder.file("lines.log")});
    const std::string path = sim.firstLine();
    ASSERT_EQ(path.rfind("/dev/", 0), 0u) << path;
    folder.write("visa.conf", "ASRL4::INSTR serial " + path + "\n");
    recordTenCycles(0, 0, 4);
}

TEST_F(DriverOnRvtsim, TenCyclesOverTcp) {
    // Here the first line is the address the child listens on; it is mapped to GPIB::7, which type
    // 1 with address 7 reaches.
    process::ChildProgram sim(RVTSIM_PATH, {"--tcp", "0", "--speed", "max", "--log", folder.file("lines.log")});
    const std::string address = sim.firstLine();
    ASSERT_EQ(address.rfind("127.0.0.1:", 0), 0u) << address;
    folder.write("visa.conf", "GPIB::7 tcp " + address + "\n");
    recordTenCycles(1, 7, 0);
}

}  // namespace
