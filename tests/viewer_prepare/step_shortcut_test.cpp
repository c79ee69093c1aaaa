// The step rule's shortcut for the usual record (as many cycles after the one
// before as a record that counted one step) gives what the whole rule gives,
// record by record, over runs that leave the usual: repeats, gaps with and
// without FSTA 30, the counter's wrap, a new second, minute and day, forged
// clock digits, counters no analyzer writes, and every rule set.
#include <gtest/gtest.h>

#include "tests/support/case_name.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "shared/datetime_words.h"
#include "shared/records.h"
#include "viewer/prepare/step_counter.h"

namespace {

using viewer::StepCount;
using viewer::StepCounter;
using viewer::StepRules;

constexpr StepRules kDefaultRules{};
constexpr StepRules kRepeatsSkipped{.repeatsSkippedWhateverStatus = true};
constexpr StepRules kGapsCounted{.repeatsSkippedWhateverStatus = true, .gapsWhateverStatus = true};

// Records of a supply: perSecond records a second from 23:59:00 on
// 2024-12-31 for seconds, each cycles after the one before, the counter
// wrapping at 65536 from `count`; FSTR counts down the seconds of a 600-s
// interval.
std::vector<kd::CycleHeader> run(int seconds, int perSecond, float cycles, float count = 65000.0f, int32_t fsta = 30) {
    std::vector<kd::CycleHeader> out;
    for (int s = 0; s < seconds; ++s) {
        const int second = 86340 + s;
        const int day = 31 + second / 86400;
        const int t = second % 86400;
        for (int r = 0; r < perSecond; ++r) {
            kd::CycleHeader h;
            h.date = day > 31 ? kd::makeDateWord(2025, 1, day - 31) : kd::makeDateWord(2024, 12, day);
            h.time = kd::makeTimeWord(t / 3600, t / 60 % 60, t % 60);
            h.count = count;
            h.fsta = fsta;
            h.fstr = 600 - second % 600;
            out.push_back(h);
            count = std::fmod(count + cycles, 65536.0f);
        }
    }
    return out;
}

using Edit = std::function<void(std::vector<kd::CycleHeader>&)>;

struct ShortcutCase {
    std::string name;
    StepRules rules;
    float interval;
    int32_t flickerInterval;
    std::vector<kd::CycleHeader> records;
    Edit edit = [](std::vector<kd::CycleHeader>&) {};
};

// The counter of record i on: a jump of `by` cycles, then as before.
Edit countJump(size_t i, float by) {
    return [=](std::vector<kd::CycleHeader>& r) {
        for (size_t k = i; k < r.size(); ++k) r[k].count = std::fmod(r[k].count + by, 65536.0f);
    };
}
Edit repeatAt(size_t i) {
    return [=](std::vector<kd::CycleHeader>& r) {
        const kd::CycleHeader kept = r[i - 1];
        for (size_t k = r.size() - 1; k > i; --k) r[k] = r[k - 1];
        r[i] = kept;
    };
}
Edit both(Edit a, Edit b) {
    return [=](std::vector<kd::CycleHeader>& r) {
        a(r);
        b(r);
    };
}
Edit statusFrom(size_t i, int32_t fsta) {
    return [=](std::vector<kd::CycleHeader>& r) {
        for (size_t k = i; k < r.size(); ++k) r[k].fsta = fsta;
    };
}
// Sets the time word of records i to j (inclusive).
Edit timeWords(size_t i, size_t j, int32_t word) {
    return [=](std::vector<kd::CycleHeader>& r) {
        for (size_t k = i; k <= j; ++k) r[k].time = word;
    };
}
Edit countWord(size_t i, float count) {
    return [=](std::vector<kd::CycleHeader>& r) { r[i].count = count; };
}

std::vector<ShortcutCase> cases() {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<ShortcutCase> c;
    for (const auto& [label, rules] : {std::pair{"default rules", kDefaultRules},
                                       {"repeats skipped", kRepeatsSkipped},
                                       {"gaps counted", kGapsCounted}}) {
        const std::string l = label;
        // Every cycle over midnight and the counter's wrap.
        c.push_back({l + ", every cycle", rules, 0.2f, 600, run(120, 5, 1.0f)});
        c.push_back({l + ", every cycle, repeats", rules, 0.2f, 600, run(40, 5, 1.0f),
                     both(repeatAt(7), both(repeatAt(8), repeatAt(31)))});
        c.push_back({l + ", every cycle, gaps", rules, 0.2f, 600, run(60, 5, 1.0f),
                     both(countJump(12, 3.0f), both(countJump(40, 700.0f), countJump(41, 2.0f)))});
        c.push_back({l + ", every cycle, gaps without FSTA 30", rules, 0.2f, 600, run(60, 5, 1.0f),
                     both(statusFrom(20, 2), both(countJump(25, 4.0f), countJump(140, 9.0f)))});
        c.push_back({l + ", every cycle, FSTA changes", rules, 0.2f, 600, run(30, 5, 1.0f),
                     both(statusFrom(9, 2), statusFrom(70, 30))});
        c.push_back({l + ", counters no analyzer writes", rules, 0.2f, 600, run(30, 5, 1.0f),
                     both(both(countWord(10, nan), countWord(11, nan)),
                          both(countWord(50, 1e9f), both(countWord(51, 1e9f + 64.0f), countWord(80, -3.5f))))});
        c.push_back({l + ", a counter that stands still", rules, 0.2f, 600, run(20, 5, 0.0f)});
        c.push_back({l + ", half cycles", rules, 0.2f, 600, run(20, 5, 0.5f)});
        // One record a second, five cycles each; four and six round to one step too.
        c.push_back({l + ", 1 s", rules, 1.0f, 600, run(200, 1, 5.0f)});
        c.push_back({l + ", 1 s, uneven supply", rules, 1.0f, 600, run(100, 1, 5.0f),
                     both(countJump(20, -1.0f), both(countJump(21, 1.0f), countJump(60, 25.0f)))});
        // The FSTR countdown is blind at whole flicker intervals: time comes from the clock.
        c.push_back({l + ", 600 s", rules, 600.0f, 600, run(50, 1, 3000.0f)});
        c.push_back({l + ", 1 s, countdown blind", rules, 1.0f, 1, run(100, 1, 5.0f), countJump(30, 10.0f)});
    }
    // The units of the seconds count on past 9 in forged digits up to F and
    // then carry; the low byte of the time word is not part of the time.
    // Records of whole flicker intervals take their seconds from the clock.
    const int32_t noon = kd::makeTimeWord(12, 0, 0);
    c.push_back({"forged units of seconds", kRepeatsSkipped, 1.0f, 1, run(40, 1, 5.0f), [=](auto& r) {
                     for (int32_t k = 0; k <= 16; ++k) r[10 + k].time = noon | k << 8;
                 }});
    c.push_back(
        {"the time word's low byte", kRepeatsSkipped, 1.0f, 1, run(20, 1, 5.0f),
         both(timeWords(5, 5, noon | 0x0100), both(timeWords(6, 6, noon | 0x0201), timeWords(7, 7, noon | 0x0301)))});
    c.push_back({"the time word below zero", kRepeatsSkipped, 1.0f, 1, run(10, 1, 5.0f),
                 both(timeWords(3, 3, static_cast<int32_t>(0xFFFFFF00u)), timeWords(4, 4, 0))});
    return c;
}

struct StepShortcut : ::testing::TestWithParam<ShortcutCase> {};

TEST_P(StepShortcut, GivesWhatTheWholeRuleGives) {
    const ShortcutCase& c = GetParam();
    std::vector<kd::CycleHeader> records = c.records;
    c.edit(records);
    StepCounter shortcut(c.rules, c.interval, c.flickerInterval);
    StepCounter whole(c.rules, c.interval, c.flickerInterval);
    for (size_t i = 0; i < records.size(); ++i) {
        const StepCount a = shortcut.next(records[i]);
        const StepCount b = whole.nextInFull(records[i]);
        ASSERT_EQ(a.skip, b.skip) << "record " << i;
        ASSERT_EQ(a.n, b.n) << "record " << i;
        ASSERT_EQ(a.elapsed, b.elapsed) << "record " << i;
    }
}

// The clock of each record is that of its words, however the time word moves
// from the one before: where the records are whole flicker intervals their
// elapsed seconds are the clock's.
TEST(StepClock, ElapsedSecondsAreThoseOfTheWords) {
    const int32_t noon = kd::makeTimeWord(12, 0, 0);
    std::vector<int32_t> times;
    for (int32_t k = 0; k <= 0x1F; ++k) times.push_back(noon | k << 8);  // units 0 to F, then a carry
    for (const int32_t w : {0x12345900, 0x12350000, 0x12350101, 0x12350201, 0x12350300, 0x1235FF00, 0x12360000})
        times.push_back(w);  // carries, the low byte
    for (const uint32_t w : {0xFFFFFE00u, 0xFFFFFF00u, 0u, 0x100u, 0x0000F000u, 0x00010000u})
        times.push_back(static_cast<int32_t>(w));  // words at the ends
    StepCounter counter(kRepeatsSkipped, 1.0f, 1);
    kd::CycleHeader h;
    h.date = kd::makeDateWord(2025, 3, 1);
    h.fsta = 30;
    for (size_t i = 0; i < times.size(); ++i) {
        h.time = times[i];
        h.count = static_cast<float>(5 * i);
        const StepCount st = counter.next(h);
        if (i == 0) continue;
        EXPECT_EQ(st.elapsed, viewer::timeSeconds(times[i]) - viewer::timeSeconds(times[i - 1]))
            << std::hex << times[i - 1] << " to " << times[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, StepShortcut, ::testing::ValuesIn(cases()), kdtest::CaseName());

}  // namespace
