// Steps, divisions and ranges of the time axis, and the horizontal grid of
// the custom axis, against values worked out by hand.
#include <gtest/gtest.h>

#include <vector>

#include "shared/datetime_words.h"
#include "viewer/graph/time_axis_layout.h"

namespace {

using namespace viewer::graph;

// Inputs: the record count, the shown range, whether it is the whole list, the division count and
// the resolution in seconds. The remaining fields are the expected layout.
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
};

// The whole list's axis runs from its first to its last record (no further:
// a range of whole divisions ran a week 8 h past its end); a relabelled
// range is the user's and stays.
TEST(TimeAxisLayout, RoundsTheDivisionsToTheStepTableAndEndsAtTheLastRecord) {
    // In every row labelStep equals secPerDiv divided by the resolution: 180/1, 5/0.2 = 25 and
    // 15/3 = 5. A whole list ends at records - 1, while a single record ends at 1, and a
    // relabelled range keeps its minimum and its given divisions.
    const LayoutCase cases[] = {
        {"1000 records at 1 s", 1000, 0, 999, true, 10, 1.0f, true, 0, 999, 6, 180, 180},
        {"300 records at 0.2 s", 300, 0, 299, true, 10, 0.2f, true, 0, 299, 13, 25, 5},
        {"30 records at 3 s: 10 leaves a remainder", 30, 0, 29, true, 10, 3.0f, true, 0, 29, 7, 5, 15},
        {"a week at 1 s: whole hours", 604800, 0, 604799, true, 10, 1.0f, true, 0, 604799, 16, 39600, 39600},
        {"one record", 1, 0, 0, true, 10, 1.0f, true, 0, 1, 2, 1, 1},
        {"relabelling 90 records on 15 divisions keeps the range", 1000, 100, 190, false, 15, 1.0f, false, 100, 0, 15,
         6, 6},
        {"relabelling a range the divisions do not divide keeps it", 1000, 10.5, 101.7, false, 10, 1.0f, false, 10.5, 0,
         10, 10, 10},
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
    }
}

// The step taken is the first in the table at or above the asked seconds that the resolution
// divides: 4 at 0.2 s gives 5, and 650 at 600 s passes over steps that 600 does not divide and
// lands on 1800.
TEST(TimeAxisLayout, SecondsPerDivisionTakeTheFirstStepThatTheResolutionDivides) {
    EXPECT_EQ(roundedSecondsPerDivision(4, 0.2f), 5);
    EXPECT_EQ(roundedSecondsPerDivision(61, 1.0f), 180);
    EXPECT_EQ(roundedSecondsPerDivision(100, 7.0f), 100);  // no step is a multiple of 7
    EXPECT_EQ(roundedSecondsPerDivision(650, 600.0f), 1800);
    EXPECT_EQ(roundedSecondsPerDivision(3600, 600.0f), 3600);
    EXPECT_EQ(roundedSecondsPerDivision(9000, 10.0f), 7200);
}

// No records, a zero resolution, or a relabelled range only half a record wide all give an invalid
// layout.
TEST(TimeAxisLayout, NoRecordsOrNoResolutionLayOutNothing) {
    EXPECT_FALSE(layoutTimeAxis(0, 0, 10, true, 10, 1.0f).valid);
    EXPECT_FALSE(layoutTimeAxis(100, 0, 99, true, 10, 0.0f).valid);
    EXPECT_FALSE(layoutTimeAxis(100, 5, 5.5, false, 10, 1.0f).valid);
}

// Lines + 1 evenly spaced values from ymin to ymax, labelled with as many decimals as the step
// needs: a step of 2.5 takes one decimal, 10 none and 0.25 two. Zero lines gives only the two
// ends.
TEST(CustomAxisGrid, LinesFromTheBottomWithLabelsToTheDivisionsDecimals) {
    const struct {
        double ymin, ymax;
        int lines;
        std::vector<double> y;
        std::vector<std::string> texts;
    } cases[] = {
        {0, 10, 4, {0, 2.5, 5, 7.5, 10}, {"0.0", "2.5", "5.0", "7.5", "10.0"}},
        {200,
         300,
         10,
         {200, 210, 220, 230, 240, 250, 260, 270, 280, 290, 300},
         {"200", "210", "220", "230", "240", "250", "260", "270", "280", "290", "300"}},
        {-0.5, 0.5, 4, {-0.5, -0.25, 0, 0.25, 0.5}, {"-0.50", "-0.25", "0.00", "0.25", "0.50"}},
        {0, 1, 0, {0, 1}, {"0", "1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ymax);
        const CustomAxisGrid g = customAxisGrid(c.ymin, c.ymax, c.lines);
        ASSERT_EQ(g.horizontalY.size(), c.y.size());
        for (size_t i = 0; i < c.y.size(); ++i) EXPECT_NEAR(g.horizontalY[i], c.y[i], 1e-9);
        EXPECT_EQ(g.yTexts, c.texts);
    }
}

}  // namespace
