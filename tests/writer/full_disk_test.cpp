// A disk that fills up under a recording: the write that does not fit ends
// it, every file keeps whole records only, the files of a part set agree on
// their cycles (the cycles of the second whose write failed are in none), the
// header names no file that was not made, and nothing more is written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/fileio/fileio.h"
#include "recording_fixture.h"
#include "tests/support/small_disk.h"

namespace {

using kdtest::makeCycle;
using kdtest::Recording;

using kdtest::FullAfter;

// What a recording left: its cycles in the part sets, checked record by record.
struct Left {
    size_t halfWaves = 0;
    size_t frequencies = 0;
};

Left checkPartSets(const Recording& rec, const std::string& label) {
    Left left;
    const int last = rec.counter(kd::HeaderCounter::LastPartIndex);
    for (int k = 0; k <= last; ++k) {
        // Counter 0 also stands for no set: set 0 is there whole or not at all.
        if (k == 0 && !rec.exists(0, kd::kIntervalExt)) {
            EXPECT_FALSE(rec.exists(0, kd::kHalfWaveExt) || rec.exists(0, kd::kFrequencyExt)) << label;
            continue;
        }
        EXPECT_TRUE(rec.exists(k, kd::kIntervalExt)) << label << " set " << k;
        rec.records<kd::IntervalRecord>(k, kd::kIntervalExt);
        left.halfWaves += rec.records<kd::HalfWaveRecord>(k, kd::kHalfWaveExt).size();
        left.frequencies += rec.records<kd::FrequencyRecord>(k, kd::kFrequencyExt).size();
    }
    EXPECT_FALSE(rec.exists(last + 1, kd::kHalfWaveExt)) << label << ": a set the header does not name";
    const int event = rec.counter(kd::HeaderCounter::LastRmsEventIndex);
    if (rec.exists(0, kd::kRmsEventExt)) {
        EXPECT_TRUE(rec.exists(event, kd::kRmsEventExt)) << label;
        EXPECT_FALSE(rec.exists(event + 1, kd::kRmsEventExt)) << label;
        for (int j = 0; j <= event; ++j) rec.records<kd::IntervalRecord>(j, kd::kRmsEventExt);
    }
    for (int m = 0; rec.exists(m, kd::kSignallingEventExt); ++m)
        rec.records<kd::SignallingRecord>(m, kd::kSignallingEventExt);
    return left;
}

// The files hold the same cycles: those accepted before the second whose
// records could not be written (at most four cycles of it were accepted).
void expectWholeSecondsLeft(const Left& left, size_t accepted, const std::string& label) {
    EXPECT_EQ(left.frequencies, left.halfWaves) << label;
    EXPECT_LE(left.halfWaves, accepted) << label;
    EXPECT_LT(accepted - left.halfWaves, 5u) << label;
}

TEST(WriterFullDisk, TheCycleThatDoesNotFitEndsTheRecordingWithWholeRecords) {
    // Rooms that run out in the first write, inside a part set, at a part
    // set's header counter, inside an event and after it.
    for (const long long room : {0LL, 700LL, 5000LL, 14000LL, 14850LL, 33333LL, 60000LL}) {
        const std::string label = "room " + std::to_string(room);
        Recording rec(1.0f, 10, 2);
        std::optional<int> failedAt;
        size_t written = 0;
        {
            FullAfter full(room);
            for (int n = 1; n <= 80; ++n) {
                rec.nextEvents(n >= 12 && n <= 40, n >= 30 && n <= 34);
                const writer::CycleOutcome outcome = rec.feed(makeCycle(n));
                rec.events.previousSignalling = kd::toSignallingRecord(makeCycle(n));
                if (outcome.written) ++written;
                if (failedAt) {
                    EXPECT_TRUE(outcome.failed && !outcome.written) << label << " cycle " << n;
                } else if (outcome.failed) {
                    EXPECT_FALSE(outcome.written) << label << " cycle " << n;
                    failedAt = n;
                }
            }
            ASSERT_TRUE(failedAt) << label;
            EXPECT_FALSE(rec.projectWriter.CloseRecordingFiles()) << label;
        }
        const std::optional<writer::WriteFailure> failure = rec.projectWriter.failure();
        ASSERT_TRUE(failure) << label;
        EXPECT_EQ(failure->path.rfind(rec.base(), 0), 0u) << label << ": " << failure->path;
        EXPECT_EQ(failure->reason, "No space left on device") << label;
        EXPECT_EQ(written, static_cast<size_t>(*failedAt - 1)) << label;

        expectWholeSecondsLeft(checkPartSets(rec, label), written, label);
    }
}

// A part set is created whole or not at all: when one of its files cannot be
// created (a folder stands at its name) the others are removed again, and the
// header names no set beyond those that exist, for set 0 as for a later one.
TEST(WriterFullDisk, APartSetThatCannotBeCreatedWholeLeavesNoFile) {
    const std::string_view exts[] = {kd::kIntervalExt, kd::kHalfWaveExt, kd::kFrequencyExt};
    for (const int set : {0, 1})
        for (size_t blocked = 1; blocked < std::size(exts); ++blocked) {
            const std::string label = "set " + std::to_string(set) + ", " + std::string(exts[blocked]);
            Recording rec(1.0f, 5);
            ASSERT_EQ(::mkdir(rec.file(set, exts[blocked]).c_str(), 0700), 0) << label;
            int written = 0;
            for (int n = 1; n <= 12 && !rec.feed(makeCycle(n)).failed; ++n) ++written;
            EXPECT_EQ(written, 5 * set) << label;
            EXPECT_FALSE(rec.projectWriter.CloseRecordingFiles()) << label;
            const std::optional<writer::WriteFailure> failure = rec.projectWriter.failure();
            ASSERT_TRUE(failure) << label;
            EXPECT_EQ(failure->path, rec.file(set, exts[blocked])) << label;
            for (size_t i = 0; i < blocked; ++i) EXPECT_FALSE(rec.exists(set, exts[i])) << label << " " << exts[i];
            EXPECT_EQ(rec.counter(kd::HeaderCounter::LastPartIndex), std::max(set - 1, 0)) << label;
            if (set > 0) {
                EXPECT_EQ(rec.records<kd::HalfWaveRecord>(0, kd::kHalfWaveExt).size(), 5u) << label;
            }
        }
}

TEST(WriterFullDisk, AFailedWriteTellsOfACutRecordOnlyWhenTheFileHoldsOne) {
    // Truncations fail as on a file system that turned read-only: a write
    // that took nothing leaves the file whole, one that took a part does not.
    const struct {
        long long room;
        const char* reason;
    } cases[] = {
        {0, "No space left on device"},
        {100, "No space left on device; a cut record is left"},
    };
    for (const auto& c : cases) {
        Recording rec(600.0f);  // no interval record in the first write
        rec.feedRange(1, 3);
        {
            FullAfter full(c.room);
            kdtest::FailingTruncates readOnly;
            EXPECT_FALSE(rec.feed(makeCycle(4)).failed) << c.room;
            EXPECT_TRUE(rec.feed(makeCycle(5)).failed) << "the second's write: " << c.room;
        }
        EXPECT_FALSE(rec.projectWriter.CloseRecordingFiles());
        const std::optional<writer::WriteFailure> failure = rec.projectWriter.failure();
        ASSERT_TRUE(failure) << c.room;
        EXPECT_EQ(failure->path, rec.file(0, kd::kHalfWaveExt)) << c.room;
        EXPECT_EQ(failure->reason, c.reason) << c.room;
        long long size = 0;
        ASSERT_TRUE(fileio::FileExists(rec.file(0, kd::kHalfWaveExt), &size));
        EXPECT_EQ(size, c.room) << c.room;
    }
}

TEST(WriterFullDisk, ASnapshotFileThatCannotBeWrittenEndsTheRecording) {
    Recording rec(1.0f);
    rec.para.waveformChannels = 1;
    rec.feedRange(1, 3);
    rec.events.snapshotRequested = true;
    const writer::CycleOutcome outcome = rec.feed(makeCycle(4), [&] {
        return writer::SnapshotResult{-1, writer::WriteFailure{rec.file(0, kd::kWaveformEventExt), "Disk full"}};
    });
    EXPECT_TRUE(outcome.failed);
    rec.events.snapshotRequested = false;
    EXPECT_FALSE(rec.feed(makeCycle(5)).written);
    EXPECT_FALSE(rec.projectWriter.CloseRecordingFiles());
    ASSERT_TRUE(rec.projectWriter.failure());
    EXPECT_EQ(rec.projectWriter.failure()->path, rec.file(0, kd::kWaveformEventExt));
    EXPECT_EQ(rec.records<kd::HalfWaveRecord>(0, kd::kHalfWaveExt).size(), 4u);
}

TEST(WriterFullDisk, ASyncThatFailsEndsTheRecordingAtTheNextCycle) {
    clk::VirtualClock clock;
    Recording rec(1.0f, 1000000, 10, clock);
    for (int n = 1; n <= 3; ++n) {
        clock.advance(0.2);
        rec.feed(makeCycle(n));
    }
    std::optional<int> failedAt;
    {
        kdtest::FailingSyncs failing;
        for (int n = 4; n <= 20 && !failedAt; ++n) {
            clock.advance(0.2);
            if (rec.feed(makeCycle(n)).failed) failedAt = n;
        }
    }
    // The first cycle syncs what came before; the next sync is due a second
    // later, at cycle 6, and its failure is seen by the cycle after it.
    EXPECT_EQ(failedAt, 7);
    EXPECT_FALSE(rec.projectWriter.CloseRecordingFiles());
    ASSERT_TRUE(rec.projectWriter.failure());
    EXPECT_EQ(rec.projectWriter.failure()->reason, "Input/output error");
    EXPECT_EQ(rec.projectWriter.failure()->path.rfind(rec.base(), 0), 0u) << rec.projectWriter.failure()->path;
    EXPECT_EQ(rec.records<kd::HalfWaveRecord>(0, kd::kHalfWaveExt).size(), 6u);
}

TEST(WriterFullDisk, ANewRecordingAfterAFailedOneWritesAgain) {
    Recording rec(1.0f);
    {
        FullAfter full(1000);
        rec.feedRange(1, 5);
    }
    EXPECT_FALSE(rec.projectWriter.CloseRecordingFiles());
    rec.name = "grid_1";
    rec.createHeader();
    rec.calls = 0;
    rec.feedRange(1, 5);
    EXPECT_TRUE(rec.projectWriter.CloseRecordingFiles());
    EXPECT_FALSE(rec.projectWriter.failure());
    EXPECT_EQ(rec.records<kd::HalfWaveRecord>(0, kd::kHalfWaveExt).size(), 5u);
}

TEST(WriterFullDisk, ARealSmallFileSystemFillsUpWithWholeRecordsOnly) {
    Recording rec(0.2f, 150, 10);
    const std::string disk = rec.dir.path() + "/disk";
    kdtest::SmallDisk small(disk, "256k");
    if (!small.mounted()) GTEST_SKIP() << "no tmpfs could be mounted on " << disk << ": " << small.why();
    rec.folder = disk + "/";
    rec.createHeader();
    size_t written = 0;
    bool failed = false;
    for (int n = 1; n <= 5000 && !failed; ++n) {
        const writer::CycleOutcome outcome = rec.feed(makeCycle(n));
        if (outcome.written) ++written;
        failed = outcome.failed;
    }
    ASSERT_TRUE(failed) << "256 KiB took " << written << " cycles";
    EXPECT_FALSE(rec.projectWriter.CloseRecordingFiles());
    ASSERT_TRUE(rec.projectWriter.failure());
    EXPECT_EQ(rec.projectWriter.failure()->reason, "No space left on device");
    expectWholeSecondsLeft(checkPartSets(rec, "tmpfs"), written, "tmpfs");
}

}  // namespace
