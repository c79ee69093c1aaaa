// Steps, divisions, ranges and label positions of the time axis, and the
// grid of the custom axis, against values worked out by hand.
#include <gtest/gtest.h>

#include <vector>

#include "shared/datetime_words.h"
#include "viewer/graph/time_axis_layout.h"

namespace {

using namespace viewer::graph;

struct LayoutCase {
    const char* name;
    int records;
    double shownMin, shownMax;
    bool whole;
    int divisions;
    float resolution;
    bool setRange;
    double xmin, xmax;
    int expectDivisions, labelStep;
    double secPerDiv;
    std::vector<int> labels;  // X values (position - 1)
};

std::vector<int> labelXs(const TimeAxisLayout& l) {
    std::vector<int> xs;
    for (int p : labelPositions(l)) xs.push_back(p - 1);
    return xs;
}

TEST(TimeAxisLayout, RoundsTheDivisionsToTheStepTable) {
    const LayoutCase cases[] = {
        {"1000 records at 1 s", 1000, 0, 999, true, 10, 1.0f, true, 0, 1080, 6, 180, 180, {0, 180, 360, 540, 720, 900}},
        {"300 records at 0.2 s",
         300,
         0,
         299,
         true,
         10,
         0.2f,
         true,
         0,
         325,
         13,
         25,
         5,
         {0, 25, 50, 75, 100, 125, 150, 175, 200, 225, 250, 275}},
        {"30 records at 3 s: 10 leaves a remainder",
         30,
         0,
         29,
         true,
         10,
         3.0f,
         true,
         0,
         35,
         7,
         5,
         15,
         {0, 5, 10, 15, 20, 25}},
        {"a week at 1 s: whole hours",
         604800,
         0,
         604799,
         true,
         10,
         1.0f,
         true,
         0,
         633600,
         16,
         39600,
         39600,
         {0, 39600, 79200, 118800, 158400, 198000, 237600, 277200, 316800, 356400, 396000, 435600, 475200, 514800,
          554400, 594000}},
        {"relabelling 90 records on 15 divisions keeps the range",
         1000,
         100,
         190,
         false,
         15,
         1.0f,
         false,
         100,
         0,
         15,
         6,
         6,
         {100, 106, 112, 118, 124, 130, 136, 142, 148, 154, 160, 166, 172, 178, 184}},
        {"relabelling a range the divisions do not divide",
         1000,
         10.5,
         101.7,
         false,
         10,
         1.0f,
         true,
         10.5,
         110.5,
         10,
         10,
         10,
         {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TimeAxisLayout l = layoutTimeAxis(c.records, c.shownMin, c.shownMax, c.whole, c.divisions, c.resolution);
        ASSERT_TRUE(l.valid);
        EXPECT_EQ(l.setRange, c.setRange);
        EXPECT_DOUBLE_EQ(l.xmin, c.xmin);
        if (c.setRange) {
            EXPECT_DOUBLE_EQ(l.xmax, c.xmax);
        }
        EXPECT_EQ(l.divisions, c.expectDivisions);
        EXPECT_EQ(l.labelStep, c.labelStep);
        EXPECT_NEAR(l.secPerDiv, c.secPerDiv, 1e-6);
        EXPECT_EQ(labelXs(l), c.labels);
    }
}

TEST(TimeAxisLayout, SecondsPerDivisionTakeTheFirstStepThatTheResolutionDivides) {
    EXPECT_EQ(roundedSecondsPerDivision(4, 0.2f), 5);
    EXPECT_EQ(roundedSecondsPerDivision(61, 1.0f), 180);
    EXPECT_EQ(roundedSecondsPerDivision(100, 7.0f), 100);  // no step is a multiple of 7
    EXPECT_EQ(roundedSecondsPerDivision(650, 600.0f), 1800);
    EXPECT_EQ(roundedSecondsPerDivision(3600, 600.0f), 3600);
    EXPECT_EQ(roundedSecondsPerDivision(9000, 10.0f), 7200);
}

TEST(TimeAxisLayout, NoRecordsOrNoResolutionLayOutNothing) {
    EXPECT_FALSE(layoutTimeAxis(0, 0, 10, true, 10, 1.0f).valid);
    EXPECT_FALSE(layoutTimeAxis(100, 0, 99, true, 10, 0.0f).valid);
    EXPECT_FALSE(layoutTimeAxis(100, 5, 5.5, false, 10, 1.0f).valid);
    EXPECT_TRUE(labelPositions(TimeAxisLayout{}).empty());
}

TEST(TimeAxisLabel, ShowsSecondsOnlyUpToOneMinutePerDivision) {
    const int32_t date = kd::makeDateWord(2024, 3, 5), time = kd::makeTimeWord(23, 59, 30);
    EXPECT_EQ(timeAxisLabel(date, time, 60, false), "23:59:30");
    EXPECT_EQ(timeAxisLabel(date, time, 180, false), "23:59");
    EXPECT_EQ(timeAxisLabel(date, time, 5, true), "05-03-2024 23:59:30");
    EXPECT_EQ(timeAxisLabel(date, time, 3600, true), "05-03-2024 23:59");
}

TEST(CustomAxisGrid, SpacesVerticalLinesBySixTimesAnEighthOfASixth) {
    const CustomAxisGrid g = customAxisGrid(0, 1008, 0, 10, 4, 1);
    EXPECT_EQ(g.horizontalY, (std::vector<double>{2.5, 5, 7.5, 10}));
    EXPECT_EQ(g.verticalX, (std::vector<double>{126, 252, 378, 504, 630, 756, 882, 1008}));
    // The label under line i shows the record at the previous line's position.
    EXPECT_EQ(g.labelPositions, (std::vector<int>{1, 127, 253, 379, 505, 631, 757, 883}));

    const CustomAxisGrid frequencies = customAxisGrid(0, 1008, 0, 1, 0, 60);
    EXPECT_EQ(frequencies.horizontalLines, 1);
    EXPECT_EQ(frequencies.horizontalY, (std::vector<double>{1}));
    EXPECT_EQ(frequencies.labelPositions[1], 126 / 60 + 1);

    EXPECT_TRUE(customAxisGrid(0, 47, 0, 1, 1, 1).verticalX.empty());
}

}  // namespace
