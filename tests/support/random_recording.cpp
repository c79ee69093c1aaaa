/*
 * Generates reproducible random interval and frequency records from a seed. A Draw owns the
 * generator that every choice comes from. headerAt turns a cycle count into clock words, the
 * counter and random states. advance picks how far the next record jumps: a plain step, a gap, a
 * repeat or a few extra cycles. Because all draws share one generator in a fixed order, changing
 * the order or number of draws changes every later record for the same seed.
 */
#include "tests/support/random_recording.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <random>

#include "shared/datetime_words.h"

namespace kdtest {
namespace {

// oddWord gives each entry of this table an equal chance.
constexpr uint32_t kOddWords[] = {
    0x7FFFFFFF,  // the missing-value marker
    0x7FC00000, 0xFFC00001, 0x7F800001, 0x7F800000, 0xFF800000, 0x80000000,
};

// 36000 s into the day is 10:00:00.
constexpr int64_t kStartSecond = 36000;
// The counter starts 3000 cycles below 65536, so a recording longer than 3000 cycles wraps to 0.
constexpr int64_t kStartCount = 65536 - 3000;

struct Draw {
    explicit Draw(unsigned seed) : gen(seed) {}
    int percent() { return std::uniform_int_distribution<int>(0, 99)(gen); }
    int between(int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); }
    float value(float a, float b) { return std::uniform_real_distribution<float>(a, b)(gen); }
    float oddWord() {
        // between is inclusive at both ends, so the last index is size minus one.
        return std::bit_cast<float>(kOddWords[static_cast<size_t>(between(0, std::size(kOddWords) - 1))]);
    }
    std::mt19937 gen;
};

// The header of the cycle counted from the start: clock words, counter, the
// short-term flicker countdown, a random state.
kd::CycleHeader headerAt(int64_t cycle, Draw& d) {
    // Five cycles per second: cycle 7 is stamped 36001 s, which is 10:00:01.
    const int64_t second = kStartSecond + cycle / 5;
    const int s = static_cast<int>(second % 86400);
    kd::CycleHeader h;
    h.date = kd::makeDateWord(2024, 3, 5);
    h.time = kd::makeTimeWord(s / 3600, s / 60 % 60, s % 60);
    // Cycle 3000 gives 65536 % 65536 = 0, which is the wrap.
    h.count = static_cast<float>((kStartCount + cycle) % 65536);
    // About 60 % of headers get FSTA 30 and the rest get 2.
    h.fsta = d.percent() < 60 ? 30 : 2;
    // Second 36000 gives 599 and second 36599 gives 0, so the countdown restarts every 600 s.
    h.fstr = static_cast<int32_t>(599 - second % 600);
    const int c = d.percent();
    // 5 % of headers get zero, 2 % get an odd word, and the rest get a value near 0.2.
    h.cycr = c < 5 ? 0.0f : c < 7 ? d.oddWord() : d.value(0.195f, 0.205f);
    h.dist1 = d.percent();
    h.dist2 = d.percent() * 2;
    for (float& a : h.aiva) a = d.percent() < 2 ? d.oddWord() : d.value(-10.0f, 10.0f);
    return h;
}

// The cycles from one record to the next: mostly the step, sometimes a gap
// of a few steps, a repeat, or a few cycles more.
int64_t advance(int64_t step, int longestGap, Draw& d) {
    const int p = d.percent();
    // Percent 0-7 jumps 2 to longestGap steps, 8-11 repeats the cycle, 12-14 adds 1 to 4 cycles,
    // and 15-99 takes a plain step.
    if (p < 8) return step * d.between(2, longestGap);
    if (p < 12) return 0;
    if (p < 15) return step + d.between(1, 4);
    return step;
}

}  // namespace

std::vector<kd::IntervalRecord> randomIntervals(const RandomShape& shape) {
    Draw d(shape.seed);
    // Rounded and kept at least 1: si 1 gives 5, si 0.1 gives lround(0.5) = 1, and si 0.05 gives
    // 0, which is raised to 1.
    const int64_t step = std::max<int64_t>(1, std::lround(5.0 * shape.storageInterval));
    int64_t cycle = 0;
    std::vector<kd::IntervalRecord> out;
    for (int r = 0; r < shape.records; ++r) {
        // The first record sits at cycle 0. Gaps between records reach up to 6 steps.
        if (r > 0) cycle += advance(step, 6, d);
        kd::IntervalRecord rec;
        rec.header = headerAt(cycle, d);
        for (float& v : rec.values.v) v = d.percent() < 2 ? d.oddWord() : d.value(-400.0f, 400.0f);
        out.push_back(rec);
    }
    return out;
}

std::vector<kd::FrequencyRecord> randomFrequencies(const RandomShape& shape) {
    // The offset seed keeps the frequency draws apart from the interval draws of the same shape.
    Draw d(shape.seed + 1000);
    int64_t cycle = 0;
    std::vector<kd::FrequencyRecord> out;
    for (int r = 0; r < shape.records; ++r) {
        // The step is a single cycle, so gaps run from 2 to 20 cycles.
        if (r > 0) cycle += advance(1, 20, d);
        kd::FrequencyRecord rec;
        rec.header = headerAt(cycle, d);
        rec.frequency = d.percent() < 2 ? d.oddWord() : d.value(49.5f, 50.5f);
        out.push_back(rec);
    }
    return out;
}

}  // namespace kdtest
