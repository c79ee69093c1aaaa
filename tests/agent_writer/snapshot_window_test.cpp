// The sample window of a snapshot and its sample query.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "agent/recording/waveform_snapshot_window.h"

namespace {

using agent::SnapshotStatus;

// Each case traces one status reply through snapshotWindow: base is where the trigger lands
// relative to index 0, and first and last are the clipped window's ends. In the first case the
// status gives 10000 / 5 = 2000 samples per cycle, and the trigger count 100 is two below 102, so
// base = -2 × 2000 = -4000, first = -4000 - 2 × 2000 = -8000 and last = -4000 + 3 × 2000 = 2000.
TEST(SnapshotWindow, PlacesTheTriggerAndClipsToTheAnalyzerBuffer) {
    struct Case {
        const char* name;
        SnapshotStatus status;
        int32_t sctc, pre, post;
        int64_t base, first, last;
    } cases[] = {
        {"trigger two cycles before index 0", {1000000, 1000000, 102, 10000, 5, 0}, 100, -2, 3, -4000, -8000, 2000},
        {"cut to the samples before index 0", {5000, 1000000, 102, 10000, 5, 0}, 100, -2, 3, -4000, -5000, 2000},
        {"cut to the samples after index 0", {1000000, 1500, 102, 10000, 5, 0}, 100, -2, 3, -4000, -8000, 1500},
        {"trigger in the cycle of index 0", {1000000, 1000000, 102, 10000, 5, 0}, 102, -1, 1, 0, -2000, 2000},
        // A trigger count above the analyzer's: (105 - 102 - 2) xor 30 = 31.
        {"trigger count above the analyzer's", {1000000, 1000000, 102, 10000, 5, 0}, 105, -2, 3, 62000, 58000, 68000},
        {"fractional ratio truncated", {1000000, 1000000, 10, 1000, 3, 0}, 9, -1, 1, -333, -533, -133},
    };
    // The second and third cases show first clipped to minus the status's first field (-5000) and
    // last clipped to its second field (1500).
    for (const Case& c : cases) {
        const auto w = agent::snapshotWindow(c.status, c.sctc, c.pre, c.post);
        ASSERT_TRUE(w.sound) << c.name;
        EXPECT_EQ(w.base, c.base) << c.name;
        EXPECT_EQ(w.first, c.first) << c.name;
        EXPECT_EQ(w.last, c.last) << c.name;
    }
    // The last case's ratio 1000 / 3 is truncated to 333 samples, so its base is -333.
    const auto w = agent::snapshotWindow({1000000, 1000000, 102, 10000, 5, 0}, 100, -2, 3);
    // Relative to base, the window spans pre and post whole cycles: -2 × 2000 and 3 × 2000.
    EXPECT_EQ(w.first - w.base, -4000);
    EXPECT_EQ(w.last - w.base, 6000);
    // From -8000 to 2000 inclusive are 10001 samples.
    EXPECT_EQ(w.samplesPerChannel(), 10001);
    EXPECT_FALSE(w.empty());
}

TEST(SnapshotWindow, AWindowWithoutTwoSamplesIsEmpty) {
    const SnapshotStatus s{1000000, 1000000, 102, 10000, 5, 0};
    // A matching trigger count with zero pre and post cycles gives a single sample, which is not
    // enough.
    EXPECT_TRUE(agent::snapshotWindow(s, 102, 0, 0).empty());
    // Clipped away entirely: every requested sample lies after the buffer.
    EXPECT_TRUE(agent::snapshotWindow({1000000, 1000, 90, 10000, 5, 0}, 100, 0, 1).empty());
}

TEST(SnapshotWindow, RepliesThatGiveNoFiniteWindowAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const SnapshotStatus unsound[] = {
        {1000000, 1000000, 102, 10000, 0, 0},          // SMPL 0
        {1000000, 1000000, 102, nan, 5, 0},            // GFRQ not a number
        {1000000, 1000000, 102, 1e30f, 5, 0},          // indexes beyond 32 bits
        {1000000, 1000000, -2147483600, 10000, 5, 0},  // cycle distance beyond 32 bits
    };
    // Each reply here must be refused rather than produce an overflowing or non-finite window.
    for (const auto& s : unsound) EXPECT_FALSE(agent::snapshotWindow(s, 100, -2, 3).sound) << s.gfrq << " " << s.smpl;
}

TEST(SnapshotWindow, StatusReplyMustBeExactlyTwentyFiveBytes) {
    uint8_t reply[26] = {0x10, 0x27, 0,    0, 0x20, 0x4E, 0,    0, 102, 0, 0, 0,   0,
                         0x40, 0x1C, 0x46, 0, 0,    0xA0, 0x40, 7, 0,   0, 0, '1', 0};
    SnapshotStatus s;
    // Only the first 25 of the 26 bytes are passed; one byte fewer or one more is refused.
    ASSERT_TRUE(agent::decodeSnapshotStatus(std::span<const uint8_t>(reply, 25), s));
    EXPECT_EQ(s.sbtr, 10000);
    EXPECT_EQ(s.satr, 20000);
    EXPECT_EQ(s.sctt, 102);
    EXPECT_EQ(s.gfrq, 10000.0f);
    EXPECT_EQ(s.smpl, 5.0f);
    EXPECT_FALSE(agent::decodeSnapshotStatus(std::span<const uint8_t>(reply, 24), s));
    EXPECT_FALSE(agent::decodeSnapshotStatus(std::span<const uint8_t>(reply, 26), s));
}

TEST(SnapshotWindow, SampleQueryPerChannelChoice) {
    struct Case {
        int waveformChannels, channels;
        const char* command;
    } cases[] = {
        {1, 3, "WAVE1? 5,(-8:2);WAVE2? 5,(-8:2);WAVE3? 5,(-8:2)\n"},
        {2, 3, "WAVE1? 4,(-8:2);WAVE2? 4,(-8:2);WAVE3? 4,(-8:2)\n"},
        {3, 6, "WAVE1? 5,(-8:2);WAVE2? 5,(-8:2);WAVE3? 5,(-8:2);WAVE1? 4,(-8:2);WAVE2? 4,(-8:2);WAVE3? 4,(-8:2)\n"},
        {4, 0, ""},
    };
    for (const Case& c : cases) {
        // Per the cases, choice 1 queries selector 5 on three channels, choice 2 selector 4, and
        // choice 3 both in that order on six; choice 4 gives no command and zero channels.
        const auto q = agent::sampleQuery(c.waveformChannels, -8, 2);
        EXPECT_EQ(q.channels, c.channels) << c.waveformChannels;
        EXPECT_EQ(q.command, c.command) << c.waveformChannels;
    }
}

}  // namespace
