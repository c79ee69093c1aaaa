/*
 * Counts values into equal intervals by scaling each value's offset from base into an interval
 * index, then, when axis is given, writes the centre of every interval.
 */
#include "viewer/analysis/histogram.h"

#include <algorithm>
#include <cmath>

namespace viewer {

int Histogram(const double* values, int n, double base, double top, int* counts, double* axis, int intervals) {
    if (intervals <= 0 || n < 0 || !counts || (n > 0 && !values)) return -1;
    if (!(base < top) || !std::isfinite(top - base)) return -1;
    const double span = top - base;
    std::fill(counts, counts + intervals, 0);
    for (int j = 0; j < n; ++j) {
        const double x = values[j];
        // Written as a negated range test so that a NaN, for which both comparisons are false, is
        // skipped as well.
        if (!(x >= base && x <= top)) continue;
        // With base 0, top 10 and 5 intervals, x = 3.7 gives position 1.85 and counts in interval
        // 1; x = 10 gives 5, which min puts in interval 4.
        const double position = (x - base) / span * intervals;
        ++counts[std::min(static_cast<int>(position), intervals - 1)];
    }
    if (axis) {
        const double width = span / intervals;
        for (int i = 0; i < intervals; ++i) axis[i] = base + (i + 0.5) * width;
    }
    return 0;
}

}  // namespace viewer
