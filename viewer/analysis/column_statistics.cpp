#include "viewer/analysis/column_statistics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "viewer/analysis/histogram.h"
#include "viewer/analysis/maxmin.h"
#include "viewer/prepare/missing_value.h"

namespace viewer {
namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
// A cancel is seen within this many rows (a few milliseconds of work).
constexpr size_t kRowsPerAsk = 1 << 14;

// Reads the q-values of s from the counts of n values in bins with the given centres.
void readQuantiles(ColumnStatistics& s, const int* counts, const double* centres, int n) {
    double* targets[] = {&s.q05, &s.q50, &s.q95, &s.q99};
    const double shares[] = {0.05, 0.5, 0.95, 0.99};
    size_t next = 0;
    double running = 0;
    for (size_t k = 0; k < kStatisticsBins && next < 4; ++k) {
        running += counts[k];
        while (next < 4 && running >= shares[next] * static_cast<double>(n)) *targets[next++] = centres[k];
    }
}

float wordAt(const std::byte* item, size_t word) {
    float x;
    std::memcpy(&x, item + 4 * word, 4);
    return x;
}

// The extremes of the present values of every column; a column without one
// keeps +inf and -inf and a count of 0.
struct Extremes {
    explicit Extremes(size_t columns)
        : min(columns, std::numeric_limits<double>::infinity()),
          max(columns, -std::numeric_limits<double>::infinity()),
          count(columns, 0) {}
    std::vector<double> min, max;
    std::vector<int> count;

    // The first present value of a column sets both extremes (values are
    // finite), a later one only when strictly beyond: the order of the
    // values decides among equal ones, as a search from the first would.
    void add(const std::byte* row) {
        const size_t columns = count.size();
        for (size_t c = 0; c < columns; ++c) {
            const float f = wordAt(row, c);
            const bool missing = isMissing(f);
            const double x = f;
            const double high = missing ? -std::numeric_limits<double>::infinity() : x;
            const double low = missing ? std::numeric_limits<double>::infinity() : x;
            max[c] = high > max[c] ? high : max[c];
            min[c] = low < min[c] ? low : min[c];
            count[c] += missing ? 0 : 1;
        }
    }
};

// The bins of the columns whose extremes differ, as Histogram counts them.
struct Bins {
    explicit Bins(const Extremes& e)
        : base(e.min), top(e.max), span(e.min.size()), counts(e.min.size() * kStatisticsBins, 0) {
        for (size_t c = 0; c < span.size(); ++c) {
            span[c] = e.max[c] - e.min[c];
            if (e.count[c] > 0 && e.min[c] < e.max[c] && std::isfinite(span[c])) columns.push_back(c);
        }
    }
    std::vector<double> base, top, span;
    std::vector<int> counts;
    std::vector<size_t> columns;

    void add(const std::byte* row) {
        for (size_t c : columns) {
            const double x = wordAt(row, c);
            if (!(x >= base[c] && x <= top[c])) continue;
            const double position = (x - base[c]) / span[c] * kStatisticsBins;
            ++counts[c * kStatisticsBins +
                     static_cast<size_t>(std::min(static_cast<int>(position), kStatisticsBins - 1))];
        }
    }
};

}  // namespace

ColumnStatistics columnStatistics(std::span<const double> values) {
    std::vector<double> present;
    present.reserve(values.size());
    for (double x : values)
        if (!isMissing(static_cast<float>(x))) present.push_back(x);

    ColumnStatistics s{kNan, kNan, kNan, kNan, kNan, kNan};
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
    readQuantiles(s, counts.data(), centres.data(), n);
    return s;
}

std::optional<std::vector<ColumnStatistics>> tableStatistics(std::span<const std::byte> items, size_t itemSize,
                                                             size_t firstWord, Progress& progress) {
    const size_t words = itemSize / 4;
    if (itemSize == 0 || words <= firstWord) return std::vector<ColumnStatistics>{};
    const size_t columns = words - firstWord;
    const size_t rows = items.size() / itemSize;
    // An empty list may have no storage at all: no offset is taken from it.
    const std::byte* first = rows == 0 ? nullptr : items.data() + 4 * firstWord;

    // The progress moves with the rows done over both passes: the first
    // pass fills 0 to 50 %, the second 50 to 100 %.
    const auto askAt = [&](size_t pass, size_t r) {
        const size_t done = pass * rows + r + 1;
        return done % kRowsPerAsk == 0 && progress.update(static_cast<int>(done * 50 / rows));
    };
    Extremes extremes(columns);
    for (size_t r = 0; r < rows; ++r) {
        if (askAt(0, r)) return std::nullopt;
        extremes.add(first + r * itemSize);
    }
    Bins bins(extremes);
    if (!bins.columns.empty())
        for (size_t r = 0; r < rows; ++r) {
            if (askAt(1, r)) return std::nullopt;
            bins.add(first + r * itemSize);
        }
    if (progress.update(100)) return std::nullopt;

    std::vector<ColumnStatistics> out(columns, {kNan, kNan, kNan, kNan, kNan, kNan});
    std::array<double, kStatisticsBins> centres{};
    for (size_t c = 0; c < columns; ++c) {
        ColumnStatistics& s = out[c];
        if (extremes.count[c] == 0) continue;
        s.min = extremes.min[c];
        s.max = extremes.max[c];
        if (s.min == s.max) {
            s.q05 = s.q50 = s.q95 = s.q99 = s.min;
            continue;
        }
        if (!std::binary_search(bins.columns.begin(), bins.columns.end(), c)) continue;
        const double width = bins.span[c] / kStatisticsBins;
        for (int i = 0; i < kStatisticsBins; ++i) centres[static_cast<size_t>(i)] = s.min + (i + 0.5) * width;
        readQuantiles(s, bins.counts.data() + c * kStatisticsBins, centres.data(), extremes.count[c]);
    }
    return out;
}

}  // namespace viewer
