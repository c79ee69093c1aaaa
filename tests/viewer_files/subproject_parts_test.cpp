// The pieces of a sub-project: part lengths, record runs and event files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/fileio/fileio.h"
#include "shared/byte_order.h"
#include "shared/parameter_limits.h"
#include "shared/project_files.h"
#include "tests/support/small_disk.h"
#include "tests/viewer_files/files_fixture.h"
#include "viewer/prepare/progress.h"
#include "viewer/subproject/event_copy.h"
#include "viewer/subproject/part_layout.h"
#include "viewer/subproject/record_copy.h"

namespace filestest {
namespace {

using namespace viewer;

TEST(SubProjectParts, PartLengthsKeepTheHalfWavesBesideTheirIntervals) {
    const struct {
        int32_t fileSetLength;
        float storageInterval;
        int64_t partLength, intervalRecords, cycleRecords;
    } cases[] = {
        {18000, 1.0f, 3600, 3601, 18005},
        // 3000, not 2999 as 0.2f's error would give when cut
        {3000, 0.2f, 3000, 3001, 3001},
        {18000, 10.0f, 360, 361, 18050},
        {18000, 3.0f, 1200, 1201, 18015},
        {1, 600.0f, 0, 1, 3000},
        {0, 1.0f, 0, 0, 0},
        {18000, 0.0f, 0, 0, 0},
        {18000, 1e-30f, 0, 0, 0},
        // the longest part set the limits accept, at the shortest interval
        {kd::kLargestFileSetLength, 0.2f, 999999985, 999999986, 1000000000},
        {kd::kLargestFileSetLength, 1e6f, 200, 201, 1005000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.fileSetLength << " / " << c.storageInterval);
        // Rows 1 to 4 keep intervalRecords one above partLength; a zero length, a zero interval
        // and the 1e-30 interval give all zeros, while 1 over 600 gives no part length but still
        // one interval record.
        const SubProjectParts p = subProjectParts(c.fileSetLength, c.storageInterval);
        EXPECT_EQ(p.partLength, c.partLength);
        EXPECT_EQ(p.intervalRecords, c.intervalRecords);
        EXPECT_EQ(p.cycleRecords, c.cycleRecords);
    }
    // copyPercent gives 3 of 4 as 75, and 100 both for a zero total and for done past the total.
    EXPECT_EQ(copyPercent(3, 4), 75);
    EXPECT_EQ(copyPercent(5, 0), 100);
    EXPECT_EQ(copyPercent(9, 4), 100);
}

// Counts the progress and cancels at the n-th update (0 = never).
struct CountingProgress final : Progress {
    int cancelAt = 0, updates = 0, opened = 0, lastPercent = -1;
    void open(const std::string&, const std::string&, const std::string&) override { ++opened; }
    bool update(int percent) override {
        lastPercent = percent;
        // True only on the update that reaches cancelAt; with cancelAt 0 it never fires, since
        // updates is at least 1 here.
        return ++updates == cancelAt;
    }
    // Stays true from the cancelling update on.
    bool cancelled() override { return cancelAt > 0 && updates >= cancelAt; }
    void close() override {}
};

struct RecordRunTest : FilesTest {
    // Two 32-bit words per record: its global number and its source part.
    static constexpr size_t kSize = 8;  // the global number and the part of each record

