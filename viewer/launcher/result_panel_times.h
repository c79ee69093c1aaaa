#pragma once
// The time texts and slider range of the harmonics and vector panels after a
// preparation: the first and last record's date and time, the slider over
// the records.
#include "platform/list/list.h"

namespace viewer {

void showRecordTimes(int kind, int panel, const lst::ListType& recordList);

}  // namespace viewer
