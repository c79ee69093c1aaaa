/*
 * Checks viewer::columnStatistics, which gives one column's minimum, maximum and 5, 50, 95 and 99
 * % figures, and viewer::tableStatistics, which reads rows of packed float words in two passes
 * while reporting progress and polling for a cancel. The expected quantiles are centres of 256
 * bins between minimum and maximum; the missing marker and infinity are left out. Table figures
 * must equal those of each column taken alone, bit for bit. The last tests fix the report text and
 * that the table heading's columns line up with a row's.
 */
#include "viewer/analysis/column_statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <span>
#include <vector>

#include "platform/ui/label_escapes.h"
#include "viewer/analysis/statistics_lines.h"
#include "viewer/prepare/missing_value.h"

namespace {

using viewer::ColumnStatistics;

// The centre of bin k of 256 between 1 and 100.
double centre(int k) { return 1.0 + (k + 0.5) * 99.0 / 256.0; }

// 1..100 shuffled with a fixed seed, so runs repeat and the figures are checked not to depend on
// order.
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
    // Bin 10's centre is 1 + 10.5 × 99 / 256 ≈ 5.0605 and bin 253's is 1 + 253.5 × 99 / 256 ≈
    // 99.0332.
    EXPECT_NEAR(s.q05, 5.0606, 1e-4);
    EXPECT_NEAR(s.q99, 99.0332, 1e-4);
}

// Ten values from 1 to 10 give bins 9/256 wide; the 5 % figure lands in the first value's bin and
// the 99 % figure in the tenth's.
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
    // A marker inside, plus infinity and another marker at the end, leave every figure as for
    // 1..100 alone.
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
    // All values equal, so the range is zero wide and every figure is that value.
    const ColumnStatistics s = viewer::columnStatistics(std::vector<double>(7, 230.5));
    for (double x : {s.min, s.q05, s.q50, s.q95, s.q99, s.max}) EXPECT_EQ(x, 230.5);
}

TEST(ColumnStatistics, NoValuePresentGivesNoFigures) {
    // Both an empty column and an all-missing one give NaN for every figure.
    for (const auto& v : {std::vector<double>{}, std::vector<double>(3, viewer::MissingValueMarker())}) {
        const ColumnStatistics s = viewer::columnStatistics(v);
        for (double x : {s.min, s.q05, s.q50, s.q95, s.q99, s.max}) EXPECT_TRUE(std::isnan(x));
    }
}

// A table of two header words and seven value columns read as rows: every
// column's figures are those of the column taken alone, to the bit.
struct Table {
    // Each row is nine float words: two header words skipped through kFirst, then seven value
    // columns; the item size passed on is kWords × 4 bytes.
    static constexpr size_t kWords = 9, kFirst = 2, kColumns = kWords - kFirst;
    explicit Table(size_t rows) : words(rows * kWords, 0.0f) {
        std::mt19937 random(11);
        std::uniform_real_distribution<float> mains(225.0f, 235.0f), wide(-1e30f, 1e30f);
        for (size_t r = 0; r < rows; ++r) {
            float* v = &words[r * kWords + kFirst];
            v[0] = mains(random);                                             // spread values
            // Every seventh row missing in column 1, every eleventh infinite in column 2.
            v[1] = r % 7 == 3 ? viewer::MissingValueMarker() : wide(random);  // with gaps
            v[2] = r % 11 == 0 ? std::numeric_limits<float>::infinity() : mains(random);
            v[3] = 230.5f;                                               // equal throughout
            v[4] = viewer::MissingValueMarker();                         // never present
            // Alternating 0.0 and -0.0 tests that the figures match the lone column down to the
            // sign bit.
            v[5] = r % 2 ? 0.0f : -0.0f;                                 // equal but for the sign
            v[6] = r == rows / 2 ? 5.0f : viewer::MissingValueMarker();  // one value
        }
    }
    std::vector<double> column(size_t c) const {
        std::vector<double> out;
        // Column c is read at a stride of kWords and widened to double, the form columnStatistics
        // takes.
        for (size_t at = kFirst + c; at < words.size(); at += kWords) out.push_back(words[at]);
        return out;
    }
    std::span<const std::byte> bytes() const { return std::as_bytes(std::span(words)); }
    std::vector<float> words;
};