    // Source parts of the given lengths (-1: no file); record words: global number, part.
    void sourceParts(const std::vector<int>& lengths, size_t extraBytes = 0) {
        int global = 0;
        for (size_t part = 0; part < lengths.size(); ++part) {
            // A missing part writes no file and takes no global numbers, so the next part numbers
            // on from where the last one stopped.
            if (lengths[part] < 0) continue;
            std::vector<uint8_t> bytes;
            for (int r = 0; r < lengths[part]; ++r, ++global) {
                uint8_t rec[kSize];
                kd::putI32(rec, global);
                kd::putI32(rec + 4, static_cast<int32_t>(part));
                bytes.insert(bytes.end(), rec, rec + kSize);
            }
            // Trailing 0xEE bytes make an unfinished record at the end of a part.
            bytes.resize(bytes.size() + extraBytes, 0xEE);
            ASSERT_TRUE(fileio::WriteWholeFile(kd::numberedFile(tmp.file("src"), static_cast<int>(part), ".kdr"),
                                               bytes.data(), bytes.size()));
        }
    }
    // The global numbers in each target part, up to the first missing one.
    std::vector<std::vector<int>> targetParts() {
        std::vector<std::vector<int>> parts;
        // Stops at the first missing target part, so a gap ends the list.
        for (int o = 0;; ++o) {
            std::vector<unsigned char> bytes;
            if (!fileio::ReadWholeFile(kd::numberedFile(tmp.file("dst"), o, ".kdr"), bytes)) break;
            // Every target part must hold whole records only.
            EXPECT_EQ(bytes.size() % kSize, 0u);
            std::vector<int> numbers;
            for (size_t i = 0; i + kSize <= bytes.size(); i += kSize) numbers.push_back(kd::getI32(bytes.data() + i));
            parts.push_back(numbers);
        }
        return parts;
    }
};

TEST_F(RecordRunTest, TargetPartsAreFilledRegardlessOfTheSourceBordersAndTheEndRecordStays) {
    struct Case {
        const char* name;
        std::vector<int> lengths;
        size_t extraBytes;
        int firstPart, firstRecord, lastPart, endRecord, perTarget;
        std::vector<std::vector<int>> parts;
    } cases[] = {
        {"inside one part", {10}, 0, 0, 2, 0, 7, 100, {{2, 3, 4, 5, 6}}},
        {"over three parts", {5, 5, 5}, 0, 0, 3, 2, 2, 4, {{3, 4, 5, 6}, {7, 8, 9, 10}, {11}}},
        {"exactly one full part", {10}, 0, 0, 0, 0, 4, 4, {{0, 1, 2, 3}, {}}},
        {"a missing part is passed over", {5, -1, 5}, 0, 0, 3, 2, 2, 10, {{3, 4, 5, 6}}},
        {"half-written last records end each part", {3, 3}, 5, 0, 1, 1, 2, 10, {{1, 2, 3, 4}}},
        {"end at the start of a part", {4, 4}, 0, 0, 2, 1, 0, 10, {{2, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& name : fileio::ListFiles(tmp.path(), "*")) fileio::DeleteFile(tmp.file(name));
        sourceParts(c.lengths, c.extraBytes);
        CountingProgress progress;
        const RecordRun run{".kdr", kSize, c.firstPart, c.firstRecord, c.lastPart, c.endRecord, c.perTarget, 8};
        CopyOutcome outcome;
        EXPECT_TRUE(copyRecordRun(tmp.file("src"), tmp.file("dst"), run, progress, outcome));
        EXPECT_TRUE(outcome.goesOn());
        EXPECT_EQ(outcome.written.size(), c.parts.size());
        EXPECT_EQ(targetParts(), c.parts);
        // No .part file may be left, whether the copy ends or fails.
        EXPECT_TRUE(fileio::ListFiles(tmp.path(), "*.part").empty());
    }
}

TEST_F(RecordRunTest, ACancelKeepsTheRecordsWrittenSoFar) {
    sourceParts({10, 10});
    CountingProgress progress;
    progress.cancelAt = 7;
    // From part 0 record 0 to part 1 record 5, 4 records per target part, 15 records in all.
    const RecordRun run{".kdr", kSize, 0, 0, 1, 5, 4, 15};
    CopyOutcome outcome;
    EXPECT_FALSE(copyRecordRun(tmp.file("src"), tmp.file("dst"), run, progress, outcome));
    EXPECT_TRUE(outcome.cancelled);
    // Cancelled at the 7th update, the 7 records copied stay: one full part of 4 and a part of 3.
    EXPECT_EQ(targetParts(), (std::vector<std::vector<int>>{{0, 1, 2, 3}, {4, 5, 6}}));
    // 100 * 7 / 15 is 46 in integer arithmetic.
    EXPECT_EQ(progress.lastPercent, 100 * 7 / 15);
}

// A full disk stops the copy at the part it hit: that part is not left, the
// failure names it with the disk's reason, and the parts before it are listed
// for the caller to take back.
TEST_F(RecordRunTest, AFullDiskStopsAtThePartItHitAndLeavesNoneOfIt) {
    sourceParts({10, 10});
    CountingProgress progress;
    const RecordRun run{".kdr", kSize, 0, 0, 1, 5, 4, 15};
    CopyOutcome outcome;
    {
        // 36 bytes: part 0's 32 bytes fit, and part 1 fails after half a record.
        const kdtest::FullAfter full(static_cast<long long>(4 * kSize + kSize / 2));
        EXPECT_FALSE(copyRecordRun(tmp.file("src"), tmp.file("dst"), run, progress, outcome));
    }
    EXPECT_FALSE(outcome.cancelled);
    ASSERT_TRUE(outcome.failure.has_value());
    EXPECT_EQ(outcome.failure->path, kd::numberedFile(tmp.file("dst"), 1, ".kdr"));
    EXPECT_EQ(outcome.failure->reason, "No space left on device");
    // Only part 0 is listed as written, for the caller to take back.
    EXPECT_EQ(outcome.written, std::vector<std::string>{kd::numberedFile(tmp.file("dst"), 0, ".kdr")});
    EXPECT_EQ(targetParts(), (std::vector<std::vector<int>>{{0, 1, 2, 3}}));
    EXPECT_TRUE(fileio::ListFiles(tmp.path(), "*.part").empty());
}

struct EventCopyTest : FilesTest {
    // An event file whose FLTR word sits at offset (one record long enough to hold it).
    void eventFile(const std::string& ext, int m, int32_t fltr, long offset) {
        std::vector<uint8_t> bytes(kd::kIntervalRecordSize, 0);
        // The FLTR word is written at the offset given, the rest of the record left zero.
        kd::putI32(bytes.data() + offset, fltr);
        ASSERT_TRUE(fileio::WriteWholeFile(kd::numberedFile(tmp.file("src"), m, ext), bytes.data(), bytes.size()));
    }
    // An r.m.s. event file of interval records with these FLTR words.
    void rmsEvents(int j, const std::vector<int32_t>& fltrs) {
        std::vector<uint8_t> bytes;
        for (int32_t f : fltrs) {
            std::vector<uint8_t> rec(kd::kIntervalRecordSize, 0);
            // In an r.m.s. event record the FLTR word sits at byte 20.
            kd::putI32(rec.data() + 20, f);
            bytes.insert(bytes.end(), rec.begin(), rec.end());
        }
        bytes.resize(bytes.size() + 100, 0);  // a record still being written
        ASSERT_TRUE(fileio::WriteWholeFile(kd::numberedFile(tmp.file("src"), j, ".ev"), bytes.data(), bytes.size()));
    }
    // Gives {-1} for a missing target file; a .ev file gives one word per record, any other kind
    // one word for the whole file.
    std::vector<int32_t> fltrsOf(const std::string& ext, int n, long offset) {
        std::vector<unsigned char> bytes;
        if (!fileio::ReadWholeFile(kd::numberedFile(tmp.file("dst"), n, ext), bytes)) return {-1};
        std::vector<int32_t> out;
        const size_t step = ext == ".ev" ? kd::kIntervalRecordSize : bytes.size();
        for (size_t i = 0; i + step <= bytes.size(); i += step) out.push_back(kd::getI32(bytes.data() + i + offset));
        return out;
    }
};

TEST_F(EventCopyTest, EventFilesInsideTheCountersAreRenumberedFromZero) {
    // The window runs from 100 down to 50.
    const CounterRange range{100, 50};
    for (const auto& [ext, offset] : {std::pair<std::string, long>{".evf", 20}, {".evn", 8}}) {
        SCOPED_TRACE(ext);
        // Strictly inside: 99 and 51; 100 and 50 are the window's own ends.
        const int32_t fltrs[] = {100, 99, 50, 51};
        for (int m = 0; m < 4; ++m) eventFile(ext, m, fltrs[m], offset);
        // An empty file is passed over, and the numbers after it are still looked at.
        writeFile(kd::numberedFile(tmp.file("src"), 4, ext), "");  // empty: passed over
        eventFile(ext, 5, 70, offset);
        eventFile(ext, 7, 70, offset);  // after a missing number: not looked at
        const double before = clk::Timer();
        CopyOutcome outcome;
        // Three files qualify, 99, 51 and 70, and are written as 0, 1 and 2 in the order found.
        EXPECT_EQ(copyEventFiles(tmp.file("src"), tmp.file("dst"), ext, range, outcome), 3);
        EXPECT_EQ(outcome.written.size(), 3u);
        // The clock must move by exactly 0.3 over the copy.
        EXPECT_DOUBLE_EQ(clk::Timer() - before, 0.3);
        EXPECT_EQ(fltrsOf(ext, 0, offset), std::vector<int32_t>{99});
        EXPECT_EQ(fltrsOf(ext, 1, offset), std::vector<int32_t>{51});
        EXPECT_EQ(fltrsOf(ext, 2, offset), std::vector<int32_t>{70});
        EXPECT_EQ(fltrsOf(ext, 3, offset), std::vector<int32_t>{-1});
    }
}

TEST_F(EventCopyTest, RmsEventRecordsAtTheCountersAreTakenAndTheFilesNumberedWithoutHoles) {
    rmsEvents(0, {120, 110});  // before the window
    // Here the counters are taken with both ends: 100, 75 and 50 are kept, 101 and 49 are not.
    rmsEvents(1, {101, 100, 75, 50, 49});
    writeFile(tmp.file("src_2.ev"), "");
    rmsEvents(3, {60});
    CountingProgress progress;
    const double before = clk::Timer();
    CopyOutcome outcome;
    EXPECT_TRUE(copyRmsEvents(tmp.file("src"), tmp.file("dst"), {100, 50}, 4, progress, outcome));
    EXPECT_DOUBLE_EQ(clk::Timer() - before, 0.5 * 4);  // after every file examined
    // File 0 had nothing in the window and file 2 is empty, so file 1's records become target 0
    // and file 3's become target 1.
    EXPECT_EQ(fltrsOf(".ev", 0, 20), (std::vector<int32_t>{100, 75, 50}));
    EXPECT_EQ(fltrsOf(".ev", 1, 20), std::vector<int32_t>{60});
    EXPECT_EQ(fltrsOf(".ev", 2, 20), std::vector<int32_t>{-1});
    EXPECT_EQ(progress.updates, 4);
    // One update per file examined; the last reports 3 of 4, 75 percent.
    EXPECT_EQ(progress.lastPercent, 75);

    CountingProgress cancelling;
    // Cancelling at the 2nd update makes the copy return false and mark the outcome cancelled.
    cancelling.cancelAt = 2;
    CopyOutcome cancelled;
    EXPECT_FALSE(copyRmsEvents(tmp.file("src"), tmp.file("dst"), {100, 50}, 4, cancelling, cancelled));
    EXPECT_TRUE(cancelled.cancelled);
}

}  // namespace
}  // namespace filestest
