/*
 * Turns drive sizes and the storage settings into a fitting recording time. megabytes converts a
 * byte count, storageByteRate gives the periodic files' bytes per second, and fittingHours divides
 * the space left by that rate; fittingDurationText and fittingIntervals express those hours as
 * text and as flicker intervals. saveFlagsOf and saveSwitchesOf map the five switches to bits 0 to
 * 4 and back.
 */
#include "agent/storage/storage_plan.h"

#include <cmath>
#include <limits>

#include "platform/fmt/fmt.h"

namespace agent {

double megabytes(uint64_t bytes) {
    // Each unit of the high 32 bits is 2^32 bytes, that is 4096 MB; example: 5 GiB has high 1 and
    // low 1 GiB, giving 4096 + 1024 = 5120.
    const uint64_t high = bytes >> 32;
    const uint64_t low = bytes & 0xFFFFFFFFu;
    return static_cast<double>(high) * 4096.0 + static_cast<double>(low) / 1048576.0;
}

double storageByteRate(bool frequencyValues, bool halfWaveValues, double storageInterval) {
    return 5.0 * (kFrequencyRecordBytes * (frequencyValues ? 1 : 0) + kHalfWaveRecordBytes * (halfWaveValues ? 1 : 0)) +
           kIntervalRecordBytes / storageInterval;
}

int fittingHours(double remainingMB, double bytesPerSecond) {
    const double hours = std::trunc(1000000.0 * remainingMB / (3600.0 * bytesPerSecond));
    // Limits larger than the free space, or a storage interval that makes no
    // rate, leave no time at all rather than a negative or undefined one.
    if (!(hours > 0)) return 0;
    // Hours beyond the int range are capped rather than overflowing the cast.
    if (hours > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(hours);
}

// Example: 49 hours give "2 days 1 hours".
std::string fittingDurationText(int hours) { return fmt::Fmt("%i days %i hours", hours / 24, hours % 24); }

int fittingIntervals(int hours, int flickerInterval) {
    if (flickerInterval <= 0) return 0;
    // Computed in long long so hours x 3600 cannot overflow an int before the division.
    const long long intervals = static_cast<long long>(hours) * 3600 / flickerInterval;
    return intervals > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(intervals);
}

int saveFlagsOf(const SaveSwitches& s) {
    return (s.halfWave ? 1 : 0) | (s.frequency ? 2 : 0) | (s.sampling ? 4 : 0) | (s.rms ? 8 : 0) |
           (s.signalling ? 16 : 0);
}

SaveSwitches saveSwitchesOf(int saveFlags) {
    return {(saveFlags & 1) != 0, (saveFlags & 2) != 0, (saveFlags & 4) != 0, (saveFlags & 8) != 0,
            (saveFlags & 16) != 0};
}

}  // namespace agent
