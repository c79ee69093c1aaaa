// The snapshot against the in-process analyzer simulator: the commands parse,
// the replies have the sizes the snapshot expects, and the cycle output runs
// again afterwards.
#include <gtest/gtest.h>

#include "agent/recording/waveform_snapshot.h"
#include "driver/rvtx.h"
#include "platform/clock/clock.h"
#include "platform/ui/scripted_host.h"
#include "recording_fixture.h"
#include "sim/inprocess_transport.h"

namespace {

// Runs a snapshot against the in-process simulator and checks the event file header, the counters,
// the run state and that continuous output is on again.
TEST(SnapshotOnSimulator, WritesAWholeEventFileAndResumesTheOutput) {
    clk::VirtualClock clock;
    // The clock and host are installed only for this test's scope.
    clk::ScopedClock scopedClock(clock);
    ui::ScriptedHost host;
    ui::ScopedHost scopedHost(host);
    kdtest::Recording rec(1.0f);
    auto analyzer = std::make_shared<sim::Analyzer>(sim::Scenario{}, sim::Pace::asFastAsRead());
    sim::registerInProcess("GPIB::9", analyzer);

    rvtx::ViSession vi = 0;
    // Address 9 opens the "GPIB::9" transport registered just above.
    ASSERT_GE(rvtx::RVTX_init(1, 9, 0, 0, 1, 1, &vi, 1), 0);
    ASSERT_EQ(rvtx::RVTX_changeLanguage(vi, 1), 1);
    // Packed format, the output list, a flush and continuous output come before one cycle record
    // of exactly the record size is read within 10 seconds.
    ASSERT_EQ(rvtx::RVTX_writeCmdwithOPCwait(vi, "FRMT PACKED;*OPC?\n"), 1);
    rvtx::RVTX_writeInstrData(vi, kd::outputListCommand());
    rvtx::RVTX_setTimeout(vi, 300);
    rvtx::RVTX_flushInstrData(vi);
    rvtx::RVTX_writeInstrData(vi, "CONT ON\n");
    std::vector<char> raw(kd::kInstrumentCycleRecordSize);
    rvtx::ViUInt32 got = 0;
    ASSERT_GT(rvtx::readBinaryReplyWithin(vi, static_cast<rvtx::ViUInt32>(raw.size()), raw.data(), &got, 10), 0);
    ASSERT_EQ(got, raw.size());
    kd::InstrumentCycleRecord cycle;
    ASSERT_TRUE(kd::decode(std::span<const uint8_t>(reinterpret_cast<uint8_t*>(raw.data()), raw.size()), cycle));

    agent::RunState& run = agent::runState();
    run.id = vi;
    run.waveform = 1;
    // Three channels give six in the file, as checked below.
    rec.para.waveformChannels = 3;
    rec.para.preTrigger = -2;
    rec.para.postTrigger = 1;
    // The event number -3 is written into the header as given.
    agent::takeWaveformSnapshot(rec.folder, rec.name, rec.para, cycle, -3);

    EXPECT_EQ(run.notstop, 0);
    EXPECT_EQ(run.waveform, 0);
    EXPECT_TRUE(host.calls().empty());
    kd::WaveformEventFile file;
    ASSERT_TRUE(kd::decode(rec.bytes(rec.file(0, kd::kWaveformEventExt)), file));
    EXPECT_EQ(file.header.channelCount, 6);
    EXPECT_EQ(file.header.eventNumber, -3);
    EXPECT_EQ(file.header.date, cycle.header.date);
    EXPECT_LT(file.header.firstSample, file.header.lastSample);
    EXPECT_GT(file.header.samplingFrequency, 0.0f);
    // The first event file takes index 0, and the events count goes to 1.
    EXPECT_EQ(rec.counter(kd::HeaderCounter::LastWaveformEventIndex), 0);
    EXPECT_EQ(run.events, 1);
    EXPECT_TRUE(analyzer->continuousOutput());
    rvtx::RVTX_close(vi, 1);
    // Unregisters the simulator so later tests cannot reach it.
    visa::registerTransport("GPIB::9", {});
}

}  // namespace
