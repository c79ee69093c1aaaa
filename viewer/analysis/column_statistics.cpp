#include "viewer/analysis/column_statistics.h"

#include <array>
#include <limits>
#include <vector>

#include "viewer/analysis/histogram.h"
#include "viewer/analysis/maxmin.h"
#include "viewer/prepare/missing_value.h"

namespace viewer {

ColumnStatistics columnStatistics(std::span<const double> values) {
    std::vector<double> present;
    present.reserve(values.size());
    for (double x : values)
        if (!isMissing(static_cast<float>(x))) present.push_back(x);

    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    ColumnStatistics s{nan, nan, nan, nan, nan, nan};
    int maxAt = 0, minAt = 0;
    const int n = static_cast<int>(present.size());
    if (MaxMin1D(present.data(), n, s.max, maxAt, s.min, minAt) != 0) return s;
    if (s.min == s.max) {
        s.q05 = s.q50 = s.q95 = s.q99 = s.min;
        return s;
    }
    std::array<int, kStatisticsBins> counts{};
    std::array<double, kStatisticsBins> centres{};
    if (Histogram(present.data(), n, s.min, s.max, counts.data(), centres.data(), kStatisticsBins) != 0) return s;

    double* targets[] = {&s.q05, &s.q50, &s.q95, &s.q99};
    const double shares[] = {0.05, 0.5, 0.95, 0.99};
    size_t next = 0;
    double running = 0;
    for (size_t k = 0; k < counts.size() && next < 4; ++k) {
        running += counts[k];
        while (next < 4 && running >= shares[next] * static_cast<double>(n)) *targets[next++] = centres[k];
    }
    return s;
}

}  // namespace viewer