class CancelAt final : public viewer::Progress {
public:
    explicit CancelAt(int ask) : cancelAt_(ask) {}
    void open(const std::string&, const std::string&, const std::string&) override {}
    bool update(int) override { return cancelled(); }
    // Update and cancel polls both count in asks; from the ask-th on, every call cancels.
    bool cancelled() override { return ++asks >= cancelAt_; }
    void close() override {}
    int asks = 0;

private:
    int cancelAt_;
};

// A bitwise comparison, so NaN matches NaN and 0.0 differs from -0.0, which == would not tell.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(TableStatistics, EveryColumnAsWhenTakenAlone) {
    for (size_t rows : {size_t{0}, size_t{1}, size_t{100}, size_t{70000}}) {
        SCOPED_TRACE(rows);
        const Table table(rows);
        viewer::NullProgress progress;
        // The item size is given in bytes: nine four-byte words per row.
        const auto figures = viewer::tableStatistics(table.bytes(), Table::kWords * 4, Table::kFirst, progress);
        ASSERT_TRUE(figures);
        ASSERT_EQ(figures->size(), Table::kColumns);
        for (size_t c = 0; c < Table::kColumns; ++c) {
            SCOPED_TRACE(c);
            const ColumnStatistics alone = viewer::columnStatistics(table.column(c));
            const ColumnStatistics& s = (*figures)[c];
            const double got[] = {s.min, s.q05, s.q50, s.q95, s.q99, s.max};
            const double want[] = {alone.min, alone.q05, alone.q50, alone.q95, alone.q99, alone.max};
            for (size_t i = 0; i < 6; ++i)
                EXPECT_TRUE(sameBits(got[i], want[i])) << i << ": " << got[i] << " " << want[i];
        }
    }
}

TEST(TableStatistics, ItemsWithoutValueWordsHaveNoColumns) {
    const Table table(10);
    viewer::NullProgress progress;
    // An item of 0 or 8 bytes holds no word beyond the two header words, so there are no value
    // columns.
    for (size_t itemSize : {size_t{0}, size_t{8}}) {
        const auto figures = viewer::tableStatistics(table.bytes(), itemSize, Table::kFirst, progress);
        ASSERT_TRUE(figures);
        EXPECT_TRUE(figures->empty());
    }
}

TEST(TableStatistics, ACancelInEitherPassGivesNothing) {
    const Table table(70000);
    for (int ask : {1, 5}) {
        SCOPED_TRACE(ask);
        CancelAt progress(ask);
        // A cancel on the first or the fifth ask gives no figures, and asks equal to ask shows
        // nothing is polled after the cancel.
        EXPECT_FALSE(viewer::tableStatistics(table.bytes(), Table::kWords * 4, Table::kFirst, progress));
        EXPECT_EQ(progress.asks, ask) << "stops at the cancel";
    }
}

class Recording final : public viewer::Progress {
public:
    void open(const std::string&, const std::string&, const std::string&) override {}
    // Records every percent reported and never cancels.
    bool update(int percent) override {
        percents.push_back(percent);
        return false;
    }
    bool cancelled() override { return false; }
    void close() override {}
    std::vector<int> percents;
};

// The progress moves with the rows done: through the first pass up to half,
// through the second on to the whole, never back.
TEST(TableStatistics, ProgressMovesWithTheRowsOfBothPasses) {
    const Table table(70000);
    Recording progress;
    ASSERT_TRUE(viewer::tableStatistics(table.bytes(), Table::kWords * 4, Table::kFirst, progress));
    const std::vector<int>& p = progress.percents;
    // At least four updates, never falling, the first within (0, 50], one strictly between 50 and
    // 100, and the last exactly 100.
    ASSERT_GE(p.size(), 4u);
    EXPECT_TRUE(std::is_sorted(p.begin(), p.end()));
    EXPECT_GT(p.front(), 0);
    EXPECT_LE(p.front(), 50);
    EXPECT_NE(std::find_if(p.begin(), p.end(), [](int v) { return v > 50 && v < 100; }), p.end());
    EXPECT_EQ(p.back(), 100);
}

// The report line is tab-separated with six decimals; the table row puts a label escape
// "\033p<position>l" before each figure, at positions 100 to 600.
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
    // Heading and row are parsed into runs; both must have the same number of runs, each heading
    // run must share its row run's column, and the heading texts joined by tabs must equal the
    // report header.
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
