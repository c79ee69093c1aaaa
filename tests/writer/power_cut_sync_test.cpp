// What the writer brings to the disk, and when: at most once a second of its
// sync clock, at least once in every second it writes, the files closed in
// between too, and the header last so it never names a file the disk lacks.
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/fileio/fileio.h"
#include "recording_fixture.h"

namespace {

using kdtest::makeCycle;
using kdtest::Recording;

struct Sync {
    std::string path;
    double at;
};

// Records every sync with the time of the sync clock.
class SyncLog {
public:
    explicit SyncLog(clk::VirtualClock& clock) : clock_(clock) {
        fileio::SetSyncObserver([this](const std::string& path) {
            std::lock_guard lock(mutex_);
            syncs.push_back({path, clock_.monotonic()});
        });
    }
    ~SyncLog() { fileio::SetSyncObserver({}); }
    std::vector<double> timesOf(const std::string& path) const {
        std::vector<double> t;
        for (const Sync& s : syncs)
            if (s.path == path) t.push_back(s.at);
        return t;
    }
    std::vector<Sync> syncs;

private:
    clk::VirtualClock& clock_;
    std::mutex mutex_;
};

TEST(WriterSync, EveryWrittenFileIsSyncedOnceASecondNeverMoreOften) {
    clk::VirtualClock clock;
    Recording rec(1.0f, 25, 10, clock);  // a new part set every 5 s
    SyncLog log(clock);
    const double first = clock.monotonic() + 0.2;  // of cycle 1
    for (int n = 1; n <= 80; ++n) {
        clock.advance(0.2);
        rec.nextEvents(n >= 12 && n <= 20, false);  // one event, its file closed at cycle 21
        rec.feed(makeCycle(n));
        // Nothing the writer handed to the system a second ago is still unsynced.
        const double now = clock.monotonic();
        if ((n - 1) % 25 < 5) continue;  // the part set began less than a second ago
        const auto kdw = log.timesOf(rec.file((n - 1) / 25, kd::kHalfWaveExt));
        ASSERT_FALSE(kdw.empty()) << "cycle " << n;
        EXPECT_LT(now - kdw.back(), 1.0 - 1e-9) << "cycle " << n;
    }
    for (int part = 0; part < 3; ++part)
        for (std::string_view ext : {kd::kIntervalExt, kd::kHalfWaveExt, kd::kFrequencyExt}) {
            const auto t = log.timesOf(rec.file(part, ext));
            ASSERT_FALSE(t.empty()) << part << ext;
            for (size_t i = 1; i < t.size(); ++i) EXPECT_GE(t[i] - t[i - 1], 1.0 - 1e-6) << part << ext;
        }
    // The event file was closed between two syncs and still reached the disk after its last record.
    const auto ev = log.timesOf(rec.file(0, kd::kRmsEventExt));
    ASSERT_FALSE(ev.empty());
    EXPECT_GE(ev.back(), first + 3.8);
    EXPECT_LE(ev.back(), first + 4.8);
}

TEST(WriterSync, NewNamesReachTheDiskBeforeTheHeaderThatCountsThem) {
    clk::VirtualClock clock;
    Recording rec(1.0f, 10, 10, clock);
    SyncLog log(clock);
    for (int n = 1; n <= 30; ++n) {
        clock.advance(0.2);
        rec.feed(makeCycle(n));
    }
    const std::string folder = rec.dir.path();
    int headerSyncs = 0;
    for (size_t i = 0; i < log.syncs.size(); ++i) {
        if (log.syncs[i].path != rec.headerPath()) continue;
        ++headerSyncs;
        ASSERT_GE(i, 1u);
        EXPECT_EQ(log.syncs[i - 1].path, folder);
        EXPECT_EQ(log.syncs[i - 1].at, log.syncs[i].at);
    }
    // Part sets 0, 1 and 2 began at cycles 1, 11 and 21; each moved the counter.
    EXPECT_EQ(headerSyncs, 3);
    // A part set closed between syncs is synced whole at the next one.
    const auto closed = log.timesOf(rec.file(0, kd::kHalfWaveExt));
    ASSERT_FALSE(closed.empty());
    EXPECT_GT(closed.back(), 2.0);
}

TEST(WriterSync, AtFullSpeedTheFilesAreSyncedOnlyAtTheStop) {
    // A recording running far faster than its sync clock (a simulated week)
    // costs no sync per cycle; the stop still brings everything to the disk.
    clk::VirtualClock clock;
    Recording rec(1.0f, 400, 10, clock);
    SyncLog log(clock);
    rec.feedRange(1, 1000);
    EXPECT_TRUE(log.syncs.empty());
    EXPECT_TRUE(rec.projectWriter.CloseRecordingFiles());
    for (int part = 0; part < 3; ++part) EXPECT_EQ(log.timesOf(rec.file(part, kd::kHalfWaveExt)).size(), 1u) << part;
    EXPECT_EQ(log.timesOf(rec.headerPath()).size(), 1u);
}

TEST(WriterSync, AWaveformFileTheSnapshotWroteReachesTheDiskBeforeTheHeader) {
    clk::VirtualClock clock;
    Recording rec(1.0f, 1000000, 10, clock);
    rec.para.waveformChannels = 1;
    SyncLog log(clock);
    for (int n = 1; n <= 3; ++n) {
        clock.advance(0.2);
        rec.feed(makeCycle(n));
    }
    const std::string waveform = rec.file(0, kd::kWaveformEventExt);
    clock.advance(0.2);
    rec.events.snapshotRequested = true;
    rec.feed(makeCycle(4), [&] {
        const unsigned char bytes[32] = {};
        EXPECT_TRUE(fileio::WriteWholeFile(waveform, bytes, sizeof bytes));
        return writer::SnapshotResult{0, std::nullopt};
    });
    EXPECT_TRUE(log.timesOf(waveform).empty()) << "synced with the others, not at once";
    rec.events.snapshotRequested = false;
    for (int n = 16; n <= 20; ++n) {
        clock.advance(0.2);
        rec.feed(makeCycle(n));
    }
    ASSERT_EQ(log.timesOf(waveform).size(), 1u);
    size_t at = 0;
    while (log.syncs[at].path != waveform) ++at;
    ASSERT_LT(at + 2, log.syncs.size());
    EXPECT_EQ(log.syncs[at + 1].path, rec.dir.path());
    EXPECT_EQ(log.syncs[at + 2].path, rec.headerPath());
}

}  // namespace
