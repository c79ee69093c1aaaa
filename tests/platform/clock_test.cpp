/*
 * Tests the virtual clock installed by ScopedClock: Delay moves both Timer and the calendar date
 * forward, and epoch-second conversion round-trips civil dates.
 */
#include "platform/clock/clock.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, VirtualDelayAdvancesTimeAndDate) {
    clk::VirtualClock vc({2004, 3, 5, 23, 59, 58});
    clk::ScopedClock use(vc);
    double t0 = clk::Timer();
    // One day and two seconds after 23:59:58 on the 5th lands on 00:00:00 on the 7th.
    clk::Delay(3600.0 * 24 + 2);
    EXPECT_NEAR(clk::Timer() - t0, 86402.0, 1e-6);
    auto now = clk::GetSystemDateTime();
    EXPECT_EQ(now.year, 2004);
    EXPECT_EQ(now.month, 3);
    EXPECT_EQ(now.day, 7);
    EXPECT_EQ(now.hour, 0);
    EXPECT_EQ(now.minute, 0);
}

TEST(Clock, CivilDatesRoundTripAcrossLeapDays) {
    // Chosen around the leap rules: 2000 is a leap year, 2100 is not, and the last second of 1999
    // ends a year.
    for (auto t : {clk::DateTime{2000, 2, 29, 12, 0, 0}, clk::DateTime{2100, 3, 1, 0, 0, 1},
                   clk::DateTime{1999, 12, 31, 23, 59, 59}}) {
        auto back = clk::fromEpochSeconds(clk::toEpochSeconds(t));
        EXPECT_EQ(back.year, t.year);
        EXPECT_EQ(back.month, t.month);
        EXPECT_EQ(back.day, t.day);
        EXPECT_EQ(back.second, t.second);
    }
}

}  // namespace
