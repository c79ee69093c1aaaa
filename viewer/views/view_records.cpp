/*
 * Maps a slider value to a clamped 1-based list position and formats a record's date and time as
 * one text.
 */
#include "viewer/views/view_records.h"

#include "platform/fmt/fmt.h"
#include "shared/time_text.h"

namespace viewer {

std::optional<int> viewRecordPosition(int sliderValue, size_t count) {
    if (count == 0) return std::nullopt;
    // Widened so that the largest int plus 1 cannot overflow; for example 0 gives 1, -3 gives 1,
    // and 10 with five records gives 5.
    const long long position = static_cast<long long>(sliderValue) + 1;
    if (position < 1) return 1;
    if (static_cast<unsigned long long>(position) > count) return static_cast<int>(count);
    return static_cast<int>(position);
}

std::string recordTimeText(int32_t date, int32_t time) {
    return fmt::Fmt("%s %s", kd::LongRVT2Date(date, kd::kViewerDateSeparator), kd::LongRVT2Time(time));
}

}  // namespace viewer
