/*
 * Chooses a tick step for a time axis from a step table and the plot width, places ticks at whole
 * multiples of that step between the records they fall between, and formats their labels. A caller
 * first gets a step from timeTickStep, passes it with a position-to-seconds function to timeTicks,
 * then gives those ticks and the same step to timeTickLabels. The step decides both where ticks
 * fall and whether a label shows seconds, minutes or the date alone. No state is kept between
 * calls.
 */
#include "viewer/graph/time_ticks.h"

#include <algorithm>
#include <cmath>

#include "platform/clock/clock.h"
#include "platform/fmt/fmt.h"

namespace viewer::graph {
namespace {

// Ascending, so the first step that fits the width is the smallest one that does.
constexpr double kSteps[] = {1,   2,    5,    10,   15,    30,    60,    120,   300,    600,
                             900, 1800, 3600, 7200, 10800, 21600, 43200, 86400, 172800, 604800};
constexpr double kDay = 86400;
// The room of a "dd-mm-yyyy hh:mm" label, of a time alone and of a date
// alone, with the gap the graph keeps between labels.
constexpr double kPixelsPerDatedLabel = 130, kPixelsPerTime = 70, kPixelsPerDate = 85;

// floor, not truncation, so times before the epoch still fall into the day they belong to.
long dayOf(double seconds) { return static_cast<long>(std::floor(seconds / kDay)); }

}  // namespace

double timeTickStep(double spanSeconds, int width) {
    if (!std::isfinite(spanSeconds) || !(spanSeconds > 0)) return 0;
    for (double s : kSteps) {
        // Example: span 3600 s, width 500: s = 600 gives 7 labels, 1 dated, 130 + 6 * 70 = 550 >
        // 500; s = 900 gives 5 labels, 130 + 4 * 70 = 410 <= 500, so 900 is returned.
        const double labels = std::floor(spanSeconds / s) + 1;
        // The first label and the first of each day carry the date.
        const double dated = std::min(labels, std::floor(spanSeconds / kDay) + 1);
        const double room =
            s >= kDay ? labels * kPixelsPerDate : dated * kPixelsPerDatedLabel + (labels - dated) * kPixelsPerTime;
        if (room <= width) return s;
    }
    return kSteps[std::size(kSteps) - 1];
}

std::vector<TimeTick> timeTicks(const RecordSecondsAt& secondsAt, long first, long last, double step) {
    std::vector<TimeTick> ticks;
    // A step that is zero, negative or NaN, a first position under 1, or an empty range gives no
    // ticks.
    if (!(step > 0) || first < 1 || last < first) return ticks;
    std::optional<double> previous;
    long previousAt = 0;
    for (long p = first; p <= last; ++p) {
        const std::optional<double> t = secondsAt(p);
        if (!t || !std::isfinite(*t)) continue;
        if (!previous) {
            // Only the first readable record can get a tick at its own time, and only when that
            // time is an exact multiple.
            if (std::fmod(*t, step) == 0) ticks.push_back({static_cast<double>(p - 1), *t});
        } else if (*t > *previous) {
            const double lastMultiple = std::floor(*t / step) * step;
            const double firstMultiple = std::floor(*previous / step) * step + step;
            const double span = static_cast<double>(p - previousAt);
            // Records one step apart or closer: every multiple between them;
            // a jump in time: only the one next to the later record.
            const bool jump = lastMultiple > firstMultiple;
            // Example, step 10: previous 105 at p 5, t 112 at p 6 gives one tick at 110, x = 4 + 1
            // * 5 / 7; previous 100, t 130 is a jump, so only 130 at x 5.
            for (double m = jump ? lastMultiple : firstMultiple; m <= lastMultiple; m += step)
                ticks.push_back({static_cast<double>(previousAt - 1) + span * (m - *previous) / (*t - *previous), m});
        }
        // Unreadable records leave previous as it was, so the next span counts their positions
        // too.
        previous = t;
        previousAt = p;
    }
    return ticks;
}

std::vector<std::string> timeTickLabels(const std::vector<TimeTick>& ticks, double step, bool allDated) {
    std::vector<std::string> labels;
    std::optional<long> previousDay;
    for (const TimeTick& tick : ticks) {
        // Rounded so that an interpolated time does not show one second short.
        const double s = std::round(tick.seconds);
        const long day = dayOf(s);
        const clk::DateTime t = clk::fromEpochSeconds(static_cast<int64_t>(s));
        std::string text = step < 60 ? fmt::Fmt("%i[w2p0]:%i[w2p0]:%i[w2p0]", t.hour, t.minute, t.second)
                                     : fmt::Fmt("%i[w2p0]:%i[w2p0]", t.hour, t.minute);
        const std::string date = fmt::Fmt("%i[w2p0]-%i[w2p0]-%i[w4p0]", t.day, t.month, t.year);
        // Day steps show the date alone, whatever allDated says.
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
