// The driver against the analyzer simulator inside the process, in virtual time.
#include <memory>
#include <string>

#include "sim/analyzer.h"
#include "sim/inprocess_transport.h"
#include "tests/driver/driver_fixture.h"
#include "tests/driver/recording_dialogue.h"

namespace {

using namespace rvtx;

// The clock is virtual and installed for the whole test, so driver timeouts pass on it. attach()
// puts a fresh analyzer under resource. TearDown unregisters it, and tests that already
// unregistered clear resource so TearDown does nothing more.
struct DriverOnSimulator : ::testing::Test {
    kdtest::TempFolder folder;
    clk::VirtualClock clock{{2024, 3, 1, 12, 0, 0}};
    clk::ScopedClock scoped{clock};
    ui::ScriptedHost popups;
    ui::ScopedHost scopedHost{popups};
    std::shared_ptr<sim::Analyzer> analyzer;
    std::string resource;

    // Each call builds a new analyzer with the given faults and registers it under name, so no
    // state is kept from an earlier attach; it also puts commandLanguage back to 0.
    void attach(const std::string& name, sim::Faults faults = {}) {
        sim::Scenario scenario;
        scenario.faults = faults;
        analyzer = std::make_shared<sim::Analyzer>(scenario, sim::Pace::realTime());
        resource = name;
        sim::registerInProcess(name, analyzer);
        commandLanguage = 0;
    }
    // Registering nullptr removes the in-process transport for that resource.
    void TearDown() override {
        if (!resource.empty()) visa::registerTransport(resource, nullptr);
    }
};

TEST_F(DriverOnSimulator, ARecordingRunsFromInitToCloseOnGpibAndSerial) {
    struct Case {
        const char* resource;
        ViInt16 type, address, port;
    } cases[] = {{"GPIB::7", 1, 7, 0}, {"ASRL2::INSTR", 0, 0, 2}};
    // The serial case gets its own analyzer from attach, and each pass unregisters its resource
    // and clears it before the next one.
    for (const auto& c : cases) {
        attach(c.resource);
        ViSession vi = visa::VI_NULL;
        ASSERT_GE(RVTX_init(c.type, c.address, c.port, 115200, 1, 1, &vi, 1), 0) << c.resource;
        ViInt32 code = -1;
        std::string text;
        EXPECT_EQ(RVTX_errorQuery(vi, &code, text), 0);
        EXPECT_EQ(code, 0);
        kdtest::startContinuousOutput(vi);
        // The analyzer reports language 1 while streaming, and after stopAndClose it is back to
        // language 0, with continuous output off and packed format off.
        EXPECT_EQ(analyzer->language(), 1);
        auto headers = kdtest::readCycles(vi, 10, 1.0);
        kdtest::expectConsecutive(headers, 10);
        kdtest::stopAndClose(vi);
        EXPECT_EQ(analyzer->language(), 0);
        EXPECT_FALSE(analyzer->continuousOutput());
        EXPECT_FALSE(analyzer->packedFormat());
        EXPECT_TRUE(popups.calls().empty()) << c.resource;
        visa::registerTransport(c.resource, nullptr);
        resource.clear();
    }
}

TEST_F(DriverOnSimulator, FaultsOfTheAnalyzerGiveTheDriversCodes) {
    struct Case {
        const char* name;
        sim::Faults faults;
        ViStatus expected;  // of the block reader on the faulty cycle
    };
    // Each case reads at most three cycles and stops at the first status that is not positive;
    // that status must be the case's code, so a run where all three reads succeed fails.
    sim::Faults garble, vanish, stall;
    garble.garbleEvery = 3;
    vanish.vanishAfter = 2;
    vanish.vanishSeconds = 60;
    stall.stallAfter = 2;
    Case cases[] = {
        {"stray byte", garble, kStrayByte},
        {"vanished analyzer", vanish, kStatusCheckFailed},
        {"stalled link", stall, kNoReply},
    };
    for (const auto& c : cases) {
        attach("GPIB::7", c.faults);
        ViSession vi = visa::VI_NULL;
        ASSERT_GE(RVTX_init(1, 7, 0, 0, 1, 1, &vi, 1), 0) << c.name;
        kdtest::startContinuousOutput(vi);
        char buffer[1472];
        ViUInt32 count = 0;
        ViStatus st = 0;
        for (int i = 0; i < 3; ++i) {
            st = readBinaryReplyWithin(vi, sizeof buffer, buffer, &count, 2.0);
            if (st <= 0) break;
        }
        EXPECT_EQ(st, c.expected) << c.name;
        RVTX_close(vi, 1);
        visa::registerTransport("GPIB::7", nullptr);
    }
    // Every case has already unregistered GPIB::7, so TearDown is left with nothing to do.
    resource.clear();
}

TEST_F(DriverOnSimulator, AShortCycleComesWithItsTrueCount) {
    sim::Faults faults;
    // With shortEvery set to 2, the first cycle arrives whole and the second comes short; count
    // reports the bytes actually received, so the caller can tell the record is cut.
    faults.shortEvery = 2;
    attach("GPIB::7", faults);
    ViSession vi = visa::VI_NULL;
    ASSERT_GE(RVTX_init(1, 7, 0, 0, 1, 1, &vi, 1), 0);
    kdtest::startContinuousOutput(vi);
    char buffer[1472];
    ViUInt32 whole = 0, cut = 0;
    EXPECT_GT(readBinaryReplyWithin(vi, sizeof buffer, buffer, &whole, 2.0), 0);
    EXPECT_GT(readBinaryReplyWithin(vi, sizeof buffer, buffer, &cut, 2.0), 0);
    EXPECT_EQ(whole, 1472u);
    EXPECT_LT(cut, 1472u) << "the caller sees the record is not whole";
    RVTX_close(vi, 1);
}

TEST_F(DriverOnSimulator, AWrongCompletionAnswerAndASilentAnalyzer) {
    sim::Faults wrong;
    wrong.wrongOpc = true;
    attach("GPIB::7", wrong);
    ViSession vi = visa::VI_NULL;
    // When the reset's completion query gets a wrong answer, init fails with kNoReply and leaves
    // vi at VI_NULL.
    EXPECT_EQ(RVTX_init(1, 7, 0, 0, 1, 1, &vi, 1), kNoReply) << "the reset answers 0";
    EXPECT_EQ(vi, visa::VI_NULL);
    visa::registerTransport("GPIB::7", nullptr);

    sim::Faults silent;
    silent.silent = true;
    attach("ASRL2::INSTR", silent);
    // A silent analyzer makes init wait at least 22 seconds, as clk::Timer measures them, before
    // it returns kNoReply.
    const double start = clk::Timer();
    EXPECT_EQ(RVTX_init(0, 0, 2, 115200, 1, 1, &vi, 1), kNoReply);
    EXPECT_GE(clk::Timer() - start, 22.0);
}

TEST_F(DriverOnSimulator, TheCheckedOpenIdentifiesAndSetsUpTheAnalyzer) {
    attach("GPIB::7");
    ViSession vi = visa::VI_NULL;
    // The checked open must send the identity query first, then the clear and enable setup, then
    // *OPC, as the first three lines the analyzer received.
    ASSERT_GE(RVTX_Check(1, 7, 1, 9600, 1, 0, &vi, 0), 0);
    auto lines = analyzer->receivedLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "*IDN?");
    EXPECT_EQ(lines[1], "*CLS;*ESE 1;*SRE 0");
    EXPECT_EQ(lines[2], "*OPC");
    std::string model;
    EXPECT_GE(RVTX_InstrumentQuery(vi, model), 0);
    EXPECT_EQ(model, "RVT320");
    EXPECT_EQ(RVTX_checkInstrStatus(vi), 0);
    RVTX_close(vi, 1);

    sim::Faults foreign;
    foreign.foreignId = true;
    // The faults are swapped on the same registered analyzer without attaching again; a foreign
    // identity makes the check fail with kIdQueryFailed and leaves vi null.
    analyzer->setFaults(foreign);
    EXPECT_EQ(RVTX_Check(1, 7, 1, 9600, 1, 0, &vi, 0), kIdQueryFailed);
    EXPECT_EQ(vi, visa::VI_NULL);
}

}  // namespace
