// The one step rule of every pass: a record that stands for more than one
// step is bounded by its own clock step to the record before. Forged counters
// are found at the record that forges them, wherever the window's first and
// last clock words lie; recordings that are legitimate but odd (a clock set
// back, fast cycles, long logger gaps, a new day or month) are counted.
#include <gtest/gtest.h>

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

// Forged runs: n records a cycle apart whose counters jump by `jump` each,
// the first moved by firstRecordOffset seconds.
std::vector<Stamp> forged(int n, double jump, double firstRecordOffset = 0) {
    std::vector<Stamp> out;
    for (int i = 0; i < n; ++i) out.push_back({0.2 * i + (i == 0 ? firstRecordOffset : 0.0), jump * i});
    return out;
}

struct BoundCase {
    const char* name;
    StepRules rules;
    float interval;
    std::vector<Stamp> records;
    int64_t dayZero;
    int damagedAt;  // the record found damaged, -1 for none
    long steps;     // the steps counted up to there
};

void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

constexpr StepRules kCycleRules{.repeatsSkippedWhateverStatus = true, .gapsWhateverStatus = true};
constexpr StepRules kLoggerRules{.repeatsSkippedWhateverStatus = false};

const int64_t kMarch5 = dayOf(2024, 3, 5);
const int64_t k1970 = dayOf(1970, 1, 1) - kMarch5;

// The clock set back one hour at 03:00 (real time 10 800 s into the day).
double setBackAt(double realStart, double t) { return t >= realStart ? -3600.0 : 0.0; }

std::vector<BoundCase> cases() {
    std::vector<BoundCase> c;
    // Forged: one word per record, the window's ends far apart.
    c.push_back({".evf, 100 records +65535 each, first dated 1970", kCycleRules, 0.2f,
                 forged(100, 65535, static_cast<double>(k1970)), kMarch5, 2, 1 + 65535});
    c.push_back({".kdf, 2700 records +65535 each", kCycleRules, 0.2f, forged(2700, 65535), kMarch5, 1, 1});
    c.push_back({".kdr, 180 logger records +65535 each, first dated 1970", kLoggerRules, 1.0f,
                 forged(180, 65535, static_cast<double>(k1970)), kMarch5, 2, 1 + 13107});
    c.push_back({".kdf, one record among steady ones claims 5000 cycles", kCycleRules, 0.2f,
                 [] {
                     std::vector<Stamp> s = recorded({});
                     for (size_t i = 1000; i < s.size(); ++i) s[i].count += 5000;
                     return s;
                 }(),
                 kMarch5, 1000, 1000});
    // Legitimate.
    c.push_back({"logger, 1-s records, a gap of 2 minutes", kLoggerRules, 1.0f,
                 recorded({.keepEvery = 1.0, .gapStart = 200, .gapSeconds = 120}), kMarch5, -1, 600});
    c.push_back({"logger, a gap of 3.6 hours", kLoggerRules, 1.0f,
                 recorded({.keepEvery = 1.0, .seconds = 14000, .gapStart = 100, .gapSeconds = 13100}), kMarch5, -1,
                 14000});
    c.push_back({"cycles, a gap of 3 s (a snapshot)", kCycleRules, 0.2f, recorded({.gapStart = 100, .gapSeconds = 3}),
                 kMarch5, -1, 3000});
    c.push_back({"daylight saving ends, a gap elsewhere in the window", kLoggerRules, 1.0f,
                 recorded({.keepEvery = 1.0,
                           .seconds = 1200,
                           .gapStart = 100,
                           .gapSeconds = 60,
                           .clockShift = [](double t) { return setBackAt(600, t); }}),
                 kMarch5 + 10200, -1, 1200});
    c.push_back({"daylight saving ends inside a gap", kLoggerRules, 1.0f,
                 recorded({.keepEvery = 1.0,
                           .seconds = 1200,
                           .gapStart = 580,
                           .gapSeconds = 60,
                           .clockShift = [](double t) { return setBackAt(600, t); }}),
                 kMarch5 + 10200, -1, 1200 - 61 + 1});
    c.push_back({"cycles at 70 Hz on a 60-Hz supply, a gap of 10 s", kCycleRules, 0.2f,
                 recorded({.cycleSeconds = 12.0 / 70.0, .keepEvery = 0.0, .gapStart = 100, .gapSeconds = 10}), kMarch5,
                 -1, 3500});
    c.push_back(
        {"cycles at 55 Hz on a 50-Hz supply, a gap of an hour", kCycleRules, 0.2f,
         recorded(
             {.cycleSeconds = 10.0 / 55.0, .keepEvery = 0.0, .seconds = 4000, .gapStart = 100, .gapSeconds = 3600}),
         kMarch5, -1, 22000});
    c.push_back({"a gap over midnight", kLoggerRules, 1.0f,
                 recorded({.keepEvery = 1.0, .gapStart = 290, .gapSeconds = 20}), kMarch5 + 86400 - 300, -1, 600});
    c.push_back({"a gap over the end of February", kLoggerRules, 1.0f,
                 recorded({.keepEvery = 1.0, .gapStart = 290, .gapSeconds = 20}), dayOf(2024, 3, 1) - 300, -1, 600});
    c.push_back({"a gap over the end of the year", kCycleRules, 0.2f, recorded({.gapStart = 290, .gapSeconds = 20}),
                 dayOf(2025, 1, 1) - 300, -1, 3000});
    return c;
}

struct StepBounds : ::testing::TestWithParam<BoundCase> {};

TEST_P(StepBounds, EachRecordAgainstItsOwnClockStep) {
    const BoundCase& c = GetParam();
    StepCounter counter(c.rules, c.interval, 600);
    long steps = 0;
    int damagedAt = -1;
    for (size_t i = 0; i < c.records.size(); ++i) {
        const StepCount st = counter.next(headerAt(c.records[i], c.dayZero));
        if (st.damaged) {
            damagedAt = static_cast<int>(i);
            break;
        }
        if (!st.skip) steps += st.n;
    }
    EXPECT_EQ(damagedAt, c.damagedAt);
    EXPECT_EQ(steps, c.steps);
}

INSTANTIATE_TEST_SUITE_P(Runs, StepBounds, ::testing::ValuesIn(cases()), [](const auto& param) {
    std::string name;
    for (const char* p = param.param.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
});

}  // namespace
}  // namespace prep2test
