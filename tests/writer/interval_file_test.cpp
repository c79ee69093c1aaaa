// The r.m.s. interval file: aggregation of the cycles of a storage interval,
// cycles written unchanged at 0.2 s, part sets and their header counter.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "recording_fixture.h"

namespace {

using kdtest::cycleValue;
using kdtest::makeCycle;
using kdtest::Recording;

// How the interval record combines value i: flicker (29-32) takes the last
// cycle, the phase angles (33-38) the linear mean, all else the quadratic mean.
enum class Kind { Q, M, L };
Kind kindOf(int i) {
    if (i >= 29 && i <= 32) return Kind::L;
    if (i >= 33 && i <= 38) return Kind::M;
    return Kind::Q;
}

// The record that closes at cycle closing and combines the given cycles with
// the given weights; last is the cycle whose value the flicker values keep.
void expectInterval(const kd::IntervalRecord& r, int closing, const std::vector<std::pair<int, double>>& weights,
                    int last, const std::string& what) {
    EXPECT_EQ(r.header.count, static_cast<float>(closing)) << what << ": header of the closing cycle";
    EXPECT_EQ(r.header.sctc, 1000 + closing) << what;
    for (int i = 0; i < static_cast<int>(kd::kMeasuredValueCount); ++i) {
        double want = 0;
        switch (kindOf(i)) {
        case Kind::Q:
            for (auto [n, w] : weights) want += w * cycleValue(n, i) * cycleValue(n, i);
            want = std::sqrt(want);
            break;
        case Kind::M:
            for (auto [n, w] : weights) want += w * cycleValue(n, i);
            break;
        case Kind::L:
            want = cycleValue(last, i);
            break;
        }
        EXPECT_NEAR(r.values.v[i], want, 1e-5 * std::max(1.0, std::fabs(want))) << what << ", value " << i;
    }
}

std::vector<std::pair<int, double>> evenly(int from, int to) {
    std::vector<std::pair<int, double>> w;
    for (int n = from; n <= to; ++n) w.emplace_back(n, 1.0 / (to - from + 1));
    return w;
}

TEST(IntervalFile, OneSecondIntervalsCloseEveryFifthCycleUnderTheClosingHeader) {
    Recording rec(1.0f);
    rec.feedRange(1, 14);
    rec.closeFiles();
    const auto kdr = rec.records<kd::IntervalRecord>(0, kd::kIntervalExt);
    ASSERT_EQ(kdr.size(), 2u);
    expectInterval(kdr[0], 5, evenly(1, 4), 4, "first interval: cycles 1-4");
    expectInterval(kdr[1], 10, evenly(5, 9), 9, "second interval: cycles 5-9");
    // Half-wave and frequency records are written for every cycle.
    EXPECT_EQ(rec.records<kd::HalfWaveRecord>(0, kd::kHalfWaveExt).size(), 14u);
    EXPECT_EQ(rec.records<kd::FrequencyRecord>(0, kd::kFrequencyExt).size(), 14u);
}

TEST(IntervalFile, CycleDurationsDecideWhenAnIntervalClosesAndWhatItHolds) {
    struct Case {
        const char* name;
        std::vector<float> cycr;  // cycles 1..n
        int closing;
        std::vector<std::pair<int, double>> weights;
        int last;
    } cases[] = {
        // A long cycle counts 0.2 s and replaces the running means by its own
        // values, while the cycle count goes on.
        {"a 0.3-s third cycle", {0.2f, 0.2f, 0.3f, 0.2f, 0.2f}, 5, {{3, 0.75}, {4, 0.25}}, 4},
        {"0.22-s cycles count as measured", {0.22f, 0.22f, 0.22f, 0.22f, 0.22f}, 5, evenly(1, 4), 4},
        {"0.23-s cycles close after three", {0.23f, 0.23f, 0.23f, 0.23f}, 4, evenly(1, 3), 3},
        {"only long cycles: the last one stands alone", {0.25f, 0.25f, 0.25f, 0.25f, 0.25f}, 5, {{4, 1.0}}, 4},
    };
    for (const Case& c : cases) {
        Recording rec(1.0f);
        for (size_t k = 0; k < c.cycr.size(); ++k) rec.feed(makeCycle(static_cast<int>(k) + 1, c.cycr[k]));
        rec.closeFiles();
        const auto kdr = rec.records<kd::IntervalRecord>(0, kd::kIntervalExt);
        ASSERT_EQ(kdr.size(), 1u) << c.name;
        expectInterval(kdr[0], c.closing, c.weights, c.last, c.name);
    }
}

TEST(IntervalFile, AtTwoTenthsEveryCycleIsWrittenUnchanged) {
    Recording rec(0.2f);
    std::vector<kd::InstrumentCycleRecord> cycles;
    for (int n = 1; n <= 4; ++n) cycles.push_back(makeCycle(n, n == 2 ? 0.3f : 0.2f));
    for (const auto& c : cycles) rec.feed(c);
    rec.closeFiles();

    const auto kdr = rec.bytes(rec.file(0, kd::kIntervalExt));
    const auto kdw = rec.bytes(rec.file(0, kd::kHalfWaveExt));
    const auto kdf = rec.bytes(rec.file(0, kd::kFrequencyExt));
    ASSERT_EQ(kdr.size(), 4u * 1196);
    ASSERT_EQ(kdw.size(), 4u * 320);
    ASSERT_EQ(kdf.size(), 4u * 84);
    for (size_t k = 0; k < cycles.size(); ++k) {
        const auto raw = kd::toBytes(cycles[k]);  // the 1472 bytes the analyzer would send
        EXPECT_EQ(0, std::memcmp(kdr.data() + k * 1196, raw.data(), 1196)) << "interval record " << k;
        EXPECT_EQ(0, std::memcmp(kdw.data() + k * 320, raw.data(), 80)) << "half-wave header " << k;
        EXPECT_EQ(0, std::memcmp(kdw.data() + k * 320 + 80, raw.data() + 1232, 240)) << "half-waves " << k;
        EXPECT_EQ(0, std::memcmp(kdf.data() + k * 84, raw.data(), 80)) << "frequency header " << k;
        EXPECT_EQ(0, std::memcmp(kdf.data() + k * 84 + 80, raw.data() + 80 + 4 * 8, 4)) << "FREQ1 " << k;
    }
}

TEST(IntervalFile, PartSetsCountAcceptedCyclesWhateverTheInterval) {
    Recording rec(1.0f, 3000);
    rec.feedRange(1, 6500);
    // The open set's last cycles wait for the next second's write; the close
    // writes them.
    rec.closeFiles();
    const size_t cyclesPerSet[] = {3000, 3000, 500};
    const size_t intervalsPerSet[] = {600, 600, 100};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(rec.records<kd::HalfWaveRecord>(k, kd::kHalfWaveExt).size(), cyclesPerSet[k]) << k;
        EXPECT_EQ(rec.records<kd::FrequencyRecord>(k, kd::kFrequencyExt).size(), cyclesPerSet[k]) << k;
        EXPECT_EQ(rec.records<kd::IntervalRecord>(k, kd::kIntervalExt).size(), intervalsPerSet[k]) << k;
    }
    EXPECT_FALSE(rec.exists(3, kd::kHalfWaveExt));
    // An interval runs on across a new set: cycle 3000, the last of set 0,
    // opens the interval that cycle 3005 closes in set 1.
    const auto set1 = rec.records<kd::IntervalRecord>(1, kd::kIntervalExt);
    ASSERT_FALSE(set1.empty());
    expectInterval(set1[0], 3005, evenly(3000, 3004), 3004, "first interval of set 1");
    EXPECT_EQ(rec.records<kd::HalfWaveRecord>(1, kd::kHalfWaveExt)[0].header.count, 3001.0f);
    EXPECT_EQ(rec.counter(kd::HeaderCounter::LastPartIndex), 2);
}

