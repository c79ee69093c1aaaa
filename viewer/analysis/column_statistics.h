#pragma once
// The figures of one value column of the statistics table: extremes and the
// 5 %, 50 %, 95 % and 99 % values read from a 256-bin histogram.
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "viewer/prepare/progress.h"

namespace viewer {

inline constexpr int kStatisticsBins = 256;

struct ColumnStatistics {
    double min = 0, q05 = 0, q50 = 0, q95 = 0, q99 = 0, max = 0;
};

// Missing values (not finite, the marker among them) are left out and not
// counted. A q-value is the centre of the first bin at which the running count
// reaches q times the count of values. When every value is equal, each q-value
// is that value; when no value is present, every figure is not a number.
ColumnStatistics columnStatistics(std::span<const double> values);

// The same figures for every column of a table of float words, word
// firstWord onwards of items of itemSize bytes, read row by row: once for the
// extremes and counts, once for the histograms. Every so many rows it shows
// progress the share of the rows done over both passes and learns whether
// it was cancelled; nothing when it was.
std::optional<std::vector<ColumnStatistics>> tableStatistics(std::span<const std::byte> items, size_t itemSize,
                                                             size_t firstWord, Progress& progress);

}  // namespace viewer
