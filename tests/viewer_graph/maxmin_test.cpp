// Maximum and minimum with their indexes, against values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "viewer/analysis/maxmin.h"
#include "viewer/prepare/missing_value.h"

namespace {

using viewer::MaxMin1D;
using viewer::MaxMin1DNaN;

// The missing-value marker as a double, so it can sit among plain test values; MaxMin1DNaN passes
// over it just as it passes over NaN and the infinities.
const double kMarker = static_cast<double>(viewer::MissingValueMarker());
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// One input row with the status and the four outputs expected from it: status 0 when at least one
// valid value was found, and -1 with max 0, min 0 and both indexes -1 when none was.
struct ExtremesCase {
    const char* name;
    std::vector<double> values;
    int status;
    double max;
    int maxIndex;
    double min;
    int minIndex;
};

TEST(MaxMin1DNaN, SkipsMissingValuesAndKeepsTheFirstOfEqualExtremes) {
    const ExtremesCase cases[] = {
        {"marker among values", {1, kMarker, 3, 2}, 0, 3, 2, 1, 0},
        {"two leading markers, third largest", {kMarker, kMarker, 9, 4, 5}, 0, 9, 2, 4, 3},
        {"ties keep the earlier index", {2, 7, 7, 2}, 0, 7, 1, 2, 0},
        {"any value that is not finite", {kNaN, kInf, -4, -kInf, -1}, 0, -1, 4, -4, 2},
        {"one value", {5}, 0, 5, 0, 5, 0},
        {"all missing", {kMarker, kNaN}, -1, 0, -1, 0, -1},
        {"none", {}, -1, 0, -1, 0, -1},
    };
    // Traced for "any value that is not finite": NaN, +inf and -inf are passed over, so only -4 at
    // index 2 and -1 at index 4 count, giving max -1 at index 4 and min -4 at index 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The outputs start at 99 so that each check proves the function wrote it, including the
        // no-value cases, where it writes 0 and -1.
        double max = 99, min = 99;
        int maxIndex = 99, minIndex = 99;
        EXPECT_EQ(MaxMin1DNaN(c.values.data(), static_cast<int>(c.values.size()), max, maxIndex, min, minIndex),
                  c.status);
        EXPECT_EQ(max, c.max);
        EXPECT_EQ(maxIndex, c.maxIndex);
        EXPECT_EQ(min, c.min);
        EXPECT_EQ(minIndex, c.minIndex);
    }
}

// Strict comparison keeps the first of equal values: in {4, -2, 8, 8, -2} the max 8 is at index 2
// and the min -2 is at index 1; a count of 0 returns -1.
TEST(MaxMin1D, SearchesEveryValueFromTheFirst) {
    const std::vector<double> v{4, -2, 8, 8, -2};
    double max = 0, min = 0;
    int maxIndex = -1, minIndex = -1;
    ASSERT_EQ(MaxMin1D(v.data(), 5, max, maxIndex, min, minIndex), 0);
    EXPECT_EQ(max, 8);
    EXPECT_EQ(maxIndex, 2);
    EXPECT_EQ(min, -2);
    EXPECT_EQ(minIndex, 1);
    EXPECT_EQ(MaxMin1D(v.data(), 0, max, maxIndex, min, minIndex), -1);
}

}  // namespace
