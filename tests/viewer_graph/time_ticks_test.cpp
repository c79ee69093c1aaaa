// Ticks of the record-time axis: round steps for the span and width, at whole
// multiples of the step between the records around them, labelled with the
// date where the day changes.
#include <gtest/gtest.h>

#include <vector>

#include "shared/datetime_words.h"
#include "viewer/graph/plot_columns.h"
#include "viewer/graph/time_ticks.h"

namespace {

using namespace viewer::graph;

constexpr double kHour = 3600, kDay = 86400;

double at(int year, int month, int day, int h, int m, int s) {
    return recordSeconds({kd::makeDateWord(year, month, day), kd::makeTimeWord(h, m, s)});
}

RecordSecondsAt from(const std::vector<double>& seconds) {
    return [seconds](long p) -> std::optional<double> {
        if (p < 1 || p > static_cast<long>(seconds.size())) return std::nullopt;
        return seconds[static_cast<size_t>(p - 1)];
    };
}

// A date and time label takes 130 pixels, a time alone 70, a date alone 85.
TEST(TimeTickStep, TakesTheSmallestStepOfTheTableWhoseLabelsFit) {
    const struct {
        double span;
        int width;
        double step;
    } cases[] = {
        {7 * kDay, 700, kDay},
        {7 * kDay, 300, 7 * kDay},
        {2 * kDay, 1200, 6 * kHour},
        {2 * kDay, 700, 12 * kHour},
        {10 * kHour, 500, 2 * kHour},
        {2 * kHour, 900, 900},
        {60, 900, 10},
        {5, 900, 1},
        {1e9, 900, 7 * kDay},
        {0, 900, 0},
        {-5, 900, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(timeTickStep(c.span, c.width), c.step) << c.span << " on " << c.width;
}

TEST(TimeTicks, FallOnWholeMultiplesBetweenTheRecordsAroundThem) {
    // Ten-minute records from 15:53 to 19:03: the hours lie 7/10 of a record past 15:53, 16:53, ...
    std::vector<double> tenMinutes;
    for (int i = 0; i < 20; ++i) tenMinutes.push_back(at(2024, 3, 5, 15, 53, 0) + 600 * i);
    const std::vector<TimeTick> hours = timeTicks(from(tenMinutes), 1, 20, kHour);
    ASSERT_EQ(hours.size(), 4u);
    for (size_t i = 0; i < hours.size(); ++i) {
        EXPECT_NEAR(hours[i].x, 0.7 + 6.0 * static_cast<double>(i), 1e-9);
        EXPECT_EQ(hours[i].seconds, at(2024, 3, 5, 16 + static_cast<int>(i), 0, 0));
    }

    // A record on a multiple carries its tick; a pause keeps only the tick
    // before the next record; a clock set back adds none.
    const std::vector<double> paused{at(2024, 3, 5, 10, 0, 0), at(2024, 3, 5, 10, 10, 0), at(2024, 3, 5, 14, 5, 0),
                                     at(2024, 3, 5, 13, 0, 0)};
    const std::vector<TimeTick> ticks = timeTicks(from(paused), 1, 4, kHour);
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_EQ(ticks[0].x, 0);
    EXPECT_NEAR(ticks[1].x, 1 + 230.0 / 235.0, 1e-9);
    EXPECT_EQ(ticks[1].seconds, at(2024, 3, 5, 14, 0, 0));

    // Only the records asked for, and none without a step.
    EXPECT_EQ(timeTicks(from(tenMinutes), 8, 20, kHour).size(), 2u);
    EXPECT_TRUE(timeTicks(from(tenMinutes), 1, 20, 0).empty());
    EXPECT_TRUE(timeTicks(from(tenMinutes), 5, 4, kHour).empty());
}

TEST(TimeTickLabels, DateTheFirstLabelAndEveryNewDay) {
    const auto ticksAt = [](std::vector<double> seconds) {
        std::vector<TimeTick> ticks;
        for (double s : seconds) ticks.push_back({0, s});
        return ticks;
    };
    const std::vector<TimeTick> aroundMidnight = ticksAt(
        {at(2024, 2, 28, 18, 0, 0), at(2024, 2, 29, 0, 0, 0), at(2024, 2, 29, 6, 0, 0), at(2024, 3, 1, 0, 0, 0)});
    EXPECT_EQ(timeTickLabels(aroundMidnight, 6 * kHour, false),
              (std::vector<std::string>{"28-02-2024 18:00", "29-02-2024 00:00", "06:00", "01-03-2024 00:00"}));
    EXPECT_EQ(timeTickLabels(aroundMidnight, 6 * kHour, true)[2], "29-02-2024 06:00");
    const std::vector<TimeTick> seconds = ticksAt({at(1999, 12, 31, 23, 59, 30), at(1999, 12, 31, 23, 59, 45)});
    EXPECT_EQ(timeTickLabels(seconds, 15, false), (std::vector<std::string>{"31-12-1999 23:59:30", "23:59:45"}));
    const std::vector<TimeTick> days = ticksAt({at(2024, 12, 31, 0, 0, 0), at(2025, 1, 1, 0, 0, 0)});
    EXPECT_EQ(timeTickLabels(days, kDay, false), (std::vector<std::string>{"31-12-2024", "01-01-2025"}));
}

}  // namespace
