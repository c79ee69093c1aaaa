// A recording killed with SIGKILL in the middle of its cycles keeps every
// record but those of its last second, each file a whole number of records,
// and header counters that name existing files.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "recording_fixture.h"

namespace {

TEST(KilledRecording, LeavesEveryCompletedRecordWhole) {
    kdtest::Recording rec(1.0f, 7);
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        for (int n = 1;; ++n) {
            rec.nextEvents(n % 300 > 200, false);  // an event of 99 cycles every 300
            rec.feed(kdtest::makeCycle(n));
            // Reported only once the writer has returned.
            if (write(pipeFds[1], &n, sizeof n) != sizeof n) _exit(1);
        }
    }
    close(pipeFds[1]);
    int last = 0, n = 0;
    while (last < 2500 && read(pipeFds[0], &n, sizeof n) == sizeof n) last = n;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    while (read(pipeFds[0], &n, sizeof n) == sizeof n) last = n;
    close(pipeFds[0]);

    const int sets = rec.counter(kd::HeaderCounter::LastPartIndex) + 1;
    ASSERT_TRUE(rec.exists(sets - 1, kd::kHalfWaveExt)) << "the counter names an existing set";
    size_t cycles = 0, intervals = 0;
    for (int k = 0; k < sets; ++k) {
        const auto kdw = rec.records<kd::HalfWaveRecord>(k, kd::kHalfWaveExt);
        for (size_t i = 0; i < kdw.size(); ++i)
            ASSERT_EQ(kdw[i].header.count, static_cast<float>(cycles + i + 1)) << "set " << k;
        cycles += kdw.size();
        // The kill may fall between the files' writes of the last second: only
        // the last set's frequency file may lack that second's records.
        const size_t kdf = rec.records<kd::FrequencyRecord>(k, kd::kFrequencyExt).size();
        if (k + 1 < sets)
            EXPECT_EQ(kdf, kdw.size()) << "set " << k;
        else
            EXPECT_TRUE(kdf <= kdw.size() && kdf + 5 >= kdw.size()) << kdf << " of " << kdw.size();
        intervals += rec.records<kd::IntervalRecord>(k, kd::kIntervalExt).size();
    }
    // Records are written once a second of cycles: the kill takes at most the
    // last four cycles reported.
    EXPECT_GE(cycles + 4, static_cast<size_t>(last)) << "every reported cycle but the last second's is in the files";
    EXPECT_GE(intervals, cycles / 5 - 1);
    const int lastEvent = rec.counter(kd::HeaderCounter::LastRmsEventIndex);
    EXPECT_GE(lastEvent, 7);
    ASSERT_TRUE(rec.exists(lastEvent, kd::kRmsEventExt));
    for (int j = 0; j <= lastEvent; ++j) rec.records<kd::IntervalRecord>(j, kd::kRmsEventExt);
}

}  // namespace
