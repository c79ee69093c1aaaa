#pragma once
// Ticks of a time axis whose X is a record's position: at whole seconds,
// minutes, hours, 6 or 12 hours or days as the span asks, placed between the
// records they fall between, and their labels (the date on the first one
// and wherever the day changes).
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace viewer::graph {

// The smallest step of the time table (1 s ... 30 min, 1, 2, 3, 6, 12 h, 1, 2,
// 7 days) whose labels over spanSeconds fit a plot area of width pixels;
// the largest step when none does, and 0 for an empty or unreadable span.
double timeTickStep(double spanSeconds, int width);

struct TimeTick {
    double x = 0;        // X of the tick: between the records around its time
    double seconds = 0;  // its time, a whole multiple of the step
};

// Seconds of the record at a 1-based position (see recordSeconds); none
// where it cannot be read.
using RecordSecondsAt = std::function<std::optional<double>(long position)>;

// The ticks at whole multiples of step over the records first..last (1-based;
// record p stands at X = p - 1). A tick's X is interpolated between the two
// records around it; where time jumps (a pause, a clock set back) only the
// last multiple before the later record is kept.
std::vector<TimeTick> timeTicks(const RecordSecondsAt& secondsAt, long first, long last, double step);

// "hh:mm" ("hh:mm:ss" for steps under a minute); the first label, every one
// on a new day, and all with allDated, as "dd-mm-yyyy hh:mm". Steps of days
// show the date alone.
std::vector<std::string> timeTickLabels(const std::vector<TimeTick>& ticks, double step, bool allDated);

}  // namespace viewer::graph
