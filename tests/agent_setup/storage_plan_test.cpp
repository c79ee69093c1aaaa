/*
 * Checks the storage planner's arithmetic: the byte rate of the periodic files, how many hours and
 * storage intervals fit in free space, the megabyte conversion of 64-bit sizes, and the round trip
 * between save flags and switches.
 */
#include "agent/storage/storage_plan.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct Rate {
    bool frequency, halfWave;
    double interval, expected;
};

TEST(StoragePlan, ByteRateOfThePeriodicFiles) {
    const Rate cases[] = {
        {true, true, 1.0, 3216},
        {false, false, 0.2, 5980},
        {true, false, 1.0, 1616},
        {false, true, 60.0, 1600 + 1196.0 / 60},
    };
    for (const Rate& c : cases)
        EXPECT_NEAR(agent::storageByteRate(c.frequency, c.halfWave, c.interval), c.expected, 1e-9) << c.interval;
}

TEST(StoragePlan, FittingHoursTextAndIntervals) {
    // 1000 MB free less a 50-MB limit at 3216 B/s.
    const int hours = agent::fittingHours(950, 3216);
    // 950e6 bytes / 3216 B/s ≈ 295398 s ≈ 82.05 h, kept as 82 whole hours.
    EXPECT_EQ(hours, 82);
    EXPECT_EQ(agent::fittingDurationText(hours), "3 days 10 hours");
    // 82 h × 3600 s / 600 s = 492 intervals. A zero or negative interval gives 0.
    EXPECT_EQ(agent::fittingIntervals(hours, 600), 492);
    EXPECT_EQ(agent::fittingIntervals(hours, 0), 0);
    EXPECT_EQ(agent::fittingIntervals(hours, -600), 0);
    EXPECT_EQ(agent::fittingDurationText(0), "0 days 0 hours");
}

TEST(StoragePlan, NothingFitsWhenTheLimitsExceedTheSpaceOrNoRateExists) {
    EXPECT_EQ(agent::fittingHours(-100, 3216), 0);
    // A zero storage interval gives a rate with which nothing fits.
    EXPECT_EQ(agent::fittingHours(950, agent::storageByteRate(true, true, 0.0)), 0);
    EXPECT_EQ(agent::fittingHours(950, std::numeric_limits<double>::quiet_NaN()), 0);
    // An overlarge result is clamped to the int maximum rather than overflowing.
    EXPECT_EQ(agent::fittingHours(1e12, 1e-9), std::numeric_limits<int>::max());
    EXPECT_EQ(agent::fittingIntervals(std::numeric_limits<int>::max(), 1), std::numeric_limits<int>::max());
}

TEST(StoragePlan, Megabytes) {
    EXPECT_DOUBLE_EQ(agent::megabytes(1048576), 1.0);
    // Sizes beyond 32 bits must convert: 5 << 32 bytes is 5 × 4096 MB.
    EXPECT_DOUBLE_EQ(agent::megabytes(uint64_t{5} << 32), 5 * 4096.0);
    EXPECT_DOUBLE_EQ(agent::megabytes((uint64_t{1} << 32) + 524288), 4096.5);
}

TEST(StoragePlan, SaveFlagsAndSwitches) {
    // 0x12 has bits 1 and 4 set, which give frequency and signalling.
    const agent::SaveSwitches s = agent::saveSwitchesOf(0x12);
    EXPECT_FALSE(s.halfWave);
    EXPECT_TRUE(s.frequency);
    EXPECT_FALSE(s.sampling);
    EXPECT_FALSE(s.rms);
    EXPECT_TRUE(s.signalling);
    // Every five-bit flag value must survive the round trip through the switches.
    for (int flags = 0; flags < 32; ++flags) EXPECT_EQ(agent::saveFlagsOf(agent::saveSwitchesOf(flags)), flags);
}

}  // namespace
