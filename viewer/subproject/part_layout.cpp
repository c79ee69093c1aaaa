/*
 * Derives how many interval and cycle records each sub-project part file takes, and turns copy
 * counts into whole percents.
 */
#include "viewer/subproject/part_layout.h"

#include <algorithm>
#include <cmath>

#include "shared/parameter_limits.h"
#include "viewer/project/record_locator.h"

namespace viewer {
namespace {
// More records than a part file of any header the limits accept holds: the
// header is damaged.
constexpr double kMaxPartLength = 0.2 * kd::kLargestFileSetLength / static_cast<double>(kd::kShortestStorageInterval);
}  // namespace

SubProjectParts subProjectParts(int32_t fileSetLength, float storageInterval) {
    // NaN and infinite intervals fail these tests too and give the all-zero layout.
    if (fileSetLength <= 0 || !(storageInterval > 0) || !std::isfinite(storageInterval)) return {};
    const double length = 0.2 * fileSetLength / static_cast<double>(storageInterval);
    if (length > kMaxPartLength) return {};
    SubProjectParts p;
    // E.g. 3600 and 0.2f give about 3599.99998, rounded to 3600, so 3601 records a part.
    p.partLength = std::lround(length);
    p.intervalRecords = p.partLength + 1;
    // At least 1, so a target part never has a zero record limit.
    p.cycleRecords = std::max<int64_t>(1, cycleRecordIndex(static_cast<int32_t>(p.intervalRecords), storageInterval));
    return p;
}

int copyPercent(int64_t done, int64_t expected) {
    if (expected <= 0) return 100;
    return static_cast<int>(std::clamp<int64_t>(100 * done / expected, 0, 100));
}

}  // namespace viewer
