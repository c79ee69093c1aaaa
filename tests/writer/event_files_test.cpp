// The r.m.s. and signalling event files, and what a reader finds in the files
// of a running recording.
#include <gtest/gtest.h>

#include <cstring>

#include "recording_fixture.h"

namespace {

using kdtest::makeCycle;
using kdtest::Recording;

TEST(RmsEventFiles, ALongEventIsSplitIntoFilesOfFiveTimesTheSecondsPlusOne) {
    Recording rec(1.0f, 1000000, 10);
    // Cycles 1-5 quiet, 6-205 a 40-s event, 206-210 quiet, 211-212 a second event.
    auto active = [](int n) { return (n >= 6 && n <= 205) || n >= 211; };
    for (int n = 1; n <= 212; ++n) {
        rec.nextEvents(active(n), false);
        rec.feed(makeCycle(n));
        if (n == 205) {
            EXPECT_EQ(rec.counter(kd::HeaderCounter::LastRmsEventIndex), 3);
        }
    }
    rec.closeFiles();
    const size_t sizes[] = {51, 51, 51, 47, 2};
    int firstCycle = 6;
    for (int j = 0; j < 5; ++j) {
        const auto ev = rec.records<kd::IntervalRecord>(j, kd::kRmsEventExt);
        ASSERT_EQ(ev.size(), sizes[j]) << "event file " << j;
        if (j == 4) firstCycle = 211;
        // Each record is its cycle, header and values, unchanged.
        EXPECT_EQ(ev.front().header.count, static_cast<float>(firstCycle)) << j;
        EXPECT_EQ(0, std::memcmp(kd::toBytes(ev.back()).data(),
                                 kd::toBytes(makeCycle(firstCycle + static_cast<int>(sizes[j]) - 1)).data(), 1196))
            << j;
        firstCycle += static_cast<int>(sizes[j]);
    }
    EXPECT_FALSE(rec.exists(5, kd::kRmsEventExt));
    EXPECT_EQ(rec.counter(kd::HeaderCounter::LastRmsEventIndex), 4);
}

TEST(SignallingEventFiles, StartWithTheCycleBeforeTheEvent) {
    Recording rec(1.0f);
    // As the worker does: signalling for cycles 3-5, the previous cycle's record handed along.
    for (int n = 1; n <= 9; ++n) {
        rec.nextEvents(false, (n >= 3 && n <= 5) || n == 8);
        rec.feed(makeCycle(n));
        rec.events.previousSignalling = kd::toSignallingRecord(makeCycle(n));
    }
    const auto first = rec.records<kd::SignallingRecord>(0, kd::kSignallingEventExt);
    ASSERT_EQ(first.size(), 4u);
    const int cycles[] = {2, 3, 4, 5};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(first[k].header.count, static_cast<float>(cycles[k])) << k;
        // Bins 3p, 4p and 0 of phase p give 5p.
        for (int p = 0; p < 3; ++p) EXPECT_FLOAT_EQ(first[k].phase[p], 5.0f * static_cast<float>(p + 1)) << k;
    }
    const auto second = rec.records<kd::SignallingRecord>(1, kd::kSignallingEventExt);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].header.count, 7.0f);
    EXPECT_EQ(second[1].header.count, 8.0f);
    // The signalling files have no header counter.
    EXPECT_EQ(rec.counter(kd::HeaderCounter::LastRmsEventIndex), 0);
    EXPECT_EQ(rec.counter(kd::HeaderCounter::LastWaveformEventIndex), 0);
}

// A running recording writes each file's records once a second of cycles,
// and when a file opens or closes: a reader (a viewer, or what a crash
// leaves) finds the same whole seconds in every file, and a closed event file
// complete.
TEST(RecordingFiles, EveryFileHoldsTheSameWholeSecondsWhileRecording) {
    Recording rec(1.0f);
    auto inEvent = [](int n) { return n >= 6 && n <= 12; };
    for (int n = 1; n <= 13; ++n) {
        rec.nextEvents(inEvent(n), inEvent(n));
        rec.feed(makeCycle(n));
        rec.events.previousSignalling = kd::toSignallingRecord(makeCycle(n));
        // Read while the files are open, as a viewer or a crash would find them.
        const size_t cycles = n == 13 ? 12 : static_cast<size_t>(n / 5 * 5);
        EXPECT_EQ(rec.bytes(rec.file(0, kd::kHalfWaveExt)).size(), 320u * cycles) << n;
        EXPECT_EQ(rec.bytes(rec.file(0, kd::kFrequencyExt)).size(), 84u * cycles) << n;
        EXPECT_EQ(rec.bytes(rec.file(0, kd::kIntervalExt)).size(), 1196u * (cycles / 5)) << n;
        if (n >= 6) {
            const size_t eventCycles = cycles > 5 ? cycles - 5 : 0;
            EXPECT_EQ(rec.bytes(rec.file(0, kd::kRmsEventExt)).size(), 1196u * eventCycles) << n;
            // The signalling file begins with the cycle before the event.
            EXPECT_EQ(rec.bytes(rec.file(0, kd::kSignallingEventExt)).size(), 92u * (eventCycles ? eventCycles + 1 : 0))
                << n;
        }
    }
    EXPECT_TRUE(rec.projectWriter.CloseRecordingFiles());
    EXPECT_EQ(rec.bytes(rec.file(0, kd::kHalfWaveExt)).size(), 320u * 13);
}

}  // namespace
