#pragma once
// A recording driven by hand through the agent's hand-over to its writer, with
// the run state the worker would leave for each cycle.
#include "agent/recording/collect_values.h"
#include "tests/support/fresh_run_state.h"
#include "tests/writer/project_fixture.h"

namespace kdtest {

class Recording : public ProjectFiles {
public:
    explicit Recording(float storageInterval = 1.0f, int fileSetLength = 1000000, int rmsEventFileSeconds = 10)
        : ProjectFiles(storageInterval, fileSetLength, rmsEventFileSeconds) {
        resetRunState();
    }
    ~Recording() {
        agent::CloseRecordingFiles();
        resetRunState();
    }

    // Hands one cycle to the writer as the worker does: mode 0 for the first.
    // False when the writer could not write it.
    bool feed(const kd::InstrumentCycleRecord& c, int eventNumber = 0) {
        return agent::CollectValuesMod(folder, name, nextMode(), interval, para, c, eventNumber, rmsSeconds);
    }
    void feedRange(int from, int to) {
        for (int n = from; n <= to; ++n) EXPECT_TRUE(feed(makeCycle(n))) << "cycle " << n;
    }
};

}  // namespace kdtest
