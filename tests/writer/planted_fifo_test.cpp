// A FIFO planted at a project file's name while the recording writes: the
// sync, the counter update and the stop never wait for a writer that does
// not come, the recording ends with that file and the reason, and the stop
// completes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "platform/clock/clock.h"
#include "platform/fileio/open_plain.h"
#include "recording_fixture.h"

namespace {

using kdtest::makeCycle;
using kdtest::Recording;

TEST(WriterPlantedFifo, AFifoAtAProjectFileEndsTheRecordingAndTheStopCompletes) {
    const struct {
        const char* name;
        std::string (*path)(const Recording& rec);
    } cases[] = {
        {"header", [](const Recording& rec) { return rec.headerPath(); }},
        {"half-wave file of set 0", [](const Recording& rec) { return rec.file(0, kd::kHalfWaveExt); }},
        {"interval file of set 0", [](const Recording& rec) { return rec.file(0, kd::kIntervalExt); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clk::VirtualClock clock;
        Recording rec(1.0f, 25, 10, clock);
        for (int n = 1; n <= 3; ++n) {
            clock.advance(0.2);
            ASSERT_TRUE(rec.feed(makeCycle(n)).written);
        }
        const std::string planted = c.path(rec);
        ASSERT_EQ(::unlink(planted.c_str()), 0);
        ASSERT_EQ(::mkfifo(planted.c_str(), 0600), 0);

        std::optional<int> failedAt;
        for (int n = 4; n <= 40 && !failedAt; ++n) {
            clock.advance(0.2);
            if (rec.feed(makeCycle(n)).failed) failedAt = n;
        }
        ASSERT_TRUE(failedAt);
        EXPECT_FALSE(rec.projectWriter.CloseRecordingFiles());
        const std::optional<writer::WriteFailure> failure = rec.projectWriter.failure();
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->path, planted);
        EXPECT_EQ(failure->reason, fileio::kNotPlainFileReason);
        struct stat st {};
        ASSERT_EQ(::lstat(planted.c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO is left as it was";
    }
}

}  // namespace
