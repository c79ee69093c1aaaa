// The search and the interface test over the VISA table against rvtsim as a
// separate process: on a pseudo-terminal as a serial port, and on TCP as a
// GPIB address. These links run on the machine's clock.
#include "platform/process/child_program.h"
#include "tests/agent_app/app_fixture.h"

namespace apptest {
namespace {

using namespace agent;

class ProcessSearchTest : public AgentAppTest {
protected:
    void SetUp() override {
        AgentAppTest::SetUp();
        // The virtual clock goes first, so that it hands back the clock it
        // replaced rather than outliving the test as the current one.
        scopedClock.reset();
        scopedClock = std::make_unique<clk::ScopedClock>(clk::realClock());
    }
    int interfaceTest(int type, int address, int port) {
        ui::SetCtrlVal(interfacePanel(), iface::kType, type);
        ui::SetCtrlVal(interfacePanel(), iface::kGpibAddress, address);
        ui::SetCtrlVal(interfacePanel(), iface::kPort, port);
        int result = -2;
        ui::CallCtrlCallback(interfacePanel(), iface::kTest, ui::EVENT_COMMIT, 0, 0, &result);
        return result;
    }
};

TEST_F(ProcessSearchTest, FindsRvtsimOnAPseudoTerminalAndOnASimulatedGpibAddress) {
    folder.write("rvt340.txt", std::string("base = plain\nmodel = RVT340\n"));
    process::ChildProgram serial(RVTSIM_PATH, {"--pty", "--speed", "max"});
    process::ChildProgram gpib(RVTSIM_PATH, {"--tcp", "0", "--speed", "max", "--scenario", folder.file("rvt340.txt")});
    const std::string terminal = serial.firstLine();
    const std::string endpoint = gpib.firstLine();
    ASSERT_FALSE(terminal.empty());
    ASSERT_FALSE(endpoint.empty());
    folder.write("visa.conf", "ASRL4::INSTR serial " + terminal + "\nGPIB::14 tcp " + endpoint + "\n");

    start();
    search();
    const std::vector<std::string> lines = labels(startPanel(), start::kInstruments);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(",RVT320,"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(terminal), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(",RVT340,"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[0].find("\033fg"), std::string::npos);
    EXPECT_EQ(lines[1].find("\033fg"), std::string::npos);
    ASSERT_EQ(viparam().size(), 2u);
    EXPECT_EQ(viparam()[0].interfaceNumber, 4);
    EXPECT_EQ(viparam()[1].interfaceNumber, 14);

    EXPECT_EQ(interfaceTest(0, 1, 4), 0) << host.lastCall()->title << ": " << host.lastCall()->text;
    EXPECT_EQ(host.lastCall()->text, "Measuring instrument is ready");
    EXPECT_EQ(interfaceTest(1, 14, 1), 0) << host.lastCall()->title << ": " << host.lastCall()->text;
    EXPECT_EQ(runState().id.load(), 0u);

    host.answerPath(folder.file("grid.hdr"), ui::VAL_NEW_FILE_SELECTED);
    ASSERT_EQ(ui::userDoubleClickItem(startPanel(), start::kInstruments, 1), 0);
    EXPECT_EQ(para.interfaceType, 1);
    EXPECT_EQ(para.gpibAddress, 14);
    EXPECT_EQ(para.analyzerModel, 2);
}

// A refused test must not leave the analyzer's echoes and answers on the line
// for the next one to read as its identification.
TEST_F(ProcessSearchTest, TenTestsInARowAgainstOneEchoingAnalyzerAllSaySetEchoOff) {
    process::ChildProgram serial(RVTSIM_PATH, {"--pty", "--fault", "echo"});
    const std::string terminal = serial.firstLine();
    ASSERT_FALSE(terminal.empty());
    folder.write("visa.conf", "ASRL4::INSTR serial " + terminal + "\n");
    start();
    for (int run = 0; run < 10; ++run) {
        SCOPED_TRACE(run);
        host.clear();
        EXPECT_EQ(interfaceTest(0, 1, 4), -1);
        ASSERT_TRUE(host.lastCall().has_value());
        EXPECT_EQ(host.lastCall()->title, "Interface settings are false");
        EXPECT_EQ(host.lastCall()->text, "Set echo off");
        EXPECT_EQ(runState().id.load(), 0u);
    }
}

// rvtsim serves one host at a time on TCP: each test must find the analyzer
// free again when the one before it has closed its session.
TEST_F(ProcessSearchTest, InterfaceTestsInARowOverTcpEachFindTheAnalyzer) {
    process::ChildProgram gpib(RVTSIM_PATH, {"--tcp", "0", "--speed", "max"});
    const std::string endpoint = gpib.firstLine();
    ASSERT_FALSE(endpoint.empty());
    folder.write("visa.conf", "GPIB::14 tcp " + endpoint + "\n");
    start();
    for (int run = 0; run < 5; ++run) {
        SCOPED_TRACE(run);
        host.clear();
        EXPECT_EQ(interfaceTest(1, 14, 1), 0) << host.lastCall()->title << ": " << host.lastCall()->text;
        EXPECT_EQ(runState().id.load(), 0u);
    }
}

}  // namespace
}  // namespace apptest
