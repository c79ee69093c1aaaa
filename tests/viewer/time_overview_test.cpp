#include "viewer/project/time_overview.h"

#include <gtest/gtest.h>

#include "platform/clock/clock.h"
#include "tests/support/project_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

struct TimeOverview : ::testing::Test {
    kdtest::TempFolder tmp;
    clk::VirtualClock clock;
    clk::ScopedClock scoped{clock};
    std::string header = tmp.file("site.HDR");
    std::string base = tmp.file("site");

    // Record j of the project is stamped 10:00:00 + j seconds.
    void writeParts(const std::vector<int>& counts) {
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
    static int32_t at(int j) { return viewertest::intervalRecord(36000 + j, 0).header.time; }
};

TEST_F(TimeOverview, WholeProjectLabelsEveryFifthOfTheRecords) {
    struct Case {
        std::vector<int> parts;
        std::vector<int> labelled;
    } cases[] = {
        {{4}, {0, 1, 2}},
        {{60, 41}, {0, 20, 40, 60, 80}},  // N = 101: step 20, the label at 60 is in part 1
        {{2, 0, 2}, {0, 1, 2}},
    };
    for (const auto& c : cases) {
        writeParts(c.parts);
        std::vector<int32_t> counts(c.parts.size(), 0);
        const auto axis = viewer::CalculateTimeAxis(header, 1, counts);
        int n = 0;
        for (int p : c.parts) n += p;
        EXPECT_EQ(counts, std::vector<int32_t>(c.parts.begin(), c.parts.end()));
        EXPECT_TRUE(axis.setScaling);
        EXPECT_EQ(axis.xMin, 0.0);
        EXPECT_EQ(axis.xMax, n - 1.0);
        std::vector<std::pair<double, int32_t>> expected;
        for (int x : c.labelled) expected.emplace_back(x, at(x));
        EXPECT_EQ(labelsOf(axis), expected) << "N=" << n;
    }
}

TEST_F(TimeOverview, VisibleRangeLabelsStartOneAfterTheFirstRecord) {
    writeParts({50});
    std::vector<int32_t> counts{50};
    const auto axis = viewer::CalculateTimeAxis(header, 0, counts, 10.7, 30.2);
    EXPECT_FALSE(axis.setScaling);
    const std::vector<std::pair<double, int32_t>> expected{
        {11, at(10)}, {14, at(14)}, {18, at(18)}, {22, at(22)}, {26, at(26)}};
    EXPECT_EQ(labelsOf(axis), expected);
}

TEST_F(TimeOverview, CountingStopsAtTheFirstMissingPartAndWaitsPerProbe) {
    writeParts({3, 5});
    viewertest::writeIntervalPart(base, 3, viewertest::steadyRecords(7, 1.0f, 600));        // after the gap
    viewertest::writeIntervalPart(base, 1, viewertest::steadyRecords(5, 1.0f, 600), 1195);  // cut last record
    std::vector<int32_t> counts(5, 0);
    const double before = clk::Timer();
    viewer::CountRecordsPerFile(base, counts);
    EXPECT_EQ(counts, (std::vector<int32_t>{3, 5, 0, 0, 0}));
    EXPECT_NEAR(clk::Timer() - before, 0.3, 1e-6) << "two parts found and one failing probe";

    // A pause handed in takes every wait, told the parts counted so far.
    std::vector<std::pair<size_t, double>> pauses;
    std::vector<int32_t> again(5, 0);
    viewer::CountRecordsPerFile(base, again, [&](size_t counted, double seconds) {
        EXPECT_EQ(again[0], 3) << "the count so far is kept before the pause";
        pauses.emplace_back(counted, seconds);
    });
    EXPECT_EQ(again, counts);
    EXPECT_EQ(pauses, (std::vector<std::pair<size_t, double>>{{1, 0.1}, {2, 0.1}, {2, 0.1}}));
}

TEST_F(TimeOverview, NoLabelsWithoutAFirstRecord) {
    viewertest::writeIntervalPart(base, 0, {}, 1000);  // less than one record
    writeParts({});
    std::vector<int32_t> counts(1, 0);
    const auto axis = viewer::CalculateTimeAxis(header, 1, counts);
    EXPECT_FALSE(axis.setScaling);
    EXPECT_TRUE(axis.labels.empty());
    EXPECT_EQ(counts[0], 0);
    EXPECT_TRUE(viewer::CalculateTimeAxis(header, 7, counts).labels.empty()) << "other modes only clear";
}

TEST_F(TimeOverview, ALabelWhoseRecordIsGoneIsLeftOut) {
    writeParts({4});
    std::vector<int32_t> counts{10};  // counted before the file shrank
    const auto axis = viewer::CalculateTimeAxis(header, 0, counts, 0, 10);
    std::vector<double> values;
    for (const auto& l : axis.labels) values.push_back(l.value);
    EXPECT_EQ(values, (std::vector<double>{1, 2}));
}

}  // namespace
