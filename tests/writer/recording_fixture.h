#pragma once
// A recording driven by hand through its own project file writer, with the
// cycle's events set by the test as the worker would set them.
#include "platform/clock/clock.h"
#include "tests/writer/project_fixture.h"
#include "writer/project_writer.h"

namespace kdtest {

class Recording : public ProjectFiles {
public:
    explicit Recording(float storageInterval = 1.0f, int fileSetLength = 1000000, int rmsEventFileSeconds = 10,
                       clk::Clock& syncClock = clk::realClock())
        : ProjectFiles(storageInterval, fileSetLength, rmsEventFileSeconds), projectWriter(syncClock) {}
    ~Recording() {
        // A test that makes the recording fail checks the close itself.
        const bool failedBefore = projectWriter.failure().has_value();
        const bool closed = projectWriter.CloseRecordingFiles();
        if (!failedBefore) {
            EXPECT_TRUE(closed);
        }
    }

    // Hands one cycle to the writer as the worker does: mode 0 for the first.
    writer::CycleOutcome feed(const kd::InstrumentCycleRecord& c, const writer::SnapshotTaker& takeSnapshot = {}) {
        const writer::CycleOutcome outcome = projectWriter.CollectValuesMod(folder, name, nextMode(), interval, para, c,
                                                                            rmsSeconds, events, takeSnapshot);
        // Syncs run on the writer's own thread; waiting here keeps their log in cycle order.
        projectWriter.waitForSync();
        return outcome;
    }
    // Ends the recording, so that the files hold every record fed (a running
    // recording writes its records once a second of cycles).
    void closeFiles() { EXPECT_TRUE(projectWriter.CloseRecordingFiles()); }
    void feedRange(int from, int to) {
        for (int n = from; n <= to; ++n) feed(makeCycle(n));
    }
    // Moves this cycle's events to the previous cycle's, as the worker does
    // after each accepted cycle.
    void nextEvents(bool rmsEvent, bool signalling) {
        events.rmsEventBefore = events.rmsEvent;
        events.signallingBefore = events.signalling;
        events.rmsEvent = rmsEvent;
        events.signalling = signalling;
    }

    writer::ProjectWriter projectWriter;
    writer::CycleEvents events;
};

}  // namespace kdtest
