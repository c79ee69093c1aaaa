// Fault modes, switched by scenario keys, seen through the in-process transport
// where the link itself misbehaves.
#include "sim/inprocess_transport.h"
#include "sim_fixture.h"

namespace {

using simtest::SimTest;

// One fault key, the single line sent, and the exact reply it must produce.
struct TextFaultCase {
    const char* name;
    const char* fault;
    const char* line;
    std::string reply;
};

class TextFault : public SimTest, public ::testing::WithParamInterface<TextFaultCase> {};

// A fresh analyzer per case, started with only the fault key over the plain scenario.
TEST_P(TextFault, ChangesTheReply) {
    start(GetParam().fault);
    EXPECT_EQ(ask(GetParam().line), GetParam().reply);
}

// Echo repeats the whole received line before the answer, so the identification reply no longer
// starts with the identification; cr_only ends the answer with CR instead of LF; silent answers
// nothing; wrong_opc answers 0 to *OPC?.
INSTANTIATE_TEST_SUITE_P(
    Sim, TextFault,
    ::testing::Values(TextFaultCase{"Silent", "fault.silent = 1\n", "*RST;*OPC?\n", ""},
                      TextFaultCase{"Echo", "fault.echo = 1\n", "*OPC?\n", "*OPC?\n1\n"},
                      TextFaultCase{"EchoBreaksIdentification", "fault.echo = 1\n", ";*IDN?\n",
                                    ";*IDN?\nVUK TEMBRA Rorereriri Systems GmbH,RVT320,0001234,2.10\n"},
                      TextFaultCase{"CarriageReturnOnly", "fault.cr_only = 1\n", "*OPC?\n", "1\r"},
                      TextFaultCase{"WrongCompletion", "fault.wrong_opc = 1\n", "*RST;*OPC?\n", "0\n"},
                      TextFaultCase{"ForeignIdentification", "fault.foreign_id = 1\n", "*IDN?\n",
                                    "ACME Instruments,DMM-100,000042,1.0\n"}),
    [](const auto& param) { return std::string(param.param.name); });

// A silent analyzer still executes what it hears: five seconds of continuous output yield no byte,
// yet the language has switched to 1.
TEST_F(SimTest, SilentAnalyzerSendsNoCycles) {
    start("fault.silent = 1\n");
    analyzer->receive("SYST:LANG SHORT;*OPC?\nFRMT PACKED;*OPC?\n" + kd::outputListCommand() + "CONT ON\n");
    clock.advance(5.0);
    EXPECT_EQ(analyzer->available(), 0u);
    EXPECT_EQ(analyzer->language(), 1);  // it still hears everything
}

TEST_F(SimTest, RepeatedCountSendsTheSameCycleTwice) {
    start("fault.repeat_count = 3\n");
    startRecording();
    std::vector<float> counts;
    for (const auto& reply : replies(1.0)) counts.push_back(decodeCycle(reply).header.count);
    // Six replies in one second where five are due: the cycle with count 2 is sent twice, and
    // counting then goes on.
    EXPECT_EQ(counts, (std::vector<float>{0, 1, 2, 2, 3, 4}));
}

TEST_F(SimTest, BadFstaEveryOtherCycle) {
    start("fault.bad_fsta = 2\n");
    startRecording();
    std::vector<int> states;
    for (const auto& reply : replies(0.8)) states.push_back(decodeCycle(reply).header.fsta);
    // The state is 2 in normal cycles; with bad_fsta = 2, every second cycle reports 1.
    EXPECT_EQ(states, (std::vector<int>{2, 1, 2, 1}));
}

TEST_F(SimTest, GarbledAndShortReplies) {
    start("fault.garble = 2\nfault.short = 3\n");
    startRecording();
    clock.advance(0.6);
    const std::string all = analyzer->readAll();
    // Cycle 1 whole, cycle 2 led by a stray byte, cycle 3 without its last block.
    ASSERT_EQ(all.size(), 1704u + 1705u + (1704u - 84u));
    EXPECT_EQ(simtest::blockData(all.substr(0, 1704))->size(), 1472u);
    EXPECT_EQ(all[1704], 'X');
    EXPECT_EQ(simtest::blockData(all.substr(1704 + 1705))->size(), 1472u - 80u);
}

// Talks to the fixture's analyzer through the in-process transport; open must run before query,
// and every read shares buf.
class TransportFault : public SimTest {
protected:
    std::unique_ptr<visa::Transport> link;
    char buf[4096];
    void open(const std::string& scenario) {
        start(scenario);
        link = sim::makeInProcessTransport(analyzer);
    }
    std::string query(const std::string& line) {
        EXPECT_EQ(link->write(line.data(), line.size(), 1.0), static_cast<long>(line.size()));
        // One read with a two-second timeout; zero or a negative result gives an empty string.
        const long n = link->read(buf, sizeof buf, 2.0);
        return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
    }
};

TEST_F(TransportFault, ReadWaitsOnTheVirtualClock) {
    open("");
    // Nothing is pending, so the read waits its whole three-second timeout on the virtual clock
    // and returns 0.
    EXPECT_EQ(link->read(buf, sizeof buf, 3.0), 0);
    EXPECT_NEAR(clock.monotonic(), 3.0, 0.01);
    EXPECT_EQ(query("*OPC?\n"), "1\n");
    EXPECT_EQ(link->statusByte() & 0x10, 0);
}

TEST_F(TransportFault, ReadTakesTheNextCycleWhenItIsDue) {
    open("");
    const std::string setup = "SYST:LANG SHORT\nFRMT PACKED\n" + kd::outputListCommand() + "CONT ON\n";
    link->write(setup.data(), setup.size(), 1.0);
    size_t total = 0;
    while (total < 1704) {
        const long n = link->read(buf, sizeof buf, 1.0);
        ASSERT_GT(n, 0);
        total += static_cast<size_t>(n);
    }
    EXPECT_EQ(total, 1704u);
    // The read advanced the virtual clock to when the first cycle fell due, 0.2 s after start.
    EXPECT_NEAR(clock.monotonic(), 0.2, 0.01);
}

TEST_F(TransportFault, StalledLinkTakesAndGivesNothing) {
    open("fault.stall = 2, 5\n");
    const std::string setup = "SYST:LANG SHORT\nFRMT PACKED\n" + kd::outputListCommand() + "CONT ON\n";
    link->write(setup.data(), setup.size(), 1.0);
    // 0.45 s covers two cycles, which can still be read; after them the link stalls.
    clock.advance(0.45);
    std::string two(2 * 1704, '\0');
    ASSERT_EQ(link->read(two.data(), two.size(), 1.0), 2 * 1704);
    clock.advance(0.2);
    // During the stall a read gives 0 bytes and a write takes 0, while the analyzer stays present.
    EXPECT_EQ(link->read(buf, sizeof buf, 1.0), 0);
    EXPECT_EQ(link->write("*OPC?\n", 6, 1.0), 0);
    EXPECT_EQ(link->statusByte() & 0x10, 0);
    EXPECT_TRUE(link->present());
    clock.advance(5.0);  // the stall ends; the cycles made meanwhile wait
    EXPECT_GT(link->available(), 1704u);
}

TEST_F(TransportFault, VanishedAnalyzerReturnsRebooted) {
    open("fault.vanish = 2, 3\n");
    const std::string setup = "SYST:LANG SHORT\nFRMT PACKED\nFTIM 60\n" + kd::outputListCommand() + "CONT ON\n";
    link->write(setup.data(), setup.size(), 1.0);
    clock.advance(0.45);
    std::string two(2 * 1704, '\0');
    ASSERT_EQ(link->read(two.data(), two.size(), 1.0), 2 * 1704);
    clock.advance(0.2);
    // A vanished analyzer fails both directions with -1 and reports itself absent.
    EXPECT_EQ(link->read(buf, sizeof buf, 1.0), -1);
    EXPECT_EQ(link->write("*OPC?\n", 6, 1.0), -1);
    EXPECT_FALSE(link->present());
    clock.advance(3.0);
    // Back as after power-on: SCPI, text, no continuous output, counters from the start.
    EXPECT_EQ(query("*IDN?\n"), "VUK TEMBRA Rorereriri Systems GmbH,RVT320,0001234,2.10\n");
    EXPECT_EQ(analyzer->language(), 0);
    // 0;600 shows the reboot: the count starts again, and FTIM is back to 600 after the 60 set
    // before.
    EXPECT_EQ(query("SYST:LANG SHORT;COUNT?;FTIM?\n"), "0;600\n");
}

TEST_F(SimTest, VanishCanBeSwitchedAtRunTime) {
    start();
    analyzer->vanish(2.0);
    EXPECT_EQ(analyzer->link(), sim::Analyzer::Link::Gone);
    analyzer->receive("*OPC?\n");
    clock.advance(2.0);
    EXPECT_EQ(analyzer->link(), sim::Analyzer::Link::Up);
    // The line sent while gone was lost, so after the two seconds there is nothing to read.
    EXPECT_EQ(analyzer->readAll(), "");
    EXPECT_EQ(ask("*OPC?\n"), "1\n");
}

}  // namespace
