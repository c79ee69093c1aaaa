// The writer's hand-over to its caller's snapshot: when it takes one, what a
// request without channels becomes, and that it runs outside the writer's lock.
#include <gtest/gtest.h>

#include "recording_fixture.h"

namespace {

using kdtest::makeCycle;
using kdtest::Recording;

TEST(SnapshotHandOver, TheSnapshotIsTakenOnlyForARequestWithChannels) {
    struct Case {
        int channels;
        bool requested;
        bool taken;
        bool dropped;
    };
    const Case cases[] = {
        {1, true, true, false},
        {0, true, false, true},
        {1, false, false, false},
        {0, false, false, false},
    };
    for (const Case& c : cases) {
        Recording rec(1.0f);
        rec.para.waveformChannels = c.channels;
        rec.feed(makeCycle(1));
        rec.events.snapshotRequested = c.requested;
        int taken = 0;
        const writer::CycleOutcome outcome = rec.feed(makeCycle(2), [&] {
            ++taken;
            return writer::SnapshotResult{};
        });
        EXPECT_TRUE(outcome.written) << c.channels << c.requested;
        EXPECT_EQ(taken, c.taken ? 1 : 0) << c.channels << c.requested;
        EXPECT_EQ(outcome.requestDropped, c.dropped) << c.channels << c.requested;
        // A cycle after a snapshot that fetched nothing is the same cycle again.
        rec.events.snapshotRequested = false;
        EXPECT_EQ(rec.feed(makeCycle(2)).written, !c.taken) << c.channels << c.requested;
    }
}

TEST(SnapshotHandOver, TheSnapshotMayWaitOnACloseOfTheFiles) {
    Recording rec(1.0f);
    rec.para.waveformChannels = 1;
    rec.feedRange(1, 3);
    rec.events.snapshotRequested = true;
    // A stop that closes the files while the snapshot runs must not wait for the cycle.
    rec.feed(makeCycle(4), [&] {
        EXPECT_TRUE(rec.projectWriter.CloseRecordingFiles());
        return writer::SnapshotResult{};
    });
    EXPECT_EQ(rec.records<kd::HalfWaveRecord>(0, kd::kHalfWaveExt).size(), 4u);
}

}  // namespace
