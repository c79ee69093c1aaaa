// The hand-over between a worker that loses its analyzer and the user's
// stop: whichever comes first decides, and a user's stop is never undone by
// a loss that follows it.
#include <gtest/gtest.h>

#include "agent/state/run_state.h"
#include "tests/support/fresh_run_state.h"

namespace {

struct HandOverCase {
    const char* what;
    bool running;        // RVTstatus when the worker loses its analyzer
    bool stoppedBefore;  // the user's stop came before the loss
    bool startedAgain;   // ... and then the user started again
    bool restarts;
};

TEST(RestartHandOver, ALossRestartsOnlyARecordingNobodyStopped) {
    const HandOverCase cases[] = {
        {"a loss while recording", true, false, false, true},
        {"a loss after the user's stop", true, true, false, false},
        {"a loss in a recording the user started again", true, true, true, true},
        {"a read that fails after the recording ended", false, false, false, false},
    };
    for (const HandOverCase& c : cases) {
        kdtest::resetRunState();
        agent::RunState& run = agent::runState();
        run.RVTstatus = c.running ? 1 : 0;
        if (c.stoppedBefore) {
            EXPECT_FALSE(agent::askStop()) << c.what << ": no restart was running";
        }
        if (c.startedAgain) agent::allowRestarts();
        EXPECT_EQ(agent::beginRestart(), c.restarts) << c.what;
        EXPECT_EQ(run.restarting, c.restarts ? 1 : 0) << c.what;
        if (c.restarts) agent::endRestart();
    }
    kdtest::resetRunState();
}

// The user stops while a restart runs: the restart is told to end, and a
// second loss right after it (of the worker the restart had started) does
// not begin another one.
TEST(RestartHandOver, AStopDuringARestartOutlastsASecondLoss) {
    kdtest::resetRunState();
    agent::RunState& run = agent::runState();
    run.RVTstatus = 1;
    ASSERT_TRUE(agent::beginRestart());
    EXPECT_TRUE(agent::askStop());
    EXPECT_EQ(run.restartCancel, 1);
    EXPECT_FALSE(agent::beginRestart());
    EXPECT_EQ(run.restarting, 1);
    agent::endRestart();
    EXPECT_EQ(run.restarting, 0);
    EXPECT_EQ(run.restartCancel, 1);
    kdtest::resetRunState();
}

}  // namespace
