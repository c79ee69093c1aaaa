/*
 * PrepareCustomBuffer turns interval records into CustomRecord items, one per completed block of
 * analysisResolution seconds. It reads the numbered interval parts or, when eventNo is set, that
 * event's RMS event file. Each test sets the fixture's input, writes the source files and calls
 * run. It then checks how values combine in a block, which records a window selects, whether
 * cust.tmp exists, and what a cancel keeps.
 */
#include "viewer/prepare/custom_preparation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "prep_fixture.h"
#include "shared/project_files.h"
#include "viewer/prepare/custom_record.h"

namespace prep2test {
namespace {

using viewer::CustomRecord;

// Record r: every value r + 1, its cycle lasting cycr seconds.
kd::IntervalRecord valued(int r, float cycr = 0.2f) {
    kd::IntervalRecord rec;
    // Record r stands at second 36000 + r with COUNT r, so consecutive records are one second and
    // one count apart.
    rec.header = header(36000 + r, static_cast<float>(r));
    rec.header.cycr = cycr;
    for (float& v : rec.values.v) v = static_cast<float>(r + 1);
    return rec;
}

std::vector<kd::IntervalRecord> valuedRun(int first, int n, float cycr = 0.2f) {
    std::vector<kd::IntervalRecord> out;
    for (int r = first; r < first + n; ++r) out.push_back(valued(r, cycr));
    return out;
}

struct CustomPreparation : PrepTest {
    // Replacing progress on each call resets the scripted cancel point and whatever the previous
    // run recorded.
    std::vector<CustomRecord> run(int cancelAt = 0) {
        progress = ScriptedProgress(cancelAt);
        result = viewer::PrepareCustomBuffer(input, progress);
        return itemsOf<CustomRecord>(result.recordList);
    }
    ScriptedProgress progress;
    viewer::PrepareResult result;
};

TEST_F(CustomPreparation, BlocksCombineEachValueAsTheWriterCombinesItsKind) {
    // At 0.2 s storage and 0.6 s resolution a block holds three records: 0-2 with values 1, 2, 3
    // and 3-5 with values 4, 5, 6. Record 6 starts a third block that never closes.
    input.storageInterval = 0.2f;
    input.analysisResolution = 0.6f;
    writeIntervalParts({valuedRun(0, 7)});
    const auto out = run();
    ASSERT_EQ(out.size(), 2u) << "blocks of three cycles; the seventh record leaves its block open";
    const CustomRecord& b = out[0];
    // The RMS value is sqrt((1 + 4 + 9) / 3) = sqrt(14 / 3), and current harmonics combine the
    // same way.
    EXPECT_FLOAT_EQ(b.values[kd::kVoltageRms], static_cast<float>(std::sqrt(14.0 / 3.0))) << "quadratic mean";
    EXPECT_FLOAT_EQ(b.values[kd::harmonicIndex(kd::kCurrentHarmonics, 3, 40)],
                    static_cast<float>(std::sqrt(14.0 / 3.0)));
    EXPECT_EQ(b.values[kd::kFlicker + 3], 3.0f) << "the closing record's flicker";
    EXPECT_FLOAT_EQ(b.values[kd::kCurrentAngle + 2], 2.0f) << "linear mean of the angles";
    EXPECT_EQ(b.time, timeWord(36002));
    EXPECT_EQ(out[1].time, timeWord(36005));
    EXPECT_EQ(out[1].values[kd::kFlicker], 6.0f);
    // Each of the two blocks takes 1124 bytes in the working file.
    EXPECT_EQ(fileSize(base + "cust.tmp"), 2 * 1124);
    EXPECT_EQ(progress.label, "Percent Complete");
    EXPECT_EQ(progress.cancelText, "Cancel");
}

TEST_F(CustomPreparation, PartsAreCountedWithTenMinutesOfRecordsEach) {
    // Indices count ten records per part whatever a part holds. So 8 and 9 are part 0's records 8
    // and 9 (values 9, 10), and 10 to 12 are part 1's first three (101 to 103). Part 0's records
    // 10 and 11 are never read.
    input.storageInterval = 60.0f;  // ten records per part file
    input.analysisResolution = 60.0f;
    writeIntervalParts({valuedRun(0, 12, 60.0f), valuedRun(100, 5, 60.0f)});
    input.rangeStart = 8;
    input.rangeEnd = 12;
    std::vector<float> read;
    for (const auto& r : run()) read.push_back(r.values[0]);
    EXPECT_EQ(read, (std::vector<float>{9, 10, 101, 102, 103}));
}

TEST_F(CustomPreparation, SingleEventReadsItsEventFileWithoutWorkingFile) {
    input.storageInterval = 0.2f;
    input.analysisResolution = 0.2f;
    input.eventNo = 2;
    writeBytes(kd::numberedFile(base, 2, kd::kRmsEventExt), bytesOf(valuedRun(0, 4)));
    EXPECT_EQ(run().size(), 4u);
    EXPECT_EQ(fileSize(base + "cust.tmp"), -1);
}

TEST_F(CustomPreparation, CancelKeepsTheBlocksDoneAndLeavesNoWorkingFile) {
    input.storageInterval = 0.2f;
    input.analysisResolution = 0.2f;
    writeIntervalParts({valuedRun(0, 6)});
    const auto out = run(3);
    EXPECT_EQ(result.status, viewer::PrepareStatus::Cancelled);
    EXPECT_EQ(out.size(), 2u);
    EXPECT_EQ(messages(), std::vector<std::string>{"Cancel formating: The process is stopped"});
    EXPECT_EQ(fileSize(base + "cust.tmp"), -1);
}

}  // namespace
}  // namespace prep2test
