#include "viewer/analysis/column_statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "platform/ui/label_escapes.h"
#include "viewer/analysis/statistics_lines.h"
#include "viewer/prepare/missing_value.h"

namespace {

using viewer::ColumnStatistics;

// The centre of bin k of 256 between 1 and 100.
double centre(int k) { return 1.0 + (k + 0.5) * 99.0 / 256.0; }

std::vector<double> oneToHundred() {
    std::vector<double> v;
    for (int i = 1; i <= 100; ++i) v.push_back(i);
    std::shuffle(v.begin(), v.end(), std::mt19937(7));  // the order does not matter
    return v;
}

TEST(ColumnStatistics, ValuesOneToHundred) {
    const ColumnStatistics s = viewer::columnStatistics(oneToHundred());
    EXPECT_EQ(s.min, 1.0);
    EXPECT_EQ(s.max, 100.0);
    // Value x lies in bin trunc((x - 1) * 256 / 99): 5 in 10, 50 in 126, 95 in 243, 99 in 253.
    EXPECT_DOUBLE_EQ(s.q05, centre(10));
    EXPECT_DOUBLE_EQ(s.q50, centre(126));
    EXPECT_DOUBLE_EQ(s.q95, centre(243));
    EXPECT_DOUBLE_EQ(s.q99, centre(253));
    EXPECT_NEAR(s.q05, 5.0606, 1e-4);
    EXPECT_NEAR(s.q99, 99.0332, 1e-4);
}

TEST(ColumnStatistics, TenValuesTakeTheFirstAndTheTenthForTheOuterShares) {
    const std::vector<double> v = {3, 9, 4, 1, 8, 2, 7, 6, 5, 10};
    const ColumnStatistics s = viewer::columnStatistics(v);
    const double width = 9.0 / 256.0;
    EXPECT_DOUBLE_EQ(s.q05, 1.0 + 0.5 * width) << "the bin of the first value";
    EXPECT_DOUBLE_EQ(s.q99, 1.0 + 255.5 * width) << "the bin of the tenth value";
    EXPECT_NEAR(s.q50, 5.0, width) << "the fifth value reaches half";
}

TEST(ColumnStatistics, MissingValuesAreLeftOutAndNotCounted) {
    auto v = oneToHundred();
    v.insert(v.begin() + 3, viewer::MissingValueMarker());
    v.push_back(std::numeric_limits<double>::infinity());
    v.push_back(viewer::MissingValueMarker());
    const ColumnStatistics s = viewer::columnStatistics(v);
    EXPECT_EQ(s.min, 1.0);
    EXPECT_EQ(s.max, 100.0);
    EXPECT_DOUBLE_EQ(s.q05, centre(10));
    EXPECT_DOUBLE_EQ(s.q99, centre(253));
}

TEST(ColumnStatistics, EqualValuesGiveThatValueEverywhere) {
    const ColumnStatistics s = viewer::columnStatistics(std::vector<double>(7, 230.5));
    for (double x : {s.min, s.q05, s.q50, s.q95, s.q99, s.max}) EXPECT_EQ(x, 230.5);
}

TEST(ColumnStatistics, NoValuePresentGivesNoFigures) {
    for (const auto& v : {std::vector<double>{}, std::vector<double>(3, viewer::MissingValueMarker())}) {
        const ColumnStatistics s = viewer::columnStatistics(v);
        for (double x : {s.min, s.q05, s.q50, s.q95, s.q99, s.max}) EXPECT_TRUE(std::isnan(x));
    }
}

TEST(StatisticsLines, HeaderLineAndRowFormats) {
    EXPECT_EQ(viewer::statisticsReportHeader(), "KD factor\tMinimum\t5% value\tAverage\t95% value\t99% value\tMaximum");
    const ColumnStatistics s{1, 2.5, 3, 4, 5, 6.25};
    EXPECT_EQ(viewer::statisticsReportLine("Uthd1 / %", s),
              "Uthd1 / %\t1.000000\t2.500000\t3.000000\t4.000000\t5.000000\t6.250000");
    EXPECT_EQ(viewer::statisticsTableRow("f / Hz", s),
              "f / Hz\033p100l1.000000\033p200l2.500000\033p300l3.000000\033p400l4.000000\033p500l5.000000"
              "\033p600l6.250000");
}

// The table's heading stands each word of the report header over the column
// of the rows that holds its figure.
TEST(StatisticsLines, TheTableHeadingHeadsTheRowsColumns) {
    std::vector<ui::LabelRun> heading, row;
    ASSERT_EQ(ui::parseLabel(viewer::statisticsTableHeading(), heading), 0);
    ASSERT_EQ(ui::parseLabel(viewer::statisticsTableRow("f / Hz", ColumnStatistics{1, 2, 3, 4, 5, 6}), row), 0);
    ASSERT_EQ(heading.size(), row.size());
    std::string words;
    for (size_t i = 0; i < heading.size(); ++i) {
        EXPECT_EQ(heading[i].column, row[i].column) << heading[i].text;
        words += (i ? "\t" : "") + heading[i].text;
    }
    EXPECT_EQ(words, viewer::statisticsReportHeader());
}

}  // namespace
