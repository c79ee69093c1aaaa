// The statistics of prepared columns against a plain computation of the
// rule, bit for bit: extremes, a 256-bin histogram from the minimum to the
// maximum, and each q-value the centre of the first bin whose running count
// reaches q times the count of present values.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <random>

#include "reference_fixture.h"
#include "viewer/analysis/column_statistics.h"
#include "viewer/prepare/progress.h"
#include "viewer/prepare/unbalance_record.h"
#include "viewer/statistics/record_columns.h"

namespace {

using viewer::ColumnStatistics;
// The record's size in 32-bit words; records are built, listed and compared as arrays of this many
// raw words.
constexpr int kWords = sizeof(viewer::UnbalanceRecord) / 4;

// Reads word w of every record as float32 and keeps only finite values, so NaN and infinite words
// count as absent. With none present every figure stays NaN. With one distinct value every figure
// is that value. Otherwise the extremes come from one pass and each q-value comes from the 256-bin
// histogram between them.
ColumnStatistics plainStatistics(const std::vector<std::array<uint32_t, kWords>>& records, int w) {
    std::vector<double> x;
    for (const auto& r : records) {
        const float v = std::bit_cast<float>(r[w]);
        if (std::isfinite(v)) x.push_back(v);
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    ColumnStatistics s{nan, nan, nan, nan, nan, nan};
    if (x.empty()) return s;
    s.min = s.max = x[0];
    for (double v : x) {
        if (v > s.max) s.max = v;
        if (v < s.min) s.min = v;
    }
    // A constant column has a span of zero, and the bin division below would divide by it, so this
    // case returns before the histogram.
    if (s.min == s.max) {
        s.q05 = s.q50 = s.q95 = s.q99 = s.min;
        return s;
    }
    const double span = s.max - s.min;
    int counts[256] = {};
    // Bin = (v - min) / span * 256, truncated and clamped to 255 so the maximum, which gives
    // exactly 256, falls in the last bin. Example: min 0, max 10, v 5 gives bin 128, and v 10
    // gives 256, clamped to 255.
    for (double v : x) ++counts[std::min(static_cast<int>((v - s.min) / span * 256), 255)];
    const double shares[4] = {0.05, 0.5, 0.95, 0.99};
    double* q[4] = {&s.q05, &s.q50, &s.q95, &s.q99};
    for (int i = 0; i < 4; ++i) {
        double running = 0;
        for (int k = 0; k < 256; ++k) {
            running += counts[k];
            // The running count is compared in double with share times the number of present
            // values. With 10 values, q50 needs a running count of at least 5, and q05 needs at
            // least 0.5, so the first non-empty bin is enough.
            if (running >= shares[i] * static_cast<double>(x.size())) {
                *q[i] = s.min + (k + 0.5) * (span / 256);
                break;
            }
        }
    }
    return s;
}

// Random records whose columns differ in kind: spread values, few distinct
// values (ties on bin edges), one constant column, one of markers only, and
// words that are not numbers scattered through the rest.
std::vector<std::array<uint32_t, kWords>> randomRecords(unsigned seed, int n) {
    // A fixed seed gives the same records on every run, so a failing seed and count can be
    // replayed.
    std::mt19937 gen(seed);
    std::uniform_real_distribution<float> spread(-500.0f, 500.0f);
    std::uniform_int_distribution<int> few(0, 7);
    std::uniform_int_distribution<int> percent(0, 99);
    const uint32_t odd[] = {0x7FFFFFFF, 0x7FC00000, 0xFF800000, 0x7F800000, 0xFFC00001};
    std::vector<std::array<uint32_t, kWords>> out(static_cast<size_t>(n));
    for (auto& r : out) {
        // Words 0 and 1 are the same in every record; statistics are asked for from word 2 on, so
        // they never enter the comparison.
        r[0] = 0x20240305;
        r[1] = 0x100000;
        for (int w = 2; w < kWords; ++w) {
            // Every third word gets one of eight multiples of 0.25 from 0 to 1.75, so many values
            // tie on the same bins; the other words are spread uniformly over [-500, 500).
            float v = w % 3 == 0 ? static_cast<float>(few(gen)) * 0.25f : spread(gen);
            if (w == 4) v = 230.0f;
            r[w] = std::bit_cast<uint32_t>(v);
            // Word 5 is always replaced from odd; any other word is replaced when percent(gen) is
            // below 3, about three times in a hundred. The entry is chosen by a second draw modulo
            // the table's size.
            if (w == 5 || percent(gen) < 3) r[w] = odd[static_cast<size_t>(percent(gen)) % std::size(odd)];
        }
    }
    return out;
}

// Each seed is run with one, ten and a thousand records, and every column's six figures are
// compared with plainStatistics.
TEST(ReferenceStatistics, RandomColumnsGiveThePlainFiguresBitForBit) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        for (const int n : {1, 10, 1000}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << n << " records");
            const auto records = randomRecords(seed, n);
            lst::ListType list = lst::ListCreate(sizeof records[0]);
            for (const auto& r : records) ASSERT_EQ(lst::ListInsert(list, r), lst::LIST_OK);
            // The word count must match kWords so that table entry w - 2 is column w.
            ASSERT_EQ(viewer::recordWordCount(list), static_cast<size_t>(kWords));
            viewer::NullProgress progress;
            const auto table =
                viewer::tableStatistics(lst::ListItemBytes(list), lst::ListGetItemSize(list), 2, progress);
            ASSERT_TRUE(table);
            ASSERT_EQ(table->size(), static_cast<size_t>(kWords - 2));
            for (int w = 2; w < kWords; ++w) {
                const ColumnStatistics& fast = (*table)[static_cast<size_t>(w - 2)];
                const ColumnStatistics plain = plainStatistics(records, w);
                // Member pointers let one loop walk all six figures, in the same order as names.
                const double ColumnStatistics::*figures[] = {&ColumnStatistics::min, &ColumnStatistics::q05,
                                                             &ColumnStatistics::q50, &ColumnStatistics::q95,
                                                             &ColumnStatistics::q99, &ColumnStatistics::max};
                const char* names[] = {"min", "q05", "q50", "q95", "q99", "max"};
                // Comparing bit patterns makes a NaN figure equal to a NaN figure, which == never
                // does, and catches a difference in the last bit.
                for (int f = 0; f < 6; ++f)
                    EXPECT_EQ(std::bit_cast<uint64_t>(fast.*figures[f]), std::bit_cast<uint64_t>(plain.*figures[f]))
                        << "column " << w << " " << names[f] << ": computed " << fast.*figures[f] << ", plain "
                        << plain.*figures[f];
            }
        }
    }
}

}  // namespace
