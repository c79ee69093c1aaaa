/*
 * Tests the viewer's time arithmetic on packed BCD date and time words: adding seconds to a time
 * word with wrapping at midnight, moving a date word by the midnights crossed, reading "hh:mm:ss"
 * text into seconds and writing seconds back as text. The formatted text is also checked against
 * the agent's kd::Time2Asc below 25 hours.
 */
#include "viewer/time/time_arithmetic.h"

#include <gtest/gtest.h>

#include <cmath>

#include "shared/datetime_words.h"
#include "shared/time_text.h"

namespace {

using viewer::AddTime;
using viewer::Float2Time;
using viewer::Time2Float;

// Builds expected time words with the shared encoder, so the cases compare words rather than
// digits.
int32_t t(int h, int m, int s) { return kd::makeTimeWord(h, m, s); }

// AddTime keeps only the time of day: 0:00:00 + 86461 s gives 0:01:01, with the whole day dropped.
// The low byte of the word is cleared even when nothing is added.
TEST(AddTime, CarriesSecondsMinutesAndHoursAndWrapsAtMidnight) {
    struct Case {
        int32_t word;
        int32_t seconds;
        int32_t expected;
    } cases[] = {
        {t(23, 59, 59), 1, 0},  // the date is the caller's; the word is 0
        {t(10, 0, 0), 3600, t(11, 0, 0)},
        {t(10, 59, 30), 95, t(11, 1, 5)},
        {t(12, 34, 56) | 0x7F, 0, t(12, 34, 56)},  // low byte cleared
        {t(22, 0, 0), 3 * 3600, t(1, 0, 0)},
        {t(0, 0, 0), 86400 + 61, t(0, 1, 1)},
        {t(9, 59, 59), 10, t(10, 0, 9)},  // BCD carry from 09 to 10
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AddTime(c.word, c.seconds), c.expected) << std::hex << c.word << " + " << std::dec << c.seconds;
    }
}

// A moment past midnight, the end of a month or of a year takes the date of
// the day it falls on; one that passes no midnight keeps the date word as
// it was, digits no calendar has included.
TEST(AddDateTime, MovesTheDateByTheMidnightsPassed) {
    // Date words also come from the shared encoder. The last case uses a date word no calendar
    // has, which must pass through unchanged when no midnight is crossed.
    const auto d = [](int y, int m, int day) { return kd::makeDateWord(y, m, day); };
    struct Case {
        int32_t date, time, seconds;
        int32_t expectedDate, expectedTime;
    } cases[] = {
        {d(2024, 3, 4), t(23, 55, 0), 299, d(2024, 3, 4), t(23, 59, 59)},
        {d(2024, 3, 4), t(23, 55, 0), 300, d(2024, 3, 5), t(0, 0, 0)},
        {d(2024, 2, 28), t(23, 59, 0), 120, d(2024, 2, 29), t(0, 1, 0)},
        {d(2023, 2, 28), t(23, 59, 0), 120, d(2023, 3, 1), t(0, 1, 0)},
        {d(2024, 12, 31), t(23, 0, 0), 3 * 3600, d(2025, 1, 1), t(2, 0, 0)},
        {d(2024, 3, 4), t(1, 0, 0), 3 * 86400, d(2024, 3, 7), t(1, 0, 0)},
        {d(2024, 3, 1), t(0, 30, 0), -3600, d(2024, 2, 29), t(23, 30, 0)},
        {0x20241399, t(10, 0, 0), 60, 0x20241399, t(10, 1, 0)},
    };
    // Negative seconds cross midnight backwards: 2024-03-01 00:30 − 3600 s gives 2024-02-29 23:30,
    // a leap day. 2023-02-28 23:59 + 120 s goes on to March 1.
    for (const auto& c : cases) {
        const viewer::DateTimeWords at = viewer::AddDateTime(c.date, c.time, c.seconds);
        EXPECT_EQ(at.date, c.expectedDate) << std::hex << c.date << " " << c.time << " + " << std::dec << c.seconds;
        EXPECT_EQ(at.time, c.expectedTime) << std::hex << c.date << " " << c.time << " + " << std::dec << c.seconds;
    }
}

// Any character can separate the three numbers: "10.20.30" reads as 36000 + 1200 + 30 = 37230
// seconds.
TEST(Time2Float, ReadsThreeNumbersEachEndedByAnyCharacter) {
    EXPECT_DOUBLE_EQ(Time2Float("01:02:03"), 3723.0);
    EXPECT_DOUBLE_EQ(Time2Float("23:59:59"), 86399.0);
    EXPECT_DOUBLE_EQ(Time2Float("10.20.30"), 36000.0 + 1200.0 + 30.0);
    EXPECT_DOUBLE_EQ(Time2Float("00:00:00"), 0.0);
}

// Fractions are cut, not rounded, and hours go past 24: 90061.7 s is 25 h, 1 min and 1 s, and
// seven days give 168:00:00.
TEST(Float2Time, CutsFractionsAndDoesNotWrapHours) {
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {
        {90061.7f, "25:01:01"}, {59.9f, "00:00:59"},   {0.0f, "00:00:00"},
        {3599.99f, "00:59:59"}, {3600.0f, "01:00:00"}, {7.0f * 86400.0f, "168:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(Float2Time(c.seconds), c.text) << c.seconds;
}

// −0.5 s cuts to zero and so carries no minus sign. NaN, the infinities and ±1e30 all give the
// placeholder.
TEST(Float2Time, NegativeDurationsCarryAMinusAndNonNumbersAPlaceholder) {
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {
        {-5.0f, "-00:00:05"}, {-3723.9f, "-01:02:03"}, {-90061.0f, "-25:01:01"}, {-0.5f, "00:00:00"},
        {-0.0f, "00:00:00"},  {NAN, "--:--:--"},       {INFINITY, "--:--:--"},   {-INFINITY, "--:--:--"},
        {1e30f, "--:--:--"},  {-1e30f, "--:--:--"},
    };
    for (const auto& c : cases) EXPECT_EQ(Float2Time(c.seconds), c.text) << c.seconds;
}

// Below 25 hours the agent's second counts read as the viewer's durations,
// on both sides of zero.
TEST(Float2Time, AgreesWithTheAgentsSecondCountTexts) {
    // The seconds stay within ±89999, below 25 hours, on both sides of zero.
    for (long seconds : {-89999L, -3661L, -60L, -59L, -1L, 0L, 1L, 59L, 3600L, 86400L, 89999L})
        EXPECT_EQ(kd::Time2Asc(seconds), Float2Time(static_cast<float>(seconds))) << seconds;
}

// 10:00:00 − 08:15:30 = 36000 − 29730 = 6270 s, which reads back as 01:44:30.
TEST(TimeArithmetic, CursorDifferenceRoundTrip) {
    const double a = Time2Float("08:15:30");
    const double b = Time2Float("10:00:00");
    EXPECT_EQ(Float2Time(static_cast<float>(b - a)), "01:44:30");
}

}  // namespace
