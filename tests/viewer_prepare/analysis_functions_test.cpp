/*
 * Pins viewer::Histogram and viewer::Mean with hand-picked values: which interval takes a value on
 * an edge, what is left uncounted, where the axis points sit, which ranges and interval counts are
 * refused, and how a NaN and an empty input pass through the mean.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "viewer/analysis/histogram.h"
#include "viewer/analysis/mean.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct BinCase {
    const char* name;
    std::vector<double> values;
    std::vector<int> counts;  // over 0..4 in four intervals
};

void PrintTo(const BinCase& c, std::ostream* os) { *os << c.name; }

class HistogramBins : public ::testing::TestWithParam<BinCase> {};

// Counts start at -1, so an interval the function leaves unwritten shows as -1 rather than as a
// count of 0.
TEST_P(HistogramBins, CountsPerInterval) {
    const BinCase& c = GetParam();
    std::vector<int> counts(4, -1);
    ASSERT_EQ(
        viewer::Histogram(c.values.data(), static_cast<int>(c.values.size()), 0.0, 4.0, counts.data(), nullptr, 4), 0);
    EXPECT_EQ(counts, c.counts);
}

// Over 0..4 in four intervals of width 1, a lower edge belongs to its own interval, the top value
// 4.0 to the last, and values outside or NaN are not counted.
INSTANTIATE_TEST_SUITE_P(Values, HistogramBins,
                         ::testing::Values(BinCase{"LowerEdgeInItsInterval", {0.0, 1.0, 2.0, 3.0}, {1, 1, 1, 1}},
                                           BinCase{"TopInTheLastInterval", {4.0, 3.5}, {0, 0, 0, 2}},
                                           BinCase{"JustBelowAnEdge", {0.999999, 1.999999}, {1, 1, 0, 0}},
                                           BinCase{
                                               "OutsideAndNotANumberUncounted", {-0.1, 4.1, kNaN, 2.5}, {0, 0, 1, 0}},
                                           BinCase{"NoValues", {}, {0, 0, 0, 0}}),
                         [](const auto& param) { return std::string(param.param.name); });

// Range 1..3 in four intervals gives width 0.5, so the centres are 1.25, 1.75, 2.25 and 2.75.
TEST(Histogram, AxisHoldsTheIntervalCentres) {
    const double values[] = {1, 2, 3};
    int counts[4];
    double axis[4];
    ASSERT_EQ(viewer::Histogram(values, 3, 1.0, 3.0, counts, axis, 4), 0);
    EXPECT_DOUBLE_EQ(axis[0], 1.25);
    EXPECT_DOUBLE_EQ(axis[3], 2.75);
}

// Zero width, a reversed range, no intervals, or a width that overflows (1e308 minus -1e308) each
// return a negative result and leave the counts as they were.
TEST(Histogram, RefusesAnEmptyRangeWithoutTouchingTheCounts) {
    const double values[] = {2, 2};
    int counts[2] = {7, 7};
    EXPECT_LT(viewer::Histogram(values, 2, 2.0, 2.0, counts, nullptr, 2), 0);
    EXPECT_LT(viewer::Histogram(values, 2, 3.0, 2.0, counts, nullptr, 2), 0);
    EXPECT_LT(viewer::Histogram(values, 2, 0.0, 1.0, counts, nullptr, 0), 0);
    EXPECT_LT(viewer::Histogram(values, 2, -1e308, 1e308, counts, nullptr, 2), 0) << "width not finite";
    EXPECT_EQ(counts[0], 7);
}

// A NaN carries into the mean instead of being skipped; zero values return a negative result and
// leave m unchanged.
TEST(Mean, OfTheValuesAsTheyAre) {
    const double values[] = {1, 2, 3, 6};
    double m = -1;
    ASSERT_EQ(viewer::Mean(values, 4, m), 0);
    EXPECT_DOUBLE_EQ(m, 3.0);
    const double withNaN[] = {1, kNaN};
    ASSERT_EQ(viewer::Mean(withNaN, 2, m), 0);
    EXPECT_TRUE(std::isnan(m));
    m = -1;
    EXPECT_LT(viewer::Mean(values, 0, m), 0);
    EXPECT_EQ(m, -1);
}

}  // namespace
