// Tick choice of the graph axes: round steps, labels to the step, and label
// strings thinned until they stand clear of each other.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "gui/axis_ticks.h"

namespace {

using gui::AxisTick;

// Seven pixels a character, as a small font would give.
double sevenPerChar(const std::string& s) { return 7.0 * static_cast<double>(s.size()); }

// Collects the label strings, so a whole tick list can be compared with one EXPECT_EQ.
std::vector<std::string> texts(const std::vector<AxisTick>& ticks) {
    std::vector<std::string> out;
    for (const AxisTick& t : ticks) out.push_back(t.text);
    return out;
}

// roundStep gives the smallest value of the form 1, 2 or 5 times a power of ten that is not below
// least: 0.013 gives 0.02, 7 gives 10 and 1.0001 gives 2, while zero, negative and infinite inputs
// give 0. nextRoundStep climbs that ladder one rung, so 1 gives 2, 2 gives 5 and 5 gives 10.
TEST(RoundStep, OneTwoFiveTimesAPowerOfTen) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double least, step;
    } cases[] = {{0.013, 0.02}, {0.1, 0.1},   {0.11, 0.2},  {3, 5}, {7, 10}, {1, 1},
                 {1.0001, 2},   {25e6, 50e6}, {4e-9, 5e-9}, {0, 0}, {-1, 0}, {inf, 0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(gui::roundStep(c.least), c.step) << c.least;
    EXPECT_DOUBLE_EQ(gui::nextRoundStep(1), 2);
    EXPECT_DOUBLE_EQ(gui::nextRoundStep(2), 5);
    EXPECT_DOUBLE_EQ(gui::nextRoundStep(5), 10);
    EXPECT_DOUBLE_EQ(gui::nextRoundStep(0.05), 0.1);
}

TEST(TickText, DecimalsFollowTheStep) {
    const struct {
        double value, step;
        const char* text;
    } cases[] = {
        {2.5, 0.5, "2.5"},       {40, 20, "40"},           {229.96, 0.02, "229.96"}, {229.2, 0.05, "229.20"},
        {0.105, 0.005, "0.105"}, {-1e-17, 0.1, "0.0"},     {-0.05, 0.05, "-0.05"},   {1e8, 2e7, "1e+08"},
        {1.2e8, 2e7, "1.2e+08"}, {2e-6, 1e-6, "0.000002"}, {2e-6, 5e-7, "2e-06"},    {3600, 600, "3600"},
    };
    for (const auto& c : cases) EXPECT_EQ(gui::tickText(c.value, c.step), c.text) << c.value << " " << c.step;
}

// The step is the smallest round one whose ticks stand far enough apart. For 0 to 10 on 120 px (12
// px per unit), the labels 9 and 10 need (7+14)/2+10 = 20.5 px; step 1 gives only 12 px, so step 2
// with 24 px is chosen. Vertically, 229.2 to 229.96 on 100 px needs 16+10 = 26 px: step 0.1 gives
// 13.2 px and step 0.2 gives 26.3 px. Only ticks inside the range are kept, so the first one can
// be 0.11.
TEST(NumericTicks, RoundStepsThatKeepTheirLabelsApart) {
    const struct {
        double min, max, length;
        bool horizontal;
        std::vector<std::string> texts;
    } cases[] = {
        // The ranges the main graph showed with ticks like 0.104, 0.148, ...
        {0.104, 0.148, 200, false, {"0.11", "0.12", "0.13", "0.14"}},
        {0.104, 0.148, 500, false, {"0.105", "0.110", "0.115", "0.120", "0.125", "0.130", "0.135", "0.140", "0.145"}},
        {0, 10, 300, true, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
        {0, 10, 120, true, {"0", "2", "4", "6", "8", "10"}},
        {229.2, 229.96, 100, false, {"229.2", "229.4", "229.6", "229.8"}},
        {-0.09,
         0.5,
         600,
         true,
         {"-0.05", "0.00", "0.05", "0.10", "0.15", "0.20", "0.25", "0.30", "0.35", "0.40", "0.45", "0.50"}},
        {-0.09, 0.5, 250, true, {"0.0", "0.1", "0.2", "0.3", "0.4", "0.5"}},
        {-0.09, 0.5, 100, true, {"0.0", "0.2", "0.4"}},
        {0, 1e6, 400, true, {"0", "200000", "400000", "600000", "800000", "1000000"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(texts(gui::numericTicks(c.min, c.max, c.length, c.horizontal, 16, 10, sevenPerChar)), c.texts)
            << c.min << ".." << c.max << " on " << c.length;
}

// Each span starts at 229.2 times itself, so the values are far from zero. Ticks must lie inside
// the range to a relative 1e-9, carry distinct non-empty text and keep the spacing worked above.
// Horizontal axes 200 px long may hold a single tick.
TEST(NumericTicks, EveryRangeGetsReadableTicksInsideIt) {
    for (double span : {1e-7, 3e-4, 0.044, 0.76, 1.0, 7.5, 48.0, 1080.0, 86400.0, 3.3e9})
        for (double length : {200.0, 700.0, 1500.0})
            for (bool horizontal : {false, true}) {
                const double min = 229.2 * span;
                const auto ticks = gui::numericTicks(min, min + span, length, horizontal, 16, 10, sevenPerChar);
                SCOPED_TRACE(std::to_string(span) + " " + std::to_string(length) + (horizontal ? " x" : " y"));
                ASSERT_FALSE(ticks.empty());
                if (!horizontal || length >= 700) {
                    ASSERT_GE(ticks.size(), 2u);
                }
                for (size_t i = 0; i < ticks.size(); ++i) {
                    EXPECT_GE(ticks[i].value, min - span * 1e-9);
                    EXPECT_LE(ticks[i].value, min + span * (1 + 1e-9));
                    EXPECT_FALSE(ticks[i].text.empty());
                    if (i == 0) continue;
                    const double pixels = (ticks[i].value - ticks[i - 1].value) * length / span;
                    const double needed =
                        horizontal ? (sevenPerChar(ticks[i].text) + sevenPerChar(ticks[i - 1].text)) / 2 + 10 : 16 + 10;
                    EXPECT_GE(pixels, needed - 1e-6) << ticks[i - 1].text << " " << ticks[i].text;
                    EXPECT_NE(ticks[i].text, ticks[i - 1].text);
                }
            }
}

// An equal, reversed or NaN range, or a zero length, gives no ticks at all.
TEST(NumericTicks, NothingForAnEmptyRangeOrLength) {
    const double nan = std::nan("");
    EXPECT_TRUE(gui::numericTicks(1, 1, 300, true, 16, 10, sevenPerChar).empty());
    EXPECT_TRUE(gui::numericTicks(2, 1, 300, true, 16, 10, sevenPerChar).empty());
    EXPECT_TRUE(gui::numericTicks(0, nan, 300, true, 16, 10, sevenPerChar).empty());
    EXPECT_TRUE(gui::numericTicks(0, 1, 0, false, 16, 10, sevenPerChar).empty());
}

// Neighbouring labels need half their two extents plus the gap of 10 between their centres, taken
// as an absolute distance so that falling Y positions work too. 16 labels 40 px apart and 35 wide
// need 45, and every second one gives 80. 12 labels 10 px apart and 40 wide need 50: every second
// one gives only 20, and every fifth gives exactly 50.
TEST(ThinLabels, EverySecondFifthOrTenthLabelWhenTheyWouldRunTogether) {
    auto spaced = [](size_t n, double spacing, double start = 0) {
        std::vector<double> c;
        for (size_t i = 0; i < n; ++i) c.push_back(start + spacing * static_cast<double>(i));
        return c;
    };
    const struct {
        std::vector<double> centres, extents;
        std::vector<size_t> shown;
    } cases[] = {
        // Sixteen "00:10" labels 40 px apart: every second one.
        {spaced(16, 40), std::vector<double>(16, 35), {0, 2, 4, 6, 8, 10, 12, 14}},
        // Dates with times, 19 characters every 87 px: every second one.
        {spaced(8, 87), std::vector<double>(8, 133), {0, 2, 4, 6}},
        // Forty orders 15 px apart, 14 px wide.
        {spaced(5, 15), std::vector<double>(5, 14), {0, 2, 4}},
        {spaced(12, 10), std::vector<double>(12, 40), {0, 5, 10}},
        // Along a Y axis the pixel positions fall.
        {spaced(6, -14, 300), std::vector<double>(6, 16), {0, 2, 4}},
        {spaced(4, 100), std::vector<double>(4, 30), {0, 1, 2, 3}},
        {{5}, {500}, {0}},
        {{}, {}, {}},
    };
    // The empty case returns no indices, and a single label is kept however wide it is.
    for (const auto& c : cases) EXPECT_EQ(gui::thinLabels(c.centres, c.extents, 10), c.shown) << c.centres.size();
    // Labels wider than the whole axis leave the first.
    EXPECT_EQ(gui::thinLabels(spaced(3, 1), std::vector<double>(3, 100), 10), std::vector<size_t>{0});
}

// Six labels of an axis over three days, the date written where the day changes.
TEST(ShownWithDates, ALabelLeftOutHandsItsDateToTheNextOneShown) {
    // When a label that carries a date is left out, its date is put in front of the next shown
    // label that has none. With labels 1 and 4 shown, label 1 takes label 0's date and label 4
    // takes label 3's. With 0, 2 and 4 shown, label 4 takes label 3's date.
    const std::vector<AxisTick> labels = {{0, "04-03-2024 00:10"}, {1, "11:10"}, {2, "22:10"},
                                          {3, "05-03-2024 09:10"}, {4, "20:10"}, {5, "06-03-2024 07:10"}};
    const struct {
        std::vector<size_t> shown;
        std::vector<std::string> drawn;
    } cases[] = {
        {{0, 1, 2, 3, 4, 5}, {"04-03-2024 00:10", "11:10", "22:10", "05-03-2024 09:10", "20:10", "06-03-2024 07:10"}},
        {{0, 2, 4}, {"04-03-2024 00:10", "22:10", "05-03-2024 20:10"}},
        {{1, 4}, {"04-03-2024 11:10", "05-03-2024 20:10"}},
        {{0, 5}, {"04-03-2024 00:10", "06-03-2024 07:10"}},
        {{}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(texts(gui::shownWithDates(labels, c.shown)), c.drawn);
    // Labels of one word (times, numbers) carry no date.
    EXPECT_EQ(gui::labelDate("12:00:00"), "");
    EXPECT_EQ(gui::labelDate("04-03-2024 12:00"), "04-03-2024");
    // One-word numeric labels are passed through as they stand.
    EXPECT_EQ(texts(gui::shownWithDates({{0, "1"}, {1, "2"}, {2, "3"}}, {0, 2})), (std::vector<std::string>{"1", "3"}));
}

}  // namespace
