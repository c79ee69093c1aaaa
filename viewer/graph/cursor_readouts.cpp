/*
 * Formats the cursor read-outs: an X as a plain number or as its record's date and time, and the
 * time between two cursors.
 */
#include "viewer/graph/cursor_readouts.h"

#include <cmath>

#include "platform/fmt/fmt.h"
#include "shared/time_text.h"
#include "viewer/graph/plot_columns.h"
#include "viewer/time/time_arithmetic.h"

namespace viewer::graph {

long recordPositionAt(double x) {
    // Non-finite or far-off X gives 0, which keeps lround inside a 32-bit long; otherwise a
    // 0-based X becomes a 1-based position, so 4.6 gives 6.
    if (!std::isfinite(x) || std::fabs(x) > 2e9) return 0;
    return std::lround(x) + 1;
}

std::string cursorXText(double x, bool recordTimes, const lst::ListType& list) {
    if (!recordTimes) return numberText(x);
    // With the date: a cursor on a project of several days names its day.
    const auto t = recordTime(list, recordPositionAt(x));
    return t ? fmt::Fmt("%s %s", kd::LongRVT2Date(t->date, kd::kViewerDateSeparator), kd::LongRVT2Time(t->time))
             : std::string();
}

std::string numberText(double value) { return fmt::Fmt("%f", value); }

std::string recordTimeDifference(double from, double to, const lst::ListType& list) {
    const auto a = recordTime(list, recordPositionAt(from));
    const auto b = recordTime(list, recordPositionAt(to));
    // An empty text results if either cursor has no record time; fabs makes the cursor order
    // irrelevant.
    if (!a || !b) return {};
    return Float2Time(static_cast<float>(std::fabs(recordSeconds(*b) - recordSeconds(*a))));
}

}  // namespace viewer::graph
