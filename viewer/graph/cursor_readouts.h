#pragma once
// The read-out texts of the data cursors and of their differences.
#include <string>

#include "platform/list/list.h"

namespace viewer::graph {

// Position of the record drawn at X: round(x) + 1.
long recordPositionAt(double x);

// X read-out: the date and time of the record drawn at round(x) when the axis
// shows record times (empty when no record is drawn there), otherwise x as "%f".
std::string cursorXText(double x, bool recordTimes, const lst::ListType& list);
// Y read-out and numeric differences: "%f".
std::string numberText(double value);

// dX of the read-outs: the time between the records drawn at round(from) and
// round(to), always positive, as "HH:MM:SS" (empty when either is not in the list).
std::string recordTimeDifference(double from, double to, const lst::ListType& list);

}  // namespace viewer::graph
