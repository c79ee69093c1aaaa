#include "viewer/graph/time_ticks.h"

#include <algorithm>
#include <cmath>

#include "platform/fmt/fmt.h"

namespace viewer::graph {
namespace {

constexpr double kSteps[] = {1,   2,    5,    10,   15,    30,    60,    120,   300,    600,
                             900, 1800, 3600, 7200, 10800, 21600, 43200, 86400, 172800, 604800};
constexpr double kDay = 86400;
// The room of a "dd-mm-yyyy hh:mm" label and of a date alone, with the gap
// the graph keeps between labels.
constexpr double kPixelsPerLabel = 130, kPixelsPerDate = 85;

struct Civil {
    long year, month, day;
};

Civil civilFromDays(long z) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const long day = doy - (153 * mp + 2) / 5 + 1;
    const long month = mp < 10 ? mp + 3 : mp - 9;
    return {yoe + era * 400 + (month <= 2), month, day};
}

long dayOf(double seconds) { return static_cast<long>(std::floor(seconds / kDay)); }

}  // namespace

double timeTickStep(double spanSeconds, int width) {
    if (!std::isfinite(spanSeconds) || !(spanSeconds > 0)) return 0;
    for (double s : kSteps) {
        const double labels = std::floor(spanSeconds / s) + 1;
        if (labels * (s >= kDay ? kPixelsPerDate : kPixelsPerLabel) <= width) return s;
    }
    return kSteps[std::size(kSteps) - 1];
}

std::vector<TimeTick> timeTicks(const RecordSecondsAt& secondsAt, long first, long last, double step) {
    std::vector<TimeTick> ticks;
    if (!(step > 0) || first < 1 || last < first) return ticks;
    std::optional<double> previous;
    long previousAt = 0;
    for (long p = first; p <= last; ++p) {
        const std::optional<double> t = secondsAt(p);
        if (!t || !std::isfinite(*t)) continue;
        if (!previous) {
            if (std::fmod(*t, step) == 0) ticks.push_back({static_cast<double>(p - 1), *t});
        } else if (*t > *previous) {
            const double lastMultiple = std::floor(*t / step) * step;
            const double firstMultiple = std::floor(*previous / step) * step + step;
            const double span = static_cast<double>(p - previousAt);
            // Records one step apart or closer: every multiple between them;
            // a jump in time: only the one next to the later record.
            const bool jump = lastMultiple > firstMultiple;
            for (double m = jump ? lastMultiple : firstMultiple; m <= lastMultiple; m += step)
                ticks.push_back({static_cast<double>(previousAt - 1) + span * (m - *previous) / (*t - *previous), m});
        }
        previous = t;
        previousAt = p;
    }
    return ticks;
}

std::vector<std::string> timeTickLabels(const std::vector<TimeTick>& ticks, double step, bool allDated) {
    std::vector<std::string> labels;
    std::optional<long> previousDay;
    for (const TimeTick& tick : ticks) {
        const double s = std::round(tick.seconds);
        const long day = dayOf(s);
        const long inDay = static_cast<long>(s - static_cast<double>(day) * kDay);
        std::string text = step < 60 ? fmt::Fmt("%i[w2p0]:%i[w2p0]:%i[w2p0]", inDay / 3600, inDay / 60 % 60, inDay % 60)
                                     : fmt::Fmt("%i[w2p0]:%i[w2p0]", inDay / 3600, inDay / 60 % 60);
        const Civil c = civilFromDays(day);
        const std::string date = fmt::Fmt("%i[w2p0]-%i[w2p0]-%i[w4p0]", c.day, c.month, c.year);
        if (step >= kDay)
            text = date;
        else if (allDated || !previousDay || *previousDay != day)
            text = date + " " + text;
        previousDay = day;
        labels.push_back(std::move(text));
    }
    return labels;
}

}  // namespace viewer::graph
