/*
 * Tests the time axis drawn from a project's part files and the counting of records per part.
 * CalculateTimeAxis is called in mode 1 for the whole project, where it sets the scaling, in mode
 * 0 for a visible range, and in other modes, where it only clears the labels. Each label pairs an
 * X record position with the time word of that record. CountRecordsPerFile probes the numbered
 * parts in turn, and its waits are measured on a virtual clock or handed to a pause callback.
 */
#include "viewer/project/time_overview.h"

#include <gtest/gtest.h>

#include "platform/clock/clock.h"
#include "tests/support/project_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

struct TimeOverview : ::testing::Test {
    kdtest::TempFolder tmp;
    clk::VirtualClock clock;
    // While scoped is alive, clk::Timer reads the virtual clock, so the waits of the counting can
    // be checked exactly.
    clk::ScopedClock scoped{clock};
    std::string header = tmp.file("site.HDR");
    std::string base = tmp.file("site");

    // Record j of the project is stamped 10:00:00 + j seconds.
    void writeParts(const std::vector<int>& counts) {
        // first runs on across parts, so each part's stamps continue from the previous part's last
        // record.
        int first = 0;
        for (size_t k = 0; k < counts.size(); ++k) {
            viewertest::writeIntervalPart(base, static_cast<int>(k),
                                          viewertest::steadyRecords(counts[k], 1.0f, 600, 36000 + first));
            first += counts[k];
        }
    }
    static std::vector<std::pair<double, int32_t>> labelsOf(const viewer::TimeAxis& axis) {
        std::vector<std::pair<double, int32_t>> out;
        for (const auto& l : axis.labels) out.emplace_back(l.value, l.timeWord);
        return out;
    }
    // Gives the time word of record j under writeParts's stamping.
    static int32_t at(int j) { return viewertest::intervalRecord(36000 + j, 0).header.time; }
};

// Labels at whole times, as the main graph's time axis has them: the first
// step of the table that gives at most six steps over the span, each label
// between the records its time falls between; a time inside a pause of the
// recording gets none.
TEST_F(TimeOverview, WholeProjectLabelsStandAtWholeTimes) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> parts;      // records, first second of the day
        std::vector<std::pair<double, int>> labels;  // X, second of the day
    } cases[] = {
        {"4 s: every second", {{4, 36000}}, {{0, 36000}, {1, 36001}, {2, 36002}, {3, 36003}}},
        {"101 s over two parts: every half minute",
         {{60, 36000}, {41, 36060}},
         {{0, 36000}, {30, 36030}, {60, 36060}, {90, 36090}}},
        {"a start off the step", {{100, 36007}}, {{23, 36030}, {53, 36060}, {83, 36090}}},
        {"a pause of 150 s", {{50, 36000}, {50, 36200}}, {{0, 36000}, {90, 36240}}},
        {"an empty part between", {{2, 36000}, {0, 0}, {2, 36002}}, {{0, 36000}, {1, 36001}, {2, 36002}, {3, 36003}}},
    };
    // Labels are only expected where a record exists: in the pause case nothing is recorded from
    // 36050 to 36199, and the next label after 36000 is 36240, at X 50 + 40 = 90. Off-step starts
    // give the first whole step: 36030 is X 23 for a start at 36007.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int32_t> counts;
        int n = 0;
        for (size_t k = 0; k < c.parts.size(); ++k) {
            viewertest::writeIntervalPart(base, static_cast<int>(k),
                                          viewertest::steadyRecords(c.parts[k].first, 1.0f, 600, c.parts[k].second));
            counts.push_back(0);
            n += c.parts[k].first;
        }
        // counts go in as zeros, yet xMax must be n − 1, so mode 1 counts the part files itself.
        const auto axis = viewer::CalculateTimeAxis(header, 1, counts);
        EXPECT_TRUE(axis.setScaling);
        EXPECT_EQ(axis.xMin, 0.0);
        EXPECT_EQ(axis.xMax, n - 1.0);
        std::vector<std::pair<double, int32_t>> expected;
        for (const auto& [x, second] : c.labels)
            expected.emplace_back(x, viewertest::intervalRecord(second, 0).header.time);
        EXPECT_EQ(labelsOf(axis), expected);
    }
}

