// The one step rule of every pass: a record that stands for more than one
// step fills its gap only where its clock runs past the latest clock so far
// by about the time its cycles take at 40 to 70 Hz. Forged counters and dates
// (alternating, leaping, one record back-dated) count one step a record;
// sound recordings (a clock set back in a pause, fast or slow supplies, long
// logger gaps, a new day, month or year) count every step of their gaps, or
// show a gap the clock can not measure as a break.
#include <gtest/gtest.h>

#include "tests/support/case_name.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "shared/datetime_words.h"
#include "shared/records.h"
#include "viewer/prepare/step_counter.h"

namespace prep2test {
namespace {

using viewer::StepCount;
using viewer::StepCounter;
using viewer::StepRules;

// A record at a real time (seconds from 2024-03-05 00:00, on the clock the
// words show) with the counter given.
struct Stamp {
    double clock;  // seconds the words show, cut to whole seconds
    double count;  // cycles since the start, wrapped at 65536 as the analyzer does
    int32_t fsta = 30;
};

kd::CycleHeader headerAt(const Stamp& s, int64_t dayZero) {
    const int64_t t = dayZero + static_cast<int64_t>(std::floor(s.clock));
    const int64_t days = t >= 0 ? t / 86400 : (t - 86399) / 86400;
    const int64_t second = t - days * 86400;
    const std::chrono::year_month_day d{std::chrono::sys_days{std::chrono::days{days}}};
    kd::CycleHeader h;
    h.date = kd::makeDateWord(static_cast<int>(d.year()), static_cast<int>(static_cast<unsigned>(d.month())),
                              static_cast<int>(static_cast<unsigned>(d.day())));
    h.time = kd::makeTimeWord(static_cast<int>(second / 3600), static_cast<int>(second / 60 % 60),
                              static_cast<int>(second % 60));
    h.count = static_cast<float>(std::fmod(s.count, 65536.0));
    h.fsta = s.fsta;
    return h;
}

int64_t dayOf(int year, int month, int day) { return clk::daysFromCivil(year, month, day) * 86400; }

// Records every cycleSeconds of the real time from start for seconds, each
// counting one cycle, with the cycles of [gapStart, gapStart + gapSeconds)
// not recorded; clockShift(t) is what the clock words add at real time t.
struct Run {
    double cycleSeconds = 0.2;
    double keepEvery = 0.2;  // a record per storage interval
    double seconds = 600;
    double gapStart = -1, gapSeconds = 0;
    std::function<double(double)> clockShift = nullptr;
};

std::vector<Stamp> recorded(const Run& r) {
    std::vector<Stamp> out;
    double nextKept = 0;
    for (long c = 0; static_cast<double>(c) * r.cycleSeconds < r.seconds; ++c) {
        const double t = static_cast<double>(c) * r.cycleSeconds;
        if (t >= r.gapStart && t < r.gapStart + r.gapSeconds) continue;
        if (t + 1e-9 < nextKept) continue;
        nextKept = t + r.keepEvery;
        out.push_back({t + (r.clockShift ? r.clockShift(t) : 0.0), static_cast<double>(c)});
    }
    return out;
}

// Forged runs: n records a cycle apart whose counters jump by `jump` each;
// dated(i) gives the seconds record i's clock words are moved by.
std::vector<Stamp> forged(int n, double jump, const std::function<double(int)>& dated = nullptr) {
    std::vector<Stamp> out;
    for (int i = 0; i < n; ++i) out.push_back({0.2 * i + (dated ? dated(i) : 0.0), jump * i});
    return out;
}

struct StepCase {
    const char* name;
    StepRules rules;
    float interval;
    std::vector<Stamp> records;
    int64_t dayZero;
    long steps;  // the steps counted over the run
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

constexpr StepRules kCycleRules{.repeatsSkippedWhateverStatus = true, .gapsWhateverStatus = true};
constexpr StepRules kLoggerRules{.repeatsSkippedWhateverStatus = false};

const int64_t kMarch5 = dayOf(2024, 3, 5);
const int64_t k1970 = dayOf(1970, 1, 1) - kMarch5;
const int64_t k2099 = dayOf(2099, 12, 31) - kMarch5;

// The clock set back by `back` seconds from real time `at` on.
std::function<double(double)> setBack(double at, double back) {
    return [at, back](double t) { return t >= at ? -back : 0.0; };
}

// A logger's run of one-second records over `seconds`, paused for `pause`
// seconds from 300 s on, its clock set back by `back` during the pause.
std::vector<Stamp> pausedLogger(double seconds, double pause, double back) {
    return recorded({.keepEvery = 1.0,
                     .seconds = seconds,
                     .gapStart = 300,
                     .gapSeconds = pause,
                     .clockShift = setBack(300 + pause, back)});
}

// A record every cycle of `periods` periods at `hertz`, over `seconds`,
// paused for `pause` seconds from 100 s on: one step a cycle when filled.
std::vector<Stamp> supplyAt(double periods, double hertz, double seconds, double pause) {
    return recorded(
        {.cycleSeconds = periods / hertz, .keepEvery = 0.0, .seconds = seconds, .gapStart = 100, .gapSeconds = pause});
}

std::vector<StepCase> cases() {
    std::vector<StepCase> c;
    // Forged: each record one step, whatever its counter claims.
    c.push_back({".evf, 100 records +65535 each, the first dated 1970", kCycleRules, 0.2f,
                 forged(100, 65535, [](int i) { return i == 0 ? static_cast<double>(k1970) : 0.0; }), kMarch5, 100});
    c.push_back({".kdf, 2700 records +65535 each", kCycleRules, 0.2f, forged(2700, 65535), kMarch5, 2700});
    c.push_back({".kdr, 180 logger records +65535 each, the first dated 1970", kLoggerRules, 1.0f,
                 forged(180, 65535, [](int i) { return i == 0 ? static_cast<double>(k1970) : 0.0; }), kMarch5, 180});
    c.push_back({".kdf, 900 records +65535 each dated 1970 and 2099 by turns", kCycleRules, 0.2f,
                 forged(900, 65535, [](int i) { return static_cast<double>(i % 2 == 0 ? k1970 : k2099) + 0.1 * i; }),
                 kMarch5, 900});
    c.push_back({".kdr, 900 logger records +65535 each dated 1970 and 2099 by turns", kLoggerRules, 1.0f,
                 forged(900, 65535, [](int i) { return static_cast<double>(i % 2 == 0 ? k1970 : k2099); }), kMarch5,
                 900});
    c.push_back({".kdf, 900 records +65535 each, a day apart", kCycleRules, 0.2f,
                 forged(900, 65535, [](int i) { return 86400.0 * i; }), kMarch5, 900});
    c.push_back({".kdr, 900 logger records +65535 each, a day apart", kLoggerRules, 1.0f,
                 forged(900, 65535, [](int i) { return 86400.0 * i; }), kMarch5, 900});
    // Claims within one clock second add up: its second fits seven cycles.
    c.push_back({".kdf, 900 records in one second, 6 cycles each", kCycleRules, 0.2f,
                 [] {
                     std::vector<Stamp> s;
                     for (int i = 0; i < 900; ++i) s.push_back({0.0, 6.0 * i});
                     return s;
                 }(),
                 kMarch5, 1 + 6 + 898});
    c.push_back({".kdf, one record among steady ones claims 5000 cycles", kCycleRules, 0.2f,
                 [] {
                     std::vector<Stamp> s = recorded({});
                     for (size_t i = 1000; i < s.size(); ++i) s[i].count += 5000;
                     return s;
                 }(),
                 kMarch5, 3000});
    c.push_back({".kdf, one record back-dated an hour, the next claims the hour", kCycleRules, 0.2f,
                 [] {
                     std::vector<Stamp> s = recorded({});
                     s[1000].clock -= 3600;
                     for (size_t i = 1001; i < s.size(); ++i) s[i].count += 18000;
                     return s;
                 }(),
                 kMarch5, 3000});

    // Sound: a gap the clock measures is counted, step by step.
    c.push_back({"logger, 1-s records, a gap of 2 minutes", kLoggerRules, 1.0f,
                 recorded({.keepEvery = 1.0, .gapStart = 200, .gapSeconds = 120}), kMarch5, 600});
    c.push_back({"logger, a gap of 3.6 hours", kLoggerRules, 1.0f,
                 recorded({.keepEvery = 1.0, .seconds = 14000, .gapStart = 100, .gapSeconds = 13100}), kMarch5, 14000});
    c.push_back({"cycles, a gap of 3 s (a snapshot)", kCycleRules, 0.2f, recorded({.gapStart = 100, .gapSeconds = 3}),
                 kMarch5, 3000});
    c.push_back({"a gap over midnight", kLoggerRules, 1.0f,
                 recorded({.keepEvery = 1.0, .gapStart = 290, .gapSeconds = 20}), kMarch5 + 86400 - 300, 600});
    c.push_back({"a gap over the end of February", kLoggerRules, 1.0f,
                 recorded({.keepEvery = 1.0, .gapStart = 290, .gapSeconds = 20}), dayOf(2024, 3, 1) - 300, 600});
    c.push_back({"a gap over the end of the year", kCycleRules, 0.2f, recorded({.gapStart = 290, .gapSeconds = 20}),
                 dayOf(2025, 1, 1) - 300, 3000});
    // Supplies from 40 to 70 Hz: a gap holds as many cycles as its time at
    // that frequency; a filled run counts one step a cycle.
    c.push_back(
        {"57.5 Hz on a 50-Hz supply, a gap of 10 s", kCycleRules, 0.2f, supplyAt(10, 57.5, 600.1, 10), kMarch5, 3451});
    c.push_back({"57.5 Hz on a 50-Hz supply, a gap of 10 minutes", kCycleRules, 0.2f, supplyAt(10, 57.5, 1200.1, 600),
                 kMarch5, 6901});
    c.push_back({"57.5 Hz on a 50-Hz supply, a gap of an hour", kCycleRules, 0.2f, supplyAt(10, 57.5, 4000.1, 3600),
                 kMarch5, 23001});
    c.push_back(
        {"69 Hz on a 60-Hz supply, a gap of 10 s", kCycleRules, 0.2f, supplyAt(12, 69, 600.1, 10), kMarch5, 3451});
    c.push_back({"69 Hz on a 60-Hz supply, a gap of an hour", kCycleRules, 0.2f, supplyAt(12, 69, 4000.1, 3600),
                 kMarch5, 23001});
    c.push_back({"70 Hz on a 50-Hz supply, a gap of an hour", kCycleRules, 0.2f, supplyAt(10, 70, 4000.1, 3600),
                 kMarch5, 28001});
    c.push_back({"40 Hz on a 60-Hz supply, a gap of an hour", kCycleRules, 0.2f, supplyAt(12, 40, 4000.1, 3600),
                 kMarch5, 13334});
    // A clock set back while the logger was paused: where the clock ran on by
    // less than the pause's cycles take at 70 Hz, the gap shows as a break
    // (the run counts the pause's seconds less); a pause long against the
    // set-back is counted as cycles up to 70 Hz.
    c.push_back({"set back 1 h in a pause of 1 h", kLoggerRules, 1.0f, pausedLogger(4800, 3600, 3600), kMarch5, 1200});
    c.push_back(
        {"set back 1 h in a pause of 3 h", kLoggerRules, 1.0f, pausedLogger(12000, 10800, 3600), kMarch5, 1200});
    c.push_back(
        {"set back 30 min in a pause of 30 min", kLoggerRules, 1.0f, pausedLogger(3000, 1800, 1800), kMarch5, 1200});
    c.push_back(
        {"set back 30 min in a pause of 3 h", kLoggerRules, 1.0f, pausedLogger(12000, 10800, 1800), kMarch5, 12000});
    c.push_back(
        {"set back 10 min in a pause of 10 min", kLoggerRules, 1.0f, pausedLogger(1800, 600, 600), kMarch5, 1200});
    c.push_back(
        {"set back 10 min in a pause of 90 min", kLoggerRules, 1.0f, pausedLogger(6600, 5400, 600), kMarch5, 6600});
    c.push_back(
        {"set back 1 h in a pause of 10 min", kLoggerRules, 1.0f, pausedLogger(1800, 600, 3600), kMarch5, 1200});
    c.push_back(
        {"daylight saving ends inside a gap", kLoggerRules, 1.0f, pausedLogger(1200, 60, 3600), kMarch5 + 10200, 1140});
    c.push_back(
        {"daylight saving ends, a gap of 30 s in the hour replayed", kLoggerRules, 1.0f,
         recorded(
             {.keepEvery = 1.0, .seconds = 1200, .gapStart = 800, .gapSeconds = 30, .clockShift = setBack(600, 3600)}),
         kMarch5 + 10200, 1170});
    // Pauses beyond the 16-bit counter's wrap (3.6 h of cycles): the counter
    // can not measure them, they show as breaks.
    c.push_back({"logger, a pause of 4 h", kLoggerRules, 1.0f, pausedLogger(15000, 14400, 0), kMarch5, 600});
    c.push_back(
        {"logger, a pause of 4 h, set back 10 min", kLoggerRules, 1.0f, pausedLogger(15000, 14400, 600), kMarch5, 600});
    c.push_back({"cycles, a pause of 4 h", kCycleRules, 0.2f, supplyAt(10, 50, 14600.1, 14400), kMarch5, 1001});
    return c;
}

struct StepRule : ::testing::TestWithParam<StepCase> {};

TEST_P(StepRule, CountsEachStretchOfTheClockOnce) {
    const StepCase& c = GetParam();
    StepCounter counter(c.rules, c.interval, 600);
    long steps = 0;
    for (const Stamp& s : c.records) {
        const StepCount st = counter.next(headerAt(s, c.dayZero));
        if (!st.skip) steps += st.n;
    }
    EXPECT_EQ(steps, c.steps);
}

INSTANTIATE_TEST_SUITE_P(Runs, StepRule, ::testing::ValuesIn(cases()), kdtest::CaseName());

}  // namespace
}  // namespace prep2test