TEST(IntervalFile, HeaderCounterIsWrittenInPlace) {
    Recording rec(0.2f, 2);
    const auto before = rec.bytes(rec.headerPath());
    rec.feedRange(1, 5);  // sets 0, 1, 2
    const auto after = rec.bytes(rec.headerPath());
    ASSERT_EQ(after.size(), before.size()) << "the header is updated, never truncated";
    for (size_t i = 0; i < after.size(); ++i) {
        if (i >= 4 && i < 8) continue;
        ASSERT_EQ(after[i], before[i]) << "byte " << i << " changed";
    }
    EXPECT_EQ(std::vector<unsigned char>(after.begin() + 4, after.begin() + 8),
              (std::vector<unsigned char>{2, 0, 0, 0}));
}

TEST(IntervalFile, ANewRecordingClosesThePreviousFilesAndCountsFromZero) {
    Recording rec(0.2f);
    rec.feedRange(1, 3);
    const std::string firstSet = rec.file(0, kd::kIntervalExt);

    rec.name = "grid_1";
    rec.createHeader();
    rec.calls = 0;
    rec.feedRange(100, 101);
    EXPECT_EQ(rec.bytes(firstSet).size(), 3u * 1196) << "the old set stays whole";
    rec.closeFiles();
    ASSERT_EQ(rec.records<kd::IntervalRecord>(0, kd::kIntervalExt).size(), 2u);
    EXPECT_EQ(rec.records<kd::IntervalRecord>(0, kd::kIntervalExt)[0].header.count, 100.0f);
}

}  // namespace
