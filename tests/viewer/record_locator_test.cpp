/*
 * Tests how a project-wide record number is mapped to a part file and a record within it, how an
 * interval record's number becomes a cycle-record index, and how PartRunReader streams a range of
 * records across numbered part files. The reader is driven through readRun until next gives an
 * empty span. Part files are written with steadyRecords, so value 0 of each record carries its
 * global number and the order can be checked directly.
 */
#include "viewer/project/record_locator.h"

#include <gtest/gtest.h>

#include <vector>

#include "shared/project_files.h"
#include "tests/support/project_fixture.h"
#include "tests/support/temp_folder.h"
#include "viewer/project/record_file_reader.h"

namespace {

using viewer::locate;
using viewer::RecordPosition;

// Record numbers are global and zero-based over the parts' counts, and parts with no records are
// skipped. A number equal to the total, a negative number or an empty count list has no position.
TEST(RecordLocator, FindsPartAndRecordAcrossBoundariesAndEmptyParts) {
    struct Case {
        std::vector<int32_t> counts;
        int64_t j;
        std::optional<RecordPosition> expected;
    } cases[] = {
        {{3, 0, 2}, 0, RecordPosition{0, 0}}, {{3, 0, 2}, 2, RecordPosition{0, 2}},
        {{3, 0, 2}, 3, RecordPosition{2, 0}},                                // the empty part is passed over
        {{3, 0, 2}, 4, RecordPosition{2, 1}}, {{3, 0, 2}, 5, std::nullopt},  // N has no position
        {{10, 10}, 9, RecordPosition{0, 9}},  {{10, 10}, 10, RecordPosition{1, 0}},
        {{10, 10}, 19, RecordPosition{1, 9}}, {{10, 10}, -1, std::nullopt},
        {{0, 0, 4}, 0, RecordPosition{2, 0}}, {{}, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(locate(c.counts, c.j), c.expected) << "j=" << c.j;
    }
    EXPECT_EQ(viewer::totalRecords(std::vector<int32_t>{3, 0, 2}), 5);
}

// The index is 5 × r × si: 7 × 1.0 × 5 = 35, 7 × 0.2 × 5 = 7, 3 × 0.6 × 5 = 9, 2 × 600 × 5 = 6000.
// Float factors such as 0.2 and 0.6 must still give these exact integers.
TEST(RecordLocator, CycleRecordIsFiveTimesRecordTimesStorageInterval) {
    struct Case {
        int32_t r;
        float si;
        int64_t cycle;
    } cases[] = {{7, 1.0f, 35}, {7, 0.2f, 7}, {3000, 0.2f, 3000}, {3, 0.6f, 9}, {2, 600.0f, 6000}, {0, 10.0f, 0}};
    for (const auto& c : cases) EXPECT_EQ(viewer::cycleRecordIndex(c.r, c.si), c.cycle) << c.r << " " << c.si;
}

// Part 2's frequency file holds five cycle records per interval record, so cycle index 35 must
// carry interval record 7's time.
TEST(RecordLocator, CycleRecordOfAnIntervalLiesInTheSamePartWithItsTime) {
    kdtest::TempFolder tmp;
    const std::string base = tmp.file("p");
    const auto part2 = viewertest::steadyRecords(10, 1.0f, 600, 40000);
    viewertest::writeCycleParts(base, 2, part2, 1.0f);
    const auto cycle = viewer::cycleRecordIndex(7, 1.0f);
    // The first and last index are the same, so the reader yields exactly one record.
    viewer::RecordFileReader reader(kd::numberedFile(base, 2, kd::kFrequencyExt), kd::kFrequencyRecordSize, cycle,
                                    cycle);
    kd::FrequencyRecord f;
    ASSERT_TRUE(kd::decode(reader.next(), f));
    EXPECT_EQ(f.header.time, part2[7].header.time);
}

// The global numbers a run of part files gives out, read back from value 0.
std::vector<int> readRun(viewer::PartRunReader& reader) {
    std::vector<int> seen;
    for (auto b = reader.next(); !b.empty(); b = reader.next()) {
        kd::IntervalRecord r;
        EXPECT_TRUE(kd::decode(b, r));
        seen.push_back(static_cast<int>(r.values.v[0]));
    }
    return seen;
}

struct PartRun : ::testing::Test {
    kdtest::TempFolder tmp;
    std::string base = tmp.file("proj");
    // Part k holds records whose value 0 is their global number.
    void writePart(int k, int first, int count, size_t trailing = 0) {
        // Passing first as both the time offset and the value base gives record r value first + r
        // and stamp 1000 + first + r.
        auto recs = viewertest::steadyRecords(count, 1.0f, 600, 1000 + first, static_cast<float>(first));
        viewertest::writeIntervalPart(base, k, recs, trailing);
    }
};

TEST_F(PartRun, ARangeReadsOnIntoTheNextPart) {
    writePart(0, 0, 10);
    writePart(1, 10, 10);
    // a is part 0 record 5, b is part 1 record 0. The end is inclusive, so the run is records 5 to
    // 10.
    const auto a = *locate(std::vector<int32_t>{10, 10}, 5);
    const auto b = *locate(std::vector<int32_t>{10, 10}, 10);
    viewer::PartRunReader reader(base, ".kdr", kd::kIntervalRecordSize, a.part, a.record, b.part, b.record);
    EXPECT_EQ(readRun(reader), (std::vector<int>{5, 6, 7, 8, 9, 10}));
}

TEST_F(PartRun, MissingPartsAreSkippedAndACutLastRecordIsLeftOut) {
    writePart(0, 0, 3);
    // part 1 is missing
    writePart(2, 3, 4, 600);  // being recorded: half a record at its end
    // Part 1 is absent and is skipped. End record 100 lies past part 2's four records, and the 600
    // trailing bytes do not make a whole record, so the run is 1 to 6.
    viewer::PartRunReader reader(base, ".kdr", kd::kIntervalRecordSize, 0, 1, 2, 100);
    EXPECT_EQ(readRun(reader), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(PartRun, ReadsMoreRecordsThanOneBlockInOrder) {
    writePart(0, 0, 2000);  // above one read block
    // From record 123 to record 1999 inclusive is 1999 − 123 + 1 = 1877 records, more than one
    // read block.
    viewer::PartRunReader reader(base, ".kdr", kd::kIntervalRecordSize, 0, 123, 0, 1999);
    const auto seen = readRun(reader);
    ASSERT_EQ(seen.size(), 1877u);
    for (size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(seen[i], static_cast<int>(123 + i));
}

TEST_F(PartRun, ReadsAheadAcrossManyBlocksAndFilesAndStopsWhenLeftEarly) {
    writePart(0, 0, 4000);          // more blocks than are read ahead
    writePart(1, 4000, 3000, 600);  // being recorded: half a record at its end
    // An end record of −1 reads to the end of the last part: 4000 + 3000 records.
    viewer::PartRunReader whole(base, ".kdr", kd::kIntervalRecordSize, 0, 0, 1, -1);
    const auto seen = readRun(whole);
    ASSERT_EQ(seen.size(), 7000u);
    for (size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(seen[i], static_cast<int>(i));

    // Left after a few records, while both files are still being read ahead.
    {
        // This reader is destroyed after five records, while both files are still being read
        // ahead.
        viewer::PartRunReader early(base, ".kdr", kd::kIntervalRecordSize, 0, 0, 1, -1);
        for (int i = 0; i < 5; ++i) ASSERT_FALSE(early.next().empty());
    }
    // The blocks those readers leave, full of their records, serve the next.
    viewer::PartRunReader again(base, ".kdr", kd::kIntervalRecordSize, 0, 3990, 1, -1);
    const auto rest = readRun(again);
    ASSERT_EQ(rest.size(), 3010u);
    for (size_t i = 0; i < rest.size(); ++i) ASSERT_EQ(rest[i], static_cast<int>(3990 + i));
}

}  // namespace
