/*
 * Converts between packed time and date words, seconds and "HH:MM:SS" texts. AddTime and
 * AddDateTime unpack a word with kd::timeFields, work in whole seconds and pack the result again.
 * AddDateTime takes its time word from AddTime and moves the date only by whole days, through the
 * clk civil-day calendar.
 */
#include "viewer/time/time_arithmetic.h"

#include <charconv>
#include <cmath>

#include "platform/clock/clock.h"
#include "platform/fmt/fmt.h"
#include "shared/datetime_words.h"

namespace viewer {

int32_t AddTime(int32_t timeWord, int32_t seconds) {
    const kd::TimeFields t = kd::timeFields(timeWord);
    constexpr int64_t day = 24 * 3600;
    int64_t total = int64_t{t.hours} * 3600 + int64_t{t.minutes} * 60 + t.seconds + seconds;
    // Wrapping into one day: 01:00:00 minus 7200 s gives -3600, then 82800, which is 23:00:00.
    total %= day;
    if (total < 0) total += day;
    const auto h = static_cast<int>(total / 3600);
    const auto m = static_cast<int>(total % 3600 / 60);
    const auto s = static_cast<int>(total % 60);
    return kd::makeTimeWord(h, m, s);
}

DateTimeWords AddDateTime(int32_t dateWord, int32_t timeWord, int32_t seconds) {
    const kd::TimeFields t = kd::timeFields(timeWord);
    constexpr int64_t day = 24 * 3600;
    const int64_t total = int64_t{t.hours} * 3600 + int64_t{t.minutes} * 60 + t.seconds + seconds;
    // Floor division, so moments before midnight count as the day before: 23:59:30 plus 45 s gives
    // 86415 and 1 day, and 00:00:10 minus 20 s gives -10 and -1 day.
    const int64_t days = total >= 0 ? total / day : -((-total + day - 1) / day);
    DateTimeWords out{dateWord, AddTime(timeWord, seconds)};
    if (days != 0) {
        const kd::DateFields d = kd::dateFields(dateWord);
        // The shifted day count becomes the epoch seconds of that day's midnight, and only its
        // calendar date is taken.
        const clk::DateTime moved = clk::fromEpochSeconds((clk::daysFromCivil(d.year, d.month, d.day) + days) * day);
        out.date = kd::makeDateWord(moved.year, moved.month, moved.day);
    }
    return out;
}

double Time2Float(std::string_view text) {
    int fields[3] = {0, 0, 0};
    const char* p = text.data();
    const char* end = p + text.size();
    for (int& field : fields) {
        while (p < end && (*p == ' ' || *p == '\t')) ++p;
        auto [next, ec] = std::from_chars(p, end, field);
        // A field that does not parse stops the scan, and it and the later fields stay 0: "12:5"
        // gives 43500 seconds.
        if (ec != std::errc()) break;
        p = next < end ? next + 1 : next;  // the one character that ends the number
    }
    return 3600.0 * fields[0] + 60.0 * fields[1] + fields[2];
}

std::string Float2Time(float seconds) {
    // Beyond this the whole seconds are no integer; no window lasts that long.
    constexpr float kLongest = 9.2e18f;
    if (!std::isfinite(seconds) || std::fabs(seconds) >= kLongest) return kNoDuration;
    // A window whose counters run the wrong way lasts minus its length.
    if (seconds <= -1.0f) return "-" + Float2Time(-seconds);
    if (seconds < 0.0f) seconds = 0.0f;
    // 3725.9 s gives 1 hour from the whole seconds, then a rest of 125.9, 2 minutes and 5 seconds:
    // "01:02:05".
    const auto whole = static_cast<long long>(seconds);
    const long long hours = whole / 3600;
    const double rest = std::fmod(static_cast<double>(seconds), 3600.0);
    const auto minutes = static_cast<long long>(rest) / 60;
    const auto secs = static_cast<long long>(std::fmod(rest, 60.0));
    return fmt::Fmt("%i[w2p0]:%i[w2p0]:%i[w2p0]", hours, minutes, secs);
}

}  // namespace viewer