TEST_F(TimeOverview, TheVisibleRangeIsLabelledAtWholeTimesOfItsOwnSpan) {
    writeParts({50});
    std::vector<int32_t> counts{50};
    // A range of 10.7 to 30.2 is labelled every 5 s from record 10 to record 30, and the label at
    // 10, just before the range's start, is included. A visible range leaves the scaling alone.
    const auto axis = viewer::CalculateTimeAxis(header, 0, counts, 10.7, 30.2);
    EXPECT_FALSE(axis.setScaling);
    const std::vector<std::pair<double, int32_t>> expected{
        {10, at(10)}, {15, at(15)}, {20, at(20)}, {25, at(25)}, {30, at(30)}};
    EXPECT_EQ(labelsOf(axis), expected);
}

TEST_F(TimeOverview, CountingStopsAtTheFirstMissingPartAndWaitsPerProbe) {
    writeParts({3, 5});
    viewertest::writeIntervalPart(base, 3, viewertest::steadyRecords(7, 1.0f, 600));        // after the gap
    // Part 1 is rewritten with 1195 bytes that do not make a record, so it still counts 5. Part 3,
    // after the missing part 2, is never reached.
    viewertest::writeIntervalPart(base, 1, viewertest::steadyRecords(5, 1.0f, 600), 1195);  // cut last record
    std::vector<int32_t> counts(5, 0);
    const double before = clk::Timer();
    viewer::CountRecordsPerFile(base, counts);
    EXPECT_EQ(counts, (std::vector<int32_t>{3, 5, 0, 0, 0}));
    // There are three waits of 0.1 s: one after each of the two parts found and one for the
    // failing probe of part 2, matching the pauses below.
    EXPECT_NEAR(clk::Timer() - before, 0.3, 1e-6) << "two parts found and one failing probe";

    // A pause handed in takes every wait, told the parts counted so far.
    std::vector<std::pair<size_t, double>> pauses;
    std::vector<int32_t> again(5, 0);
    // A pause callback takes each wait in place of the clock and is told how many parts have been
    // counted; the counts up to that point are already stored.
    viewer::CountRecordsPerFile(base, again, [&](size_t counted, double seconds) {
        EXPECT_EQ(again[0], 3) << "the count so far is kept before the pause";
        pauses.emplace_back(counted, seconds);
    });
    EXPECT_EQ(again, counts);
    EXPECT_EQ(pauses, (std::vector<std::pair<size_t, double>>{{1, 0.1}, {2, 0.1}, {2, 0.1}}));
}

TEST_F(TimeOverview, NoLabelsWithoutAFirstRecord) {
    // A part 0 of 1000 bytes is shorter than one record, so the project has no first record.
    viewertest::writeIntervalPart(base, 0, {}, 1000);  // less than one record
    writeParts({});
    std::vector<int32_t> counts(1, 0);
    const auto axis = viewer::CalculateTimeAxis(header, 1, counts);
    EXPECT_FALSE(axis.setScaling);
    EXPECT_TRUE(axis.labels.empty());
    EXPECT_EQ(counts[0], 0);
    // Mode 7 gives no labels even for a valid header.
    EXPECT_TRUE(viewer::CalculateTimeAxis(header, 7, counts).labels.empty()) << "other modes only clear";
}

TEST_F(TimeOverview, ALabelWhoseRecordIsGoneIsLeftOut) {
    writeParts({4});
    // The counts claim 10 records but the file holds only 4, so labels whose records fall past the
    // file's end are dropped.
    std::vector<int32_t> counts{10};  // counted before the file shrank
    const auto axis = viewer::CalculateTimeAxis(header, 0, counts, 0, 10);
    std::vector<double> values;
    for (const auto& l : axis.labels) values.push_back(l.value);
    EXPECT_EQ(values, (std::vector<double>{1, 2}));
}

}  // namespace
